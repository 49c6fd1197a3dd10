/*
 * Lists contracts with or without a plot and sums up their plot-sale invoices. MontaFiltros loads
 * branches, plans and statuses, which do not depend on each other, so no choice reloads another
 * list. MontaConsultas then opens the listing and the summary, both built on the FROM and WHERE
 * text of OrigensECondicoes, which also binds the filter values on the query it is given. The
 * invoice counts in both come from faturasDeJazigo, a subquery tied to the outer contract.
 */
#include "reports/ufrmImpJazigosContratos.h"

#include "ui_ufrmImpJazigosContratos.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpJazigosContratos)

namespace {

// The invoices of the plot sales of contract C: each invoice of a sale of the contract counts once
// per item of the sale whose type requires a contract; deleted invoices are left out.
QString faturasDeJazigo(const QString& condicao) {
    // The subquery uses the outer alias C, so it fits only inside a query that names qrvContrato
    // that way. The condition lands right after "F.flExcluida = 0" and must be empty or start with
    // a space and AND. For example, a sale with 3 invoices and 2 items that require a contract
    // counts 6.
    return QStringLiteral("(SELECT COUNT(*) FROM cntFatura F "
                          "JOIN qrvFaturaVenda FV ON F.idFatura = FV.idFatura "
                          "JOIN qrvVenda V ON FV.idVenda = V.idVenda "
                          "JOIN qrvItemVenda IV ON V.idVenda = IV.idVenda "
                          "JOIN qrvItem I ON IV.idItem = I.idItem "
                          "JOIN qrvTipoItem TI ON I.idTipoItem = TI.idTipoItem "
                          "WHERE V.idContrato = C.idContrato AND TI.flExigeContrato = 1 AND F.flExcluida = 0%1)")
        .arg(condicao);
}

// A list of one column with check boxes: the rows' trimmed, upper-cased texts, nothing ticked.
void montaListaJazigosContratos(QTreeWidget* lsv, qrv::db::Query& q, const QString& chave, const QString& texto) {
    lsv->clear();
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // Passing the tree as parent adds the row to it and hands over ownership, so clear()
        // deletes the rows on the next load.
        auto* item = new QTreeWidgetItem(lsv);
        item->setText(0, q.asString(texto).trimmed().toUpper());
        // The key travels in the row's UserRole data, which is where marcadosJazigosContratos
        // reads it back.
        item->setData(0, Qt::UserRole, q.asInteger(chave));
        item->setCheckState(0, Qt::Unchecked);
    }
    // MontaPlanos and MontaStatus share one query and set new SQL without closing it, so it is
    // closed here after each load.
    q.close();
}

// The keys of the ticked rows joined by ",", in list order.
QString marcadosJazigosContratos(const QTreeWidget* lsv) {
    // Ticked rows with keys 3 and 7 give "3,7"; with nothing ticked the result is an empty string.
    QStringList chaves;
    for (int i = 0; i < lsv->topLevelItemCount(); ++i)
        if (lsv->topLevelItem(i)->checkState(0) == Qt::Checked) chaves << lsv->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return chaves.join(QLatin1Char(','));
}

// Entering a list that has rows makes its first row current and selected.
class EntradaNaListaJazigosContratos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn) {
            auto* lsv = qobject_cast<QTreeWidget*>(alvo);
            // A row that is already current is kept, so coming back to the list does not lose the
            // user's position. An empty list is left alone, as it has no first row to take.
            if (lsv && lsv->topLevelItemCount() > 0 && !lsv->currentItem()) lsv->setCurrentItem(lsv->topLevelItem(0));
        }
        // Returning false lets the list go on to handle the focus event itself; true would swallow
        // it.
        return false;
    }
};

}  // namespace

