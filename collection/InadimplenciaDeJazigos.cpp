/*
 * Builds the query that lists plot sales with their paid, overdue and still-to-fall-due
 * installments, then derives the totals, the chart and a cell colour from its result.
 * MontaVendasDeJazigo only writes the text and binds the values, so the query has to be opened
 * before ResumoDeVendasDeJazigo reads its rows. The three summary lines that function returns feed
 * GraficoDeVendasDeJazigo. CorDaUltimaParcela stands apart and depends only on the two dates it is
 * given.
 */
#include "collection/InadimplenciaDeJazigos.h"

#include "app/windows/RegrasDeRelatorio.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/sheet/Planilha.h"
#include "records/cntFatura.h"

using namespace qrv::janelas;

namespace qrv::cobranca {

void MontaVendasDeJazigo(qrv::db::Query& qry, const FiltroDeVendaJazigo& fi) {
    const qrv::db::Dialect d(qry.connection());
    // Each open installment is overdue (the collection lists' rule) or still to fall due: one due
    // exactly a day before now is one or the other, never neither.
    const QString emAtraso = qrv::registros::faturas::FaturaEmAtraso(QStringLiteral("F"), QStringLiteral("inicioAtraso"));
    // All four CASE sums test the same condition, with the ELSE branch taking the rest, so
    // vlAtraso plus vlAVencer equals vlAberto. A change to the overdue rule must reach all four.
    const QString agregados =
        QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS qtdFaturasAtrasadas, SUM(CASE WHEN %1 THEN 0 ELSE 1 END) AS qtdFaturasAVencer, "
                       "SUM(CASE WHEN %1 THEN F.vlFatura ELSE 0 END) AS vlAtraso, SUM(CASE WHEN %1 THEN 0 ELSE F.vlFatura END) AS vlAVencer, "
                       "SUM(F.vlFatura) AS vlAberto")
            .arg(emAtraso);
    CondicoesDoFiltro f;
    f.chaves(QStringLiteral("V.idItem"), fi.tipos, QStringLiteral("tipo"))
        .chaves(QStringLiteral("C.idStatus"), fi.idStatus, QStringLiteral("status"))
        .escolha(QStringLiteral("FI.idEmpresa"), fi.idEmpresa > 0 ? 1 : 0, fi.idEmpresa, QStringLiteral("empresa"))
        .escolha(QStringLiteral("V.idFilial"), fi.idFilial > 0 ? 1 : 0, fi.idFilial, QStringLiteral("filial"));
    // The period applies only when both dates are valid, and is widened to whole months:
    // 15/03/2024 to 10/05/2024 becomes 01/03/2024 to 31/05/2024.
    if (fi.adesaoDe.isValid() && fi.adesaoAte.isValid())
        f.periodo(QStringLiteral("C.dtAquisicaoJazigo"), QDate(fi.adesaoDe.year(), fi.adesaoDe.month(), 1),
                  QDate(fi.adesaoAte.year(), fi.adesaoAte.month(), 1).addMonths(1).addDays(-1), QStringLiteral("adesao"));
    // Settlement is judged by the view's own count of open installments, not by the FA aggregate.
    // Any other choice leaves the text empty and adds no condition.
    QString quitacao;
    if (fi.quitacao == QuitacaoDoJazigo::Quitados) quitacao = QStringLiteral(" AND V.qtdFaturasAbertas <= 0");
    if (fi.quitacao == QuitacaoDoJazigo::ComParcelasEmAberto) quitacao = QStringLiteral(" AND V.qtdFaturasAbertas > 0");
    qry.close();
    qry.clear();
    // A sale without open installments has no sums in FA, so COALESCE turns its nulls into 0.
    qry.add(QStringLiteral("SELECT V.idFilial, FI.nmFilial, V.idVenda, V.cdVenda, V.cdNFe, C.cdContrato, P.nmPessoa, ") +
            d.dateText(QStringLiteral("V.dtVenda")) + QStringLiteral(" AS dtVenda, ") + d.dateText(QStringLiteral("V.dtUltimoVencimento")) +
            QStringLiteral(" AS dtUltimoVencimento, I.nmItem, V.vlParcela, V.qtdFaturas, COALESCE(FP.qtdFaturasPagas, 0) AS qtdFaturasPagas, "
                           "V.qtdFaturasAbertas, "
                           "COALESCE(FA.qtdFaturasAtrasadas, 0) AS qtdFaturasAtrasadas, COALESCE(FA.qtdFaturasAVencer, 0) AS qtdFaturasAVencer, "
                           "COALESCE(FA.vlAtraso, 0) AS vlAtraso, COALESCE(FA.vlAVencer, 0) AS vlAVencer, COALESCE(FA.vlAberto, 0) AS vlAberto"));
    // The sale's contract by its key: contract codes repeat across branches.
    qry.add(QStringLiteral("FROM vwFaturaQuorvanelVenda V "
                           "JOIN qrvContrato C ON C.idContrato = V.idContrato "
                           "JOIN tbgFilial FI ON FI.idFilial = V.idFilial "
                           "JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
                           "JOIN qrvItem I ON I.idItem = V.idItem") +
            d.outerApplyAggregate(agregados, QStringLiteral("qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura"),
                                  qrv::registros::faturas::FaturaAberta(QStringLiteral("F")), QStringLiteral("FV.idVenda"), QStringLiteral("V.idVenda"),
                                  QStringLiteral("FA")) +
            // The paid installments by the invoice's rule: a waived one is not among them.
            d.outerApplyAggregate(QStringLiteral("COUNT(*) AS qtdFaturasPagas"),
                                  QStringLiteral("qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura"),
                                  qrv::registros::faturas::FaturaPaga(QStringLiteral("F")), QStringLiteral("FV.idVenda"), QStringLiteral("V.idVenda"),
                                  QStringLiteral("FP")));
    // The settlement text starts with AND, so it needs a condition before it even when no filter
    // is set.
    qry.add(QStringLiteral("WHERE 1 = 1") + f.texto() + quitacao);
    // Sales by their date itself, not by its "dd/mm/yyyy" text.
    qry.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder({QStringLiteral("FI.nmFilial"), QStringLiteral("I.nmItem")}) +
            QStringLiteral(", V.dtVenda, ") + qrv::db::nameOrder(QStringLiteral("P.nmPessoa")) + QStringLiteral(", V.idVenda"));
    // The key must stay the same as the parameter name handed to FaturaEmAtraso above.
    QVariantMap parametros = f.parametros();
    parametros.insert(QStringLiteral("inicioAtraso"), qrv::registros::faturas::InicioDoAtraso(fi.agora));
    qry.bind(parametros);
}

