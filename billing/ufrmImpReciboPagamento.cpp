/*
 * Issues a payment receipt for the paid invoices of one contract, sale or agreement. The search
 * dialog sets rgSelecao and the ids, and these choose the SQL in each later step. Optional payment
 * dates narrow the invoice list, and the rows of that list become Faturas, the set of invoices the
 * receipt adds up. The button then builds the company and payer data sets, binds them to the
 * layout and opens the preview. An object has to be chosen before anything else can work, so the
 * dialog opens as soon as the window is shown.
 */
#include "billing/ufrmImpReciboPagamento.h"

#include "ui_ufrmImpReciboPagamento.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ufrmLocalizaMVA.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Extenso.h"
#include "platform/core/NumerosPtBr.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Tag.h"
#include "records/cntFatura.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmImpReciboPagamento)

namespace {

constexpr int kOpReciboPagamento = 107030001;

// The invoices of the chosen object (:chave), by kind: through the booklets of the contract, the
// sale's links or the agreement's links.
QString FonteDasFaturasDoRecibo(int rgSelecao) {
    // Each text ends in a WHERE condition and names the invoice table F, so callers put their
    // columns in front and add further tests with AND. They must bind :chave with the id of the
    // same kind: idContrato, idVenda or idAcordo.
    switch (rgSelecao) {
        case 0:
            return QStringLiteral("FROM qrvContrato C JOIN qrvCarne CA ON CA.idContrato = C.idContrato "
                                  "JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne JOIN cntFatura F ON F.idFatura = FC.idFatura "
                                  "WHERE C.idContrato = :chave");
        // Kinds 1 and 2 are both sales and share one source.
        case 1:
        case 2:
            return QStringLiteral("FROM qrvVenda V JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
                                  "JOIN cntFatura F ON F.idFatura = FV.idFatura WHERE V.idVenda = :chave");
        default:
            return QStringLiteral("FROM qrvAcordo A JOIN qrvFaturaAcordo FA ON FA.idAcordo = A.idAcordo "
                                  "JOIN cntFatura F ON F.idFatura = FA.idFatura WHERE A.idAcordo = :chave");
    }
}

// Blank or whitespace-only text becomes "N/D"; other text is returned as it came, without
// trimming.
QString NdDoRecibo(const QString& texto) { return texto.trimmed().isEmpty() ? QStringLiteral("N/D") : texto; }

// Separators are ignored: "05/03/2024" gives 8 and a partly typed "05/03/2" gives 5.
int DigitosDoCampo(const QString& texto) {
    int n = 0;
    for (const QChar ch : texto) n += ch.isDigit() ? 1 : 0;
    return n;
}

}  // namespace

TfrmImpReciboPagamento::TfrmImpReciboPagamento(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpReciboPagamento>()) {
    ui->setupUi(this);
    lblTitular = ui->lblTitular;
    lblTipo = ui->lblTipo;
    EdtIni = ui->EdtIni;
    edtFim = ui->edtFim;
    LvFaturas = ui->LvFaturas;
    lblqtd = ui->lblqtd;
    btnRecibo = ui->btnRecibo;
    btnOutraContrato = ui->btnOutraContrato;
    qrv::ui::setTag(this, kOpReciboPagamento);
    connect(btnOutraContrato, &QPushButton::clicked, this, qrv::guarded([this] { btnOutraContratoClick(); }));
    connect(btnRecibo, &QPushButton::clicked, this, qrv::guarded([this] { btnReciboClick(); }));
    connect(EdtIni, &QLineEdit::textChanged, this, qrv::guarded([this] { EdtIniChange(); }));
    connect(edtFim, &QLineEdit::textChanged, this, qrv::guarded([this] { edtFimChange(); }));
    // Enter repeats the check and the read on an unchanged date, which textChanged would not
    // report.
    connect(edtFim, &QLineEdit::returnPressed, this, qrv::guarded([this] { edtFimChange(); }));
}

TfrmImpReciboPagamento::~TfrmImpReciboPagamento() = default;

void TfrmImpReciboPagamento::FormShow() {
    TfrmSimples::FormShow();
    btnOutraContratoClick();
}

