/*
 * Builds one row set of plot and cremation sales and prints it with three summaries of the same
 * rows. FiltrosValidos turns the ticks into key texts for the conditions and name texts for the
 * titles, so it has to run before MontaConsultas. TextoDasVendas writes the shared SELECT; the
 * main query runs it as it is and each summary wraps it as a derived table, so a change there
 * reaches all four results. Two results go to the layout directly, while AjustaRelatorio hands
 * over a sorted copy of the main rows and a renamed copy of the month table.
 */
#include "reports/ufrmImpContratosCadastrados.h"

#include "ui_ufrmImpContratosCadastrados.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpContratosCadastrados)

namespace {

const QString kContratosCadastradosDataInvalida = QStringLiteral("A Data Digitada é inválida!");
// This text is placed between quotes in the SQL, so it must not contain an apostrophe. It is also
// the group under which sales without invoices appear in the payment summary.
const QString kContratosCadastradosSemFatura = QStringLiteral("Sem Fatura Lançada");

// The invoices of each sale that are not deleted: how many, their sum, and the payment forms of the
// first two in the order of their keys.
QString FaturasDaVendaContratosCadastrados() {
    // The inner SELECT numbers the invoices of a sale after the deleted ones are gone, so the
    // numbers run from 1 without gaps. The outer one folds them into one row per sale, which keeps
    // the join from multiplying sales: three invoices of 100 give QtdParcela 3, vlTotalVenda 300
    // and nnFaturas 3. A sale without invoices has no row here and gets nulls through the LEFT
    // JOIN.
    return QStringLiteral(
        "LEFT JOIN (SELECT N.idVenda, COUNT(*) AS QtdParcela, SUM(N.vlFatura) AS vlTotalVenda, MAX(N.nnOrdem) AS nnFaturas, "
        "MAX(CASE WHEN N.nnOrdem = 1 THEN N.nmFormaPagamento END) AS nmForma1, "
        "MAX(CASE WHEN N.nnOrdem = 2 THEN N.nmFormaPagamento END) AS nmForma2 "
        "FROM (SELECT FV.idVenda, F.vlFatura, FP.nmFormaPagamento, "
        "ROW_NUMBER() OVER (PARTITION BY FV.idVenda ORDER BY FV.idFatura) AS nnOrdem "
        "FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura AND F.flExcluida = 0 "
        "LEFT JOIN tbgFormaPagamento FP ON FP.idFormaPagamento = FV.idFormaPagamento) N "
        "GROUP BY N.idVenda) FT ON FT.idVenda = V.idVenda ");
}

// The payment form of a sale: its second invoice's, else its first's, else none launched.
QString FormaDaVendaContratosCadastrados() {
    // The choice goes by the number of invoices, not by whether a form is filled in: a sale whose
    // second invoice has no form gets null, even if the first has one. A null nnFaturas fails both
    // tests and falls to the ELSE.
    return QStringLiteral("CASE WHEN FT.nnFaturas >= 2 THEN FT.nmForma2 WHEN FT.nnFaturas = 1 THEN FT.nmForma1 "
                          "ELSE '") + kContratosCadastradosSemFatura + QStringLiteral("' END AS nmFormaPagamento");
}

}  // namespace

TfrmImpContratosCadastrados::TfrmImpContratosCadastrados(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      qryResumoFilial(DM->ADOConnection1),
      qryResumoMensalPlano(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpContratosCadastrados>()) {
    ui->setupUi(this);
    clbFilial = ui->clbFilial;
    chkFilial = ui->chkFilial;
    clbStatus = ui->clbStatus;
    chkStatus = ui->chkStatus;
    clbPlano = ui->clbPlano;
    chkPlano = ui->chkPlano;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    rgJazigo = ui->rgJazigo;
    btnVisualiza = ui->btnVisualiza;
    // The position in this list is the value ItemJazigo() returns and TextoDasVendas tests, so the
    // order must stay: all, with a plot, without a plot.
    m_itensJazigo = {ui->rbTodos, ui->rbComDefinicao, ui->rbSemDefinicao};
    DefineDatasPadrao(TipoDeDatas::HojeDoLogin, edtDe, edtFim);
    LigaMarcarTodos(chkFilial, clbFilial);
    LigaMarcarTodos(chkStatus, clbStatus);
    LigaMarcarTodos(chkPlano, clbPlano);
    LigaVisualiza(btnVisualiza);
}

TfrmImpContratosCadastrados::~TfrmImpContratosCadastrados() = default;

int TfrmImpContratosCadastrados::ItemJazigo() const {
    for (int i = 0; i < m_itensJazigo.size(); ++i)
        if (m_itensJazigo[i]->isChecked()) return i;
    // No button checked counts as the first choice, which adds no condition.
    return 0;
}

void TfrmImpContratosCadastrados::MontaFiltros() {
    MontaFilial();
    MontaStatus();
    MontaTipo();
}

void TfrmImpContratosCadastrados::MontaFilial() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idRamoDeAtividade = 2 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    MontaClb(QStringLiteral("idFilial"), QStringLiteral("nmFilial"), clbFilial, q, true, true);
}

