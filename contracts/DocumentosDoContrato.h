#pragma once
// The rows of the documents the contract register hands to a family: the regulation, the payment
// receipts, the concession and burial declarations and the rescission. Each builder reads what the
// document prints and adds, in C++, what is written out (amounts and times in words, today with the
// month's name, the branch's title), so the layouts only place fields.
#include "platform/db/Connection.h"
#include "platform/report/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace qrv::contratos {

using DadosDoDocumento = std::shared_ptr<qrv::report::MemoryDataSet>;

// "Regulamento" (idFilial, nmFilial, Filial, Titulo): one row for the branch.
DadosDoDocumento MontaRegulamento(qrv::db::Connection& con, int idFilial);
// "RegulamentoCalventa.fr3" for branch 149, else "Regulamento.fr3".
QString ArquivoDoRegulamento(int idFilial);

// What a receipt's invoices are: maintenance installments of a concession contract, installments of
// a contract's plot sale (both from the contract register), or the invoices of a sale of the sale
// register, whose buyer signs for it.
enum class OrigemDoRecibo { Manutencao, VendaDeJazigo, Venda };

// "ReciboPagamentoUnico": one row per paid invoice of `faturas`, oldest due date first. TotalPago and
// its words sum the listed invoices of the same contract (or sale). A sale without a buyer person
// gives no row.
DadosDoDocumento MontaRecibo(qrv::db::Connection& con, OrigemDoRecibo origem, const QList<qint64>& faturas,
                             const QDate& hoje);
// "ReciboPagamentoDetalhado.fr3" for more than one invoice, else "ReciboPagamentoUnico.fr3".
QString ArquivoDoRecibo(int quantidade);

// "Relatorio" of the concession declaration: the holder, the plot and its number of drawers in words.
DadosDoDocumento MontaDeclaracao(qrv::db::Connection& con, int idContrato, const QDate& hoje);

// "Relatorio" of the burial declaration of an event: the deceased with the residence typed on the
// event, the drawer, the date and the time also in words, and the logo of the contract's branch
// (imagem2, Null when the branch has none).
DadosDoDocumento MontaDeclaracaoSepultamento(qrv::db::Connection& con, int idEvento, const QDate& hoje);

// "Distrato": the rescission of the contract. The first party is "QUORVANEL SERENALTO" for branch
// 149 and, for the other branches, `distratante` (the setting "DistratanteContrato"), or the name of
// the branch's company when that is empty.
DadosDoDocumento MontaDistrato(qrv::db::Connection& con, int idContrato, const QDate& hoje,
                               const QString& distratante);

// The setting that names the rescission's first party for branches other than 149.
inline const QString kParametroDistratante = QStringLiteral("DistratanteContrato");

}  // namespace qrv::contratos
