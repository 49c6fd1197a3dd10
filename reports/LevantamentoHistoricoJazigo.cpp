/*
 * Counts plots per place and definition year in one grouped query, folds the groups into one row
 * per place, and lays those rows out as a sheet. Both functions must get the same anoIni and
 * anoFim: the first sizes definidos by them and the second places its columns by them. The folding
 * relies on the query's order, which keeps the groups of a place together.
 */
#include "reports/LevantamentoHistoricoJazigo.h"

#include "app/GeralExportacoes.h"
#include "app/Local.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"

#include <QDate>

using namespace qrv::janelas;

namespace qrv::relatorios {

QList<LinhaDoLevantamento> LevantamentoHistorico(qrv::db::Query& qry, const QString& idLocal, int anoIni, int anoFim) {
    const qrv::db::Dialect dialeto(qry.connection());
    // The year of a definition inside the range; Null for the plots free or defined outside it.
    const QString ano = QStringLiteral("CASE WHEN C.dtDefinicaoJazigo >= :inicio AND C.dtDefinicaoJazigo < :fim THEN %1 END")
                            .arg(dialeto.yearOf(QStringLiteral("C.dtDefinicaoJazigo")));
    // The chosen places become a condition text and its parameters; the text goes into the WHERE
    // and the parameters are bound after the SQL is complete.
    CondicoesDoFiltro locais;
    locais.chaves(QStringLiteral("L.idLocal"), idLocal, QStringLiteral("local"));
    // The query belongs to the caller and may hold an earlier statement, so it is closed and
    // emptied first.
    qry.close();
    qry.clear();
    // The year is computed in an inner select so that the outer one can group by its alias.
    qry.add(QStringLiteral("SELECT D.idLocal, D.nmLocal, D.Ano, COUNT(*) AS Qtd FROM ("));
    qry.add(QStringLiteral("SELECT L.idLocal, L.nmLocal, %1 AS Ano").arg(ano));
    // The contract is left-joined because a plot without one must still count as built.
    qry.add(QStringLiteral("FROM qrvJazigo J JOIN qrvLocal L ON J.idLocal = L.idLocal LEFT JOIN qrvContrato C ON C.idContrato = J.idContrato"));
    // No place ticked: every place with plots, deactivated ones too.
    qry.add(QStringLiteral("WHERE 1 = 1") + locais.texto());
    qry.add(QStringLiteral(") D GROUP BY D.idLocal, D.nmLocal, D.Ano"));
    // idLocal breaks ties between places of the same name; without it their groups could mix and
    // the loop below would start a place twice.
    qry.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("D.nmLocal")) + QStringLiteral(", D.idLocal"));
    qry.bind(locais.parametros());
    qry.bind(QStringLiteral("inicio"), QDate(anoIni, 1, 1));
    // The upper bound is the first day after the range: for 2020 to 2022 it is 1 January 2023,
    // excluded, so a definition at any hour of 31 December 2022 counts.
    qry.bind(QStringLiteral("fim"), QDate(anoFim + 1, 1, 1));
    qry.open();

    QList<LinhaDoLevantamento> linhas;
    int localAtual = 0;
    for (qry.first(); !qry.eof(); qry.next()) {
        // The isEmpty test starts the first place even if its key equals the initial 0.
        if (linhas.isEmpty() || qry.asInteger(QStringLiteral("idLocal")) != localAtual) {
            localAtual = qry.asInteger(QStringLiteral("idLocal"));
            LinhaDoLevantamento nova;
            nova.nmLocal = qry.asString(QStringLiteral("nmLocal")).trimmed();
            // Every year gets a zero up front, so years without a group show 0 and the index used
            // below exists.
            for (int a = anoIni; a <= anoFim; ++a) nova.definidos << 0;
            linhas << nova;
        }
        LinhaDoLevantamento& linha = linhas.last();
        const int qtd = qry.asInteger(QStringLiteral("Qtd"));
        // Groups with a null year count as built only.
        linha.qtConstruido += qtd;
        if (!qry.isNull(QStringLiteral("Ano"))) {
            // With anoIni 2020, the year 2021 goes to index 1. The CASE in the query lets no year
            // outside the range through, which keeps the index valid.
            linha.definidos[qry.asInteger(QStringLiteral("Ano")) - anoIni] += qtd;
            linha.subTotal += qtd;
        }
    }
    // This can only be worked out once all groups are added: 100 built and 30 defined in the range
    // leave 70. Plots defined outside the range are part of the remainder.
    for (LinhaDoLevantamento& l : linhas) l.qtDisponivel = l.qtConstruido - l.subTotal;
    qry.close();
    return linhas;
}

