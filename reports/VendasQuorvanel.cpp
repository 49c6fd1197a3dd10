/*
 * Builds the SQL of the sales reports and turns the opened queries into data sets and
 * spreadsheets. The rows come from two sources, register sales and, except in the counter
 * commission, services of plan contracts, glued by UNION ALL. CondicoesDeVendas turns the filter
 * into text fragments with bound values, and MontagemDeVendas gathers those values while the text
 * is concatenated, so each query function returns text and parameters together. The caller opens
 * the query and hands it to the matching reader, which finds its columns by name. The monthly
 * value table also relies on the row order that ConsultaMensalValor sets.
 */
#include "reports/VendasQuorvanel.h"

#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "platform/core/Extenso.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"
#include "records/cntFatura.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>
#include <vector>

using qrv::Money;
using qrv::db::Backend;
using qrv::db::Dialect;
using namespace qrv::janelas;

namespace qrv::relatorios {

// ---- Conditions ----------------------------------------------------------------------------------

namespace {

// Fragments are spliced straight behind existing conditions such as "WHERE 1 = 1", so each one has
// to be empty or bring its own leading AND.
CondicaoDeVendas deFiltroDeVendas(const CondicoesDoFiltro& f) { return {f.texto(), f.parametros()}; }

// Nothing of this source is listed.
const QString kVendasNenhum = QStringLiteral(" AND 1 = 0");

}  // namespace

// Compares columns of the seller's career and of that career's branch. Where these come from a
// LEFT JOIN, a seller without a career has NULL there and drops out under choices 1 to 3; under
// any other value nothing is restricted and the seller stays. The fragment binds no values.
CondicaoDeVendas CondicoesDeVendas::cargo(const QString& carreira, const QString& filialDaCarreira) const {
    switch (m_filtro.cargo) {
        case 1: return {QStringLiteral(" AND %1.idRamoDeAtividade = 2 AND %2.flVenda = 0").arg(filialDaCarreira, carreira), {}};
        case 2: return {QStringLiteral(" AND %1.idRamoDeAtividade <> 2 AND %2.flVenda = 0").arg(filialDaCarreira, carreira), {}};
        case 3: return {QStringLiteral(" AND %1.flVenda = 1").arg(carreira), {}};
        default: return {};
    }
}

// Used on several columns of one statement under the same parameter name. That works because the
// name carries the same branch list each time, so merging the values again changes nothing.
CondicaoDeVendas CondicoesDeVendas::filial(const QString& coluna) const {
    CondicoesDoFiltro f;
    f.chaves(coluna, m_filtro.idFilial, QStringLiteral("filial"));
    return deFiltroDeVendas(f);
}

// Restricts a register sale by status, sale date, branch, seller and job type. The aliases must be
// those of the statement's own FROM clause, with the career and its branch already joined.
CondicaoDeVendas CondicoesDeVendas::venda(const QString& v, const QString& carreira, const QString& filialDaCarreira) const {
    CondicoesDoFiltro f;
    f.periodo(v + QStringLiteral(".dtVenda"), m_filtro.de, m_filtro.ate, QStringLiteral("periodo"))
        .chaves(v + QStringLiteral(".idFilial"), m_filtro.idFilial, QStringLiteral("filial"))
        .chaves(v + QStringLiteral(".idFuncionario"), m_filtro.idFuncionario, QStringLiteral("funcionario"));
    CondicaoDeVendas r = deFiltroDeVendas(f);
    // Only the text of cargo is taken, since it has no parameters to merge.
    r.texto = QStringLiteral(" AND %1.idStatus IN (2, 5)").arg(v) + r.texto + cargo(carreira, filialDaCarreira).texto;
    return r;
}

// Has three outcomes. With nothing ticked in either list there is no restriction; with only
// services ticked no sale line may pass; otherwise the line's item must be among the ticked ones.
// For example, with service 7 ticked and no item, the sales half gets "AND 1 = 0" and the services
// half lists service 7 alone.
CondicaoDeVendas CondicoesDeVendas::itemDaVenda(const QString& iv) const {
    if (!m_filtro.itensMarcados()) return {};
    if (m_filtro.idItensDeVenda.isEmpty()) return {kVendasNenhum, {}};
    CondicoesDoFiltro f;
    f.chaves(iv + QStringLiteral(".idItem"), m_filtro.idItensDeVenda, QStringLiteral("item"));
    return deFiltroDeVendas(f);
}

// Applies to sale lines only. The condition for services never consults the forecast range, so
// services stay listed whatever that range is.
CondicaoDeVendas CondicoesDeVendas::previsao(const QString& iv) const {
    if (!m_filtro.previsao) return {};
    CondicoesDoFiltro f;
    f.periodo(iv + QStringLiteral(".dtPrevisaoEntrega"), m_filtro.previsaoDe, m_filtro.previsaoAte, QStringLiteral("previsao"));
    return deFiltroDeVendas(f);
}

// The mirror of venda for plan services, with the adhesion date in place of the sale date. It has
// no branch condition, because fonteDoServicoQuorvanel already applies the branch filter while it
// picks the service's branch.
CondicaoDeVendas CondicoesDeVendas::servico(const QString& c, const QString& sc, const QString& s, const QString& carreira,
                                            const QString& filialDaCarreira) const {
    CondicoesDoFiltro f;
    f.periodo(sc + QStringLiteral(".dtAdesao"), m_filtro.de, m_filtro.ate, QStringLiteral("periodo"))
        .chaves(sc + QStringLiteral(".idFuncionario"), m_filtro.idFuncionario, QStringLiteral("funcionario"));
    CondicaoDeVendas r = deFiltroDeVendas(f);
    QString servicos;
    if (m_filtro.itensMarcados()) {
        if (m_filtro.idServicos.isEmpty()) {
            // Something is ticked, but no service, so the services half must come out empty, just
            // as itemDaVenda empties the sales half in the opposite case.
            servicos = kVendasNenhum;
        } else {
            CondicoesDoFiltro k;
            k.chaves(s + QStringLiteral(".idServico"), m_filtro.idServicos, QStringLiteral("servico"));
            servicos = k.texto();
            // This second builder holds its own values. Without the merge the service placeholders
            // in the text would have nothing bound to them.
            r.parametros.insert(k.parametros());
        }
    }
    r.texto = QStringLiteral(" AND %1.idStatus IN (1, 4) AND %2.flQuorvanel = 1").arg(c, s) + r.texto + servicos +
              cargo(carreira, filialDaCarreira).texto;
    return r;
}

QString TipoCargoAnalitico(const QString& carreira, const QString& filialDaCarreira) {
    return QStringLiteral("CASE WHEN %1.flVenda = 1 THEN 'COMERCIAL' WHEN %2.idRamoDeAtividade = 2 THEN 'TULOM' "
                          "ELSE 'ADMINISTRATIVO' END")
        .arg(carreira, filialDaCarreira);
}

// Does not look at the branch, so a seller shown as TULOM in the analytic list appears here as
// ADMINISTRATIVO.
QString TipoCargoResumido(const QString& carreira) {
    return QStringLiteral("CASE WHEN %1.flVenda = 1 THEN 'COMERCIAL' ELSE 'ADMINISTRATIVO' END").arg(carreira);
}

// ---- Queries -------------------------------------------------------------------------------------

namespace {

// Joins the pieces' texts and values.
struct MontagemDeVendas {
    QString sql;
    // Values by parameter name for the whole statement. A name may be merged several times as long
    // as it carries the same value each time, because a later insert replaces the earlier one.
    QVariantMap parametros;
    // Has a side effect inside a text expression: it records the fragment's values and yields its
    // text for the concatenation. The order in which the operands are evaluated does not matter,
    // since the values are kept by name and not by position.
    QString operator<<(const CondicaoDeVendas& c) {
        parametros.insert(c.parametros);
        return c.texto;
    }
};

// The instalment aggregates over the live invoice rows FP (paid by the invoice's rule, open without a
// payment date; a waived one is neither): the counts, the paid amount `pago`, the open amount and the
// whole amount `valor`.
QString agregadosDasParcelasDeVendas(const QString& pago, const QString& valor) {
    // The count and vlTotal take in every row, so they can exceed paid plus open. With three
    // instalments of 100, one paid with 95, one open and one waived, this gives QtdParcela 3,
    // QtdPaga 1, QtdAberta 1, QtdValorPaga 95, QtdValorAberta 100 and vlTotal 300.
    return QStringLiteral("COUNT(*) AS QtdParcela, SUM(CASE WHEN %3 THEN 1 ELSE 0 END) AS QtdPaga, "
                          "SUM(CASE WHEN FP.dtPago IS NULL THEN 1 ELSE 0 END) AS QtdAberta, "
                          "SUM(CASE WHEN %3 THEN COALESCE(%1, 0) ELSE 0 END) AS QtdValorPaga, "
                          "SUM(CASE WHEN FP.dtPago IS NULL THEN %2 ELSE 0 END) AS QtdValorAberta, SUM(%2) AS vlTotal")
        .arg(pago, valor, qrv::registros::faturas::FaturaPaga(QStringLiteral("FP")));
}

// The sale's non-deleted invoices, as the columns of FA.
QString parcelasDaVendaQuorvanel(const Dialect& d) {
    // Correlated on V.idVenda, so it fits only behind a FROM clause that names the sale V. The
    // result belongs to the sale as a whole and repeats on each line when the sale's items are
    // joined.
    return d.outerApplyAggregate(agregadosDasParcelasDeVendas(QStringLiteral("FP.vlPago"), QStringLiteral("FP.vlFatura")),
                                 QStringLiteral("qrvFaturaVenda SFP JOIN cntFatura FP ON FP.idFatura = SFP.idFatura"),
                                 QStringLiteral("FP.flExcluida = 0"), QStringLiteral("SFP.idVenda"), QStringLiteral("V.idVenda"),
                                 QStringLiteral("FA"));
}

// The service's share of the plan contract's non-deleted invoices, as the columns of FA.
QString parcelasDoServicoQuorvanel(const Dialect& d) {
    // The aggregate is matched on a single key expression, so contract and service are joined into
    // one text. The slash keeps the pairs apart: contract 12 with service 3 gives "12/3", contract
    // 1 with service 23 gives "1/23".
    const auto chave = [](const QString& contrato, const QString& servico) {
        return QStringLiteral("CAST(%1 AS VARCHAR(20)) || '/' || CAST(%2 AS VARCHAR(20))").arg(contrato, servico);
    };
    // Both amounts are the service's own share and not the invoice's, because the invoice belongs
    // to the contract and may cover other services too. A paid invoice therefore counts the share
    // in full, whatever amount was paid on it.
    return d.outerApplyAggregate(agregadosDasParcelasDeVendas(QStringLiteral("SFP.vlServico"), QStringLiteral("SFP.vlServico")),
                                 QStringLiteral("cntServicoFatura SFP JOIN cntFatura FP ON FP.idFatura = SFP.idFatura"),
                                 QStringLiteral("FP.flExcluida = 0"), chave(QStringLiteral("FP.idContrato"), QStringLiteral("SFP.idServico")),
                                 chave(QStringLiteral("C.idContrato"), QStringLiteral("SC.idServico")), QStringLiteral("FA"));
}

// A sale or service without invoices has no aggregates, or NULL sums; the COALESCE turns these
// into zeros so that the readers get numbers.
QString colunasDasParcelasDeVendas() {
    return QStringLiteral("COALESCE(FA.QtdParcela, 0) AS QtdParcela, COALESCE(FA.QtdPaga, 0) AS QtdPaga, "
                          "COALESCE(FA.QtdAberta, 0) AS QtdAberta, COALESCE(FA.QtdValorPaga, 0) AS QtdValorPaga, "
                          "COALESCE(FA.QtdValorAberta, 0) AS QtdValorAberta");
}

// The register sale with its seller's last career FF (and its branch FFB), buyer P and branch F.
const QString kFonteDaVenda = QStringLiteral(
    "FROM qrvVenda V LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
    "LEFT JOIN dbFolha.vwUltimaCarreiraFuncionario FF ON FF.idFuncionario = V.idFuncionario "
    "LEFT JOIN tbgFilial FFB ON FFB.idFilial = FF.idFilial "
    "JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra JOIN tbgFilial F ON F.idFilial = V.idFilial");

// The plan contract's service with its seller's last career FU (and its branch FUB), holder P and the
// branch FI of the service: one of the branches that offer it and pass the filter, the contract's own
// when it is one of them, so a service offered in two branches counts once.
QString fonteDoServicoQuorvanel(MontagemDeVendas& m, const CondicoesDeVendas& c) {
    // COALESCE tries the contract's own branch first and then the lowest id among the service's
    // branches. If a service is offered in branches 2, 5 and 9, a contract of branch 5 gets 5 and
    // one of branch 7 gets 2; with the filter on 9 both get 9. When no branch passes, the value is
    // NULL and the inner join drops the service, which is how the branch filter reaches this
    // source.
    return QStringLiteral(
               "FROM cntContrato C JOIN cntServicoContrato SC ON SC.idContrato = C.idContrato "
               "JOIN cntServico S ON S.idServico = SC.idServico "
               "LEFT JOIN dbFolha.vwUltimaCarreiraFuncionario FU ON FU.idFuncionario = SC.idFuncionario "
               "LEFT JOIN tbgFilial FUB ON FUB.idFilial = FU.idFilial "
               "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
               "JOIN tbgFilial FI ON FI.idFilial = COALESCE((SELECT MIN(QSF.idFilial) FROM qrvServicoFilial QSF "
               "WHERE QSF.idServico = S.idServico AND QSF.idFilial = C.idFilial") +
           (m << c.filial(QStringLiteral("QSF.idFilial"))) +
           QStringLiteral("), (SELECT MIN(QSF2.idFilial) FROM qrvServicoFilial QSF2 WHERE QSF2.idServico = S.idServico") +
           (m << c.filial(QStringLiteral("QSF2.idFilial"))) + QStringLiteral("))");
}

// Codes are compared and united as text because the services half supplies '' for the sale and NFe
// codes; both halves of a UNION need compatible column types.
QString textoDoCodigoDeVendas(const QString& coluna) { return QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(coluna); }

// The two sources of the analytic list, without their order.
QString uniaoAnaliticaDeVendas(MontagemDeVendas& m, const CondicoesDeVendas& c, const Dialect& d) {
    // One row per sale line. UNION matches columns by position and takes the names from this first
    // half, so a column added or moved here must be added or moved in the second half too. The
    // invoice columns are those of the whole sale and repeat on each of its lines.
    QString a = QStringLiteral("SELECT 1 AS tpOrigem, V.idVenda AS idVenda, 0 AS idServico, IV.idItemVenda AS idItemVenda, ") + textoDoCodigoDeVendas(QStringLiteral("V.cdVenda")) +
                QStringLiteral(" AS cdVenda, ") + textoDoCodigoDeVendas(QStringLiteral("V.cdNFe")) + QStringLiteral(" AS cdNFe, COALESCE(") +
                textoDoCodigoDeVendas(QStringLiteral("C.cdContrato")) + QStringLiteral(", '') AS cdContrato, ") +
                d.dateText(QStringLiteral("V.dtVenda")) + QStringLiteral(" AS dtVenda, P.nmPessoa, COALESCE(") +
                d.dateText(QStringLiteral("IV.dtPrevisaoEntrega")) +
                QStringLiteral(", 'Não Informado') AS dtPrevisaoEntrega, I.nmItem, FF.nmFuncionario AS nmFuncionario, IV.vlItem, "
                               "COALESCE(IV.vlDesconto, 0) AS vlDesconto, IV.qtItem * IV.vlItem - COALESCE(IV.vlDesconto, 0) AS vlVenda, "
                               "IV.qtItem, F.idFilial AS idFilial, F.nmFilial, ") +
                colunasDasParcelasDeVendas() + QStringLiteral(", ") + TipoCargoAnalitico(QStringLiteral("FF"), QStringLiteral("FFB")) +
                QStringLiteral(" AS nmTipoCargo ") + kFonteDaVenda + parcelasDaVendaQuorvanel(d) +
                QStringLiteral("JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem WHERE 1 = 1") +
                (m << c.venda(QStringLiteral("V"), QStringLiteral("FF"), QStringLiteral("FFB"))) +
                (m << c.itemDaVenda(QStringLiteral("IV"))) + (m << c.previsao(QStringLiteral("IV")));
    // One row per contract service. Here idVenda holds the contract's id, which may equal a sale's
    // id, so tpOrigem is needed to tell them apart, and idServico separates the services of one
    // contract. The value is what was invoiced for the service, while vlItem shows its list price.
    QString b = QStringLiteral("SELECT 2 AS tpOrigem, C.idContrato AS idVenda, S.idServico AS idServico, 0 AS idItemVenda, '' AS cdVenda, "
                               "'' AS cdNFe, ") +
                textoDoCodigoDeVendas(QStringLiteral("C.cdContrato")) + QStringLiteral(" AS cdContrato, COALESCE(") +
                d.dateText(QStringLiteral("SC.dtAdesao")) +
                QStringLiteral(", 'Não Informado') AS dtVenda, P.nmPessoa, '' AS dtPrevisaoEntrega, S.dsServico AS nmItem, "
                               "COALESCE(FU.nmFuncionario, 'NÃO INFORMADO') AS nmFuncionario, S.vlServico AS vlItem, 0 AS vlDesconto, "
                               "COALESCE(FA.vlTotal, 0) AS vlVenda, 1 AS qtItem, FI.idFilial AS idFilial, FI.nmFilial, ") +
                colunasDasParcelasDeVendas() + QStringLiteral(", ") + TipoCargoAnalitico(QStringLiteral("FU"), QStringLiteral("FUB")) +
                QStringLiteral(" AS nmTipoCargo ") + fonteDoServicoQuorvanel(m, c) + parcelasDoServicoQuorvanel(d) +
                QStringLiteral("WHERE 1 = 1") +
                (m << c.servico(QStringLiteral("C"), QStringLiteral("SC"), QStringLiteral("S"), QStringLiteral("FU"), QStringLiteral("FUB")));
    return a + QStringLiteral("\nUNION ALL\n") + b;
}

}  // namespace

// The order keeps a sale's lines together, and tpOrigem separates sale 15 from contract 15. It
// also decides which line counts as a sale's first in AnaliticoDeVendas: the one with the lowest
// idItemVenda.
ConsultaDeVendas ConsultaAnaliticaDeVendas(const CondicoesDeVendas& c, Backend backend) {
    MontagemDeVendas m;
    const QString uniao = uniaoAnaliticaDeVendas(m, c, Dialect(backend));
    return {uniao + QStringLiteral("\nORDER BY idFilial, idVenda, tpOrigem, nmFuncionario, idServico, idItemVenda"), m.parametros};
}

// Sums over the same union as the analytic list, so both agree under the same filter. Grouping is
// by name alone: an item and a service with equal names fall into one row. The union comes in
// without an order, since only the outer one counts.
ConsultaDeVendas ConsultaResumoPorItem(const CondicoesDeVendas& c, Backend backend) {
    MontagemDeVendas m;
    const QString uniao = uniaoAnaliticaDeVendas(m, c, Dialect(backend));
    return {QStringLiteral("SELECT nmItem, SUM(vlVenda) AS vlVenda, SUM(qtItem) AS qtItem FROM (\n") + uniao +
                QStringLiteral("\n) R GROUP BY nmItem ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmItem")),
            m.parametros};
}

