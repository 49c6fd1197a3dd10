/*
 * Computes zoom steps, thumbnails and quarter turns without keeping any state. ZoomSeguinte relies
 * on FatorDoZoom to recognise the fit modes, and Miniatura takes its scaled size from
 * TamanhoDaMiniatura.
 */
#include "app/anexos/ArquivoNaNuvem.h"

#include <QPainter>
#include <cmath>

namespace qrv::anexos {

bool EhEnderecoWeb(const QString& nmArquivoNaNuvem) { return nmArquivoNaNuvem.startsWith(QLatin1String("http")); }

std::optional<double> FatorDoZoom(TZoom zoom) {
    switch (zoom) {
    case TZoom::zn25: return 0.25;
    case TZoom::zn50: return 0.5;
    case TZoom::zn75: return 0.75;
    case TZoom::zn100: return 1.0;
    case TZoom::zn150: return 1.5;
    case TZoom::zn200: return 2.0;
    case TZoom::zn300: return 3.0;
    case TZoom::znLargura:
    case TZoom::znInteira: break;
    }
    return std::nullopt;
}

TZoom ZoomSeguinte(TZoom zoom, bool aumentar) {
    if (!FatorDoZoom(zoom)) return zoom;
    // Steps by enum value, so zn25 to zn300 must stay adjacent and ascending: from zn100 up is
    // zn150, down is zn75.
    const int i = static_cast<int>(zoom) + (aumentar ? 1 : -1);
    // Without the lower bound, reducing zn25 would land on znInteira, a fit mode.
    if (i < static_cast<int>(TZoom::zn25) || i > static_cast<int>(TZoom::zn300)) return zoom;
    return static_cast<TZoom>(i);
}

QSize TamanhoDaMiniatura(const QSize& figura) {
    // Avoids a division by zero; Miniatura then returns a blank cell.
    if (figura.width() <= 0 || figura.height() <= 0) return {};
    const double r = static_cast<double>(figura.width()) / figura.height();
    // A 600 × 200 picture has r = 3 and gives 180 × 60; a 200 × 400 one has r = 0.5 and gives 60 ×
    // 120.
    if (r >= 1.0) return {kCelulaDaMiniatura.width(), static_cast<int>(std::lround(kCelulaDaMiniatura.width() / r))};
    return {static_cast<int>(std::lround(r * kCelulaDaMiniatura.height())), kCelulaDaMiniatura.height()};
}

QImage Miniatura(const QImage& figura) {
    QImage celula(kCelulaDaMiniatura, QImage::Format_RGB32);
    celula.fill(Qt::white);
    const QSize tamanho = TamanhoDaMiniatura(figura.size());
    // Also catches a side rounded to 0, as with 1000 × 1.
    if (tamanho.isEmpty()) return celula;
    QPainter p(&celula);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect alvo(QPoint((celula.width() - tamanho.width()) / 2, (celula.height() - tamanho.height()) / 2), tamanho);
    p.drawImage(alvo, figura);
    return celula;
}

QImage GiraImagem(const QImage& figura, bool paraDireita) {
    // The copy below relies on exactly three bytes per pixel.
    const QImage origem = figura.convertToFormat(QImage::Format_RGB888);
    const int w = origem.width(), h = origem.height();
    QImage destino(h, w, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        // Rows can be padded, so each is reached through its own scan line.
        const uchar* linha = origem.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Clockwise: row y, column x goes to row x, column h-1-y; counter-clockwise: to row
            // w-1-x, column y.
            const int linhaDestino = paraDireita ? x : w - 1 - x;
            // In a picture 3 wide and 2 high, the top left pixel turned clockwise goes to row 0,
            // column 1.
            const int colunaDestino = paraDireita ? h - 1 - y : y;
            uchar* d = destino.scanLine(linhaDestino) + 3 * colunaDestino;
            const uchar* s = linha + 3 * x;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return destino;
}

}  // namespace qrv::anexos
