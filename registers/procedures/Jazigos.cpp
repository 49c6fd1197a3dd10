// Plots (ordinary plots and vertical drawers) and the drawers of a plot: SPIqrvJazigo3, SPUqrvJazigo3,
// SPDqrvJazigo, SPIqrvGaveta2, SPUqrvGaveta2, SPDqrvGaveta.
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

namespace {

const QString kJazigoDuplicado = QStringLiteral("Já existe um Jazigo com este Código, neste mesmo Setor, Quadra e Local!");
const QString kGavetaDuplicada = QStringLiteral("Já existe uma Gaveta com este Código neste Jazigo!");
constexpr int kLarguraDoJazigo = 15;
constexpr int kLarguraDaGaveta = 10;

// Insert and update: the key, then the code (15 characters on both), type, place, sector, block and
// flVertical, and @Retorno.
Signature assinaturaDoJazigo(ParamDir direcaoDaChave) {
    return {{"@idJazigo", Int, direcaoDaChave}, {"@cdJazigo", Str, In, kLarguraDoJazigo}, {"@idTipoJazigo", Int, In},
            {"@idLocal", Int, In},              {"@idSetor", Int, In},                    {"@idQuadra", Int, In},
            {"@flVertical", Bool, In},          {"@Retorno", Int, Out}};
}

Signature assinaturaDaGaveta(ParamDir direcaoDaChave) {
    return {{"@idGaveta", Int, direcaoDaChave}, {"@cdGaveta", Str, In, kLarguraDaGaveta}, {"@idJazigo", Int, In},
            {"@Retorno", Int, Out}};
}

void ligaJazigo(Query& q, const ProcCall& c, const QString& cd) {
    q.bind(QStringLiteral("cd"), cd)
        .bind(QStringLiteral("tipo"), c.integer(QStringLiteral("@idTipoJazigo")))
        .bind(QStringLiteral("l"), c.integer(QStringLiteral("@idLocal")))
        .bind(QStringLiteral("s"), c.integer(QStringLiteral("@idSetor")))
        .bind(QStringLiteral("q"), c.integer(QStringLiteral("@idQuadra")))
        .bind(QStringLiteral("ver"), flag(c, QStringLiteral("@flVertical")));
}

// Writes one plot in a single statement, so a series stays cheap: the block must lie in the sector, the
// sector in the place, and the type must exist, else nothing is written and @Retorno is -1 (as for an
// empty code or one beyond 15 characters). A code the block already has (letter case ignored; the
// unique index decides, also between workstations) raises Recusa. Returns the key in @idJazigo.
// SQLite keeps a statement journal for every INSERT ... SELECT inside a transaction (such a statement
// may write several rows), which costs a series more than the plots themselves. There the plot is one
// row of VALUES whose type the checks give: a failed check leaves it Null, and OR IGNORE then writes
// nothing, as it does for a code the block already has, told apart afterwards.
QRV_PROCEDURE("SPIqrvJazigo3", assinaturaDoJazigo(Out), [](ProcCall& c) {
    const auto cd = codigo(c, QStringLiteral("@cdJazigo"), kLarguraDoJazigo);
    if (!cd) return recusa(c);
    // The texts are written once: a series runs them thousands of times.
    static const QString checados = QStringLiteral(
        "FROM qrvJazigoQuadra Q JOIN qrvJazigoSetor S ON S.idSetor = Q.idSetor "
        "JOIN qrvTipoJazigo T ON T.idTipoJazigo = :tipo "
        "WHERE Q.idQuadra = :q AND S.idSetor = :s AND S.idLocal = :l");
    static const QString valoresChecados =
        QStringLiteral("INSERT OR IGNORE INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, flVertical) "
                       "VALUES (CAST(:cd AS VARCHAR(15)), (SELECT T.idTipoJazigo ") +
        checados + QStringLiteral("), :l, :s, :q, CAST(:ver AS SMALLINT))");
    static const QString selecaoChecada =
        QStringLiteral("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, flVertical) "
                       "SELECT CAST(:cd AS VARCHAR(15)), T.idTipoJazigo, S.idLocal, S.idSetor, Q.idQuadra, CAST(:ver AS SMALLINT) ") +
        checados;
    const bool sqlite = c.con.backend() == Backend::SQLite;
    Query q(c.con);
    q.setSql(sqlite ? valoresChecados : selecaoChecada);
    ligaJazigo(q, c, *cd);
    insereNaTabelaDeChaveSerial(c, q, QStringLiteral("idJazigo"), QStringLiteral("uqJazigoCodigo"), kJazigoDuplicado);
    if (!sqlite || c.integer(QStringLiteral("@Retorno")) != kRecusado) return;
    // Nothing written: refused as a duplicate only when the checks passed, as on the server.
    Query duplicado(c.con);
    duplicado.setSql(QStringLiteral("SELECT COUNT(*) FROM qrvJazigo J WHERE J.idQuadra = :q AND UPPER(J.cdJazigo) = UPPER(:cd) "
                                    "AND EXISTS (SELECT 1 ") + checados + QStringLiteral(")"));
    ligaJazigo(duplicado, c, *cd);
    duplicado.open();
    if (duplicado.value(0).toInt() > 0) throw Recusa(kJazigoDuplicado);
});

// Changes a plot under the same checks as the insert, a duplicate code included (Recusa); the code
// keeps the insert's width. The contract link is not touched. -1 also when the plot is gone.
QRV_PROCEDURE("SPUqrvJazigo3", assinaturaDoJazigo(In), [](ProcCall& c) {
    const auto cd = codigo(c, QStringLiteral("@cdJazigo"), kLarguraDoJazigo);
    if (!cd) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral(
        "UPDATE qrvJazigo SET cdJazigo = :cd, idTipoJazigo = :tipo, idLocal = :l, idSetor = :s, idQuadra = :q, "
        "flVertical = :ver WHERE idJazigo = :id "
        "AND EXISTS (SELECT 1 FROM qrvJazigoQuadra Q JOIN qrvJazigoSetor S ON S.idSetor = Q.idSetor "
        "WHERE Q.idQuadra = :q AND S.idSetor = :s AND S.idLocal = :l) "
        "AND EXISTS (SELECT 1 FROM qrvTipoJazigo T WHERE T.idTipoJazigo = :tipo)"));
    ligaJazigo(q, c, *cd);
    q.bind(QStringLiteral("id"), c.integer(QStringLiteral("@idJazigo")));
    altera(c, q, QStringLiteral("uqJazigoCodigo"), kJazigoDuplicado);
});