// One row per sale instead of per line, with the item names joined into one text. vlVenda is the
// invoiced total of the whole sale, while vlTotalVenda adds up the lines and covers only the
// ticked items when there are any, so the two can differ.
ConsultaDeVendas ConsultaResumidaDeVendas(const CondicoesDeVendas& c, Backend backend) {
    const Dialect d(backend);
    MontagemDeVendas m;
    const bool itens = c.filtro().itensMarcados();
    // The sale's items: only the ticked ones when anything is ticked in the item lists.
    const CondicaoDeVendas itensIV2 = c.itemDaVenda(QStringLiteral("IV2"));
    // The same condition is written once per alias, because each subquery reads the sale's lines
    // under its own name; all of them share the one parameter.
    const CondicaoDeVendas itensIV3 = c.itemDaVenda(QStringLiteral("IV3"));
    QString a = QStringLiteral("SELECT V.idVenda AS idVenda, ") + textoDoCodigoDeVendas(QStringLiteral("V.cdVenda")) + QStringLiteral(" AS cdVenda, ") +
                textoDoCodigoDeVendas(QStringLiteral("V.cdNFe")) + QStringLiteral(" AS cdNFe, COALESCE(") +
                textoDoCodigoDeVendas(QStringLiteral("C.cdContrato")) + QStringLiteral(", '') AS cdContrato, F.nmFilial, ") +
                d.dateText(QStringLiteral("V.dtVenda")) + QStringLiteral(" AS dtVenda, ") +
                d.joinedTexts(QStringLiteral("I2.nmItem"), QStringLiteral("qrvItemVenda IV2 JOIN qrvItem I2 ON I2.idItem = IV2.idItem"),
                              QStringLiteral("IV2.idVenda = V.idVenda") + (m << itensIV2), QStringLiteral("IV2.idItemVenda"),
                              QStringLiteral(", ")) +
                QStringLiteral(" AS nmItem, FF.nmFuncionario AS nmFuncionario, ") + TipoCargoResumido(QStringLiteral("FF")) +
                QStringLiteral(" AS nmTipoCargo, ") + colunasDasParcelasDeVendas() +
                QStringLiteral(", COALESCE(FA.vlTotal, 0) AS vlVenda, COALESCE((SELECT SUM(IV3.qtItem * IV3.vlItem - "
                               "COALESCE(IV3.vlDesconto, 0)) FROM qrvItemVenda IV3 WHERE IV3.idVenda = V.idVenda") +
                (m << itensIV3) + QStringLiteral("), 0) AS vlTotalVenda ") + kFonteDaVenda + parcelasDaVendaQuorvanel(d) +
                QStringLiteral("WHERE 1 = 1") + (m << c.venda(QStringLiteral("V"), QStringLiteral("FF"), QStringLiteral("FFB")));
    // Without this test a sale holding none of the ticked items would still be listed, with no
    // item names and a vlTotalVenda of 0.
    if (itens) {
        a += QStringLiteral(" AND EXISTS (SELECT 1 FROM qrvItemVenda IV4 WHERE IV4.idVenda = V.idVenda") +
             (m << c.itemDaVenda(QStringLiteral("IV4"))) + QStringLiteral(")");
        // The forecast range takes effect in this report only together with ticked items. It is a
        // separate EXISTS, so the line that has the ticked item and the line whose forecast falls
        // in the range may be two different lines of the sale.
        if (c.filtro().previsao)
            a += QStringLiteral(" AND EXISTS (SELECT 1 FROM qrvItemVenda IV5 WHERE IV5.idVenda = V.idVenda") +
                 (m << c.previsao(QStringLiteral("IV5"))) + QStringLiteral(")");
    }
    // A service has no sale lines to add up, so the invoiced total fills both value columns. A
    // contract with two matching services gives two rows with the same idVenda.
    QString b = QStringLiteral("SELECT C.idContrato AS idVenda, '' AS cdVenda, '' AS cdNFe, ") +
                textoDoCodigoDeVendas(QStringLiteral("C.cdContrato")) + QStringLiteral(" AS cdContrato, FI.nmFilial, COALESCE(") +
                d.dateText(QStringLiteral("SC.dtAdesao")) +
                QStringLiteral(", 'Não Informado') AS dtVenda, S.dsServico AS nmItem, "
                               "COALESCE(FU.nmFuncionario, 'NÃO INFORMADO') AS nmFuncionario, ") +
                TipoCargoResumido(QStringLiteral("FU")) + QStringLiteral(" AS nmTipoCargo, ") + colunasDasParcelasDeVendas() +
                QStringLiteral(", COALESCE(FA.vlTotal, 0) AS vlVenda, COALESCE(FA.vlTotal, 0) AS vlTotalVenda ") +
                fonteDoServicoQuorvanel(m, c) + parcelasDoServicoQuorvanel(d) + QStringLiteral("WHERE 1 = 1") +
                (m << c.servico(QStringLiteral("C"), QStringLiteral("SC"), QStringLiteral("S"), QStringLiteral("FU"), QStringLiteral("FUB")));
    return {a + QStringLiteral("\nUNION ALL\n") + b + QStringLiteral("\nORDER BY idVenda, nmFuncionario"), m.parametros};
}

