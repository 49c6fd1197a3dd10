#pragma once
// The spreadsheet recipe of the report windows: the sheet set-up (A4, Tahoma, every cell left-aligned
// unless it says otherwise), the title and subtitle, the header row in the program's colour, the data
// rows and totals through the shared cell writers (AddCabecalhoExcel, AddConteudoExcel,
// AddRodapeExcel of app/GeralExportacoes.h), the bordered variant, and the workbook shown from the
// working folder. Numbers and money are written as numbers with their format, never as text.
#include "platform/sheet/Planilha.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qrv::janelas {

// Paper A4, font Tahoma, every column left-aligned; the sheet named `nome` when given.
void ConfiguraPlanilhaExcel(qrv::sheet::Planilha& planilha, const QString& nome = {});

// The title in (1, 1), size 14 bold, and the subtitle in (2, 1), size 8 bold and italic (none when
// empty).
void TituloDaPlanilha(qrv::sheet::Planilha& planilha, const QString& titulo, const QString& subtitulo);

// The header row from column 1: size 10, bold, white on the program's colour (objLocal->CorSistema).
void CabecalhoDaPlanilha(qrv::sheet::Planilha& planilha, int linha, const QStringList& titulos);

// How a column of data rows is written.
enum class ColunaDaPlanilha {
    Valor,     // as it comes (numbers as numbers)
    Dinheiro,  // a number with the money format "R$ ###.##0,00"
    Texto,     // kept as text (codes, dates as typed): format "@"
};
// One data row from column 1 through AddConteudoExcel (size 9, white on odd rows, light grey on even
// ones); `colunas` gives each value's kind (Valor when it has none).
void LinhaDaPlanilha(qrv::sheet::Planilha& planilha, int linha, const QVariantList& valores,
                     const QList<ColunaDaPlanilha>& colunas = {});

// A code or count "as written" in a sheet: its text without the blanks around it, or, when it is all
// digits (up to 15), the number, so that the sheet's COUNT and SUM formulas take it.
QVariant CodigoDaPlanilha(const QVariant& valor);

// A total cell (a value or a formula over the data rows): size 10, bold, white on the program's
// colour, the money format when `dinheiro`.
void TotalDaPlanilha(qrv::sheet::Planilha& planilha, int linha, int coluna, const QVariant& conteudo, bool dinheiro,
                     bool formula = false);

// A cell of the bordered variant: thin continuous borders; a header cell is size 11 bold, a data cell
// size 10 with the interior given (none when invalid), as text when `texto`.
void CelulaBordaExcel(qrv::sheet::Planilha& planilha, int linha, int coluna, const QVariant& valor, bool cabecalho,
                      const QColor& corInterior = {}, bool texto = false);

// Saves the sheet (or workbook) in the working folder as `nome` + the moment it was made, and opens it
// with the desktop's program; returns the file's path.
QString MostraPlanilhaDoRelatorio(const qrv::sheet::Planilha& planilha, const QString& nome);
QString MostraPlanilhaDoRelatorio(const qrv::sheet::PastaDeTrabalho& pasta, const QString& nome);

}  // namespace qrv::janelas
