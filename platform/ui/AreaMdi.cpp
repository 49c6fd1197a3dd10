#include "platform/ui/AreaMdi.h"

#include <QMdiArea>
#include <QPointer>

namespace qrv::ui {

namespace {
QPointer<QMdiArea>& atual() {
    static QPointer<QMdiArea> area;
    return area;
}
}  // namespace

void defineAreaMdi(QMdiArea* area) { atual() = area; }
QMdiArea* areaMdi() { return atual().data(); }

}  // namespace qrv::ui
