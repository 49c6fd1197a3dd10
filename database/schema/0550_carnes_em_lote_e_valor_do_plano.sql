-- The plan system's pricing of a plan contract's monthly fee (current and new price of each service,
-- per living dependant, per living additional dependant, per registered client, temporary fees),
-- and what the batch booklet prints read: the coupons a contract has in a period, the contracts
-- whose document was already generated.

ALTER TABLE cntServico ADD COLUMN dsServico VARCHAR(100);
ALTER TABLE cntServico ADD COLUMN vlServicoNovo NUMERIC(19,4);
ALTER TABLE cntServico ADD COLUMN flPorDependente SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE cntServico ADD COLUMN vlDependenteAdicional NUMERIC(19,4);
ALTER TABLE cntServico ADD COLUMN vlDependenteAdicionalNovo NUMERIC(19,4);
ALTER TABLE cntServico ADD COLUMN flTaxaTemporaria SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE cntServico ADD COLUMN flCobrancaIndividual SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE cntServicoContrato ADD COLUMN cdRefInicio VARCHAR(7);
ALTER TABLE cntDependente ADD COLUMN flAdicional SMALLINT NOT NULL DEFAULT 0;

-- The coupons (sheets) of a contract's maintenance booklets: its open, not deleted booklet invoices.
CREATE VIEW vwQtdFaturasQrvContrato AS
SELECT F.idFatura, F.dtVencimento, C.cdContrato
  FROM qrvContrato C
  JOIN qrvCarne CA ON CA.idContrato = C.idContrato
  JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne
  JOIN cntFatura F ON F.idFatura = FC.idFatura
 WHERE F.flExcluida = 0 AND F.dtPago IS NULL;

-- Contracts whose PDF document was already generated.
CREATE TABLE qrvContratoPDFGerado (
  idContrato INTEGER NOT NULL PRIMARY KEY
);
