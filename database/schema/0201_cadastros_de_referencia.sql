-- The small reference tables the other registers point to. Flags are 0/1 integers.

-- Notary offices (death certificates of funeral events).
CREATE TABLE qrvCartorio (
  idCartorio {{ID}},
  nmCartorio VARCHAR(70),
  dsOutrosDados VARCHAR(240)
);

-- Civil status, profession, religion and retirement type of the person register.
CREATE TABLE tbgEstadoCivil (
  idEstadoCivil {{ID}},
  dsEstadoCivil TEXT
);

CREATE TABLE tbgProfissao (
  idProfissao {{ID}},
  nmProfissao VARCHAR(100),
  flAposentado SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE tbgReligiao (
  idReligiao {{ID}},
  nmReligiao TEXT,
  dsCerimonial TEXT
);

CREATE TABLE tbgTipoAposentadoria (
  idTipoAposentadoria {{ID}},
  nmTipoAposentadoria VARCHAR(100),
  flGeraBeneficio SMALLINT NOT NULL DEFAULT 0
);

-- Plot types: drawers of the type and where it may be used.
CREATE TABLE qrvTipoJazigo (
  idTipoJazigo {{ID}},
  nmTipoJazigo VARCHAR(50),
  qtGavetas INTEGER NOT NULL DEFAULT 0,
  flVertical SMALLINT NOT NULL DEFAULT 0,
  flHorizontal SMALLINT NOT NULL DEFAULT 0,
  flDesativado SMALLINT NOT NULL DEFAULT 0
);

-- Event types: their flags decide what a funeral event does.
CREATE TABLE qrvTipoEvento (
  idTipoEvento {{ID}},
  nmTipoEvento VARCHAR(70),
  flFim SMALLINT,
  flCadastraFalecido SMALLINT NOT NULL DEFAULT 0,
  flCadastraMembroCorpo SMALLINT NOT NULL DEFAULT 0,
  flLocalizaFalecido SMALLINT NOT NULL DEFAULT 0,
  flLocalizaMembroCorpo SMALLINT NOT NULL DEFAULT 0,
  flOcupaGaveta SMALLINT NOT NULL DEFAULT 0,
  flDesocupaGaveta SMALLINT NOT NULL DEFAULT 0,
  vlComissao NUMERIC(19,4),
  flInsereMensagemNotificaoFalecido SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE qrvTipoSepultamento (
  idTipoSepultamento {{ID}},
  dsTipoSepultamento VARCHAR(35)
);

CREATE TABLE qrvTipoItem (
  idTipoItem {{ID}},
  nmTipoItem VARCHAR(50),
  flExigeContrato SMALLINT NOT NULL DEFAULT 0,
  flVertical SMALLINT NOT NULL DEFAULT 0
);

-- Help-desk protocol types.
CREATE TABLE qrvTipoProtocolo (
  idTipoProtocolo {{ID}},
  nmTipoProtocolo VARCHAR(50)
);

-- Statuses of contracts and sales; flAtivo 1 marks an active status.
CREATE TABLE qrvStatus (
  idStatus {{ID}},
  nmStatus VARCHAR(50),
  dsStatus VARCHAR(100),
  flAtivo SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE qrvTipoContrato (
  idTipoContrato {{ID}},
  nmTipoContrato VARCHAR(50),
  dsTipoContrato VARCHAR(100)
);

-- Services rendered at events.
CREATE TABLE qrvServicoPrestado (
  idServico {{ID}},
  nmServico VARCHAR(150),
  flDesativado SMALLINT NOT NULL DEFAULT 0
);
