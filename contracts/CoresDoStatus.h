#pragma once
// The colours of the contract's status texts: a status's colour as its table names it, and a label
// painted with it.
#include <QColor>
#include <QString>

class QLabel;

namespace qrv::contratos {

// "clRed", "clSilver", a number (0xBBGGRR, or "$" and hex) or a colour name; black when unknown.
QColor CorPeloNome(const QString& nome);
void PintaRotulo(QLabel* rotulo, const QString& texto, const QColor& cor);

}  // namespace qrv::contratos
