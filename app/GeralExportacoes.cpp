// Spreadsheet cells, JSON of a row and the field of a separated line (GeralExportacoes.h), and
// TGeral's spreadsheets shown from the working folder.
#include "app/GeralExportacoes.h"

#include "app/Geral.h"
#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"

#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <QDesktopServices>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

using qrv::sheet::Celula;
using qrv::sheet::Planilha;

namespace {

// Written with Brazilian separators, so it goes through qrv::sheet::formatoExcel before it reaches
// a cell; kFormatoTexto below is Excel's own text code and is assigned as it stands.
const QString kFormatoDinheiro = QStringLiteral("R$ ###.##0,00");
const QString kFormatoTexto = QStringLiteral("@");
const QString kFormatoNumeroDaConsulta = QStringLiteral("0,00");

// Keeps formula and value exclusive: setting one clears the other, so a cell written twice never
// carries a leftover of its earlier kind.
void poeConteudo(Celula& c, const QVariant& Conteudo, bool flFormula) {
    if (flFormula) {
        c.formula = Conteudo.toString();
        c.valor = QVariant();
    } else {
        c.formula.clear();
        c.valor = Conteudo;
    }
}

// When both flags are set the text format wins, because it is assigned last. With neither set the
// cell keeps the number format it already had.
void poeFormatos(Celula& c, bool Dinheiro, bool ConteudoTexto) {
    if (Dinheiro) c.estilo.formatoNumero = qrv::sheet::formatoExcel(kFormatoDinheiro);
    if (ConteudoTexto) c.estilo.formatoNumero = kFormatoTexto;
}

// Values of a query row by kind. The data layer hands dates back as "yyyy-MM-dd HH:mm:ss" text and
// PostgreSQL's decimals as text, so the column's declared kind decides what a text is.
enum class TipoDeValor { Nulo, Texto, Inteiro, Decimal, Logico, DataHora };

// Tests the shape alone, not the calendar: "2024-13-45 00:00:00" matches too, and dataHoraDoValor
// then returns an invalid date-time for it.
bool pareceDataHora(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    return re.match(s).hasMatch();
}

// Decides the kind in steps: null, then the variant's own type, then the look of the text, and
// last the declared type of the column. So "12.50" is Decimal in a column declared Double and
// Texto in any other. Both QueryToExcel and QueryToJson rely on this choice, so a new kind must be
// handled in both switches.
TipoDeValor tipoDoValor(const qrv::db::Query& q, int coluna) {
    const QVariant v = q.value(coluna);
    // Must come before the type switch: a null variant still carries its type, and a null integer
    // would otherwise be exported as 0.
    if (v.isNull()) return TipoDeValor::Nulo;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TipoDeValor::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return TipoDeValor::Decimal;
    case QMetaType::Bool:
        return TipoDeValor::Logico;
    default:
        break;
    }
    const QString s = v.toString();
    if (pareceDataHora(s)) return TipoDeValor::DataHora;
    if (q.fieldType(coluna) == QMetaType::Double) return TipoDeValor::Decimal;
    return TipoDeValor::Texto;
}

// The text has no zone, so the result is in local time; textoDaData depends on that when it
// converts to UTC.
QDateTime dataHoraDoValor(const QVariant& v) {
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString textoDaData(const QDateTime& t, TFormatoDataJson formato) {
    // Not after the zero date of the original platform (30/12/1899): an empty text.
    if (!t.isValid() || t <= QDateTime(QDate(1899, 12, 30), QTime(0, 0))) return {};
    switch (formato) {
    case djPadraoBrasileiro: return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case djSQLServer: return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The only format that shifts the clock: on a machine at UTC-3, 10/05/2024 08:00:00 becomes
    // "2024-05-10T11:00:00.000Z".
    case djJavaScript_ISO8601: return t.toUTC().toString(Qt::ISODateWithMs);
    }
    // Reached only with a value outside the three enumerators; there is no default label, so the
    // compiler can warn when a new format is left out.
    return {};
}

}  // namespace

