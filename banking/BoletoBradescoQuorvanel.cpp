/*
 * Ties the generic slip generation and cancellation to the company's own Bradesco route, with the
 * same route id in both so that a slip is cancelled where it was created.
 */
#include "banking/BoletoBradescoQuorvanel.h"

#include "banking/CancelamentoDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RotasDeBoleto.h"

namespace qrv::boleto {

QString PrefixoBradescoQuorvanel(int idEmpresa) {
    return QStringLiteral("BOLETO QUORVANEL BRADESCO %1").arg(idEmpresa);
}

bool GeraBoletoBradescoQuorvanel(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                 const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                 const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto,
                                 QString& erro) {
    return GeraBoletoClassico(kRotaBradescoProprio, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado, nnEnderecoSacado,
                              idFilial, prefixo, vlDesconto, dtLimiteDesconto, erro);
}

bool CancelaBoletoBradescoQuorvanel(int idBoleto) {
    // The cancellation takes the route itself rather than its id; the lookup is dereferenced
    // directly, so this id must have a route.
    return CancelaBoletoNoDM(*RotaPorId(kRotaBradescoProprio), idBoleto, RegraDeCancelamento::Bradesco);
}

}  // namespace qrv::boleto
