#include "contracts/CoresDoStatus.h"

#include "platform/sheet/Planilha.h"

#include <QLabel>

namespace qrv::contratos {

// A colour as the payment-status table names it: "clRed", "clSilver", a number (0xBBGGRR) or a name
// ("Red"); black when none of these.
QColor CorPeloNome(const QString& nome) {
    const QString t = nome.trimmed();
    if (const QColor cor = qrv::sheet::corDoTexto(t, QColor()); cor.isValid()) return cor;
    const QColor c = QColor::fromString(t.startsWith(QLatin1String("cl"), Qt::CaseInsensitive) ? t.mid(2) : t);
    return c.isValid() ? c : QColor(Qt::black);
}

void PintaRotulo(QLabel* rotulo, const QString& texto, const QColor& cor) {
    rotulo->setText(texto);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(p);
}

}  // namespace qrv::contratos
