#include "agreements/JurosMulta.h"

#include "platform/core/Calendar.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <optional>
#include <utility>

namespace qrv::acordos {

namespace {
// Scales of the integer arithmetic: the value in ten-thousandths of a real (its stored precision),
// the rates in hundredths of a percent.
constexpr int64_t kPercentual = 100 * 100;                // 100 % in hundredths of a percent
constexpr int64_t kJurosParaCentavos = 100 * kPercentual; // (ten-thousandths × %%) -> cents
constexpr int64_t kMultaParaCentavos = kJurosParaCentavos * kPercentual;
// value + interest + fine = value × (100 % + m × prJuros) × (100 % + prMulta): one product, so the
// total is rounded once and not made of the rounded interest and fine.
constexpr int64_t kTotalParaCentavos = kMultaParaCentavos;

// Integer division of the SQL text `n` by `d`, rounded half away from zero (integer division
// truncates toward zero on both backends).
QString divisaoArredondada(const QString& n, int64_t d) {
    return QStringLiteral("(CASE WHEN (%1) < 0 THEN -((%2 - 2 * (%1)) / %3) ELSE (2 * (%1) + %2) / %3 END)")
        .arg(n).arg(d).arg(2 * d);
}

// The columns of the inputs taken once (SqlJurosMulta::SobreEntradas): the invoice's month count and
// value in ten-thousandths, the rates in hundredths of a percent.
const QString kColunaMeses = QStringLiteral("nnMesesJM");
const QString kColunaValor = QStringLiteral("nnValorJM");
const QString kColunaJuros = QStringLiteral("nnJurosJM");
const QString kColunaMulta = QStringLiteral("nnMultaJM");

QString nomeDoTipo(TipoJurosMulta tipo) {
    return tipo == TipoJurosMulta::Manutencao ? QStringLiteral("manutenção") : QStringLiteral("venda");
}

// The rates of the kind as stored; none when the row is missing or its rates were never set.
std::optional<TaxasJurosMulta> taxasGravadas(db::Connection& con, TipoJurosMulta tipo) {
    db::Query q(con);
    q.setSql(QStringLiteral("SELECT prJuros, prMulta FROM qrvParametroJurosMulta WHERE flManutencao = :fl"));
    q.bind(QStringLiteral("fl"), static_cast<int>(tipo)).open();
    if (q.eof() || q.isNull(QStringLiteral("prJuros")) || q.isNull(QStringLiteral("prMulta"))) return std::nullopt;
    return TaxasJurosMulta{q.asMoney(QStringLiteral("prJuros")), q.asMoney(QStringLiteral("prMulta"))};
}

// "Os percentuais de juros e multa de manutenção e de venda não estão cadastrados. ..."
QString mensagemDeTaxasAusentes(const QStringList& tipos) {
    return QStringLiteral("Os percentuais de juros e multa de %1 não estão cadastrados. Informe-os em Parâmetro Juros / Multa.")
        .arg(tipos.join(QStringLiteral(" e de ")));
}
}  // namespace

int MesesVencidos(const QDate& vencimento, const QDate& referencia) { return monthsOverdue(vencimento, referencia); }

ValoresJurosMulta CalculaJurosMulta(Money vlFatura, int meses, bool pago, const TaxasJurosMulta& taxas) {
    const Money valor = Money::fromCents(vlFatura.cents());
    if (pago || meses <= 0) return {Money(), Money(), valor};
    const int64_t juros = taxas.prJuros.cents();   // hundredths of a percent
    const int64_t multa = taxas.prMulta.cents();
    const int64_t jurosNosMeses = static_cast<int64_t>(meses) * juros;
    // Money::mulDiv rounds half away from zero over 128 bits; the results are counts of cents.
    const Money vlJuros = Money::fromCents(vlFatura.mulDiv(jurosNosMeses, kJurosParaCentavos).units());
    const Money vlMulta = Money::fromCents(
        vlFatura.mulDiv((kPercentual + jurosNosMeses) * multa, kMultaParaCentavos).units());
    const Money vlTotal = Money::fromCents(
        vlFatura.mulDiv((kPercentual + jurosNosMeses) * (kPercentual + multa), kTotalParaCentavos).units());
    return {vlJuros, vlMulta, vlTotal};
}

TaxasJurosMulta LeTaxasJurosMulta(db::Connection& con, TipoJurosMulta tipo) {
    const std::optional<TaxasJurosMulta> taxas = taxasGravadas(con, tipo);
    if (!taxas) throw db::DbError(mensagemDeTaxasAusentes({nomeDoTipo(tipo)}));
    return *taxas;
}

QString TaxasJurosMultaAusentes(db::Connection& con, const QList<TipoJurosMulta>& tipos) {
    QStringList ausentes;
    for (TipoJurosMulta tipo : tipos)
        if (!taxasGravadas(con, tipo)) ausentes << nomeDoTipo(tipo);
    return ausentes.isEmpty() ? QString() : mensagemDeTaxasAusentes(ausentes);
}

SqlJurosMulta::SqlJurosMulta(QString fatura, QString parametro)
    : m_fatura(std::move(fatura)), m_parametro(std::move(parametro)) {}

SqlJurosMulta SqlJurosMulta::SobreEntradas(QString fatura, QString parametro, QString fimMantido) {
    SqlJurosMulta r(std::move(fatura), std::move(parametro));
    r.m_fimMantido = std::move(fimMantido);
    return r;
}

QString SqlJurosMulta::Entradas() const {
    return QStringLiteral("%1 AS %2, %3 AS %4").arg(Meses(), kColunaMeses, valorEmUnidades(), kColunaValor);
}

SqlJurosMulta& SqlJurosMulta::NaReferencia(QString referencia) {
    m_referencia = std::move(referencia);
    return *this;
}

QString SqlJurosMulta::Juncao(TipoJurosMulta tipo) const {
    if (!m_fimMantido.isEmpty()) {
        // The settings row's rates in hundredths of a percent, as the rule reading the row converts them.
        const SqlJurosMulta doRegistro(m_fatura, QStringLiteral("TX"));
        return QStringLiteral("LEFT JOIN (SELECT %1 AS %2, %3 AS %4 FROM qrvParametroJurosMulta TX WHERE TX.flManutencao = %5%6) %7 ON 1 = 1")
            .arg(doRegistro.jurosEmCentesimos(), kColunaJuros, doRegistro.multaEmCentesimos(), kColunaMulta)
            .arg(static_cast<int>(tipo))
            .arg(m_fimMantido, m_parametro);
    }
    return QStringLiteral("LEFT JOIN qrvParametroJurosMulta %1 ON %1.flManutencao = %2")
        .arg(m_parametro).arg(static_cast<int>(tipo));
}

QString SqlJurosMulta::Meses() const {
    if (!m_fimMantido.isEmpty()) return QStringLiteral("%1.%2").arg(m_fatura, kColunaMeses);
    return QStringLiteral("fnRetornaMesesVencidos(%1.dtVencimento, %2)").arg(m_fatura, m_referencia);
}

QString SqlJurosMulta::vencida() const {
    return QStringLiteral("%1.dtPago IS NULL AND %2 > 0").arg(m_fatura, Meses());
}

QString SqlJurosMulta::valorEmUnidades() const {
    if (!m_fimMantido.isEmpty()) return QStringLiteral("%1.%2").arg(m_fatura, kColunaValor);
    return QStringLiteral("CAST(ROUND(%1.vlFatura * 10000) AS BIGINT)").arg(m_fatura);
}

QString SqlJurosMulta::taxaEmCentesimos(const QString& coluna, const QString& convertida) const {
    if (!m_fimMantido.isEmpty()) return QStringLiteral("%1.%2").arg(m_parametro, convertida);
    return QStringLiteral("CAST(ROUND(%1.%2 * 100) AS BIGINT)").arg(m_parametro, coluna);
}

QString SqlJurosMulta::jurosEmCentesimos() const { return taxaEmCentesimos(QStringLiteral("prJuros"), kColunaJuros); }

QString SqlJurosMulta::multaEmCentesimos() const { return taxaEmCentesimos(QStringLiteral("prMulta"), kColunaMulta); }

QString SqlJurosMulta::JurosCentavos() const {
    const QString n = QStringLiteral("%1 * %2 * %3").arg(valorEmUnidades(), Meses(), jurosEmCentesimos());
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(vencida(), divisaoArredondada(n, kJurosParaCentavos));
}

QString SqlJurosMulta::MultaCentavos() const {
    const QString n = QStringLiteral("%1 * (%2 + %3 * %4) * %5")
                          .arg(valorEmUnidades())
                          .arg(kPercentual)
                          .arg(Meses(), jurosEmCentesimos(), multaEmCentesimos());
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(vencida(), divisaoArredondada(n, kMultaParaCentavos));
}

QString SqlJurosMulta::valorCentavos() const { return divisaoArredondada(valorEmUnidades(), 100); }

QString SqlJurosMulta::TotalCentavos() const {
    const QString n = QStringLiteral("%1 * (%2 + %3 * %4) * (%2 + %5)")
                          .arg(valorEmUnidades())
                          .arg(kPercentual)
                          .arg(Meses(), jurosEmCentesimos(), multaEmCentesimos());
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)")
        .arg(vencida(), divisaoArredondada(n, kTotalParaCentavos), valorCentavos());
}

SqlJurosMulta::Somas SqlJurosMulta::SomasCentavos() const {
    const auto soma = [](const QString& centavos) { return QStringLiteral("SUM(%1)").arg(centavos); };
    return {soma(JurosCentavos()), soma(MultaCentavos()), soma(TotalCentavos())};
}

QString SqlJurosMulta::EmReais(const QString& centavos) { return QStringLiteral("(%1 / 100.0)").arg(centavos); }

QString SqlJurosMulta::Colunas() const {
    return QStringLiteral("%1 AS vlJuros, %2 AS vlMulta, %3 AS vlTotal")
        .arg(EmReais(JurosCentavos()), EmReais(MultaCentavos()), EmReais(TotalCentavos()));
}

}  // namespace qrv::acordos
