/*
 * Adds up the billed amounts by type and due year and lays them out in a workbook with one or two
 * sheets. btnExcelClick checks the years, reads the chosen summaries into lists and builds the
 * sheets from those lists after the queries are closed. ResumoDoFaturamento folds the grouped rows
 * into one line per branch and type, with the years in a map, and the sheet functions spread that
 * map over columns. The type's order number links the statement, the table of types and the column
 * blocks. Both sheets keep their headings down to row 6 and their data from row 7, which the total
 * formulas rely on.
 */
#include "reports/ufrmImpFaturamentoQuorvanel.h"

#include "ui_ufrmImpFaturamentoQuorvanel.h"

#include "app/GeralExportacoes.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/GrupoDeOpcoes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

QRV_REGISTRA_JANELA(TfrmImpFaturamentoQuorvanel)

using namespace qrv::relatorios;
using namespace qrv::janelas;

namespace qrv::relatorios {

namespace {

// The five kinds of billing: their order (the block of the branch sheet), the type's name in the
// general sheet, the block's title and its colour (red in the low byte; none: the program's colour).
struct TipoDoFaturamento {
    int ordem;
    const char* tipo;
    const char* bloco;
    // With red in the low byte, 0x0000FF is red and 0xFF0000 is blue, the reverse of the usual web
    // notation.
    quint32 cor;
    bool corDoSistema;
};
// The entries must stay sorted by their order from 1 to 5, because tipoDoFaturamento finds them by
// position. The same numbers are written as Ordem in the statement of ResumoDoFaturamento.
const TipoDoFaturamento kTiposDoFaturamento[] = {
    {1, "VENDA DE JAZIGO", "VENDAS DE JAZIGOS", 0xFF0000, false},
    {2, "MANUTENÇÃO", "MANUTENÇÃO", 0x008080, false},
    {3, "TAXAS E SERVIÇOS", "TAXAS E SERVIÇOS", 0x008000, false},
    {4, "LÁPIDES", "LÁPIDES", 0x0000FF, false},
    {5, "CREMAÇÃO", "CREMAÇÃO", 0, true},
};

// An order outside the table is brought to its nearest end, so 0 gives the first type and 9 the
// fifth, and the index stays within the array.
const TipoDoFaturamento& tipoDoFaturamento(int ordem) { return kTiposDoFaturamento[qBound(1, ordem, 5) - 1]; }

QColor corDoBlocoDoFaturamento(const TipoDoFaturamento& t) {
    return t.corDoSistema ? objLocal->CorSistema : qrv::sheet::corDoValorBgr(t.cor);
}

QString periodoDoFaturamento(int anoIni, int anoFim) { return QStringLiteral("Período De %1 até %2").arg(anoIni).arg(anoFim); }

// Set-up, title (size 12 bold) and period (size 8 bold italic) of a sheet.
void cabecalhoDoFaturamento(qrv::sheet::Planilha& p, const QString& nome, const QString& titulo, int anoIni, int anoFim) {
    ConfiguraPlanilhaExcel(p, nome);
    AddCabecalhoExcel(1, 1, titulo, p, QColor(), QColor(), false, 12, true, false);
    AddCabecalhoExcel(3, 1, periodoDoFaturamento(anoIni, anoFim), p, QColor(), QColor(), false, 8, true, false);
    p.celula(3, 1).estilo.italico = true;
}

// A year missing from the map yields a default Money, and looking it up with value() adds nothing
// to the line.
QVariant valorDoFaturamento(const LinhaDoFaturamento& l, int ano) { return QVariant::fromValue(l.valores.value(ano)); }

// For column 3 and last row 10 this gives "=SUM(C7:C10)". The 7 is the first data row of both
// sheets and has to change along with them.
QString somaDaColunaDoFaturamento(int coluna, int ultima) {
    return QStringLiteral("=SUM(%1%2:%1%3)").arg(NumeroParaColunaExcel(coluna)).arg(7).arg(ultima);
}

}  // namespace

QList<LinhaDoFaturamento> ResumoDoFaturamento(qrv::db::Query& qry, bool porFilial, const QString& idFilial, int anoIni, int anoFim,
                                              const qrv::db::OpenQuery& abre) {
    const qrv::db::Dialect d(qry.connection());
    CondicoesDoFiltro f;
    // Whole years are taken: 2022 to 2024 means due dates from 1 January 2022 to 31 December 2024.
    // The conditions name the aliases F and FI, so the parts of the statement that append this
    // text must use them for the invoice and the branch.
    f.periodo(QStringLiteral("F.dtVencimento"), QDate(anoIni, 1, 1), QDate(anoFim, 12, 31), QStringLiteral("vencimento"))
        .chaves(QStringLiteral("FI.idFilial"), idFilial, QStringLiteral("filial"));
    const QString ano = d.yearOf(QStringLiteral("F.dtVencimento"));
    // In the general summary a constant stands in for the branch name, so the grouping further
    // down comes to type and year alone.
    const QString filial = porFilial ? QStringLiteral("FI.nmFilial") : QStringLiteral("''");
    // A sale of one kind: its invoices that are not deleted, by the sale's branch.
    const auto venda = [&](int ordem, const char* visao) {
        return QStringLiteral("SELECT %1 AS nmFilial, %2 AS Ordem, %3 AS Ano, F.vlFatura AS vlLancado FROM %4 V "
                              "INNER JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
                              "INNER JOIN cntFatura F ON F.idFatura = FV.idFatura AND F.flExcluida = 0 "
                              "INNER JOIN tbgFilial FI ON FI.idFilial = V.idFilial WHERE 1 = 1")
                   .arg(filial)
                   .arg(ordem)
                   .arg(ano, QLatin1String(visao)) +
               f.texto();
    };
    // Maintenance starts from the cemetery contract itself and reaches its invoices through a
    // view, with no sale in between. The aliases match those of the sales, so the same conditions
    // can be appended.
    const QString manutencao =
        QStringLiteral("SELECT %1 AS nmFilial, 2 AS Ordem, %2 AS Ano, F.vlFatura AS vlLancado FROM qrvContrato V "
                       "INNER JOIN vwFaturaComAcordoQuorvanel F ON F.ID = V.idContrato AND F.flExcluida = 0 "
                       "INNER JOIN tbgFilial FI ON FI.idFilial = V.idFilial WHERE 1 = 1")
            .arg(filial, ano) +
        f.texto();
    // The amount is that of the service, not of the invoice, so other services on the same invoice
    // stay out. A service of 100 rendered at branches A and B shows 100 under each in the branch
    // summary, 200 in its total, but 100 in the general one, so the totals of the two sheets can
    // differ. In the general form the branch condition sits inside EXISTS, where FI is defined,
    // and the period outside; both reuse the parameter names of the shared filter.
    const QString servicos =
        QStringLiteral("SELECT %1 AS nmFilial, 3 AS Ordem, %2 AS Ano, SF.vlServico AS vlLancado FROM cntContrato C "
                       "INNER JOIN cntFatura F ON F.idContrato = C.idContrato AND F.flExcluida = 0 "
                       "INNER JOIN cntServicoFatura SF ON SF.idFatura = F.idFatura "
                       "INNER JOIN cntServico S ON S.idServico = SF.idServico AND S.flQuorvanel = 1 ")
            .arg(filial, ano) +
        (porFilial
             // Each branch the service is rendered at counts the amount.
             ? QStringLiteral("INNER JOIN qrvServicoFilial CF ON CF.idServico = S.idServico "
                              "INNER JOIN tbgFilial FI ON FI.idFilial = CF.idFilial WHERE 1 = 1") +
                   f.texto()
             // The general summary counts it once, when the service is rendered at a chosen branch.
             : QStringLiteral("WHERE EXISTS (SELECT 1 FROM qrvServicoFilial CF INNER JOIN tbgFilial FI ON FI.idFilial = CF.idFilial "
                              "WHERE CF.idServico = S.idServico") +
                   CondicoesDoFiltro().chaves(QStringLiteral("FI.idFilial"), idFilial, QStringLiteral("filial")).texto() +
                   QStringLiteral(")") +
                   CondicoesDoFiltro()
                       .periodo(QStringLiteral("F.dtVencimento"), QDate(anoIni, 1, 1), QDate(anoFim, 12, 31), QStringLiteral("vencimento"))
                       .texto());
    qry.close();
    qry.clear();
    qry.add(QStringLiteral("SELECT X.nmFilial, X.Ordem, X.Ano, SUM(X.vlLancado) AS vlLancado FROM ("));
    // UNION ALL is needed because two invoices of the same type, year and amount are equal rows
    // here, and a plain UNION would keep one of them and lower the sum.
    qry.add(venda(1, "vwqrvVendaJazigo") + QStringLiteral(" UNION ALL ") + manutencao + QStringLiteral(" UNION ALL ") + servicos +
            QStringLiteral(" UNION ALL ") + venda(4, "vwqrvVendaLapide") + QStringLiteral(" UNION ALL ") + venda(5, "vwqrvVendaCremacao"));
    // The order by branch and type is a condition of the loop below, which compares each row with
    // the last line alone.
    qry.add(QStringLiteral(") X GROUP BY X.nmFilial, X.Ordem, X.Ano ORDER BY ") + qrv::db::nameOrder(QStringLiteral("X.nmFilial")) +
            QStringLiteral(", X.Ordem, X.Ano"));
    // One set of values serves all five parts, as they use the same parameter names.
    qry.bind(f.parametros());
    qrv::db::openWith(qry, abre);

    QList<LinhaDoFaturamento> linhas;
    for (qry.first(); !qry.eof(); qry.next()) {
        const QString nome = qry.asString(QStringLiteral("nmFilial")).trimmed();
        const int ordem = qry.asInteger(QStringLiteral("Ordem"));
        // A new line starts when the branch or the type changes. Rows A/1/2023, A/1/2024 and
        // A/2/2023 thus become two lines, the first holding two years.
        if (linhas.isEmpty() || linhas.last().nmFilial != nome || linhas.last().Ordem != ordem) linhas << LinhaDoFaturamento{nome, ordem, {}};
        linhas.last().valores.insert(qry.asInteger(QStringLiteral("Ano")),
                                     qrv::Money::fromVariant(qry.value(QStringLiteral("vlLancado"))).rounded(2));
    }
    // The rows are in the list by now, so nothing after this needs the query.
    qry.close();
    if (!porFilial)  // by the type's name, as the general sheet lists them
        std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaDoFaturamento& a, const LinhaDoFaturamento& b) {
            // The index is the type's order and the value its place in the sheet: cremation, order
            // 5, goes to place 1 and plot sales, order 1, to place 5. Entry 0 is a filler, as the
            // orders are held within 1 to 5. A new or renamed type needs its place adjusted here.
            static const int posicao[] = {0, 5, 3, 4, 2, 1};  // CREMAÇÃO, LÁPIDES, MANUTENÇÃO, TAXAS E SERVIÇOS, VENDA DE JAZIGO
            return posicao[qBound(1, a.Ordem, 5)] < posicao[qBound(1, b.Ordem, 5)];
        });
    return linhas;
}

