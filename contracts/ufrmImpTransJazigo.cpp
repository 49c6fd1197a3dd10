/*
 * Two contracts are picked through the contract locator, and their holders become the two data
 * sets of the printed transfer. Each pick leaves a contract key in idContratoT or idContratoB,
 * where zero means nothing is chosen, and the preview does not start until both are positive. The
 * texts in the two edits only show the choice: at preview time both holders are read from the
 * database again by contract key.
 */
#include "contracts/ufrmImpTransJazigo.h"

#include "ui_ufrmImpTransJazigo.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "records/ContratoComTitular.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

QRV_REGISTRA_JANELA(TfrmImpTransJazigo)

namespace {

// The holder of contract `idContrato` as the document prints it (no row when the contract names no
// registered person); with the logo of the contract's branch for the transferring holder.
std::shared_ptr<qrv::report::MemoryDataSet> dadosDaPessoa(qrv::db::Connection& con, int idContrato, bool comLogo) {
    // The values in linha are matched to these names by position, so both lists must change
    // together: ten columns without the logo, twelve with it.
    QStringList campos{"nmPessoa", "Endereco", "Bairro", "Cidade", "CPF", "Tipo", "RG", "nmProfissao", "dsEstadoCivil",
                       "Nacionalidade"};
    if (comLogo) campos << QStringLiteral("imagem2") << QStringLiteral("flLogo");
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(campos);
    const auto c = qrv::registros::contratos::LeContratoComTitular(con, idContrato);
    // The empty set returned here still has its columns, so the report can be given it like a
    // filled one.
    if (!c || c->titular.idPessoa == 0) return dados;
    const auto& t = c->titular;
    const auto& e = c->endereco;
    // The number is joined to the street only when there is one: "Rua A" with "10" gives "Rua A
    // Nº 10", and without a number "Rua A" stands alone.
    QVariantList linha{t.nmPessoa,
                       e.numero.isEmpty() ? e.logradouro : e.logradouro + QStringLiteral("  Nº ") + e.numero,
                       e.bairro,
                       e.cidade + QStringLiteral(" - ") + e.uf,
                       t.flPessoaFisica ? qrv::formataCPF(t.cdCPF) : qrv::formataCNPJ(t.cdCNPJ),
                       t.flPessoaFisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"),
                       t.flPessoaFisica ? t.cdRG : QString(),
                       t.nmProfissao,
                       t.dsEstadoCivil,
                       QStringLiteral("Brasileiro(a)")};
    if (comLogo) {
        qrv::db::Query logo(con);
        logo.setSql(QStringLiteral("SELECT imagem2 FROM tbgImagem WHERE idImagem = :i"));
        logo.bind(QStringLiteral("i"), c->filial.idImagemLogo).open();
        // A missing image row and a null image count alike: the row then carries a null imagem2
        // and flLogo 0, which keeps its length equal to the column list.
        const bool temLogo = !logo.isEmpty() && !logo.isNull(QStringLiteral("imagem2"));
        linha << (temLogo ? logo.value(QStringLiteral("imagem2")) : QVariant()) << (temLogo ? 1 : 0);
    }
    dados->addRow(linha);
    return dados;
}

// The field ok tells a cancelled search from a confirmed one; after a cancel the keys stay 0 and
// the name empty.
struct ContratoEscolhido {
    bool ok = false;
    int idContrato = 0;
    int idPessoa = 0;
    QString titular;
};

// The chosen row is read from the locator's own query after the dialog has closed. The values must
// be copied out here, because the locator and its query are destroyed on return.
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
      ui(std::make_unique<Ui::TfrmImpTransJazigo>()) {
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

// The transferring holder is taken without the test for a date of death that the beneficiary goes
// through.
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

// A beneficiary is accepted only after the check for a date of death. Cancelling the locator
// zeroes the key but leaves the old name in the edit, as for the holder.
void TfrmImpTransJazigo::btnBeneficiarioRightButtonClick() {
    const ContratoEscolhido e = escolheContrato();
    if (!e.ok) {
        idContratoB = 0;
        return;
    }
    // The count is by person, not by contract. A person without a row in tbgPessoaFisica counts 0
    // and is accepted.
    const int falecidas = Volte(QStringLiteral("SELECT COUNT(*) AS Qtd FROM tbgPessoaFisica WHERE idPessoa = :p "
                                               "AND dtFalecimento IS NOT NULL"),
                                QStringLiteral("Qtd"), {{QStringLiteral("p"), e.idPessoa}})
                              .toInt();
    if (falecidas > 0) {
        MSG_OK(QStringLiteral("Pessoa escolhida é falecida. Não é possível Defini-la como Beneficária."), true);
        // A refusal also drops a beneficiary chosen earlier, key and name together, so the edit
        // does not go on showing someone who would not be printed.
        idContratoB = 0;
        btnBeneficiario->clear();
        return;
    }
    idContratoB = e.idContrato;
    btnBeneficiario->setText(e.titular);
}

void TfrmImpTransJazigo::btnVisualizaClick() {
    if (idContratoT <= 0) {
        MSG_OK(QStringLiteral("Escolha o Titular!"), true);
        btnTitular->setFocus();
        return;
    }
    if (idContratoB <= 0) {
        MSG_OK(QStringLiteral("Escolha o Beneficiário!"), true);
        btnBeneficiario->setFocus();
        return;
    }
    objLocal->CarregaRelatorio(QStringLiteral("TransferenciaJazigo.fr3"), frxReport);
    // Only the holder's set is built with the logo columns, so the layout can take imagem2 and
    // flLogo from "Titular" but not from "Beneficiario".
    frxReport.setDataSet(QStringLiteral("Titular"), dadosDaPessoa(DM->ADOConnection1, idContratoT, true));
    frxReport.setDataSet(QStringLiteral("Beneficiario"), dadosDaPessoa(DM->ADOConnection1, idContratoB, false));
    qrv::report::showPreview(frxReport, this);
}
