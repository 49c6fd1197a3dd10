// SPIcntFatura, SPUcntFatura, SPDcntFatura: the invoice record (cntFatura) and its change copy
// (cntFaturaBAK).
#include "records/cntFatura.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::db::Signature;
using namespace qrv::db::sig;

namespace {

using qrv::registros::Coluna;

// The invoice's columns, listed once by the record.
const std::vector<Coluna>& colunas() { return qrv::registros::faturas::ColunasDaFatura(); }

Signature assinatura(qrv::db::ParamDir chave, qrv::db::ParamDir retorno) {
    Signature s{{"@idFatura", Int, chave}};
    qrv::registros::AcrescentaParametros(s, colunas());
    s.push_back({QStringLiteral("@nmLoginConectado"), Str, In, 50});
    s.push_back({QStringLiteral("@Retorno"), Int, retorno});
    return s;
}

// An invoice needs a known type, a reference and a due date; no value is negative.
bool faturaValida(ProcCall& c) {
    if (c.isNull("@idTipoFatura") || c.isNull("@dtVencimento") || c.str("@cdReferencia").trimmed().isEmpty())
        return false;
    for (const char* v : {"@vlFatura", "@vlDesconto", "@vlPago"})
        if (!c.isNull(QLatin1String(v)) && c.money(QLatin1String(v)) < qrv::Money()) return false;
    Query t(c.con);
    t.setSql(QStringLiteral("SELECT 1 FROM cntTipoFatura WHERE idTipoFatura = :t"));
    t.bind(QStringLiteral("t"), c.integer("@idTipoFatura")).open();
    return !t.isEmpty();
}

QRV_PROCEDURE("SPIcntFatura", assinatura(Out, Out), [](ProcCall& c) {
    // Writes a new live invoice and its change copy "I". Re-checks type, reference, due date and
    // values. Returns the key in @idFatura and @Retorno (-1: refused, nothing written).
    if (!faturaValida(c)) return c.setOutput("@Retorno", -1);
    const int id = qrv::registros::faturas::InsereFatura(c.con, qrv::registros::LinhaDaChamada(c, colunas()), c.str("@nmLoginConectado"));
    c.setOutput("@idFatura", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUcntFatura", assinatura(In, InOut), [](ProcCall& c) {
    // Rewrites the open invoice @idFatura with the values given (a payment date and value pay it)
    // and writes its change copy "U". Locks the invoice first and checks again that it is live and
    // not paid: of two workstations paying the same invoice the second is refused. @Retorno 1, or
    // -1 when refused (missing, deleted, already paid, invalid values).
    const int id = c.integer("@idFatura");
    const auto estado = qrv::registros::faturas::TravaFatura(c.con, id);
    if (!estado || estado->excluida || estado->paga || !faturaValida(c)) return c.setOutput("@Retorno", -1);
    qrv::registros::faturas::AlteraFatura(c.con, id, qrv::registros::LinhaDaChamada(c, colunas()), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPDcntFatura", {{"@idFatura", Int}, {"@nmLoginConectado", Str, In, 50}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Marks the open invoice @idFatura deleted (flExcluida 1; the row, its links and its copies
    // stay) and writes its change copy "D". Locks the invoice first and checks again that it is
    // live and not paid. @Retorno 1, or -1 when refused.
    const int id = c.integer("@idFatura");
    const auto estado = qrv::registros::faturas::TravaFatura(c.con, id);
    if (!estado || estado->excluida || estado->paga) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE cntFatura SET flExcluida = 1 WHERE idFatura = :id"));
    q.bind(QStringLiteral("id"), id).exec();
    qrv::registros::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("D"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

}  // namespace
