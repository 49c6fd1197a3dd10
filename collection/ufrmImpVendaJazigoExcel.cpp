// The plot-sale delinquency window's sheet ("Excel"): the sales of the report, one bordered row each
// coloured by its last installment's month, their sums, and the value summary below them.
#include "collection/ufrmImpVendaJazigo.h"

#include "app/GeralExportacoes.h"
#include "app/windows/PlanilhaDeRelatorio.h"

#include <QTreeWidget>

using qrv::sheet::Planilha;
using qrv::sheet::corDoValorBgr;
using namespace qrv::janelas;

namespace {

// The title block's colour, $800000 of the original form: navy.
QColor azulDoTituloJazigo() { return corDoValorBgr(0x800000); }

// A number cell's value from a code or count column; empty when Null.
QVariant numeroDaVendaJazigo(const qrv::db::Query& q, const QString& campo) {
    // A Null stays an empty cell and does not become 0, so a sale without an invoice number shows
    // a blank under "Cód. NF-e".
    const QVariant v = q.value(campo);
    if (v.isNull()) return {};
    return v.toLongLong();
}

}  // namespace

// Follows the path of the report view, with the same checks and the same queries, and then writes
// a sheet in place of the report. Stopping at a failed check matters, because Filtro() relies on
// the plot types that FiltrosValidos stores.
void TfrmImpVendaJazigo::btnExcelClick() {
    if (!FiltrosValidos()) return;
    // The queries run before the wait window opens.
    MontaConsultas();
    // Declared outside the block so that it outlives the wait window, which closes at the inner
    // brace, before the sheet is shown.
    Planilha planilha;
    {
        EsperaCarregando espera(QStringLiteral("Gerando a Exportação! Aguarde..."));
        planilha = ExportaExcel();
    }
    MostraPlanilhaDoRelatorio(planilha, QStringLiteral("Inadimplencia"));
}

