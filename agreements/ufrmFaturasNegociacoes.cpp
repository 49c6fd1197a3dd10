/*
 * Lists the invoices that one negotiation replaced, in order of due date, reading them again
 * whenever the window's show step runs. The label pointers are public so that the opener can fill
 * the heading, which this class does not load itself.
 */
#include "agreements/ufrmFaturasNegociacoes.h"

#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/PrimeiraLinhaAoEntrar.h"
#include "ui_ufrmFaturasNegociacoes.h"

#include <QTreeWidgetItem>

TfrmFaturasNegociacoes::TfrmFaturasNegociacoes(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmFaturasNegociacoes>()) {
    ui->setupUi(this);
    // The window frees itself on closing, so an opener may create it without a parent but must not
    // use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    lblCliente = ui->lblCliente;
    lblContrato = ui->lblContrato;
    lblData = ui->lblData;
    lblUsuario = ui->lblUsuario;
    lblObs = ui->lblObs;
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(ui->LSV);
}

TfrmFaturasNegociacoes::~TfrmFaturasNegociacoes() = default;

void TfrmFaturasNegociacoes::FormShow() { MontaFaturas(); }

void TfrmFaturasNegociacoes::MontaFaturas() {
    qrv::db::Query qry(DM->ADOConnection1);
    // qrvFaturaNegociacao links the negotiation to the replaced invoices; the invoice created in
    // their place is not selected through it.
    qry.setSql(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlFatura, F.dtVencimento FROM qrvFaturaNegociacao N "
                              "JOIN cntFatura F ON F.idFatura = N.idFatura WHERE N.idNegociacao = :n "
                              "ORDER BY F.dtVencimento, F.idFatura"));
    qry.bind(QStringLiteral("n"), idNegociacao).open();
    ui->LSV->clear();
    for (; !qry.eof(); qry.next()) {
        auto* item = new QTreeWidgetItem(ui->LSV, {qry.asString(QStringLiteral("cdReferencia")).trimmed(),
                                                   qry.asDate(QStringLiteral("dtVencimento")).toString(QStringLiteral("dd/MM/yyyy")),
                                                   qry.asMoney(QStringLiteral("vlFatura")).rounded(2).toPtBr(2, false)});
        qrv::ui::defineChave(*item, qry.asInteger(QStringLiteral("idFatura")));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Done after the rows are in, since the widths come from their contents.
    for (int c = 0; c < ui->LSV->columnCount(); ++c) ui->LSV->resizeColumnToContents(c);
}
