-- The sale-installment agreement. The migration kind moves a contract from its preventive
-- maintenance plan to the plan named here (SPUqrvMudancaPlano); a plan without one is kept.
ALTER TABLE qrvPlanoManutencao ADD COLUMN idPlanoMigracao INTEGER;
CREATE INDEX ixQrvFaturaAcordoExcluidaFatura ON qrvFaturaAcordoExcluida (idFatura);
