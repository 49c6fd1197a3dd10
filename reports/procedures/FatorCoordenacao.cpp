// The coordination factors: SPIqrvFatorComissaoCoordenacao, SPUqrvFatorComissaoCoordenacao,
// SPDqrvFatorComissaoCoordenacao. A factor holds for its branch from its start day to its end day,
// both whole. Refused (-1 in @Retorno): no branch, a factor not above 0, a missing day, a start after
// the end, and a period that meets another factor's of the same branch, so a month finds at most one
// factor for a branch.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;
namespace sig = qrv::db::sig;

namespace {

QDate diaDoFator(const ProcCall& c, const char* nome) {
    return c.isNull(QLatin1String(nome)) ? QDate() : c.dateTime(QLatin1String(nome)).date();
}

// Whether the factor of the call may be written over the key `id` (0 for a new one).
bool fatorAceito(ProcCall& c, int id) {
    const QDate inicio = diaDoFator(c, "@dtInicio"), fim = diaDoFator(c, "@dtFinal");
    if (c.integer(QStringLiteral("@idFilial")) <= 0 || c.isNull(QStringLiteral("@vlFator")) ||
        !(c.money(QStringLiteral("@vlFator")) > qrv::Money()) || !inicio.isValid() || !fim.isValid() || inicio > fim)
        return false;
    Query q(c.con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qrvFatorComissaoCoordenacao WHERE idFilial = :f "
                            "AND idFatorCoordenacao <> :id AND dtInicio <= :fim AND dtFinal >= :ini"));
    q.bind({{QStringLiteral("f"), c.integer(QStringLiteral("@idFilial"))},
            {QStringLiteral("id"), id},
            {QStringLiteral("ini"), QDateTime(inicio, QTime(0, 0))},
            {QStringLiteral("fim"), QDateTime(fim, QTime(0, 0))}});
    q.open();
    return q.asInteger(QStringLiteral("n")) == 0;
}

QVariantMap valoresDoFator(const ProcCall& c) {
    return {{QStringLiteral("f"), c.integer(QStringLiteral("@idFilial"))},
            {QStringLiteral("vl"), QVariant::fromValue(c.money(QStringLiteral("@vlFator")))},
            {QStringLiteral("ini"), QDateTime(diaDoFator(c, "@dtInicio"), QTime(0, 0))},
            {QStringLiteral("fim"), QDateTime(diaDoFator(c, "@dtFinal"), QTime(0, 0))}};
}

}  // namespace

QRV_PROCEDURE("SPIqrvFatorComissaoCoordenacao",
              {{"@idFatorCoordenacao", Int, Out}, {"@idFilial", Int}, {"@vlFator", sig::Money}, {"@dtInicio", DateTime},
               {"@dtFinal", DateTime}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    if (!fatorAceito(c, 0)) return c.setOutput(QStringLiteral("@Retorno"), -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvFatorComissaoCoordenacao (idFilial, vlFator, dtInicio, dtFinal) "
                            "VALUES (:f, :vl, :ini, :fim) RETURNING idFatorCoordenacao"));
    q.bind(valoresDoFator(c));
    q.open();
    const int id = q.value(0).toInt();
    c.setOutput(QStringLiteral("@idFatorCoordenacao"), id);
    c.setOutput(QStringLiteral("@Retorno"), id);
});

QRV_PROCEDURE("SPUqrvFatorComissaoCoordenacao",
              {{"@idFatorCoordenacao", Int}, {"@idFilial", Int}, {"@vlFator", sig::Money}, {"@dtInicio", DateTime}, {"@dtFinal", DateTime},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    const int id = c.integer(QStringLiteral("@idFatorCoordenacao"));
    if (!fatorAceito(c, id)) return c.setOutput(QStringLiteral("@Retorno"), -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvFatorComissaoCoordenacao SET idFilial = :f, vlFator = :vl, dtInicio = :ini, dtFinal = :fim "
                            "WHERE idFatorCoordenacao = :id"));
    QVariantMap v = valoresDoFator(c);
    v.insert(QStringLiteral("id"), id);
    q.bind(v);
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? 1 : -1);
});

QRV_PROCEDURE("SPDqrvFatorComissaoCoordenacao", {{"@idFatorCoordenacao", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvFatorComissaoCoordenacao WHERE idFatorCoordenacao = :id"));
    q.bind(QStringLiteral("id"), c.integer(QStringLiteral("@idFatorCoordenacao")));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? 1 : -1);
});
