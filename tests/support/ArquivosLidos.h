#pragma once
// Exported files read back for checks: members of a ZIP archive through unzip, and the cells of the
// first sheet of an .xlsx with their values, formulas and looks.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace teste {

// A member of a zip archive, through the unzip command (empty when absent).
QByteArray leDoZip(const QString& arquivo, const QString& nome);
// The names of the members of a zip archive, through unzip.
QStringList membrosDoZip(const QString& arquivo);

struct CelulaLida {
    QString valor;      // text of the value (shared strings resolved)
    QString formula;
    QString formato;    // number format code; empty for General
    QString corFundo;   // "FFRRGGBB" of a solid fill; empty without one
    QString corFonte;   // "FFRRGGBB"; empty for automatic
    double tamanho = 0;
    bool negrito = false;
    QString horizontal;  // alignment: "center", ...; empty for Excel's own
    QString vertical;
};

// The cells of the first sheet ("A1" -> cell).
QMap<QString, CelulaLida> lePlanilha(const QString& arquivo);
// Only the values ("A1" -> text of the value).
QMap<QString, QString> celulasXlsx(const QString& arquivo);
// The merged ranges of the first sheet ("A3:A4"), in the file's order.
QStringList mesclasXlsx(const QString& arquivo);
// The names of the sheets, in order.
QStringList abasXlsx(const QString& arquivo);
// The widths set on the first sheet's columns, by column number from 1.
QMap<int, double> largurasXlsx(const QString& arquivo);

}  // namespace teste
