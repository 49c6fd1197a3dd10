-- The terms an agreement gives an invoice are the latest row of qrvFaturaAcordo of that invoice and
-- agreement (an agreement's terms may be given again). The two invoice views that show them
-- (vwFaturaComAcordoQuorvanel of 0500, vwFaturaComAcordo of 0513) sought the greatest row again for
-- every invoice they read, hundreds of thousands of times in a long list. vwTermosDoAcordo holds
-- those rows alone, each kept because no later row of the same invoice and agreement exists, and
-- both views join it by the invoice's key and agreement: the engines read the few rows an agreement
-- holds as one set. Columns and rows of both views stay as they were.
DROP INDEX ixQrvFaturaAcordoFatura;
CREATE INDEX ixQrvFaturaAcordoTermos ON qrvFaturaAcordo (idFatura, idAcordo, idFaturaAcordo);

CREATE VIEW vwTermosDoAcordo AS
SELECT FA.idFaturaAcordo, FA.idFatura, FA.idAcordo, FA.vlFatura, FA.dtVencimento, FA.dtCancela
FROM qrvFaturaAcordo FA
WHERE NOT EXISTS (SELECT 1 FROM qrvFaturaAcordo X
                  WHERE X.idFatura = FA.idFatura AND X.idAcordo = FA.idAcordo AND X.idFaturaAcordo > FA.idFaturaAcordo);

DROP VIEW vwFaturaComAcordoQuorvanel;
CREATE VIEW vwFaturaComAcordoQuorvanel AS
SELECT F.idFatura, F.idContrato, F.cdReferencia,
       COALESCE(FA.dtVencimento, F.dtVencimento) AS dtVencimento, F.dtPago,
       COALESCE(FA.vlFatura, F.vlFatura) AS vlFatura, F.vlDesconto, F.vlPago, F.flPlano, F.idAcordo,
       F.idPessoaBaixa, F.idFilialBaixa, F.idTipoFatura, F.flExcluida, F.idArquivo, F.dtAuditada,
       F.idUsuarioAudita, C.idContrato AS ID, FC.idCarne, F.dtVencimento AS dtVencimentoOriginal,
       F.vlFatura AS vlFaturaOriginal
FROM cntFatura F
LEFT JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura
LEFT JOIN qrvCarne CA ON CA.idCarne = FC.idCarne
INNER JOIN qrvContrato C ON C.idContrato = COALESCE(CA.idContrato, F.idContrato)
LEFT JOIN vwTermosDoAcordo FA ON FA.idFatura = F.idFatura AND FA.idAcordo = F.idAcordo
WHERE F.idTipoFatura = 10;

DROP VIEW vwFaturaComAcordo;
CREATE VIEW vwFaturaComAcordo AS
SELECT F.idFatura, F.idContrato, F.cdReferencia,
       COALESCE(FA.dtVencimento, F.dtVencimento) AS dtVencimento, F.dtPago,
       COALESCE(FA.vlFatura, F.vlFatura) AS vlFatura, F.vlDesconto, F.vlPago, F.flPlano, F.idAcordo,
       F.idTipoFatura, F.flExcluida, F.dtVencimento AS dtVencimentoOriginal, F.vlFatura AS vlFaturaOriginal
FROM cntFatura F
LEFT JOIN vwTermosDoAcordo FA ON FA.idFatura = F.idFatura AND FA.idAcordo = F.idAcordo;
