#include "contracts/ListasDeFaturas.h"

#include <QStringList>

namespace qrv::contratos {

namespace {

// The columns both lists show, over a source aliased F (with QtVencido already computed), the last
// slip UB, the last debit UD and the rates PJ.
const char* const kColunasComuns = R"(
SELECT X.*, X.vlFatura + X.vlJuros + X.vlMulta AS vlTotal FROM (
SELECT F.*,
  CASE WHEN F.QtVencido > 0 AND F.dtPago IS NULL
       THEN ROUND(F.vlFatura * F.QtVencido * COALESCE(F.prJuros, 0) / 100, 2) ELSE 0 END AS vlJuros,
  CASE WHEN F.QtVencido > 0 AND F.dtPago IS NULL
       THEN ROUND((F.vlFatura + ROUND(F.vlFatura * F.QtVencido * COALESCE(F.prJuros, 0) / 100, 2))
                  * COALESCE(F.prMulta, 0) / 100, 2) ELSE 0 END AS vlMulta
FROM (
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
  fnRetornaMesesVencidos(F.dtVencimento, GETDATE()) AS QtVencido, PJ.prJuros, PJ.prMulta,
  UB.idBancoBoleto, UD.idBancoDebito
  %2
) F ) X ORDER BY X.dtVencimento, X.idFatura)";

}  // namespace

QString SqlFaturasManutencao(bool abertas) {
    const QString usuario = QStringLiteral(
        "(SELECT SU.nmLogin FROM segUsuario SU WHERE SU.idPessoa = F.idPessoaBaixa) AS Usuario,\n"
        "  (SELECT FI.nmFilial FROM tbgFilial FI WHERE FI.idFilial = F.idFilialBaixa) AS Filial,");
    QString origem = QStringLiteral(
        "FROM vwFaturaComAcordoQuorvanel F\n"
        "  LEFT JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = F.idFatura\n"
        "  LEFT JOIN vwUltimoDebitoUnificado UD ON UD.idFatura = F.idFatura\n"
        "  LEFT JOIN qrvParametroJurosMulta PJ ON PJ.flManutencao = 1\n"
        "WHERE F.flExcluida = 0");
    if (abertas) origem += QStringLiteral(" AND F.dtPago IS NULL");
    origem += QStringLiteral(" AND F.ID = :contrato AND F.idCarne = :carne");
    return QString::fromUtf8(kColunasComuns).arg(usuario, origem);
}

QString SqlFaturasJazigo(bool abertas, bool porVenda) {
    const QString colunas = QStringLiteral(
        "U.nmLogin AS Usuario, FI.nmFilial AS Filial,\n"
        "  MAX(F.vlDesconto) OVER (PARTITION BY V.idVenda) AS vlDesconto, V.idFilial, V.idLogradouro, V.nnEndereco,\n"
        "  P.nmPessoa, P.flPessoaFisica, L.cdCEP, COALESCE(P.cdCPF, P.cdCNPJ) AS cdCPF_cdCNPJ, V.idVenda,");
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
        "  LEFT JOIN qrvParametroJurosMulta PJ ON PJ.flManutencao = 0\n"
        "WHERE F.flExcluida = 0 AND C.idContrato = :contrato");
    if (abertas) origem += QStringLiteral(" AND F.dtPago IS NULL");
    if (porVenda) origem += QStringLiteral(" AND V.idVenda = :venda");
    return QString::fromUtf8(kColunasComuns).arg(colunas, origem);
}

QString ColunaDoValorDoPlano(int geracao, int intervaloMeses) {
    static const QStringList kIntervalo = {QString(), QStringLiteral("Bimestral"), QStringLiteral("Trimestral"),
                                           QStringLiteral("Semestral"), QStringLiteral("Anual")};
    static const QList<int> kMeses = {1, 2, 3, 6, 12};
    static const QStringList kGeracao = {QStringLiteral("Antiga"), QString(), QStringLiteral("Nova")};
    const int i = kMeses.indexOf(intervaloMeses);
    if (i < 0 || geracao < 0 || geracao > 2) return {};
    return QStringLiteral("vlParcela") + kIntervalo[i] + kGeracao[geracao];
}

}  // namespace qrv::contratos