qrv::sheet::Planilha PlanilhaResumoGeral(const QList<LinhaDoFaturamento>& linhas, int anoIni, int anoFim) {
    qrv::sheet::Planilha p;
    cabecalhoDoFaturamento(p, QStringLiteral("ResumoGeral"), QStringLiteral("FATURAMENTO QUORVANEL - GERAL"), anoIni, anoFim);
    // Both end years count: 2022 to 2024 makes 3 year columns, 2 to 4, with the subtotal in column
    // 5.
    const int anos = anoFim - anoIni + 1;
    const int colunaSubTotal = 2 + anos;
    const auto cabecalho = [&p](int coluna, const QString& texto) {
        AddCabecalhoExcel(6, coluna, texto, p, Qt::white, objLocal->CorSistema, false, 11, true, false);
    };
    cabecalho(1, QStringLiteral("Tipo Faturamento"));
    for (int i = 0; i < anos; ++i) cabecalho(2 + i, QString::number(anoIni + i));
    cabecalho(colunaSubTotal, QStringLiteral("Sub-Total"));
    // The first data row, the same 7 that the total formulas start from.
    int linha = 7;
    for (const LinhaDoFaturamento& l : linhas) {
        AddConteudoExcel(linha, 1, QString::fromUtf8(tipoDoFaturamento(l.Ordem).tipo), false, p, false, false);
        // The subtotal of a row is added up here and written as a value, while the totals row
        // below uses formulas, including the one over the subtotal column.
        qrv::Money subTotal;
        for (int i = 0; i < anos; ++i) {
            AddConteudoExcel(linha, 2 + i, valorDoFaturamento(l, anoIni + i), true, p, false, false);
            subTotal += l.valores.value(anoIni + i);
        }
        AddConteudoExcel(linha, colunaSubTotal, QVariant::fromValue(subTotal), true, p, false, false);
        ++linha;
    }
    const int ultima = linha - 1;
    AddRodapeExcel(linha, 1, QStringLiteral("TOTAIS"), false, false, p, Qt::white, objLocal->CorSistema);
    for (int c = 2; c <= colunaSubTotal; ++c)
        AddRodapeExcel(linha, c, somaDaColunaDoFaturamento(c, ultima), true, true, p, Qt::white, objLocal->CorSistema);
    p.ajustaLarguraDasColunas();
    return p;
}

