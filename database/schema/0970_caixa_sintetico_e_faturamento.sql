-- What the branch cash summary, the pass-through of total plans and the billing workbook read: the
-- coordinators of branches and administrative branches, the companies of administrative branches,
-- the headstone flag of items, and the views of paid invoices per branch and of the
-- headstone and cremation sales.

-- A coordinator: a natural person who answers for branches and administrative branches.
CREATE TABLE tbgCoordenador (
  idCoordenador {{ID}},
  idPessoaFisica INTEGER NOT NULL
);
ALTER TABLE tbgFilial ADD COLUMN idCoordenador INTEGER;
ALTER TABLE tbgFilialAdministrativa ADD COLUMN idCoordenador INTEGER;
ALTER TABLE tbgFilialAdministrativa ADD COLUMN idEmpresa INTEGER;

-- Headstone items (the billing of headstone sales); 0 for the rest.
ALTER TABLE qrvItem ADD COLUMN flLapide SMALLINT NOT NULL DEFAULT 0;

-- The live sales holding a headstone item, and those holding a cremation item.
CREATE VIEW vwqrvVendaLapide AS
SELECT V.idVenda, V.cdVenda, V.dtVenda, V.idContrato, V.idFilial
FROM qrvVenda V
WHERE V.flCancelada = 0
  AND EXISTS (SELECT 1 FROM qrvItemVenda IV INNER JOIN qrvItem I ON I.idItem = IV.idItem
              WHERE IV.idVenda = V.idVenda AND I.flLapide = 1);

CREATE VIEW vwqrvVendaCremacao AS
SELECT V.idVenda, V.cdVenda, V.dtVenda, V.idContrato, V.idFilial
FROM qrvVenda V
WHERE V.flCancelada = 0
  AND EXISTS (SELECT 1 FROM qrvItemVenda IV INNER JOIN qrvItem I ON I.idItem = IV.idItem
              WHERE IV.idVenda = V.idVenda AND I.flCremacao = 1);

-- The concession contract an invoice belongs to: its booklet's, else its sale's, else the one the
-- invoice was created with (NULL when none is a concession contract's key).
CREATE VIEW vwContratoDaFatura AS
SELECT F.idFatura,
       COALESCE(CA.idContrato,
                (SELECT MIN(V.idContrato) FROM qrvFaturaVenda FV INNER JOIN qrvVenda V ON V.idVenda = FV.idVenda
                  WHERE FV.idFatura = F.idFatura), F.idContrato) AS idContrato
FROM cntFatura F
LEFT JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura
LEFT JOIN qrvCarne CA ON CA.idCarne = FC.idCarne;

-- One row per invoice with a payment date (deleted ones too: flExcluida tells them; waived ones too:
-- the report keeps the paid ones by the invoice's rule, FaturaPaga).
--  * ID and idFilialEmpresa: the contract (the booklet's, else the sale's, else the one the invoice
--    was created with) and its branch; idFilialAdministrativa: that branch's administrative branch.
--  * nmFilial, idFilialBaixa, idEmpresaBaixa, idCoordenador: the branch where the invoice was
--    written off, its company and its coordinator.
--  * idFuncionario: the payroll employee of the user who wrote it off.
--  * dsServicos: the invoice kind's name.
CREATE VIEW vwCaixaSinteticoEmpresa AS
SELECT F.idFatura, F.idTipoFatura, F.cdReferencia, F.flExcluida, C.idContrato AS ID, F.dtPago,
       F.vlPago, F.vlFatura, F.vlMultaPago AS vlMulta, F.vlJurosPago AS vlJuros,
       FB.nmFilial, TF.nmTipoFatura AS dsServicos, FC.idFilialAdministrativa,
       F.idFilialBaixa, FB.idEmpresa AS idEmpresaBaixa, FB.idCoordenador,
       (SELECT MIN(FU.idFuncionario) FROM dbFolha.folFuncionario FU WHERE FU.idUsuario = F.idPessoaBaixa) AS idFuncionario,
       C.idFilial AS idFilialEmpresa
FROM cntFatura F
LEFT JOIN cntTipoFatura TF ON TF.idTipoFatura = F.idTipoFatura
LEFT JOIN vwContratoDaFatura CF ON CF.idFatura = F.idFatura
LEFT JOIN qrvContrato C ON C.idContrato = CF.idContrato
LEFT JOIN tbgFilial FC ON FC.idFilial = C.idFilial
LEFT JOIN tbgFilial FB ON FB.idFilial = F.idFilialBaixa
WHERE F.dtPago IS NOT NULL;
