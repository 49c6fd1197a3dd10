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
};

// The cells of the first sheet ("A1" -> cell).
QMap<QString, CelulaLida> lePlanilha(const QString& arquivo);
// Only the values ("A1" -> text of the value).
QMap<QString, QString> celulasXlsx(const QString& arquivo);

}  // namespace teste
