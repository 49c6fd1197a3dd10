// SPGeraFaturaCarneQuorvanel2, SP_IncluiFaturasNoCarneQuorvanel, SPUqrvCarneParcelaUnica2,
// SPUqrvCarneparcelaUnicaNula, SPDqrvCarne: the
// yearly maintenance booklet of a concession contract (qrvCarne) and its installments (cntFatura
// type 10 linked through qrvFaturaCarne).
//
// How a booklet is made:
//  * one booklet row per contract and competence year (the year of the first reference); a second
//    launch of the same year is refused (checked again once the contract row is locked, and kept
//    by a unique index);
//  * installments from the first to the last reference ("MM/YYYY", at most a year apart) every N months of the
//    launch type, each at the plan's value for that interval, reference "MM/YYYY", due on the
//    contract's due day of its month (the month's last day when the month is shorter; day 10 when
//    the contract has none);
//  * when the launch type asks for it, the single (annual) installment "00/YYYY" at the plan's
//    annual value, due with the first installment; the booklet points at its link (idParcelaUnica);
//  * the contract's open releases of a launch without a plot are used up (flLancado 1).
// Every installment leaves its change copy "I". A refusal returns -1 and writes nothing; an error
// mid-way rolls the whole booklet back (the procedure runs atomically).
#include "billing/ReferenciaDeMes.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "records/cntFatura.h"
#include "records/qrvContrato.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <optional>

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

constexpr int kTipoManutencao = 10;
constexpr int kDiaDeVencimentoPadrao = 10;

// The contract's row locked for this transaction (a second workstation launching for the same
// contract waits here for the first one's commit), with the contract's due day; empty when the
// contract does not exist.
std::optional<int> DiaDoContratoTravado(Connection& con, int idContrato) {
    Query q(con);
    if (!qrv::registros::contratos::TravaContrato(q, idContrato, QStringLiteral("nnDiaVencimento"))) return std::nullopt;
    const int dia = q.asInteger(QStringLiteral("nnDiaVencimento"));
    return dia >= 1 && dia <= 31 ? dia : kDiaDeVencimentoPadrao;
}

// The due day in the month of `mes`, clipped to the month's last day.
QDate Vencimento(const QDate& mes, int dia) { return QDate(mes.year(), mes.month(), qMin(dia, mes.daysInMonth())); }

QString Referencia(const QDate& mes) { return mes.toString(QStringLiteral("MM/yyyy")); }

// One installment of a booklet before it is written.
struct Parcela {
    QString referencia;
    QDate vencimento;
    qrv::Money valor;
};

// Installments of the booklet: their invoices with their change copies "I" (one statement each) and
// their links (one statement); the invoices' keys.
QList<int> LancaParcelas(Connection& con, int idContrato, int idCarne, const QList<Parcela>& parcelas,
                         const QString& login) {
    if (parcelas.isEmpty()) return {};
    std::vector<qrv::registros::Linha> linhas;
    for (const Parcela& p : parcelas)
        linhas.push_back(qrv::registros::faturas::NovaFatura()
                             .define("idContrato", idContrato)
                             .define("cdReferencia", p.referencia)
                             .define("dtVencimento", p.vencimento)
                             .define("vlFatura", QVariant::fromValue(p.valor))
                             .define("vlDesconto", QVariant::fromValue(qrv::Money()))
                             .define("flPlano", 0)
                             .define("idTipoFatura", kTipoManutencao));
    const QList<int> faturas = qrv::registros::faturas::InsereFaturas(con, std::move(linhas), login);
    QStringList links;
    for (int i = 0; i < faturas.size(); ++i) links << QStringLiteral("(:k, :f%1)").arg(i);
    Query l(con);
    l.setSql(QStringLiteral("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES %1").arg(links.join(QStringLiteral(", "))));
    l.bind(QStringLiteral("k"), idCarne);
    for (int i = 0; i < faturas.size(); ++i) l.bind(QStringLiteral("f%1").arg(i), faturas[i]);
    l.exec();
    return faturas;
}

