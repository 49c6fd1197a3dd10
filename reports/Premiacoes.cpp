/*
 * Loads the collector rates and the agreement bands from their tables and matches invoices or paid
 * totals against them in memory. The matching functions run no query: they return pointers into
 * the vector they are given, so that vector must outlive the result and must not be changed
 * meanwhile. A search may find none, one or several entries, and they keep the order in which the
 * table was read.
 */
#include "reports/Premiacoes.h"

#include "platform/db/Query.h"

namespace qrv::relatorios {

Money PercentualNoCentavo(Money base, Money percentual) {
    // base (1/10000) × percentual (1/10000) / 100 is the amount in 1/10^10; one division to cents.
    constexpr int64_t kPorCentavo = 100LL * Money::kScale * 100LL;
    // For 200,00 at 2,5 the units are 2,000,000 and 25,000; their product divided by 100,000,000
    // is 500, read as cents: 5,00. Dividing once means rounding once.
    return Money::fromCents(base.mulDiv(percentual.units(), kPorCentavo).units());
}

std::vector<TaxaDeCobrador> TaxasDeCobrador(qrv::db::Connection& con) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT idComissao, idTipoComissao, flTulom, flAnual, flAssociado, vlComissao, qtdDe, qtdAte, prComissao "
                            "FROM qrvComissaoCobradorTaxas ORDER BY idComissao"));
    q.open();
    std::vector<TaxaDeCobrador> taxas;
    for (q.first(); !q.eof(); q.next()) {
        TaxaDeCobrador t;
        t.id = q.asInteger(QStringLiteral("idComissao"));
        // Type 1 marks a plot rate; any other type is matched as maintenance.
        t.jazigo = q.asInteger(QStringLiteral("idTipoComissao")) == 1;
        t.tulom = q.asInteger(QStringLiteral("flTulom")) != 0;
        t.anual = q.asInteger(QStringLiteral("flAnual")) != 0;
        t.associado = q.asInteger(QStringLiteral("flAssociado")) != 0;
        t.valor = q.asMoney(QStringLiteral("vlComissao"));
        t.de = q.asInteger(QStringLiteral("qtdDe"));
        t.ate = q.asInteger(QStringLiteral("qtdAte"));
        t.percentual = q.asMoney(QStringLiteral("prComissao"));
        taxas.push_back(t);
    }
    return taxas;
}

QList<const TaxaDeCobrador*> TaxasDaFatura(const std::vector<TaxaDeCobrador>& taxas, const FaturaDoCobrador& f) {
    QList<const TaxaDeCobrador*> achadas;
    for (const TaxaDeCobrador& t : taxas) {
        // Kind of invoice and kind of collector must agree in both cases; the remaining criteria
        // depend on the kind of invoice.
        if (t.jazigo != f.jazigo || t.tulom != f.tulom) continue;
        // A plot rate is chosen by the amount paid alone, and its annual and associate flags are
        // ignored. The upper bound is widened to 64 bits before 1 is added, so the largest int
        // cannot overflow.
        if (f.jazigo) {
            // qtdDe <= vlPago < qtdAte + 1: with bounds 100 and 199, from 100,00 to 199,99.
            if (f.vlPago < Money::fromInt(t.de) || f.vlPago >= Money::fromInt(static_cast<int64_t>(t.ate) + 1)) continue;
        } else if (t.anual != f.anual || t.associado != f.associado) {
            // For maintenance the amount plays no part; both flags must be equal.
            continue;
        }
        achadas << &t;
    }
    return achadas;
}

// Names the same criteria TaxasDaFatura compares, so the text shows what a rate was searched by:
// the amount for a plot, the two flags for maintenance.
QString DescricaoDaFatura(const FaturaDoCobrador& f) {
    const QString cobrador = f.tulom ? QStringLiteral("Cobrador TULOM") : QString::fromUtf8("Cobrador Agência");
    if (f.jazigo) return QString::fromUtf8("Jazigo, valor pago %1, %2").arg(f.vlPago.toPtBr(), cobrador);
    return QString::fromUtf8("Manutenção %1, %2, %3")
        .arg(f.associado ? QStringLiteral("Associado") : QStringLiteral("Particular"),
             f.anual ? QStringLiteral("Parcela Anual") : QStringLiteral("Parcela Mensal"), cobrador);
}

std::vector<FaixaDeAcordo> FaixasDoPeriodo(qrv::db::Connection& con, bool manutencao, const QDate& de, const QDate& ate) {
    qrv::db::Query q(con);
    // Dates are kept at midnight: a band that starts on or before the first day and ends on or after
    // the last day covers the whole period.
    q.setSql(QStringLiteral("SELECT idFatorComissao, dtInicio, dtFinal, vlDe, vlAte, prFator, flManutencao FROM qrvFatorComissaoAcordo "
                            "WHERE flManutencao = :manutencao AND dtInicio < :diaAposInicio AND dtFinal >= :ultimoDia "
                            "ORDER BY vlDe, idFatorComissao"));
    // For 1 to 31 March the band must start before 2 March 00:00 and end at 31 March 00:00 or
    // later. A band covering only part of the period is not returned.
    q.bind({{QStringLiteral("manutencao"), manutencao ? 1 : 0},
            {QStringLiteral("diaAposInicio"), QDateTime(de.addDays(1), QTime(0, 0))},
            {QStringLiteral("ultimoDia"), QDateTime(ate, QTime(0, 0))}});
    q.open();
    std::vector<FaixaDeAcordo> faixas;
    for (q.first(); !q.eof(); q.next()) {
        FaixaDeAcordo f;
        f.id = q.asInteger(QStringLiteral("idFatorComissao"));
        f.inicio = q.asDateTime(QStringLiteral("dtInicio")).date();
        f.fim = q.asDateTime(QStringLiteral("dtFinal")).date();
        f.de = q.asMoney(QStringLiteral("vlDe"));
        f.ate = q.asMoney(QStringLiteral("vlAte"));
        f.fator = q.asMoney(QStringLiteral("prFator"));
        f.manutencao = q.asInteger(QStringLiteral("flManutencao")) != 0;
        faixas.push_back(f);
    }
    return faixas;
}

// Both bounds are inclusive: a total of 100,00 matches a band from 0 to 100 and also one from 100
// to 200, the lower one first when the bands come from FaixasDoPeriodo.
QList<const FaixaDeAcordo*> FaixasDoValor(const std::vector<FaixaDeAcordo>& faixas, Money totalPago) {
    QList<const FaixaDeAcordo*> achadas;
    for (const FaixaDeAcordo& f : faixas)
        if (f.de <= totalPago && totalPago <= f.ate) achadas << &f;
    return achadas;
}

}  // namespace qrv::relatorios
