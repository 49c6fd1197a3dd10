#pragma once
// The codes a keyboard-wedge scanner types into the audit of paid invoices: the bar codes of the
// booklets (billing/CodigosDoCarne.h makes them) and of the older maintenance documents, read back
// into the code of the contract or sale and the invoice's reference.
//
//   prefix  length  contract or sale          reference
//   "01"    16      contract, positions 3-10  positions 11-12 "/" 13-16 (MM/YYYY)
//   "10"    14      contract, positions 3-8   positions 9-10 "/" 11-14 (MM/YYYY)
//   "11"    12      sale, positions 3-9       positions 10-12 as they stand ("002")
//   "12"    12      sale, positions 3-9       positions 10-12 as they stand
//
// The code comes back without leading zeros ("000123" is "123").
#include <QString>

namespace qrv::faturas {

// The checks before the layout is read: a text of fewer than 2 characters, or with a character other
// than the digits 0 to 9, gives its error message; a readable text gives an empty one.
QString ErroDoCodigoDeBarras(const QString& texto);

struct CodigoDeBarrasLido {
    QString erro;        // the length message of a known prefix with the wrong length, else empty
    QString codigo;      // empty when the prefix is unknown or the length is wrong
    QString referencia;  // idem
};
// The layout of a text that passed ErroDoCodigoDeBarras.
CodigoDeBarrasLido LeCodigoDeBarras(const QString& texto);

}  // namespace qrv::faturas
