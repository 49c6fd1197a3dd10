// The referral award rules: SPI/SPU/SPDqrvPremiacaoIndicacao (the rule: period and amount),
// SPI/SPDqrvPremiacaoIndicacaoFilial and SPI/SPDqrvPremiacaoIndicacaoItem (its branches and plot
// items), and SPUqrvComissaoJazigoIndicacaoPaga_PorVenda (a sale's referral award marked paid).
// A rule's period runs from its start day to its end day, both whole; a start after the end is
// refused, and so is any write that would leave two rules in force on one day for one branch and
// item, so the plot-sale launch finds at most one amount. Refusals answer -1 in @Retorno.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/qrvPremiacaoIndicacao.h"

#include <QDate>
#include <optional>

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;
namespace sig = qrv::db::sig;

namespace {

constexpr int kRecusaPremiacao = -1;

QDate diaDoParametroPremiacao(const ProcCall& c, const char* nome) {
    return c.isNull(QLatin1String(nome)) ? QDate() : c.dateTime(QLatin1String(nome)).date();
}

int contaPremiacao(ProcCall& c, const QString& sql, const QVariantMap& valores) {
    Query q(c.con);
    q.setSql(sql);
    q.bind(valores);
    q.open();
    return q.value(0).toInt();
}

// The period and amount of an insert or update: both days given, the start not after the end and an
// amount above 0.
bool regraValida(const ProcCall& c) {
    const QDate inicio = diaDoParametroPremiacao(c, "@dtInicio"), fim = diaDoParametroPremiacao(c, "@dtFinal");
    return inicio.isValid() && fim.isValid() && inicio <= fim && !c.isNull(QStringLiteral("@vlPremiacao")) &&
           c.money(QStringLiteral("@vlPremiacao")) > qrv::Money();
}

struct PeriodoDaRegra {
    QDate inicio, fim;
};

std::optional<PeriodoDaRegra> periodoDaRegra(ProcCall& c, qint64 idRegra) {
    Query q(c.con);
    q.setSql(QStringLiteral("SELECT dtInicio, dtFinal FROM qrvPremiacaoIndicacao WHERE idIndicadorPremiacao = :r"));
    q.bind(QStringLiteral("r"), idRegra).open();
    if (q.isEmpty()) return std::nullopt;
    return PeriodoDaRegra{q.asDateTime(QStringLiteral("dtInicio")).date(), q.asDateTime(QStringLiteral("dtFinal")).date()};
}

// Adds a branch or item row to a rule: refused when the rule is missing, already lists it, or another
// rule in force on one of its days would then cover a branch and item this one covers.
void incluiDetalheDaRegra(ProcCall& c, const QString& tabela, const QString& chave, const QString& coluna, bool filial) {
    const qint64 regra = c.value(QStringLiteral("@idIndicadorPremiacao")).toLongLong();
    const int id = c.integer(QLatin1Char('@') + coluna);
    const auto periodo = periodoDaRegra(c, regra);
    if (!periodo || id <= 0 ||
        contaPremiacao(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idIndicadorPremiacao = :r AND %2 = :id").arg(tabela, coluna),
                       {{QStringLiteral("r"), regra}, {QStringLiteral("id"), id}}) > 0 ||
        qrv::registros::premiacao::ConflitaComOutraRegra(c.con, regra, periodo->inicio, periodo->fim, filial ? id : 0, filial ? 0 : id))
        return c.setOutput(QStringLiteral("@Retorno"), kRecusaPremiacao);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO %1 (%2, idIndicadorPremiacao) VALUES (:id, :r) RETURNING %3").arg(tabela, coluna, chave));
    q.bind({{QStringLiteral("id"), id}, {QStringLiteral("r"), regra}});
    q.open();
    const int nova = q.value(0).toInt();
    c.setOutput(QLatin1Char('@') + chave, nova);
    c.setOutput(QStringLiteral("@Retorno"), nova);
}

void excluiDetalheDaRegra(ProcCall& c, const QString& tabela, const QString& chave) {
    const int id = c.integer(QLatin1Char('@') + chave);
    if (contaPremiacao(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :id").arg(tabela, chave), {{QStringLiteral("id"), id}}) == 0)
        return c.setOutput(QStringLiteral("@Retorno"), kRecusaPremiacao);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(tabela, chave));
    q.bind(QStringLiteral("id"), id).exec();
    c.setOutput(QStringLiteral("@Retorno"), 1);
}

QVariantMap valoresDaRegra(const ProcCall& c) {
    return {{QStringLiteral("ini"), QDateTime(diaDoParametroPremiacao(c, "@dtInicio"), QTime(0, 0))},
            {QStringLiteral("fim"), QDateTime(diaDoParametroPremiacao(c, "@dtFinal"), QTime(0, 0))},
            {QStringLiteral("vl"), QVariant::fromValue(c.money(QStringLiteral("@vlPremiacao")))}};
}

}  // namespace

QRV_PROCEDURE("SPIqrvPremiacaoIndicacao",
              {{"@idIndicadorPremiacao", Int, Out}, {"@dtInicio", DateTime}, {"@dtFinal", DateTime}, {"@vlPremiacao", sig::Money},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // A new rule has no branch nor item yet: nothing to clash with.
    if (!regraValida(c)) return c.setOutput(QStringLiteral("@Retorno"), kRecusaPremiacao);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvPremiacaoIndicacao (dtInicio, dtFinal, vlPremiacao) VALUES (:ini, :fim, :vl) "
                            "RETURNING idIndicadorPremiacao"));
    q.bind(valoresDaRegra(c));
    q.open();
    const int id = q.value(0).toInt();
    c.setOutput(QStringLiteral("@idIndicadorPremiacao"), id);
    c.setOutput(QStringLiteral("@Retorno"), id);
});

