#include "contracts/CoresDoStatus.h"

#include <QHash>
#include <QLabel>

namespace qrv::contratos {

// A colour as the payment-status table names it: "clRed", "clSilver", a number (0xBBGGRR) or a name.
QColor CorPeloNome(const QString& nome) {
    static const QHash<QString, QColor> cores = {
        {QStringLiteral("clblack"), Qt::black},         {QStringLiteral("clmaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clgreen"), QColor(0, 128, 0)}, {QStringLiteral("clolive"), QColor(128, 128, 0)},
        {QStringLiteral("clnavy"), QColor(0, 0, 128)},  {QStringLiteral("clpurple"), QColor(128, 0, 128)},
        {QStringLiteral("clteal"), QColor(0, 128, 128)}, {QStringLiteral("clgray"), QColor(128, 128, 128)},
        {QStringLiteral("clsilver"), QColor(192, 192, 192)}, {QStringLiteral("clred"), Qt::red},
        {QStringLiteral("cllime"), Qt::green},          {QStringLiteral("clyellow"), Qt::yellow},
        {QStringLiteral("clblue"), Qt::blue},           {QStringLiteral("clfuchsia"), Qt::magenta},
        {QStringLiteral("claqua"), Qt::cyan},           {QStringLiteral("clwhite"), Qt::white},
    };
    const QString t = nome.trimmed();
    if (const auto it = cores.constFind(t.toLower()); it != cores.cend()) return *it;
    bool ok = false;
    const uint bgr = t.startsWith('$') ? t.mid(1).toUInt(&ok, 16) : t.toUInt(&ok);
    if (ok) return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    const QColor c = QColor::fromString(t.startsWith(QLatin1String("cl")) ? t.mid(2) : t);
    return c.isValid() ? c : QColor(Qt::black);
}

void PintaRotulo(QLabel* rotulo, const QString& texto, const QColor& cor) {
    rotulo->setText(texto);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(p);
}

}  // namespace qrv::contratos
