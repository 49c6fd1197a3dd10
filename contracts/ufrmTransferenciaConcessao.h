#pragma once
// "Transferência de Concessão": moves a concession contract to a new holder, in life or after death
// (then with its heirs). The opener writes the public fields below, shows the window modally and,
// when it closes with OK, reads idT: the transfer just committed (the window closes with OK only
// then; a failed save is shown, rolled back whole, and the window stays open with what was typed).
// The checks and the save are in contracts/TransferenciaDeConcessao.h.
#include "app/windows/ufrmSimples.h"
#include "contracts/TransferenciaDeConcessao.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmTransferenciaConcessao;
}
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

class TfrmTransferenciaConcessao : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmTransferenciaConcessao(QWidget* parent = nullptr);
    ~TfrmTransferenciaConcessao() override;

    // Written by the opener from the current contract row.
    int idContrato = 0;
    int idContratoPlano = 0;        // the linked plan contract; 0 or less: none
    int idPessoaAnterior = 0;
    int idLogradouroAnterior = 0;
    QString nnEnderecoAnterior;     // the house number of that street
    QString Contrato;               // cdContrato as text
    QString ContratoPlano;          // the plan contract's number as text
    bool flEmVida = true;

    // Kept while the window is open.
    int idPessoa = 0;
    bool flPessoaFisica = true;
    int idLogradouro = 0;
    int idEstadoCivil = 0;
    int idProfissao = 0;
    int idCidadeNascimento = 0;
    int idReligiao = 0;
    // The transfer written by the save; 0 until a save commits.
    int idT = 0;

    QTabWidget* pgcTitular;
    QLineEdit* EdtPessoaFisica;
    QToolButton* btnPessoaFisica;
    QLineEdit* EdtDtNascimento;
    QLineEdit* EdtDtFalecimento;
    QLineEdit* EdtApelido;
    QLineEdit* EdtCPF;
    QLineEdit* EdtRG;
    QComboBox* cbbFlMasculino;
    QComboBox* cbbEstadoCivil;
    QComboBox* cbbEstadoNascimento;
    QComboBox* cbbCidadeNascimento;
    QLineEdit* EdtCdTelefones_PF;
    QComboBox* cbbReligiao;
    QComboBox* cbbProfissao;
    QLineEdit* EdtDsEmail_PF;
    QLineEdit* edtnmPai;
    QLineEdit* edtnmMae;
    QLineEdit* medtFoneSMS;
    QComboBox* cbbTipoAposentadoria;
    QLineEdit* EdtPessoaJuridica;
    QToolButton* btnPessoaJuridica;
    QLineEdit* EdtRazaoSocial;
    QLineEdit* EdtCNPJ;
    QLineEdit* EdtCdTelefones_PJ;
    QLineEdit* EdtDsEmail_PJ;
    QComboBox* cmbEstadoReside;
    QComboBox* cmbCidadeReside;
    QComboBox* cmbBairroReside;
    QLineEdit* EdtCepReside;
    QComboBox* cmbLogradouroReside;
    QToolButton* BtnLogradouroReside;
    QLineEdit* EdtNnReside;
    QLineEdit* EdtDsComplementoReside;
    QLineEdit* edtPontoReferencia;
    QGroupBox* pnlHerdeiros;
    QLineEdit* edtHerdeiro;
    QLineEdit* edtCPFHerdeiro;
    QLineEdit* edtRGHerdeiro;
    QComboBox* cbbParentesco;
    QPushButton* btnAdd;
    QTreeWidget* lsvLista;
    QPushButton* btnCancelar;
    QPushButton* btnGravar;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void btnPessoaFisicaClick();
    void btnPessoaJuridicaClick();
    void btnAddClick();
    void btnGravarClick();
    void BtnLogradouroResideClick();
    void RemoveHerdeiro();

    void RetornaPessoaFisica();
    void RetornaPessoaJuridica();
    void RetornaCidadeNascimento();
    void RetornaLogradouro();
    void VerificaContratosVinculados();
    bool VerificaCamposObrigatorios();
    // The save; true after the commit (idT set).
    bool setUpdate();

    // Lists. A reference list (civil status, profession, religion) starts with an empty entry of
    // key 0 (none) and selects `chave`.
    void MontaReferencia(QComboBox* cbb, const QString& tabela, const QString& campoChave, const QString& campoTexto,
                         int chave);
    void MontaEstadoNascimento(int idEstado);
    void MontaCidadeNascimento(int idCidade);
    void MontaParentesco();
    // The residence cascade: each step refills the next list and runs the next step.
    void MontaEstadoReside();
    void cmbEstadoResideChange();
    void cmbCidadeResideChange();
    void cmbBairroResideChange();
    void cmbLogradouroResideChange();
    // Clears the other kind's page when a holder of one kind is chosen.
    void LimpaPagina(bool fisica);

    qrv::contratos::DadosDaTransferencia Dados() const;
    void Foca(qrv::contratos::CampoDaTransferencia campo);

    std::unique_ptr<Ui::TfrmTransferenciaConcessao> ui;
    qrv::db::Query qryLista;
};
