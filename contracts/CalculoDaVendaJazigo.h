#pragma once
// The arithmetic of a plot sale: the installment options of an item as the sale dialog lists them
// (released discount, custom or fixed entry, interest over the cash price) and the values the sale
// from the contract sends on (item price, sale value, per-installment discount, commission after the
// referral award). No database, no widgets: the dialog and the contract window only move values.
#include "platform/core/Money.h"

#include <QString>
#include <optional>
#include <vector>

namespace qrv::contratos {

// One installment option as loaded for the chosen item (current or old values already chosen).
struct OpcaoDeParcelamento {
    int idParcelamento = 0;
    int idItem = 0;
    int QtdParcela = 0;
    Money VlParcela;
    Money vlParcelaDesconto;       // installment with discount, 0 when none
    Money vlEntrada;               // fixed entry, 0 when none
    Money vlComissao;
    std::optional<Money> prcJuros; // interest %, none when not set
    Money vlBase;                  // the item's cash price (its one-installment option, or this option's total)
    Money Total() const { return VlParcela * QtdParcela + vlEntrada; }
};

// A row of the option list, with the raw values behind its texts.
struct LinhaDeParcela {
    int idParcelamento = 0;
    int QtdParcela = 0;
    Money vlParcela;
    Money vlParcelaComDesconto;
    Money Total;
    Money vlEntradaFixa;           // 0: the option has no fixed entry ("-")
    Money vlDesconto;              // the released discount given on this option
    std::optional<Money> prcJuros;
    bool TemEntradaFixa() const { return vlEntradaFixa > Money(); }
};

// A discount released for the contract: a percentage of the option's total, or a value.
struct DescontoLiberado {
    bool percentual = false;
    Money valor;
};

class CalculoDaVendaJazigo {
public:
    void DefineOpcoes(std::vector<OpcaoDeParcelamento> opcoes) { m_opcoes = std::move(opcoes); }
    void DefineDesconto(DescontoLiberado d) { m_desconto = d; }
    const std::vector<OpcaoDeParcelamento>& Opcoes() const { return m_opcoes; }
    const std::vector<LinhaDeParcela>& Linhas() const { return m_linhas; }
    // The cash price: the base of interest and the ceiling of a custom entry.
    Money vlBase() const { return m_vlBase; }

    // The list from the loaded options: options with a fixed entry as stored, the others with the
    // discount and the custom entry taken off and spread over their installments.
    void MontaLista(Money entradaPersonalizada);
    // "Personalizada": every row's total is the interest-bearing remainder of the cash price when the
    // option charges interest over more than one installment, else its total less the entry.
    void RecalculaPersonalizada(Money entradaPersonalizada);
    // "Entrada Fixa": the row goes back to the option's stored installment and total.
    void RestauraLinha(int indice);
    // The largest custom entry allowed with row `indice` selected.
    Money TetoDaEntrada(int indice) const;

private:
    std::vector<OpcaoDeParcelamento> m_opcoes;
    std::vector<LinhaDeParcela> m_linhas;
    DescontoLiberado m_desconto;
    Money m_vlBase;
};

// "2.50 %" (two decimals with a point) or "0" when the option has no rate.
QString TextoDosJuros(const std::optional<Money>& prcJuros);

// The values the sale from the contract writes, from what the sale dialog hands back.
struct ValoresDaVenda {
    int Qtd = 0;
    Money Valor;             // installment
    Money Entrada;
    Money Desconto;
    Money vlParcelaAdianta;  // installment with discount, 0 when none
    // The item's price before discount: Qtd × Valor + Entrada + Desconto.
    Money vlItem() const { return Valor * Qtd + Entrada + Desconto; }
    // What is sold: the item's price less the discount.
    Money vlVenda() const { return vlItem() - Desconto; }
    // The discount of an installment paid on time; none when the option has no discounted value
    // below the installment.
    std::optional<Money> vlParcelaDesconto() const;
};

// The salesman's commission after the referral award, never below 0.
Money ComissaoAposPremiacao(Money vlComissao, Money premiacao);

// The most installments a plot sale holds: their references have three digits ("001" to "999").
inline constexpr int kMaximoDeParcelas = 999;

// Why a plot sale of `parcelas` installments, priced `preco` before a discount of `desconto`, cannot
// be written (a discount above the price, more installments than kMaximoDeParcelas); nullopt when it
// can. The sale dialog asks it before "Gravar" closes, the sale procedure again before writing.
std::optional<QString> RecusaDaVenda(int parcelas, Money preco, Money desconto);

}  // namespace qrv::contratos
