#pragma once
// A negotiation folds open maintenance installments of one contract into one new maintenance
// invoice (type 10), with an optional percentage discount. The rules (no skipped installment, the
// discount in whole cents, the earliest reference), the save and the deletion live here, once; the
// windows only gather what the clerk chose.
//
// Save, one transaction: the new invoice (SPIcntFatura), its booklet link (SPIqrvFaturaCarne; an
// invoice outside any booklet keeps the contract's key instead), the negotiation (SPIqrvNegociacao)
// and, per replaced installment, its deleted flag (SPUcntFaturaflExcluida2, re-checked under a row
// lock: an installment paid, deleted or negotiated meanwhile refuses the whole save) and its link
// (SPIqrvFaturaNegociacao). The installments are locked before anything is written, and one that an
// active agreement holds refuses the save too. After the commit the replaced installments' live
// slips are cancelled.
//
// Deletion, one transaction: the paid state of the new invoice is read again under its lock, the
// replaced installments come back (SPUcntFaturaflExcluida2 false), the negotiation goes
// (SPDqrvNegociacao) and the new invoice is deleted (SPDcntFatura). After the commit the new
// invoice's live slip is cancelled.
#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qrv::db { class Connection; }

namespace qrv::acordos {

// Whether a ticked row has an unticked row right before it (ticks in list order, oldest first):
// the ticked installments must be the first ones, without a gap.
bool TemFaturaSalteada(const QList<bool>& marcadas);

// The amounts of the new invoice from the amount A of the ticked installments and the discount d in
// percent, in whole cents: D = round(A × d / 100), half away from zero; V = A − D.
struct ValoresDaNegociacao {
    Money vlNegociacao;  // A
    Money vlDesconto;    // D
    Money vlFatura;      // V
};
ValoresDaNegociacao CalculaNegociacao(Money vlNegociacao, Money prDesconto);

// The earliest of references "MM/YYYY" (by year, then month); empty for none.
QString ReferenciaMaisAntiga(const QStringList& referencias);

// Parameter 8842: from how many ticked installments a discount is offered, and the largest one.
struct LimiteDeDesconto {
    int QtdParcelaDesconto = 0;
    Money prDesconto;
};
LimiteDeDesconto LeLimiteDeDesconto(qrv::db::Connection& con);

// The header texts of the negotiation windows: the holder's name, telephones (with the formatted
// mobile), street " , " number, district " , " city - state, and the contract code.
struct TitularDaNegociacao {
    QString nmPessoa, Telefones, Endereco, BairroCidade, cdContrato;
};
TitularDaNegociacao LeTitularDaNegociacao(qrv::db::Connection& con, int idContrato);

struct Negociacao {
    int idContrato = 0;
    QDate dtNegociacao;
    int idUsuario = 0;
    QString nmLogin;
    QString dsObservacao;  // empty: none
    QString cdReferencia;
    QDate dtVencimento;
    int idCarne = 0;  // 0: the new invoice stays outside any booklet
    ValoresDaNegociacao valores;
    QList<int> faturas;  // the replaced installments, in list order
};

struct ResultadoDaNegociacao {
    bool gravado = false;
    int idNegociacao = 0;
    int idFatura = 0;  // the new invoice
    QString erro;      // why nothing was saved (technical detail, for the error text)
    QString recusa;    // when an installment refused the save: the clerk's text naming it
    QStringList boletosNaoCancelados;  // "MM/YYYY: nosso número" of each slip left live
};
ResultadoDaNegociacao GravaNegociacao(qrv::db::Connection& con, const Negociacao& negociacao);

enum class ExclusaoDaNegociacao { Excluida, Paga, Falhou };
struct ResultadoDaExclusao {
    ExclusaoDaNegociacao situacao = ExclusaoDaNegociacao::Falhou;
    QString erro;
    QStringList boletosNaoCancelados;
};
ResultadoDaExclusao ExcluiNegociacao(qrv::db::Connection& con, int idNegociacao, int idFaturaNova, const QString& nmLogin);

// Cancels the last slip of each invoice through its route (CancelarBoletos); one line per slip that
// was not cancelled: the invoice's reference and the slip's number.
QStringList CancelaBoletosDasFaturas(qrv::db::Connection& con, const QList<int>& faturas);

}  // namespace qrv::acordos
