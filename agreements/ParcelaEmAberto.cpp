/*
 * Stores one unpaid installment by filling the parameters of SPIcntFatura from the caller's
 * struct, running it once and reading the new key back from @idFatura.
 */
#include "agreements/ParcelaEmAberto.h"

#include "platform/db/StoredProc.h"

namespace qrv::acordos {

int InsereParcelaEmAberto(qrv::db::Connection& con, const ParcelaEmAberto& p) {
    qrv::db::StoredProc fatura(con, QStringLiteral("SPIcntFatura"));
    // The caller's transaction covers this insert, so a failure in its later steps can undo the
    // installment too.
    fatura.setAtomic(false);
    fatura.setValue(QStringLiteral("@idContrato"), p.idContrato)
        .setValue(QStringLiteral("@cdReferencia"), p.cdReferencia)
        .setValue(QStringLiteral("@dtVencimento"), QDateTime(p.dtVencimento, QTime(0, 0)))
        .setValue(QStringLiteral("@dtPago"), QVariant())
        .setValue(QStringLiteral("@vlFatura"), QVariant::fromValue(p.vlFatura))
        .setValue(QStringLiteral("@vlDesconto"), QVariant())
        .setValue(QStringLiteral("@vlPago"), QVariant())
        .setValue(QStringLiteral("@flPlano"), false)
        .setValue(QStringLiteral("@idAcordo"), QVariant())
        .setValue(QStringLiteral("@idPessoaBaixa"), QVariant())
        .setValue(QStringLiteral("@idFilialBaixa"), QVariant())
        .setValue(QStringLiteral("@idTipoFatura"), p.idTipoFatura)
        .setValue(QStringLiteral("@nmLoginConectado"), p.nmLogin);
    fatura.execProc();
    // A return of -1 is a refusal; it becomes 0, so callers test for a key above zero.
    if (fatura.retorno() == -1) return 0;
    return fatura.asInteger(QStringLiteral("@idFatura"));
}

}  // namespace qrv::acordos
