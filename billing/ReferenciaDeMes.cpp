#include "billing/ReferenciaDeMes.h"

#include "platform/core/DataHoraPtBr.h"

namespace qrv::faturas {

QDate PrimeiroDiaDaReferencia(const QString& texto) {
    const auto data = qrv::leDataHora(QStringLiteral("01/") + texto);
    return data ? data->date() : QDate();
}

QString AnoDaReferencia(const QString& texto) { return texto.mid(3, 4); }

}  // namespace qrv::faturas
