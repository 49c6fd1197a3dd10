#pragma once
// The filter lists the event reports share: the event types as a check list and the funeral homes
// that render the services as a combo, in the order a Brazilian reader expects.
#include <QString>

class QComboBox;
class QListWidget;

namespace qrv::relatorios {

// Every event type, or only those with an award amount (vlComissao > 0); none ticked.
void MontaTiposDeEvento(QListWidget* clb, bool somenteComPremiacao = false);
// The funeral homes after `primeiro` (key 0), item 0 chosen.
void MontaFunerariasPrestadoras(QComboBox* cbb, const QString& primeiro);

}  // namespace qrv::relatorios
