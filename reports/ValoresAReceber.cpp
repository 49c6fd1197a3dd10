/*
 * Sums invoices into seven amounts for each of six kinds, five told by the items of the sale and
 * one for maintenance, and lays the result out as a spreadsheet. MontaValoresAReceber joins one
 * aggregate select per entry of linhas() with UNION ALL, all with the same sums and the same bound
 * dates. PlanilhaDosValoresAReceber then walks the opened query and writes one block per row. The
 * month limits include their first day and exclude their last, so an invoice due on the 1st
 * belongs to the month that starts there.
 */
#include "reports/ValoresAReceber.h"

#include "app/GeralExportacoes.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"

#include <QStringList>

using namespace qrv::janelas;

namespace qrv::relatorios {

namespace {

// The sums of every row over its invoices F; the dates are bound (:c0, :c1, :c13, :c14, :vencido).
const QString kSomas = QStringLiteral(
    "COALESCE(SUM(CASE WHEN F.dtVencimento >= :c0 AND F.dtVencimento < :c1 THEN F.vlFatura ELSE 0 END), 0) "
    "AS vlPrevistoCompetencia, "
    "COALESCE(SUM(CASE WHEN F.dtVencimento >= :c0 AND F.dtVencimento < :c1 AND F.dtPago >= :c0 AND F.dtPago < :c1 "
    "THEN F.vlPago ELSE 0 END), 0) AS vlRecebidoCompetencia, "
    "COALESCE(SUM(CASE WHEN F.dtVencimento < :c0 AND F.dtPago >= :c0 AND F.dtPago < :c1 THEN F.vlPago ELSE 0 END), 0) "
    "AS vlRecebidoCompetenciasAnteriores, "
    "COALESCE(SUM(CASE WHEN F.dtVencimento >= :c1 AND F.dtVencimento < :c13 AND F.dtPago IS NULL THEN F.vlFatura ELSE 0 END), 0) "
    "AS vlAReceberProximos12Meses, "
    "COALESCE(SUM(CASE WHEN F.dtVencimento >= :c14 AND F.dtPago IS NULL THEN F.vlFatura ELSE 0 END), 0) "
    "AS vlAReceberAPartir13Mes, "
    "COALESCE(SUM(CASE WHEN F.dtVencimento < :vencido AND F.dtPago IS NULL THEN F.vlFatura ELSE 0 END), 0) "
    "AS vlVencidoMaisDe180Dias, "
    "COALESCE(SUM(CASE WHEN F.dtVencimento >= :c1 AND F.dtPago IS NOT NULL THEN F.vlPago ELSE 0 END), 0) AS vlAntecipadas ");

// The invoices of the sales holding an item of the kind; names are matched without accents or case.
QString deVendas(const QString& condicaoDoItem) {
    // EXISTS counts an invoice once within a kind even when its sale holds several matching items;
    // a join to the items would repeat F and add its amount each time.
    return QStringLiteral("FROM cntFatura F WHERE F.flExcluida = 0 AND EXISTS (SELECT 1 FROM qrvFaturaVenda FV "
                          "JOIN qrvVenda V ON V.idVenda = FV.idVenda JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                          "JOIN qrvItem I ON I.idItem = IV.idItem WHERE FV.idFatura = F.idFatura AND %1)")
        .arg(condicaoDoItem);
}

// `tipo` is written between quotes into the SQL, so it has to stay fixed text without an
// apostrophe. `origem` must name the invoice table F, because kSomas reads its columns through
// that alias.
struct Linha {
    const char* tipo;
    QString origem;
};

// The position here becomes nnOrdem, and so the order of the sheet's blocks. The patterns are in
// small letters without accents because they are compared with the result of fnSemAcento:
// 'Ossuário' is found by '%ossuario%'.
const QList<Linha>& linhas() {
    static const QList<Linha> l{
        {"Venda de Jazigos", deVendas(QStringLiteral("I.flJazigo = 1 AND I.flLocacao = 0 AND fnSemAcento(I.nmItem) LIKE '%jazigo%'"))},
        {"Venda de Gavetas", deVendas(QStringLiteral("I.flJazigo = 1 AND I.flLocacao = 0 AND fnSemAcento(I.nmItem) LIKE '%gaveta%'"))},
        {"Venda de Ossuários", deVendas(QStringLiteral("I.flJazigo = 1 AND I.flLocacao = 0 AND fnSemAcento(I.nmItem) LIKE '%ossuario%'"))},
        {"Locação de Gavetas", deVendas(QStringLiteral("I.flJazigo = 1 AND I.flLocacao = 1 AND fnSemAcento(I.nmItem) LIKE '%gaveta%'"))},
        {"Venda de Cremações", deVendas(QStringLiteral("I.flCremacao = 1 AND I.flLocacao = 0 AND fnSemAcento(I.nmItem) LIKE '%crema%'"))},
        {"Manutenções", QStringLiteral("FROM cntFatura F JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura "
                                       "JOIN qrvCarne CA ON CA.idCarne = FC.idCarne JOIN qrvContrato C ON C.idContrato = CA.idContrato "
                                       "WHERE F.flExcluida = 0")},
    };
    return l;
}

// The heads of the sheet's blocks after the kind's name in column A.
const QStringList kCabecalhoDoBloco{QStringLiteral("Recebido desta competência"), QStringLiteral("Recebido de competências anteriores"),
                                     QStringLiteral("A rebecer nos próximos 12 meses"), QStringLiteral("A receber a partir do 13º mês"),
                                     QStringLiteral("Vencidos a mais de 180 dias"), QStringLiteral("Antecipadas")};

// A head cell of the sheet: black, size 10, bold, on light green ($C0DCC0).
void cabecalho(qrv::sheet::Planilha& p, int linha, int coluna, const QString& texto) {
    AddCabecalhoExcel(linha, coluna, texto, p, Qt::black, qrv::sheet::corDoValorBgr(0xC0DCC0), false, 10, true, false);
}

// A title merged across A to G and centred (the title goes into the range's first cell, the one a
// merged range shows).
void titulo(qrv::sheet::Planilha& p, int linha, const QString& texto, int tamanho, const QColor& fonte, const QColor& fundo) {
    AddCabecalhoExcel(linha, 1, texto, p, fonte, fundo, false, tamanho, true, false);
    p.celula(linha, 1).estilo.alinhamento = Qt::AlignHCenter;
    p.mesclaCelulas(linha, 1, linha, 7);
}

}  // namespace

// Starting from the 1st keeps addMonths from having to shorten a day: 15/03/2024 gives c0
// 01/03/2024, c1 01/04/2024, c13 01/04/2025 and c14 01/05/2025.
DatasDaCompetencia DatasDe(const QDate& competencia) {
    const QDate c0(competencia.year(), competencia.month(), 1);
    return {c0, c0.addMonths(1), c0.addMonths(13), c0.addMonths(14)};
}

// Each field has to be an alias of kSomas, and its position is its column in the sheet:
// vlPrevistoCompetencia in A, vlAntecipadas in G.
const QList<ColunaDeValor>& ColunasDeValor() {
    static const QList<ColunaDeValor> c{
        {QStringLiteral("vlPrevistoCompetencia"), QStringLiteral("Receita de cessão de uso")},
        {QStringLiteral("vlRecebidoCompetencia"), QStringLiteral("Recebido desta competência")},
        {QStringLiteral("vlRecebidoCompetenciasAnteriores"), QStringLiteral("Recebido de competências anteriores")},
        {QStringLiteral("vlAReceberProximos12Meses"), QStringLiteral("A receber nos próximos 12 meses")},
        {QStringLiteral("vlAReceberAPartir13Mes"), QStringLiteral("A receber a partir do 13º mês")},
        {QStringLiteral("vlVencidoMaisDe180Dias"), QStringLiteral("Vencidos a mais de 180 dias")},
        {QStringLiteral("vlAntecipadas"), QStringLiteral("Antecipadas")},
    };
    return c;
}

// Each select aggregates without GROUP BY, so it gives one row even when no invoice matches, with
// zeros from COALESCE: the result has six rows whatever the month.
void MontaValoresAReceber(qrv::db::Query& qry, const QDate& competencia, const QDateTime& agora) {
    const DatasDaCompetencia d = DatasDe(competencia);
    QStringList selects;
    for (int i = 0; i < linhas().size(); ++i)
        selects << QStringLiteral("SELECT %1 AS nnOrdem, '%2' AS nmTipo, ").arg(i).arg(QString::fromUtf8(linhas().at(i).tipo)) + kSomas +
                       linhas().at(i).origem;
    qry.close();
    qry.clear();
    qry.add(QStringLiteral("SELECT * FROM ("));
    qry.add(selects.join(QStringLiteral("\nUNION ALL\n")));
    // UNION ALL promises no order, hence the sort on the number written into each select.
    qry.add(QStringLiteral(") R ORDER BY R.nnOrdem"));
    qry.bind(QStringLiteral("c0"), d.c0).bind(QStringLiteral("c1"), d.c1).bind(QStringLiteral("c13"), d.c13).bind(QStringLiteral("c14"), d.c14);
    // The overdue limit goes six calendar months back from `agora`, not from the month asked for:
    // 31/08/2024 10:00 gives 29/02/2024 10:00.
    qry.bind(QStringLiteral("vencido"), agora.addMonths(-6));
}

qrv::sheet::Planilha PlanilhaDosValoresAReceber(qrv::db::Query& qry) {
    qrv::sheet::Planilha p;
    ConfiguraPlanilhaExcel(p, QStringLiteral("Relatório"));
    titulo(p, 1, QStringLiteral("Controle de Clientes a Receber"), 14, QColor(), QColor());
    titulo(p, 3, QStringLiteral("Recebimentos de Notas Fiscais Emitidas"), 14, QColor(), QColor());
    // A block takes three rows, for title, heads and values, and a blank one follows: the first
    // fills rows 6 to 8 and the second starts at row 10.
    int linha = 6;
    for (qry.first(); !qry.eof(); qry.next()) {
        const QString tipo = qry.asString(QStringLiteral("nmTipo"));
        titulo(p, linha, tipo, 10, Qt::black, qrv::sheet::corDoValorBgr(0xC0DCC0));
        cabecalho(p, linha + 1, 1, tipo);
        // Column A has the kind's name, so the six heads go to B to G, over the values from the
        // second one on.
        for (int c = 0; c < kCabecalhoDoBloco.size(); ++c) cabecalho(p, linha + 1, c + 2, kCabecalhoDoBloco.at(c));
        for (int c = 0; c < ColunasDeValor().size(); ++c)
            AddConteudoExcel(linha + 2, c + 1, QVariant::fromValue(qry.asMoney(ColunasDeValor().at(c).campo)), true, p, false, false);
        linha += 4;
    }
    // Puts the cursor back on the first row for whoever goes on reading the same query.
    qry.first();
    // Comes after the cells are filled, since the fitted widths depend on their contents.
    p.ajustaLarguraDasColunas();
    return p;
}

}  // namespace qrv::relatorios
