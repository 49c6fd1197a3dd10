/*
 * Builds the SELECT texts of two invoice lists and names the plan column that holds an
 * installment's value. SqlFaturasManutencao and SqlFaturasJazigo each prepare their own columns
 * and their own FROM and WHERE, and Lista sets both into one shared template, so the two lists
 * give the same common columns in the same order. Nothing is run here except in
 * TaxasNaoCadastradas, which reads the rates to learn whether they are set. The caller binds the
 * named parameters that each text contains.
 */
#include "contracts/ListasDeFaturas.h"

#include "platform/db/DbError.h"
#include "records/cntFatura.h"

#include <QStringList>

namespace qrv::contratos {

namespace {

using acordos::SqlJurosMulta;
using acordos::TipoJurosMulta;

// The columns both lists show, over an invoice source aliased F (with the last slip UB, the last
// debit UD and the rates row PJ joined by the caller): %1 the list's own columns, %2 its FROM and
// WHERE, %3 interest, fine and total.
const char* const kColunasComuns = R"(
SELECT F.idFatura, F.cdReferencia, F.vlFatura, F.vlPago, F.dtVencimento, F.dtPago,
  %1
  UB.nnNossoNumero, UB.idBoleto, COALESCE(UB.BancoBoleto, UD.BancoDebito, '') AS Banco,
  COALESCE(UD.idDebitoBB, UD.idDebitoItau, UD.idDebitoCaixa, UD.idDebitoBradesco) AS idDebito,
  COALESCE(UD.cdContaBancoDebito, '') AS ContaDebito,
  COALESCE(
    (SELECT 'REC. ' || R.cdNumeroCartao FROM cntFaturaRecorrencia FR
       INNER JOIN cntRecorrencia R ON R.idRecorrencia = FR.idRecorrencia
     WHERE FR.idFatura = F.idFatura AND (R.dtCancelado IS NULL OR R.dtCancelado > F.dtPago)
     ORDER BY FR.idFaturaRecorrencia LIMIT 1),
    (SELECT 'VEN. ' || VD.cdNumeroCartao FROM cntFaturaVendaDireta FVD
       INNER JOIN cntVendaDireta VD ON VD.idVendaDireta = FVD.idVendaDireta
     WHERE FVD.idFatura = F.idFatura
       AND EXISTS (SELECT 1 FROM cntVendaDiretaTransacao T WHERE T.idVendaDireta = VD.idVendaDireta
                   AND T.responseCode = '0')
     ORDER BY FVD.idFaturaVendaDireta LIMIT 1), '') AS cdCartao,
  (SELECT FR.idRecorrencia FROM cntFaturaRecorrencia FR
     INNER JOIN cntRecorrencia R ON R.idRecorrencia = FR.idRecorrencia
   WHERE FR.idFatura = F.idFatura AND R.dtCancelado IS NULL ORDER BY FR.idFaturaRecorrencia LIMIT 1) AS idRecorrencia,
  UB.idBancoBoleto, UD.idBancoDebito,
  %3
  %2
ORDER BY F.dtVencimento, F.idFatura)";

// Both callers must supply the aliases F, UB and UD and the rates join, because the template
// refers to them by name. `colunas` has to end with a comma, since the template goes straight on
// with UB.nnNossoNumero.
QString Lista(const QString& colunas, const QString& origem) {
    // dsSituacao: the state the invoice records define ("Aberta", "Vencida", "Paga", "Dispensada").
    const QString situacao = QStringLiteral("%1 AS dsSituacao,\n  ").arg(registros::faturas::SituacaoDaFatura(QStringLiteral("F")));
    // The three texts go in with a single arg call, which replaces all markers in one pass.
    // Chained calls would search the inserted SQL again and could replace a percent sign followed
    // by a digit in it.
    return QString::fromUtf8(kColunasComuns).arg(situacao + colunas, origem, SqlJurosMulta().Colunas());
}

}  // namespace