void TfrmImpReciboPagamento::btnOutraContratoClick() {
    TfrmLocalizaMVA localiza;
    // Cancelling the dialog keeps the object, the dates and the list as they were.
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk) return;
    rgSelecao = localiza.Escolha();
    // Other kinds set the id to 0, so the key of an agreement chosen earlier does not linger.
    idAcordo = rgSelecao == 3 ? localiza.qry.asInteger(QStringLiteral("idAcordo")) : 0;
    idVenda = localiza.qry.asInteger(QStringLiteral("idVenda"));
    idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    lblTitular->setText(localiza.qry.asString(QStringLiteral("Pessoa")).trimmed());
    lblTipo->setText(localiza.qry.asString(QStringLiteral("Tipo")).trimmed());
    // Dates typed for the previous object must not filter the invoices of the new one.
    DtDe.clear();
    DtAte.clear();
    {
        // While the signals are blocked, clearing the edits does not run the change handlers. The
        // blockers end with this block, and the list is then read once, below.
        const QSignalBlocker a(EdtIni), b(edtFim);
        EdtIni->clear();
        edtFim->clear();
    }
    MontaFaturas();
}

void TfrmImpReciboPagamento::MontaFaturas() {
    qrv::db::Query q(DM->ADOConnection1);
    // An invoice counts as paid when vlPago is not null. Its dtPago may still be null: such a row
    // is listed without a payment date, and it drops out once either date bound is set, because an
    // SQL comparison with NULL is not true.
    QString sql = QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlFatura, F.dtVencimento, F.vlPago, F.dtPago ") +
                  FonteDasFaturasDoRecibo(rgSelecao) + QStringLiteral(" AND F.vlPago IS NOT NULL");
    // The key must follow the same rgSelecao that chose the source above; the kinds other than 0
    // and 3 use the sale.
    const int chave = rgSelecao == 0 ? idContrato : rgSelecao == 3 ? idAcordo : idVenda;
    QVariantMap p{{QStringLiteral("chave"), chave}};
    if (!DtDe.isEmpty()) {
        sql += QStringLiteral(" AND F.dtPago >= :de");
        // ConfereData stores a date only after leDataHora has accepted it, so the result is
        // dereferenced without a test.
        p.insert(QStringLiteral("de"), QDateTime(qrv::leDataHora(DtDe)->date(), QTime(0, 0)));
    }
    if (!DtAte.isEmpty()) {
        sql += QStringLiteral(" AND F.dtPago < :ate");
        // The bound is midnight of the following day, which includes the whole end day: for
        // 31/03/2024 the test is dtPago < 01/04/2024 00:00, and a payment made on the 31st at
        // 18:30 is kept.
        p.insert(QStringLiteral("ate"), QDateTime(qrv::leDataHora(DtAte)->date().addDays(1), QTime(0, 0)));
    }
    // idFatura settles equal due dates, so the order is the same on each read.
    q.setSql(sql + QStringLiteral(" ORDER BY F.dtVencimento, F.idFatura"));
    q.bind(p).open();
    LvFaturas->clear();
    for (; !q.eof(); q.next()) {
        auto* linha = new QTreeWidgetItem(LvFaturas);
        // The invoice key is stored on the row itself and not in a column; btnReciboClick reads it
        // back to build Faturas.
        qrv::ui::defineChave(*linha, q.asInteger(QStringLiteral("idFatura")));
        linha->setText(0, q.asString(QStringLiteral("cdReferencia")).trimmed());
        linha->setText(1, qrv::formataNumero(QStringLiteral("%f"), qrv::Money::fromVariant(q.value(QStringLiteral("vlFatura")))));
        linha->setText(2, qrv::db::sqlDateTime(q.value(QStringLiteral("dtVencimento"))).toString(QStringLiteral("dd/MM/yyyy")));
        linha->setText(3, qrv::formataNumero(QStringLiteral("%f"), qrv::Money::fromVariant(q.value(QStringLiteral("vlPago")))));
        linha->setText(4, q.isNull(QStringLiteral("dtPago"))
                              ? QString()
                              : qrv::db::sqlDateTime(q.value(QStringLiteral("dtPago"))).toString(QStringLiteral("dd/MM/yyyy")));
    }
    lblqtd->setText(QString::number(LvFaturas->topLevelItemCount()));
}

