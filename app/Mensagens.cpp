// The message boxes every window uses.
#include "app/Mensagens.h"

#include <QApplication>

using namespace qrv::ui;

QString TituloDaAplicacao() {
    // An empty display name falls back to the fixed title, so a box has a caption either way.
    const QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Quorvanel") : t;
}

int MSG_OK(const QString& Texto, bool IconeDeErro) {
    // The dialog's answer is dropped, since the box has one button.
    dialogos().mensagem(TituloDaAplicacao(), Texto, IconeDeErro ? Icone::Erro : Icone::Informacao, Botoes::Ok);
    return mrOk;
}

int MSG_SIM_NAO(const QString& Texto, bool PadraoNao) {
    const Botoes botoes = PadraoNao ? Botoes::SimNaoPadraoNao : Botoes::SimNao;
    // Whatever the dialog service answers other than Sim counts as mrNo.
    return dialogos().mensagem(TituloDaAplicacao(), Texto, Icone::Pergunta, botoes) == Resposta::Sim ? mrYes : mrNo;
}

int MSG_OK_CANCELAR(const QString& Texto) {
    // As with the Yes/No question, only an explicit Ok confirms.
    return dialogos().mensagem(TituloDaAplicacao(), Texto, Icone::Pergunta, Botoes::OkCancelar) == Resposta::Ok ? mrOk
                                                                                                                 : mrCancel;
}