void TfrmImpContratosCadastrados::MontaStatus() { MontaClbStatus(clbStatus); }

void TfrmImpContratosCadastrados::MontaTipo() { MontaClbPlanosAtivos(clbPlano); }

bool TfrmImpContratosCadastrados::FiltrosValidos() {
    // A refused date returns before the key and title texts are touched, so they keep the values
    // of the last accepted filters.
    if (!ValidaFiltros({DataObrigatoria(edtFim, kContratosCadastradosDataInvalida),
                        DataObrigatoria(edtDe, kContratosCadastradosDataInvalida)}))
        return false;
    // Keys of the ticked items, their names, and the title's text ("all" when none or all are ticked).
    const auto colhe = [](const QListWidget* clb, QString& chaves, QString& texto, const QString& todos) {
        // The parts are read by position: keys, names, and the mark for "all". value() yields an
        // empty text for an absent position, where indexing would fail.
        const QStringList v = RetornaValoresCheckList(clb, 0);
        chaves = v.value(0);
        texto = v.value(2) == QLatin1String("1") ? todos : v.value(1);
    };
    colhe(clbFilial, idFilial, m_textoFilial, QStringLiteral("TODAS AS FILIAIS"));
    colhe(clbStatus, idStatus, m_textoStatus, QStringLiteral("TODOS OS STATUS"));
    colhe(clbPlano, idPlano, m_textoPlano, QStringLiteral("TODOS OS PLANOS"));
    return true;
}

void TfrmImpContratosCadastrados::MontaConsultas() {
    MontaRelatorio();
    MontaResumo();
    MontaResumoFilial();
    MontaResumoMensal();
}

