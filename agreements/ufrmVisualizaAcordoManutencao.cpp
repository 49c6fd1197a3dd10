/*
 * Fills the agreement list from the arrangement that the caller hands to MostraArranjo. The lines
 * come from the condensed form that ArranjoSintetico returns, while the total is summed from the
 * arrangement's own rows. Each call replaces what the previous one showed.
 */
#include "agreements/ufrmVisualizaAcordoManutencao.h"

#include "platform/core/ExceptionGuard.h"
#include "ui_ufrmVisualizaAcordoManutencao.h"

#include <QHeaderView>
#include <QTreeWidgetItem>

using qrv::Money;

TfrmVisualizaAcordoManutencao::TfrmVisualizaAcordoManutencao(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmVisualizaAcordoManutencao>()) {
    ui->setupUi(this);
    // A stretched last section would fill the leftover width and override the fit to contents made
    // in MostraArranjo.
    ui->lsvAcordo->header()->setStretchLastSection(false);
    connect(ui->btnVoltar, &QPushButton::clicked, this, qrv::guarded([this] { reject(); }));
}

TfrmVisualizaAcordoManutencao::~TfrmVisualizaAcordoManutencao() = default;

void TfrmVisualizaAcordoManutencao::MostraArranjo(const QList<qrv::acordos::LinhaDoArranjo>& arranjo) {
    ui->lsvAcordo->clear();
    Money total;
    for (const auto& parcela : qrv::acordos::ArranjoSintetico(arranjo)) {
        // The list owns the item from its construction on, and clear() deletes those of an earlier
        // call.
        auto* item = new QTreeWidgetItem(ui->lsvAcordo, {parcela.referencias, parcela.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                                          parcela.vlParcela.toPtBr(2, false)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // For example, rows of 50,00 and 30,00 give 80,00, however many lines they were condensed
    // into.
    for (const auto& linha : arranjo) total += linha.vlFatura;
    ui->lblTotal->setText(QStringLiteral("Valor Total: R$ ") + total.toPtBr(2, false));
    for (int c = 0; c < 3; ++c) ui->lsvAcordo->resizeColumnToContents(c);
}
