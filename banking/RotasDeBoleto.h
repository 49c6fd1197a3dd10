#pragma once
// The slip routes: which bank identifier (`idBanco`) keeps its slips in which table, and the name by
// which the invoice and slip lists show it. The views over every slip table are made from this table
// when the program is built (tools/qrv-gera-visoes-de-boleto, the schema file
// 0512_visoes_de_boleto.sql), so a route is added here once and reaches them all.
//
// Needs nothing but Qt Core: the build compiles it into that generator before any layer.
#include <QString>
#include <vector>

namespace qrv::boleto {

struct RotaDeBoleto {
    int idBanco;
    QString nome;    // the bank's name in the lists (`BancoBoleto`)
    QString tabela;  // the slip table; its processed return lines are in <tabela>ArquivoRetorno
    // The end of the last slip's columns for this route (idBoleto<sufixo>, nnNossoNumero<sufixo>).
    QString sufixo;
};

// The routes whose tables the schema creates, in the order of the last slip's columns. Routes that
// share a table (26 to 28 in finBoleto) follow one another; their rows carry their own idBanco.
const std::vector<RotaDeBoleto>& RotasDeBoleto();

// The statements that create the views over the slip tables of the routes:
//   vwBoletoUnificado        every slip, with its route's idBanco and name;
//   vwBoleto                 every processed return line of a slip, with the slip's invoice;
//   vwUltimoBoletoUnificado  the last slip of each invoice, with its key again in its route's columns.
QString VisoesDeBoleto();

}  // namespace qrv::boleto