// COUNT(*) runs over the joined item lines, so a sale with two lines of flJazigo items counts
// twice. The career and its branch are inner joins here, hence the FROM clause is written out
// instead of reusing kFonteDaVenda, which would keep sellers without a career.
ConsultaDeVendas ConsultaComissaoDeBalcao(const CondicoesDeVendas& c, Backend) {
    MontagemDeVendas m;
    // The seller's career must exist, be a counter seller's and belong to a branch outside line 2.
    QString sql = QStringLiteral(
        "SELECT F.nmFilial, COUNT(*) AS QtdVenda FROM qrvVenda V LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
        "JOIN dbFolha.vwUltimaCarreiraFuncionario FF ON FF.idFuncionario = V.idFuncionario "
        "JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra JOIN tbgFilial F ON F.idFilial = V.idFilial "
        "JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem "
        "JOIN tbgFilial FFB ON FFB.idFilial = FF.idFilial "
        "WHERE FF.flVendaBalcao = 1 AND FFB.idRamoDeAtividade <> 2 AND I.flJazigo = 1");
    sql += m << c.venda(QStringLiteral("V"), QStringLiteral("FF"), QStringLiteral("FFB"));
    sql += m << c.itemDaVenda(QStringLiteral("IV"));
    // The forecast range counts here only when something is ticked in the item lists.
    if (c.filtro().itensMarcados()) sql += m << c.previsao(QStringLiteral("IV"));
    sql += QStringLiteral(" GROUP BY F.nmFilial ORDER BY ") + qrv::db::nameOrder(QStringLiteral("F.nmFilial"));
    return {sql, m.parametros};
}

