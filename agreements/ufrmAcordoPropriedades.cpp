/*
 * Fills a read-only view of one agreement when the window is shown, using three queries on the
 * same idAcordo: the agreement itself, the counts of its invoices, and the invoices one by one.
 * The first query has to run first, because it settles flVenda, and flVenda settles the filter
 * that the other two share. Nothing is written to the database.
 */
#include "agreements/ufrmAcordoPropriedades.h"

#include "app/uDM.h"
#include "platform/db/Query.h"
#include "ui_ufrmAcordoPropriedades.h"

#include <QTreeWidgetItem>

TfrmAcordoPropriedades::TfrmAcordoPropriedades(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAcordoPropriedades>()) {
    ui->setupUi(this);
}

TfrmAcordoPropriedades::~TfrmAcordoPropriedades() = default;

void TfrmAcordoPropriedades::FormShow() {
    qrv::db::Query a(DM->ADOConnection1);
    // The left joins keep an agreement that lacks a status, a consultant or a manager. Should
    // vwCarreira hold several rows for an employee, the order with LIMIT 1 leaves a single row,
    // chosen by idCarreira.
    a.setSql(QStringLiteral(
        "SELECT A.dtAcordo, A.dsAcordo, A.idContrato, S.nmStatusAcordo, CO.nmFuncionario AS nmConsultor, "
        "GE.nmFuncionario AS nmGerente FROM qrvAcordo A "
        "LEFT JOIN qrvStatusAcordo S ON S.idStatusAcordo = A.idStatusAcordo "
        "LEFT JOIN dbFolha.vwCarreira CO ON CO.idFuncionario = A.idConsultor "
        "LEFT JOIN dbFolha.vwCarreira GE ON GE.idFuncionario = A.idGerente "
        "WHERE A.idAcordo = :a ORDER BY CO.idCarreira, GE.idCarreira LIMIT 1"));
    a.bind(QStringLiteral("a"), idAcordo).open();
    // An idAcordo that is not found leaves the labels, flVenda and the invoice list as they were.
    if (a.eof()) return;
    flVenda = a.isNull(QStringLiteral("idContrato"));
    const auto ouNaoInformado = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("Não Informado") : t.trimmed(); };
    ui->lblData->setText(a.asDate(QStringLiteral("dtAcordo")).toString(QStringLiteral("dd/MM/yyyy")));
    ui->lblExecutante->setText(ouNaoInformado(a.asString(QStringLiteral("nmConsultor"))));
    ui->lblGerente->setText(ouNaoInformado(a.asString(QStringLiteral("nmGerente"))));
    ui->lblStatus->setText(a.asString(QStringLiteral("nmStatusAcordo")).trimmed());
    ui->lblDescricao->setText(a.asString(QStringLiteral("dsAcordo")).trimmed());

    // A sale agreement's down payment (due on the agreement date) is left out of counts and list.
    const QString semEntrada = flVenda ? QStringLiteral("AND FA.dtVencimento <> A.dtAcordo ") : QString();
    qrv::db::Query c(DM->ADOConnection1);
    // semEntrada names the aliases FA and A, so this query and the next must keep qrvAcordo joined
    // as A, although neither selects a column of it.
    c.setSql(QStringLiteral("SELECT COUNT(*) AS n, SUM(CASE WHEN F.dtPago IS NULL THEN 0 ELSE 1 END) AS pagas "
                            "FROM qrvFaturaAcordo FA INNER JOIN qrvAcordo A ON A.idAcordo = FA.idAcordo "
                            "INNER JOIN cntFatura F ON F.idFatura = FA.idFatura WHERE FA.idAcordo = :a ") + semEntrada);
    c.bind(QStringLiteral("a"), idAcordo).open();
    ui->lblQtdFaturas->setText(QString::number(c.asInteger(QStringLiteral("n"))));
    ui->lblPagas->setText(QString::number(c.asInteger(QStringLiteral("pagas"))));

    qrv::db::Query f(DM->ADOConnection1);
    // The due date and value of the agreement come from qrvFaturaAcordo. Those of cntFatura are
    // renamed dtOriginal and vlOriginal so that the two pairs do not clash, and it is the
    // cntFatura date that orders the list.
    f.setSql(QStringLiteral("SELECT F.cdReferencia, FA.dtVencimento, FA.vlFatura, F.dtVencimento AS dtOriginal, "
                            "F.vlFatura AS vlOriginal, F.dtPago, F.vlPago FROM qrvFaturaAcordo FA "
                            "INNER JOIN qrvAcordo A ON A.idAcordo = FA.idAcordo "
                            "INNER JOIN cntFatura F ON F.idFatura = FA.idFatura WHERE FA.idAcordo = :a ") +
             semEntrada + QStringLiteral("ORDER BY F.dtVencimento, F.idFatura"));
    f.bind(QStringLiteral("a"), idAcordo).open();
    const QDate hoje = DM->ADOConnection1.serverNow().date();
    ui->lvFaturas->clear();
    const QString data = QStringLiteral("dd/MM/yyyy");
    for (; !f.eof(); f.next()) {
        const bool pago = !f.isNull(QStringLiteral("dtPago"));
        auto* item = new QTreeWidgetItem(
            ui->lvFaturas,
            {f.asString(QStringLiteral("cdReferencia")).trimmed(), f.asDate(QStringLiteral("dtVencimento")).toString(data),
             f.asMoney(QStringLiteral("vlFatura")).toPtBr(2, false), f.asDate(QStringLiteral("dtOriginal")).toString(data),
             f.asMoney(QStringLiteral("vlOriginal")).toPtBr(2, false), pago ? f.asDate(QStringLiteral("dtPago")).toString(data) : QString(),
             pago ? f.asMoney(QStringLiteral("vlPago")).toPtBr(2, false) : QString()});
        for (int col : {2, 4, 6}) item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        // Overdue is judged by the agreement's due date against the server's date, and strictly:
        // an unpaid invoice due on the 10th looks normal on the 10th and turns red on the 11th.
        if (!pago && f.asDate(QStringLiteral("dtVencimento")) < hoje)
            for (int col = 0; col < ui->lvFaturas->columnCount(); ++col) item->setForeground(col, Qt::red);
    }
    for (int col = 0; col < ui->lvFaturas->columnCount(); ++col) ui->lvFaturas->resizeColumnToContents(col);
}
