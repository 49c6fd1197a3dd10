-- The cemetery's structure: place > sector (wing) > block > plot > drawer. A vertical drawer is a
-- plot with flVertical 1. Codes are unique within their parent, letter case ignored, so that two
-- workstations cannot store the same code twice; the procedures turn a clash into the register's
-- own message. Flags are 0/1 integers.

CREATE TABLE qrvLocal (
  idLocal {{ID}},
  cdLocal VARCHAR(10),
  nmLocal VARCHAR(70) NOT NULL,
  dsLocal VARCHAR(150),
  idFilial INTEGER,
  flVertical SMALLINT NOT NULL DEFAULT 0,
  flHorizontal SMALLINT NOT NULL DEFAULT 0,
  flDesativado SMALLINT NOT NULL DEFAULT 0,
  nnQtdDiasExumacao INTEGER,
  nmLocalCompleto VARCHAR(250),
  flLiberaEdicaoEvento SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixQrvLocalNome ON qrvLocal (nmLocal);

CREATE TABLE qrvJazigoSetor (
  idSetor {{ID}},
  idLocal INTEGER NOT NULL REFERENCES qrvLocal (idLocal),
  cdSetor VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX uqJazigoSetorCodigo ON qrvJazigoSetor (idLocal, UPPER(cdSetor));

CREATE TABLE qrvJazigoQuadra (
  idQuadra {{ID}},
  idSetor INTEGER NOT NULL REFERENCES qrvJazigoSetor (idSetor),
  cdQuadra VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX uqJazigoQuadraCodigo ON qrvJazigoQuadra (idSetor, UPPER(cdQuadra));

-- The plot record of the whole system. idContrato is the contract holding the plot (NULL while
-- free), written by the contract side only.
CREATE TABLE qrvJazigo (
  idJazigo {{ID}},
  cdJazigo VARCHAR(15) NOT NULL,
  idTipoJazigo INTEGER NOT NULL,
  idLocal INTEGER NOT NULL REFERENCES qrvLocal (idLocal),
  idSetor INTEGER NOT NULL REFERENCES qrvJazigoSetor (idSetor),
  idQuadra INTEGER NOT NULL REFERENCES qrvJazigoQuadra (idQuadra),
  flVertical SMALLINT NOT NULL DEFAULT 0,
  idContrato INTEGER
);
-- The block determines sector and place (the procedures keep them consistent).
CREATE UNIQUE INDEX uqJazigoCodigo ON qrvJazigo (idQuadra, UPPER(cdJazigo));
CREATE INDEX ixJazigoLocal ON qrvJazigo (idLocal, idSetor);
CREATE INDEX ixJazigoContrato ON qrvJazigo (idContrato);

-- Drawers or spaces of a plot; the occupant columns are written by the funeral events.
CREATE TABLE qrvGaveta (
  idGaveta {{ID}},
  cdGaveta VARCHAR(10) NOT NULL,
  idJazigo INTEGER NOT NULL REFERENCES qrvJazigo (idJazigo),
  idFalecido INTEGER,
  idMembroCorpo INTEGER
);
CREATE UNIQUE INDEX uqGavetaCodigo ON qrvGaveta (idJazigo, UPPER(cdGaveta));

-- The contract record as far as the structure reads it; the contract register extends it.
CREATE TABLE qrvContrato (
  idContrato {{ID}},
  cdContrato INTEGER,
  idLocal INTEGER,
  idJazigo INTEGER
);
CREATE INDEX ixQrvContratoLocal ON qrvContrato (idLocal);
CREATE INDEX ixQrvContratoJazigo ON qrvContrato (idJazigo);

-- A plot lent to a contract (kept by the contract side).
CREATE TABLE qrvJazigoAlugado (
  idJazigo INTEGER NOT NULL,
  idContrato INTEGER,
  dtDefinicao {{DATETIME}}
);
CREATE INDEX ixJazigoAlugado ON qrvJazigoAlugado (idJazigo);

-- Every read of plots goes through this view: the plot with its sector and block codes and
-- flEmEmprestimo 1 when the contract holding it holds it on loan.
CREATE VIEW vwJazigo AS
SELECT J.idJazigo, J.cdJazigo, J.idTipoJazigo, J.idLocal, J.idSetor, J.idQuadra, J.flVertical, J.idContrato,
       S.cdSetor, Q.cdQuadra,
       CASE WHEN J.idContrato IS NOT NULL AND EXISTS (
                 SELECT 1 FROM qrvJazigoAlugado A WHERE A.idJazigo = J.idJazigo AND A.idContrato = J.idContrato)
            THEN 1 ELSE 0 END AS flEmEmprestimo
  FROM qrvJazigo J
  JOIN qrvJazigoSetor S ON S.idSetor = J.idSetor
  JOIN qrvJazigoQuadra Q ON Q.idQuadra = J.idQuadra;