// The monthly installments of a range, every `intervalo` months, on the due day.
QList<Parcela> Mensais(const QDate& inicio, const QDate& fim, int intervalo, int dia, qrv::Money valor) {
    QList<Parcela> parcelas;
    for (QDate mes = inicio; mes <= fim; mes = mes.addMonths(intervalo))
        parcelas.push_back({Referencia(mes), Vencimento(mes, dia), valor});
    return parcelas;
}

// The months of a range typed as references: the first not after the last, at most a year apart
// (a launch by anniversary runs into the next year); invalid dates when a reference is not one.
struct Periodo {
    QDate inicio, fim;
    bool valido() const { return inicio.isValid() && fim.isValid() && inicio <= fim && fim <= inicio.addYears(1); }
};
Periodo PeriodoDe(const ProcCall& c) {
    return {qrv::faturas::PrimeiroDiaDaReferencia(c.str("@cdReferenciaInicial").trimmed()),
            qrv::faturas::PrimeiroDiaDaReferencia(c.str("@cdReferenciaFinal").trimmed())};
}

bool ValorPositivo(const ProcCall& c, const char* nome) {
    return !c.isNull(QLatin1String(nome)) && c.money(QLatin1String(nome)) > qrv::Money();
}

int UsuarioDoLogin(Connection& con, const QString& login) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT idPessoa FROM segUsuario WHERE nmLogin = :l"));
    q.bind(QStringLiteral("l"), login.trimmed()).open();
    return q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idPessoa"));
}

// The booklet's contract and competence year; contract 0 when the booklet does not exist.
struct Carne {
    int idContrato = 0;
    int ano = 0;
};
Carne CarneDe(Connection& con, int idCarne) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT idContrato, nnAnoCompetencia FROM qrvCarne WHERE idCarne = :k"));
    q.bind(QStringLiteral("k"), idCarne).open();
    if (q.isEmpty()) return {};
    return {q.asInteger(QStringLiteral("idContrato")), q.asInteger(QStringLiteral("nnAnoCompetencia"))};
}

const qrv::db::Signature kGeraCarne = {
    {"@idContrato", Int, In},         {"@cdReferenciaInicial", Str, In, 7}, {"@cdReferenciaFinal", Str, In, 7},
    {"@cdRefParcelaUnica", Str, In, 10}, {"@vlParcela", Money, In},        {"@vlParcelaUnica", Money, In},
    {"@nmLoginConectado", Str, In, 50}, {"@flLancaParcelaUnica", Bool, In}, {"@nnIntervaloMeses", Int, In},
    {"@Retorno", Int, InOut},
};

QRV_PROCEDURE("SPGeraFaturaCarneQuorvanel2", kGeraCarne, [](ProcCall& c) {
    // Writes the booklet, its installments (with change copies and links) and, when asked, its
    // single installment; uses up the contract's launch releases. Locks the contract row and checks
    // again that the year has no booklet. Returns the booklet's key, -1 when refused.
    const int contrato = c.integer("@idContrato");
    const Periodo p = PeriodoDe(c);
    const int intervalo = c.integer("@nnIntervaloMeses");
    const bool unica = c.flag("@flLancaParcelaUnica");
    const QString login = c.str("@nmLoginConectado").trimmed();
    if (!p.valido() || !QList<int>{1, 2, 3, 6, 12}.contains(intervalo) || !ValorPositivo(c, "@vlParcela") ||
        (unica && !ValorPositivo(c, "@vlParcelaUnica")))
        return c.setOutput("@Retorno", -1);
    const std::optional<int> dia = DiaDoContratoTravado(c.con, contrato);
    if (!dia) return c.setOutput("@Retorno", -1);
    Query existe(c.con);
    existe.setSql(QStringLiteral("SELECT 1 FROM qrvCarne WHERE idContrato = :c AND nnAnoCompetencia = :a"));
    existe.bind(QStringLiteral("c"), contrato).bind(QStringLiteral("a"), p.inicio.year()).open();
    if (!existe.isEmpty()) return c.setOutput("@Retorno", -1);

    Query carne(c.con);
    carne.setSql(QStringLiteral("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia, dtCadastro, idUsuario) "
                                "VALUES (:c, :a, GETDATE(), :u) RETURNING idCarne"));
    carne.bind(QStringLiteral("c"), contrato)
        .bind(QStringLiteral("a"), p.inicio.year())
        .bind(QStringLiteral("u"), UsuarioDoLogin(c.con, login))
        .open();
    const int idCarne = carne.asInteger(QStringLiteral("idCarne"));
    LancaParcelas(c.con, contrato, idCarne, Mensais(p.inicio, p.fim, intervalo, *dia, c.money("@vlParcela")), login);
    if (unica) {
        const QList<int> fatura = LancaParcelas(
            c.con, contrato, idCarne,
            {{c.str("@cdRefParcelaUnica").trimmed(), Vencimento(p.inicio, *dia), c.money("@vlParcelaUnica")}}, login);
        Query u(c.con);
        u.setSql(QStringLiteral("UPDATE qrvCarne SET idParcelaUnica = (SELECT idFaturaCarne FROM qrvFaturaCarne "
                                "WHERE idFatura = :f) WHERE idCarne = :k"));
        u.bind(QStringLiteral("f"), fatura.value(0)).bind(QStringLiteral("k"), idCarne).exec();
    }
    Query liberacao(c.con);
    liberacao.setSql(QStringLiteral("UPDATE qrvLiberacaoLancamentoManutencao SET flLancado = 1 "
                                    "WHERE idContrato = :c AND flLancado = 0"));
    liberacao.bind(QStringLiteral("c"), contrato).exec();
    c.setOutput("@Retorno", idCarne);
});