qrv::sheet::Planilha PlanilhaResumoFilial(const QList<LinhaDoFaturamento>& linhas, int anoIni, int anoFim) {
    qrv::sheet::Planilha p;
    cabecalhoDoFaturamento(p, QStringLiteral("ResumoFilial"), QStringLiteral("FATURAMENTO QUORVANEL - POR FILIAL/TIPO"), anoIni, anoFim);
    const int anos = anoFim - anoIni + 1;
    const auto centra = [&p](int linha, int coluna) { p.celula(linha, coluna).estilo.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter; };
    AddCabecalhoExcel(5, 1, QStringLiteral("Filial"), p, Qt::white, objLocal->CorSistema, false, 11, true, false);
    // The lower cell gets the heading's colours too, before it is merged with the one above.
    AddCabecalhoExcel(6, 1, QString(), p, Qt::white, objLocal->CorSistema, false, 11, true, false);
    centra(5, 1);
    p.mesclaCelulas(5, 1, 6, 1);
    // The first column of the block of type `ordem`.
    const auto coluna = [anos](int ordem) { return 2 + (ordem - 1) * anos; };
    // Each type has as many columns as there are years, so with 3 years the block of type 2 starts
    // at column 5 and that of type 5 at column 14. All five blocks get headings, even those with
    // no amounts.
    for (const TipoDoFaturamento& t : kTiposDoFaturamento) {
        const QColor cor = corDoBlocoDoFaturamento(t);
        for (int i = 0; i < anos; ++i) {
            AddCabecalhoExcel(5, coluna(t.ordem) + i, i == 0 ? QString::fromUtf8(t.bloco) : QString(), p, Qt::white, cor, false, 11, true, false);
            AddCabecalhoExcel(6, coluna(t.ordem) + i, QString::number(anoIni + i), p, Qt::white, cor, false, 10, true, false);
            centra(5, coluna(t.ordem) + i);
            centra(6, coluna(t.ordem) + i);
        }
        // With a single year the block's title fills just one cell and there is nothing to merge.
        if (anos > 1) p.mesclaCelulas(5, coluna(t.ordem), 5, coluna(t.ordem) + anos - 1);
    }
    // The counter starts on the last heading row and moves on when a branch begins. The test for
    // row 6 makes the first line open a row even if its branch name equals the initial empty one.
    // Lines of a branch have to be adjacent, as ResumoDoFaturamento returns them.
    int linha = 6;
    QString filial;
    for (const LinhaDoFaturamento& l : linhas) {
        if (linha == 6 || l.nmFilial != filial) {
            ++linha;
            filial = l.nmFilial;
            AddConteudoExcel(linha, 1, filial, false, p, false, false);
        }
        // The types of a branch share its row, each in its own block. A type without a line leaves
        // its cells unwritten, while one with a line gets a value for each year.
        for (int i = 0; i < anos; ++i) AddConteudoExcel(linha, coluna(l.Ordem) + i, valorDoFaturamento(l, anoIni + i), true, p, false, false);
    }
    // Unlike in the general sheet, the counter stands on the last data row here, so it is taken as
    // it is.
    const int ultima = linha;
    ++linha;
    AddRodapeExcel(linha, 1, QStringLiteral("TOTAIS"), false, false, p, Qt::white, objLocal->CorSistema);
    for (const TipoDoFaturamento& t : kTiposDoFaturamento)
        for (int i = 0; i < anos; ++i)
            AddRodapeExcel(linha, coluna(t.ordem) + i, somaDaColunaDoFaturamento(coluna(t.ordem) + i, ultima), true, true, p, Qt::white,
                           corDoBlocoDoFaturamento(t));
    p.ajustaLarguraDasColunas();
    return p;
}

}  // namespace qrv::relatorios