// Serves both date edits, with guardada being the caller's DtDe or DtAte. It runs on each change
// of the text, so it stays silent until eight digits are present. An accepted date is stored and
// the list is read again; a refused one clears the stored bound, so the next read runs without it.
void TfrmImpReciboPagamento::ConfereData(QLineEdit* campo, QString& guardada, const QString& mensagem) {
    if (DigitosDoCampo(campo->text()) != 8) return;
    if (qrv::leDataHora(campo->text())) {
        guardada = campo->text();
        MontaFaturas();
        return;
    }
    guardada.clear();
    MSG_OK(mensagem, true);
}

void TfrmImpReciboPagamento::EdtIniChange() { ConfereData(EdtIni, DtDe, QStringLiteral("Foi Informado uma data Inicial Invalida")); }

void TfrmImpReciboPagamento::edtFimChange() { ConfereData(edtFim, DtAte, QStringLiteral("Foi Informado uma data Final Invalida")); }

void TfrmImpReciboPagamento::btnReciboClick() {
    QStringList chaves;
    // The receipt covers all rows in the list, whether selected or not. Three rows give a text
    // such as "120,121,135".
    for (int i = 0; i < LvFaturas->topLevelItemCount(); ++i) chaves << QString::number(qrv::ui::chave(*LvFaturas->topLevelItem(i)));
    Faturas = chaves.join(QLatin1Char(','));
    if (chaves.isEmpty()) {
        MSG_OK(QString::fromUtf8("Não existem faturas pagas entre essas referências!"));
        LvFaturas->setFocus();
        return;
    }
    MontaDadosEmpresa();
    // MontaRecibo reads Faturas, so the assignment above must come first.
    MontaRecibo();
    objLocal->CarregaRelatorio(QStringLiteral("Recibo.fr3"), frxReport);
    frxReport.setDataSet(QStringLiteral("Empresa"), m_empresa);
    frxReport.setDataSet(QStringLiteral("Recibo"), m_recibo);
    auto pf = NovaQuery(QStringLiteral("SELECT cdCPF, cdRG FROM tbgPessoaFisica WHERE idPessoa = :p"),
                        {{QStringLiteral("p"), objLocal->idUsuario}});
    frxReport.setVariable(QStringLiteral("Funcionario"), objLocal->Nome);
    // A user without a row in tbgPessoaFisica still gets a receipt: the CPF is then empty and the
    // RG a single space, which also replaces a null RG.
    frxReport.setVariable(QStringLiteral("CPF"), pf->isEmpty() ? QString() : qrv::formataCPF(pf->asString(QStringLiteral("cdCPF"))));
    frxReport.setVariable(QStringLiteral("RG"), pf->isEmpty() || pf->isNull(QStringLiteral("cdRG")) ? QStringLiteral(" ")
                                                                                                   : pf->asString(QStringLiteral("cdRG")));
    qrv::report::showPreview(frxReport, this);
}

// Finds the branch of the chosen object through a subquery and builds m_empresa from it. Company
// and address are joined with LEFT JOIN, so a branch lacking either still gives its row. When no
// branch is found, the data set has its columns but no row.
void TfrmImpReciboPagamento::MontaDadosEmpresa() {
    QString filial;
    QVariantMap p;
    if (rgSelecao == 0) {
        filial = QStringLiteral("(SELECT idFilial FROM qrvContrato WHERE idContrato = :c)");
        p.insert(QStringLiteral("c"), idContrato);
    } else if (rgSelecao < 3) {
        filial = QStringLiteral("(SELECT idFilial FROM qrvVenda WHERE idVenda = :v)");
        p.insert(QStringLiteral("v"), idVenda);
    } else {
        // The branch of an agreement is that of its contract, or that of its sale when the
        // contract gives none. The LEFT JOINs keep the agreement when one of the two is missing.
        filial = QStringLiteral("(SELECT COALESCE(C.idFilial, V.idFilial) FROM qrvAcordo A LEFT JOIN qrvContrato C ON C.idContrato = A.idContrato "
                                "LEFT JOIN qrvVenda V ON V.idVenda = A.idVenda WHERE A.idAcordo = :a)");
        p.insert(QStringLiteral("a"), idAcordo);
    }
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT FI.idFilial, FI.nmFilial, FI.cdCNPJ, EM.nmRazaoSocial, E.nmLogradouro, FI.nnEndereco, E.nmCidade, "
                            "E.sgEstado, FI.cdTelefones, E.cdCEP, E.nmBairro FROM tbgFilial FI "
                            "LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa LEFT JOIN vwEndereco E ON E.idLogradouro = FI.idLogradouro "
                            "WHERE FI.idFilial = ") + filial);
    q.bind(p);
    // The text is passed on before the query is opened, so this happens even when opening then
    // fails.
    objLocal->SalvaTextoSQL(q, QStringLiteral("Impressão - Recibo de Pagamento - MontaDadosEmpresa.sql"));
    q.open();
    // Values are matched to these columns by position, so the list and the addRow call below must
    // change together. The state has no column of its own: it is appended to the city, as in
    // "Santos-SP".
    auto empresa = std::make_shared<qrv::report::MemoryDataSet>(
        QStringList{"idFilial", "nmFilial", "cdCNPJ", "nmRazaoSocial", "nmLogradouro", "nnEndereco", "nmCidade", "cdTelefones", "cdCEP", "nmBairro"});
    if (!q.isEmpty()) {
        const auto texto = [&q](const char* campo) { return q.asString(QLatin1String(campo)); };
        empresa->addRow({q.asInteger(QStringLiteral("idFilial")), texto("nmFilial"), qrv::formataCNPJ(texto("cdCNPJ")),
                         texto("nmRazaoSocial").toUpper(), texto("nmLogradouro"), NdDoRecibo(texto("nnEndereco")),
                         texto("nmCidade") + QLatin1Char('-') + texto("sgEstado"), NdDoRecibo(texto("cdTelefones")),
                         NdDoRecibo(texto("cdCEP")), NdDoRecibo(texto("nmBairro"))});
    }
    m_empresa = empresa;
}

