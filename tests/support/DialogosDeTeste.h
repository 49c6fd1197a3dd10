#pragma once
// Dialogs answered by the test: every message is recorded; answers and modal-window handlers are
// queued ahead of time. A question or modal window with nothing queued fails the test instead of
// waiting for a person.
#include "platform/ui/Dialogos.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

struct MensagemMostrada {
    QString titulo;
    QString texto;
    qrv::ui::Icone icone;
    qrv::ui::Botoes botoes;
};

class DialogosDeTeste : public qrv::ui::Dialogos {
public:
    DialogosDeTeste();   // installs itself
    ~DialogosDeTeste() override;  // brings back the previous dialogs

    // Answer for the next question (Sim/Nao, OK/Cancelar); plain OK boxes need none.
    void responde(qrv::ui::Resposta r) { m_respostas.push_back(r); }
    // Handler for the next modal window: it may click controls and returns the result code.
    void aoAbrirModal(std::function<int(QDialog&)> f) { m_modais.push_back(std::move(f)); }

    const std::vector<MensagemMostrada>& mensagens() const { return m_mensagens; }
    QString ultimaMensagem() const { return m_mensagens.empty() ? QString() : m_mensagens.back().texto; }
    bool mostrou(const QString& trecho) const;
    void limpa() { m_mensagens.clear(); }
    // Drops the handlers of modal windows that did not open.
    void esqueceModais() { m_modais.clear(); }
    int perguntasPendentes() const { return static_cast<int>(m_respostas.size()); }
    int modaisPendentes() const { return static_cast<int>(m_modais.size()); }

    qrv::ui::Resposta mensagem(const QString& titulo, const QString& texto, qrv::ui::Icone icone,
                               qrv::ui::Botoes botoes) override;
    int executaModal(QDialog& janela) override;

private:
    std::deque<qrv::ui::Resposta> m_respostas;
    std::deque<std::function<int(QDialog&)>> m_modais;
    std::vector<MensagemMostrada> m_mensagens;
};

// A report's preview as aoAbrirModal hands it (a TfrmPreview): the texts of the page it shows, and a
// click on its "last page" button (which lays the rest of the report out).
QStringList textosDaPaginaMostrada(QDialog& preview);
void vaiParaAUltimaPagina(QDialog& preview);