QString SqlFaturasManutencao(bool abertas) {
    // User and branch are read by subqueries in the column list, so an invoice without a settling
    // person or branch stays in the list with nulls there.
    const QString usuario = QStringLiteral(
        "(SELECT SU.nmLogin FROM segUsuario SU WHERE SU.idPessoa = F.idPessoaBaixa) AS Usuario,\n"
        "  (SELECT FI.nmFilial FROM tbgFilial FI WHERE FI.idFilial = F.idFilialBaixa) AS Filial,");
    // The only marker in this text is the rates join, filled here before the whole text becomes
    // the FROM and WHERE of the template. The WHERE comes last so that further conditions can
    // simply be appended.
    QString origem = QStringLiteral(
        "FROM vwFaturaComAcordoQuorvanel F\n"
        "  LEFT JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = F.idFatura\n"
        "  LEFT JOIN vwUltimoDebitoUnificado UD ON UD.idFatura = F.idFatura\n"
        "  %1\n"
        "WHERE F.flExcluida = 0").arg(SqlJurosMulta().Juncao(TipoJurosMulta::Manutencao));
    if (abertas) origem += QStringLiteral(" AND F.dtPago IS NULL");
    origem += QStringLiteral(" AND F.ID = :contrato AND F.idCarne = :carne");
    return Lista(usuario, origem);
}

QString SqlFaturasJazigo(bool abertas, bool porVenda) {
    // The window function repeats one discount on every row of a sale: invoices with 0, 50 and 0
    // all show 50. It is worked out after the WHERE, so with `abertas` only unpaid invoices take
    // part.
    const QString colunas = QStringLiteral(
        "U.nmLogin AS Usuario, FI.nmFilial AS Filial,\n"
        "  MAX(F.vlDesconto) OVER (PARTITION BY V.idVenda) AS vlDesconto, V.idFilial, V.idLogradouro, V.nnEndereco,\n"
        "  P.nmPessoa, P.flPessoaFisica, L.cdCEP, COALESCE(P.cdCPF, P.cdCNPJ) AS cdCPF_cdCNPJ, V.idVenda,");
    // The inner joins lead from the contract through its sales to their invoices and require a
    // buyer. Street, slip, debit, user and branch are left joins, so an invoice without one of
    // them is still listed.
    QString origem = QStringLiteral(
        "FROM qrvContrato C\n"
        "  INNER JOIN vwqrvVendaJazigo V ON V.idContrato = C.idContrato\n"
        "  LEFT JOIN tbgLogradouro L ON L.idLogradouro = V.idLogradouro\n"
        "  INNER JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda\n"
        "  INNER JOIN cntFatura F ON F.idFatura = FV.idFatura\n"
        "  LEFT JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = F.idFatura\n"
        "  LEFT JOIN vwUsuario U ON U.idPessoa = F.idPessoaBaixa\n"
        "  LEFT JOIN tbgFilial FI ON FI.idFilial = F.idFilialBaixa\n"
        "  LEFT JOIN vwUltimoDebitoUnificado UD ON UD.idFatura = F.idFatura\n"
        "  INNER JOIN vwPessoa P ON P.idPessoa = V.idPessoaCompra\n"
        "  %1\n"
        "WHERE F.flExcluida = 0 AND C.idContrato = :contrato").arg(SqlJurosMulta().Juncao(TipoJurosMulta::Venda));
    if (abertas) origem += QStringLiteral(" AND F.dtPago IS NULL");
    // The text contains :venda only in this case, so the caller binds it only when `porVenda` is
    // true.
    if (porVenda) origem += QStringLiteral(" AND V.idVenda = :venda");
    return Lista(colunas, origem);
}

// The rates themselves are dropped; only the failure matters. Just DbError becomes a text, and any
// other exception passes on to the caller.
QString TaxasNaoCadastradas(db::Connection& con, TipoJurosMulta tipo) {
    try {
        acordos::LeTaxasJurosMulta(con, tipo);
    } catch (const db::DbError& e) {
        return e.message();
    }
    return {};
}

QString ColunaDoValorDoPlano(int geracao, int intervaloMeses) {
    static const QStringList kIntervalo = {QString(), QStringLiteral("Bimestral"), QStringLiteral("Trimestral"),
                                           QStringLiteral("Semestral"), QStringLiteral("Anual")};
    // Position ties this list to kIntervalo: 3 months is at index 2, which is "Trimestral" there.
    // A new interval needs an entry at the same place in both.
    static const QList<int> kMeses = {1, 2, 3, 6, 12};
    static const QStringList kGeracao = {QStringLiteral("Antiga"), QString(), QStringLiteral("Nova")};
    const int i = kMeses.indexOf(intervaloMeses);
    // A generation outside 0 to 2 also gives an empty name, and the test keeps both list accesses
    // below within bounds.
    if (i < 0 || geracao < 0 || geracao > 2) return {};
    // Interval 3 with generation 2 gives vlParcelaTrimestralNova. Monthly and current add nothing,
    // so 1 and 1 give plain vlParcela.
    return QStringLiteral("vlParcela") + kIntervalo[i] + kGeracao[geracao];
}

}  // namespace qrv::contratos
