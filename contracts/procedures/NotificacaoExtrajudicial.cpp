// SPIqrvNotificacaoExtrajudicial, SPUqrvNotificacaoExtrajudicial: the dates of the three
// extrajudicial notices of a contract (qrvNotificacaoExtrajudicial, one row per contract).
#include "records/qrvContrato.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::db::Signature;
using namespace qrv::db::sig;

namespace {

// The notice key (the insert's as output), the contract, the three dates and @Retorno.
Signature assinatura(qrv::db::ParamDir chave) {
    return {{"@idNotificacao", Int, chave}, {"@idContrato", Int},           {"@dtPrimeiraNotificacao", DateTime},
            {"@dtSegundaNotificacao", DateTime}, {"@dtTerceiraNotificacao", DateTime}, {"@Retorno", Int, Out}};
}

// The dates follow one another: a later notice needs the earlier ones.
bool emOrdem(const ProcCall& c) {
    if (c.isNull("@dtPrimeiraNotificacao")) return false;
    return c.isNull("@dtTerceiraNotificacao") || !c.isNull("@dtSegundaNotificacao");
}

QRV_PROCEDURE("SPIqrvNotificacaoExtrajudicial", assinatura(Out), [](ProcCall& c) {
    // Starts the notices of an existing contract that has none (the unique index on the contract
    // turns a second workstation's insert into an error). Re-checks the order of the dates. Returns
    // the key in @idNotificacao and @Retorno (-1: refused).
    if (!qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato")) || !emOrdem(c))
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvNotificacaoExtrajudicial (idContrato, dtPrimeiraNotificacao, "
                            "dtSegundaNotificacao, dtTerceiraNotificacao) VALUES (:c, :d1, :d2, :d3) RETURNING idNotificacao"));
    q.bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("d1"), c.value("@dtPrimeiraNotificacao"))
        .bind(QStringLiteral("d2"), c.value("@dtSegundaNotificacao"))
        .bind(QStringLiteral("d3"), c.value("@dtTerceiraNotificacao"))
        .open();
    const int id = q.asInteger(QStringLiteral("idNotificacao"));
    c.setOutput("@idNotificacao", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUqrvNotificacaoExtrajudicial", assinatura(In), [](ProcCall& c) {
    // Rewrites the three dates of the notice row @idNotificacao of the contract @idContrato.
    // Re-checks the order of the dates. @Retorno 1, or -1 when refused or no such row.
    if (!emOrdem(c)) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvNotificacaoExtrajudicial SET dtPrimeiraNotificacao = :d1, "
                            "dtSegundaNotificacao = :d2, dtTerceiraNotificacao = :d3 "
                            "WHERE idNotificacao = :n AND idContrato = :c"));
    q.bind(QStringLiteral("d1"), c.value("@dtPrimeiraNotificacao"))
        .bind(QStringLiteral("d2"), c.value("@dtSegundaNotificacao"))
        .bind(QStringLiteral("d3"), c.value("@dtTerceiraNotificacao"))
        .bind(QStringLiteral("n"), c.value("@idNotificacao"))
        .bind(QStringLiteral("c"), c.value("@idContrato"));
    c.setOutput("@Retorno", q.exec() == 1 ? 1 : -1);
});

}  // namespace
