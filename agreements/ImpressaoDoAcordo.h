#pragma once
// The prints of an agreement: the booklet's month range, the reprint of its slips (layouts
// "BoletoBradescoManutencao" and "BoletoBradescoVenda", data set "Boletos") and its term with the
// amount in words (layouts "ReciboAcordoManutencao" and "ReciboAcordo", data sets "Recibo" and
// "Faturas"). The agreement windows call these; tests call them without a window.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <memory>

class QWidget;
namespace qrv::db { class Connection; }
namespace qrv::report { class MemoryDataSet; class Report; }

namespace qrv::acordos {

// The first and last new due dates of the agreement's invoices (invalid when it has none).
struct MesesDoAcordo {
    QDate primeiro;
    QDate ultimo;
};
MesesDoAcordo VencimentosDoAcordo(qrv::db::Connection& con, int idAcordo);

// The invoices of the agreement, in the order they were included.
QList<qint64> FaturasDoAcordo(qrv::db::Connection& con, int idAcordo);

// The slips (of any route) of the agreement's last included invoice: none means the booklet prints.
int BoletosDaUltimaFatura(qrv::db::Connection& con, int idAcordo);

// The print rows of the agreement's slips (the last slip of each open invoice), by due date; a sale
// agreement's through its sale.
std::shared_ptr<qrv::report::MemoryDataSet> BoletosDoAcordo(qrv::db::Connection& con, int idAcordo, bool venda);
// Loads the slip layout of the kind with the rows under "Boletos" and "Aplicacao" set.
void PreparaBoletosDoAcordo(qrv::report::Report& report, std::shared_ptr<qrv::report::MemoryDataSet> boletos, bool venda);
// The two above and the preview.
void MostraBoletosDoAcordo(qrv::db::Connection& con, int idAcordo, bool venda, QWidget* parent);

// The one row of the term ("Recibo") and its installments by due date ("Faturas"); `idFilialComputador`
// names the place the term is signed at.
std::shared_ptr<qrv::report::MemoryDataSet> ReciboDoAcordo(qrv::db::Connection& con, int idAcordo, int idFilialComputador);
std::shared_ptr<qrv::report::MemoryDataSet> ParcelasDoRecibo(qrv::db::Connection& con, int idAcordo);
// Loads the term layout of the kind with both data sets, "Imagem" (by the row's branch) and "Data".
void PreparaTermoDoAcordo(qrv::report::Report& report, std::shared_ptr<qrv::report::MemoryDataSet> recibo,
                          std::shared_ptr<qrv::report::MemoryDataSet> parcelas, bool venda, const QDateTime& agora);

}  // namespace qrv::acordos
