#pragma once
// A row of a table read back whole, for the tests that check every column a write leaves (those it
// gives and those it leaves to their default): "coluna=valor" in the order asked, Null as "NULL", money
// (a column named "vl...") in pt-BR, a date (a column named "dt...") as "yyyy-MM-dd HH:mm:ss", anything
// else as its text. `chave` is meant to name one row: the first row the database gives is read, any
// other is not looked at; "(sem linha)" when there is none.
#include "platform/db/Query.h"

#include <QStringList>
#include <QVariant>
#include <ostream>

namespace teste {

inline QStringList linhaDaTabela(qrv::db::Connection& con, const QString& tabela, const QString& chave, const QVariant& id,
                                 const QStringList& colunas) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(colunas.join(QStringLiteral(", ")), tabela, chave));
    q.bind(QStringLiteral("id"), id).open();
    if (q.isEmpty()) return {QStringLiteral("(sem linha)")};
    QStringList linha;
    for (const QString& c : colunas) {
        QString v;
        if (q.isNull(c)) v = QStringLiteral("NULL");
        else if (c.startsWith(QLatin1String("vl"), Qt::CaseInsensitive)) v = q.asMoney(c).toPtBr();
        else if (c.startsWith(QLatin1String("dt"), Qt::CaseInsensitive)) v = q.asDateTime(c).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else v = q.asString(c);
        linha << c + QLatin1Char('=') + v;
    }
    return linha;
}

}  // namespace teste

// A row read back is shown as its texts when a comparison fails.
inline void PrintTo(const QStringList& linha, std::ostream* os) { *os << '{' << linha.join(QStringLiteral("; ")).toStdString() << '}'; }
