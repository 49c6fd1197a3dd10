#include "platform/ui/RotulosJuntoDosCampos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QTextEdit>
#include <QWidget>

namespace qrv::ui {

namespace {

bool preencheAJanela(const QWidget& w) {
    const auto ocupa = [&w](const QWidget* c) {
        if (!qobject_cast<const QAbstractItemView*>(c) && !qobject_cast<const QTextEdit*>(c) &&
            !qobject_cast<const QPlainTextEdit*>(c))
            return false;
        // A combo box's own drop-down list is not a list on the form.
        for (const QWidget* p = c; p && p != w.parentWidget(); p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p)) return false;
        return true;
    };
    if (ocupa(&w)) return true;
    for (const QWidget* filho : w.findChildren<QWidget*>())
        if (ocupa(filho)) return true;
    return false;
}

bool temQuemPreenche(QLayout& layout) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() && preencheAJanela(*item->widget())) return true;
        if (item->layout() && temQuemPreenche(*item->layout())) return true;
    }
    return false;
}

void ajusta(QGridLayout& grade) {
    const int colunas = grade.columnCount();
    for (int c = 0; c < colunas; ++c)
        if (grade.columnStretch(c) != 0) return;  // the form says how its columns grow
    if (grade.count() == 0 || temQuemPreenche(grade)) return;
    // A field's own stretch factor would still give its columns (and the labels' between them) a share.
    for (int i = 0; i < grade.count(); ++i) {
        QWidget* w = grade.itemAt(i)->widget();
        if (!w || w->sizePolicy().horizontalStretch() == 0) continue;
        QSizePolicy politica = w->sizePolicy();
        politica.setHorizontalStretch(0);
        w->setSizePolicy(politica);
    }
    grade.addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, colunas);
    grade.setColumnStretch(colunas, 1);
}

}  // namespace

void mantemRotulosJuntoDosCampos(QWidget& janela) {
    for (QGridLayout* grade : janela.findChildren<QGridLayout*>()) ajusta(*grade);
}

}  // namespace qrv::ui
