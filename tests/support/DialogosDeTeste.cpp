/*
 * Stands in for the program's dialogs while a test runs: questions and modal windows are answered
 * from two first-in, first-out queues that the test fills before the code under test asks.
 * Messages are recorded before they are answered, so a question with no answer queued can still be
 * inspected. The two free functions at the end work on the report preview that a modal handler
 * receives.
 */
#include "support/DialogosDeTeste.h"

#include "platform/report/preview/ufrmPreview.h"

#include <QDialog>
#include <QToolButton>
#include <gtest/gtest.h>

using qrv::ui::Botoes;
using qrv::ui::Resposta;

DialogosDeTeste::DialogosDeTeste() { qrv::ui::defineDialogos(this); }
DialogosDeTeste::~DialogosDeTeste() { qrv::ui::defineDialogos(nullptr); }

bool DialogosDeTeste::mostrou(const QString& trecho) const {
    for (const auto& m : m_mensagens)
        if (m.texto.contains(trecho)) return true;
    return false;
}

Resposta DialogosDeTeste::mensagem(const QString& titulo, const QString& texto, qrv::ui::Icone icone, Botoes botoes) {
    m_mensagens.push_back(MensagemMostrada{titulo, texto, icone, botoes});
    if (botoes == Botoes::Ok) return Resposta::Ok;
    if (m_respostas.empty()) {
        ADD_FAILURE() << "Pergunta sem resposta preparada: " << texto.toStdString();
        return botoes == Botoes::OkCancelar ? Resposta::Cancelar : Resposta::Nao;
    }
    const Resposta r = m_respostas.front();
    m_respostas.pop_front();
    return r;
}

int DialogosDeTeste::executaModal(QDialog& janela) {
    if (m_modais.empty()) {
        ADD_FAILURE() << "Janela modal sem tratamento preparado: " << janela.objectName().toStdString();
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a handler that opens another modal window gets the
    // next entry.
    auto f = std::move(m_modais.front());
    m_modais.pop_front();
    janela.show();
    const int r = f(janela);
    janela.hide();
    janela.setResult(r);
    return r;
}

QStringList textosDaPaginaMostrada(QDialog& preview) {
    const auto& janela = dynamic_cast<qrv::report::TfrmPreview&>(preview);
    if (!janela.paginaMostrada()) return {};
    // texts() takes a page index, so the shown page is copied into a one-page report and read as
    // page 0.
    qrv::report::PreparedReport so;
    so.pages.push_back(*janela.paginaMostrada());
    return so.texts(0);
}

void vaiParaAUltimaPagina(QDialog& preview) { preview.findChild<QToolButton*>(QStringLiteral("btnUltima"))->click(); }
