#pragma once
// "Cadastro de CEP": registers the postal code of a street that has none (a slip cannot be issued
// without it). The opener sets idLogradouro and shows the dialog modally; it looks up the streets of
// that name in that city on the postal-code service, the user picks one or types the CEP (looked up
// on leaving the edit), and OK writes the CEP into the street (not homologated) and closes with OK (1);
// the opener reads the CEP from edtCEP. Cancel or Esc close with Cancel (2).
#include "app/windows/ufrmSimples.h"
#include "registers/ServicoDeCep.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>
#include <optional>

namespace Ui {
class TfrmCadastraCEP;
}

class TfrmCadastraCEP : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCadastraCEP(QWidget* parent = nullptr);
    ~TfrmCadastraCEP() override;

    int idLogradouro = 0;
    QLineEdit* edtCEP;
    QTreeWidget* lsvEnderecos;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

    // Esc and closing the window count as "Cancelar".
    void reject() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    // The street as stored (vwEndereco).
    struct Logradouro {
        QString nmLogradouro, nmBairro, nmCidade, sgEstado;
        QVariant idBairro;
    };
    void LeLogradouro();
    void PreparaLista();
    // Adds the addresses of one word of the street's name not yet found.
    void BuscaCEP(const QString& palavra);
    void MostraEncontrados();
    void edtCEPExit();
    void GetCEPXML();
    void lsvEnderecosSelectItem();
    void lsvEnderecosEnter();
    void Label4Click();
    void btnOKClick();
    bool AlteraLogradouro();
    void AdicionaLinha(const qrv::registers::TEndereco& e);

    std::unique_ptr<Ui::TfrmCadastraCEP> ui;
    qrv::registers::ConfiguracaoCep m_config;
    Logradouro m_logradouro;
    // The addresses found while the dialog is being prepared, by street + bairro + city (folded).
    QMap<QString, qrv::registers::TEndereco> IT;
    // The CEP last looked up on leaving the edit, so leaving it again does not ask once more.
    QString m_ultimoCepBuscado;
};

// The payer's postal code a bank slip needs, checked before slips are made (the contract register's
// invoice pages, the sale and booklet slip windows): a CEP of exactly eight digits passes as given;
// otherwise the clerk is told so and this dialog opens for the payer's street. The CEP to go on with
// (the dialog's after "OK"), or nullopt when the dialog was cancelled (nothing more is said).
namespace qrv::registers {
std::optional<QString> VerificaCEPDoPagador(const QString& cep, int idLogradouro);
}
