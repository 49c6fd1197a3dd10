/*
 * Lays out a report sheet through the shared cell writers and hands it to objLocal to be shown. A
 * window configures the sheet, writes title, header, data rows and totals at row numbers it keeps
 * itself, and ends with MostraPlanilhaDoRelatorio; no position is remembered between calls. Header
 * and totals share objLocal->CorSistema as their background, so objLocal must exist by then.
 */
#include "app/windows/PlanilhaDeRelatorio.h"

#include "app/GeralConsultas.h"
#include "app/GeralExportacoes.h"
#include "app/Local.h"

#include <QRegularExpression>

using qrv::sheet::Celula;
using qrv::sheet::Planilha;

namespace qrv::janelas {

namespace {
// A new file each time: an earlier one may still be open in the spreadsheet program.
QString nomeComMomento(const QString& nome) { return nome + DataServidor().toString(QStringLiteral("_yyyyMMdd_HHmmss")); }
}  // namespace

void ConfiguraPlanilhaExcel(Planilha& planilha, const QString& nome) {
    qrv::sheet::ConfiguracaoDaFolha folha;
    folha.papelA4 = true;
    folha.fonte = QStringLiteral("Tahoma");
    folha.alinhamento = Qt::AlignLeft;
    planilha.configura(folha);
    if (!nome.isEmpty()) planilha.defineNome(nome);
}

void TituloDaPlanilha(Planilha& planilha, const QString& titulo, const QString& subtitulo) {
    AddCabecalhoExcel(1, 1, titulo, planilha, QColor(), QColor(), false, 14, true, false);
    if (subtitulo.isEmpty()) return;
    AddCabecalhoExcel(2, 1, subtitulo, planilha, QColor(), QColor(), false, 8, true, false);
    // Set on the cell after AddCabecalhoExcel has written it, as a style of the subtitle alone.
    planilha.celula(2, 1).estilo.italico = true;
}

void CabecalhoDaPlanilha(Planilha& planilha, int linha, const QStringList& titulos) {
    for (int i = 0; i < titulos.size(); ++i)
        AddCabecalhoExcel(linha, i + 1, titulos.at(i), planilha, Qt::white, objLocal->CorSistema, false, 10, true, false);
}

void LinhaDaPlanilha(Planilha& planilha, int linha, const QVariantList& valores, const QList<ColunaDaPlanilha>& colunas) {
    for (int i = 0; i < valores.size(); ++i) {
        // A list shorter than the row is allowed: value() falls back to Valor for the columns past
        // its end.
        const ColunaDaPlanilha tipo = colunas.value(i, ColunaDaPlanilha::Valor);
        AddConteudoExcel(linha, i + 1, valores.at(i), tipo == ColunaDaPlanilha::Dinheiro, planilha,
                         tipo == ColunaDaPlanilha::Texto, false);
    }
}

// " 0042 " becomes the number 42, losing its leading zeros, while "12-3" and a run of 16 digits
// stay text. The limit is 15 because spreadsheets keep numbers as doubles, exact to 15 digits. A
// null stays null instead of turning into an empty text.
QVariant CodigoDaPlanilha(const QVariant& v) {
    const QString t = v.toString().trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,15}$"));
    if (digitos.match(t).hasMatch()) return t.toLongLong();
    return v.isNull() ? QVariant() : QVariant(t);
}

void TotalDaPlanilha(Planilha& planilha, int linha, int coluna, const QVariant& conteudo, bool dinheiro, bool formula) {
    AddRodapeExcel(linha, coluna, conteudo, dinheiro, formula, planilha, Qt::white, objLocal->CorSistema);
}

void CelulaBordaExcel(Planilha& planilha, int linha, int coluna, const QVariant& valor, bool cabecalho,
                      const QColor& corInterior, bool texto) {
    Celula& c = planilha.celula(linha, coluna);
    c.valor = valor;
    // A formula left from an earlier write must not remain beside the new value.
    c.formula.clear();
    c.estilo.bordaFina = true;
    c.estilo.negrito = cabecalho;
    c.estilo.tamanhoFonte = cabecalho ? 11 : 10;
    // A header ignores corInterior. Fill and "@" format are only set here, never reset, so writing
    // a cell again keeps those it already had.
    if (!cabecalho && corInterior.isValid()) c.estilo.corFundo = corInterior;
    if (texto) c.estilo.formatoNumero = QStringLiteral("@");
}

QString MostraPlanilhaDoRelatorio(const Planilha& planilha, const QString& nome) {
    return objLocal->MostraPlanilha(planilha, nomeComMomento(nome));
}

QString MostraPlanilhaDoRelatorio(const qrv::sheet::PastaDeTrabalho& pasta, const QString& nome) {
    return objLocal->MostraPlanilha(pasta, nomeComMomento(nome));
}

}  // namespace qrv::janelas