// The content is always stored as a value, never as a formula. An invalid corInterior leaves the
// fill of the cell untouched, while corFonte is assigned even when invalid.
void AddCabecalhoExcel(int Linha, int Coluna, const QVariant& Conteudo, Planilha& Planilha,
                       const QColor& corFonte, const QColor& corInterior, bool Dinheiro, int TamanhoFonte,
                       bool Negrito, bool ConteudoTexto) {
    Celula& c = Planilha.celula(Linha, Coluna);
    poeFormatos(c, Dinheiro, ConteudoTexto);
    poeConteudo(c, Conteudo, false);
    c.estilo.tamanhoFonte = TamanhoFonte;
    c.estilo.negrito = Negrito;
    c.estilo.corFonte = corFonte;
    if (corInterior.isValid()) c.estilo.corFundo = corInterior;
}

void AddConteudoExcel(int Linha, int Coluna, const QVariant& Conteudo, bool Dinheiro, Planilha& Planilha,
                      bool ConteudoTexto, bool flFormula) {
    Celula& c = Planilha.celula(Linha, Coluna);
    poeFormatos(c, Dinheiro, ConteudoTexto);
    poeConteudo(c, Conteudo, flFormula);
    c.estilo.tamanhoFonte = 9;
    // The number has red in its low byte: 14408151 is $DBD9D7, which gives red 215, green 217,
    // blue 219.
    c.estilo.corFundo = Linha % 2 == 1 ? QColor(0xFF, 0xFF, 0xFF) : qrv::sheet::corDoValorBgr(14408151);
}

// Unlike the heading, the footer assigns corInterior without testing it, so an invalid colour
// resets the fill to the default instead of keeping the earlier one.
void AddRodapeExcel(int Linha, int Coluna, const QVariant& Conteudo, bool Dinheiro, bool flFormula,
                    Planilha& Planilha, const QColor& corFonte, const QColor& corInterior) {
    Celula& c = Planilha.celula(Linha, Coluna);
    poeConteudo(c, Conteudo, flFormula);
    c.estilo.tamanhoFonte = 10;
    c.estilo.negrito = true;
    c.estilo.corFonte = corFonte;
    c.estilo.corFundo = corInterior;
    poeFormatos(c, Dinheiro, false);
}

QString NumeroParaColunaExcel(int Coluna) {
    QString letras;
    // Column letters have no zero digit, hence the n - 1 in both places. For 702: 701 % 26 = 25
    // gives "Z" and n becomes 701 / 26 = 26; then 25 % 26 = 25 gives "Z" again and n becomes 0, so
    // the result is "ZZ". Zero or a negative number never enters the loop.
    for (int n = Coluna; n > 0; n = (n - 1) / 26) letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras;
}

void PintaCelulaExcel(int Linha, int Coluna, Planilha& Planilha, const QColor& Cor) {
    Planilha.celula(Linha, Coluna).estilo.corFundo = Cor;
}

// Copies the sheet into a workbook of its own and leaves naming, saving and opening to the
// overload below.
QString TGeral::MostraPlanilha(const Planilha& Planilha, const QString& NomeArquivo) const {
    qrv::sheet::PastaDeTrabalho pasta;
    pasta.adicionaPlanilha() = Planilha;
    return MostraPlanilha(pasta, NomeArquivo);
}

// Saves first and opens afterwards, so the returned path names the saved file even when no program
// could show it.
QString TGeral::MostraPlanilha(const qrv::sheet::PastaDeTrabalho& Pasta, const QString& NomeArquivo) const {
    QString nome = NomeDeArquivoSeguro(NomeArquivo);
    // The test ignores case, so "Lista.XLSX" stays as it is, but another extension is kept and
    // extended: "Lista.xls" becomes "Lista.xls.xlsx".
    if (!nome.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) nome += QStringLiteral(".xlsx");
    const QString caminho = QDir(PastaTemporaria).filePath(nome);
    Pasta.salva(caminho);
    const QUrl url = QUrl::fromLocalFile(caminho);
    // AbreNoDesktop, when set, takes the place of the desktop's own opener; its result decides in
    // the same way whether the message appears.
    const bool abriu = AbreNoDesktop ? AbreNoDesktop(url) : QDesktopServices::openUrl(url);
    // Without a program for spreadsheets the clerk still learns where the sheet is.
    if (!abriu)
        MSG_OK(QStringLiteral("Nenhum programa abriu a planilha.\rEla foi gravada em:\r") + QDir::toNativeSeparators(caminho), false);
    return caminho;
}