// Returns one ungrouped row per sale line or service, with the date as a date rather than as text,
// since TabelaMensalQtd takes the month from it and counts the rows. No order is needed, because
// the table sorts itself.
ConsultaDeVendas ConsultaMensalQtd(const CondicoesDeVendas& c, Backend) {
    MontagemDeVendas m;
    // The leading blank before JOIN is needed here: kFonteDaVenda ends without one, and no invoice
    // aggregate stands between them as in the other queries.
    QString a = QStringLiteral("SELECT I.nmItem, V.dtVenda ") + kFonteDaVenda +
                QStringLiteral(" JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem WHERE 1 = 1") +
                (m << c.venda(QStringLiteral("V"), QStringLiteral("FF"), QStringLiteral("FFB"))) +
                (m << c.itemDaVenda(QStringLiteral("IV"))) + (m << c.previsao(QStringLiteral("IV")));
    QString b = QStringLiteral("SELECT S.dsServico AS nmItem, SC.dtAdesao AS dtVenda ") + fonteDoServicoQuorvanel(m, c) +
                QStringLiteral(" WHERE 1 = 1") +
                (m << c.servico(QStringLiteral("C"), QStringLiteral("SC"), QStringLiteral("S"), QStringLiteral("FU"), QStringLiteral("FUB")));
    return {a + QStringLiteral("\nUNION ALL\n") + b, m.parametros};
}

