/*
 * Shows the amounts receivable for one month as a list with one row per type and one column per
 * entry of ColunasDeValor, and exports the same result to a workbook. btnVisualizarClick checks
 * the month, has MontaQry open qryDados and fill the list, and then lets the base window go on and
 * widens the window to fit the columns. qryDados stays open afterwards because btnExcelClick
 * builds the sheet from it without querying again. m_competencia keeps the month of that result,
 * whatever is typed in the filter later.
 */
#include "reports/ufrmImpValoresAReceber.h"

#include "ui_ufrmImpValoresAReceber.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/core/ExceptionGuard.h"
#include "reports/ValoresAReceber.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

QRV_REGISTRA_JANELA(TfrmImpValoresAReceber)

using qrv::relatorios::ColunasDeValor;
using namespace qrv::janelas;

namespace {

// Puts a panel of the window's own form into a page panel of the base window.
void coloca(QWidget* pagina, QWidget* painel) {
    // The layout belongs to the page, and adding the panel makes the page its parent too, which
    // takes it out of the form it came from.
    auto* lay = new QVBoxLayout(pagina);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(painel);
}

}  // namespace

TfrmImpValoresAReceber::TfrmImpValoresAReceber(QWidget* parent)
    : TfrmImpPAI(parent), qryDados(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpValoresAReceber>()) {
    // The form holds the two panels laid into the base window's pages.
    QWidget formulario;
    // The form is a local widget that deletes its remaining children when the constructor ends.
    // Both panels must therefore move to the pages, and the title be read, before that.
    ui->setupUi(&formulario);
    coloca(pnlFiltros, ui->pnlCompetencia);
    coloca(pnlDados, ui->pnlRelatorio);
    setWindowTitle(formulario.windowTitle());
    lblTitulo->setText(QStringLiteral("Filtros do relatório"));
    edtCompetencia = ui->edtCompetencia;
    lsvRelatorio = ui->lsvRelatorio;
    btnExcel = ui->btnExcel;
    // Column 0 holds the type, so entry c of ColunasDeValor appears in list column c + 1; MontaQry
    // relies on the same shift.
    QStringList cabecalhos{QStringLiteral("Tipo de Venda")};
    for (const auto& c : ColunasDeValor()) cabecalhos << c.legenda;
    lsvRelatorio->setHeaderLabels(cabecalhos);
    for (int c = 1; c < cabecalhos.size(); ++c) lsvRelatorio->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // A stretched last column would report more width than it needs and spoil the sum in
    // MostraTodasAsColunas.
    lsvRelatorio->header()->setStretchLastSection(false);
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, qrv::guarded([this] {
                if (pgcPrincipal->currentWidget() == tbsFiltros) tbsFiltrosShow();
            }));
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
}

TfrmImpValoresAReceber::~TfrmImpValoresAReceber() = default;

void TfrmImpValoresAReceber::FormShow() {
    TfrmImpPAI::FormShow();
    // currentChanged reports only a change of page, so the first showing has to set the focus
    // itself.
    tbsFiltrosShow();
}

void TfrmImpValoresAReceber::tbsFiltrosShow() { edtCompetencia->setFocus(); }

void TfrmImpValoresAReceber::btnVisualizarClick() {
    if (!ValidaFiltros({CompetenciaObrigatoria(edtCompetencia, QStringLiteral("Digite uma competência válida"))})) return;
    if (!LeRelatorio(this, [this](LeituraDoRelatorio& leitura) {
            EsperaCarregando espera(QStringLiteral("Preparando dados. Aguarde..."));
            MontaQry(leitura);
        }))
        return;
    // The base step runs only after a successful read; the columns are measured last, when the
    // list is filled.
    TfrmImpPAI::btnVisualizarClick();
    MostraTodasAsColunas();
}

void TfrmImpValoresAReceber::MostraTodasAsColunas() {
    int colunas = 0;
    for (int c = 0; c < lsvRelatorio->columnCount(); ++c) colunas += lsvRelatorio->columnWidth(c);
    // With columns of 900, a scroll bar of 17 and a viewport of 800, 117 pixels are missing. The
    // scroll bar is counted even while it is hidden.
    const int falta = colunas + lsvRelatorio->verticalScrollBar()->sizeHint().width() - lsvRelatorio->viewport()->width();
    if (falta <= 0) return;
    // The frame that holds the window: its sub-window in the main window's area, or itself.
    QWidget* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QRect area = moldura->parentWidget() ? moldura->parentWidget()->rect() : screen()->availableGeometry();
    // A frame 1000 wide that lacks 117 in an area of 1050 becomes 1050. The outer max keeps a
    // frame already wider than the area from shrinking.
    const int largura = std::max(moldura->width(), std::min(moldura->width() + falta, area.width()));
    moldura->resize(largura, moldura->height());
    // QRect::right() is left + width - 1, hence the + 1. If the frame does not fit, its left edge
    // stays at the area's left edge.
    if (moldura->geometry().right() > area.right()) moldura->move(std::max(area.left(), area.right() + 1 - largura), moldura->y());
}

void TfrmImpValoresAReceber::MontaQry(LeituraDoRelatorio& leitura) {
    const QDate competencia = CompetenciaDoFiltro(edtCompetencia->text());
    qrv::relatorios::MontaValoresAReceber(qryDados, competencia, DataServidor());
    objLocal->SalvaTextoSQL(qryDados, QStringLiteral("Valores a Receber - MontaQry.sql"));
    leitura.abre(qryDados);
    // The month and the list change only after the query has opened, so an exception while opening
    // leaves the former rows with their own month.
    m_competencia = competencia;
    lsvRelatorio->clear();
    for (qryDados.first(); !qryDados.eof(); qryDados.next()) {
        auto* item = new QTreeWidgetItem(lsvRelatorio);
        item->setText(0, qryDados.asString(QStringLiteral("nmTipo")));
        for (int c = 0; c < ColunasDeValor().size(); ++c) {
            item->setText(c + 1, qryDados.asMoney(ColunasDeValor().at(c).campo).toPtBr(2, true));
            item->setTextAlignment(c + 1, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Filling the list leaves the query at its end, so it is put back on the first row for later
    // readers.
    qryDados.first();
    for (int c = 0; c < lsvRelatorio->columnCount(); ++c) lsvRelatorio->resizeColumnToContents(c);
}

void TfrmImpValoresAReceber::btnExcelClick() {
    EsperaCarregando espera(QStringLiteral("Gerando planilha do Excel. Aguarde..."));
    const auto planilha = qrv::relatorios::PlanilhaDosValoresAReceber(qryDados);
    // The name takes the month of the result shown, for example "ValoresAReceber_2024-03".
    MostraPlanilhaDoRelatorio(planilha, QStringLiteral("ValoresAReceber_") + m_competencia.toString(QStringLiteral("yyyy-MM")));
}
