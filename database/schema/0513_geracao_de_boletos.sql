-- What the slip generators read and take besides the slip tables.

-- The last slip number handed out for each slip table (the table's name, as the slip routes of
-- banking/RotasDeBoleto.cpp give it). The slip-number procedures take the next one by updating the
-- row inside the slip's own transaction: a second workstation waits for that transaction, and a
-- slip rolled back gives its number back.
CREATE TABLE sysNumeracaoBoleto (
  nmTabela VARCHAR(60) NOT NULL PRIMARY KEY,
  nnUltimoNossoNumero BIGINT NOT NULL DEFAULT 0
);

-- Every invoice as a slip charges it: under a debt agreement (the row of qrvFaturaAcordo of the
-- invoice's current idAcordo) with the agreement's due date and value, otherwise its own.
CREATE VIEW vwFaturaComAcordo AS
SELECT F.idFatura, F.idContrato, F.cdReferencia,
       COALESCE(FA.dtVencimento, F.dtVencimento) AS dtVencimento, F.dtPago,
       COALESCE(FA.vlFatura, F.vlFatura) AS vlFatura, F.vlDesconto, F.vlPago, F.flPlano, F.idAcordo,
       F.idTipoFatura, F.flExcluida, F.dtVencimento AS dtVencimentoOriginal, F.vlFatura AS vlFaturaOriginal
FROM cntFatura F
LEFT JOIN qrvFaturaAcordo FA ON FA.idFatura = F.idFatura AND FA.idAcordo = F.idAcordo
  AND FA.idFaturaAcordo = (SELECT MAX(X.idFaturaAcordo) FROM qrvFaturaAcordo X
                           WHERE X.idFatura = F.idFatura AND X.idAcordo = F.idAcordo);
