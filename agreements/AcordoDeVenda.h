#pragma once
// The sale-installment agreement without its window: the five kinds and their debt-age conditions,
// the sale and its open installments priced by the interest and fine rule, the early-payment band,
// the new installments (one rule for the preview and the save), the save in one transaction and the
// slips after it.
#include "agreements/GravacaoDoAcordoManutencao.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qrv::db {
class Connection;
class Query;
}  // namespace qrv::db

namespace qrv::acordos {

// The kinds, as qrvTipoAcordo keeps them: the radio position plus 2.
enum class TipoAcordoVenda { Acordo = 2, ResgateComValoresPagos = 3, ResgateSemValoresPagos = 4, Antecipacao = 5, Migracao = 6 };
TipoAcordoVenda TipoDaPosicao(int posicao);
// The kind's caption ("Acordo", "Resgate com Valores Pagos", ...).
QString LegendaDoTipo(TipoAcordoVenda tipo);
// What was paid on the sale is subtracted from the amount (redemption with paid values, migration).
bool DescontaOPago(TipoAcordoVenda tipo);
// The commission of the redemption kinds.
bool GeraComissao(TipoAcordoVenda tipo);

// The parameter whose vlReal is the minimum and vlInteger the maximum debt age, in months.
inline constexpr int kParametroIdadeDaDivida = 9302;

// "1 mês", "18 meses", "1 ano", "5 anos": a count of months as the refusals name it.
QString TextoDeMeses(int meses);
// Why the kind is refused for a debt of `idade` months with the limits of the parameter (empty: it
// is accepted). Limits not configured refuse the redemption kinds.
QString RecusaPelaIdade(TipoAcordoVenda tipo, int idade, std::optional<int> minimo, std::optional<int> maximo);

// The sale as the agreement reads it.
struct VendaDoAcordo {
    int idVenda = 0;
    int idContrato = 0;  // 0: a sale without contract
    QString cdVenda;
    QString nmCliente, dsTelefones, dsEndereco, dsBairroCidade;
    QString cpfCNPJBoleto;
    bool PessoaFisica = true;
    int idEmpresa = 0, idFilial = 0, idLogradouro = 0;
    QString nnEndereco;
    int idStatusAnterior = 0;
    int idItem = 0;  // the sale's first item
    int IdadeTempoDivida = 0;
    std::optional<int> nnTempoMinimo, nnTempoMaximo;
};
std::optional<VendaDoAcordo> LeVendaDoAcordo(qrv::db::Connection& con, int idVenda);
// A sale holds one active agreement at a time: a second one waits until the first is paid off or
// cancelled.
inline const QString kRecusaVendaComAcordoAtivo = QStringLiteral("Venda com Acordo Ativo!\rQuite e/ou Cancele o Anterior");
// An agreement of the sale with status 1 (read on the caller's connection, under its locks when it
// holds them).
bool VendaTemAcordoAtivo(qrv::db::Connection& con, int idVenda);
// Everything paid on the sale's invoices.
Money ValorPagoDaVenda(qrv::db::Connection& con, int idVenda);

// One open installment with its interest and fine (the sale rates) and its last Bradesco slip.
struct ParcelaDaVenda {
    int idFatura = 0;
    QString cdReferencia;
    QDate dtVencimento;
    Money vlFatura, vlJuros, vlMulta, vlTotal;
    QString dsNossoNumero;
    int idBoleto = 0;  // 0: none
};
// The sale's open installments by due date; `somenteAVencer`: due from yesterday on. `antesDeAbrir`
// receives the query before it runs (the saved SQL texts).
QList<ParcelaDaVenda> LeParcelasDaVenda(qrv::db::Connection& con, int idVenda, bool somenteAVencer,
                                        const std::function<void(const qrv::db::Query&)>& antesDeAbrir = {});

// The early-payment discount in percent for `quantidade` installments of the item at the branch: the
// band of qrvParcelamentoJazigo whose lower bound is at most the quantity and whose upper bound (the
// next band's lower bound less 1; 9999 for the last) is at least it; 0 without one.
Money PercentualDeAntecipacao(qrv::db::Connection& con, int idFilial, int idItem, int quantidade);

// The due date of the installment `i` (0 the first) of a series starting at `primeiro`: the same day
// `i` months later, or that month's last day when it is shorter (31/01 -> 28/02 or 29/02 -> 31/03).
QDate VencimentoDaParcela(const QDate& primeiro, int i);

struct ParcelaDoAcordo {
    QString cdReferencia;  // "001", "002", ...
    QDate dtVencimento;
    Money vlParcela;
    bool entrada = false;
};
struct PlanoDoAcordo {
    Money vlNegociar;        // the amount to negotiate
    bool comEntrada = false;
    Money vlEntrada;
    QDate dtEntrada;         // the down payment's due date: the agreement's day
    QDate primeiroVencimento;
    int quantidade = 1;
};
// The split of what is left after the down payment over the quantity: each installment's share in
// whole cents rounded down, and the cents left over, which the first installment carries.
DivisaoDaParcela DivisaoDaSerie(const PlanoDoAcordo& plano);
// The installment value the window shows: the first of the series, as its invoice and slip carry it.
Money ValorDaParcela(const PlanoDoAcordo& plano);
// The down payment "001" (with one) and the series: each at VencimentoDaParcela from the first due
// date, split by DivisaoDaSerie, so the series sums to the amount less the down payment. Without a
// valid first due date only the down payment.
std::vector<ParcelaDoAcordo> ParcelasDoAcordo(const PlanoDoAcordo& plano);

// What the save writes.
struct AcordoDeVenda {
    TipoAcordoVenda tipo = TipoAcordoVenda::Acordo;
    int idVenda = 0;
    int idContrato = 0;
    int idStatusAnterior = 0;
    int idTipoFatura = 12;      // 11 plot sale, 12 item sale
    int idFilial = 0;
    QDate dtAcordo;
    QString dsAcordo;
    int idConsultor = 0;        // 0: none
    int idGerente = 0;          // 0: none
    bool flTerceirizada = false;
    int idUsuarioCadastro = 0;  // the outsourced company's user, or the logged-in user
    int idUsuarioLogado = 0;
    QString nmLogin;
    int idFormaPagamento = 0;
    std::vector<ParcelaDoAcordo> parcelas;
    QList<int> faturasSubstituidas;  // the ticked installments, in list order
};

struct NovaParcela {
    int idFatura = 0;
    QString cdReferencia;
    bool entrada = false;
};
struct ResultadoDoAcordoDeVenda {
    bool gravado = false;
    int idAcordo = 0;
    QString erro;  // why nothing was saved
    QList<NovaParcela> novas;
};

// The save on `con`, nested in the caller's transaction when there is one, all or nothing: the
// agreement (SPIqrvAcordo2), the commission of the redemption kinds with a consultant who has a
// career row (SPIcomComissao2), each new installment (SPIcntFatura, SPIqrvFaturaAcordo with its due
// date + 72 hours, SPIqrvFaturaVenda), each replaced one flagged deleted and recorded
// (SPUcntFaturaflExcluida2, SPIqrvFaturaAcordoExcluida), the contract history and, for the
// migration, the plan change. The installments to replace, then the sale, are locked first; an
// installment that an active agreement already holds is refused, and so is a sale that already has
// an active agreement (either saved at another workstation after this one chose the sale). A refusal
// names the step and installment; nothing then stays.
ResultadoDoAcordoDeVenda GravaAcordoDeVenda(qrv::db::Connection& con, const AcordoDeVenda& acordo);

// After the commit: the slips of the new installments (not the down payment) through the Bradesco
// route with the company's own-account settings, each in its own transaction; one line per
// installment left without a slip ("Parcela 002: reason").
QStringList GeraBoletosDoAcordoDeVenda(const PagadorDoAcordo& pagador, const QList<NovaParcela>& novas);
// After the commit: the slips of the replaced installments cancelled through the Bradesco route;
// one line per slip that could not be cancelled ("Parcela 03/2025: reason").
struct BoletoSubstituido {
    QString cdReferencia;
    int idBoleto = 0;
};
QStringList CancelaBoletosSubstituidos(const QList<BoletoSubstituido>& boletos);

}  // namespace qrv::acordos
