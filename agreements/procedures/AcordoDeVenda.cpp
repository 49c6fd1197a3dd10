// What the sale-installment agreement writes besides the agreement and its invoices: the replaced
// installments flagged deleted (SPUcntFaturaflExcluida2) and recorded under the agreement
// (SPIqrvFaturaAcordoExcluida), the plan change of the migration kind (SPUqrvMudancaPlano) and the
// commission of the redemption kinds (SPIcomComissao2).
#include "records/comComissao.h"
#include "records/cntFatura.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPUcntFaturaflExcluida2",
              {{"@idFatura", Int}, {"@nmLoginConectado", Str, In, 50}, {"@flExcluida", Bool}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Sets or clears the deleted flag of an unpaid invoice and writes its change copy ("D" when
    // deleting, "U" when bringing it back). Locks the invoice first: a paid or missing invoice, or
    // one already in the asked state, is refused (@Retorno -1, nothing written); else 1.
    const int id = c.integer("@idFatura");
    const bool excluir = c.flag("@flExcluida");
    const auto estado = qrv::registros::faturas::TravaFatura(c.con, id);
    if (!estado || estado->paga || estado->excluida == excluir) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE cntFatura SET flExcluida = :fl WHERE idFatura = :id"));
    q.bind(QStringLiteral("fl"), excluir ? 1 : 0).bind(QStringLiteral("id"), id).exec();
    qrv::registros::faturas::GravaCopiaDaFatura(c.con, id, excluir ? QStringLiteral("D") : QStringLiteral("U"),
                                     c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIqrvFaturaAcordoExcluida",
              {{"@idRegistro", Int, Out}, {"@idFatura", Int}, {"@idAcordo", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Records that the agreement replaced the invoice. Refuses (-1) a missing invoice or agreement;
    // else the new key in @idRegistro and @Retorno.
    Query existe(c.con);
    existe.setSql(QStringLiteral("SELECT 1 FROM cntFatura F, qrvAcordo A WHERE F.idFatura = :f AND A.idAcordo = :a"));
    existe.bind(QStringLiteral("f"), c.value("@idFatura")).bind(QStringLiteral("a"), c.value("@idAcordo")).open();
    if (existe.isEmpty()) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvFaturaAcordoExcluida (idFatura, idAcordo) VALUES (:f, :a) RETURNING idRegistro"));
    q.bind(QStringLiteral("f"), c.value("@idFatura")).bind(QStringLiteral("a"), c.value("@idAcordo")).open();
    const int id = q.asInteger(QStringLiteral("idRegistro"));
    c.setOutput("@idRegistro", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUqrvMudancaPlano", {{"@idContrato", Int}, {"@Retorno", Int, InOut}}, [](ProcCall& c) {
    // Moves the contract from a preventive maintenance plan to the plan that plan names for the
    // migration (qrvPlanoManutencao.idPlanoMigracao). Locks the contract. @Retorno 1 when the plan
    // changed; 0 when the contract's plan is not preventive or names no migration plan (nothing is
    // changed); -1 for a missing contract.
    Query contrato(c.con);
    if (!qrv::db::lockRow(contrato, QStringLiteral("qrvContrato"), QStringLiteral("idContrato"), c.value("@idContrato"),
                          QStringLiteral("idPlanoManutencao")))
        return c.setOutput("@Retorno", -1);
    Query plano(c.con);
    plano.setSql(QStringLiteral("SELECT P.idPlanoMigracao FROM qrvPlanoManutencao P "
                                "JOIN qrvPlanoManutencao N ON N.idPlanoManutencao = P.idPlanoMigracao "
                                "WHERE P.idPlanoManutencao = :p AND P.flPreventivo = 1"));
    plano.bind(QStringLiteral("p"), contrato.value(QStringLiteral("idPlanoManutencao"))).open();
    if (plano.isEmpty()) return c.setOutput("@Retorno", 0);
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE qrvContrato SET idPlanoManutencao = :n WHERE idContrato = :c"));
    u.bind(QStringLiteral("n"), plano.value(QStringLiteral("idPlanoMigracao")))
        .bind(QStringLiteral("c"), c.value("@idContrato"))
        .exec();
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIcomComissao2",
              [] {
                  qrv::db::Signature s{{"@idComissao", Int, Out}};
                  for (const auto& p : qrv::registros::comissao::ParametrosDaComissao({QStringLiteral("idVendaPreContrato")})) s.push_back(p);
                  s.push_back({"@Retorno", Int, Out});
                  return s;
              }(),
              [](ProcCall& c) {
    // Writes one commercial commission row, dated now, without a pre-contract sale. Refuses (-1) a
    // row without employee or without service; else the new key.
    if (c.integer("@idFuncionario") < 1 || c.isNull("@idServico")) return c.setOutput("@Retorno", -1);
    const int id = qrv::registros::comissao::InsereComissao(c, {QStringLiteral("idVendaPreContrato")});
    c.setOutput("@idComissao", id);
    c.setOutput("@Retorno", id);
});

}  // namespace
