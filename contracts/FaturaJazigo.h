#pragma once
// One row of the contract's plot-sale invoice list, kept with the list item (role kPapelDaFatura)
// for the commands that read the ticked invoices; 0 or an invalid date where the invoice has none.
#include "platform/core/Money.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

struct TFaturaJazigo {
    qint64 idFatura = 0;
    qrv::Money vlFatura;
    QDateTime dtVencimento;
    QDateTime dtPago;  // invalid while unpaid
    qrv::Money vlPago;
    qrv::Money vlDesconto;
    QString nnNossoNumero;
    int idBoleto = 0;
    int idDebito = 0;
    int idRecorrencia = 0;
    int idBancoBoleto = 0;
    int idBancoDebito = 0;
};
Q_DECLARE_METATYPE(TFaturaJazigo)

namespace qrv::contratos {
// The item role that carries a plot-sale row's TFaturaJazigo (column 0); the invoice key itself is
// in qrv::ui::kPapelDaChave (Qt::UserRole) as qint64 in both invoice lists.
constexpr int kPapelDaFatura = Qt::UserRole + 1;
}  // namespace qrv::contratos