// Builds m_recibo as a single row from two queries, one for the payer and one for the invoices.
// The branches on rgSelecao only supply SQL fragments, so the outer query and its joins are
// written once for all kinds.
void TfrmImpReciboPagamento::MontaRecibo() {
    // The payer of the chosen object: the holder of the contract, the buyer of the sale, for an
    // agreement the holder of its contract, else the buyer of its sale; the address likewise.
    QString codigo, pessoa, logradouro, numero, tipo, origem;
    if (rgSelecao == 0) {
        // The code is cast to text in each kind, which lets the agreement's CASE return either a
        // contract or a sale code as one type.
        codigo = QStringLiteral("CAST(C.cdContrato AS VARCHAR(20))");
        pessoa = QStringLiteral("C.idPessoa");
        logradouro = QStringLiteral("C.idLogradouro");
        numero = QStringLiteral("C.nnEndereco");
        tipo = QStringLiteral("'Contrato'");
        origem = QStringLiteral("FROM qrvContrato C WHERE C.idContrato = :chave");
    } else if (rgSelecao < 3) {
        codigo = QStringLiteral("CAST(V.cdVenda AS VARCHAR(20))");
        pessoa = QStringLiteral("V.idPessoaCompra");
        logradouro = QStringLiteral("V.idLogradouro");
        numero = QStringLiteral("V.nnEndereco");
        tipo = QStringLiteral("'Venda'");
        origem = QStringLiteral("FROM qrvVenda V WHERE V.idVenda = :chave");
    } else {
        codigo = QStringLiteral("CASE WHEN C.idContrato IS NOT NULL THEN CAST(C.cdContrato AS VARCHAR(20)) ELSE CAST(V.cdVenda AS VARCHAR(20)) END");
        pessoa = QStringLiteral("COALESCE(C.idPessoa, V.idPessoaCompra)");
        logradouro = QStringLiteral("COALESCE(C.idLogradouro, V.idLogradouro)");
        numero = QStringLiteral("COALESCE(C.nnEndereco, V.nnEndereco)");
        tipo = QString::fromUtf8("CASE WHEN C.idContrato IS NOT NULL THEN 'Acordo de Manutenção' ELSE 'Acordo de Venda' END");
        origem = QStringLiteral("FROM qrvAcordo A LEFT JOIN qrvContrato C ON C.idContrato = A.idContrato "
                                "LEFT JOIN qrvVenda V ON V.idVenda = A.idVenda WHERE A.idAcordo = :chave");
    }
    const int chave = rgSelecao == 0 ? idContrato : rgSelecao == 3 ? idAcordo : idVenda;
    qrv::db::Query q(DM->ADOConnection1);
    // The markers %1 to %6 take the fixed fragments chosen above, while the object's key enters
    // only as the parameter :chave. The LEFT JOINs keep the row when the person's details, the
    // profession or the address are missing.
    q.setSql(QStringLiteral("SELECT X.Codigo, P.nmPessoa, EC.dsEstadoCivil, PR.nmProfissao, PF.cdRG, PF.cdCPF, E.nmLogradouro, "
                            "X.nnEndereco, E.nmBairro, E.cdCEP, E.nmCidade, E.sgEstado, X.Tipo FROM (SELECT %1 AS Codigo, %2 AS idPessoa, "
                            "%3 AS idLogradouro, %4 AS nnEndereco, %5 AS Tipo %6) X "
                            "LEFT JOIN tbgPessoa P ON P.idPessoa = X.idPessoa LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = X.idPessoa "
                            "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
                            "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao LEFT JOIN vwEndereco E ON E.idLogradouro = X.idLogradouro")
                 .arg(codigo, pessoa, logradouro, numero, tipo, origem));
    q.bind(QStringLiteral("chave"), chave).open();

    // The invoices of Faturas that are paid and belong to the object: the sum, and the references of
    // the earliest and the latest due date.
    qrv::db::Query f(DM->ADOConnection1);
    // The object and payment tests are repeated beside the list of keys, so an invoice whose
    // vlPago became null after the list was read is not added up.
    f.setSql(QStringLiteral("SELECT F.cdReferencia, F.vlPago ") + FonteDasFaturasDoRecibo(rgSelecao) +
             QStringLiteral(" AND F.vlPago IS NOT NULL AND F.idFatura IN (") +
             qrv::registros::faturas::ListaDeChaves(qrv::registros::faturas::ChavesDeFaturas(Faturas)) + QStringLiteral(") ORDER BY F.dtVencimento, F.idFatura"));
    f.bind(QStringLiteral("chave"), chave).open();
    qrv::Money total;
    QString refIni, refFim;
    for (; !f.eof(); f.next()) {
        total += qrv::Money::fromVariant(f.value(QStringLiteral("vlPago")));
        // Rows come in due-date order, so the first reference that is not blank stays in refIni
        // while refFim is overwritten until the last row. Invoices for 01/2024, 02/2024 and
        // 03/2024 give 01/2024 and 03/2024; a single invoice gives the same reference twice.
        if (refIni.isEmpty()) refIni = f.asString(QStringLiteral("cdReferencia")).trimmed();
        refFim = f.asString(QStringLiteral("cdReferencia")).trimmed();
    }
    // As with the company data, the values added below must keep the order of these columns.
    auto recibo = std::make_shared<qrv::report::MemoryDataSet>(
        QStringList{"Codigo", "nmPessoa", "dsEstadoCivil", "nmProfissao", "cdRG", "cdCPF", "nmLogradouro", "nnEndereco", "nmBairro",
                    "cdCEP", "Cidade", "vlPago", "vlPagoExtenso", "refIni", "refFim", "Tipo"});
    // Without a payer row each field reads as empty text, so the receipt row is still added, with
    // "N/D" where a placeholder is provided.
    const auto texto = [&q](const char* campo) { return q.isEmpty() ? QString() : q.asString(QLatin1String(campo)); };
    const QString cpf = texto("cdCPF");
    // Without a city the state is left out too; otherwise the two are joined as in "Santos / SP".
    const QString cidade = texto("nmCidade").trimmed().isEmpty() ? QStringLiteral("N/D")
                                                                  : texto("nmCidade").trimmed() + QStringLiteral(" / ") + texto("sgEstado").toUpper();
    // The amount in figures and the amount in words both come from total, so they agree: payments
    // of 150.00, 150.00 and 155.00 give 455.00 in both. The CPF is tested for blank text first, so
    // only a filled one is formatted.
    recibo->addRow({texto("Codigo"), texto("nmPessoa"), NdDoRecibo(texto("dsEstadoCivil")), NdDoRecibo(texto("nmProfissao")),
                    NdDoRecibo(texto("cdRG")), cpf.trimmed().isEmpty() ? QStringLiteral("N/D") : qrv::formataCPF(cpf),
                    NdDoRecibo(texto("nmLogradouro")), NdDoRecibo(texto("nnEndereco")), NdDoRecibo(texto("nmBairro")),
                    NdDoRecibo(texto("cdCEP")), cidade, qrv::formataNumero(QStringLiteral("%m"), total), qrv::valorPorExtenso(total),
                    refIni, refFim, texto("Tipo")});
    m_recibo = recibo;
}
