/*
 * Turns a comma-separated text into distinct whole numbers and writes such numbers back as a list,
 * so typed characters never reach the SQL.
 */
#include "billing/ChavesDeFatura.h"

#include <QStringList>

namespace qrv::faturas {

QList<int> ChavesDeFaturas(const QString& texto) {
    QList<int> chaves;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
        // Numbers beyond the int range fail the conversion too; "15, x, 12, 15" gives 15, 12.
        if (ok && !chaves.contains(id)) chaves << id;
    }
    return chaves;
}

QString ListaDeChaves(const QList<int>& chaves) {
    QStringList partes;
    for (int id : chaves) partes << QString::number(id);
    return partes.join(QStringLiteral(", "));
}

}  // namespace qrv::faturas
