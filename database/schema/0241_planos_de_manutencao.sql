-- Maintenance plans: what a concession contract pays for the upkeep of its plot, per periodicity,
-- in three sets of values (current, new, old), and the report files of its contract print.

CREATE TABLE qrvPlanoManutencao (
  idPlanoManutencao {{ID}},
  nmPlanoManutencao VARCHAR(100) NOT NULL,
  dsPlanoManutencao VARCHAR(100),
  vlParcela NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaBimestral NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaTrimestral NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaSemestral NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaAnual NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaNova NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaBimestralNova NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaTrimestralNova NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaSemestralNova NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaAnualNova NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaAntiga NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaBimestralAntiga NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaTrimestralAntiga NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaSemestralAntiga NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlParcelaAnualAntiga NUMERIC(19,4) NOT NULL DEFAULT 0,
  -- NULL while the plan is active.
  dtDesativado {{DATETIME}},
  vlFatorJuros NUMERIC(19,4) NOT NULL DEFAULT 0,
  flCarencia SMALLINT NOT NULL DEFAULT 0,
  flAssociado SMALLINT NOT NULL DEFAULT 0,
  flPlanoFuncionario SMALLINT NOT NULL DEFAULT 0,
  flExigeJazigo SMALLINT NOT NULL DEFAULT 0,
  flPreventivo SMALLINT NOT NULL DEFAULT 0,
  -- "Relatorios\" followed by a contract model's file name, or NULL.
  urlContrato VARCHAR(55),
  urlContrato2 VARCHAR(55)
);
CREATE INDEX ixQrvPlanoManutencaoNome ON qrvPlanoManutencao (nmPlanoManutencao);

-- The contract models a plan may print with: report file names inside Relatorios/.
CREATE TABLE qrvModeloContrato (
  idModelo {{ID}},
  nmModelo VARCHAR(44) NOT NULL
);
