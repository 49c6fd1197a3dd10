#pragma once
// "Impressão de Procuração": the power of attorney by which a contract's holder names grantees. The
// contract register uses it as a print engine (idContrato, then Visualizar, never shown): the
// grantees are the contract's attorneys. Shown, the window is a form of its own: grantees typed
// one by one into a list, further contracts of the same holder ticked in the side panel ">", and
// "Visualizar" prints them all; each typed grantee is then recorded as a contract message.
#include "app/windows/ufrmSimples.h"
#include "contracts/Procuracao.h"
#include "platform/report/Report.h"

#include <memory>

namespace Ui {
class TfrmImpProcuracao;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;

class TfrmImpProcuracao : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpProcuracao(QWidget* parent = nullptr);
    ~TfrmImpProcuracao() override;

    QString idContrato;        // the contract's key as text
    QString OutrosContratos;   // keys of the ticked contracts, ", " between them
    int count = 0;             // grantees in the list

    QLineEdit* EdtNmPessoa;
    QLineEdit* EditNacionalidade;
    QComboBox* cmbEstadoCivil;
    QComboBox* cmbProfissao;
    QLineEdit* EdtCdRG;
    QLineEdit* EdtCdCPF;
    QLineEdit* EdtRua;
    QLineEdit* EditnnEndereco;
    QLineEdit* edtBairro;
    QComboBox* cmbCidade;
    QTreeWidget* lsvOutorgados;
    QPushButton* btnIncluiObs;
    QPushButton* btnExcluiObs;
    QPushButton* btnVisualisar;
    QPushButton* BtnContratos;
    QWidget* pnlContratos;
    QListWidget* clbContratos;
    QCheckBox* ChbMarcaDesmarca;
    // The power of attorney as last previewed (data sets "Procuracao" and "Outorgado").
    qrv::report::Report frxReport;

    // The contract's power of attorney with its attorneys as grantees.
    void Visualizar();

protected:
    void FormShow() override;

private:
    void BtnContratosClick();
    void ChbMarcaDesmarcaClick();
    void btnIncluiObsClick();
    void btnExcluiObsClick();
    void btnVisualisarClick();
    void MontaContratos();
    // Loads the layout, hands it the two data sets and the branch's variables, shows the preview.
    void Mostra(const qrv::contratos::DadosDoDocumento& procuracao, const qrv::contratos::DadosDoDocumento& outorgados);
    QList<int> ContratosEscolhidos() const;

    std::unique_ptr<Ui::TfrmImpProcuracao> ui;
};
