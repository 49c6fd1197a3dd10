/*
 * Writes SQL conditions that pass both the column and the bound parameter through fnSemAcento, so
 * the two sides are folded alike. The coluna text goes into the SQL as it stands, so it must be a
 * column expression from the program and not typed text.
 */
#include "app/CondicaoDeBusca.h"

QString CondicaoContem(const QString& coluna, const QString& parametro) {
    return QStringLiteral("fnSemAcento(CAST(%1 AS VARCHAR(255))) LIKE '%' || fnSemAcento(:%2) || '%'")
        .arg(coluna, parametro);
}

QString CondicaoComecaCom(const QString& coluna, const QString& parametro) {
    return QStringLiteral("fnSemAcento(CAST(%1 AS VARCHAR(255))) LIKE fnSemAcento(:%2) || '%'").arg(coluna, parametro);
}

QString CondicaoIgual(const QString& coluna, const QString& parametro) {
    // Only the column loses its trailing blanks; the bound text is compared with the ones it has.
    return QStringLiteral("fnSemAcento(RTRIM(CAST(%1 AS VARCHAR(255)))) = fnSemAcento(:%2)").arg(coluna, parametro);
}
