#pragma once
// The text a slip or debit routine gives for an error it caught: the pt-BR message of our own errors
// (slip arithmetic, database), the exception's text otherwise.
#include "banking/BoletoCalculo.h"
#include "platform/db/DbError.h"

#include <QString>
#include <exception>

namespace qrv::boleto {

inline QString MensagemDoErro(const std::exception& e) {
    if (const auto* b = dynamic_cast<const ErroBoleto*>(&e)) return b->mensagem();
    if (const auto* d = dynamic_cast<const qrv::db::DbError*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}

}  // namespace qrv::boleto
