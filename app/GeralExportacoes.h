#pragma once
// Spreadsheet cells of the export windows, the current row of a query as JSON and the field of a
// separated line: free functions that keep TGeral's names for them (AddConteudoExcel, not
// TGeral::AddConteudoExcel). Showing a spreadsheet uses the working folder and stays in TGeral
// (MostraPlanilha, QueryToExcel).
#include <QColor>
#include <QString>
#include <QVariant>

namespace qrv::db {
class Query;
}
namespace qrv::sheet {
class Planilha;
}

// Cells are numbered from 1. An invalid colour is the default colour; colour values of the original
// form (red in the low byte) go through qrv::sheet::corDoValorBgr. Formula texts are Excel's
// (English function names, "," between arguments).
void AddCabecalhoExcel(int Linha, int Coluna, const QVariant& Conteudo, qrv::sheet::Planilha& Planilha,
                       const QColor& corFonte, const QColor& corInterior, bool Dinheiro, int TamanhoFonte, bool Negrito,
                       bool ConteudoTexto);
// Size 9; white fill on odd rows, light grey ($DBD9D7) on even ones.
void AddConteudoExcel(int Linha, int Coluna, const QVariant& Conteudo, bool Dinheiro, qrv::sheet::Planilha& Planilha,
                      bool ConteudoTexto, bool flFormula);
void AddRodapeExcel(int Linha, int Coluna, const QVariant& Conteudo, bool Dinheiro, bool flFormula,
                    qrv::sheet::Planilha& Planilha, const QColor& corFonte, const QColor& corInterior);
// The letters of column `Coluna` (from 1): 1 "A", 26 "Z", 27 "AA", 52 "AZ", 53 "BA", 703 "AAA";
// "" for 0 or less.
QString NumeroParaColunaExcel(int Coluna);
void PintaCelulaExcel(int Linha, int Coluna, qrv::sheet::Planilha& Planilha, const QColor& Cor);

// The current row of an open query as one compact JSON object ("{}" when closed or empty).
enum TRotuloJson { rjFieldName, rjDisplayLabel };
enum TFormatoDataJson { djPadraoBrasileiro, djSQLServer, djJavaScript_ISO8601 };
QString QueryToJson(const qrv::db::Query& QRY, TRotuloJson RotuloJson, TFormatoDataJson FormatoDataHora);
// A JSON object's text re-written indented (the text as it is when it is not a JSON object).
QString FormataJSON(const QString& TextoJson);
// The field Coluna (from 1) of a separated line, every double quote removed.
QString RetornaColunaCSV(const QString& Texto, const QString& Separador, int Coluna);
