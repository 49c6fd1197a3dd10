// SPIqrvTabelaComissaoInadimplencia, SPUqrvTabelaComissaoInadimplencia, SPDqrvTabelaComissaoInadimplencia,
// SPIqrvFilialComissaoInadimplencia, SPDqrvFilialComissaoInadimplencia, SPIqrvValorComissaoInadimplencia,
// SPDqrvValorComissaoInadimplencia: the delinquency commission tables, their branches and their bands.
// Each answers -1 in @Retorno when it refuses; a table is refused without a type, with its end before
// its start or a base value of zero or less, and a branch when it would be in two tables of one type
// at the same time (also when a table's new type or dates would put it there).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "reports/ComissaoInadimplencia.h"

using namespace qrv::db;
using namespace qrv::db::sig;
using qrv::relatorios::TabelasSobrepostas;

namespace {

// Maintains the delinquency commission tables in three levels: a table with its type, period and
// base value, the branches it applies to, and its bands of rate and factor. Each procedure reads
// its parameters from the ProcCall, checks them against stored rows, writes through the small
// helpers and reports through @Retorno. Inserts answer the new key, updates and deletes answer 1,
// and a refusal answers -1. A table has to exist before its branches and bands, because their
// inserts look it up first.
constexpr int kRecusaComissao = -1;

// Returns the number of rows the statement touched, which callers compare with 0 to tell a real
// change from a key that matched nothing.
int executaComissao(Connection& con, const QString& sql, const QVariantMap& valores) {
    Query q(con);
    q.setSql(sql);
    q.bind(valores);
    return q.exec();
}

// Deletes the row of `tabela` whose key `chave` is the parameter "@" + chave; @Retorno -1 when none was.
void excluiPorChaveComissao(ProcCall& c, const QString& tabela, const QString& chave) {
    // Table and column names cannot be bound as values, so they are joined into the text; every
    // caller here passes literals. Only the key travels as a parameter.
    const int linhas = executaComissao(c.con, "DELETE FROM " + tabela + " WHERE " + chave + " = :id", {{"id", c.integer("@" + chave)}});
    c.setOutput("@Retorno", linhas > 0 ? 1 : kRecusaComissao);
}

// Runs the insert `sql` (which returns the key column `chave`): the new key goes to "@" + chave and @Retorno.
void insereComChaveComissao(ProcCall& c, const QString& sql, const QVariantMap& valores, const QString& chave) {
    Query q(c.con);
    q.setSql(sql);
    q.bind(valores);
    // RETURNING makes the insert yield a row, so it is opened like a select and the key is read
    // from that row.
    q.open();
    const qint64 id = q.asLargeInt(chave);
    c.setOutput("@" + chave, id);
    c.setOutput("@Retorno", id);
}

// Only the presence of a row counts, so callers select the constant 1 and no column is read.
bool existeComissao(Connection& con, const QString& sql, const QVariantMap& valores) {
    Query q(con);
    q.setSql(sql);
    q.bind(valores);
    q.open();
    return !q.isEmpty();
}

// The master parameters hold a table's rules; with `id` (an update), its branches stay in one table
// of the type at a time.
bool tabelaValidaComissao(ProcCall& c, qint64 id) {
    // Nulls are refused before any date or amount is read, so the comparisons below work on values
    // that were really given.
    if (c.integer("@idTipoTabela") <= 0 || c.isNull("@dtInicio") || c.isNull("@dtFinal") || c.isNull("@vlBase")) return false;
    const QDate inicio = c.dateTime("@dtInicio").date();
    const QDate fim = c.dateTime("@dtFinal").date();
    // Both ends belong to the period: a table from 10 March to 10 March is accepted as a single
    // day, while an end on 9 March is refused.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio || c.money("@vlBase") <= qrv::Money()) return false;
    if (!existeComissao(c.con, "SELECT 1 FROM qrvTipoTabelaComissao WHERE idTipoTabela = :t", {{"t", c.integer("@idTipoTabela")}}))
        return false;
    // An id of 0 marks an insert. The new table has no branches yet, so no overlap can exist and
    // the check waits until each branch is added.
    if (id == 0) return true;
    Query filiais(c.con);
    filiais.setSql("SELECT idFilial FROM qrvFilialComissaoInadimplencia WHERE idComissaoInadimplencia = :id");
    filiais.bind("id", id);
    filiais.open();
    // The stored branches are tested against the new type and dates, not the saved ones. A single
    // clashing branch refuses the whole update.
    for (filiais.first(); !filiais.eof(); filiais.next())
        if (!TabelasSobrepostas(c.con, c.integer("@idTipoTabela"), inicio, fim, filiais.asInteger("idFilial"), id).isEmpty())
            return false;
    return true;
}

// Shared by insert and update so both store the same form. Times are cut to midnight, matching the
// day-only comparison of the validation: an end given as 31 March 15:40 is stored as 31 March
// 00:00.
QVariantMap valoresDaTabelaComissao(ProcCall& c) {
    return {{"tipo", c.integer("@idTipoTabela")},
            {"inicio", QDateTime(c.dateTime("@dtInicio").date(), QTime(0, 0))},
            {"fim", QDateTime(c.dateTime("@dtFinal").date(), QTime(0, 0))},
            {"base", QVariant::fromValue(c.money("@vlBase"))}};
}

QRV_PROCEDURE("SPIqrvTabelaComissaoInadimplencia",
              {{"@idComissaoInadimplencia", Int, Out},
               {"@idTipoTabela", Int},
               {"@dtInicio", DateTime},
               {"@dtFinal", DateTime},
               {"@vlBase", sig::Money},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    if (!tabelaValidaComissao(c, 0)) return c.setOutput("@Retorno", kRecusaComissao);
    insereComChaveComissao(c,
                           "INSERT INTO qrvTabelaComissaoInadimplencia (idTipoTabela, dtInicio, dtFinal, vlBase) "
                           "VALUES (:tipo, :inicio, :fim, :base) RETURNING idComissaoInadimplencia",
                           valoresDaTabelaComissao(c), "idComissaoInadimplencia");
});

QRV_PROCEDURE("SPUqrvTabelaComissaoInadimplencia",
              {{"@idComissaoInadimplencia", Int},
               {"@idTipoTabela", Int},
               {"@dtInicio", DateTime},
               {"@dtFinal", DateTime},
               {"@vlBase", sig::Money},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    const qint64 id = c.integer("@idComissaoInadimplencia");
    // The id is tested first because 0 would make the validation treat the call as an insert and
    // skip the branch check.
    if (id <= 0 || !tabelaValidaComissao(c, id)) return c.setOutput("@Retorno", kRecusaComissao);
    QVariantMap valores = valoresDaTabelaComissao(c);
    valores.insert("id", id);
    const int linhas = executaComissao(c.con,
                                       "UPDATE qrvTabelaComissaoInadimplencia SET idTipoTabela = :tipo, dtInicio = :inicio, "
                                       "dtFinal = :fim, vlBase = :base WHERE idComissaoInadimplencia = :id",
                                       valores);
    // A positive id with no table behind it can pass validation, having no branches to test; the
    // update then matches no row and the answer is -1.
    c.setOutput("@Retorno", linhas > 0 ? 1 : kRecusaComissao);
});

// A table goes with its branches and bands, all or nothing (the procedure runs in a savepoint).
QRV_PROCEDURE("SPDqrvTabelaComissaoInadimplencia", {{"@idComissaoInadimplencia", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    const QVariantMap id{{"id", c.integer("@idComissaoInadimplencia")}};
    // Bands and branches go before the table they point to. Their row counts are ignored, since a
    // table may have neither; the last delete alone decides @Retorno.
    executaComissao(c.con, "DELETE FROM qrvValorComissaoInadimplencia WHERE idComissaoInadimplencia = :id", id);
    executaComissao(c.con, "DELETE FROM qrvFilialComissaoInadimplencia WHERE idComissaoInadimplencia = :id", id);
    excluiPorChaveComissao(c, "qrvTabelaComissaoInadimplencia", "idComissaoInadimplencia");
});

QRV_PROCEDURE("SPIqrvFilialComissaoInadimplencia",
              {{"@idFilialComissaoInadimplencia", Int, Out},
               {"@idFilial", Int},
               {"@idComissaoInadimplencia", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    const int idFilial = c.integer("@idFilial");
    const qint64 idTabela = c.integer("@idComissaoInadimplencia");
    Query tabela(c.con);
    tabela.setSql("SELECT idTipoTabela, dtInicio, dtFinal FROM qrvTabelaComissaoInadimplencia WHERE idComissaoInadimplencia = :id");
    tabela.bind("id", idTabela);
    tabela.open();
    // The empty test must come first: the later conditions read the type and dates from this row,
    // and short-circuiting keeps them from running without one.
    if (tabela.isEmpty() || idFilial <= 0 ||
        existeComissao(c.con,
                       "SELECT 1 FROM qrvFilialComissaoInadimplencia WHERE idComissaoInadimplencia = :id AND idFilial = :f",
                       {{"id", idTabela}, {"f", idFilial}}) ||
        !TabelasSobrepostas(c.con, tabela.asInteger("idTipoTabela"), tabela.asDate("dtInicio"), tabela.asDate("dtFinal"),
                            idFilial, idTabela)
             .isEmpty())
        return c.setOutput("@Retorno", kRecusaComissao);
    insereComChaveComissao(c,
                           "INSERT INTO qrvFilialComissaoInadimplencia (idFilial, idComissaoInadimplencia) VALUES (:f, :id) "
                           "RETURNING idFilialComissaoInadimplencia",
                           {{"f", idFilial}, {"id", idTabela}}, "idFilialComissaoInadimplencia");
});

// Removing a branch cannot create an overlap, so no check on other tables is needed.
QRV_PROCEDURE("SPDqrvFilialComissaoInadimplencia", {{"@idFilialComissaoInadimplencia", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) { excluiPorChaveComissao(c, "qrvFilialComissaoInadimplencia", "idFilialComissaoInadimplencia"); });

QRV_PROCEDURE("SPIqrvValorComissaoInadimplencia",
              {{"@idFatorComissaoInadimplencia", Int, Out},
               {"@idComissaoInadimplencia", Int},
               {"@prInadimplencia", Real},
               {"@prFator", sig::Money},
               {"@vlComissao", sig::Money},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    const qint64 idTabela = c.integer("@idComissaoInadimplencia");
    const double pr = c.value("@prInadimplencia").toDouble();
    // A null rate converts to 0 and is refused here. A rate may appear once per table: a second
    // band at 5 in the same table is refused, while another table may have its own.
    if (pr <= 0 || c.isNull("@prFator") ||
        !existeComissao(c.con, "SELECT 1 FROM qrvTabelaComissaoInadimplencia WHERE idComissaoInadimplencia = :id",
                        {{"id", idTabela}}) ||
        existeComissao(c.con,
                       "SELECT 1 FROM qrvValorComissaoInadimplencia WHERE idComissaoInadimplencia = :id AND prInadimplencia = :pr",
                       {{"id", idTabela}, {"pr", pr}}))
        return c.setOutput("@Retorno", kRecusaComissao);
    insereComChaveComissao(c,
                           "INSERT INTO qrvValorComissaoInadimplencia (idComissaoInadimplencia, prInadimplencia, prFator, vlComissao) "
                           "VALUES (:id, :pr, :fator, NULL) RETURNING idFatorComissaoInadimplencia",
                           {{"id", idTabela}, {"pr", pr}, {"fator", QVariant::fromValue(c.money("@prFator"))}},
                           "idFatorComissaoInadimplencia");
});

// Removes one band by its own key; the table and its other bands stay.
QRV_PROCEDURE("SPDqrvValorComissaoInadimplencia", {{"@idFatorComissaoInadimplencia", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) { excluiPorChaveComissao(c, "qrvValorComissaoInadimplencia", "idFatorComissaoInadimplencia"); });

}  // namespace
