#pragma once
// Exported files read back for checks: members of a ZIP archive through unzip, the cells of a sheet
// of an .xlsx (the first one, or one by its name) with their values, formulas and looks, and the
// text of a PDF.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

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
    bool italico = false;
    QString fonte;       // font name
    QString borda;       // the line of its four sides when they are alike ("thin"); empty without any
    QString horizontal;  // alignment: "center", ...; empty for Excel's own
    QString vertical;
};

// Each function reads the sheet named `aba`, or the first sheet when `aba` is empty.
// The cells ("A1" -> cell).
QMap<QString, CelulaLida> lePlanilha(const QString& arquivo, const QString& aba = {});
// Only the values ("A1" -> text of the value).
QMap<QString, QString> celulasXlsx(const QString& arquivo, const QString& aba = {});
// The merged ranges ("A3:A4"), in the file's order.
QStringList mesclasXlsx(const QString& arquivo, const QString& aba = {});
// The names of the sheets, in order.
QStringList abasXlsx(const QString& arquivo);
// The widths set on the columns, by column number from 1.
QMap<int, double> largurasXlsx(const QString& arquivo, const QString& aba = {});
// The paper size code of the sheet's page set-up (9 is A4); 0 when the sheet sets none.
int papelXlsx(const QString& arquivo, const QString& aba = {});

// The text of a PDF through pdftotext -layout (pages separated by form feeds).
QString textoDoPdf(const QString& arquivo);
// A printed PDF as its reader sees it: its text (pdftotext -layout, ligatures as their letters), its number of pages and the
// Interleaved 2 of 5 bar codes that zbarimg reads from its pages rastered at 300 dpi in grey, as a
// payment point's scanner reads the printed sheet (sorted). The page images go to files beginning
// with `prefixo` (a path in a temporary folder).
struct PdfLido {
    QString texto;
    int paginas = 0;
    QStringList codigos;
    QStringList qrCodes;  // the QR codes zbarimg reads from the same pages (sorted)
};
PdfLido lePdf(const QString& arquivo, const QString& prefixo);
// The document information of a PDF through pdfinfo ("Title", "Author", "Subject", "Creator",
// "PDF version" ...); what pdfinfo complains about (a broken cross-reference) under "Erros".
QMap<QString, QString> informacoesDoPdf(const QString& arquivo);

}  // namespace teste