TfrmImpJazigosContratos::TfrmImpJazigosContratos(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryDados(DM->ADOConnection1),
      qryRelatorio(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpJazigosContratos>()) {
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    lsvStatus = ui->lsvStatus;
    lsvPlanos = ui->lsvPlanos;
    ChbMarcaDesmarcaPlanos = ui->ChbMarcaDesmarcaPlanos;
    rgJazigo = ui->rgJazigo;
    btnVisualiza = ui->btnVisualiza;
    LigaVisualiza(btnVisualiza);
    LigaMarcarTodos(ChbMarcaDesmarcaPlanos, lsvPlanos);
    // One filter object serves both lists, since eventFilter receives the list concerned as its
    // target. The window is its parent, so Qt deletes it with the window.
    auto* entrada = new EntradaNaListaJazigosContratos(this);
    lsvStatus->installEventFilter(entrada);
    lsvPlanos->installEventFilter(entrada);
}

TfrmImpJazigosContratos::~TfrmImpJazigosContratos() = default;

void TfrmImpJazigosContratos::MontaFiltros() {
    MontaFilial();
    MontaPlanos();
    MontaStatus();
}

void TfrmImpJazigosContratos::MontaFilial() { MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS --")); }

void TfrmImpJazigosContratos::MontaPlanos() {
    qryDados.setSql(QStringLiteral("SELECT idPlanoManutencao, nmPlanoManutencao FROM qrvPlanoManutencao ORDER BY ") +
                    qrv::db::nameOrder(QStringLiteral("nmPlanoManutencao")));
    // The key and text names must match columns of the SELECT above, because the rows are read by
    // column name.
    montaListaJazigosContratos(lsvPlanos, qryDados, QStringLiteral("idPlanoManutencao"), QStringLiteral("nmPlanoManutencao"));
}

void TfrmImpJazigosContratos::MontaStatus() {
    qryDados.setSql(QStringLiteral("SELECT idStatus, nmStatus FROM qrvStatus ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmStatus")));
    montaListaJazigosContratos(lsvStatus, qryDados, QStringLiteral("idStatus"), QStringLiteral("nmStatus"));
}

int TfrmImpJazigosContratos::JazigoEscolhido() const {
    // The numbers also index kJazigo in Variaveis, so both must keep the same order. With neither
    // radio checked the answer is 0, which adds no condition on the plot.
    if (ui->rbSemJazigo->isChecked()) return 1;
    if (ui->rbComJazigo->isChecked()) return 2;
    return 0;
}

void TfrmImpJazigosContratos::MontaConsultas() {
    MontaRelatorio();
    MontaResumo();
}

QString TfrmImpJazigosContratos::OrigensECondicoes(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    filtros.escolha(QStringLiteral("C.idFilial"), cbbFilial, QStringLiteral("filial"))
        .chaves(QStringLiteral("C.idPlanoManutencao"), marcadosJazigosContratos(lsvPlanos), QStringLiteral("plano"))
        .chaves(QStringLiteral("C.idStatus"), marcadosJazigosContratos(lsvStatus), QStringLiteral("status"));
    // The values are bound by name before the caller adds the returned text to the query, so each
    // caller has to pass the same query that it is building.
    qry.bind(filtros.parametros());
    // The LEFT JOIN keeps contracts without a plot, with NULL in the columns of J, and gives a
    // contract with two plots two rows. The other joins are inner, so a contract needs its type,
    // plan, holder and branch to appear. "WHERE 1 = 1" gives the optional conditions something to
    // follow with AND.
    QString texto = QStringLiteral("FROM qrvContrato C "
                                   "LEFT JOIN vwJazigo J ON C.idContrato = J.idContrato "
                                   "JOIN qrvTipoContrato TC ON C.idTipoContrato = TC.idTipoContrato "
                                   "JOIN qrvPlanoManutencao P ON C.idPlanoManutencao = P.idPlanoManutencao "
                                   "JOIN tbgPessoa PC ON PC.idPessoa = C.idPessoa "
                                   "JOIN tbgFilial FI ON C.idFilial = FI.idFilial "
                                   "WHERE 1 = 1") +
                    filtros.texto();
    // These tests work on the result of the LEFT JOIN: a NULL J.idContrato means that no plot was
    // matched. Moved into the join's ON clause, they would no longer remove contracts.
    if (JazigoEscolhido() == 1) texto += QStringLiteral(" AND J.idContrato IS NULL");
    if (JazigoEscolhido() == 2) texto += QStringLiteral(" AND J.idContrato IS NOT NULL");
    return texto;
}

void TfrmImpJazigosContratos::MontaRelatorio() {
    // The dialect is taken from the query's own connection, so the date is turned into text in the
    // SQL of the database that will run it.
    const qrv::db::Dialect dialeto(qryRelatorio.connection());
    qryRelatorio.close();
    qryRelatorio.clear();
    qryRelatorio.add(QStringLiteral("SELECT C.cdContrato, PC.nmPessoa, TC.nmTipoContrato, P.nmPlanoManutencao,"));
    qryRelatorio.add(dialeto.dateText(QStringLiteral("C.dtAquisicaoJazigo")) + QStringLiteral(" AS dtAquisicao, FI.nmFilial, FI.idFilial,"));
    // Sector A, block 3 and plot 15 read "S-A Q-3 Cod-15".
    qryRelatorio.add(QStringLiteral("CASE WHEN J.idContrato IS NULL THEN 'Não Definido' "
                                    "ELSE 'S-' || J.cdSetor || ' Q-' || J.cdQuadra || ' Cod-' || J.cdJazigo END AS Jazigo,"));
    // An invoice with vlPago 0 is neither paid nor open.
    qryRelatorio.add(faturasDeJazigo(QStringLiteral(" AND F.vlPago > 0")) + QStringLiteral(" AS QtdPaga,"));
    // For one item that requires a contract, invoices with vlPago 150, 0 and NULL give QtdPaga 1
    // and QtdRestante 1.
    qryRelatorio.add(faturasDeJazigo(QStringLiteral(" AND F.vlPago IS NULL")) + QStringLiteral(" AS QtdRestante"));
    qryRelatorio.add(OrigensECondicoes(qryRelatorio));
    // The plot code comes last to settle the order among the rows of a contract that has several
    // plots.
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("FI.nmFilial")) + QStringLiteral(", C.cdContrato, J.cdJazigo"));
    AbreConsulta(qryRelatorio);
}

