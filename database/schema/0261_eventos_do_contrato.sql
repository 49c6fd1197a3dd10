-- The funeral events of a contract as the contract's history reads them: the event with its type,
-- drawer, deceased or body member. The event register extends these tables with what it writes.
CREATE TABLE qrvFalecido (
  idFalecido {{ID}},
  nmFalecido VARCHAR(100) NOT NULL
);
CREATE TABLE qrvMembroCorpo (
  idMembroCorpo {{ID}},
  nmPessoa VARCHAR(100)
);
CREATE TABLE qrvEvento (
  idEvento {{ID}},
  idContrato INTEGER,
  idTipoEvento INTEGER NOT NULL,
  dtEvento {{DATETIME}},
  idGaveta INTEGER,
  idFalecido INTEGER,
  idMembroCorpo INTEGER,
  -- 1 once the event has vacated its drawer (a concluded exhumation).
  flDesocupaGaveta SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixQrvEventoContrato ON qrvEvento (idContrato, dtEvento);
