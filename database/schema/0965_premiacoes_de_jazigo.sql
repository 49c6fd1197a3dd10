-- The awards of plot sales: the referral rules' branch and item rows keyed as the register names them,
-- the payment of a referral award (when and by whom it was marked paid) and the coordination factor of
-- a branch per period. (The salesperson flag of a payroll career, flVenda, comes with the product sales.)
ALTER TABLE qrvPremiacaoIndicacaoFilial RENAME COLUMN idPremiacaoIndicacaoFilial TO idFilialPremiacao;
ALTER TABLE qrvPremiacaoIndicacaoItem RENAME COLUMN idPremiacaoIndicacaoItem TO idItemPremiacao;
CREATE INDEX ixQrvPremiacaoIndicacaoFilial ON qrvPremiacaoIndicacaoFilial (idIndicadorPremiacao, idFilial);
CREATE INDEX ixQrvPremiacaoIndicacaoItem ON qrvPremiacaoIndicacaoItem (idIndicadorPremiacao, idItem);

ALTER TABLE qrvComissaoJazigo ADD COLUMN dtPagoIndicacao {{DATETIME}};
ALTER TABLE qrvComissaoJazigo ADD COLUMN idUsuarioPagoIndicacao INTEGER;
CREATE INDEX ixQrvComissaoJazigoData ON qrvComissaoJazigo (dtVenda);

-- What the coordination of a branch earns per plot-sale commission recorded in it, during a period
-- (both days whole).
CREATE TABLE qrvFatorComissaoCoordenacao (
  idFatorCoordenacao {{ID}},
  idFilial INTEGER NOT NULL,
  vlFator NUMERIC(19,4) NOT NULL,
  dtInicio {{DATETIME}} NOT NULL,
  dtFinal {{DATETIME}} NOT NULL
);
CREATE INDEX ixQrvFatorComissaoCoordenacao ON qrvFatorComissaoCoordenacao (idFilial, dtInicio);
