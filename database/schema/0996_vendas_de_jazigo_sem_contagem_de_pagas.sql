-- The plot sales the plot-sale delinquency report reads, without a count of paid installments: the
-- report counts those itself by the invoice's rule (a payment date that a waiver gave is no
-- payment), so no second count by the payment date alone is left here to be read. The other
-- columns and the rows stay as they were.
DROP VIEW vwFaturaQuorvanelVenda;

CREATE VIEW vwFaturaQuorvanelVenda AS
SELECT V.idVenda, V.cdVenda, V.cdNFe, V.dtVenda, V.idFilial, V.idPessoaCompra, V.idContrato, C.cdContrato,
       (SELECT IV.idItem FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem
         WHERE IV.idVenda = V.idVenda AND I.flJazigo = 1
         ORDER BY IV.idItemVenda LIMIT 1) AS idItem,
       Q.dtUltimoVencimento,
       (SELECT F.vlFatura FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura
         WHERE FV.idVenda = V.idVenda AND F.flExcluida = 0
         ORDER BY F.dtVencimento DESC, F.idFatura DESC LIMIT 1) AS vlParcela,
       COALESCE(Q.qtdFaturas, 0) AS qtdFaturas,
       COALESCE(Q.qtdFaturasAbertas, 0) AS qtdFaturasAbertas
  FROM vwqrvVendaJazigo VJ
  JOIN qrvVenda V ON V.idVenda = VJ.idVenda
  LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato
  LEFT JOIN (SELECT FV.idVenda, COUNT(*) AS qtdFaturas,
                    SUM(CASE WHEN F.dtPago IS NULL THEN 1 ELSE 0 END) AS qtdFaturasAbertas,
                    MAX(F.dtVencimento) AS dtUltimoVencimento
               FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura
              WHERE F.flExcluida = 0
              GROUP BY FV.idVenda) Q ON Q.idVenda = V.idVenda;
