// SPIcntParametro2, SPUcntParametro2, SPDcntParametro: the rows of the parameter table. Insert and
// update write every value column as sent (Null clears it); a row without a name, or an update or
// delete of a row that does not exist, is refused with @Retorno -1.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using namespace qrv::db;
using namespace qrv::db::sig;

namespace {

// The row's parameters, after its key: name, description, one value column per type, the user.
Signature linha(ParamDir direcaoDaChave) {
    // Insert and update share this list and differ only in the key's direction: Out for the
    // insert, which receives a new key, and In for the update, which must be told the row.
    return {{"@idParametro", Int, direcaoDaChave}, {"@nmParametro", Str},  {"@dsParametro", Str},
            {"@vlTexto", Str},                     {"@vlReal", Real},      {"@vlInteger", Int},
            {"@vlData", DateTime},                 {"@vlBoolean", Bool},   {"@vlMemo", Memo},
            {"@idUsuario", Int},                   {"@Retorno", Int, Out}};
}

// Each name serves as a placeholder in the SQL and, with @ in front, as a parameter name, so the
// three spellings must agree.
const QStringList kColunasDeValor = {QStringLiteral("vlTexto"), QStringLiteral("vlReal"), QStringLiteral("vlInteger"),
                                     QStringLiteral("vlData"), QStringLiteral("vlBoolean"), QStringLiteral("vlMemo")};

// Binds every placeholder the insert and the update have in common; the update adds idParametro
// itself.
void ligaValores(Query& q, const ProcCall& c) {
    q.bind(QStringLiteral("nmParametro"), c.value(QStringLiteral("@nmParametro")))
        .bind(QStringLiteral("dsParametro"), c.value(QStringLiteral("@dsParametro")))
        .bind(QStringLiteral("idUsuario"), c.value(QStringLiteral("@idUsuario")));
    for (const QString& coluna : kColunasDeValor) {
        QVariant v = c.value('@' + coluna);
        // Null is tested first because the flag can only give 1 or 0, and a cleared value would
        // otherwise be stored as one of them.
        if (coluna == QLatin1String("vlBoolean") && !v.isNull()) v = c.flag(QStringLiteral("@vlBoolean")) ? 1 : 0;
        q.bind(coluna, v);
    }
}

// On a blank name this has already set @Retorno to -1, so the caller only has to return; nothing
// is written to the table.
bool semNome(ProcCall& c) {
    if (!c.str(QStringLiteral("@nmParametro")).trimmed().isEmpty()) return false;
    c.setOutput(QStringLiteral("@Retorno"), -1);
    return true;
}

QRV_PROCEDURE("dbo.SPIcntParametro2", linha(Out), [](ProcCall& c) {
    if (semNome(c)) return;
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO cntParametro (nmParametro, dsParametro, vlTexto, vlReal, vlInteger, vlData, "
                            "vlBoolean, vlMemo, idUsuario) VALUES (:nmParametro, :dsParametro, :vlTexto, :vlReal, "
                            ":vlInteger, :vlData, :vlBoolean, :vlMemo, :idUsuario) RETURNING idParametro"));
    ligaValores(q, c);
    // Opened rather than executed, because RETURNING gives back a row with the new key.
    q.open();
    const int id = q.asInteger(QStringLiteral("idParametro"));
    c.setOutput(QStringLiteral("@idParametro"), id);
    c.setOutput(QStringLiteral("@Retorno"), id);
});

QRV_PROCEDURE("dbo.SPUcntParametro2", linha(In), [](ProcCall& c) {
    if (semNome(c)) return;
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE cntParametro SET nmParametro = :nmParametro, dsParametro = :dsParametro, "
                            "vlTexto = :vlTexto, vlReal = :vlReal, vlInteger = :vlInteger, vlData = :vlData, "
                            "vlBoolean = :vlBoolean, vlMemo = :vlMemo, idUsuario = :idUsuario "
                            "WHERE idParametro = :idParametro"));
    ligaValores(q, c);
    q.bind(QStringLiteral("idParametro"), c.value(QStringLiteral("@idParametro")));
    // The result depends on the number of rows changed: updating an existing row 12 returns 12,
    // while a key that matches nothing changes 0 rows and returns -1.
    c.setOutput(QStringLiteral("@Retorno"), q.exec() == 1 ? c.integer(QStringLiteral("@idParametro")) : -1);
});

// Success is reported as 1 here, not as the key that insert and update return.
QRV_PROCEDURE("dbo.SPDcntParametro", {{"@idParametro", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM cntParametro WHERE idParametro = :idParametro"));
    q.bind(QStringLiteral("idParametro"), c.value(QStringLiteral("@idParametro")));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() == 1 ? 1 : -1);
});

}  // namespace
