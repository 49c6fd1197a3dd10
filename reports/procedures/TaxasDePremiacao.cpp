// The pay bands of the awards, written only here:
// - SPIqrvComissaoCobradorTaxas, SPUqrvComissaoCobradorTaxas, SPDqrvComissaoCobradorTaxas: the
//   collectors' rates. A maintenance rate keeps no band and a plot-sale rate no plan flags; a second
//   maintenance rate of the same (associate, yearly, Tulom) set, a plot band overlapping another of
//   the same collector kind, or a lower bound above the upper one is refused with a message naming
//   the clash, so the collector award never finds two rates for one invoice.
// - SPIqrvFatorComissaoAcordo2, SPUqrvFatorComissaoAcordo2 (their parameters in two orders),
//   SPDqrvFatorComissaoAcordo: the agreement-received allowance bands. A start after the end, a
//   lower value above the upper one, or a band of one kind overlapping another of the same kind in an
//   overlapping period is refused the same way.
#include "platform/core/Money.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using namespace qrv::db;
using namespace qrv::db::sig;

namespace {

// ---- Collector rates ----------------------------------------------------------------------------

Signature assinaturaTaxaCobrador(ParamDir chave) {
    // The key's direction is the one difference between the insert and update signatures: Out
    // hands back the new number, In names the row to change. Both are built here so that a
    // parameter added for one reaches the other.
    return {{"@idComissao", Int, chave}, {"@idTipoComissao", Int}, {"@flTulom", Bool},      {"@flAnual", Bool},
            {"@vlComissao", sig::Money},      {"@qtdDe", Int},          {"@qtdAte", Int},        {"@flAssociado", Bool},
            {"@prComissao", sig::Money},      {"@Retorno", Int, Out}};
}

// The labels contain accented letters, as in "Cobrador Agência", so the literals are decoded as
// UTF-8 before they go into a message.
QString simNaoDaTaxa(bool v, const char* sim, const char* nao) { return QString::fromUtf8(v ? sim : nao); }

// The row as it is stored: a plot rate without plan flags, a maintenance rate without a band.
struct TaxaDoCobrador {
    // Stays 0 for a row still to be inserted. The clash queries use it to leave the row itself
    // out.
    int id = 0;
    // 1 is a plot-sale rate and 0 a maintenance rate; leTaxaDoCobrador lets no other value in.
    int tipo = 0;
    bool tulom = false;
    bool anual = false;
    bool associado = false;
    // Left as empty QVariants for a maintenance rate, so "no band" stays distinct from a band of 0
    // to 0.
    QVariant de;
    QVariant ate;
};

// Brings the call's parameters to the stored form once, so that the check and the write work on
// the same values. What does not belong to the kind is dropped: a call with kind 0 and @qtdDe 5
// yields an empty band, and one with kind 1 and @flAnual set yields anual = false. On an update
// this also clears the old band when a plot rate is turned into a maintenance one, because every
// column is rewritten.
TaxaDoCobrador leTaxaDoCobrador(const ProcCall& c, int id) {
    TaxaDoCobrador t;
    t.id = id;
    // Any code other than 1 counts as maintenance.
    t.tipo = c.integer(QStringLiteral("@idTipoComissao")) == 1 ? 1 : 0;
    t.tulom = c.flag(QStringLiteral("@flTulom"));
    if (t.tipo == 1) {
        // A missing bound becomes 0, the same reading that the COALESCE in the overlap query gives
        // to stored rows.
        t.de = c.isNull(QStringLiteral("@qtdDe")) ? QVariant(0) : QVariant(c.integer(QStringLiteral("@qtdDe")));
        t.ate = c.isNull(QStringLiteral("@qtdAte")) ? QVariant(0) : QVariant(c.integer(QStringLiteral("@qtdAte")));
    } else {
        t.anual = c.flag(QStringLiteral("@flAnual"));
        t.associado = c.flag(QStringLiteral("@flAssociado"));
    }
    return t;
}

// Refuses the row when a report could no longer tell which rate applies.
void confereTaxaDoCobrador(Connection& con, const TaxaDoCobrador& t) {
    // Both kinds of refusal name the collector, so the label is worked out before the branches
    // part.
    const QString cobrador = simNaoDaTaxa(t.tulom, "Cobrador TULOM", "Cobrador Agência");
    Query q(con);
    if (t.tipo == 0) {
        // The three flags give eight combinations, and each may hold one maintenance rate. The
        // value and the percentage take no part, so a second rate is refused even when it pays the
        // same amount. Excluding :id lets an existing rate be saved again without clashing with
        // itself.
        q.setSql(QStringLiteral("SELECT idComissao FROM qrvComissaoCobradorTaxas WHERE idTipoComissao = 0 AND flTulom = :tulom "
                                "AND flAnual = :anual AND flAssociado = :associado AND idComissao <> :id ORDER BY idComissao"));
        q.bind({{QStringLiteral("tulom"), t.tulom ? 1 : 0}, {QStringLiteral("anual"), t.anual ? 1 : 0},
                {QStringLiteral("associado"), t.associado ? 1 : 0}, {QStringLiteral("id"), t.id}});
        q.open();
        // The integer arg fills %1 first; the call with three strings then fills %2 to %4 in one
        // pass.
        if (!q.isEmpty())
            throw DbError(QString::fromUtf8("Já existe a taxa de manutenção nº %1 para %2, %3, %4.")
                              .arg(q.asInteger(QStringLiteral("idComissao")))
                              .arg(simNaoDaTaxa(t.associado, "Associado", "Particular"),
                                   simNaoDaTaxa(t.anual, "Parcela Anual", "Parcela Mensal"), cobrador));
        // Maintenance rates end here: their band is empty and must not reach the comparison of
        // bounds below.
        return;
    }
    const int de = t.de.toInt();
    const int ate = t.ate.toInt();
    // Equal bounds pass, which gives a band of a single value. This comes before the query because
    // the overlap test presumes that de <= ate.
    if (de > ate)
        throw DbError(QString::fromUtf8("O Valor De (%1) é maior que o Até (%2).").arg(de).arg(ate));
    // Two bands overlap when each starts no later than the other ends, and both ends belong to the
    // band. With 10 to 20 stored, a new 20 to 30 is refused, since 10 <= 30 and 20 <= 20; 21 to 30
    // passes, since 21 <= 20 fails. Neighbouring bands therefore must not share a bound. Tulom and
    // agency collectors are compared separately, so they may use the same bands.
    q.setSql(QStringLiteral("SELECT idComissao, qtdDe, qtdAte FROM qrvComissaoCobradorTaxas WHERE idTipoComissao = 1 "
                            "AND flTulom = :tulom AND idComissao <> :id AND COALESCE(qtdDe, 0) <= :ate AND :de <= COALESCE(qtdAte, 0) "
                            "ORDER BY qtdDe, idComissao"));
    q.bind({{QStringLiteral("tulom"), t.tulom ? 1 : 0}, {QStringLiteral("id"), t.id}, {QStringLiteral("de"), de},
            {QStringLiteral("ate"), ate}});
    q.open();
    // Only the first clash is named, the one with the lowest start; after correcting it the user
    // may meet another on the next save.
    if (!q.isEmpty())
        throw DbError(QString::fromUtf8("A faixa de %1 a %2 cruza a faixa de %3 a %4 (taxa de jazigo nº %5) do %6.")
                          .arg(de)
                          .arg(ate)
                          .arg(q.asInteger(QStringLiteral("qtdDe")))
                          .arg(q.asInteger(QStringLiteral("qtdAte")))
                          .arg(q.asInteger(QStringLiteral("idComissao")))
                          .arg(cobrador));
}

// Binds what the INSERT and the UPDATE have in common. Kind, flags and band come from the
// normalised row, while the value and percentage come straight from the call. :id is left out
// because the INSERT has no such parameter; the update binds it itself.
void ligaTaxaDoCobrador(Query& q, const ProcCall& c, const TaxaDoCobrador& t) {
    q.bind({{QStringLiteral("tipo"), t.tipo},
            {QStringLiteral("tulom"), t.tulom ? 1 : 0},
            {QStringLiteral("anual"), t.anual ? 1 : 0},
            {QStringLiteral("associado"), t.associado ? 1 : 0},
            {QStringLiteral("valor"), c.value(QStringLiteral("@vlComissao"))},
            {QStringLiteral("de"), t.de},
            {QStringLiteral("ate"), t.ate},
            {QStringLiteral("pr"), c.value(QStringLiteral("@prComissao"))}});
}

// The check has to come before the INSERT, which sets no condition of its own on bands or
// duplicates. RETURNING makes the statement yield a row, hence open() rather than exec(). The new
// key goes out twice, in @idComissao, where the window's SetKey picks it up, and in @Retorno.
QRV_PROCEDURE("SPIqrvComissaoCobradorTaxas", assinaturaTaxaCobrador(Out), [](ProcCall& c) {
    const TaxaDoCobrador t = leTaxaDoCobrador(c, 0);
    confereTaxaDoCobrador(c.con, t);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvComissaoCobradorTaxas (idTipoComissao, flTulom, flAnual, flAssociado, vlComissao, qtdDe, "
                            "qtdAte, prComissao) VALUES (:tipo, :tulom, :anual, :associado, :valor, :de, :ate, :pr) RETURNING idComissao"));
    ligaTaxaDoCobrador(q, c, t);
    q.open();
    const int id = q.asInteger(QStringLiteral("idComissao"));
    c.setOutput(QStringLiteral("@idComissao"), id);
    c.setOutput(QStringLiteral("@Retorno"), id);
});

