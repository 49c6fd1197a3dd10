-- The pay bands of the awards: the collectors' rates per written-off invoice and the allowance bands
-- of the agreements received. Both are written only through their procedures, which refuse a row
-- that would make a report's look-up find two rates for one invoice or one agreement.

-- A collector's rate: a maintenance rate per (flAssociado, flAnual, flTulom), idTipoComissao 0, with
-- no band; a plot-sale rate per (flTulom, band qtdDe..qtdAte of the paid value), idTipoComissao 1.
-- prComissao is the manager's percentage of the award.
CREATE TABLE qrvComissaoCobradorTaxas (
  idComissao {{ID}},
  idTipoComissao INTEGER NOT NULL DEFAULT 0,
  flTulom SMALLINT NOT NULL DEFAULT 0,
  flAnual SMALLINT NOT NULL DEFAULT 0,
  flAssociado SMALLINT NOT NULL DEFAULT 0,
  vlComissao NUMERIC(19,4),
  qtdDe INTEGER,
  qtdAte INTEGER,
  prComissao NUMERIC(19,4)
);

-- A band of the agreement-received allowance: from dtInicio to dtFinal, for an amount paid on one
-- agreement from vlDe to vlAte (both included), prFator percent of it; flManutencao 1 for the
-- agreements of maintenance contracts, 0 for those of plot sales.
CREATE TABLE qrvFatorComissaoAcordo (
  idFatorComissao {{ID}},
  dtInicio {{DATETIME}},
  dtFinal {{DATETIME}},
  vlDe NUMERIC(19,4),
  vlAte NUMERIC(19,4),
  prFator NUMERIC(19,4),
  flManutencao SMALLINT NOT NULL DEFAULT 1
);
