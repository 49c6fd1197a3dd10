// SPUqrvParametroJurosMulta: sets the interest and fine rates of one kind of invoice
// (@flManutencao), with the user and the moment. The row of the kind is updated whatever
// @idRegistro says (the settings window sends 0 when it showed no row); a kind without its row
// gets it, so the table keeps exactly one row per kind.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using namespace qrv::db;
using namespace qrv::db::sig;

namespace {
QRV_PROCEDURE("dbo.SPUqrvParametroJurosMulta",
              {{"@idRegistro", Int},
               {"@idUsuario", Int},
               {"@prMulta", sig::Money},
               {"@prJuros", sig::Money},
               {"@flManutencao", Bool},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    const int tipo = c.flag("@flManutencao") ? 1 : 0;
    auto grava = [&](const QString& sql) {
        Query q(c.con);
        q.setSql(sql);
        q.bind("fl", tipo)
            .bind("juros", QVariant::fromValue(c.money("@prJuros").rounded(2)))
            .bind("multa", QVariant::fromValue(c.money("@prMulta").rounded(2)))
            .bind("usuario", c.value("@idUsuario"));
        return q.exec();
    };
    if (grava("UPDATE qrvParametroJurosMulta SET prJuros = :juros, prMulta = :multa, idUsuario = :usuario, "
              "dtRegistro = GETDATE() WHERE flManutencao = :fl") == 0)
        grava("INSERT INTO qrvParametroJurosMulta (flManutencao, prJuros, prMulta, idUsuario, dtRegistro) "
              "VALUES (:fl, :juros, :multa, :usuario, GETDATE())");
    c.setOutput("@Retorno", 1);
});
}  // namespace