QRV_PROCEDURE("SPUqrvPremiacaoIndicacao",
              {{"@idIndicadorPremiacao", Int}, {"@dtInicio", DateTime}, {"@dtFinal", DateTime}, {"@vlPremiacao", sig::Money},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    const qint64 regra = c.value(QStringLiteral("@idIndicadorPremiacao")).toLongLong();
    if (!regraValida(c) || !periodoDaRegra(c, regra) ||
        qrv::registros::premiacao::ConflitaComOutraRegra(c.con, regra, diaDoParametroPremiacao(c, "@dtInicio"),
                                              diaDoParametroPremiacao(c, "@dtFinal")))
        return c.setOutput(QStringLiteral("@Retorno"), kRecusaPremiacao);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvPremiacaoIndicacao SET dtInicio = :ini, dtFinal = :fim, vlPremiacao = :vl "
                            "WHERE idIndicadorPremiacao = :r"));
    QVariantMap v = valoresDaRegra(c);
    v.insert(QStringLiteral("r"), regra);
    q.bind(v);
    q.exec();
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

QRV_PROCEDURE("SPDqrvPremiacaoIndicacao", {{"@idIndicadorPremiacao", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // The rule goes with its branch and item rows; awards already launched keep their amounts.
    const qint64 regra = c.value(QStringLiteral("@idIndicadorPremiacao")).toLongLong();
    if (!periodoDaRegra(c, regra)) return c.setOutput(QStringLiteral("@Retorno"), kRecusaPremiacao);
    for (const char* tabela : {"qrvPremiacaoIndicacaoFilial", "qrvPremiacaoIndicacaoItem", "qrvPremiacaoIndicacao"}) {
        Query q(c.con);
        q.setSql(QStringLiteral("DELETE FROM %1 WHERE idIndicadorPremiacao = :r").arg(QLatin1String(tabela)));
        q.bind(QStringLiteral("r"), regra).exec();
    }
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

QRV_PROCEDURE("SPIqrvPremiacaoIndicacaoFilial",
              {{"@idFilialPremiacao", Int, Out}, {"@idFilial", Int}, {"@idIndicadorPremiacao", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    incluiDetalheDaRegra(c, QStringLiteral("qrvPremiacaoIndicacaoFilial"), QStringLiteral("idFilialPremiacao"),
                         QStringLiteral("idFilial"), true);
});

QRV_PROCEDURE("SPDqrvPremiacaoIndicacaoFilial", {{"@idFilialPremiacao", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    excluiDetalheDaRegra(c, QStringLiteral("qrvPremiacaoIndicacaoFilial"), QStringLiteral("idFilialPremiacao"));
});

QRV_PROCEDURE("SPIqrvPremiacaoIndicacaoItem",
              {{"@idItemPremiacao", Int, Out}, {"@idItem", Int}, {"@idIndicadorPremiacao", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    incluiDetalheDaRegra(c, QStringLiteral("qrvPremiacaoIndicacaoItem"), QStringLiteral("idItemPremiacao"), QStringLiteral("idItem"),
                         false);
});

QRV_PROCEDURE("SPDqrvPremiacaoIndicacaoItem", {{"@idItemPremiacao", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    excluiDetalheDaRegra(c, QStringLiteral("qrvPremiacaoIndicacaoItem"), QStringLiteral("idItemPremiacao"));
});

QRV_PROCEDURE("SPUqrvComissaoJazigoIndicacaoPaga_PorVenda", {{"@idVenda", Int}, {"@idUsuario", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // The sale's unpaid referral awards take the server's date and the acting user; an award already
    // paid keeps the date and user of its payment.
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvComissaoJazigo SET dtPagoIndicacao = :agora, idUsuarioPagoIndicacao = :u "
                            "WHERE idVenda = :v AND flIndicacao = 1 AND dtPagoIndicacao IS NULL"));
    q.bind({{QStringLiteral("agora"), c.con.serverNow()},
            {QStringLiteral("u"), c.value(QStringLiteral("@idUsuario"))},
            {QStringLiteral("v"), c.value(QStringLiteral("@idVenda"))}});
    q.exec();
    c.setOutput(QStringLiteral("@Retorno"), 1);
});
