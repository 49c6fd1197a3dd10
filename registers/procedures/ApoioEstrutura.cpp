#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;

namespace qrv::registers::estrutura {

int conta(Connection& con, const QString& sql, const QVariantMap& valores) {
    Query q(con);
    q.setSql(sql);
    q.bind(valores);
    q.open();
    return q.isEmpty() ? 0 : q.value(0).toInt();
}

bool existe(Connection& con, const QString& sql, const QVariantMap& valores) { return conta(con, sql, valores) > 0; }

std::optional<QString> codigo(const ProcCall& c, const QString& parametro, int largura) {
    const QString cd = c.str(parametro).trimmed();
    if (cd.isEmpty() || cd.size() > largura) return std::nullopt;
    return cd;
}

QVariant texto(const ProcCall& c, const QString& parametro, int largura) {
    if (c.isNull(parametro)) return {};
    return c.str(parametro).trimmed().left(largura);
}

int flag(const ProcCall& c, const QString& parametro) { return c.flag(parametro) ? 1 : 0; }

namespace {
// Runs `executa` and returns what it returns; a row the unique index `indice` refuses raises
// Recusa(`mensagem`) instead of the database's own text.
template <class Executa>
auto recusaDuplicado(const Executa& executa, const QString& indice, const QString& mensagem) {
    try {
        return executa();
    } catch (const DbError& e) {
        // Both backends name the index in their text: "UNIQUE constraint failed: index '...'" and
        // "duplicate key value violates unique constraint \"...\"".
        if (!indice.isEmpty() && e.message().contains(indice, Qt::CaseInsensitive)) throw Recusa(mensagem);
        throw;
    }
}

// Runs `q` (with rows when it returns any) and returns the rows it changed.
int executaUnico(Query& q, bool comLinhas, const QString& indice, const QString& mensagem) {
    return recusaDuplicado(
        [&] {
            if (!comLinhas) return q.exec();
            q.open();
            return q.recordCount();
        },
        indice, mensagem);
}

void devolveChave(ProcCall& c, const QString& chave, int id) {
    c.setOutput('@' + chave, id);
    c.setOutput(QStringLiteral("@Retorno"), id);
}
}  // namespace

void insereComChave(ProcCall& c, Query& q, const QString& chave, const QString& indice, const QString& mensagem) {
    if (executaUnico(q, true, indice, mensagem) == 0) return recusa(c);
    devolveChave(c, chave, q.asInteger(chave));
}

void insereNaTabelaDeChaveSerial(ProcCall& c, Query& q, const QString& chave, const QString& indice, const QString& mensagem) {
    const qint64 id = recusaDuplicado([&] { return q.insertReturningKey(chave); }, indice, mensagem);
    if (id == 0) return recusa(c);
    devolveChave(c, chave, static_cast<int>(id));
}

void altera(ProcCall& c, Query& q, const QString& indice, const QString& mensagem) {
    c.setOutput(QStringLiteral("@Retorno"), executaUnico(q, false, indice, mensagem) > 0 ? 1 : kRecusado);
}

void excluiLinha(ProcCall& c, const QString& tabela, const QString& chave) {
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :id"));
    q.bind(QStringLiteral("id"), c.integer('@' + chave));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? 1 : kRecusado);
}

}  // namespace qrv::registers::estrutura
