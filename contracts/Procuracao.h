#pragma once
// The power of attorney's rows: the contract and its holder ("Procuracao", one row per contract
// printed), the grantees ("Outorgado": the contract's attorneys, or those typed in the print
// window, built in memory) and the branch's logo and colour variables.
#include "contracts/DocumentosDoContrato.h"

#include <QList>
#include <QString>

namespace qrv::contratos {

// A grantee typed in the print window.
struct Outorgado {
    QString nome, nacionalidade, estadoCivil, profissao, rg, cpf, rua, numero, bairro, cidade;
};

// Contracts in status 2 or 5 whose holder is a natural person; `idFilialComputador` gives the place
// line ("city - state, ") from the workstation's branch.
DadosDoDocumento MontaProcuracao(qrv::db::Connection& con, const QList<int>& contratos, int idFilialComputador);
// The contract's attorneys (not its substitute), by key.
DadosDoDocumento MontaOutorgadoContrato(qrv::db::Connection& con, int idContrato);
// The typed grantees in the list's order (id: the position, from 0), the CPF formatted.
DadosDoDocumento MontaOutorgado(const QList<Outorgado>& outorgados);

// The variables "Imagem" and "Cor" of the branch: 128 "1"/"0", 149 "2"/"1", any other "0"/"0".
struct VariaveisDaProcuracao {
    QString imagem;
    QString cor;
};
VariaveisDaProcuracao VariaveisPorFilial(int idFilial);

// The contract message that records a typed grantee.
QString MensagemDoOutorgado(const Outorgado& o);

}  // namespace qrv::contratos
