-- What the analytic cash report reads: who writes off the bank payments of each branch, the day a
-- card-recurrence charge paid its invoice, the interest and fine taken at a write-off, the branches
-- each user sees, and one row per invoice with a payment date with its contract, client's city and
-- writing-off user.

-- Per branch, the users under whose names slip, automatic-debit and card-recurrence payments are
-- written off: a write-off by one of them came through that channel, not over the counter.
ALTER TABLE tbgFilial ADD COLUMN idUsuarioBaixaBoleto INTEGER;
ALTER TABLE tbgFilial ADD COLUMN idUsuarioBaixaDebito INTEGER;
ALTER TABLE tbgFilial ADD COLUMN idUsuarioBaixaRecorrencia INTEGER;

-- The day the card-recurrence charge paid its invoice (NULL while unpaid).
ALTER TABLE cntFaturaRecorrencia ADD COLUMN dtPago {{DATETIME}};

-- Interest and fine taken with the invoice at its write-off (NULL when none was charged).
ALTER TABLE cntFatura ADD COLUMN vlJurosPago NUMERIC(19,4);
ALTER TABLE cntFatura ADD COLUMN vlMultaPago NUMERIC(19,4);

-- The branches a user sees, with their administrative branch and line of business.
CREATE VIEW vwVisibilidadeFilialUsuario AS
SELECT V.idUsuario, F.idFilial, F.nmFilial, F.idFilialAdministrativa, FA.nmFilialAdministrativa,
       F.idRamoDeAtividade AS idRamodeAtividade
FROM segVisibilidadeFilial V
INNER JOIN tbgFilial F ON F.idFilial = V.idFilial
LEFT JOIN tbgFilialAdministrativa FA ON FA.idFilialAdministrativa = F.idFilialAdministrativa;

-- One row per invoice with a payment date that is not deleted; a waiver gives one too, so the reports
-- keep the paid invoices by the invoice's rule (FaturaRecebida).
--  * idTipo 2 and Tipo 'Negociação': the new invoice of a negotiation (qrvNegociacao.idFaturaNova);
--    idTipo 1 and Tipo the invoice kind's name: every other invoice.
--  * the contract: the booklet's, else the sale's, else the one the invoice was created with;
--    idFilial is its branch and idCidade the city of its address (the client's).
--  * vlPagoNegociacao: the paid value as the negotiation accounting counts it, the paid value.
--  * nmFilial: the branch of the writing-off user; idFilialBaixa, idFilialAdministrativaBaixa: where
--    the invoice was written off.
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
LEFT JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura
LEFT JOIN qrvCarne CA ON CA.idCarne = FC.idCarne
LEFT JOIN qrvContrato C ON C.idContrato = COALESCE(CA.idContrato,
       (SELECT MIN(V.idContrato) FROM qrvFaturaVenda FV INNER JOIN qrvVenda V ON V.idVenda = FV.idVenda
         WHERE FV.idFatura = F.idFatura), F.idContrato)
LEFT JOIN tbgLogradouro L ON L.idLogradouro = C.idLogradouro
LEFT JOIN tbgBairro B ON B.idBairro = L.idBairro
LEFT JOIN vwUsuario U ON U.idUsuario = F.idPessoaBaixa
LEFT JOIN tbgFilial FU ON FU.idFilial = U.idFilial
LEFT JOIN tbgFilial FB ON FB.idFilial = F.idFilialBaixa
WHERE F.dtPago IS NOT NULL AND F.flExcluida = 0;
