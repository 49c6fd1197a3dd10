// The negotiation procedures: the booklet link of a new invoice (SPIqrvFaturaCarne), the
// negotiation (SPIqrvNegociacao), each installment it replaced (SPIqrvFaturaNegociacao) and the
// removal of a negotiation with its links (SPDqrvNegociacao). Their @Retorno is never read: each
// raises an error when it refuses, so the caller's transaction rolls back whole.
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"
#include "records/cntFatura.h"

#include <stdexcept>

using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::registros::ExisteLinha;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPIqrvFaturaCarne",
              {{"@idFaturaCarne", Int, Out}, {"@idFatura", Int}, {"@idCarne", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Puts the invoice in the booklet. Raises an error, writing nothing, for a missing invoice or
    // booklet or an invoice already in a booklet; else the new key in @idFaturaCarne and @Retorno.
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntFatura WHERE idFatura = :id"), c.value("@idFatura")) ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvCarne WHERE idCarne = :id"), c.value("@idCarne")))
        throw std::runtime_error("fatura ou carnê inexistente");
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne"));
    q.bind(QStringLiteral("c"), c.value("@idCarne")).bind(QStringLiteral("f"), c.value("@idFatura")).open();
    const int id = q.asInteger(QStringLiteral("idFaturaCarne"));
    c.setOutput("@idFaturaCarne", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPIqrvNegociacao",
              {{"@idNegociacao", Int, Out},
               {"@idFaturaNova", Int},
               {"@dtNegociacao", DateTime},
               {"@idUsuario", Int},
               {"@idContrato", Int},
               {"@dsObservacao", Str, In, 250},
               {"@vlNegociacao", qrv::db::sig::Money},
               {"@vlDesconto", qrv::db::sig::Money},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the negotiation of the contract whose new invoice is @idFaturaNova. Raises an error,
    // writing nothing, for a missing invoice or contract, a missing date, or a discount below zero
    // or above the amount; else the new key in @idNegociacao and @Retorno.
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntFatura WHERE idFatura = :id"), c.value("@idFaturaNova")) ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvContrato WHERE idContrato = :id"), c.value("@idContrato")) ||
        c.isNull("@dtNegociacao"))
        throw std::runtime_error("negociação sem fatura, contrato ou data");
    if (c.money("@vlDesconto").isNegative() || c.money("@vlNegociacao") < c.money("@vlDesconto"))
        throw std::runtime_error("desconto da negociação fora do valor negociado");
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvNegociacao (idFaturaNova, dtNegociacao, idUsuario, idContrato, dsObservacao, "
                            "vlNegociacao, vlDesconto) VALUES (:f, :dt, :u, :c, :ds, :vn, :vd) RETURNING idNegociacao"));
    q.bind(QStringLiteral("f"), c.value("@idFaturaNova"))
        .bind(QStringLiteral("dt"), c.value("@dtNegociacao"))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("ds"), c.value("@dsObservacao"))
        .bind(QStringLiteral("vn"), c.value("@vlNegociacao"))
        .bind(QStringLiteral("vd"), c.value("@vlDesconto"))
        .open();
    const int id = q.asInteger(QStringLiteral("idNegociacao"));
    c.setOutput("@idNegociacao", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPIqrvFaturaNegociacao",
              {{"@idFaturaNegociacao", Int, Out}, {"@idFatura", Int}, {"@idNegociacao", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Records that the negotiation replaced the installment. Raises an error for a missing invoice
    // or negotiation; else the new key in @idFaturaNegociacao and @Retorno.
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntFatura WHERE idFatura = :id"), c.value("@idFatura")) ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvNegociacao WHERE idNegociacao = :id"), c.value("@idNegociacao")))
        throw std::runtime_error("fatura ou negociação inexistente");
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvFaturaNegociacao (idNegociacao, idFatura) VALUES (:n, :f) RETURNING idFaturaNegociacao"));
    q.bind(QStringLiteral("n"), c.value("@idNegociacao")).bind(QStringLiteral("f"), c.value("@idFatura")).open();
    const int id = q.asInteger(QStringLiteral("idFaturaNegociacao"));
    c.setOutput("@idFaturaNegociacao", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPDqrvNegociacao", {{"@idNegociacao", Int}, {"@idFatura", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Removes the negotiation and its installment links. Locks the negotiation and its new invoice
    // and checks again that @idFatura is its new invoice and that it is not paid; otherwise raises
    // an error and removes nothing. @Retorno 1.
    Query neg(c.con);
    if (!qrv::db::lockRow(neg, QStringLiteral("qrvNegociacao"), QStringLiteral("idNegociacao"), c.value("@idNegociacao"),
                          QStringLiteral("idFaturaNova")) ||
        neg.asInteger(QStringLiteral("idFaturaNova")) != c.integer("@idFatura"))
        throw std::runtime_error("negociação inexistente ou de outra fatura");
    const auto estado = qrv::registros::faturas::TravaFatura(c.con, c.integer("@idFatura"));
    if (estado && estado->paga) throw std::runtime_error("negociação paga");
    for (const char* sql : {"DELETE FROM qrvFaturaNegociacao WHERE idNegociacao = :n",
                            "DELETE FROM qrvNegociacao WHERE idNegociacao = :n"}) {
        Query d(c.con);
        d.setSql(QString::fromUtf8(sql));
        d.bind(QStringLiteral("n"), c.value("@idNegociacao")).exec();
    }
    c.setOutput("@Retorno", 1);
});

}  // namespace
