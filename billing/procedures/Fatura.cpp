// SPIcntFatura, SPUcntFatura, SPDcntFatura: the invoice record (cntFatura) and its change copy
// (cntFaturaBAK).
#include "billing/procedures/Faturas.h"
#include "records/cntFatura.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QStringList>

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::db::Signature;
using namespace qrv::db::sig;

namespace qrv::faturas {

namespace {
const char* const kColunasDaCopia =
    "idFatura, idContrato, cdReferencia, dtVencimento, dtPago, vlFatura, vlDesconto, vlPago, flPlano, idAcordo, "
    "idPessoaBaixa, idFilialBaixa, idTipoFatura, flExcluida, idArquivo, dtAuditada, idUsuarioAudita";
}  // namespace

void GravaCopiaDaFatura(Connection& con, int idFatura, const QString& cdOperacao, const QString& login) {
    GravaCopiaDasFaturas(con, {idFatura}, cdOperacao, login);
}

void GravaCopiaDasFaturas(Connection& con, const QList<int>& idFaturas, const QString& cdOperacao,
                          const QString& login) {
    if (idFaturas.isEmpty()) return;
    QStringList chaves;
    for (int i = 0; i < idFaturas.size(); ++i) chaves << QStringLiteral(":id%1").arg(i);
    Query q(con);
    q.setSql(QStringLiteral("INSERT INTO cntFaturaBAK (cdOperacao, dtSeguranca, nmUsuarioSeguranca, %1) "
                            "SELECT :op, GETDATE(), :login, %1 FROM cntFatura WHERE idFatura IN (%2)")
                 .arg(QLatin1String(kColunasDaCopia), chaves.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("op"), cdOperacao).bind(QStringLiteral("login"), login.trimmed().left(50));
    for (int i = 0; i < idFaturas.size(); ++i) q.bind(QStringLiteral("id%1").arg(i), idFaturas[i]);
    q.exec();
}

}  // namespace qrv::faturas

namespace {

using qrv::registros::Coluna;

// The invoice's columns, listed once by the record.
const std::vector<Coluna>& colunas() { return qrv::faturas::ColunasDaFatura(); }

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

void vincula(Query& q, const ProcCall& c) {
    qrv::registros::LigaColunas(q, colunas(), [&c](const Coluna& col) { return qrv::registros::ValorDaColuna(c, col); });
}

QRV_PROCEDURE("SPIcntFatura", assinatura(Out, Out), [](ProcCall& c) {
    // Writes a new live invoice and its change copy "I". Re-checks type, reference, due date and
    // values. Returns the key in @idFatura and @Retorno (-1: refused, nothing written).
    if (!faturaValida(c)) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO cntFatura (%1, flExcluida) VALUES (%2, 0) RETURNING idFatura")
                 .arg(qrv::registros::NomesDasColunas(colunas()), qrv::registros::ValoresDasColunas(colunas())));
    vincula(q, c);
    q.open();
    const int id = q.asInteger(QStringLiteral("idFatura"));
    qrv::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("I"), c.str("@nmLoginConectado"));
    c.setOutput("@idFatura", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUcntFatura", assinatura(In, InOut), [](ProcCall& c) {
    // Rewrites the open invoice @idFatura with the values given (a payment date and value pay it)
    // and writes its change copy "U". Locks the invoice first and checks again that it is live and
    // not paid: of two workstations paying the same invoice the second is refused. @Retorno 1, or
    // -1 when refused (missing, deleted, already paid, invalid values).
    const int id = c.integer("@idFatura");
    const auto estado = qrv::faturas::TravaFatura(c.con, id);
    if (!estado || estado->excluida || estado->paga || !faturaValida(c)) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE cntFatura SET %1 WHERE idFatura = :idFatura")
                 .arg(qrv::registros::AtribuicoesDasColunas(colunas())));
    vincula(q, c);
    q.bind(QStringLiteral("idFatura"), id).exec();
    qrv::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("U"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPDcntFatura", {{"@idFatura", Int}, {"@nmLoginConectado", Str, In, 50}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Marks the open invoice @idFatura deleted (flExcluida 1; the row, its links and its copies
    // stay) and writes its change copy "D". Locks the invoice first and checks again that it is
    // live and not paid. @Retorno 1, or -1 when refused.
    const int id = c.integer("@idFatura");
    const auto estado = qrv::faturas::TravaFatura(c.con, id);
    if (!estado || estado->excluida || estado->paga) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE cntFatura SET flExcluida = 1 WHERE idFatura = :id"));
    q.bind(QStringLiteral("id"), id).exec();
    qrv::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("D"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

}  // namespace
