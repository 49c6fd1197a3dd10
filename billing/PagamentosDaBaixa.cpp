/*
 * Spreads the typed payments of a write-off over its invoices and records payments through stored
 * procedures. RateiaPagamentos only computes; its result goes to RegistraFormasDePagamento
 * together with the same invoice vector, because the shares point to invoices and payments by
 * index. GravaPagamentos writes a separate record: one payment, its documents and its invoice
 * links. Neither writer opens a transaction, and a refusal throws midway, so the caller's
 * transaction has to undo the rows already written.
 */
#include "billing/PagamentosDaBaixa.h"

#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

#include <algorithm>

namespace qrv::faturas {

namespace {

// Only a return of -1 counts as refusal. Callers read output keys after this returns, so a refused
// row never supplies a key to the rows that depend on it.
void ExecutaPagamento(qrv::db::StoredProc& sp) {
    sp.execProc();
    if (sp.retorno() == -1)
        throw qrv::db::DbError(QStringLiteral("O registro do pagamento foi recusado (%1).").arg(sp.procedureName()));
}

QVariant NuloSeVazio(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

// Example: invoices of 100.00 and 50.00 with one cheque of 120.00 add 30.00 in cash. The shares
// are 100.00 and 20.00 from the cheque, then 30.00 from the cash, and `abertos` holds 0 and 1.
RateioDosPagamentos RateiaPagamentos(const std::vector<TFatura>& faturas, std::vector<TPagamento> pagamentos) {
    int64_t documentos = 0, total = 0;
    for (const TPagamento& p : pagamentos) documentos += p.vlPagamento.cents();
    for (const TFatura& f : faturas) total += f.vlFatura.cents();
    // Cash goes in last, so the walk reaches it only after the documents are used up. With no
    // payments given, the whole total becomes cash.
    if (total > documentos)
        pagamentos.push_back({kTipoPagamentoEmEspecie, qrv::Money::fromCents(total - documentos), QString()});

    RateioDosPagamentos r;
    r.pagamentos = std::move(pagamentos);
    // Both variables outlive each invoice, so what is left of a payment carries over to the next
    // one.
    size_t cursor = 0;
    int64_t abertoDoPagamento = 0;
    for (size_t i = 0; i < faturas.size(); ++i) {
        int64_t restoDaFatura = faturas[i].vlFatura.cents();
        while (restoDaFatura > 0 && cursor < r.pagamentos.size()) {
            // Nothing left means the payment at the cursor has not been started. Its index enters
            // `abertos` here, once, and only when its value is above zero.
            if (abertoDoPagamento <= 0) {
                abertoDoPagamento = r.pagamentos[cursor].vlPagamento.cents();
                if (abertoDoPagamento <= 0) {
                    ++cursor;
                    continue;
                }
                r.abertos.push_back(static_cast<int>(cursor));
            }
            // Both sides are above zero here, so the share is too, and at least one of them drops
            // to zero. That is what makes the loop end.
            const int64_t parte = std::min(restoDaFatura, abertoDoPagamento);
            restoDaFatura -= parte;
            abertoDoPagamento -= parte;
            r.partes.push_back({static_cast<int>(i), static_cast<int>(cursor), qrv::Money::fromCents(parte)});
            if (abertoDoPagamento <= 0) ++cursor;
        }
    }
    return r;
}

void GravaPagamentos(qrv::db::Connection& con, const std::vector<DocumentoDaBaixa>& documentos,
                     const QList<int>& idFaturas, qrv::Money total, const QDateTime& dtPagamento, int idUsuario) {
    // The payment goes first because its generated key is needed by every document and link below.
    qrv::db::StoredProc pagamento(con, QStringLiteral("SPITbgPagamento"));
    pagamento.setValue(QStringLiteral("@dtPagamento"), dtPagamento)
        .setValue(QStringLiteral("@vlPagamento"), QVariant::fromValue(total))
        .setValue(QStringLiteral("@idUsuario"), idUsuario);
    ExecutaPagamento(pagamento);
    const int idPagamento = pagamento.asInteger(QStringLiteral("@idPagamento"));
    for (const DocumentoDaBaixa& d : documentos) {
        qrv::db::StoredProc doc(con, QStringLiteral("SPItbgPagamentoDoc3"));
        // Optional details go as null when absent: a bank key of 0 or less, an invalid date or a
        // blank text. The remarks are passed as typed.
        doc.setValue(QStringLiteral("@idPagamento"), idPagamento)
            .setValue(QStringLiteral("@idFormaPagamento"), d.idFormaPagamentoAntiga)
            .setValue(QStringLiteral("@vlPagamento"), QVariant::fromValue(d.vlPagamento))
            .setValue(QStringLiteral("@dsObservacoes"), d.dsObservacoes)
            .setValue(QStringLiteral("@idBancoDeposito"), d.idBancoDeposito > 0 ? QVariant(d.idBancoDeposito) : QVariant())
            .setValue(QStringLiteral("@dtDeposito"), d.dtDeposito.isValid() ? QVariant(d.dtDeposito) : QVariant())
            .setValue(QStringLiteral("@nmDepositante"), NuloSeVazio(d.nmDepositante))
            .setValue(QStringLiteral("@cdAUT"), NuloSeVazio(d.cdAUT))
            .setValue(QStringLiteral("@cd4DigitosCartao"), NuloSeVazio(d.cd4DigitosCartao));
        ExecutaPagamento(doc);
    }
    for (int idFatura : idFaturas) {
        if (idFatura <= 0) continue;
        qrv::db::StoredProc link(con, QStringLiteral("SPITbgFaturaPagamento"));
        link.setValue(QStringLiteral("@idFatura"), idFatura).setValue(QStringLiteral("@idPagamento"), idPagamento);
        ExecutaPagamento(link);
    }
}

void RegistraFormasDePagamento(qrv::db::Connection& con, const std::vector<TFatura>& faturas,
                               const RateioDosPagamentos& rateio, const QDateTime& agora, int idUsuario) {
    // The key of each payment already written, by index; 0 means not yet. A payment split over two
    // invoices thus gets one row and two links.
    std::vector<int> idDoPagamento(rateio.pagamentos.size(), 0);
    for (const ParteDoPagamento& parte : rateio.partes) {
        // A reference, so the key stored below is found again by the payment's later shares.
        int& id = idDoPagamento[static_cast<size_t>(parte.pagamento)];
        if (id == 0) {
            const TPagamento& p = rateio.pagamentos[static_cast<size_t>(parte.pagamento)];
            qrv::db::StoredProc sp(con, QStringLiteral("SPIfinPagamento"));
            sp.setValue(QStringLiteral("@dtPagamento"), agora)
                .setValue(QStringLiteral("@vlPagamento"), QVariant::fromValue(p.vlPagamento))
                .setValue(QStringLiteral("@idUsuario"), idUsuario)
                .setValue(QStringLiteral("@idTipoPagamento"), p.idTipoPagamento)
                .setValue(QStringLiteral("@dsPagamento"), p.dsPagamento.left(kLarguraDaDescricaoDoPagamento));
            ExecutaPagamento(sp);
            id = sp.asInteger(QStringLiteral("@idPagamento"));
        }
        qrv::db::StoredProc sp(con, QStringLiteral("SPIfinFaturaPagamento"));
        // The index is valid only for the vector the spreading was computed from, in the same
        // order.
        sp.setValue(QStringLiteral("@idFatura"), faturas[static_cast<size_t>(parte.fatura)].idFatura)
            .setValue(QStringLiteral("@idPagamento"), id)
            .setValue(QStringLiteral("@vlPago"), QVariant::fromValue(parte.valor))
            .setValue(QStringLiteral("@idEstorno"), QVariant());
        ExecutaPagamento(sp);
    }
}

}  // namespace qrv::faturas
