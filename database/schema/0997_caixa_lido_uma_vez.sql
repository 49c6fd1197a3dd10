-- The cash reports read a period's paid invoices once: through an index of the payment date, and with
-- each invoice's contract taken where the invoice is read. vwContratoDaFatura is now the invoice
-- itself with the contract it belongs to (the booklet's, else the lowest of its sales', else the one
-- it was created with), and the two cash views read their invoices from it, instead of joining it as
-- a second reading of cntFatura: both engines then fold the views into the statement that reads them
-- and take the contract of the period's invoices alone, where they used to work out the contract of
-- every invoice in the database first (the embedded engine kept a joined view apart and computed it
-- whole). The sales are looked up only for an invoice outside any booklet. The writing-off user's
-- login and name (vwUsuario's) are read from the user's and the person's rows, which the embedded
-- engine joins by key where it would compute every user first. The payroll employee of the
-- writing-off user is joined once per user. Columns and rows of the cash views stay as they were.
-- Only invoices with a payment date are in the index: a read of the open ones (no payment date) is
-- never sent to it.
CREATE INDEX ixcntFatura_dtPago ON cntFatura (dtPago) WHERE dtPago IS NOT NULL;

DROP VIEW vwcaixaAnaliticoQuorvanel;
DROP VIEW vwCaixaSinteticoEmpresa;
DROP VIEW vwContratoDaFatura;

CREATE VIEW vwContratoDaFatura AS
SELECT F.idFatura,
       COALESCE(CA.idContrato,
                (SELECT MIN(V.idContrato) FROM qrvFaturaVenda FV INNER JOIN qrvVenda V ON V.idVenda = FV.idVenda
                  WHERE FV.idFatura = F.idFatura), F.idContrato) AS idContrato,
       F.idTipoFatura, F.cdReferencia, F.dtPago, F.vlFatura, F.vlPago, F.vlJurosPago, F.vlMultaPago,
       F.idPessoaBaixa, F.idFilialBaixa, F.flExcluida
FROM cntFatura F
LEFT JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura
LEFT JOIN qrvCarne CA ON CA.idCarne = FC.idCarne;

CREATE VIEW vwcaixaAnaliticoQuorvanel AS
SELECT F.idFatura, F.idTipoFatura,
       CASE WHEN NG.idFaturaNova IS NULL THEN 1 ELSE 2 END AS idTipo,
       CASE WHEN NG.idFaturaNova IS NULL THEN TF.nmTipoFatura ELSE 'Negociação' END AS Tipo,
       C.cdContrato, F.cdReferencia, F.dtPago, F.vlFatura, F.vlPago, F.vlJurosPago AS vlJuros,
       F.vlMultaPago AS vlMulta, COALESCE(F.vlPago, 0) AS vlPagoNegociacao,
       F.idPessoaBaixa, U.nmLogin, PU.nmPessoa AS nmUsuario, FU.nmFilial,
       F.idFilialBaixa, FB.idFilialAdministrativa AS idFilialAdministrativaBaixa,
       C.idFilial, B.idCidade
FROM vwContratoDaFatura F
LEFT JOIN cntTipoFatura TF ON TF.idTipoFatura = F.idTipoFatura
LEFT JOIN (SELECT DISTINCT idFaturaNova FROM qrvNegociacao WHERE idFaturaNova IS NOT NULL) NG
       ON NG.idFaturaNova = F.idFatura
LEFT JOIN qrvContrato C ON C.idContrato = F.idContrato
LEFT JOIN tbgLogradouro L ON L.idLogradouro = C.idLogradouro
LEFT JOIN tbgBairro B ON B.idBairro = L.idBairro
LEFT JOIN segUsuario U ON U.idPessoa = F.idPessoaBaixa
LEFT JOIN tbgPessoa PU ON PU.idPessoa = U.idPessoa
LEFT JOIN tbgFilial FU ON FU.idFilial = U.idFilial
LEFT JOIN tbgFilial FB ON FB.idFilial = F.idFilialBaixa
WHERE F.dtPago IS NOT NULL AND F.flExcluida = 0;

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
