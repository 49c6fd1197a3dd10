#pragma once
// The booklet codes printed on every coupon and read back by the payment points and the audit of
// paid invoices: the nosso número and the bar code (Interleaved 2 of 5, so digits only, an even
// count of them), and the title a coupon carries by its branch.
//
//   maintenance nosso número  contract code padded to 8 + month (2) + year (4) + "9"   15 digits
//   maintenance bar code      "10" + contract code padded to 6 + month (2) + year (4)  14 digits
//   sale bar code             type code (2, "00" without one) + sale code padded to 7
//                             + the invoice's reference as stored                   9 + reference
//   sale nosso número         empty
//
// The month and year are those of the invoice's reference "MM/YYYY" ("00" for the single
// installment), or of its due date for an agreement's coupon.
#include <QDate>
#include <QString>
#include <QVariant>

namespace qrv::faturas {

// The month ("MM") and year ("YYYY") the maintenance codes carry.
struct MesDoCodigo {
    QString mes;
    QString ano;
};
// From a reference "MM/YYYY" as stored (characters 1-2 and 4-7).
MesDoCodigo MesDaReferencia(const QString& cdReferencia);
// From a due date (agreement coupons).
MesDoCodigo MesDoVencimento(const QDate& dtVencimento);

// Null when the contract code has more than 8 characters.
QVariant NossoNumeroManutencao(const QString& cdContrato, const MesDoCodigo& mes);
// Null when the contract code has more than 6 characters, or when the result could not be drawn
// as an Interleaved 2 of 5 (not all digits).
QVariant CodigoDeBarrasManutencao(const QString& cdContrato, const MesDoCodigo& mes);
// Null when the sale code has more than 6 digits, or when the result could not be drawn as an
// Interleaved 2 of 5 (a type code or reference that is not digits, an odd number of digits).
QVariant CodigoDeBarrasVenda(const QVariant& cdTipoFatura, qint64 cdVenda, const QString& cdReferencia);

// The code as it can be drawn: digits only, an even count of them; anything else gives null (the
// coupon then prints without a bar code rather than with one that reads back wrong).
QVariant CodigoImprimivel(const QString& codigo);

// The title of a booklet's coupons by branch: 128 "Quorvanel Parque Ostrevia", 149 "Memorial
// Calventa", any other "Quorvanel Parque Serenalto". The sale booklet also gives branch 39 the
// first title (`venda` true).
QString TituloDoCarne(int idFilial, bool venda);

}  // namespace qrv::faturas
