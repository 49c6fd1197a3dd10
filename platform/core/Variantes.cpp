/*
 * Sorts a QVariant by its stored type to decide whether it counts as empty, giving Null in place
 * of zero or blank text.
 */
#include "platform/core/Variantes.h"

#include "platform/core/Money.h"

namespace qrv {

// A nullptr_t variant is valid yet null, unlike QVariant(), which has no type.
QVariant nulo() { return QVariant(QMetaType::fromType<std::nullptr_t>()); }

bool ehNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        // Money's type id is registered at run time, so it can't be a case label.
        return v.userType() == qMetaTypeId<Money>();
    }
}

QVariant retornaNulo(const QVariant& valor) {
    if (ehNumero(valor)) {
        const bool zero = valor.userType() == qMetaTypeId<Money>() ? valor.value<Money>().isZero()
                                                                    : valor.toDouble() == 0.0;
        return zero ? nulo() : valor;
    }
    if (valor.typeId() == QMetaType::QString) {
        // Text "0" isn't a number here and stays "0".
        const QString t = valor.toString().trimmed();
        return t.isEmpty() ? nulo() : QVariant(t);
    }
    return QVariant();
}

}  // namespace qrv
