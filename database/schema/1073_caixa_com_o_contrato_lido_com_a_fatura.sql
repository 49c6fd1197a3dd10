-- The analytic cash's list reads each of the period's invoices once. vwContratoDaFatura (the invoice
-- with the contract it belongs to: the booklet's, else the lowest of its sales', else the one it was
-- created with; the one place that rule is written) takes the booklet's contract as a value looked up
-- by the invoice's key, as it took the sales' one: a statement that reads the invoice without its
-- contract leaves both look-ups out on either engine, where the embedded one kept joining the booklet.
-- vwCaixaAnaliticoFatura reads the invoices from it and carries their contract's key, and
-- vwcaixaAnaliticoQuorvanel takes the contract from that key, where it joined vwContratoDaFatura again
-- by the invoice's key, a second look-up of each invoice. The summaries, which read
-- vwCaixaAnaliticoFatura without the contract, read the invoices alone as before. Columns and rows of
-- vwContratoDaFatura, vwCaixaSinteticoEmpresa and vwcaixaAnaliticoQuorvanel stay as they were;
-- vwCaixaAnaliticoFatura gains idContrato.
DROP VIEW vwcaixaAnaliticoQuorvanel;
DROP VIEW vwCaixaAnaliticoFatura;
DROP VIEW vwCaixaSinteticoEmpresa;
DROP VIEW vwContratoDaFatura;

CREATE VIEW vwContratoDaFatura AS
SELECT F.idFatura,
       COALESCE((SELECT CA.idContrato FROM qrvFaturaCarne FC INNER JOIN qrvCarne CA ON CA.idCarne = FC.idCarne
                  WHERE FC.idFatura = F.idFatura),
                (SELECT MIN(V.idContrato) FROM qrvFaturaVenda FV INNER JOIN qrvVenda V ON V.idVenda = FV.idVenda
                  WHERE FV.idFatura = F.idFatura), F.idContrato) AS idContrato,
       F.idTipoFatura, F.cdReferencia, F.dtPago, F.vlFatura, F.vlPago, F.vlJurosPago, F.vlMultaPago,
       F.idPessoaBaixa, F.idFilialBaixa, F.flExcluida
FROM cntFatura F;

CREATE VIEW vwCaixaAnaliticoFatura AS
SELECT F.idFatura, F.idTipoFatura,
       CASE WHEN NG.idFaturaNova IS NULL THEN 1 ELSE 2 END AS idTipo,
       CASE WHEN NG.idFaturaNova IS NULL THEN TF.nmTipoFatura ELSE 'Negociação' END AS Tipo,
       F.cdReferencia, F.dtPago, F.vlFatura, F.vlPago, F.vlJurosPago AS vlJuros,
       F.vlMultaPago AS vlMulta, COALESCE(F.vlPago, 0) AS vlPagoNegociacao,
       F.idPessoaBaixa, F.idFilialBaixa, FB.idFilialAdministrativa AS idFilialAdministrativaBaixa,
       F.idContrato
FROM vwContratoDaFatura F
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
LEFT JOIN qrvContrato C ON C.idContrato = A.idContrato
LEFT JOIN tbgLogradouro L ON L.idLogradouro = C.idLogradouro
LEFT JOIN tbgBairro B ON B.idBairro = L.idBairro
LEFT JOIN segUsuario U ON U.idPessoa = A.idPessoaBaixa
LEFT JOIN tbgPessoa PU ON PU.idPessoa = U.idPessoa
LEFT JOIN tbgFilial FU ON FU.idFilial = U.idFilial;

CREATE VIEW vwCaixaSinteticoEmpresa AS
SELECT F.idFatura, F.idTipoFatura, F.cdReferencia, F.flExcluida, C.idContrato AS ID, F.dtPago,
       F.vlPago, F.vlFatura, F.vlMultaPago AS vlMulta, F.vlJurosPago AS vlJuros,
       FB.nmFilial, TF.nmTipoFatura AS dsServicos, FC.idFilialAdministrativa,
       F.idFilialBaixa, FB.idEmpresa AS idEmpresaBaixa, FB.idCoordenador,
       FU.idFuncionario,
       C.idFilial AS idFilialEmpresa
FROM vwContratoDaFatura F
LEFT JOIN cntTipoFatura TF ON TF.idTipoFatura = F.idTipoFatura
LEFT JOIN qrvContrato C ON C.idContrato = F.idContrato
LEFT JOIN tbgFilial FC ON FC.idFilial = C.idFilial
LEFT JOIN tbgFilial FB ON FB.idFilial = F.idFilialBaixa
LEFT JOIN (SELECT idUsuario, MIN(idFuncionario) AS idFuncionario FROM dbFolha.folFuncionario GROUP BY idUsuario) FU
       ON FU.idUsuario = F.idPessoaBaixa
WHERE F.dtPago IS NOT NULL;