TfrmImpFaturamentoQuorvanel::TfrmImpFaturamentoQuorvanel(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryResumoTipo(DM->ADOConnection1),
      qryResumoTipoFilial(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpFaturamentoQuorvanel>()) {
    ui->setupUi(this);
    clbFilial = ui->clbFilial;
    chkFilial = ui->chkFilial;
    edtAnoIni = ui->edtAnoIni;
    edtAnoFim = ui->edtAnoFim;
    rgTipo = ui->rgTipo;
    btnExcel = ui->btnExcel;
    DefineDatasPadrao(TipoDeDatas::Anos, edtAnoIni, edtAnoFim);
    LigaMarcarTodos(chkFilial, clbFilial);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
}

TfrmImpFaturamentoQuorvanel::~TfrmImpFaturamentoQuorvanel() = default;

void TfrmImpFaturamentoQuorvanel::MontaFilial() {
    // The list offers the active branches of line of business 2, sorted by name.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE flDesativada = 0 AND idRamoDeAtividade = 2 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    MontaClb(QStringLiteral("idFilial"), QStringLiteral("nmFilial"), clbFilial, q, true, true);
}

void TfrmImpFaturamentoQuorvanel::btnExcelClick() {
    // The years are checked before toInt, which would turn unreadable text into 0.
    if (!FiltrosValidos()) return;
    const int anoIni = edtAnoIni->text().toInt(), anoFim = edtAnoFim->text().toInt();
    // "Tudo" writes both sheets, "Resumo Geral" the first, "Resumo Filial" the second.
    const int tipo = qMax(0, qrv::ui::opcaoMarcada(*rgTipo));
    // Option 0 leaves both flags true, 1 drops the branch sheet and 2 the general one.
    const bool geral = tipo != 2, porFilial = tipo != 1;
    QList<LinhaDoFaturamento> linhasGerais, linhasPorFilial;
    // Both summaries are read within one call and from one reading of the ticked branches, so they
    // cover the same selection. If the reading doesn't succeed, the method ends without making a
    // workbook. The first wait window closes with the lambda, before the second one opens.
    if (!LeRelatorio(this, [&](LeituraDoRelatorio& leitura) {
            EsperaCarregando espera(QStringLiteral("Buscando dados..."));
            const QString idFilial = ChavesClb(clbFilial);
            if (geral) linhasGerais = ResumoDoFaturamento(qryResumoTipo, false, idFilial, anoIni, anoFim, leitura.abertura());
            if (porFilial)
                linhasPorFilial = ResumoDoFaturamento(qryResumoTipoFilial, true, idFilial, anoIni, anoFim, leitura.abertura());
        }))
        return;
    EsperaCarregando espera(QStringLiteral("Montando o Excel..."));
    // The branch sheet, added to the workbook, went before the general one where Excel put it.
    qrv::sheet::PastaDeTrabalho pasta;
    // Each sheet is built whole and then assigned to the one just added to the workbook.
    if (porFilial) pasta.adicionaPlanilha(QStringLiteral("ResumoFilial")) = PlanilhaResumoFilial(linhasPorFilial, anoIni, anoFim);
    if (geral) pasta.adicionaPlanilha(QStringLiteral("ResumoGeral")) = PlanilhaResumoGeral(linhasGerais, anoIni, anoFim);
    MostraPlanilhaDoRelatorio(pasta, QStringLiteral("FaturamentoQuorvanel"));
}
