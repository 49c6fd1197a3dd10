#pragma once
// The sale (qrvVenda): its one list of columns and its writers, and the sale as the writers of its
// items and invoices lock and test it, inside their transaction.
#include "platform/db/Connection.h"
#include "records/Coluna.h"

#include <QVariant>
#include <vector>

namespace qrv::registros::vendas {

// The sale's columns in its write procedures' order after the number: those before the selling user
// (which only the insert takes), then those after it. The buyer parameter writes idPessoaCompra.
inline const std::vector<qrv::registros::Coluna> kColunasAntesDoVendedor = {
    {"@dtVenda", "dtVenda", qrv::db::ParamType::DateTime},
    {"@dsObservacoes", "dsObservacoes", qrv::db::ParamType::String, 240},
    {"@idContrato", "idContrato", qrv::db::ParamType::Integer},
    {"@idFilial", "idFilial", qrv::db::ParamType::Integer}};
inline const std::vector<qrv::registros::Coluna> kColunasDepoisDoVendedor = {
    {"@idPessoa", "idPessoaCompra", qrv::db::ParamType::Integer},
    {"@idLogradouro", "idLogradouro", qrv::db::ParamType::Integer},
    {"@nnEndereco", "nnEndereco", qrv::db::ParamType::String, 10},
    {"@dsComplemento", "dsComplemento", qrv::db::ParamType::String, 250},
    {"@idFuncionario", "idFuncionario", qrv::db::ParamType::Integer},
    {"@flViaBoleto", "flViaBoleto", qrv::db::ParamType::Boolean},
    {"@idBanco", "idBanco", qrv::db::ParamType::Integer},
    {"@cdNFe", "cdNFe", qrv::db::ParamType::Integer},
    {"@idParcelamento", "idParcelamento", qrv::db::ParamType::Integer},
    {"@dsPontoRef", "dsPontoRef", qrv::db::ParamType::String, 80}};
// The two together: the columns the sale's procedures write.
std::vector<qrv::registros::Coluna> ColunasDaVenda();
// An empty row of those columns, for a writer to fill (a column it leaves is written Null).
qrv::registros::Linha NovaVenda();

// Writes a new active sale with the row's values, registered by `idUsuarioVende` and numbered by its
// key (cdVenda); its payment standing starts at the first one, or stays empty without
// `comAdimplencia` (the plot sale from the contract). Its key.
qint64 InsereVenda(qrv::db::Connection& con, const qrv::registros::Linha& venda, const QVariant& idUsuarioVende,
                   bool comAdimplencia);
// Rewrites the sale's columns with the row's values; its number, registering user and statuses stay.
void AlteraVenda(qrv::db::Connection& con, const QVariant& idVenda, const qrv::registros::Linha& venda);

// Locks the sale's row for the rest of the transaction; false when there is no such sale.
bool TravaVenda(qrv::db::Connection& con, const QVariant& idVenda);
// The sale has at least one invoice link whose invoice is not deleted.
bool VendaTemFaturas(qrv::db::Connection& con, const QVariant& idVenda);
// Writes the link of the invoice to the sale (qrvFaturaVenda) with its payment form and document
// number; its key. The caller has checked both.
int VinculaFaturaVenda(qrv::db::Connection& con, const QVariant& idFatura, const QVariant& idVenda,
                       const QVariant& idFormaPagamento, const QVariant& nnDocumento);

}  // namespace qrv::registros::vendas
