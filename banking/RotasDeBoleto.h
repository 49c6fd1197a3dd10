#pragma once
// The slip routes and the debit banks. The slip routes: the one map of each bank identifier (`idBanco`)
// to its generator, the suffix of its settings rows, its slip table and movement table, and the name by
// which the invoice and slip lists show it. The dispatcher (BoletoUnificado), the cancellations, the slip procedures and the views over
// every slip table read it; the slip tables, their movements and returns and the views over them are
// written from it when the program is built (tools/qrv-gera-visoes-de-boleto, the schema file
// 0512_visoes_de_boleto.sql), so a route is added here once and reaches them all. The debit banks
// (BancosDeDebito) give their debit tables and views the same way.
//
// Needs nothing but Qt Core: the build compiles it into that generator before any layer.
#include "records/ColunaDeRegistro.h"

#include <QString>
#include <vector>

namespace qrv::boleto {

// Which routine makes a route's slips (the dispatcher maps each to its function).
enum class Gerador {
    Nenhum,      // no slip is made here (the dispatcher returns false)
    Proprio,     // the cemetery's own accounts: callers call their routines directly, not the dispatcher
    Bradesco,    // the classic route (GeracaoDeBoleto.h) with each bank's rules
    BB,
    Grafeno,
    Sofisa,
    Itau,        // routes with their own issues still to come
    Santander,
    Safra,
    C6,
    Api,         // the REST routes, by bank account
};

struct RotaDeBoleto {
    int idBanco;
    QString nome;    // the bank's name in the lists (`BancoBoleto`)
    QString tabela;  // the slip table; its movements are in <tabela>ArquivoRemessa, its returns in <tabela>ArquivoRetorno
    // The end of the last slip's columns for this route (idBoleto<sufixo>, nnNossoNumero<sufixo>).
    QString sufixo;
    Gerador gerador = Gerador::Nenhum;
    // Appended by the dispatcher to the caller's settings prefix ("BOLETO ADM" + " BRADESCO").
    QString sufixoDosParametros = {};
    int idContaBancaria = 0;  // the REST routes' bank account
    // The prefix of the route's own procedures (SPI<prefixo>_nnNossoNumero, SPU<prefixo>, ...); empty
    // while the route has none.
    QString prefixoDosProcedimentos = {};
    // The slip's bar code and line come only from the bank's online registration (BV): a slip whose
    // registration went out ("PX", file 1) and never came back has none (flRegistroInacabado).
    bool codigoDeBarrasDoBanco = false;
    // The counter the route's slip numbers come from (sysNumeracaoBoleto), when it is not the one of its
    // own table: routes whose slips may be drawn on the same bank account take their numbers from one
    // counter, so that the account never gives one nosso número twice.
    QString numeracao = {};

    QString tabelaDeRemessa() const { return tabela + QStringLiteral("ArquivoRemessa"); }
    QString contadorDosNumeros() const { return numeracao.isEmpty() ? tabela : numeracao; }
};

// The routes whose tables the schema creates, in the order of the last slip's columns. Routes that
// share a table (26 to 28 in finBoleto) follow one another; their rows carry their own idBanco.
const std::vector<RotaDeBoleto>& RotasDeBoleto();
// Routes the code names by their number (idBanco).
inline constexpr int kRotaBradescoProprio = 6;
inline constexpr int kRotaSantanderProprio = 7;

// The route of `idBanco`; nullptr for a number that is no route (nothing is made or cancelled).
const RotaDeBoleto* RotaPorId(int idBanco);
// The route whose name in the lists (`BancoBoleto`) is `nome`, compared exactly (surrounding blanks
// aside); 0 for any other text, also an empty one, which no route makes or cancels.
int RotaPorNome(const QString& nome);

// The columns of a slip row the generators write, as the update procedure's parameters after the key
// set them, in order (a text and a date as they were sent); the Bradesco account of the cemetery adds
// the discount and its limit date at the end (`comDesconto`).
std::vector<qrv::registros::Coluna> ColunasDoBoleto(bool comDesconto);

// The schema file of the slip tables: each route's slip table with every field the generators write,
// its remittance movements (<tabela>ArquivoRemessa) and return lines (<tabela>ArquivoRetorno),
// followed by the views over the slip tables:
//   vwBoletoUnificado        every slip with all its fields, with its route's idBanco and name, and
//                            flCancelado: 1 once a cancellation ("02") was queued for it (the slip is
//                            then no longer the invoice's, whether the bank heard of it yet or not);
//                            flRegistroInacabado: 1 for a slip of a route whose bar code only the bank
//                            gives (codigoDeBarrasDoBanco) whose online registration went out ("PX",
//                            file 1) and never came back: no bar code, so neither printed nor sent;
//   vwBoleto                 every processed return line of a slip, with the slip's invoice;
//   vwUltimoBoletoUnificado  the invoice's live slip: the last one not cancelled, with its key again in
//                            its route's columns and its flRegistroInacabado. Every slip insert refuses
//                            a second live slip, so an invoice has one at most.
QString VisoesDeBoleto();

// A debit bank (`idBancoDebito` of the invoice lists; its own code set): its tables are
// <prefixo>Debito, <prefixo>DebitoArquivoRemessa and <prefixo>DebitoArquivoRetorno, its procedures SPI/SPD<prefixo>Debito...
struct BancoDeDebito {
    int idBancoDebito;
    QString nome;
    QString prefixo;
    QString sufixo;  // the end of the last debit's column for this bank (idDebito<sufixo>)
    QString arquivoDoTextoSQL;  // the state query saved (SalvaTextoSQL) under this name; empty: not saved
};
const std::vector<BancoDeDebito>& BancosDeDebito();
const BancoDeDebito* BancoDeDebitoPorId(int idBancoDebito);
// The schema file of the debit tables: each debit bank's debit table, its remittance movements and
// return lines, followed by the views over them:
//   vwDebitoUnificado        every debit, with its bank's idBancoDebito and name;
//   vwUltimoDebitoUnificado  the last debit of each invoice, with its key again in its bank's column;
//   vwDebito                 every processed return line of a debit, with the debit's invoice.
QString TabelasDeDebito();

}  // namespace qrv::boleto
