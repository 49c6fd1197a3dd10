/*
 * Counts one more warning for a user's counter row and turns the result into the sentence shown.
 * ContaAviso is plain arithmetic without a database; RegistraAviso calls it between locking the
 * row and storing the new numbers, in one transaction. The counts it returns are what TextoDoAviso
 * expects, already including the current showing.
 */
#include "app/pendencias/ContagemDeAvisos.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace qrv::pendencias {

using qrv::db::Query;

ContagemDeAvisos ContaAviso(int qtVistoDaLinha, int qtBloqueiaDaLinha, std::optional<int> parametro9044) {
    ContagemDeAvisos c;
    c.qtVisto = qtVistoDaLinha + 1;
    if (qtBloqueiaDaLinha >= 1) {
        c.qtBloqueia = qtBloqueiaDaLinha;
    } else if (parametro9044) {
        // Taken as it stands, even below 1: a parameter of 0 makes the first showing exceed the
        // limit, since 0 < 1.
        c.qtBloqueia = *parametro9044;
    } else {
        c.semLimite = true;
    }
    return c;
}

ContagemDeAvisos RegistraAviso(qrv::db::Connection& con, int idBloqueio, std::optional<int> parametro9044) {
    return qrv::db::inTransaction(con, [&] {
        // The row stays locked until the counts are stored.
        Query linha(con);
        if (!qrv::db::lockRow(linha, QStringLiteral("segUsuarioBloqueioAvisos"), QStringLiteral("idBloqueio"), idBloqueio,
                              QStringLiteral("qtVisto, qtBloqueia")))
            throw qrv::db::DbError(QStringLiteral("O contador de avisos %1 não existe mais.").arg(idBloqueio));
        const ContagemDeAvisos c =
            ContaAviso(linha.asInteger(QStringLiteral("qtVisto")), linha.asInteger(QStringLiteral("qtBloqueia")), parametro9044);

        qrv::db::StoredProc spu(con, QStringLiteral("SPUsegUsuarioBloqueioAvisos_Quantidades"));
        spu.setValue(QStringLiteral("@idBloqueio"), idBloqueio);
        spu.setValue(QStringLiteral("@qtVisto"), c.qtVisto);
        // The resolved limit is sent, not the one read: a row with 0 and a parameter of 5 sends 5,
        // and without a limit 0 is sent.
        spu.setValue(QStringLiteral("@qtBloqueia"), c.qtBloqueia);
        spu.execProc();
        return c;
    });
}

AvisoDeBloqueio TextoDoAviso(const ContagemDeAvisos& contagem, bool programaNomeado) {
    if (contagem.semLimite) return {QStringLiteral("Sem limite de avisos: o sistema não será bloqueado por estas pendências.")};
    // With 5 allowed, showing 5 leaves 0 and still gets the "Faltam" text; showing 6 gives -1 and
    // announces the closing.
    const int restantes = contagem.restantes();
    if (restantes < 0) {
        if (programaNomeado) return {};
        return {QStringLiteral("ATENÇÃO! O SISTEMA SERÁ FECHADO!"), true};
    }
    if (restantes == 1) return {QStringLiteral("Falta 1 aviso antes do bloqueio do sistema!")};
    return {QStringLiteral("Faltam %1 avisos antes do bloqueio do sistema!").arg(restantes)};
}

}  // namespace qrv::pendencias
