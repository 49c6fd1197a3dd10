/*
 * Paints the same rounded square and letter at seven sizes and gathers them in one QIcon, so Qt
 * can pick a close size instead of scaling one picture.
 */
#include "app/frame/IconeDoPrograma.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace qrv::app {

QIcon IconeDoPrograma() {
    static const QColor kVerdeAzulado(0, 128, 128);  // the program name's colour on the main window
    QIcon icone;
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap figura(lado, lado);
        figura.fill(Qt::transparent);
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kVerdeAzulado);
        const qreal canto = lado / 5.0;
        p.drawRoundedRect(QRectF(0, 0, lado, lado), canto, canto);
        QFont fonte(QStringLiteral("Sans Serif"));
        fonte.setBold(true);
        // Letter and corners scale with the side: 16 gives a 12-pixel letter and a 3.2 radius.
        fonte.setPixelSize(lado * 3 / 4);
        p.setFont(fonte);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("Q"));
        // The painter must release the pixmap before the icon takes it.
        p.end();
        icone.addPixmap(figura);
    }
    return icone;
}

}  // namespace qrv::app
