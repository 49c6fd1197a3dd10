#pragma once
// The result of a formula of the system's sheets, computed as Excel computes it, so that the file
// stores it beside the formula: a viewer that shows the stored result without recalculating (most
// viewers outside Excel, and Excel itself in protected view) shows the true total, not 0.
#include <QString>
#include <functional>

namespace qrv::sheet {

// What a cell holds for a formula that reads it: a number (money and dates included, dates as
// Excel's serial days), a text, a logical value, or nothing.
struct ValorDaCelula {
    enum Tipo { Vazio, Numero, Texto, Logico } tipo = Vazio;
    double numero = 0;  // Numero; Logico: 1 or 0
    QString texto;      // Texto
};

// The result of `formula` (with or without its leading "="). It may hold references to cells of the
// same sheet ("B7", "$B$7"), ranges ("B7:B12", either corner first), numbers, + - * / and parentheses,
// and the functions SUM and COUNT, which skip texts, logical values and empty cells of the references
// they are given, as Excel's do. `celula` gives what a cell holds (row and column from 1; a cell with
// a formula gives its own result). Throws std::invalid_argument for a formula it cannot compute (an
// unknown function or form, a text where a number is needed, a division by zero).
double resultadoDaFormula(const QString& formula, const std::function<ValorDaCelula(int linha, int coluna)>& celula);

}  // namespace qrv::sheet
