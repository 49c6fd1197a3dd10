/*
 * Decides whether the on-screen filters are enough and writes the SELECT behind the delinquency
 * list. One flag picks between two shapes of the same query, the maintenance contract (alias C) or
 * the plot sale (alias V), and the shared parts are written once with that alias filled in. The
 * text is put together from the sources, the conditions, two aggregates over the row's invoices
 * and the column list. The filter values travel apart, in a map of named parameters bound once the
 * text is complete. The caller tests the filter first and opens the query afterwards.
 */
#include "collection/InadimplenciaEmTela.h"

#include "app/windows/RegrasDeRelatorio.h"
#include "platform/db/Dialect.h"
#include "records/cntFatura.h"

using namespace qrv::janelas;

namespace qrv::cobranca {

// Both text fields are trimmed before the test, so a contract code made of blanks counts as no
// filter, just as a key of 0 does. With idCidade = 12 and the rest empty the result is false.
bool FiltroSuficiente(const FiltroEmTela& f) {
    return !f.cdContrato.trimmed().isEmpty() || !f.idStatusAdimplencia.trimmed().isEmpty() || f.idRegional > 0 || f.idFilialAdm > 0 ||
           f.idFilial > 0;
}

// The names after AS are what the grid and the report look fields up by, so both shapes must
// deliver the same ones: dsServicos, for instance, holds the plot item for a sale and the
// maintenance plan for a contract.
void MontaListaEmTela(qrv::db::Query& qry, const FiltroEmTela& fi) {
    const qrv::db::Dialect d(qry.connection());
    const bool venda = !fi.manutencao;
    // R is the row's own record: the contract, or the sale for the plot-sale list.
    const QString r = venda ? QStringLiteral("V") : QStringLiteral("C");
    // The row's installments: the contract's booklets, or the sale's invoices.
    const QString faturas = venda ? QStringLiteral("qrvFaturaVenda FK JOIN cntFatura FQ ON FQ.idFatura = FK.idFatura")
                                  : QStringLiteral("qrvCarne CK JOIN qrvFaturaCarne FK ON FK.idCarne = CK.idCarne "
                                                   "JOIN cntFatura FQ ON FQ.idFatura = FK.idFatura");
    // These two keys tie the invoices to the outer row. The inner one belongs to the tables in
    // faturas and the outer one to those in fontes, so a change to either source has to keep its
    // key valid.
    const QString chaveInterna = venda ? QStringLiteral("FK.idVenda") : QStringLiteral("CK.idContrato");
    const QString chaveExterna = venda ? QStringLiteral("V.idVenda") : QStringLiteral("C.idContrato");
    // The newest collection note (type 2) of the contract, with its date and its user's login.
    const QString nota = QStringLiteral("(SELECT ") + d.dateText(QStringLiteral("M.dtRegistro")) +
                         QStringLiteral(" || ' - ' || SUBSTR(M.cdMSG, 1, 300) || ' - Usuário: ' || TRIM(U.nmLogin) "
                                        "FROM qrvMensagemContrato M JOIN segUsuario U ON U.idPessoa = M.idUsuario "
                                        "WHERE M.idContrato = C.idContrato AND M.idTipoMensagem = 2 "
                                        "ORDER BY M.dtRegistro DESC, M.idMensagemContrato DESC LIMIT 1)");
    // For sales, the inner joins to the item keep only sales with a plot item (flJazigo = 1). The
    // area is a left join in both shapes, so a row without an area stays in the list with A.idArea
    // null.
    const QString fontes =
        venda ? QStringLiteral("FROM qrvContrato C JOIN qrvVenda V ON V.idContrato = C.idContrato "
                               "JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem AND I.flJazigo = 1 "
                               "LEFT JOIN vwAreaVendaQuorvanel A ON A.idVenda = V.idVenda "
                               "JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra ")
              : QStringLiteral("FROM qrvContrato C LEFT JOIN vwAreaContratoResideQuorvanel A ON A.idContrato = C.idContrato "
                               "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                               "LEFT JOIN qrvPlanoManutencao PL ON PL.idPlanoManutencao = C.idPlanoManutencao ");
    CondicoesDoFiltro f;
    // COALESCE turns a missing area into 0, which is what lets the ticked key 0 match it: a plain
    // comparison with null would never be true and those rows would be lost.
    f.chaves(QStringLiteral("SA.idStatusAdimplencia"), fi.idStatusAdimplencia, QStringLiteral("adimplencia"))
        .chaves(QStringLiteral("COALESCE(A.idArea, 0)"), fi.idArea, QStringLiteral("area"))
        .escolha(QStringLiteral("L.idCidade"), fi.idCidade > 0 ? 1 : 0, fi.idCidade, QStringLiteral("cidade"))
        .chaves(QStringLiteral("L.idBairro"), fi.idBairro, QStringLiteral("bairro"))
        .escolha(QStringLiteral("F.idRegional"), fi.idRegional > 0 ? 1 : 0, fi.idRegional, QStringLiteral("regional"))
        .escolha(QStringLiteral("F.idFilialAdministrativa"), fi.idFilialAdm > 0 ? 1 : 0, fi.idFilialAdm, QStringLiteral("filialAdm"))
        .escolha(r + QStringLiteral(".idFilial"), fi.idFilial > 0 ? 1 : 0, fi.idFilial, QStringLiteral("filial"));
    // Added whatever the filters hold, so choosing a branch the user may not see yields no rows.
    // arg() applies to this literal alone; the text coming from f is not searched for place
    // markers.
    QString condicoes = f.texto() + QStringLiteral(" AND %1.idFilial IN (SELECT UF.idFilial FROM segVisibilidadeFilial UF "
                                                   "WHERE UF.idUsuario = :usuario)")
                                        .arg(r);
    QVariantMap parametros = f.parametros();
    parametros.insert(QStringLiteral("usuario"), fi.idUsuario);
    if (!fi.cdContrato.trimmed().isEmpty()) {
        // A code that is no number finds nothing.
        bool numero = false;
        const qint64 codigo = fi.cdContrato.trimmed().toLongLong(&numero);
        condicoes += QStringLiteral(" AND C.cdContrato = :contrato");
        // Digits too many for 64 bits also fail the conversion. Binding -1 keeps the condition in
        // place, where dropping it would widen the list to other contracts.
        parametros.insert(QStringLiteral("contrato"), numero ? QVariant(codigo) : QVariant(-1));
    }
    // The parameter name must stay equal to the one handed to FaturaEmAtraso below, whose
    // condition refers to it.
    parametros.insert(QStringLiteral("inicioAtraso"), qrv::registros::faturas::InicioDoAtraso(fi.agora));
    const QString juncoes = fontes + QStringLiteral("LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                                                    "LEFT JOIN vwEndereco L ON L.idLogradouro = %1.idLogradouro "
                                                    "LEFT JOIN qrvStatus S ON S.idStatus = %1.idStatus LEFT JOIN tbgFilial F ON F.idFilial = %1.idFilial "
                                                    "LEFT JOIN cntStatusAdimplencia SA ON SA.idStatusAdimplencia = %1.idStatusAdimplencia ")
                                         .arg(r);
    // The fixed first condition opens the WHERE, so the optional ones can follow it with a leading
    // AND.
    const QString onde = QStringLiteral(" WHERE C.flDescontoEmFolha = 0") + condicoes;
    // The list's own rows: the installments are read only for them.
    const QString chaves = QStringLiteral("SELECT ") + chaveExterna + QStringLiteral(" ") + juncoes + onde;
    // Nothing in onde asks for an overdue invoice, so a row with none can still be listed: its
    // count is brought to 0 by COALESCE in the column list, while vlDivida and the two due dates
    // have no such default.
    const QString vencidas = d.outerApplyAggregate(
        QStringLiteral("COUNT(*) AS Qtd, SUM(FQ.vlFatura) AS Total, MIN(FQ.dtVencimento) AS Primeira, MAX(FQ.dtVencimento) AS Ultima"),
        faturas, qrv::registros::faturas::FaturaEmAtraso(QStringLiteral("FQ"), QStringLiteral("inicioAtraso")), chaveInterna, chaveExterna,
        QStringLiteral("FA"), chaves);
    const QString pagas = d.outerApplyAggregate(QStringLiteral("MAX(FQ.dtPago) AS UltimaPaga"), faturas,
                                                qrv::registros::faturas::FaturaPaga(QStringLiteral("FQ")), chaveInterna, chaveExterna,
                                                QStringLiteral("FP"), chaves);

    // In SQL a null operand makes a whole || concatenation null, so each address part is first
    // reduced to an empty string: street 'Rua A' with a null number gives 'Rua A ' instead of
    // null.
    const auto semBrancos = [](const QString& e) { return QStringLiteral("COALESCE(RTRIM(%1), '')").arg(e); };
    qry.clear();
    // DISTINCT folds rows the joins repeat with equal columns; a sale with two plot items of
    // different names still gives two rows, since the item name is selected. PossuiCPF is 'N' only
    // for a natural person with a blank CPF, so a company shows 'S'.
    qry.add(QStringLiteral("SELECT DISTINCT C.idContrato, C.cdContrato, %1.idFilial, %1.idStatus, F.nmFilial, P.idPessoa, P.nmPessoa, "
                           "P.dsEmail, P.cdTelefones, PF.cdCPF, "
                           "CASE WHEN P.flPessoaFisica = 1 AND COALESCE(TRIM(PF.cdCPF), '') = '' THEN 'N' ELSE 'S' END AS PossuiCPF, "
                           "COALESCE(C.nnDiaVencimento, 1) AS diaPagamentoMedio, C.nnDiaVencimento AS ddVencimento, "
                           "COALESCE(A.nmArea, '') AS nmArea, ")
                .arg(r) +
            d.dateText(venda ? QStringLiteral("C.dtAquisicaoJazigo") : QStringLiteral("C.dtInicioManutencao")) +
            QStringLiteral(" AS dtAdesao, S.nmStatus, SA.nmStatusAdimplencia, ") +
            (venda ? QStringLiteral("I.nmItem") : QStringLiteral("PL.nmPlanoManutencao")) + QStringLiteral(" AS dsServicos, ") +
            semBrancos(QStringLiteral("L.nmLogradouro")) + QStringLiteral(" || ' ' || ") +
            semBrancos(r + QStringLiteral(".nnEndereco")) + QStringLiteral(" AS Endereco, ") +
            semBrancos(venda ? QStringLiteral("V.dsComplemento") : QStringLiteral("C.dsComplementoEndereco")) +
            QStringLiteral(" AS dsComplementoCobra, ") +
            semBrancos(venda ? QStringLiteral("V.dsPontoRef") : QStringLiteral("C.dsPontoRefEndereco")) +
            QStringLiteral(" AS dsPontoRefCobra, RTRIM(L.nmBairro) AS nmBairro, RTRIM(L.nmCidade) AS nmCidade, "
                           "COALESCE(FA.Qtd, 0) AS QTDVencidas, FA.Total AS vlDivida, ") +
            d.dateText(QStringLiteral("FA.Primeira")) + QStringLiteral(" AS PrimeiraVencida, ") + d.dateText(QStringLiteral("FA.Ultima")) +
            QStringLiteral(" AS UltimaVencida, ") + d.dateText(QStringLiteral("FP.UltimaPaga")) + QStringLiteral(" AS UltimaPaga, ") +
            nota + QStringLiteral(" AS txtHistorico ") + juncoes + vencidas + QStringLiteral(" ") + pagas + onde +
            QStringLiteral(" ORDER BY C.cdContrato"));
    qry.bind(parametros);
}

}  // namespace qrv::cobranca