const qrv::db::Signature kIncluiNoCarne = {
    {"@idCarne", Int, In},          {"@cdReferenciaInicial", Str, In, 7}, {"@cdReferenciaFinal", Str, In, 7},
    {"@vlParcela", Money, In},      {"@nmLoginConectado", Str, In, 20},   {"@Retorno", Int, Out},
};

QRV_PROCEDURE("SP_IncluiFaturasNoCarneQuorvanel", kIncluiNoCarne, [](ProcCall& c) {
    // Writes a monthly installment for each month of the range that the booklet does not hold alive
    // (with change copies and links); the installments it holds stay as they are. Locks the
    // booklet's contract; refuses a range outside the booklet's year, or one in which no month is
    // missing. Returns the booklet's key, -1 when refused.
    const int idCarne = c.integer("@idCarne");
    const Carne carne = CarneDe(c.con, idCarne);
    const Periodo p = PeriodoDe(c);
    if (carne.idContrato == 0 || !p.valido() || p.inicio.year() != carne.ano || p.fim.year() != carne.ano ||
        !ValorPositivo(c, "@vlParcela"))
        return c.setOutput("@Retorno", -1);
    const std::optional<int> dia = DiaDoContratoTravado(c.con, carne.idContrato);
    if (!dia) return c.setOutput("@Retorno", -1);
    Query ja(c.con);
    ja.setSql(QStringLiteral("SELECT F.cdReferencia FROM qrvFaturaCarne FC INNER JOIN cntFatura F ON F.idFatura = FC.idFatura "
                             "WHERE FC.idCarne = :k AND F.flExcluida = 0"));
    ja.bind(QStringLiteral("k"), idCarne).open();
    QSet<QString> existentes;
    for (; !ja.eof(); ja.next()) existentes.insert(ja.asString(QStringLiteral("cdReferencia")).trimmed());
    QList<Parcela> faltantes;
    for (const Parcela& parcela : Mensais(p.inicio, p.fim, 1, *dia, c.money("@vlParcela")))
        if (!existentes.contains(parcela.referencia)) faltantes.push_back(parcela);
    if (faltantes.isEmpty()) return c.setOutput("@Retorno", -1);
    LancaParcelas(c.con, carne.idContrato, idCarne, faltantes, c.str("@nmLoginConectado").trimmed());
    c.setOutput("@Retorno", idCarne);
});

const qrv::db::Signature kParcelaUnica = {
    {"@idCarne", Int, In}, {"@prValor", Int, In}, {"@nmLogin", Str, In, 50}, {"@Retorno", Int, Out}};

