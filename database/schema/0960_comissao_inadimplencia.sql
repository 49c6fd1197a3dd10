-- Delinquency commission: the tables that pay collectors, deputy managers and managers by the
-- delinquency of their branch's maintenance contracts, the weight of each payment status in that
-- pay, and the competence warehouse the commission and competence reports read.

-- Whose staff a table pays: 1 collectors, 2 deputy managers, 3 managers.
CREATE TABLE qrvTipoTabelaComissao (
  idTipoTabela INTEGER PRIMARY KEY,
  nmTipoTabela VARCHAR(50) NOT NULL
);
INSERT INTO qrvTipoTabelaComissao (idTipoTabela, nmTipoTabela) VALUES (1, 'Cobrador');
INSERT INTO qrvTipoTabelaComissao (idTipoTabela, nmTipoTabela) VALUES (2, 'Sub-Gerente');
INSERT INTO qrvTipoTabelaComissao (idTipoTabela, nmTipoTabela) VALUES (3, 'Gerente');

-- A table: its type, first and last day of validity and its base value.
CREATE TABLE qrvTabelaComissaoInadimplencia (
  idComissaoInadimplencia {{ID}},
  idTipoTabela INTEGER NOT NULL,
  dtInicio {{DATETIME}} NOT NULL,
  dtFinal {{DATETIME}} NOT NULL,
  vlBase NUMERIC(19,4) NOT NULL
);
CREATE INDEX ixTabelaComissaoInadimplenciaTipo ON qrvTabelaComissaoInadimplencia (idTipoTabela);

-- The branches a table applies to, each once.
CREATE TABLE qrvFilialComissaoInadimplencia (
  idFilialComissaoInadimplencia {{ID}},
  idFilial INTEGER NOT NULL,
  idComissaoInadimplencia INTEGER NOT NULL
);
CREATE UNIQUE INDEX uqFilialComissaoInadimplencia ON qrvFilialComissaoInadimplencia (idComissaoInadimplencia, idFilial);

-- The bands of a table: a whole delinquency percentage and its factor (the typed percentage / 100).
CREATE TABLE qrvValorComissaoInadimplencia (
  idFatorComissaoInadimplencia {{ID}},
  idComissaoInadimplencia INTEGER NOT NULL,
  prInadimplencia DOUBLE PRECISION NOT NULL,
  prFator NUMERIC(19,4) NOT NULL,
  vlComissao NUMERIC(19,4)
);
CREATE UNIQUE INDEX uqValorComissaoInadimplencia ON qrvValorComissaoInadimplencia (idComissaoInadimplencia, prInadimplencia);

-- The weight with which a contract in the status counts as a valid contract for the commission.
ALTER TABLE cntStatusAdimplencia ADD COLUMN prValidoQuorvanel NUMERIC(19,4) NOT NULL DEFAULT 0;

-- The result of each competence month, one row per contract (maintenance) or plot sale, written by
-- the month's closing outside this program.
CREATE TABLE qrvDwResultadoCompetencia (
  idDwResultadoCompetencia {{ID}},
  cdCompetencia VARCHAR(7) NOT NULL,
  nmTipo VARCHAR(20) NOT NULL,
  flAtivo SMALLINT NOT NULL DEFAULT 1,
  cdCodigo INTEGER NOT NULL,
  nmFilial VARCHAR(100),
  nmServico VARCHAR(100),
  nmStatusAdimplencia VARCHAR(50),
  nnOrdem INTEGER,
  cdCor VARCHAR(30),
  flEmDias SMALLINT NOT NULL DEFAULT 0,
  flInadimplente SMALLINT NOT NULL DEFAULT 0,
  QtdVencida INTEGER NOT NULL DEFAULT 0,
  vlDivida NUMERIC(19,4) NOT NULL DEFAULT 0,
  QtdPaga INTEGER NOT NULL DEFAULT 0,
  vlPago NUMERIC(19,4) NOT NULL DEFAULT 0
);
CREATE INDEX ixDwResultadoCompetencia ON qrvDwResultadoCompetencia (cdCompetencia, nmTipo);
