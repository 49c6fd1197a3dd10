// SPIqrvFaturaVenda: the link of an invoice to its sale (qrvFaturaVenda), written by the sale register
// and by the sale-installment agreement.
#include "records/qrvVenda.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace qrv::registros::vendas {

namespace {

QRV_PROCEDURE("SPIqrvFaturaVenda",
              {{"@idFaturaVenda", Int, Out}, {"@idFatura", Int}, {"@idVenda", Int}, {"@idFormaPagamento", Int},
               {"@nnDocumento", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Links the live invoice @idFatura to the sale @idVenda. Locks the sale; refuses (-1) a missing
    // sale, a missing or deleted invoice, or an invoice already linked to a sale. Returns the key in
    // @idFaturaVenda and @Retorno.
    Query f(c.con);
    f.setSql(QStringLiteral("SELECT 1 FROM cntFatura F WHERE F.idFatura = :f AND F.flExcluida = 0 "
                            "AND NOT EXISTS (SELECT 1 FROM qrvFaturaVenda FV WHERE FV.idFatura = F.idFatura)"));
    if (!qrv::registros::vendas::TravaVenda(c.con, c.value("@idVenda")) || c.isNull("@idFatura")) return c.setOutput("@Retorno", -1);
    f.bind(QStringLiteral("f"), c.value("@idFatura")).open();
    if (f.isEmpty()) return c.setOutput("@Retorno", -1);
    const int id = qrv::registros::vendas::VinculaFaturaVenda(c.con, c.value("@idFatura"), c.value("@idVenda"),
                                                   c.value("@idFormaPagamento"), c.value("@nnDocumento"));
    c.setOutput("@idFaturaVenda", id);
    c.setOutput("@Retorno", id);
});

}  // namespace

}  // namespace qrv::registros::vendas
