/*
 * Turns loaded installment options and a released discount into list rows. MontaLista builds
 * m_linhas in the order of m_opcoes, and RecalculaPersonalizada and RestauraLinha then change
 * those rows in place. DefineOpcoes and DefineDesconto do not refresh the rows, so MontaLista has
 * to follow them. The free functions below the class work only on their arguments.
 */
#include "contracts/CalculoDaVendaJazigo.h"

namespace qrv::contratos {

namespace {

// value / n to the cent.
Money PorParcela(Money valor, int n) { return n > 0 ? valor.mulDiv(1, n).rounded(2) : Money(); }

// value × percentage / 100.
Money Percentual(Money valor, Money percentual) { return valor.mulDiv(percentual.units(), 100 * Money::kScale); }

}  // namespace

void CalculoDaVendaJazigo::MontaLista(Money entradaPersonalizada) {
    m_linhas.clear();
    m_vlBase = Money();
    for (const OpcaoDeParcelamento& o : m_opcoes) {
        // The first option with a non-zero base sets the cash price for the whole list.
        if (m_vlBase.isZero()) m_vlBase = o.vlBase;
        LinhaDeParcela l;
        l.idParcelamento = o.idParcelamento;
        l.QtdParcela = o.QtdParcela;
        l.prcJuros = o.prcJuros;
        if (o.vlEntrada > Money()) {
            l.vlParcela = o.VlParcela;
            l.vlParcelaComDesconto = o.vlParcelaDesconto;
            l.Total = o.Total();
            l.vlEntradaFixa = o.vlEntrada;
        } else {
            if (m_desconto.valor > Money())
                l.vlDesconto = m_desconto.percentual ? Percentual(o.Total(), m_desconto.valor) : m_desconto.valor;
            // Ten installments of 110.00 make 1100.00; less a 10% discount of 110.00 and an entry
            // of 90.00, 900.00 remains, or 90.00 each.
            l.vlParcela = PorParcela(o.Total() - l.vlDesconto - entradaPersonalizada, o.QtdParcela);
            l.vlParcelaComDesconto =
                o.vlParcelaDesconto > Money() ? o.vlParcelaDesconto - l.vlDesconto : o.vlParcelaDesconto;
            // Rebuilt from the rounded installment so that the total matches what is charged:
            // 1000.00 in three gives 333.33 each and a total of 999.99.
            l.Total = l.vlParcela * o.QtdParcela + entradaPersonalizada;
        }
        m_linhas.push_back(l);
    }
}

void CalculoDaVendaJazigo::RecalculaPersonalizada(Money entradaPersonalizada) {
    for (LinhaDeParcela& l : m_linhas) {
        const Money juros = l.prcJuros.value_or(Money());
        Money total;
        if (juros > Money() && l.QtdParcela > 1) {
            const Money financiado = m_vlBase - entradaPersonalizada;
            total = financiado + Percentual(financiado, juros);
        } else {
            // Starts from the row's current total, which is overwritten below, so the rows must
            // come fresh from MontaLista before each call.
            total = l.Total - entradaPersonalizada;
        }
        l.vlParcela = PorParcela(total, l.QtdParcela);
        l.Total = total.rounded(2);
    }
}

// An index outside the list, such as -1, is ignored. The same index is used in both vectors, which
// holds only while the options are those MontaLista last read.
void CalculoDaVendaJazigo::RestauraLinha(int indice) {
    if (indice < 0 || indice >= static_cast<int>(m_linhas.size())) return;
    const OpcaoDeParcelamento& o = m_opcoes[static_cast<size_t>(indice)];
    m_linhas[static_cast<size_t>(indice)].vlParcela = o.VlParcela;
    m_linhas[static_cast<size_t>(indice)].Total = o.Total();
}

// The selected row's total matters only when no option brought a cash price; without a valid row
// the ceiling is zero.
Money CalculoDaVendaJazigo::TetoDaEntrada(int indice) const {
    if (m_vlBase > Money()) return m_vlBase;
    if (indice < 0 || indice >= static_cast<int>(m_linhas.size())) return Money();
    return m_linhas[static_cast<size_t>(indice)].Total;
}

// A rate set to zero gives "0.00 %", unlike a missing one.
QString TextoDosJuros(const std::optional<Money>& prcJuros) {
    if (!prcJuros) return QStringLiteral("0");
    return prcJuros->rounded(2).toDbString().chopped(2) + QStringLiteral(" %");
}

std::optional<Money> ValoresDaVenda::vlParcelaDesconto() const {
    // An installment already at or below the discounted value (a custom entry lowered it) has none.
    if (vlParcelaAdianta > Money() && vlParcelaAdianta < Valor) return Valor - vlParcelaAdianta;
    return std::nullopt;
}

Money ComissaoAposPremiacao(Money vlComissao, Money premiacao) {
    const Money c = vlComissao - premiacao;
    return c.isNegative() ? Money() : c;
}

// Equality passes in both tests: a discount equal to the price and 999 installments are accepted,
// 1000 are not. When both fail, only the discount is reported.
std::optional<QString> RecusaDaVenda(int parcelas, Money preco, Money desconto) {
    if (desconto > preco)
        return QStringLiteral("O Desconto (%1) é Maior que o Valor do Jazigo (%2)!").arg(desconto.toPtBr(), preco.toPtBr());
    if (parcelas > kMaximoDeParcelas)
        return QStringLiteral("Uma Venda de Jazigo Pode Ter no Máximo %1 Parcelas!").arg(kMaximoDeParcelas);
    return std::nullopt;
}

}  // namespace qrv::contratos
