#include "banking/BoletoBradescoQuorvanel.h"

#include "banking/Banco.h"
#include "banking/CancelamentoDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RotasDeBoleto.h"

namespace qrv::boleto {

namespace {
const int kIdBanco = 6;
}

QString PrefixoBradescoQuorvanel(int idEmpresa) {
    return QStringLiteral("BOLETO QUORVANEL BRADESCO %1").arg(idEmpresa);
}

bool GeraBoletoBradescoQuorvanel(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                 const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                 const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto,
                                 QString& erro) {
    PedidoDeBoleto p;
    p.idFatura = idFatura;
    p.idLogradouro = idLogradouro;
    p.flPessoaFisica = flPessoaFisica;
    p.nmSacado = nmSacado;
    p.cdCPFSacado = cdCPFSacado;
    p.nnEnderecoSacado = nnEnderecoSacado;
    p.idFilial = idFilial;
    p.prefixoDosParametros = prefixo;
    p.vlDesconto = vlDesconto;
    p.dtLimiteDesconto = dtLimiteDesconto;
    return GeraBoletoClassico(BancoBradescoQuorvanel(), *RotaPorId(kIdBanco), p, erro);
}

bool CancelaBoletoBradescoQuorvanel(int idBoleto) {
    return CancelaBoletoNoDM(*RotaPorId(kIdBanco), idBoleto, RegraDeCancelamento::Bradesco);
}

}  // namespace qrv::boleto