// Besides returning the text, this binds its values on `qry`, so it must be called with the very
// query that will run the text. A text built on one query and run on another would lack its
// values.
QString TfrmImpContratosCadastrados::TextoDasVendas(qrv::db::Query& qry) const {
    const QDate de = DataDoFiltro(edtDe->text());
    const QDate ate = DataDoFiltro(edtFim->text());
    // The test works on the LEFT JOIN to vwJazigo in both halves: a contract without a plot keeps
    // its row with a null J.idContrato. An inner join would leave choice 2 with no rows.
    const QString jazigo = ItemJazigo() == 1   ? QStringLiteral(" AND J.idContrato IS NOT NULL")
                           : ItemJazigo() == 2 ? QStringLiteral(" AND J.idContrato IS NULL")
                                               : QString();
    // Plot sales are picked by the contract's acquisition date, branch and status, not the sale's.
    // A contract acquired on 10 March whose sale is dated 25 February is in the March report, yet
    // the month summary counts it under February.
    CondicoesDoFiltro contratos;
    contratos.periodo(QStringLiteral("C.dtAquisicaoJazigo"), de, ate, QStringLiteral("aquisicao"))
        .chaves(QStringLiteral("C.idFilial"), idFilial, QStringLiteral("filial"))
        .chaves(QStringLiteral("C.idPlanoManutencao"), idPlano, QStringLiteral("plano"))
        .chaves(QStringLiteral("C.idStatus"), idStatus, QStringLiteral("status"));
    // Cremations are picked by the sale's own date, branch and status, but by the contract's plan.
    // Since the contract is left joined here, ticking plans drops cremation sales that have no
    // contract.
    CondicoesDoFiltro cremacoes;
    cremacoes.periodo(QStringLiteral("V.dtVenda"), de, ate, QStringLiteral("venda"))
        .chaves(QStringLiteral("V.idFilial"), idFilial, QStringLiteral("filial"))
        .chaves(QStringLiteral("C.idPlanoManutencao"), idPlano, QStringLiteral("plano"))
        .chaves(QStringLiteral("V.idStatus"), idStatus, QStringLiteral("status"));
    // Both halves use the names filial, plano and status, which works because they carry the same
    // values. A condition that differs between the halves needs its own name, as the two periods
    // have.
    qry.bind(contratos.parametros());
    qry.bind(cremacoes.parametros());

    // Shared by both halves because UNION ALL matches columns by position and takes their names
    // from the first SELECT. A column added to one half must be added at the same place in the
    // other.
    const QString colunasDaFatura = QStringLiteral("COALESCE(FT.QtdParcela, 0) AS QtdParcela, FT.vlTotalVenda, ") +
                                    FormaDaVendaContratosCadastrados();
    // Plot sales of contracts: one row per sale holding a plot item.
    QString sql = QStringLiteral(
                      "SELECT DISTINCT C.cdContrato, V.idVenda, V.cdVenda, V.cdNFe, V.dtVenda, P.nmPessoa, "
                      "M.nmPlanoManutencao, C.dtAquisicaoJazigo, F.nmFilial, ") +
                  colunasDaFatura +
                  QStringLiteral(
                      " FROM qrvContrato C LEFT JOIN vwJazigo J ON J.idContrato = C.idContrato "
                      "JOIN qrvPlanoManutencao M ON M.idPlanoManutencao = C.idPlanoManutencao "
                      "JOIN tbgFilial F ON F.idFilial = C.idFilial JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                      "JOIN qrvVenda V ON V.idContrato = C.idContrato JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                      "JOIN qrvItem I ON I.idItem = IV.idItem AND I.flJazigo = 1 ") +
                  FaturasDaVendaContratosCadastrados() + QStringLiteral("WHERE 1 = 1") + contratos.texto() + jazigo;
    // Cremation sales of the period: one row per sale, cremation item and plot of its contract.
    sql += QStringLiteral(
               " UNION ALL SELECT C.cdContrato, V.idVenda, V.cdVenda, V.cdNFe, V.dtVenda, P.nmPessoa, I.nmItem AS nmPlanoManutencao, "
               "V.dtVenda AS dtAquisicaoJazigo, F.nmFilial, ") +
           colunasDaFatura +
           QStringLiteral(
               " FROM qrvVenda V LEFT JOIN vwJazigo J ON J.idContrato = V.idContrato "
               "LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
               "JOIN tbgFilial F ON F.idFilial = V.idFilial JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
               "JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem AND I.flCremacao = 1 ") +
           FaturasDaVendaContratosCadastrados() + QStringLiteral("WHERE 1 = 1") + cremacoes.texto() + jazigo;
    // The text has no ORDER BY, since it also serves as a derived table. Each summary orders its
    // own groups and AjustaRelatorio sorts the printed rows.
    return sql;
}

void TfrmImpContratosCadastrados::MontaRelatorio() {
    qryRelatorio.close();
    qryRelatorio.clear();
    // The text is built after clear(), because building it also binds values on this query.
    qryRelatorio.add(TextoDasVendas(qryRelatorio));
    AbreConsulta(qryRelatorio);
}

void TfrmImpContratosCadastrados::MontaResumo() {
    qryResumo.close();
    qryResumo.clear();
    // Qtd counts rows with a contract code, while Total adds up numbers of invoices, not money.
    // Three cremation sales of 4 invoices each, one of them without a contract, give Qtd 2 and
    // Total 12.
    qryResumo.add(QStringLiteral("SELECT X.nmFormaPagamento AS FormaPagamento, COUNT(X.cdContrato) AS Qtd, SUM(X.QtdParcela) AS Total FROM (") +
                  TextoDasVendas(qryResumo) + QStringLiteral(") X GROUP BY X.nmFormaPagamento ORDER BY ") +
                  qrv::db::nameOrder(QStringLiteral("X.nmFormaPagamento")));
    AbreConsulta(qryResumo);
}

void TfrmImpContratosCadastrados::MontaResumoFilial() {
    qryResumoFilial.close();
    qryResumoFilial.clear();
    // In cremation rows nmPlanoManutencao holds the item's name, so cremation items form groups
    // beside the plans. Within a branch the largest group comes first.
    qryResumoFilial.add(QStringLiteral("SELECT X.nmFilial, X.nmPlanoManutencao, COUNT(X.cdContrato) AS Qtd FROM (") +
                        TextoDasVendas(qryResumoFilial) +
                        QStringLiteral(") X GROUP BY X.nmFilial, X.nmPlanoManutencao ORDER BY ") +
                        qrv::db::nameOrder(QStringLiteral("X.nmFilial")) + QStringLiteral(", Qtd DESC"));
    AbreConsulta(qryResumoFilial);
}

