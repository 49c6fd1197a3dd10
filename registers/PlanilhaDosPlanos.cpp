/*
 * Builds a sheet in memory from the plans query: two header rows, then one row per record. Headers
 * and values walk the same groups and the same period index, so a title and its values land in the
 * same column. The query's cursor is shared with the caller: it is run from first to last and then
 * put back where it stood.
 */
#include "registers/PlanilhaDosPlanos.h"

#include "app/GeralExportacoes.h"
#include "platform/db/Query.h"

namespace qrv::registers {

namespace {

using qrv::sheet::Planilha;

// A group fills five columns from primeiraColuna: 3 to 7, 9 to 13 and 15 to 19.
struct GrupoDeValores {
    const char* titulo;
    int primeiraColuna;
    quint32 cor;          // the original's colour value (red in the low byte)
    const char* sufixo;   // of the columns of qrvPlanoManutencao
};
const GrupoDeValores kGrupos[] = {
    {"ATUAL", 3, 12639424, ""}, {"NOVO", 9, 15780518, "Nova"}, {"ANTIGO", 15, 10921727, "Antiga"}};
const char* const kPeriodos[] = {"Mensal", "Bimestral", "Trimestral", "Semestral", "Anual"};
// Paired by index with kPeriodos: both must keep the same order and length, or values would stand
// under the wrong period.
const char* const kColunasDosValores[] = {"vlParcela", "vlParcelaBimestral", "vlParcelaTrimestral", "vlParcelaSemestral",
                                "vlParcelaAnual"};
constexpr int kLinhaDoCabecalho = 3;

// A bold size-10 header cell over the range, centred across (and down when it spans rows).
void cabecalho(Planilha& p, int linha, int coluna, int linhaFinal, int colunaFinal, const QString& texto,
               const QColor& fonte, const QColor& fundo) {
    AddCabecalhoExcel(linha, coluna, texto, p, fonte, fundo, false, 10, true, false);
    // A single cell keeps the alignment AddCabecalhoExcel gave it; only ranges are centred and
    // merged.
    if (linhaFinal == linha && colunaFinal == coluna) return;
    p.celula(linha, coluna).estilo.alinhamento = linhaFinal > linha ? (Qt::AlignHCenter | Qt::AlignVCenter) : Qt::AlignHCenter;
    p.mesclaCelulas(linha, coluna, linhaFinal, colunaFinal);
}

}  // namespace

Planilha PlanilhaDosPlanos(qrv::db::Query& planos, const QColor& corSistema) {
    Planilha p;
    p.defineNome(QStringLiteral("Planos_manutencao"));
    const int l = kLinhaDoCabecalho;
    cabecalho(p, l, 1, l + 1, 1, QStringLiteral("Plano Manutenção"), Qt::white, corSistema);
    cabecalho(p, l, 2, l + 1, 2, QStringLiteral("Desativado"), Qt::white, corSistema);
    for (const GrupoDeValores& g : kGrupos) {
        const QColor fundo = qrv::sheet::corDoValorBgr(g.cor);
        cabecalho(p, l, g.primeiraColuna, l, g.primeiraColuna + 4, QString::fromLatin1(g.titulo), Qt::black, fundo);
        for (int i = 0; i < 5; ++i)
            cabecalho(p, l + 1, g.primeiraColuna + i, l + 1, g.primeiraColuna + i, QString::fromLatin1(kPeriodos[i]),
                      Qt::black, fundo);
    }

    const int atual = planos.recNo();
    // The header takes rows 3 and 4, so the first plan goes to row 5.
    int linha = l + 2;
    for (planos.first(); !planos.eof(); planos.next(), ++linha) {
        AddConteudoExcel(linha, 1, planos.asString("nmPlanoManutencao").trimmed(), false, p, false, false);
        AddConteudoExcel(linha, 2, planos.asString("Desativado"), false, p, false, false);
        for (const GrupoDeValores& g : kGrupos)
            for (int i = 0; i < 5; ++i) {
                // For NOVO and i = 1 this is "vlParcelaBimestralNova", written to column 9 + 1 =
                // 10.
                const QString coluna = QString::fromLatin1(kColunasDosValores[i]) + QString::fromLatin1(g.sufixo);
                AddConteudoExcel(linha, g.primeiraColuna + i, QVariant::fromValue(planos.asMoney(coluna)), true, p,
                                         false, false);
            }
    }
    planos.moveTo(atual);
    p.ajustaLarguraDasColunas();
    return p;
}

}  // namespace qrv::registers
