#pragma once
// The slips of a sale-installment agreement printed with the layout "BoletoBradescoVenda" (data set
// "Boletos"): the Bradesco slips of the agreement's invoices, each with its branch, company, sale and
// contract, by due date. The agreement window prints them after its save; the agreements-made window
// reprints them.
#include <QString>
#include <memory>

class QWidget;
namespace qrv::db { class Connection; }
namespace qrv::report { class MemoryDataSet; class Report; }

namespace qrv::acordos {

inline const QString kLayoutBoletoAcordoVenda = QStringLiteral("BoletoBradescoVenda.fr3");
inline const QString kDadosBoletoAcordoVenda = QStringLiteral("Boletos");

// The print rows of the agreement's slips (a sale without contract prints under the sale's branch).
std::shared_ptr<qrv::report::MemoryDataSet> LinhasDoBoletoAcordoVenda(qrv::db::Connection& con, int idAcordo);
// Loads the layout with the rows and the variable "Aplicacao".
void PreparaBoletoAcordoVenda(qrv::report::Report& report, std::shared_ptr<qrv::report::MemoryDataSet> linhas,
                              const QString& aplicacao);
// The preview of the agreement's slips on DM's connection; an agreement without slips says so
// ("Não há boletos gerados para este acordo.") and shows nothing. False when nothing was shown.
bool ImprimeBoletoAcordoVenda(int idAcordo, QWidget* parent = nullptr);

}  // namespace qrv::acordos