QRV_PROCEDURE("SPUqrvComissaoCobradorTaxas", assinaturaTaxaCobrador(In), [](ProcCall& c) {
    const int id = c.integer(QStringLiteral("@idComissao"));
    // The real key goes into the row so that the check skips the stored copy. Without it, widening
    // a band from 10-20 to 10-25 would clash with its own old version.
    const TaxaDoCobrador t = leTaxaDoCobrador(c, id);
    confereTaxaDoCobrador(c.con, t);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvComissaoCobradorTaxas SET idTipoComissao = :tipo, flTulom = :tulom, flAnual = :anual, "
                            "flAssociado = :associado, vlComissao = :valor, qtdDe = :de, qtdAte = :ate, prComissao = :pr "
                            "WHERE idComissao = :id"));
    ligaTaxaDoCobrador(q, c, t);
    q.bind(QStringLiteral("id"), id);
    // exec() is compared with 1, so a key that matches no row reports -1 instead of its number.
    c.setOutput(QStringLiteral("@Retorno"), q.exec() == 1 ? id : -1);
});

// Answers 1 for a deleted row, not its key as insert and update do, and -1 when no row had that
// key.
QRV_PROCEDURE("SPDqrvComissaoCobradorTaxas", {{"@idComissao", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvComissaoCobradorTaxas WHERE idComissao = :id"));
    q.bind(QStringLiteral("id"), c.value(QStringLiteral("@idComissao")));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() == 1 ? 1 : -1);
});

