-- Maintenance launch types: the months between two installments of a booklet; type 5 is the
-- annual fee / single installment.
CREATE TABLE qrvTipoLancamento (
  idTipoLancamento INTEGER PRIMARY KEY,
  nmTipoLancamento VARCHAR(60) NOT NULL,
  nnIntervaloMeses INTEGER NOT NULL,
  flLancaparcelaUnica SMALLINT NOT NULL DEFAULT 0,
  flDesativado SMALLINT NOT NULL DEFAULT 0
);
INSERT INTO qrvTipoLancamento (idTipoLancamento, nmTipoLancamento, nnIntervaloMeses, flLancaparcelaUnica) VALUES (1, 'MENSAL', 1, 1);
INSERT INTO qrvTipoLancamento (idTipoLancamento, nmTipoLancamento, nnIntervaloMeses, flLancaparcelaUnica) VALUES (2, 'BIMESTRAL', 2, 0);
INSERT INTO qrvTipoLancamento (idTipoLancamento, nmTipoLancamento, nnIntervaloMeses, flLancaparcelaUnica) VALUES (3, 'TRIMESTRAL', 3, 0);
INSERT INTO qrvTipoLancamento (idTipoLancamento, nmTipoLancamento, nnIntervaloMeses, flLancaparcelaUnica) VALUES (4, 'SEMESTRAL', 6, 0);
INSERT INTO qrvTipoLancamento (idTipoLancamento, nmTipoLancamento, nnIntervaloMeses, flLancaparcelaUnica) VALUES (5, 'ANUIDADE/PARCELA ÚNICA', 12, 0);
