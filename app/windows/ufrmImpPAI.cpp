/*
 * Switches a report window between its filter page and its result page and centres it over the
 * main window's area. The constructor copies the form's widgets into public members, through which
 * descendants reach them. Each button's handler only changes the current page.
 */
#include "app/windows/ufrmImpPAI.h"

#include "platform/core/ExceptionGuard.h"
#include "platform/ui/AreaMdi.h"
#include "ui_ufrmImpPAI.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

TfrmImpPAI::TfrmImpPAI(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpPAI>()) {
    ui->setupUi(this);
    pgcPrincipal = ui->pgcPrincipal;
    tbsFiltros = ui->tbsFiltros;
    tbsDados = ui->tbsDados;
    pnlFiltros = ui->pnlFiltros;
    pnlDados = ui->pnlDados;
    lblTitulo = ui->lblTitulo;
    btnVisualizar = ui->btnVisualizar;
    btnVoltar = ui->btnVoltar;
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The pages are switched by the buttons only.
    pgcPrincipal->tabBar()->hide();
    pgcPrincipal->setCurrentWidget(tbsFiltros);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizarClick(); }));
    connect(btnVoltar, &QPushButton::clicked, this, qrv::guarded([this] { btnVoltarClick(); }));
}

TfrmImpPAI::~TfrmImpPAI() = default;

void TfrmImpPAI::FormShow() {
    TfrmSimples::FormShow();
    QMdiArea* area = qrv::ui::areaMdi();
    if (!area) return;
    const QSize cliente = area->viewport()->size();
    // A child window is moved through its QMdiSubWindow, in the viewport's own coordinates: a 600
    // by 400 one in a 1000 by 700 area goes to (200, 150).
    if (auto* sub = EhFilhaMdi() ? qobject_cast<QMdiSubWindow*>(parentWidget()) : nullptr) {
        sub->move((cliente.width() - sub->width()) / 2, (cliente.height() - sub->height()) / 2);
        return;
    }
    // A free window is placed in screen coordinates, so the viewport's corner is added to the same
    // centring sum.
    const QPoint origem = area->viewport()->mapToGlobal(QPoint(0, 0));
    move(origem.x() + (cliente.width() - width()) / 2, origem.y() + (cliente.height() - height()) / 2);
}

void TfrmImpPAI::btnVisualizarClick() { pgcPrincipal->setCurrentWidget(tbsDados); }

void TfrmImpPAI::btnVoltarClick() { pgcPrincipal->setCurrentWidget(tbsFiltros); }
