#pragma once
// Slips of the cemetery's own Bradesco account (bank 6): the classic route on its own tables
// (braBoletoQuorvanel) with the discount and its limit date, settings rows per company
// ("BOLETO QUORVANEL BRADESCO " and the company id), and the cancellation of one of its slips.
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

namespace qrv::boleto {

// The settings prefix of a company's own Bradesco account.
QString PrefixoBradescoQuorvanel(int idEmpresa);

// One slip for one invoice; shows nothing. A discount of zero or less, and an invalid limit date, are
// stored as none. True only after the commit; false with the reason in `erro` (emptied on entry).
bool GeraBoletoBradescoQuorvanel(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                 const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                 const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto,
                                 QString& erro);

// Deletes the unsent slip or queues its "02"; errors are shown. True when something was done.
bool CancelaBoletoBradescoQuorvanel(int idBoleto);

}  // namespace qrv::boleto
