// TGeral: the message boxes every window uses.
#include "app/Geral.h"

#include "platform/ui/Dialogos.h"

#include <QApplication>

using namespace qrv::ui;

QString TGeral::TituloDaAplicacao() {
    const QString t = QApplication::applicationDisplayName();
    // Covers a call made when no display name is set, so the boxes still have a title.
    return t.isEmpty() ? QStringLiteral("Quorvanel") : t;
}

// The result is mrOk whatever the dialog answers, so callers cannot branch on it.
int TGeral::MSG_OK(const QString& Texto, bool IconeDeErro) const {
    dialogos().mensagem(TituloDaAplicacao(), Texto, IconeDeErro ? Icone::Erro : Icone::Informacao, Botoes::Ok);
    return mrOk;
}

int TGeral::MSG_SIM_NAO(const QString& Texto, bool PadraoNao) const {
    const Botoes botoes = PadraoNao ? Botoes::SimNaoPadraoNao : Botoes::SimNao;
    // An answer other than Sim counts as mrNo, so callers need to test just two values.
    return dialogos().mensagem(TituloDaAplicacao(), Texto, Icone::Pergunta, botoes) == Resposta::Sim ? mrYes : mrNo;
}

int TGeral::MSG_OK_CANCELAR(const QString& Texto) const {
    // Likewise, anything but Ok becomes mrCancel.
    return dialogos().mensagem(TituloDaAplicacao(), Texto, Icone::Pergunta, Botoes::OkCancelar) == Resposta::Ok ? mrOk
                                                                                                                 : mrCancel;
}
