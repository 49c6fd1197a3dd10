#include "contracts/ufrmImpTransJazigo.h"

#include "ui_ufrmImpTransJazigo.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/ufrmLocalizaContratoQuorv.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

QRV_REGISTRA_JANELA(TfrmImpTransJazigo)

namespace {

// A holder's data for the document, from the contract `:c`; with the logo of the contract's branch
// for the transferring holder.
QString selectDaPessoa(bool comLogo) {
    return QStringLiteral(
               "SELECT P.nmPessoa, COALESCE(V.nmLogradouro, '') || CASE WHEN RTRIM(COALESCE(CO.nnEndereco, '')) <> '' "
               "THEN '  Nº ' || RTRIM(CO.nnEndereco) ELSE '' END AS Endereco, COALESCE(V.nmBairro, '') AS Bairro, "
               "COALESCE(V.nmCidade, '') || ' - ' || COALESCE(V.sgEstado, '') AS Cidade, "
               "CASE WHEN P.flPessoaFisica = 1 THEN formatarCPF(PF.cdCPF) ELSE formatarCNPJ(PJ.cdCNPJ) END AS CPF, "
               "CASE WHEN P.flPessoaFisica = 1 THEN 'CPF' ELSE 'CNPJ' END AS Tipo, "
               "CASE WHEN P.flPessoaFisica = 1 THEN COALESCE(PF.cdRG, '') ELSE '' END AS RG, "
               "COALESCE(PR.nmProfissao, '') AS nmProfissao, COALESCE(EC.dsEstadoCivil, '') AS dsEstadoCivil, "
               "'Brasileiro(a)' AS Nacionalidade%1 "
               "FROM qrvContrato CO JOIN tbgPessoa P ON P.idPessoa = CO.idPessoa "
               "LEFT JOIN vwEndereco V ON V.idLogradouro = CO.idLogradouro "
               "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
               "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa "
               "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
               "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil%2 "
               "WHERE CO.idContrato = :c")
        .arg(comLogo ? QStringLiteral(", IM.imagem2, CASE WHEN IM.imagem2 IS NULL THEN 0 ELSE 1 END AS flLogo")
                     : QString(),
             comLogo ? QStringLiteral(" LEFT JOIN tbgFilial F ON F.idFilial = CO.idFilial "
                                      "LEFT JOIN tbgImagem IM ON IM.idImagem = F.idImagemLogo")
                     : QString());
}

struct ContratoEscolhido {
    bool ok = false;
    int idContrato = 0;
    int idPessoa = 0;
    QString titular;
};

ContratoEscolhido escolheContrato() {
    TfrmLocalizaContratoQuorv localiza;
    ContratoEscolhido e;
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk) return e;
    e.ok = true;
    e.idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    e.idPessoa = localiza.qry.asInteger(QStringLiteral("idPessoa"));
    e.titular = localiza.qry.asString(QStringLiteral("Titular")).trimmed();
    return e;
}

}  // namespace

TfrmImpTransJazigo::TfrmImpTransJazigo(QWidget* parent)
    : TfrmSimples(parent),
      ui(std::make_unique<Ui::TfrmImpTransJazigo>()),
      qryTitular(DM->ADOConnection1),
      qryBeneficiario(DM->ADOConnection1) {
    ui->setupUi(this);
    btnTitular = ui->btnTitular;
    btnBeneficiario = ui->btnBeneficiario;
    btnPesquisaTitular = ui->btnPesquisaTitular;
    btnPesquisaBeneficiario = ui->btnPesquisaBeneficiario;
    btnVisualiza = ui->btnVisualiza;
    BtnEdit(btnTitular, btnPesquisaTitular);
    BtnEdit(btnBeneficiario, btnPesquisaBeneficiario);
    connect(btnPesquisaTitular, &QToolButton::clicked, this, qrv::guarded([this] { btnTitularRightButtonClick(); }));
    connect(btnPesquisaBeneficiario, &QToolButton::clicked, this,
            qrv::guarded([this] { btnBeneficiarioRightButtonClick(); }));
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

TfrmImpTransJazigo::~TfrmImpTransJazigo() = default;

void TfrmImpTransJazigo::btnTitularRightButtonClick() {
    const ContratoEscolhido e = escolheContrato();
    if (!e.ok) {
        // The edit keeps its text, but the document asks for a holder again.
        idContratoT = 0;
        return;
    }
    idContratoT = e.idContrato;
    btnTitular->setText(e.titular);
}

void TfrmImpTransJazigo::btnBeneficiarioRightButtonClick() {
    const ContratoEscolhido e = escolheContrato();
    if (!e.ok) {
        idContratoB = 0;
        return;
    }
    const int falecidas = Volte(QStringLiteral("SELECT COUNT(*) AS Qtd FROM tbgPessoaFisica WHERE idPessoa = :p "
                                               "AND dtFalecimento IS NOT NULL"),
                                QStringLiteral("Qtd"), {{QStringLiteral("p"), e.idPessoa}})
                              .toInt();
    if (falecidas > 0) {
        objLocal->MSG_OK(QStringLiteral("Pessoa escolhida é falecida. Não é possível Defini-la como Beneficária."), true);
        idContratoB = 0;
        btnBeneficiario->clear();
        return;
    }
    idContratoB = e.idContrato;
    btnBeneficiario->setText(e.titular);
}

void TfrmImpTransJazigo::MontaRelatorio() {
    qryTitular.clear();
    qryTitular.setSql(selectDaPessoa(true));
    qryTitular.bind(QStringLiteral("c"), idContratoT).open();
    qryBeneficiario.clear();
    qryBeneficiario.setSql(selectDaPessoa(false));
    qryBeneficiario.bind(QStringLiteral("c"), idContratoB).open();
}

void TfrmImpTransJazigo::btnVisualizaClick() {
    if (idContratoT <= 0) {
        objLocal->MSG_OK(QStringLiteral("Escolha o Titular!"), true);
        btnTitular->setFocus();
        return;
    }
    if (idContratoB <= 0) {
        objLocal->MSG_OK(QStringLiteral("Escolha o Beneficiário!"), true);
        btnBeneficiario->setFocus();
        return;
    }
    MontaRelatorio();
    objLocal->CarregaRelatorio(QStringLiteral("TransferenciaJazigo.fr3"), frxReport);
    frxReport.setQuery(QStringLiteral("Titular"), qryTitular);
    frxReport.setQuery(QStringLiteral("Beneficiario"), qryBeneficiario);
    qrv::report::showPreview(frxReport, this);
}
