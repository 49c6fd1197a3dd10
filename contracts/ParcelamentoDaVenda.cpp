/*
 * Keeps the running sums and the rows of a sale's installment list in memory. A group must go
 * through Confere and be accepted before Inclui turns it into rows, because Inclui checks nothing
 * itself. Inclui moves value from what is still to launch to what is launched, and Remove moves it
 * back. Sums are rounded to four decimals as they are built.
 */
#include "contracts/ParcelamentoDaVenda.h"

using qrv::Money;

namespace qrv::contratos {

QDate ProximoVencimento(const QDate& anterior, int dia) {
    const QDate mes = QDate(anterior.year(), anterior.month(), 1).addMonths(1);
    // Day 31 after a January date gives 28 or 29 February, never an invalid date.
    return QDate(mes.year(), mes.month(), std::min(dia, mes.daysInMonth()));
}

QString ReferenciaDaParcela(int posicao) { return QStringLiteral("%1").arg(posicao, 3, 10, QLatin1Char('0')); }

std::optional<int> PosicaoDaParcela(const QString& referencia) {
    const QString r = referencia.trimmed();
    if (r.size() != 3) return std::nullopt;
    // Comparing characters admits only 0 to 9, so "+12" or "1a2" is no reference, though toInt
    // would accept the first.
    for (const QChar c : r)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return r.toInt();
}

// A percentual of 10 on a total of 250 gives 25.
Money LimiteDeDesconto(Money percentual, Money total) { return total.times(percentual).mulDiv(1, 100).rounded(4); }

ParcelamentoDaVenda::ParcelamentoDaVenda(Money total, Money limiteDeDesconto)
    : m_aLancar(total.rounded(4)), m_limite(limiteDeDesconto.rounded(4)) {}

RecusaDoGrupo ParcelamentoDaVenda::Confere(const GrupoDeParcelas& g) const {
    if (g.idFormaPagamento < 1) return RecusaDoGrupo::SemFormaDePagamento;
    if (g.qtParcelas < 1) return RecusaDoGrupo::SemPrazo;
    if (DescontoExcede(g.vlDesconto)) return RecusaDoGrupo::DescontoAcimaDoLimite;
    if (g.vlParcela <= Money()) return RecusaDoGrupo::SemValor;
    if ((g.vlParcela * g.qtParcelas).rounded(4) > m_aLancar) return RecusaDoGrupo::AcimaDoTotal;
    if (!g.dtVencimento || !g.dtVencimento->isValid()) return RecusaDoGrupo::VencimentoInvalido;
    // Inclui sets both dates whenever it adds rows, so a filled list has them. For a list from 10
    // January to 10 March, a group starting 10 January gets the first refusal, 10 February the
    // second, and 11 March passes.
    if (!m_parcelas.empty()) {
        if (*g.dtVencimento <= *m_vencMin) return RecusaDoGrupo::VencimentoNaoDepoisDoPrimeiro;
        if (*g.dtVencimento <= *m_vencMax) return RecusaDoGrupo::VencimentoNaoDepoisDoUltimo;
    }
    return RecusaDoGrupo::Nenhuma;
}

void ParcelamentoDaVenda::Inclui(const GrupoDeParcelas& g) {
    const Money total = (g.vlParcela * g.qtParcelas).rounded(4);
    // With 1000 to launch, 3 installments of 300 and a discount of 50 leave 50 to launch and 900
    // launched.
    m_aLancar = (m_aLancar - total - g.vlDesconto).rounded(4);
    m_lancado = (m_lancado + total).rounded(4);
    m_descontoAplicado = (m_descontoAplicado + g.vlDesconto).rounded(4);
    QDate vencimento = *g.dtVencimento;
    for (int i = 0; i < g.qtParcelas; ++i) {
        // The day comes from the typed date, not from the previous row: 31 January, 28 February,
        // then 31 March again instead of 28 March.
        if (i > 0) vencimento = ProximoVencimento(vencimento, g.dtVencimento->day());
        m_parcelas.push_back({g.idFormaPagamento, g.nmFormaPagamento, vencimento, g.vlParcela, g.flEntrada});
    }
    m_vencMin = m_parcelas.front().dtVencimento;
    m_vencMax = m_parcelas.back().dtVencimento;
}

// An index outside the list is ignored.
void ParcelamentoDaVenda::Remove(int indice) {
    if (indice < 0 || indice >= static_cast<int>(m_parcelas.size())) return;
    const Money valor = m_parcelas[indice].vlParcela;
    m_aLancar += valor;
    m_lancado -= valor;
    m_parcelas.erase(m_parcelas.begin() + indice);
}

}  // namespace qrv::contratos
