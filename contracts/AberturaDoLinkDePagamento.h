#pragma once
// Opens the payment-link e-mail dialog of collection (by class name, TfrmEnvioEmailQuorvanel) for a
// contract's maintenance or plot-sale installments or for a sale's, with the code, the holder's or
// buyer's name, tax number and e-mail read from the database by key.
#include <QtGlobal>

namespace qrv::contratos {

// True when the dialog is part of the program (the command is then live).
bool LinkDePagamentoDisponivel();
void AbreLinkDePagamentoDoContrato(qint64 idContrato, bool flManutencao);
void AbreLinkDePagamentoDaVenda(qint64 idVenda);

}  // namespace qrv::contratos