// The item and forecast conditions go into a flag instead of the WHERE clause. TabelaMensalValor
// splits the paid amount over all lines of a sale, so leaving out the unlisted ones would push
// their share onto the listed ones.
ConsultaDeVendas ConsultaMensalValor(const CondicoesDeVendas& c, Backend backend) {
    const Dialect d(backend);
    MontagemDeVendas m;
    // Every line of a sale of the filters, flagged when it is listed itself.
    const QString listada = QStringLiteral("CASE WHEN 1 = 1") + (m << c.itemDaVenda(QStringLiteral("IV"))) +
                            (m << c.previsao(QStringLiteral("IV"))) + QStringLiteral(" THEN 1 ELSE 0 END");
    QString a = QStringLiteral("SELECT 1 AS tpOrigem, V.idVenda AS idVenda, IV.idItemVenda AS idItemVenda, I.nmItem, V.dtVenda, ") + listada +
                QStringLiteral(" AS flListada, IV.qtItem * IV.vlItem - COALESCE(IV.vlDesconto, 0) AS vlLinha, "
                               "COALESCE(FA.QtdValorPaga, 0) AS QtdValorPaga ") +
                kFonteDaVenda + parcelasDaVendaQuorvanel(d) +
                QStringLiteral("JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem WHERE 1 = 1") +
                (m << c.venda(QStringLiteral("V"), QStringLiteral("FF"), QStringLiteral("FFB")));
    // The flag is constant because the conditions in the WHERE clause have already removed the
    // services that are not ticked.
    QString b = QStringLiteral("SELECT 2 AS tpOrigem, C.idContrato AS idVenda, S.idServico AS idItemVenda, S.dsServico AS nmItem, "
                               "SC.dtAdesao AS dtVenda, 1 AS flListada, COALESCE(FA.vlTotal, 0) AS vlLinha, "
                               "COALESCE(FA.QtdValorPaga, 0) AS QtdValorPaga ") +
                fonteDoServicoQuorvanel(m, c) + parcelasDoServicoQuorvanel(d) + QStringLiteral("WHERE 1 = 1") +
                (m << c.servico(QStringLiteral("C"), QStringLiteral("SC"), QStringLiteral("S"), QStringLiteral("FU"), QStringLiteral("FUB")));
    // TabelaMensalValor depends on this order: it closes a sale as soon as the key changes, so a
    // sale's rows must be adjacent, and the line with the highest id takes the rounding remainder.
    return {a + QStringLiteral("\nUNION ALL\n") + b + QStringLiteral("\nORDER BY tpOrigem, idVenda, idItemVenda"), m.parametros};
}

