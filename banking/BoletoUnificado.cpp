#include "banking/BoletoUnificado.h"

#include "app/Local.h"
#include "app/uDM.h"
#include "banking/BoletoPixItau.h"
#include "banking/BoletoSantander.h"
#include "banking/CancelamentoDeBoleto.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/FinBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RotasDeBoleto.h"
#include "platform/db/StoredProc.h"

namespace qrv::boleto {

bool GerarBoleto(int idBanco, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                 const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                 QString& mensagem) {
    mensagem.clear();
    const RotaDeBoleto* rota = RotaPorId(idBanco);
    if (!rota) return false;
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
    case Gerador::Nenhum:
    case Gerador::Proprio: return false;
    }
    return false;
}

bool CancelarBoletos(int idBanco, int idBoleto) {
    const RotaDeBoleto* rota = RotaPorId(idBanco);
    if (!rota) return false;
    ResultadoDoCancelamento feito = ResultadoDoCancelamento::NadaFeito;
    if (!CancelaBoletoNoDM(*rota, idBoleto, RegraDeCancelamento::Unificada,
                           QStringLiteral("BoletoUnificado_CancelarBoletos.SQL"), &feito))
        return false;
    if (idBanco == 27 && feito == ResultadoDoCancelamento::CancelamentoNaFila) {
        // A BV slip the bank may know is also written off there; the queued "02" stays whatever it answers, and
        // only a failure to ask (no credential, no connection) is shown.
        try {
            CancelaBoletoPIX_BV(idBoleto);
        } catch (const std::exception& e) {
            objLocal->MSG_OK(QStringLiteral("ERRO: ") + MensagemDoErro(e), true);
            return false;
        }
    }
    return true;
}

void MarcaBoletoImpresso(int idBanco, int idBoleto) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPU_Boleto_flImpresso"));
    sp.setValue(QStringLiteral("@idBanco"), idBanco)
        .setValue(QStringLiteral("@idBoleto"), idBoleto)
        .setValue(QStringLiteral("@flImpresso"), true)
        .execProc();
}

}  // namespace qrv::boleto
