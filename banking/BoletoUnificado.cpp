/*
 * Routes the making of a slip to its bank's generator and carries a cancellation through to the
 * bank's answer when the route writes slips off online. Making a slip is a plain dispatch on the
 * route's generator. A cancellation first goes to CancelaBoletoNoDM, which writes the local
 * movement; for an online route, a callback registered with afterCommit then asks BV and removes
 * that movement again if the bank does not confirm. Failures end in a message box or in the lines
 * that all copies of a BaixasNoBanco share, which is how a callback that runs late still reaches
 * the caller's list.
 */
#include "banking/BoletoUnificado.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "banking/Banco.h"
#include "banking/BoletoPixItau.h"
#include "banking/BoletoSantander.h"
#include "banking/CancelamentoDeBoleto.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/FinBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RotasDeBoleto.h"
#include "platform/db/StoredProc.h"

#include <optional>

namespace qrv::boleto {

bool GerarBoleto(int idBanco, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                 const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                 QString& mensagem) {
    mensagem.clear();
    const RotaDeBoleto* rota = RotaPorId(idBanco);
    if (!rota) return false;
    // The suffix picks the route's own group of settings: "BOLETO ADM" and " SANTANDER" give
    // "BOLETO ADM SANTANDER". The API route does not use it and passes the route's bank account id
    // instead.
    const QString prefixoDaRota = prefixo + rota->sufixoDosParametros;
    switch (rota->gerador) {
    case Gerador::Bradesco:
    case Gerador::BB:
    case Gerador::Grafeno:
    case Gerador::Sofisa:
    case Gerador::Safra:
    case Gerador::C6:
        // The classic route, told the bank by its identifier (no discount on these routes).
        return GeraBoletoClassico(idBanco, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                                  nnEnderecoSacado, idFilial, prefixoDaRota, Money(), QDate(), mensagem);
    case Gerador::Santander:
        return GeraBoletoSantander(idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado, nnEnderecoSacado,
                                   idFilial, prefixoDaRota, mensagem);
    case Gerador::Itau:
        return GeraBoletoItau(idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado, nnEnderecoSacado, idFilial,
                              prefixoDaRota, mensagem);
    case Gerador::Api:
        return GeraBoletoAPI(rota->idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                             nnEnderecoSacado, idFilial, mensagem);
    // These are listed by name, with no default label, so that a compiler that checks enum
    // switches can point out a generator added later without a case.
    case Gerador::Nenhum:
    case Gerador::Proprio: return false;
    }
    return false;
}

namespace {

// After the commit of the "02" `idCancelamento` of the route `idBanco`: BV writes the slip off, or the
// "02" is removed. "" when the bank confirmed it, otherwise why not.
QString pedeBaixaNoBV(int idBanco, int idBoleto, int idCancelamento) {
    QString motivo;
    try {
        const fin::TBoletoPIX baixa = CancelaBoletoPIX_BV(idBoleto);
        if (baixa.PostResult) return {};
        motivo = baixa.PostError;
        // The callers put their own text in front of the reason, so "Erro: título inexistente" is
        // cut to "título inexistente".
        if (motivo.startsWith(QLatin1String("Erro: "))) motivo.remove(0, 6);
    } catch (const std::exception& e) {
        motivo = MensagemDoErro(e);
    }
    // The "02" is already committed, so no rollback can take it back and it has to be deleted by
    // its key. The separate try keeps the bank's reason when the deletion fails too: the second
    // error is added on a new line instead of leaving the callback as an exception.
    try {
        qrv::db::StoredProc desfaz(DM->ADOConnection1, QStringLiteral("SPD_BoletoArquivoRemessa"));
        desfaz.setValue(QStringLiteral("@idBanco"), idBanco)
            .setValue(QStringLiteral("@idContaBancaria"), 0)
            .setValue(QStringLiteral("@idBoletoArquivoRemessa"), idCancelamento)
            .execProc();
    } catch (const std::exception& e) {
        motivo += QStringLiteral("\r") + MensagemDoErro(e);
    }
    // An empty text means "confirmed" to the caller, so a refusal that came without a reason must
    // get one here.
    return motivo.isEmpty() ? QStringLiteral("o banco não confirmou a baixa.") : motivo;
}

// The slip's number as the lists show it; its key when it cannot be read.
QString nossoNumeroDoBoleto(const RotaDeBoleto& rota, int idBoleto) {
    // The number serves only the message, so an error or an empty value falls through to the key
    // (slip 512 is then named "512") and the bank's reason is still told.
    try {
        const QString nn = Volte(QStringLiteral("SELECT nnNossoNumero FROM %1 WHERE idBoleto = :b").arg(rota.tabela),
                                 QStringLiteral("nnNossoNumero"), {{QStringLiteral("b"), idBoleto}})
                               .toString()
                               .trimmed();
        if (!nn.isEmpty()) return nn;
    } catch (const std::exception&) {
    }
    return QString::number(idBoleto);
}

bool cancelaBoleto(int idBanco, int idBoleto, const std::optional<BaixasNoBanco>& baixas) {
    const RotaDeBoleto* rota = RotaPorId(idBanco);
    if (!rota) return false;
    const Banco* banco = BancoPorId(idBanco);
    // A route without a bank entry counts as not online, and its "02" waits for a remittance file.
    const bool online = banco && banco->baixaOnline();
    int idCancelamento = 0;
    PedidoDeCancelamento pedido{.rota = rota, .idBoleto = idBoleto, .idUsuario = objLocal->idUsuario,
                                .regra = RegraDeCancelamento::Unificada, .cancelamentoOnline = online,
                                .idCancelamento = &idCancelamento};
    pedido.antesDeLer = [](const qrv::db::Query& q) { objLocal->SalvaTextoSQL(q, QStringLiteral("BoletoUnificado_CancelarBoletos.SQL")); };
    ResultadoDoCancelamento feito = ResultadoDoCancelamento::NadaFeito;
    if (!CancelaBoletoNoDM(pedido, &feito)) return false;
    // A deleted slip had no registration sent, so even on an online route there is no write-off to
    // ask for.
    if (!online || feito != ResultadoDoCancelamento::CancelamentoNaFila) return true;

    // The bank hears of the write-off only once the "02" (and whatever the caller's transaction writes
    // with it) is committed.
    qrv::db::Connection& con = DM->ADOConnection1;
    // Read before the callback is registered, because it decides what the return value can promise
    // at the end.
    const bool depoisDoCommit = con.inTransaction();
    auto falha = std::make_shared<QString>();
    const RotaDeBoleto& r = *rota;
    // The callback may run long after this function has returned, so the keys, `baixas` and the
    // pointer to `falha` are captured by value. Only the route is held by reference, and it must
    // live until the commit.
    con.afterCommit([&r, idBoleto, idCancelamento, falha, baixas] {
        *falha = pedeBaixaNoBV(r.idBanco, idBoleto, idCancelamento);
        if (falha->isEmpty()) return;
        const QString nn = nossoNumeroDoBoleto(r, idBoleto);
        if (baixas) {
            baixas->anota(nn + QStringLiteral(": ") + *falha);
            return;
        }
        MSG_OK(QStringLiteral("ERRO: ") + *falha +
                   QStringLiteral("\rA baixa do boleto %1 no BV não foi confirmada: o boleto continua valendo no "
                                  "banco, o cancelamento não foi registrado e pode ser pedido de novo.")
                       .arg(nn),
               true);
    });
    // Inside a caller's transaction the bank has not been asked yet, so true says only that the
    // "02" was written. Otherwise the callback has already run and its failure gives false.
    return depoisDoCommit || falha->isEmpty();
}

}  // namespace

QString BaixasNoBanco::aviso(const QString& feito) const {
    if (m_falhas->isEmpty()) return {};
    // Two failures after "As faturas foram excluídas" give three lines: the sentence and one line
    // for each slip.
    return feito + QStringLiteral(", mas o banco não confirmou a baixa destes boletos, que continuam valendo no banco:\r") +
           m_falhas->join(QLatin1Char('\r'));
}

bool CancelarBoletos(int idBanco, int idBoleto) { return cancelaBoleto(idBanco, idBoleto, std::nullopt); }

bool CancelarBoletos(int idBanco, int idBoleto, const BaixasNoBanco& baixas) {
    return cancelaBoleto(idBanco, idBoleto, baixas);
}

// The flag weighs on a later cancellation: a printed slip gets a "02" where an unprinted, unsent
// one would be deleted.
void MarcaBoletoImpresso(int idBanco, int idBoleto) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPU_Boleto_flImpresso"));
    sp.setValue(QStringLiteral("@idBanco"), idBanco)
        .setValue(QStringLiteral("@idBoleto"), idBoleto)
        .setValue(QStringLiteral("@flImpresso"), true)
        .execProc();
}

}  // namespace qrv::boleto
