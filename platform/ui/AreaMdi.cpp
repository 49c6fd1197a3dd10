/*
 * Keeps one process-wide pointer to the main MDI area and places windows in relation to it.
 * Centring depends on that registered area, while fitting a sub-window uses the area the
 * sub-window itself belongs to.
 */
#include "platform/ui/AreaMdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace qrv::ui {

namespace {
QPointer<QMdiArea>& atual() {
    // QPointer turns null when the area is destroyed, so areaMdi() does not return a dangling
    // pointer.
    static QPointer<QMdiArea> area;
    return area;
}
}  // namespace

void defineAreaMdi(QMdiArea* area) { atual() = area; }
QMdiArea* areaMdi() { return atual().data(); }

void centralizaNaJanelaPrincipal(QWidget& janela) {
    QMdiArea* area = areaMdi();
    if (!area) return;
    const QRect principal = area->window()->frameGeometry();
    const QSize tamanho = janela.frameGeometry().size();
    janela.move(principal.center().x() - tamanho.width() / 2, principal.center().y() - tamanho.height() / 2);
}

void mantemDentroDaArea(QMdiSubWindow& janela) {
    QMdiArea* area = janela.mdiArea();
    if (!area || janela.isMaximized() || janela.isMinimized()) return;
    const QSize visivel = area->viewport()->size();
    // A window larger than the area is brought down to it, as far as its least size allows.
    const QSize cabe = janela.size().boundedTo(visivel).expandedTo(janela.minimumSize());
    if (cabe != janela.size()) janela.resize(cabe);
    // Read after the resize, since the limits below depend on the new size. In an area 800 wide, a
    // window 300 wide at x = 700 moves to 500. The outer max makes 0 win for negative positions
    // and for windows still too large, keeping their top-left corner visible.
    const QRect atual = janela.geometry();
    const int x = std::max(0, std::min(atual.x(), visivel.width() - atual.width()));
    const int y = std::max(0, std::min(atual.y(), visivel.height() - atual.height()));
    if (x != atual.x() || y != atual.y()) janela.move(x, y);
}

QWidget& molduraDe(QWidget& janela) {
    auto* sub = qobject_cast<QMdiSubWindow*>(janela.parentWidget());
    return sub ? static_cast<QWidget&>(*sub) : janela;
}

}  // namespace qrv::ui
