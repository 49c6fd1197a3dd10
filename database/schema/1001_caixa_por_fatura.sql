-- The cash summaries read the period's written-off invoices with their kind and values alone:
-- vwCaixaAnaliticoFatura is the row of vwcaixaAnaliticoQuorvanel without the contract and the
-- writing-off user's names (one row per invoice with a payment date, not deleted; its class and kind,
-- a negotiation's new invoice being "Negociação"). The summaries and the kinds of a payment's invoices
-- read it where no filter asks for the contract, so neither engine looks up the booklet, sale and
-- contract of each invoice for a total that does not show them. vwcaixaAnaliticoQuorvanel is that row
-- with its contract and user columns: columns and rows stay as they were.
DROP VIEW vwcaixaAnaliticoQuorvanel;

CREATE VIEW vwCaixaAnaliticoFatura AS
SELECT F.idFatura, F.idTipoFatura,
       CASE WHEN NG.idFaturaNova IS NULL THEN 1 ELSE 2 END AS idTipo,
       CASE WHEN NG.idFaturaNova IS NULL THEN TF.nmTipoFatura ELSE 'Negociação' END AS Tipo,
       F.cdReferencia, F.dtPago, F.vlFatura, F.vlPago, F.vlJurosPago AS vlJuros,
       F.vlMultaPago AS vlMulta, COALESCE(F.vlPago, 0) AS vlPagoNegociacao,
       F.idPessoaBaixa, F.idFilialBaixa, FB.idFilialAdministrativa AS idFilialAdministrativaBaixa
FROM cntFatura F
LEFT JOIN cntTipoFatura TF ON TF.idTipoFatura = F.idTipoFatura
LEFT JOIN (SELECT DISTINCT idFaturaNova FROM qrvNegociacao WHERE idFaturaNova IS NOT NULL) NG
       ON NG.idFaturaNova = F.idFatura
LEFT JOIN tbgFilial FB ON FB.idFilial = F.idFilialBaixa
WHERE F.dtPago IS NOT NULL AND F.flExcluida = 0;

CREATE VIEW vwcaixaAnaliticoQuorvanel AS
SELECT A.idFatura, A.idTipoFatura, A.idTipo, A.Tipo, C.cdContrato, A.cdReferencia, A.dtPago, A.vlFatura, A.vlPago,
       A.vlJuros, A.vlMulta, A.vlPagoNegociacao, A.idPessoaBaixa, U.nmLogin, PU.nmPessoa AS nmUsuario, FU.nmFilial,
       A.idFilialBaixa, A.idFilialAdministrativaBaixa, C.idFilial, B.idCidade
FROM vwCaixaAnaliticoFatura A
INNER JOIN vwContratoDaFatura CF ON CF.idFatura = A.idFatura
LEFT JOIN qrvContrato C ON C.idContrato = CF.idContrato
LEFT JOIN tbgLogradouro L ON L.idLogradouro = C.idLogradouro
LEFT JOIN tbgBairro B ON B.idBairro = L.idBairro
LEFT JOIN segUsuario U ON U.idPessoa = A.idPessoaBaixa
LEFT JOIN tbgPessoa PU ON PU.idPessoa = U.idPessoa
LEFT JOIN tbgFilial FU ON FU.idFilial = U.idFilial;
