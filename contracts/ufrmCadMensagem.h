#pragma once
// "Mensagens": the messages of a contract still to be shown again ("Avisar Novamente"), one tab per
// message, with adding a message and switching its reminder off. The opener sets idContrato, calls
// MontaMensagens (and MontaContrato for the header) and shows it modally; it releases the window.
// A tab is left only when it holds a saved message and nothing is unsaved; closing with an unsaved
// change asks whether to save it.
#include "app/windows/ufrmSimples.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <memory>
#include <vector>

namespace Ui {
class TfrmCadMensagem;
}

class TfrmCadMensagem : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCadMensagem(QWidget* parent = nullptr);
    ~TfrmCadMensagem() override;

    int idContrato = 0;
    // An unsaved change exists.
    bool MsgAlterada = false;

    // The messages to show again (tabs, title, first tab shown) and the contract's header.
    void MontaMensagens();
    void MontaContrato();
    // Messages listed by the last MontaMensagens.
    int QtdMensagens() const { return static_cast<int>(m_mensagens.size()); }

    QLabel* LblTitulo;
    QLabel* lblContrato;
    QLabel* lblTitular;
    QLabel* lblAdesao;
    QTabBar* TBC;
    QTextEdit* edtMensagem;
    QCheckBox* ChbAvisarNovamente;
    QFrame* pnlUsuario;
    QLabel* LblUsuario;
    QPushButton* btnGravar;
    QPushButton* btnNova;

protected:
    // Esc, the close box and "Fechar" ask about an unsaved change.
    bool FormCloseQuery() override;

private:
    struct Mensagem {
        int idMensagem;
        QString dsMensagem;
        QString Usuario;
        bool flAvisar;
        int idPessoa;
    };
    const Mensagem* MensagemAtual() const;
    void MostraAba();
    void TBCChange(int indice);
    void btnNovaClick();
    void btnGravarClick();
    void ChbAvisarNovamenteClick();
    // Saves the current tab's message; false when the text is empty (told, nothing written).
    bool GravaMensagem();

    std::vector<Mensagem> m_mensagens;
    int m_abaAtual = -1;
    std::unique_ptr<Ui::TfrmCadMensagem> ui;
};
