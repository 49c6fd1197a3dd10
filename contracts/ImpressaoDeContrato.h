#pragma once
// The contract print's rules: which layout of the maintenance plan prints a contract (by branch and
// plot type), the plot sale's payment description and values, which annex pages a branch hides
// without a plan-contract service, and the rows of the data set "Contrato".
#include "contracts/DocumentosDoContrato.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

namespace qrv::contratos {

// The plot type of a contract: its first plot item sold gives the item type's name (types 5, 6 and
// 7), "Jazigo Preventivo" (a preventive item) or "Jazigo Imediato"; without a plot sale "Não Definido".
QString TipoJazigoDoContrato(qrv::db::Connection& con, int idContrato);

// How the print window got its contract: from its opener, or picked with "Outro Contrato".
enum class OrigemDoContrato { Aberto, OutroContrato };

// The plan's column naming the layout ("urlContrato", "urlContrato2"), empty when none applies.
QString ColunaDoArquivoDoContrato(int idFilial, int idPlano, const QString& tipoJazigo, OrigemDoContrato origem);
// The layout's file name (inside Relatorios/) stored in that column of the plan; empty when none.
QString ArquivoDoContrato(qrv::db::Connection& con, int idFilial, int idPlano, const QString& tipoJazigo,
                          OrigemDoContrato origem);

// The plot sale's payment as the print writes it.
struct ValoresDoContrato {
    qrv::Money total;          // every plot-sale invoice
    qrv::Money taxa;           // the annex's fee (branch 149: the membership fee; else the plan's value)
    qrv::Money vlTotal;        // the amount written out as ExtParcela
    QString parcelamento;      // "À Vista 3000,00", "Parcelado Em 12 x de 100,00 E 1 x de 50,00"
};
ValoresDoContrato CarregaValores(qrv::db::Connection& con, int idContrato, int idFilial, int idPlano);

// The 0-based pages of the annex a branch hides when the plan contract has no cemetery service.
QList<int> PaginasDoAnexo(int idFilial);

// The data set "Contrato": one row for the contract with the values of the window (the fee as typed
// and the words shown).
DadosDoDocumento MontaContrato(qrv::db::Connection& con, int idContrato, int idFilial, const ValoresDoContrato& valores,
                               const QString& totalExtenso, const QString& taxaExtenso);

}  // namespace qrv::contratos
