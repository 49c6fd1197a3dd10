/*
 * Cancels one debit in a single transaction: it is deleted with its waiting registration while
 * none was sent, otherwise a "1" is queued for the next file. The public functions that take only
 * identifiers go through cancelaNoDM, which finds the bank, adds the connection and the user and
 * shows errors; CancelaDebito opens the transaction and cancela does the work. Table and procedure
 * names are built from the bank's prefix, so one body serves every bank. The locks are taken
 * before the movements are counted, so the decision rests on counts that others cannot change
 * before the commit.
 */
#include "banking/CancelamentoDeDebito.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "banking/ErrosDeBoleto.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace qrv::boleto {

namespace {

using qrv::db::Query;

ResultadoDoCancelamentoDeDebito cancela(qrv::db::Connection& con, const BancoDeDebito& banco, int idDebito,
                                        int idUsuario) {
    Query debito(con);
    // A prefix "Abc" gives the tables "AbcDebito" and "AbcDebitoArquivoRemessa", and below the
    // procedures "SPDAbcDebito" and "SPIAbcDebitoArquivoRemessa". No row means that the debit does
    // not exist or was deleted meanwhile.
    if (!qrv::db::lockRow(debito, banco.prefixo + QStringLiteral("Debito"), QStringLiteral("idDebito"), idDebito,
                          QStringLiteral("idDebito")))
        return ResultadoDoCancelamentoDeDebito::NadaFeito;
    const QString m = banco.prefixo + QStringLiteral("DebitoArquivoRemessa");
    // Its movements too: the remittance run, outside this program, takes a waiting registration into
    // its file without touching the debit. Once they are locked, a file that took the registration
    // meanwhile was committed and is read below (the debit then gets a "1", never deleted), or it
    // waits for this cancellation.
    Query movimentos(con);
    qrv::db::lockRow(movimentos, m, QStringLiteral("idDebito"), idDebito, QStringLiteral("idDebito"));
    Query q(con);
    q.add(QStringLiteral("SELECT (SELECT MIN(M.idDebitoArquivoRemessa) FROM %1 M WHERE M.idDebito = :d "
                         "AND M.cdMovimento = '0' AND M.idArquivoRemessa IS NULL) AS idDebitoArquivoRemessa,")
              .arg(m));
    q.add(QStringLiteral("       (SELECT COUNT(*) FROM %1 M WHERE M.idDebito = :d AND M.cdMovimento = '0' "
                         "AND M.idArquivoRemessa IS NULL) AS qtdRegistrosNaoEnviados,")
              .arg(m));
    q.add(QStringLiteral("       (SELECT COUNT(*) FROM %1 M WHERE M.idDebito = :d AND M.cdMovimento = '0' "
                         "AND M.idArquivoRemessa IS NOT NULL) AS qtdRegistrosEnviados,")
              .arg(m));
    // Despite its name this counts waiting "1" movements as well as sent ones, which is what keeps
    // a second request from queueing another.
    q.add(QStringLiteral("       (SELECT COUNT(*) FROM %1 M WHERE M.idDebito = :d AND M.cdMovimento = '1') "
                         "AS qtdCancelamentosEnviados")
              .arg(m));
    q.bind(QStringLiteral("d"), idDebito);
    // The user's id arrives as a parameter, so CancelaDebito can run without objLocal; the SQL
    // text is then not saved.
    if (!banco.arquivoDoTextoSQL.isEmpty() && objLocal) objLocal->SalvaTextoSQL(q, banco.arquivoDoTextoSQL);
    q.open();
    const int enviados = q.asInteger(QStringLiteral("qtdRegistrosEnviados"));
    // A single sent registration rules out deletion, even when another still waits.
    if (enviados == 0) {
        // Tested before the key is used: with no waiting registration the MIN above is NULL and
        // there is nothing to delete.
        if (q.asInteger(QStringLiteral("qtdRegistrosNaoEnviados")) == 0) return ResultadoDoCancelamentoDeDebito::NadaFeito;
        qrv::db::StoredProc mov(con, QStringLiteral("SPD%1DebitoArquivoRemessa").arg(banco.prefixo));
        mov.setValue(QStringLiteral("@idDebitoArquivoRemessa"), q.asInteger(QStringLiteral("idDebitoArquivoRemessa")))
            .execProc();
        qrv::db::StoredProc deb(con, QStringLiteral("SPD%1Debito").arg(banco.prefixo));
        deb.setValue(QStringLiteral("@idDebito"), idDebito).execProc();
        return ResultadoDoCancelamentoDeDebito::Excluido;
    }
    // With one registration sent, the first call queues a "1" (0 < 1) and the next does nothing (1
    // >= 1). If the debit is registered and sent again, the counts are 2 and 1 and a new "1" is
    // allowed.
    if (q.asInteger(QStringLiteral("qtdCancelamentosEnviados")) >= enviados)
        return ResultadoDoCancelamentoDeDebito::NadaFeito;
    qrv::db::StoredProc ins(con, QStringLiteral("SPI%1DebitoArquivoRemessa").arg(banco.prefixo));
    // The null file id marks the movement as waiting for a remittance file.
    ins.setValue(QStringLiteral("@idDebito"), idDebito)
        .setValue(QStringLiteral("@idArquivoRemessa"), QVariant())
        .setValue(QStringLiteral("@cdMovimento"), QStringLiteral("1"))
        .setValue(QStringLiteral("@dtMovimento"), con.serverNow())
        .setValue(QStringLiteral("@idUsuarioMovimento"), idUsuario)
        .execProc();
    return ResultadoDoCancelamentoDeDebito::CancelamentoNaFila;
}

// False stands for an unknown bank, nothing to do and an error alike; only the error shows a
// message.
bool cancelaNoDM(int idBancoDebito, int idDebito) {
    const BancoDeDebito* banco = BancoDeDebitoPorId(idBancoDebito);
    if (!banco) return false;
    try {
        return CancelaDebito(DM->ADOConnection1, *banco, idDebito, objLocal->idUsuario) !=
               ResultadoDoCancelamentoDeDebito::NadaFeito;
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ERRO: ") + MensagemDoErro(e), true);
        return false;
    }
}

}  // namespace

// Errors reach the caller as exceptions here, unlike in the functions below, which show them and
// return false.
ResultadoDoCancelamentoDeDebito CancelaDebito(qrv::db::Connection& con, const BancoDeDebito& banco, int idDebito,
                                              int idUsuario) {
    return qrv::db::inTransaction(con, [&] { return cancela(con, banco, idDebito, idUsuario); });
}

// The numbers are the identifiers that BancoDeDebitoPorId looks up, so they must agree with its
// table.
bool CancelarDebitoCaixa(int idDebito) { return cancelaNoDM(1, idDebito); }
bool CancelarDebitoBradesco(int idDebito) { return cancelaNoDM(2, idDebito); }
bool CancelarDebitoItau(int idDebito) { return cancelaNoDM(3, idDebito); }
bool CancelarDebitoBB(int idDebito) { return cancelaNoDM(4, idDebito); }
bool CancelarDebito(int idBancoDebito, int idDebito) { return cancelaNoDM(idBancoDebito, idDebito); }

}  // namespace qrv::boleto
