#include "platform/ui/MenusDaBarra.h"

#include "platform/ui/Tag.h"

namespace qrv::ui {

QMenu* NovoMenu(QWidget* dono, const char* nome) {
    auto* menu = new QMenu(dono);
    menu->setObjectName(QLatin1String(nome));
    menu->setToolTipsVisible(true);
    return menu;
}

QToolButton* BotaoDeMenu(QToolBar* barra, const char* nome, const char* texto, QMenu* menu) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QLatin1String(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setPopupMode(QToolButton::InstantPopup);
    // As the register's own toolbar buttons: Tab never stops on it, so Enter or Space meant for a field
    // cannot drop a menu down.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMenu(menu);
    barra->addWidget(b);
    return b;
}

QAction* ItemDeMenu(QMenu* menu, const char* nome, const char* texto, int codigo) {
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QLatin1String(nome));
    setTag(a, codigo);
    return a;
}

}  // namespace qrv::ui