QRV_PROCEDURE("SPUqrvCarneParcelaUnica2", kParcelaUnica, [](ProcCall& c) {
    // Releases the booklet's single installment after its deadline: its value becomes the booklet's
    // open monthly installments less the percentage, due on the server's date; change copy "U".
    // Locks the invoice; refuses a booklet without a live, unpaid single installment or a
    // percentage outside 0..100. Returns the invoice's key, -1 when refused.
    const int pr = c.integer("@prValor");
    Query q(c.con);
    q.setSql(QStringLiteral("SELECT FC.idFatura FROM qrvCarne CA INNER JOIN qrvFaturaCarne FC "
                            "ON FC.idFaturaCarne = CA.idParcelaUnica WHERE CA.idCarne = :k"));
    q.bind(QStringLiteral("k"), c.integer("@idCarne")).open();
    if (q.isEmpty() || pr < 0 || pr > 100) return c.setOutput("@Retorno", -1);
    const int idFatura = q.asInteger(QStringLiteral("idFatura"));
    const auto estado = qrv::registros::faturas::TravaFatura(c.con, idFatura);
    if (!estado || estado->excluida || estado->paga) return c.setOutput("@Retorno", -1);
    Query soma(c.con);
    soma.setSql(QStringLiteral("SELECT COALESCE(SUM(F.vlFatura), 0) AS vlTotal FROM qrvFaturaCarne FC "
                               "INNER JOIN cntFatura F ON F.idFatura = FC.idFatura "
                               "WHERE FC.idCarne = :k AND F.idFatura <> :f AND F.flExcluida = 0 AND F.dtPago IS NULL"));
    soma.bind(QStringLiteral("k"), c.integer("@idCarne")).bind(QStringLiteral("f"), idFatura).open();
    const qrv::Money valor = soma.asMoney(QStringLiteral("vlTotal")).mulDiv(100 - pr, 100).rounded(2);
    if (valor <= qrv::Money()) return c.setOutput("@Retorno", -1);
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET vlFatura = :v, dtVencimento = :d WHERE idFatura = :f"));
    u.bind(QStringLiteral("v"), QVariant::fromValue(valor))
        .bind(QStringLiteral("d"), QDateTime(c.con.serverNow().date(), QTime(0, 0)))
        .bind(QStringLiteral("f"), idFatura)
        .exec();
    qrv::registros::faturas::GravaCopiaDaFatura(c.con, idFatura, QStringLiteral("U"), c.str("@nmLogin"));
    c.setOutput("@Retorno", idFatura);
});

QRV_PROCEDURE("SPUqrvCarneparcelaUnicaNula", {{"@idCarne", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Clears the booklet's single installment (idParcelaUnica). @Retorno 1, or -1 when there is no
    // such booklet.
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvCarne SET idParcelaUnica = NULL WHERE idCarne = :c RETURNING idCarne"));
    q.bind(QStringLiteral("c"), c.integer("@idCarne")).open();
    c.setOutput("@Retorno", q.isEmpty() ? -1 : 1);
});

QRV_PROCEDURE("SPDqrvCarne", {{"@idCarne", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes the booklet and the links of its installments once none of them is live (the
    // installments themselves stay, marked deleted). Locks the booklet first. @Retorno 1, or -1
    // when refused (no such booklet, or a live installment left).
    const int id = c.integer("@idCarne");
    Query carne(c.con);
    if (!qrv::db::lockRow(carne, QStringLiteral("qrvCarne"), QStringLiteral("idCarne"), id, QStringLiteral("idContrato")))
        return c.setOutput("@Retorno", -1);
    Query vivas(c.con);
    vivas.setSql(QStringLiteral("SELECT 1 FROM qrvFaturaCarne FC INNER JOIN cntFatura F ON F.idFatura = FC.idFatura "
                                "WHERE FC.idCarne = :c AND ") + qrv::registros::faturas::FaturaViva(QStringLiteral("F")));
    vivas.bind(QStringLiteral("c"), id).open();
    if (!vivas.isEmpty()) return c.setOutput("@Retorno", -1);
    for (const char* sql : {"DELETE FROM qrvFaturaCarne WHERE idCarne = :c", "DELETE FROM qrvCarne WHERE idCarne = :c"}) {
        Query d(c.con);
        d.setSql(QLatin1String(sql));
        d.bind(QStringLiteral("c"), id).exec();
    }
    c.setOutput("@Retorno", 1);
});

}  // namespace
