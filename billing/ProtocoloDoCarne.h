#pragma once
// The delivery protocol printed on a booklet's first page (data set "Protocolo"): written through
// SPIqrvProtocolo before the booklet is shown, then read back with the booklet's or sale's holder,
// plot and the first and last due dates of the printed range.
#include "billing/LinhasDoCarne.h"

namespace qrv::faturas {

// What the protocol refers to: a maintenance booklet or a sale.
struct AlvoDoProtocolo {
    int idCarne = 0;
    qint64 idVenda = 0;
};

// Writes the protocol of type `idTipoProtocolo` for the print of `periodo` (@dtInicio the first day
// of the start month, @dtFim the first day of the end month) with the note `obs`; the new key, or 0
// when the procedure refused.
int GravaProtocolo(db::Connection& con, int idTipoProtocolo, const AlvoDoProtocolo& alvo, const PeriodoDoCarne& periodo,
                   const QString& obs);

// The printed protocol row (idProtocolo, dsObservacoes, cdContrato or cdVenda, nmPessoa, cdJazigo,
// nmTipoProtocolo, dt1, dt2); dt1 and dt2 span the due dates of the booklet's or sale's invoices in
// the period, deleted and paid ones included.
std::shared_ptr<report::MemoryDataSet> MontaProtocolo(db::Connection& con, int idProtocolo, const AlvoDoProtocolo& alvo,
                                                      const PeriodoDoCarne& periodo);

// The data set of a booklet printed without protocol (no row).
std::shared_ptr<report::MemoryDataSet> ProtocoloVazio(bool venda);

}  // namespace qrv::faturas