void TfrmImpJazigosContratos::MontaResumo() {
    qryResumo.close();
    qryResumo.clear();
    // The inner SELECT gives one invoice count per row and the outer one adds them up by type and
    // plan: rows with 6 and 4 under the same type and plan make a Total of 10.
    qryResumo.add(QStringLiteral("SELECT R.nmTipoContrato, R.nmPlanoManutencao, SUM(R.QtdFtura) AS Total FROM ("));
    // With no extra condition, invoices with vlPago 0 count too, so the total can exceed the paid
    // and open counts of the listing together: 150, 0 and NULL count 3 here, against 1 and 1
    // there.
    qryResumo.add(QStringLiteral("SELECT TC.nmTipoContrato, P.nmPlanoManutencao, ") + faturasDeJazigo({}) + QStringLiteral(" AS QtdFtura"));
    qryResumo.add(OrigensECondicoes(qryResumo));
    // Outside the parentheses only the columns of R can be seen, so grouping and ordering use its
    // names, not TC or P.
    qryResumo.add(QStringLiteral(") R GROUP BY R.nmTipoContrato, R.nmPlanoManutencao ORDER BY ") +
                  qrv::db::nameOrder({QStringLiteral("R.nmTipoContrato"), QStringLiteral("R.nmPlanoManutencao")}));
    AbreConsulta(qryResumo);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpJazigosContratos::ConjuntosDeDados() const {
    return {{QStringLiteral("Relatorio"), &qryRelatorio}, {QStringLiteral("Resumo"), &qryResumo}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpJazigosContratos::Variaveis() const {
    // JazigoEscolhido returns 0, 1 or 2, which stays within these three texts; a further radio
    // needs an entry here as well.
    static const QString kJazigo[] = {QStringLiteral("Todos os Contratos"), QStringLiteral("Sem Jazigo Definido"),
                                      QStringLiteral("Com Jazigo Definido")};
    return {{QStringLiteral("Filial"), cbbFilial->currentText()}, {QStringLiteral("Jazigo"), kJazigo[JazigoEscolhido()]}};
}
