#include "records/cntFatura.h"

#include "platform/db/Query.h"
#include "platform/db/RowLock.h"

#include <QStringList>

namespace qrv::faturas {

QString FaturaViva(const QString& a) { return QStringLiteral("%1.flExcluida = 0").arg(a); }

QString FaturaAberta(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND %1.dtPago IS NULL").arg(a); }

QString FaturaVencida(const QString& a) {
    return FaturaAberta(a) + QStringLiteral(" AND fnRetornaMesesVencidos(%1.dtVencimento, GETDATE()) > 0").arg(a);
}

QString FaturaPaga(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND %1.dtPago IS NOT NULL").arg(a); }

QString FaturaComValorPago(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND %1.vlPago > 0").arg(a); }

QString FaturaEmAcordo(const QString& a) { return QStringLiteral("%1.idAcordo IS NOT NULL").arg(a); }

QString FaturaAuditada(const QString& a) { return QStringLiteral("%1.dtAuditada IS NOT NULL").arg(a); }

std::optional<EstadoDaFatura> TravaFatura(qrv::db::Connection& con, int idFatura) {
    qrv::db::Query q(con);
    if (!qrv::db::lockRow(q, QStringLiteral("cntFatura"), QStringLiteral("idFatura"), idFatura,
                          QStringLiteral("flExcluida, dtPago")))
        return std::nullopt;
    EstadoDaFatura e;
    e.excluida = q.asInteger(QStringLiteral("flExcluida")) != 0;
    e.paga = !q.isNull(QStringLiteral("dtPago"));
    return e;
}

QList<int> ChavesDeFaturas(const QString& texto) {
    QList<int> chaves;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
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