// ---- Agreement-received allowance bands ---------------------------------------------------------

const ParamSpec kChaveFatorOut{"@idFatorComissao", Int, Out};
// The key as an input, used by update and delete; the insert uses the Out variant above.
const ParamSpec kChaveFatorIn{"@idFatorComissao", Int, In};
// From here on each parameter is declared once, because insert and update list the same ones in
// different orders. Changing a type here changes it in both signatures.
const ParamSpec kVlDeFator{"@vlDe", sig::Money};
const ParamSpec kVlAteFator{"@vlAte", sig::Money};
const ParamSpec kPrFator{"@prFator", sig::Money};
const ParamSpec kInicioFator{"@dtInicio", DateTime};
const ParamSpec kFinalFator{"@dtFinal", DateTime};
const ParamSpec kManutencaoFator{"@flManutencao", Bool};
const ParamSpec kRetornoFator{"@Retorno", Int, Out};

// Refuses the band when a report could no longer tell which band applies to an agreement.
void confereFaixaDoAcordo(const ProcCall& c, int id) {
    // Only the day counts; any time of day in the parameters is dropped here and again in
    // ligaFaixaDoAcordo.
    const QDate inicio = c.dateTime(QStringLiteral("@dtInicio")).date();
    const QDate fim = c.dateTime(QStringLiteral("@dtFinal")).date();
    // Has to precede the order check: an invalid QDate sorts before every valid one, so a missing
    // start would pass as "not after the end".
    if (!inicio.isValid() || !fim.isValid()) throw DbError(QString::fromUtf8("Informe o início e o fim do período do fator."));
    // The same day at both ends is accepted and gives a period of one day.
    if (inicio > fim)
        throw DbError(QString::fromUtf8("O início (%1) é posterior ao fim (%2).")
                          .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy"))));
    const qrv::Money de = c.money(QStringLiteral("@vlDe"));
    const qrv::Money ate = c.money(QStringLiteral("@vlAte"));
    if (de > ate) throw DbError(QString::fromUtf8("O Valor De (%1) é maior que o Valor Até (%2).").arg(de.toPtBr(), ate.toPtBr()));
    Query q(c.con);
    // A clash needs both ranges to overlap, period and value, within one kind. Ends are included:
    // with 0,00 to 1.000,00 stored for 01/01 to 31/12, a band from 1.000,00 in those dates is
    // refused and one from 1.000,01 passes. The same values are free again from 01/01 of the next
    // year, since that day is later than the stored dtFinal.
    q.setSql(QStringLiteral("SELECT idFatorComissao, dtInicio, dtFinal, vlDe, vlAte FROM qrvFatorComissaoAcordo "
                            "WHERE flManutencao = :manutencao AND idFatorComissao <> :id AND dtInicio <= :fim AND :inicio <= dtFinal "
                            "AND vlDe <= :ate AND :de <= vlAte ORDER BY dtInicio, vlDe"));
    // The dates are compared at midnight, as ligaFaixaDoAcordo stores them, so a period that
    // starts on the last day of another is still caught.
    q.bind({{QStringLiteral("manutencao"), c.flag(QStringLiteral("@flManutencao")) ? 1 : 0},
            {QStringLiteral("id"), id},
            {QStringLiteral("inicio"), QDateTime(inicio, QTime(0, 0))},
            {QStringLiteral("fim"), QDateTime(fim, QTime(0, 0))},
            {QStringLiteral("de"), QVariant::fromValue(de)},
            {QStringLiteral("ate"), QVariant::fromValue(ate)}});
    q.open();
    if (q.isEmpty()) return;
    // The six texts are filled in one pass, and the later integer arg then takes the one place
    // left, %7. Only the first clash in date and value order is reported.
    throw DbError(QString::fromUtf8("A faixa de %1 a %2 cruza a faixa de %3 a %4 de %5 a %6 (fator nº %7) do mesmo tipo.")
                      .arg(de.toPtBr(), ate.toPtBr(), q.asMoney(QStringLiteral("vlDe")).toPtBr(), q.asMoney(QStringLiteral("vlAte")).toPtBr(),
                           q.asDateTime(QStringLiteral("dtInicio")).toString(QStringLiteral("dd/MM/yyyy")),
                           q.asDateTime(QStringLiteral("dtFinal")).toString(QStringLiteral("dd/MM/yyyy")))
                      .arg(q.asInteger(QStringLiteral("idFatorComissao"))));
}

// Fills the columns that insert and update share, cutting the dates to midnight as the check does.
// If the two differed, a stored end with a time of day would no longer compare as a whole day. The
// update adds :id itself.
void ligaFaixaDoAcordo(Query& q, const ProcCall& c) {
    q.bind({{QStringLiteral("inicio"), QDateTime(c.dateTime(QStringLiteral("@dtInicio")).date(), QTime(0, 0))},
            {QStringLiteral("fim"), QDateTime(c.dateTime(QStringLiteral("@dtFinal")).date(), QTime(0, 0))},
            {QStringLiteral("de"), c.value(QStringLiteral("@vlDe"))},
            {QStringLiteral("ate"), c.value(QStringLiteral("@vlAte"))},
            {QStringLiteral("pr"), c.value(QStringLiteral("@prFator"))},
            {QStringLiteral("manutencao"), c.flag(QStringLiteral("@flManutencao")) ? 1 : 0}});
}

QRV_PROCEDURE("SPIqrvFatorComissaoAcordo2",
              {kChaveFatorOut, kVlDeFator, kVlAteFator, kPrFator, kInicioFator, kFinalFator, kManutencaoFator, kRetornoFator},
              [](ProcCall& c) {
                  // 0 stands for a band that has no number yet.
                  confereFaixaDoAcordo(c, 0);
                  Query q(c.con);
                  q.setSql(QStringLiteral("INSERT INTO qrvFatorComissaoAcordo (dtInicio, dtFinal, vlDe, vlAte, prFator, flManutencao) "
                                          "VALUES (:inicio, :fim, :de, :ate, :pr, :manutencao) RETURNING idFatorComissao"));
                  ligaFaixaDoAcordo(q, c);
                  q.open();
                  // The generated key comes from the row that RETURNING yields, and is given both
                  // as the key parameter and as the result.
                  const int id = q.asInteger(QStringLiteral("idFatorComissao"));
                  c.setOutput(QStringLiteral("@idFatorComissao"), id);
                  c.setOutput(QStringLiteral("@Retorno"), id);
              });

QRV_PROCEDURE("SPUqrvFatorComissaoAcordo2",
              {kChaveFatorIn, kInicioFator, kFinalFator, kVlDeFator, kVlAteFator, kPrFator, kManutencaoFator, kRetornoFator},
              [](ProcCall& c) {
                  const int id = c.integer(QStringLiteral("@idFatorComissao"));
                  // Passing the band's own number lets a change such as 0-1.000 to 0-1.200 be
                  // tested against the other bands only.
                  confereFaixaDoAcordo(c, id);
                  Query q(c.con);
                  q.setSql(QStringLiteral("UPDATE qrvFatorComissaoAcordo SET dtInicio = :inicio, dtFinal = :fim, vlDe = :de, vlAte = :ate, "
                                          "prFator = :pr, flManutencao = :manutencao WHERE idFatorComissao = :id"));
                  ligaFaixaDoAcordo(q, c);
                  q.bind(QStringLiteral("id"), id);
                  // Gives the band's number when exactly one row changed, otherwise -1.
                  c.setOutput(QStringLiteral("@Retorno"), q.exec() == 1 ? id : -1);
              });

// Needs the key alone; a removal cannot create an overlap, so there is no check before it.
QRV_PROCEDURE("SPDqrvFatorComissaoAcordo", {kChaveFatorIn, kRetornoFator}, [](ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvFatorComissaoAcordo WHERE idFatorComissao = :id"));
    q.bind(QStringLiteral("id"), c.value(QStringLiteral("@idFatorComissao")));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() == 1 ? 1 : -1);
});

}  // namespace
