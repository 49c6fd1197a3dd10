#pragma once
// "Enviar E-mail - Quorvanel": gives one customer the payment portal's link to the open installments
// of a contract (maintenance or plot sale) or of a sale, by HTML e-mail, as a text on the clipboard or
// opened in the browser. Nothing is written to the database. The contract and sale registers open it
// through the hook this dialog registers with them (contracts/AberturaDoLinkDePagamento.h), which
// writes the public fields and the texts of lblContrato, lblCliente and edtEmail and shows it
// modally; the mailbox is read on show from the company of the contract or sale (by its key), value
// by value falling back to the settings' payments mailbox.
#include "app/windows/ufrmSimples.h"
#include "collection/EmailDePagamento.h"

#include <memory>

namespace Ui {
class TfrmEnvioEmailQuorvanel;
}
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEnvioEmailQuorvanel : public TfrmSimples {
    Q_OBJECT
    Q_PROPERTY(QString cdContrato MEMBER cdContrato)
    Q_PROPERTY(QString cdCPF MEMBER cdCPF)
    Q_PROPERTY(bool flManutencao MEMBER flManutencao)
    Q_PROPERTY(bool flVenda MEMBER flVenda)
    Q_PROPERTY(qint64 idContrato MEMBER idContrato)
    Q_PROPERTY(qint64 idVenda MEMBER idVenda)
public:
    explicit TfrmEnvioEmailQuorvanel(QWidget* parent = nullptr);
    ~TfrmEnvioEmailQuorvanel() override;

    // Written by the opener: the code shown (contract or sale), the customer's CPF or CNPJ, the kind
    // of link, and the key of the contract or sale whose company sends.
    QString cdContrato;
    QString cdCPF;
    bool flManutencao = false;
    bool flVenda = false;
    qint64 idContrato = 0;
    qint64 idVenda = 0;

    // The mailbox read on show.
    QString nmFantasia;
    int dsPorta = 0;
    QString dsHost;
    QString dsEmail;

    QLabel* lblContrato;
    QLabel* lblCliente;
    QLineEdit* edtEmail;
    QPushButton* btnEnviar;
    QPushButton* btnCopia;
    QPushButton* btnCancel;
    QPushButton* btnAbrirNavegador;

    void LeConfiguracaoEmail();

protected:
    void FormShow() override;

private:
    QUrl Link() const;
    void btnEnviarClick();
    void btnCopiaClick();
    void btnAbrirNavegadorClick();

    QString dsSenha;  // never shown nor logged
    std::unique_ptr<Ui::TfrmEnvioEmailQuorvanel> ui;
};
