-- The sale-installment agreement. The migration kind moves a contract from its preventive
-- maintenance plan to the plan named here (SPUqrvMudancaPlano); a plan without one is kept.
ALTER TABLE qrvPlanoManutencao ADD COLUMN idPlanoMigracao INTEGER;
CREATE INDEX ixQrvFaturaAcordoExcluidaFatura ON qrvFaturaAcordoExcluida (idFatura);

-- The debt-age limits of the sale agreement's redemption kinds, at their fixed key: vlReal the
-- minimum and vlInteger the maximum age in months (18 months and 5 years unless the group changes them).
INSERT INTO cntParametro (idParametro, nmParametro, dsParametro, vlReal, vlInteger)
  VALUES (9302, 'AcordoVendaTempoDivida', 'Tempo mínimo e máximo da dívida (meses) para resgate', 18, 60);
