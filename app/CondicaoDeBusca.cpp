#include "app/CondicaoDeBusca.h"

QString CondicaoContem(const QString& coluna, const QString& parametro) {
    return QStringLiteral("fnSemAcento(CAST(%1 AS VARCHAR(255))) LIKE '%' || fnSemAcento(:%2) || '%'")
        .arg(coluna, parametro);
}

QString CondicaoComecaCom(const QString& coluna, const QString& parametro) {
    return QStringLiteral("fnSemAcento(%1) LIKE fnSemAcento(:%2) || '%'").arg(coluna, parametro);
}
