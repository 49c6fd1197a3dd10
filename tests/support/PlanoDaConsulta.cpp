/*
 * Writes a query's bound values into its text, asks the database how it would run the result and
 * returns the answer as a flat list. planoDaConsulta picks the plan statement by backend: SQLite
 * gives one row per step, PostgreSQL one JSON tree whose nodes are visited in turn. A statement
 * that fails throws DbError.
 */
#include "support/PlanoDaConsulta.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

QString textoComValores(const QString& sql, const qrv::db::Query& valores) {
    QStringList nomes;
    // Splitting at the question marks must give one piece more than there are names: "a = ? AND b
    // = ?" gives "a = ", " AND b = " and an empty end. So piece i + 1 exists for each name i.
    const QStringList partes = qrv::db::toPositional(sql, &nomes).split(QLatin1Char('?'));
    QString texto = partes.first();
    for (int i = 0; i < nomes.size(); ++i) {
        const QVariant v = valores.boundValue(nomes.at(i));
        // Integers go in bare; other values are quoted, with quotes doubled: Sant'Ana becomes
        // 'Sant''Ana'.
        texto += v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
                     ? v.toString()
                     : QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        texto += partes.at(i + 1);
    }
    return texto;
}

std::vector<NoDoPlano> planoDaConsulta(qrv::db::Connection& con, const QString& sql, const qrv::db::Query& valores) {
    std::vector<NoDoPlano> nos;
    // Run as it stands: a plan statement cannot be prepared on PostgreSQL.
    QSqlQuery plano(con.database());
    const bool sqlite = con.backend() == qrv::db::Backend::SQLite;
    const QString texto = (sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN (VERBOSE, FORMAT JSON) ")) +
                          textoComValores(sql, valores);
    if (!plano.exec(texto)) throw qrv::db::DbError(plano.lastError().text());
    if (sqlite) {
        while (plano.next()) nos.push_back({plano.value(QStringLiteral("detail")).toString(), {}, {}, {}, {}});
        return nos;
    }
    plano.next();
    // A std::function because the lambda calls itself. Each node is stored before its children.
    std::function<void(const QJsonObject&)> visita = [&](const QJsonObject& no) {
        QStringList condicoes;
        // A key the node lacks is skipped, so the join leaves no stray AND.
        for (const char* chave : {"Filter", "Recheck Cond", "Hash Cond", "Merge Cond", "Join Filter"})
            if (no.contains(QLatin1String(chave))) condicoes << no[QLatin1String(chave)].toString();
        nos.push_back({no[QLatin1String("Node Type")].toString(), no[QLatin1String("Relation Name")].toString(),
                       no[QLatin1String("Index Name")].toString(), no[QLatin1String("Index Cond")].toString(),
                       condicoes.join(QStringLiteral(" AND "))});
        for (const QJsonValue& filho : no[QLatin1String("Plans")].toArray()) visita(filho.toObject());
    };
    visita(QJsonDocument::fromJson(plano.value(0).toString().toUtf8()).array().at(0).toObject()[QLatin1String("Plan")].toObject());
    return nos;
}