// ---- Counter-sale commission ---------------------------------------------------------------------

int VendasValidasDeBalcao(int linhas) { return linhas < 0 ? 0 : linhas / 5; }

// Pays 50 for each complete group of five lines: 4 lines give 0, 14 give 2 groups and 100, 15 give
// 3 groups and 150. Negative counts give 0.
Money ComissaoDeBalcao(int linhas) { return Money::fromInt(50) * VendasValidasDeBalcao(linhas); }

// The groups of five are formed per row, that is per branch name. Two branches with 4 lines each
// earn nothing, though together they have 8.
std::shared_ptr<qrv::report::MemoryDataSet> ResumoDaComissaoDeBalcao(qrv::db::Query& qry) {
    auto r = std::make_shared<qrv::report::MemoryDataSet>(QStringList{QStringLiteral("nmFilial"), QStringLiteral("QtdVenda"),
                                                                      QStringLiteral("QtdVendaValida"), QStringLiteral("vlComissao"),
                                                                      QStringLiteral("vlExtenso")});
    for (qry.first(); !qry.eof(); qry.next()) {
        const int linhas = qry.asInteger(QStringLiteral("QtdVenda"));
        const Money comissao = ComissaoDeBalcao(linhas);
        r->addRow({qry.asString(QStringLiteral("nmFilial")), linhas, VendasValidasDeBalcao(linhas), QVariant::fromValue(comissao),
                   qrv::valorPorExtenso(comissao)});
    }
    // Puts the query back on its first row for whoever reads it next.
    qry.first();
    return r;
}

// ---- Monthly tables ------------------------------------------------------------------------------

