#pragma once
// The operation code a window, menu item, toolbar button or popup item carries (its "Tag").
// Kept as the dynamic property "Tag", which .ui files can set too.
#include <QObject>
#include <QVariant>

namespace qrv::ui {
inline int tag(const QObject* o) { return o ? o->property("Tag").toInt() : 0; }
inline void setTag(QObject* o, int codigo) { o->setProperty("Tag", codigo); }
}  // namespace qrv::ui