void TfrmImpContratosCadastrados::MontaResumoMensal() {
    // The month of the sale, whatever its year: a period longer than a year adds the same months up.
    const QString mes = QStringLiteral("CAST(SUBSTR(%1, 4, 2) AS INTEGER)")
                            .arg(qrv::db::Dialect(qryResumoMensalPlano.connection()).dateText(QStringLiteral("X.dtVenda")));
    // One column per month (Mes1 ... Mes12: "Set" is a word of SQLite's), named for the layout in
    // AjustaRelatorio.
    QString colunas;
    // Both %2 take the month number, so m = 3 yields a count of the rows whose month is 3, named
    // Mes3. The month is cut from the date text at its fourth character: 25/03/2024 gives 03, then
    // 3. NULLIF turns a count of zero into null.
    for (int m = 1; m <= 12; ++m)
        colunas += QStringLiteral("NULLIF(COUNT(CASE WHEN %1 = %2 THEN X.cdContrato END), 0) AS Mes%2, ").arg(mes).arg(m);
    qryResumoMensalPlano.close();
    qryResumoMensalPlano.clear();
    qryResumoMensalPlano.add(QStringLiteral("SELECT X.nmPlanoManutencao, ") + colunas +
                             QStringLiteral("COUNT(CASE WHEN X.dtVenda IS NOT NULL THEN X.cdContrato END) AS vlSubTotal FROM (") +
                             TextoDasVendas(qryResumoMensalPlano) + QStringLiteral(") X GROUP BY X.nmPlanoManutencao ORDER BY ") +
                             qrv::db::nameOrder(QStringLiteral("X.nmPlanoManutencao")));
    AbreConsulta(qryResumoMensalPlano);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpContratosCadastrados::ConjuntosDeDados() const {
    // The other two data sets are left to AjustaRelatorio, because the layout receives altered
    // copies of them and not the queries themselves.
    return {{QStringLiteral("ResumoPagamento"), &qryResumo}, {QStringLiteral("ResumoFilial"), &qryResumoFilial}};
}

void TfrmImpContratosCadastrados::AjustaRelatorio(qrv::report::Report& relatorio) {
    // The month table with the months' names as columns.
    const QStringList nomes{QStringLiteral("nmPlanoManutencao"), QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"),
                            QStringLiteral("Abr"), QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"),
                            QStringLiteral("Ago"), QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"),
                            QStringLiteral("Dez"), QStringLiteral("vlSubTotal")};
    const qrv::report::QueryDataSet mensal(qryResumoMensalPlano);
    // `campos` runs parallel to `nomes`: the value of Mes9 lands in the column Set by position
    // alone. Adding or moving a field in one list means doing the same in the other.
    QStringList campos{QStringLiteral("nmPlanoManutencao")};
    for (int m = 1; m <= 12; ++m) campos << QStringLiteral("Mes%1").arg(m);
    campos << QStringLiteral("vlSubTotal");
    auto meses = std::make_shared<qrv::report::MemoryDataSet>(nomes);
    for (int r = 0; r < mensal.rowCount(); ++r) {
        QVariantList valores;
        for (const QString& c : campos) valores << mensal.value(r, mensal.fieldIndex(c));
        meses->addRow(valores);
    }
    // Printed by branch, plan and contract, as a Brazilian reader orders the names.
    relatorio.setDataSet(QStringLiteral("Relatorio"),
                         qrv::report::sortedCopy(qrv::report::QueryDataSet(qryRelatorio),
                                                 {{QStringLiteral("nmFilial")}, {QStringLiteral("nmPlanoManutencao")},
                                                  {QStringLiteral("cdContrato")}}));
    // With no rows the data set is still handed over, empty but with its column names.
    relatorio.setDataSet(QStringLiteral("ResumoMensal"), meses);
}

QList<TfrmRelatorioPai::Variavel> TfrmImpContratosCadastrados::Variaveis() const {
    // The texts come from the same filter members the queries used. The lookup of the plot choice
    // cannot miss, since ItemJazigo() returns 0 to 2 and the constructor stored three buttons.
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + m_textoFilial},
            {QStringLiteral("Plano"), QStringLiteral("Plano de Manutenção: ") + m_textoPlano},
            {QStringLiteral("Status"), QStringLiteral("Status: ") + m_textoStatus},
            {QStringLiteral("Tipo"), QStringLiteral("Jazigos: ") + m_itensJazigo.value(ItemJazigo())->text()}};
}
