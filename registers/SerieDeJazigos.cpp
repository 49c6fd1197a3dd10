#include "registers/SerieDeJazigos.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace qrv::registers {

QStringList CodigosExistentes(qrv::db::Connection& con, const SerieDeJazigos& serie) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT cdJazigo FROM qrvJazigo WHERE idQuadra = :q"));
    q.bind(QStringLiteral("q"), serie.idQuadra).open();
    QList<int> numeros;
    for (; !q.eof(); q.next()) {
        const QString cd = q.asString(QStringLiteral("cdJazigo")).trimmed();
        bool ok = false;
        const int n = cd.toInt(&ok);
        // Only the code the series would write: "05" and "+5" are other codes than "5".
        if (ok && n >= serie.de && n <= serie.ate && QString::number(n) == cd) numeros << n;
    }
    std::sort(numeros.begin(), numeros.end());
    QStringList codigos;
    for (int n : numeros) codigos << QString::number(n);
    return codigos;
}

void GravaSerie(qrv::db::Connection& con, const SerieDeJazigos& serie, const std::function<void(int)>& progresso) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvJazigo3"));
    sp.setValue("@idSetor", serie.idSetor);
    sp.setValue("@idQuadra", serie.idQuadra);
    sp.setValue("@idTipoJazigo", serie.idTipoJazigo);
    sp.setValue("@idLocal", serie.idLocal);
    sp.setValue("@flVertical", serie.flVertical);
    // The series is one transaction that any refusal or error rolls back whole, so each plot needs
    // no savepoint of its own.
    sp.setAtomic(false);
    qrv::db::inTransaction(con, [&] {
        for (int n = serie.de; n <= serie.ate; ++n) {
            sp.setValue("@cdJazigo", QString::number(n));
            sp.execProc();
            if (sp.retorno() == -1)
                throw qrv::db::DbError(QStringLiteral("O Jazigo/Gaveta de código %1 foi recusado.").arg(n));
            if (progresso) progresso(n - serie.de + 1);
        }
    });
}

}  // namespace qrv::registers