qrv::sheet::Planilha PlanilhaDoLevantamento(const QList<LinhaDoLevantamento>& linhas, int anoIni, int anoFim) {
    qrv::sheet::Planilha planilha;
    ConfiguraPlanilhaExcel(planilha, QStringLiteral("Listagem"));
    AddCabecalhoExcel(1, 1, QStringLiteral("LEVANTAMENTO HISTÓRICO DE OCUPAÇÃO JAZIGOS"), planilha, QColor(), QColor(), false, 12, true, false);
    AddCabecalhoExcel(3, 1, QStringLiteral("Período De %1 até %2").arg(anoIni).arg(anoFim), planilha, QColor(), QColor(), false, 9, true, false);
    planilha.celula(3, 1).estilo.italico = true;

    // For 2020 to 2022 there are 3 years in columns 3 to 5, the subtotal in 6 and the available
    // plots in 7.
    const int anos = anoFim - anoIni + 1;
    const int colunaSubTotal = 3 + anos, colunaDisponivel = colunaSubTotal + 1;
    const auto cabecalho = [&](int linha, int coluna, const QString& texto) {
        AddCabecalhoExcel(linha, coluna, texto, planilha, Qt::white, objLocal->CorSistema, false, 11, true, false);
    };
    // The headings over both header rows hold their text in row 5, the top of their merged cell.
    for (int c = 1; c <= colunaDisponivel; ++c) {
        // Both rows are styled across their whole width before any text is set, so cells left
        // blank or merged have the heading colours too.
        cabecalho(5, c, {});
        cabecalho(6, c, {});
    }
    cabecalho(5, 1, QStringLiteral("Local"));
    cabecalho(5, 2, QStringLiteral("Construídos"));
    cabecalho(5, 3, QStringLiteral("Utilizados"));
    for (int i = 0; i < anos; ++i) cabecalho(6, 3 + i, QString::number(anoIni + i));
    cabecalho(5, colunaSubTotal, QStringLiteral("Sub-Total"));
    cabecalho(5, colunaDisponivel, QStringLiteral("Disponíveis"));
    for (int c : {1, 2, colunaSubTotal, colunaDisponivel}) {
        planilha.celula(5, c).estilo.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
        planilha.mesclaCelulas(5, c, 6, c);
    }
    planilha.celula(5, 3).estilo.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    // With a single year the heading already spans its one column.
    if (anos > 1) planilha.mesclaCelulas(5, 3, 5, 2 + anos);

    constexpr int kPrimeiraLinha = 7;
    int linha = kPrimeiraLinha;
    for (const LinhaDoLevantamento& l : linhas) {
        // The order of the values must match the headings: place, built, years, subtotal,
        // available.
        QVariantList valores{l.nmLocal, l.qtConstruido};
        for (int qtd : l.definidos) valores << qtd;
        valores << l.subTotal << l.qtDisponivel;
        LinhaDaPlanilha(planilha, linha++, valores);
    }
    // Three places fill rows 7 to 9, so the totals go to row 10 and column 2 gets SUM(B7:B9).
    const int ultima = linha - 1;
    TotalDaPlanilha(planilha, linha, 1, QStringLiteral("TOTAIS"), false);
    for (int c = 2; c <= colunaDisponivel; ++c) {
        const QString coluna = NumeroParaColunaExcel(c);
        TotalDaPlanilha(planilha, linha, c, QStringLiteral("SUM(%1%2:%1%3)").arg(coluna).arg(kPrimeiraLinha).arg(ultima), false, true);
    }
    // Widths are fitted last, when the cells have their contents.
    planilha.ajustaLarguraDasColunas();
    return planilha;
}

}  // namespace qrv::relatorios
