#pragma once
// The installment list of a product sale, as the user builds it group by group before the invoices
// are written: what is still to launch, what is launched, the discount given against its limit, the
// due dates of each group after those already listed. No widgets and no database: the installment
// window shows it and writes its rows.
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace qrv::contratos {

// The due date of the month after `anterior` on day `dia` (the typed first due date's day), or that
// month's last day when it is shorter.
QDate ProximoVencimento(const QDate& anterior, int dia);

// "001", "002", ...: the reference of the installment at place `posicao` (from 1) of the list.
QString ReferenciaDaParcela(int posicao);
// The place a reference of that form stands for ("007" is 7); none for a reference in another form.
std::optional<int> PosicaoDaParcela(const QString& referencia);

// The discount limit: `percentual` % of `total`, to four decimals.
qrv::Money LimiteDeDesconto(qrv::Money percentual, qrv::Money total);

// One installment of the list.
struct Parcela {
    int idFormaPagamento = 0;
    QString nmFormaPagamento;
    QDate dtVencimento;
    qrv::Money vlParcela;
    bool flEntrada = false;
};

// A group as typed: the form, how many installments of which value, the discount given with it and
// the first due date (nullopt: not a valid date).
struct GrupoDeParcelas {
    int idFormaPagamento = 0;
    QString nmFormaPagamento;
    int qtParcelas = 0;
    qrv::Money vlParcela;
    qrv::Money vlDesconto;
    std::optional<QDate> dtVencimento;
    bool flEntrada = false;
};

// Why a group is refused, in the order the checks run.
enum class RecusaDoGrupo {
    Nenhuma,
    SemFormaDePagamento,
    SemPrazo,
    DescontoAcimaDoLimite,
    SemValor,
    AcimaDoTotal,
    VencimentoInvalido,
    VencimentoNaoDepoisDoPrimeiro,
    VencimentoNaoDepoisDoUltimo,
};

class ParcelamentoDaVenda {
public:
    ParcelamentoDaVenda(qrv::Money total, qrv::Money limiteDeDesconto);

    qrv::Money aLancar() const { return m_aLancar; }
    qrv::Money lancado() const { return m_lancado; }
    qrv::Money descontoAplicado() const { return m_descontoAplicado; }
    qrv::Money limiteDeDesconto() const { return m_limite; }
    const std::vector<Parcela>& parcelas() const { return m_parcelas; }
    std::optional<QDate> vencMin() const { return m_vencMin; }
    std::optional<QDate> vencMax() const { return m_vencMax; }

    // A further discount of `desconto` would pass the limit.
    bool DescontoExcede(qrv::Money desconto) const { return m_limite < desconto + m_descontoAplicado; }
    RecusaDoGrupo Confere(const GrupoDeParcelas& g) const;
    // Appends the group's installments (it must have passed Confere), each due a month after the
    // one before, and counts its value and discount.
    void Inclui(const GrupoDeParcelas& g);
    // Takes the installment out, giving its value back to what is still to launch; the discount
    // given and the first and last due dates stay as they were.
    void Remove(int indice);
    // Nothing left to launch and at least one installment.
    bool Completo() const { return !m_parcelas.empty() && m_aLancar <= qrv::Money(); }

private:
    qrv::Money m_aLancar;
    qrv::Money m_lancado;
    qrv::Money m_descontoAplicado;
    qrv::Money m_limite;
    std::vector<Parcela> m_parcelas;
    std::optional<QDate> m_vencMin, m_vencMax;
};

}  // namespace qrv::contratos