// Deletes a plot that no contract holds or lends and that has no drawer (else Recusa); -1 when it is gone.
QRV_PROCEDURE("SPDqrvJazigo", {{"@idJazigo", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    const QVariantMap id{{QStringLiteral("id"), c.integer(QStringLiteral("@idJazigo"))}};
    if (existe(c.con,
               QStringLiteral("SELECT (SELECT COUNT(*) FROM qrvJazigo WHERE idJazigo = :id AND idContrato IS NOT NULL) "
                              "+ (SELECT COUNT(*) FROM qrvContrato WHERE idJazigo = :id) "
                              "+ (SELECT COUNT(*) FROM qrvJazigoAlugado WHERE idJazigo = :id)"),
               id))
        throw Recusa(QStringLiteral("Este jazigo não pode ser excluído: ele pertence a um contrato."));
    if (existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvGaveta WHERE idJazigo = :id"), id))
        throw Recusa(QStringLiteral("Este jazigo não pode ser excluído: há gavetas cadastradas nele."));
    excluiLinha(c, QStringLiteral("qrvJazigo"), QStringLiteral("idJazigo"));
});

// ---- Drawers of a plot -----------------------------------------------------------------------------

// Writes a drawer of an existing plot. -1: empty code, code beyond 10, plot gone; Recusa: the plot
// already has the code. Returns the key in @idGaveta.
QRV_PROCEDURE("SPIqrvGaveta2", assinaturaDaGaveta(InOut), [](ProcCall& c) {
    const auto cd = codigo(c, QStringLiteral("@cdGaveta"), kLarguraDaGaveta);
    if (!cd) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvGaveta (cdGaveta, idJazigo) SELECT CAST(:cd AS VARCHAR(10)), idJazigo FROM qrvJazigo "
                            "WHERE idJazigo = :j RETURNING idGaveta"));
    q.bind(QStringLiteral("cd"), *cd).bind(QStringLiteral("j"), c.integer(QStringLiteral("@idJazigo")));
    insereComChave(c, q, QStringLiteral("idGaveta"), QStringLiteral("uqGavetaCodigo"), kGavetaDuplicada);
});

// Changes a drawer as the insert checks it; an occupied drawer keeps its plot (Recusa), so nobody
// buried in it is recorded in another plot. -1 also when the drawer is gone.
QRV_PROCEDURE("SPUqrvGaveta2", assinaturaDaGaveta(In), [](ProcCall& c) {
    const auto cd = codigo(c, QStringLiteral("@cdGaveta"), kLarguraDaGaveta);
    if (!cd) return recusa(c);
    const QVariantMap chaves{{QStringLiteral("id"), c.integer(QStringLiteral("@idGaveta"))},
                             {QStringLiteral("j"), c.integer(QStringLiteral("@idJazigo"))}};
    if (existe(c.con,
               QStringLiteral("SELECT COUNT(*) FROM qrvGaveta WHERE idGaveta = :id AND idJazigo <> :j "
                              "AND (idFalecido IS NOT NULL OR idMembroCorpo IS NOT NULL)"),
               chaves))
        throw Recusa(QStringLiteral("Esta gaveta está ocupada: ela não pode mudar de jazigo."));
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvGaveta SET cdGaveta = :cd, idJazigo = :j WHERE idGaveta = :id "
                            "AND EXISTS (SELECT 1 FROM qrvJazigo WHERE idJazigo = :j)"));
    q.bind(QStringLiteral("cd"), *cd).bind(QStringLiteral("j"), chaves.value(QStringLiteral("j")))
        .bind(QStringLiteral("id"), chaves.value(QStringLiteral("id")));
    altera(c, q, QStringLiteral("uqGavetaCodigo"), kGavetaDuplicada);
});

// Deletes a drawer nobody occupies (else Recusa); -1 when it is gone.
QRV_PROCEDURE("SPDqrvGaveta", {{"@idGaveta", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    if (existe(c.con,
               QStringLiteral("SELECT COUNT(*) FROM qrvGaveta WHERE idGaveta = :id "
                              "AND (idFalecido IS NOT NULL OR idMembroCorpo IS NOT NULL)"),
               {{QStringLiteral("id"), c.integer(QStringLiteral("@idGaveta"))}}))
        throw Recusa(QStringLiteral("Esta gaveta não pode ser excluída: ela está ocupada."));
    excluiLinha(c, QStringLiteral("qrvGaveta"), QStringLiteral("idGaveta"));
});

}  // namespace
