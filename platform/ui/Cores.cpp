/*
 * Scales each colour channel on its own in integer steps, and paints a gradient as up to 256 solid
 * strips instead of using a Qt gradient brush. The painting routine asks for one colour per band,
 * and the same rounded division places both the strip edges and the colour steps. Nothing is kept
 * between calls.
 */
#include "platform/ui/Cores.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstdlib>

namespace qrv::ui {

namespace {

// numerador / denominador (both non-negative) rounded to the nearest integer, halves to even.
int divideArredondando(int numerador, int denominador) {
    // Works on the doubled remainder to stay in integers: 6/4 gives q = 1 and r2 = 4, a tie on an
    // odd q, so 2; 2/4 ties on q = 0 and stays 0.
    const int q = numerador / denominador;
    const int r2 = 2 * (numerador % denominador);
    if (r2 > denominador || (r2 == denominador && q % 2 == 1)) return q + 1;
    return q;
}

int canalDaFaixa(int faixa, int inicial, int final) {
    // The distance is taken as absolute because the division needs non-negative input; the sign
    // returns in the next line. From 200 to 100, band 128 gives 12800/255, so a step of 50 and
    // channel 150.
    const int passo = divideArredondando(faixa * std::abs(final - inicial), 255);
    return inicial < final ? inicial + passo : inicial - passo;
}

int canalIncrementado(int c, double fator) {
    const double v = std::nearbyint(c + c * fator);
    return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
}

}  // namespace

QColor incColor(const QColor& cor, double fator) {
    const QColor c = cor.toRgb();
    // Built from three channels only, so the result is opaque whatever the alpha of `cor`.
    return QColor(canalIncrementado(c.red(), fator), canalIncrementado(c.green(), fator),
                  canalIncrementado(c.blue(), fator));
}

QColor corDaFaixa(int faixa, const QColor& inicial, const QColor& final) {
    const QColor a = inicial.toRgb();
    const QColor b = final.toRgb();
    return QColor(canalDaFaixa(faixa, a.red(), b.red()), canalDaFaixa(faixa, a.green(), b.green()),
                  canalDaFaixa(faixa, a.blue(), b.blue()));
}

void desenhaGradiente(QPainter& painter, int largura, int altura, const QColor& inicial, const QColor& final,
                      bool horizontal) {
    if (largura <= 0 || altura <= 0) return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int extensao = horizontal ? altura : largura;
    for (int i = 0; i < 256; ++i) {
        // Each band ends where the next begins, so the strips leave no gap and do not overlap, and
        // the last one ends at `extensao`. With 100 pixels, band 0 spans 0 to 0 and is skipped,
        // while band 2 starts at 1.
        const int de = divideArredondando(i * extensao, 256);
        const int ate = divideArredondando((i + 1) * extensao, 256);
        if (ate <= de) continue;
        const QRect faixa = horizontal ? QRect(0, de, largura, ate - de) : QRect(de, 0, ate - de, altura);
        painter.fillRect(faixa, corDaFaixa(i, inicial, final));
    }
    painter.restore();
}

void pintaFundoDeEntrada(QWidget& controle, bool aceitaEntrada) {
    QPalette p = controle.palette();
    // The colours come from the application's palette for this control, not from its own, whose
    // Base an earlier call may have turned grey.
    const QPalette padrao = QApplication::palette(&controle);
    p.setColor(QPalette::Base, aceitaEntrada ? padrao.color(QPalette::Base) : padrao.color(QPalette::Button));
    controle.setPalette(p);
}

}  // namespace qrv::ui
