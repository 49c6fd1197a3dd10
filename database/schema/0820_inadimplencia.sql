-- Delinquency report: the display order of the payment statuses, and the keys the report's
-- per-branch reading of contracts and sales goes through.
ALTER TABLE cntStatusAdimplencia ADD COLUMN nnOrdem INTEGER NOT NULL DEFAULT 0;
CREATE INDEX ixQrvContratoFilial ON qrvContrato (idFilial);
CREATE INDEX ixQrvVendaFilial ON qrvVenda (idFilial);
