#pragma once
// Colour helpers: lighten or darken a colour, paint a two-colour gradient.
#include <QColor>

class QPainter;
class QWidget;

namespace qrv::ui {

// Each of red, green and blue c becomes c + c * fator, rounded to the nearest integer (halves to the
// even neighbour) and kept within 0 to 255: a positive factor lightens, a negative one darkens.
QColor incColor(const QColor& cor, double fator);

// Colour of band `faixa` (0 to 255) of the gradient: band 0 is `inicial`, band 255 is `final`.
QColor corDaFaixa(int faixa, const QColor& inicial, const QColor& final);

// Paints the 256 bands of the gradient over (0, 0, largura, altura): from top to bottom when
// `horizontal` (each band a full-width strip), otherwise from left to right.
void desenhaGradiente(QPainter& painter, int largura, int altura, const QColor& inicial, const QColor& final,
                      bool horizontal);

// The background of an input control: the window colour of input (white) while it takes input,
// the button-face colour (grey) while it does not.
void pintaFundoDeEntrada(QWidget& controle, bool aceitaEntrada);

}  // namespace qrv::ui