namespace {

// Serves as field names of the monthly tables and, by position, as months 1 to 12, so the order
// must stay that of the calendar.
const QStringList& mesesDasVendas() {
    static const QStringList meses{QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                                   QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                                   QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    return meses;
}

// Per item name and month (1..12) a sum of T; the rows in the order a Brazilian reader expects.
template <class T>
std::shared_ptr<qrv::report::MemoryDataSet> tabelaMensalDeVendas(const QMap<QString, QMap<int, T>>& somas, const QString& campoTotal,
                                                                 const std::function<QVariant(const T&)>& comoValor) {
    // A row must supply the values in this same order: the name, twelve months, the total, 14 in
    // all.
    QStringList campos{QStringLiteral("nmItem")};
    campos << mesesDasVendas() << campoTotal;
    auto tabela = std::make_shared<qrv::report::MemoryDataSet>(campos);
    for (auto it = somas.begin(); it != somas.end(); ++it) {
        QVariantList linha{it.key()};
        T total{};
        for (int mes = 1; mes <= 12; ++mes) {
            const auto m = it.value().constFind(mes);
            // A month without an entry stays null, which differs from a month whose sum is zero:
            // that one has an entry and shows its value.
            if (m == it.value().constEnd()) {
                linha << QVariant();
                continue;
            }
            linha << comoValor(*m);
            total += *m;
        }
        tabela->addRow(linha << comoValor(total));
    }
    // The map's own order goes by character code, which puts accented capitals behind Z, hence the
    // second sort.
    return qrv::report::sortedCopy(*tabela, {{QStringLiteral("nmItem")}});
}

}  // namespace

// Counts lines, not the quantity on them. Only the month is kept, so January of two different
// years lands in the same column. A row with an invalid date has month 0 in Qt; the table reads
// months 1 to 12 only, so such a row adds to neither a month nor the total.
std::shared_ptr<qrv::report::MemoryDataSet> TabelaMensalQtd(qrv::db::Query& qry) {
    QMap<QString, QMap<int, qint64>> somas;
    for (qry.first(); !qry.eof(); qry.next())
        somas[qry.asString(QStringLiteral("nmItem"))][qry.asDateTime(QStringLiteral("dtVenda")).date().month()] += 1;
    qry.first();
    return tabelaMensalDeVendas<qint64>(somas, QStringLiteral("QtdSubTotal"), [](const qint64& n) { return QVariant(n); });
}

// Buffers the lines of one sale at a time and spreads what was paid on it when the next sale
// begins, because a line's share can be known only once the sum of all lines is.
std::shared_ptr<qrv::report::MemoryDataSet> TabelaMensalValor(qrv::db::Query& qry) {
    // A sale's lines, in the query's order (by sale, then line).
    struct LinhaDaVenda {
        QString item;
        int mes;
        // False for a line that takes part in the split but is kept out of the table.
        bool listada;
        // The line's value after discount. It serves only as the weight of the split and is never
        // summed into the table itself.
        Money valor;
    };
    QMap<QString, QMap<int, Money>> somas;
    std::vector<LinhaDaVenda> linhas;
    Money pago;
    // Each listed line takes its share of what the sale paid, in proportion to the line's value; the
    // cents left by the rounding go to the sale's last line, so the lines add up to the paid amount.
    const auto fechaVenda = [&somas, &linhas, &pago]() {
        // Covers the call made before the first sale and the final call after a query without
        // rows.
        if (linhas.empty()) return;
        Money total;
        for (const LinhaDaVenda& l : linhas) total += l.valor;
        Money repartido;
        for (size_t i = 0; i < linhas.size(); ++i) {
            Money parte;
            // The last line gets the difference instead of a computed share. When all line values
            // add up to zero, the earlier lines get nothing and this one takes the whole paid
            // amount.
            if (i + 1 == linhas.size()) {
                parte = pago - repartido;
            } else if (!total.isZero()) {
                // Dividing the units by 100 gives cents and drops fractions of a cent. With 100.00
                // paid on three lines of 10.00, 1000000 × 100000 / 300000 gives 333333 units, or
                // 3333 cents; the first two lines get 33.33 each and the last 100.00 - 66.66 =
                // 33.34.
                parte = Money::fromCents(pago.mulDiv(linhas[i].valor.units(), total.units()).units() / 100);
            }
            repartido += parte;
            // The share was added to repartido before this test, so an unlisted line still uses up
            // its part. With 90.00 paid on two equal lines and only one listed, the table shows
            // 45.00.
            if (linhas[i].listada) somas[linhas[i].item][linhas[i].mes] += parte;
        }
        linhas.clear();
    };
    QString venda;
    for (qry.first(); !qry.eof(); qry.next()) {
        // The lines of a register sale share one key, such as "1/15". A service carries its own
        // paid amount, so its id joins the key, as in "2/15/3"; it then forms a group of a single
        // line and receives that amount whole.
        const QString chave = qry.asString(QStringLiteral("tpOrigem")) + QLatin1Char('/') + qry.asString(QStringLiteral("idVenda")) +
                              (qry.asInteger(QStringLiteral("tpOrigem")) == 2 ? QLatin1Char('/') + qry.asString(QStringLiteral("idItemVenda"))
                                                                               : QString());
        // The key always contains a slash, so the first row differs from the empty start value and
        // opens the first sale. The previous sale must be closed before pago is overwritten, since
        // the closing step reads it.
        if (chave != venda) {
            fechaVenda();
            venda = chave;
            // Read once per sale, because the query repeats the sale's paid amount on each of its
            // lines.
            pago = qry.asMoney(QStringLiteral("QtdValorPaga"));
        }
        linhas.push_back({qry.asString(QStringLiteral("nmItem")), qry.asDateTime(QStringLiteral("dtVenda")).date().month(),
                          qry.asInteger(QStringLiteral("flListada")) == 1, qry.asMoney(QStringLiteral("vlLinha"))});
    }
    // Inside the loop a sale is closed only by the arrival of the next one, so the last sale has
    // to be closed here.
    fechaVenda();
    qry.first();
    return tabelaMensalDeVendas<Money>(somas, QStringLiteral("vlSubTotal"), [](const Money& v) { return QVariant::fromValue(v); });
}

// ---- Analytic data set ---------------------------------------------------------------------------

std::shared_ptr<qrv::report::MemoryDataSet> AnaliticoDeVendas(qrv::db::Query& qry) {
    const qrv::report::QueryDataSet linhas(qry);
    QStringList campos = linhas.fieldNames();
    // The two extra fields go behind the query's own, so each row must append its values in this
    // order after copying the others.
    campos << QStringLiteral("vlPagoUnico") << QStringLiteral("vlAbertoUnico");
    auto r = std::make_shared<qrv::report::MemoryDataSet>(campos);
    const int origem = linhas.fieldIndex(QStringLiteral("tpOrigem"));
    const int venda = linhas.fieldIndex(QStringLiteral("idVenda"));
    const int servico = linhas.fieldIndex(QStringLiteral("idServico"));
    const int pago = linhas.fieldIndex(QStringLiteral("QtdValorPaga"));
    const int aberto = linhas.fieldIndex(QStringLiteral("QtdValorAberta"));
    // Remembers all keys seen rather than just the previous one, so a sale is recognised even if
    // its rows are not adjacent.
    QSet<QString> vistas;
    for (int i = 0; i < linhas.rowCount(); ++i) {
        QVariantList valores;
        for (int c = 0; c < linhas.fieldNames().size(); ++c) valores << linhas.value(i, c);
        // A register sale's amounts on its first row; a service's on its own row.
        const QString chave = linhas.value(i, origem).toString() + QLatin1Char('/') + linhas.value(i, venda).toString() + QLatin1Char('/') +
                              linhas.value(i, servico).toString();
        // Sales have service id 0 in every row, so all lines of one sale share a key. For a sale
        // with 300 paid and three lines, vlPagoUnico is 300, 0 and 0, and the column sums to 300
        // where QtdValorPaga would sum to 900.
        const bool primeira = !vistas.contains(chave);
        vistas.insert(chave);
        valores << QVariant::fromValue(primeira ? Money::fromVariant(linhas.value(i, pago)) : Money())
                << QVariant::fromValue(primeira ? Money::fromVariant(linhas.value(i, aberto)) : Money());
        r->addRow(valores);
    }
    return r;
}

// ---- Sheets --------------------------------------------------------------------------------------

namespace {

// Rows 1 to 4 and the heads of row 7.
void cabecalhoDaPlanilhaDeVendas(qrv::sheet::Planilha& p, const QString& nome, const QString& titulo, const CabecalhoDeVendas& cab,
                                 const QStringList& colunas) {
    // Both sheets start their data in row 8, right below these heads, and the totals of the
    // summary sheet name row 8 in their formulas. Moving the heads means changing those places as
    // well.
    ConfiguraPlanilhaExcel(p, nome);
    TituloDaPlanilha(p, titulo, {});
    const QStringList subtitulos{QStringLiteral("Período: ") + cab.de + QStringLiteral(" a ") + cab.ate,
                                 QStringLiteral("Filial: ") + cab.filial, QStringLiteral("Funcionário: ") + cab.funcionario};
    for (int i = 0; i < subtitulos.size(); ++i) {
        qrv::sheet::Celula& c = p.celula(2 + i, 1);
        c.valor = subtitulos.at(i);
        c.estilo.tamanhoFonte = 9;
        c.estilo.negrito = true;
        c.estilo.italico = true;
    }
    CabecalhoDaPlanilha(p, 7, colunas);
}

// A column "as written": its text without the blanks around it; a code or count of digits as a number.
QVariant comoEscritoNaPlanilhaDeVendas(const qrv::db::Query& q, const QString& campo) { return CodigoDaPlanilha(q.value(campo)); }

}  // namespace

// The heads, the column kinds and the values of each row are three parallel lists of 18 entries; a
// new column has to go into all three at the same position. Pago and Restante are the amounts of
// the whole sale and repeat on each of its lines.
qrv::sheet::Planilha PlanilhaAnaliticaDeVendas(qrv::db::Query& qry, const CabecalhoDeVendas& cab) {
    qrv::sheet::Planilha p;
    cabecalhoDaPlanilhaDeVendas(
        p, QStringLiteral("Analitico"), QStringLiteral("Relatório de Venda de Produtos"), cab,
        {QStringLiteral("Filial"), QStringLiteral("Venda"), QStringLiteral("NFe"), QStringLiteral("Data"), QStringLiteral("Contrato"),
         QStringLiteral("Cliente"), QStringLiteral("Funcionário"), QStringLiteral("Parcelas"), QStringLiteral("Pagas"),
         QStringLiteral("Restantes"), QStringLiteral("Pago"), QStringLiteral("Restante"), QStringLiteral("Item"),
         QStringLiteral("Previsão Entrega"), QStringLiteral("Qtd. Item"), QStringLiteral("Valor Item"), QStringLiteral("Valor Desconto"),
         QStringLiteral("Sub Total Item")});
    using K = ColunaDaPlanilha;
    // The two date columns are Texto because the query already delivers them as formatted text,
    // which may also be 'Não Informado'.
    const QList<K> tipos{K::Valor, K::Valor, K::Valor,    K::Texto,    K::Valor,    K::Valor,    K::Valor,    K::Valor,    K::Valor,
                         K::Valor, K::Dinheiro, K::Dinheiro, K::Valor, K::Texto, K::Valor, K::Dinheiro, K::Dinheiro, K::Dinheiro};
    int linha = 8;
    // Reads the current row at the moment of the call, so both helpers must be used inside the
    // loop, before the query moves on.
    const auto t = [&qry](const char* campo) { return comoEscritoNaPlanilhaDeVendas(qry, QString::fromLatin1(campo)); };
    const auto v = [&qry](const char* campo) { return QVariant::fromValue(qry.asMoney(QString::fromLatin1(campo))); };
    for (qry.first(); !qry.eof(); qry.next(), ++linha) {
        LinhaDaPlanilha(p, linha,
                        {t("nmFilial"), t("cdVenda"), t("cdNFe"), qry.asString(QStringLiteral("dtVenda")), t("cdContrato"), t("nmPessoa"),
                         t("nmFuncionario"), t("QtdParcela"), t("QtdPaga"), t("QtdAberta"), v("QtdValorPaga"), v("QtdValorAberta"),
                         t("nmItem"), qry.asString(QStringLiteral("dtPrevisaoEntrega")), qry.asInteger(QStringLiteral("qtItem")), v("vlItem"),
                         v("vlDesconto"), v("vlVenda")},
                        tipos);
    }
    qry.first();
    // Comes after the rows are written, so that the widths can take their contents into account.
    p.ajustaLarguraDasColunas();
    return p;
}

// Has 14 columns, again in three parallel lists. The totals below address them by letter, with the
// counts and amounts in H to N, so inserting a column also shifts the formulas.
qrv::sheet::Planilha PlanilhaResumidaDeVendas(qrv::db::Query& qry, const CabecalhoDeVendas& cab) {
    qrv::sheet::Planilha p;
    cabecalhoDaPlanilhaDeVendas(p, QStringLiteral("Resumo"), QStringLiteral("Relatório de Venda de Produtos - Resumido"), cab,
                                {QStringLiteral("Venda"), QStringLiteral("NFe"), QStringLiteral("Data"), QStringLiteral("Contrato"),
                                 QStringLiteral("Filial"), QStringLiteral("Funcionário"), QStringLiteral("Itens"), QStringLiteral("Parcelas"),
                                 QStringLiteral("Pagas"), QStringLiteral("Restantes"), QStringLiteral("Valor"), QStringLiteral("Pago"),
                                 QStringLiteral("Restante"), QStringLiteral("Valor Venda")});
    using K = ColunaDaPlanilha;
    const QList<K> tipos{K::Valor, K::Valor, K::Texto, K::Valor, K::Valor, K::Valor, K::Valor,
                         K::Valor, K::Valor, K::Valor, K::Dinheiro, K::Dinheiro, K::Dinheiro, K::Dinheiro};
    int linha = 8;
    const auto t = [&qry](const char* campo) { return comoEscritoNaPlanilhaDeVendas(qry, QString::fromLatin1(campo)); };
    const auto v = [&qry](const char* campo) { return QVariant::fromValue(qry.asMoney(QString::fromLatin1(campo))); };
    for (qry.first(); !qry.eof(); qry.next(), ++linha) {
        LinhaDaPlanilha(p, linha,
                        {t("cdVenda"), t("cdNFe"), qry.asString(QStringLiteral("dtVenda")), t("cdContrato"), t("nmFilial"),
                         t("nmFuncionario"), t("nmItem"), t("QtdParcela"), t("QtdPaga"), t("QtdAberta"), v("vlVenda"), v("QtdValorPaga"),
                         v("QtdValorAberta"), v("vlTotalVenda")},
                        tipos);
    }
    qry.first();
    // Totals right under the last data row (L = linha - 1), the formulas as the sheet always had them.
    const QString ultima = QString::number(linha - 1);
    // After the loop linha is the first free row: with three data rows, 8 to 10, it is 11, and the
    // formulas end at row 10.
    TotalDaPlanilha(p, linha, 1, QStringLiteral("TOTAIS"), false);
    for (int c = 2; c <= 6; ++c) TotalDaPlanilha(p, linha, c, QStringLiteral(" "), false);
    // COUNT takes in numeric cells only. The service rows have an empty sale code in column A, so
    // they are not counted.
    TotalDaPlanilha(p, linha, 7, QStringLiteral("=COUNT(A8:A") + ultima + QStringLiteral(")"), false, true);
    // Letters of columns 8 to 14, picked by c - 8: 8 gives H, 11 gives K and 14 gives N.
    const QString colunas = QStringLiteral("HIJKLMN");
    for (int c = 8; c <= 14; ++c) {
        const QChar letra = colunas.at(c - 8);
        // Gives for example =SUM(K8:K10). The flag is true from column 11 on, where the amounts
        // begin; columns 8 to 10 hold instalment counts.
        TotalDaPlanilha(p, linha, c, QStringLiteral("=SUM(") + letra + QStringLiteral("8:") + letra + ultima + QStringLiteral(")"), c >= 11,
                        true);
    }
    p.ajustaLarguraDasColunas();
    return p;
}

}  // namespace qrv::relatorios