// Writes the sheet from top to bottom with one running row number. It expects qryRelatorio open
// and resumoGrafico filled, and it empties both at the end, so each call needs its own
// MontaConsultas before it.
Planilha TfrmImpVendaJazigo::ExportaExcel() {
    Planilha planilha;
    ConfiguraPlanilhaExcel(planilha, QStringLiteral("Inadimplencia"));
    const QColor azul = azulDoTituloJazigo();
    const QColor preto = corDoValorBgr(0);
    const QColor branco = corDoValorBgr(0xFFFFFF);
    // Rows 1 to 6 hold the title block, row 7 stays empty and row 8 takes the column headings; the
    // first sale goes to row 9.
    AddCabecalhoExcel(1, 1, QStringLiteral("Inadimplência de Vendas"), planilha, azul, QColor(), false, 14, true, false);
    AddCabecalhoExcel(2, 1,
                      chkFiltroPorData->isChecked()
                          ? QStringLiteral("Adesões de ") + edtDtDe->text() + QStringLiteral(" até ") + edtDtFim->text()
                          : QStringLiteral("Todas as Adesões"),
                      planilha, azul, QColor(), false, 10, false, false);
    AddCabecalhoExcel(3, 1, QStringLiteral("Empresa: ") + cbbEmpresa->currentText(), planilha, azul, QColor(), false, 10, false, false);
    AddCabecalhoExcel(4, 1, QStringLiteral("Filial: ") + cbbFilial->currentText(), planilha, azul, QColor(), false, 10, false, false);
    // This line and the next are the legend for the row colours. The colours themselves come from
    // CorDaUltimaParcela, so a change there must be repeated in these texts.
    AddCabecalhoExcel(5, 1, QStringLiteral("Se a última parcela for no (mês atual), ficará com destaque em amarelo"), planilha, preto, QColor(),
                      false, 8, false, false);
    AddCabecalhoExcel(6, 1, QStringLiteral("Se a última parcela for anterior ao (mês atual), ficará com destaque em cinza"), planilha, preto,
                      QColor(), false, 8, false, false);

    // The sixteen titles stand in the same order as the sixteen entries of valores. A column added
    // or moved must change in both lists, and also in the fixed columns 13 to 15 of the sums and
    // in the indexes 3 and 4 that mark the date texts.
    const QStringList titulos = {QStringLiteral("CÓD. DA VENDA"),        QStringLiteral("CÓD. CONTRATO"),
                                 QStringLiteral("TITULAR"),              QStringLiteral("ÚLTIMO VENCIMENTO"),
                                 QStringLiteral("MÊS/ANO VENCIMENTO"),   QStringLiteral("ITEM"),
                                 QStringLiteral("VL. PARCELA"),          QStringLiteral("QTD. FATURA"),
                                 QStringLiteral("QTD. FATURA PAGA"),     QStringLiteral("QTD. FATURA ABERTA"),
                                 QStringLiteral("QTD. FATURA ATRASADA"), QStringLiteral("QTD. FATURA À VENCER"),
                                 QStringLiteral("VL. ATRASADO"),         QStringLiteral("VL. À VENCER"),
                                 QStringLiteral("VL. ABERTO"),           QStringLiteral("Cód. NF-e")};
    // The list counts from 0 and the sheet's columns from 1, hence c + 1.
    for (int c = 0; c < titulos.size(); ++c) CelulaBordaExcel(planilha, 8, c + 1, titulos.at(c), true);

    qrv::Money somaAtraso, somaAVencer, somaAberto;
    // Holds the last row written, at first the heading row, and is raised before a sale is
    // written.
    int linha = 8;
    // The loop moves the query's own cursor, so its position is kept here and put back afterwards.
    const int atual = qryRelatorio.recNo();
    for (qryRelatorio.first(); !qryRelatorio.eof(); qryRelatorio.next()) {
        ++linha;
        const QString ultimo = qryRelatorio.asString(QStringLiteral("dtUltimoVencimento")).trimmed();
        // A text that is not in dd/MM/yyyy form, an empty one included, gives an invalid QDate,
        // and CorDaUltimaParcela has to choose the colour for that too. The reference month comes
        // from m_agora, the moment the query itself was given.
        const QColor cor = qrv::cobranca::CorDaUltimaParcela(QDate::fromString(ultimo, QStringLiteral("dd/MM/yyyy")), m_agora);
        const qrv::Money atraso = qryRelatorio.asMoney(QStringLiteral("vlAtraso"));
        const qrv::Money aVencer = qryRelatorio.asMoney(QStringLiteral("vlAVencer"));
        const qrv::Money aberto = qryRelatorio.asMoney(QStringLiteral("vlAberto"));
        // mid(3, 7) skips the day and its slash, so dd/MM/yyyy leaves MM/yyyy; an empty due date
        // leaves an empty month.
        const QVariantList valores = {numeroDaVendaJazigo(qryRelatorio, QStringLiteral("cdVenda")),
                                      numeroDaVendaJazigo(qryRelatorio, QStringLiteral("cdContrato")),
                                      qryRelatorio.asString(QStringLiteral("nmPessoa")).trimmed(),
                                      ultimo,
                                      ultimo.mid(3, 7),
                                      qryRelatorio.asString(QStringLiteral("nmItem")).trimmed(),
                                      QVariant::fromValue(qryRelatorio.asMoney(QStringLiteral("vlParcela"))),
                                      numeroDaVendaJazigo(qryRelatorio, QStringLiteral("qtdFaturas")),
                                      numeroDaVendaJazigo(qryRelatorio, QStringLiteral("qtdFaturasPagas")),
                                      numeroDaVendaJazigo(qryRelatorio, QStringLiteral("qtdFaturasAbertas")),
                                      numeroDaVendaJazigo(qryRelatorio, QStringLiteral("qtdFaturasAtrasadas")),
                                      numeroDaVendaJazigo(qryRelatorio, QStringLiteral("qtdFaturasAVencer")),
                                      QVariant::fromValue(atraso),
                                      QVariant::fromValue(aVencer),
                                      QVariant::fromValue(aberto),
                                      numeroDaVendaJazigo(qryRelatorio, QStringLiteral("cdNFe"))};
        // The due date and its month stay as written, not turned into dates.
        for (int c = 0; c < valores.size(); ++c) CelulaBordaExcel(planilha, linha, c + 1, valores.at(c), false, cor, c == 3 || c == 4);
        // The sums add the very values written in the row, so they agree with the columns above
        // them.
        somaAtraso += atraso;
        somaAVencer += aVencer;
        somaAberto += aberto;
    }
    qryRelatorio.moveTo(atual);

    // One empty row, then the sums.
    linha += 2;
    // Columns 13, 14 and 15 are the overdue, to-fall-due and open amounts. With three sales in
    // rows 9 to 11, row 12 stays empty and the sums go to row 13.
    CelulaBordaExcel(planilha, linha, 13, QVariant::fromValue(somaAtraso), false, branco);
    CelulaBordaExcel(planilha, linha, 14, QVariant::fromValue(somaAVencer), false, branco);
    CelulaBordaExcel(planilha, linha, 15, QVariant::fromValue(somaAberto), false, branco);

    // The gaps are relative to the sums. After sums in row 13 the summary's title is in row 15 and
    // its headings in row 17; three lines then fill rows 18 to 20, and the closing cell is in row
    // 22.
    linha += 2;
    AddCabecalhoExcel(linha, 1, QStringLiteral("Resumo Inadimplência de Vendas"), planilha, azul, QColor(), false, 14, true, false);
    linha += 2;
    CelulaBordaExcel(planilha, linha, 1, QStringLiteral("ESPECIFICAÇÃO"), true);
    CelulaBordaExcel(planilha, linha, 2, QStringLiteral("VL. TOTAL"), true);
    // The closing cell: what is overdue and what is still to fall due, "Valor Total " counted once.
    qrv::Money vencidoEAVencer;
    for (const qrv::cobranca::LinhaDoResumoDeJazigos& r : resumoGrafico) {
        ++linha;
        CelulaBordaExcel(planilha, linha, 1, r.Extenso.trimmed(), false, branco);
        CelulaBordaExcel(planilha, linha, 2, QVariant::fromValue(r.Total), false, branco);
        // The comparison uses the untrimmed text with its trailing space, so it must stay
        // identical to the label in the summary lines. With 300 overdue, 700 to fall due and a
        // total line of 1000, the closing cell shows 1000; if the label stopped matching, it would
        // show 2000.
        if (r.Extenso != QStringLiteral("Valor Total ")) vencidoEAVencer += r.Total;
    }
    linha += 2;
    CelulaBordaExcel(planilha, linha, 2, QVariant::fromValue(vencidoEAVencer), false, branco);

    // Comes after the last cell, because the widths are fitted to what the columns contain by
    // then.
    planilha.ajustaLarguraDasColunas();
    // Both report data sets are done with.
    qryRelatorio.close();
    // Cleared together with the query it was computed from, so the summary never outlasts its
    // rows.
    resumoGrafico.clear();
    return planilha;
}
