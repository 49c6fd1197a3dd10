#pragma once
// The payment-link e-mail of the contract and sale registers: the customer of a contract's
// maintenance or plot-sale installments, or of a sale's, read from the database by key (code, the
// holder's or buyer's name, tax number and e-mail) and handed to the dialog that shows and sends the
// link. The dialog is collection's (TfrmEnvioEmailQuorvanel), which stands above the contracts: it
// registers its opening here, so the registers need not name it.
#include <QString>
#include <functional>

namespace qrv::contratos {

// Whom and what the link is for.
struct PedidoDeLinkDePagamento {
    QString rotulo;     // "Contrato: " or "Venda: ", shown before the code
    QString codigo;     // the contract's or sale's code
    QString cliente;    // the holder's or buyer's name
    QString email;
    QString documento;  // the CPF's digits; a sale's legal-person buyer's CNPJ; else empty
    bool flManutencao = false;
    qint64 idContrato = 0;
    qint64 idVenda = 0;
};

// Registered once, by the dialog's source file, from a static initialiser (a second replaces it).
bool RegistraAberturaDoLinkDePagamento(std::function<void(const PedidoDeLinkDePagamento&)> abre);

// True when the dialog is part of the program (the command is then live).
bool LinkDePagamentoDisponivel();
void AbreLinkDePagamentoDoContrato(qint64 idContrato, bool flManutencao);
void AbreLinkDePagamentoDaVenda(qint64 idVenda);

}  // namespace qrv::contratos