// Extenso already ends in a space, which separates label and amount: 350.5 gives "Valor Vencido
// 350.50".
QString LinhaDoResumoDeJazigos::ExtensoTotal() const { return Extenso + Total.rounded(2).toPtBr(2, false).replace(QLatin1Char(','), QLatin1Char('.')); }

// Walks the whole open result and then returns to the row it was on, so a caller in the middle of
// reading keeps its place. An empty result still gives three lines, all zero.
QList<LinhaDoResumoDeJazigos> ResumoDeVendasDeJazigo(qrv::db::Query& relatorio) {
    qrv::Money vencido, aVencer;
    const int atual = relatorio.recNo();
    for (relatorio.first(); !relatorio.eof(); relatorio.next()) {
        vencido += relatorio.asMoney(QStringLiteral("vlAtraso"));
        aVencer += relatorio.asMoney(QStringLiteral("vlAVencer"));
    }
    relatorio.moveTo(atual);
    // Each part is rounded before they are added, so the total matches the two printed parts:
    // 10.004 and 20.004 give 10.00, 20.00 and 30.00, not 30.01.
    vencido = vencido.rounded(2);
    aVencer = aVencer.rounded(2);
    return {{QStringLiteral("Valor Vencido "), vencido}, {QStringLiteral("Valor À Vencer "), aVencer}, {QStringLiteral("Valor Total "), vencido + aVencer}};
}

std::shared_ptr<qrv::report::MemoryDataSet> GraficoDeVendasDeJazigo(const QList<LinhaDoResumoDeJazigos>& linhas) {
    auto grafico = std::make_shared<qrv::report::MemoryDataSet>(QStringList{QStringLiteral("Total"), QStringLiteral("Extenso"), QStringLiteral("ExtensoTotal")});
    // The values follow the column order declared above.
    for (const LinhaDoResumoDeJazigos& l : linhas) grafico->addRow({QVariant::fromValue(l.Total), l.Extenso, l.ExtensoTotal()});
    return grafico;
}

// Colours the last due date: yellow in the current month, grey once past, white when later or
// missing. The values are in blue-green-red order, so 0x00FFFF is yellow.
QColor CorDaUltimaParcela(const QDate& ultimo, const QDateTime& agora) {
    if (!ultimo.isValid()) return qrv::sheet::corDoValorBgr(0xFFFFFF);
    // Tested before the past check, so a date of the 5th seen on the 20th of the same month is
    // yellow, not grey.
    if (ultimo.year() == agora.date().year() && ultimo.month() == agora.date().month()) return qrv::sheet::corDoValorBgr(0x00FFFF);
    // The due day counts whole: 31/03 turns grey only after midnight opening 01/04.
    if (QDateTime(ultimo.addDays(1), QTime(0, 0)) < agora) return qrv::sheet::corDoValorBgr(0xC0C0C0);
    return qrv::sheet::corDoValorBgr(0xFFFFFF);
}

}  // namespace qrv::cobranca
