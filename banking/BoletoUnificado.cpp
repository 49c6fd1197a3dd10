#include "banking/BoletoUnificado.h"

#include "app/Local.h"
#include "app/uDM.h"
#include "banking/BoletoSantander.h"
#include "banking/CancelamentoDeBoleto.h"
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
    case Gerador::Api:
        // Routes whose generators come with their own work (the web interfaces of the banks).
        mensagem = kEmConstrucao;
        return false;
    case Gerador::Nenhum:
    case Gerador::Proprio: return false;
    }
    return false;
}

bool CancelarBoletos(int idBanco, int idBoleto) {
    const RotaDeBoleto* rota = RotaPorId(idBanco);
    if (!rota) return false;
    if (idBanco == 27) {
        // The BV slips are also written off online, which comes with the banks' web interfaces: until
        // then nothing is queued that the bank would never be asked for.
        objLocal->MSG_OK(QStringLiteral("ERRO: Cancelamento de boletos do %1: %2.").arg(rota->nome, kEmConstrucao), true);
        return false;
    }
    return CancelaBoletoNoDM(*rota, idBoleto, RegraDeCancelamento::Unificada,
                             QStringLiteral("BoletoUnificado_CancelarBoletos.SQL"));
}

void MarcaBoletoImpresso(int idBanco, int idBoleto) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPU_Boleto_flImpresso"));
    sp.setValue(QStringLiteral("@idBanco"), idBanco)
        .setValue(QStringLiteral("@idBoleto"), idBoleto)
        .setValue(QStringLiteral("@flImpresso"), true)
        .execProc();
}

}  // namespace qrv::boleto
