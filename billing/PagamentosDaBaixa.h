#pragma once
// What a retroactive write-off records of how the invoices were paid: the documents the customer
// paid with (cheque, card, deposit, PIX), and the typed payments spread over the invoices. The
// spreading works in whole cents: documents first, in the order they were typed, then cash
// ("em espécie", payment type 1) for the rest.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

namespace qrv::faturas {

// The payment type of what no document covers: cash.
inline constexpr int kTipoPagamentoEmEspecie = 1;
// The widest description a typed payment keeps.
inline constexpr int kLarguraDaDescricaoDoPagamento = 50;

// An invoice of the write-off: its key and value.
struct TFatura {
    int idFatura = 0;
    qrv::Money vlFatura;
};

// A typed payment (finTipoPagamento): type, value, description.
struct TPagamento {
    int idTipoPagamento = 0;
    qrv::Money vlPagamento;
    QString dsPagamento;
};

// A payment type offered by the documents dialog.
struct TTipoPagamento {
    int idTipoPagamento = 0;
    int idFormaPagamentoAntiga = 0;  // the document's payment form (1 to 5)
    bool flExigeDadosDeposito = false;
    bool flExigeDadosCartao = false;
};

// One document of the payment, as the dialog keeps its row.
struct DocumentoDaBaixa {
    int idFormaPagamentoAntiga = 0;
    int idTipoPagamento = 0;
    QString nmTipoPagamento;
    qrv::Money vlPagamento;
    QString dsObservacoes;
    int idBancoDeposito = 0;
    QDateTime dtDeposito;  // invalid: none
    QString nmDepositante;
    QString cdAUT;
    QString cd4DigitosCartao;
};

// The share of payment `pagamento` (its index) allotted to invoice `fatura` (its index).
struct ParteDoPagamento {
    int fatura = 0;
    int pagamento = 0;
    qrv::Money valor;
};

// The spreading of the payments over the invoices.
struct RateioDosPagamentos {
    // The payments given, followed by the cash payment of what they leave uncovered (when any).
    std::vector<TPagamento> pagamentos;
    // The indexes of the payments the walk reached, in order: each gets its typed payment row, with
    // its full value, even when only part of it is allotted.
    std::vector<int> abertos;
    std::vector<ParteDoPagamento> partes;
};

// Walks the invoices in order, each taking from the current payment until its value is covered,
// moving to the next payment when one is used up; documents beyond the invoices' total are never
// reached. Zero-value payments allot nothing and are passed by. In whole cents.
RateioDosPagamentos RateiaPagamentos(const std::vector<TFatura>& faturas, std::vector<TPagamento> pagamentos);

// Writes the payment (dated `dtPagamento`, worth `total`, by `idUsuario`), its documents and its link
// to each invoice key above 0, on `con` inside the caller's transaction. Throws DbError naming the
// refusal of a procedure.
void GravaPagamentos(qrv::db::Connection& con, const std::vector<DocumentoDaBaixa>& documentos,
                     const QList<int>& idFaturas, qrv::Money total, const QDateTime& dtPagamento, int idUsuario);

// Writes the typed payments of the spreading (dated `agora`, by `idUsuario`) and their shares.
// Throws DbError naming the refusal of a procedure.
void RegistraFormasDePagamento(qrv::db::Connection& con, const std::vector<TFatura>& faturas,
                               const RateioDosPagamentos& rateio, const QDateTime& agora, int idUsuario);

}  // namespace qrv::faturas
