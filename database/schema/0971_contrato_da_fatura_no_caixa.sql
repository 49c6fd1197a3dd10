-- The analytic cash's view of paid invoices takes an invoice's contract from vwContratoDaFatura,
-- the one place that rule is written; its columns and rows stay as they were.
DROP VIEW vwcaixaAnaliticoQuorvanel;

CREATE VIEW vwcaixaAnaliticoQuorvanel AS
SELECT F.idFatura, F.idTipoFatura,
       CASE WHEN NG.idFaturaNova IS NULL THEN 1 ELSE 2 END AS idTipo,
       CASE WHEN NG.idFaturaNova IS NULL THEN TF.nmTipoFatura ELSE 'Negociação' END AS Tipo,
       C.cdContrato, F.cdReferencia, F.dtPago, F.vlFatura, F.vlPago, F.vlJurosPago AS vlJuros,
       F.vlMultaPago AS vlMulta, COALESCE(F.vlPago, 0) AS vlPagoNegociacao,
       F.idPessoaBaixa, U.nmLogin, U.nmUsuario, FU.nmFilial,
       F.idFilialBaixa, FB.idFilialAdministrativa AS idFilialAdministrativaBaixa,
       C.idFilial, B.idCidade
FROM cntFatura F
LEFT JOIN cntTipoFatura TF ON TF.idTipoFatura = F.idTipoFatura
LEFT JOIN (SELECT DISTINCT idFaturaNova FROM qrvNegociacao WHERE idFaturaNova IS NOT NULL) NG
       ON NG.idFaturaNova = F.idFatura
LEFT JOIN vwContratoDaFatura CF ON CF.idFatura = F.idFatura
LEFT JOIN qrvContrato C ON C.idContrato = CF.idContrato
LEFT JOIN tbgLogradouro L ON L.idLogradouro = C.idLogradouro
LEFT JOIN tbgBairro B ON B.idBairro = L.idBairro
LEFT JOIN vwUsuario U ON U.idUsuario = F.idPessoaBaixa
LEFT JOIN tbgFilial FU ON FU.idFilial = U.idFilial
LEFT JOIN tbgFilial FB ON FB.idFilial = F.idFilialBaixa
WHERE F.dtPago IS NOT NULL AND F.flExcluida = 0;