// Walks the whole query, so the caller's current row is lost: the cursor ends on the first row.
// The query must already be open, since it is not opened here.
QString TGeral::QueryToExcel(qrv::db::Query& QRY) const {
    Planilha planilha;
    // Fields count from 0 and cells from 1, hence c + 1. Row 1 holds the field names, so the data
    // starts in row 2.
    for (int c = 0; c < QRY.fieldCount(); ++c) planilha.celula(1, c + 1).valor = QRY.fieldName(c);
    const QString formatoNumero = qrv::sheet::formatoExcel(kFormatoNumeroDaConsulta);
    int linha = 2;
    for (QRY.first(); !QRY.eof(); QRY.next(), ++linha) {
        for (int c = 0; c < QRY.fieldCount(); ++c) {
            Celula& cel = planilha.celula(linha, c + 1);
            const QVariant v = QRY.value(c);
            switch (tipoDoValor(QRY, c)) {
            // A null leaves the cell without a value, which keeps it distinct from 0 and from an
            // empty text.
            case TipoDeValor::Nulo: break;
            case TipoDeValor::Texto: cel.valor = v.toString(); break;
            case TipoDeValor::Inteiro: cel.valor = v.toLongLong(); break;
            case TipoDeValor::Logico: cel.valor = v.toBool() ? 1 : 0; break;
            case TipoDeValor::Decimal:
                cel.valor = v.toDouble();
                cel.estilo.formatoNumero = formatoNumero;
                break;
            case TipoDeValor::DataHora: cel.valor = dataHoraDoValor(v); break;
            }
        }
    }
    // Puts the cursor back on the first row, so a caller that goes on using the query does not
    // find it at its end.
    QRY.first();
    planilha.ajustaLarguraDasColunas();
    // The server's time down to the millisecond keeps two exports made within the same second from
    // sharing a file name.
    return MostraPlanilha(planilha, QStringLiteral("Consulta_%1").arg(DataServidor().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
}

// Reads the row under the cursor and does not move it, so a caller can loop over the query and
// call this once per row.
QString QueryToJson(const qrv::db::Query& QRY, TRotuloJson RotuloJson, TFormatoDataJson FormatoDataHora) {
    // The data layer has no display labels apart from the field names, so both choices name the key alike.
    Q_UNUSED(RotuloJson);
    // Fields are stored by name: when two columns share a name, the later one replaces the
    // earlier.
    QJsonObject objeto;
    if (QRY.isOpen() && !QRY.eof()) {
        for (int c = 0; c < QRY.fieldCount(); ++c) {
            const QString chave = QRY.fieldName(c);
            const QVariant v = QRY.value(c);
            switch (tipoDoValor(QRY, c)) {
            // The key stays in the object with a JSON null, so a reader can tell a null field from
            // one the query does not have.
            case TipoDeValor::Nulo: objeto.insert(chave, QJsonValue::Null); break;
            case TipoDeValor::Texto: objeto.insert(chave, v.toString().trimmed()); break;
            case TipoDeValor::Inteiro: objeto.insert(chave, v.toLongLong()); break;
            case TipoDeValor::Decimal: objeto.insert(chave, v.toDouble()); break;
            case TipoDeValor::Logico: objeto.insert(chave, v.toBool()); break;
            case TipoDeValor::DataHora: objeto.insert(chave, textoDaData(dataHoraDoValor(v), FormatoDataHora)); break;
            }
        }
    }
    return QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Compact));
}

QString FormataJSON(const QString& TextoJson) {
    const QJsonDocument doc = QJsonDocument::fromJson(TextoJson.toUtf8());
    // Covers unreadable text as well as arrays: a failed parse gives a null document, which is not
    // an object either.
    if (!doc.isObject()) return TextoJson;
    return QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
}

// Cuts off the leading fields one by one, then ends the text at the next separator. For "a;b;c"
// and column 2, "a;" is removed, leaving "b;c", which is cut to "b". A column of 1 or less gives
// the first field, and one past the end gives the last.
QString RetornaColunaCSV(const QString& Texto, const QString& Separador, int Coluna) {
    QString resto = Texto;
    for (int i = 1; i < Coluna; ++i) {
        const qsizetype p = resto.indexOf(Separador);
        if (p < 0) break;
        resto.remove(0, p + Separador.size());
    }
    // Searching for an empty text finds it at position 0, which would cut the result to nothing;
    // with -1 an empty separator returns the whole line.
    const qsizetype fim = Separador.isEmpty() ? -1 : resto.indexOf(Separador);
    if (fim >= 0) resto.truncate(fim);
    return resto.remove('"');
}
