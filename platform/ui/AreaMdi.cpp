#include "platform/ui/AreaMdi.h"

#include <QMdiArea>
#include <QPointer>
#include <QWidget>

namespace qrv::ui {

namespace {
QPointer<QMdiArea>& atual() {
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

}  // namespace qrv::ui
