-- What the main window shows around a login: the release notes of each version, the internal
-- messages with their recipients, readings and attached files, the company procedures by
-- department, the contract events (the CPF prompt records its change there) and the attachment types.

-- Release notes of a version ("Novidades" and the about box); the installer columns are in 0130.
ALTER TABLE segVersaoSistema ADD COLUMN dsVersao TEXT;
ALTER TABLE segVersaoSistema ADD COLUMN dtLancamento {{DATETIME}};
ALTER TABLE segVersaoSistema ADD COLUMN dsWebOrigem1 VARCHAR(500);
ALTER TABLE segVersaoSistema ADD COLUMN dsWebOrigem2 VARCHAR(500);

-- Internal messages. nnTipoMensagem: 1 alert (red title), 2 attention (orange), 3 notice (green).
-- A message circulates from dtInicioCirculacao to dtFimCirculacao, both days included.
CREATE TABLE tbgMensagem (
    idMensagem {{ID}},
    dsTitulo VARCHAR(200) NOT NULL,
    dsMensagem TEXT,
    dtCadastro {{DATETIME}},
    nnTipoMensagem INTEGER,
    dtInicioCirculacao {{DATETIME}},
    dtFimCirculacao {{DATETIME}},
    flAtiva INTEGER NOT NULL DEFAULT 1,
    idUsuarioCadastro INTEGER
);
CREATE INDEX ixMensagemCirculacao ON tbgMensagem (dtInicioCirculacao, dtFimCirculacao);

-- A recipient names a user, a group of users or a branch.
CREATE TABLE tbgDestinatarioMensagem (
    idDestinatario {{ID}},
    idMensagem INTEGER NOT NULL REFERENCES tbgMensagem (idMensagem),
    idUsuario INTEGER,
    idGrupo INTEGER,
    idFilial INTEGER
);
CREATE INDEX ixDestinatarioMensagem ON tbgDestinatarioMensagem (idMensagem);

-- One reading per user and message.
CREATE TABLE tbgMensagemLida (
    idMensagemLida {{ID}},
    idMensagem INTEGER NOT NULL REFERENCES tbgMensagem (idMensagem),
    idUsuario INTEGER NOT NULL,
    dtLeitura {{DATETIME}},
    UNIQUE (idMensagem, idUsuario)
);

-- Files of a message on the attachment web server: a 16-character prefix, then the file's own name.
CREATE TABLE tbgArquivoMensagem (
    idArquivoMensagem {{ID}},
    idMensagem INTEGER NOT NULL REFERENCES tbgMensagem (idMensagem),
    nmArquivo VARCHAR(250) NOT NULL
);
CREATE INDEX ixArquivoMensagem ON tbgArquivoMensagem (idMensagem);

CREATE TABLE tbgDepartamento (
    idDepartamento {{ID}},
    nmDepartamento VARCHAR(100) NOT NULL
);

-- The group's procedure documents; nmArquivo is the file's name on the web server.
CREATE TABLE tbgArquivosProcedimentos (
    idProcedimento {{ID}},
    nmProcedimento VARCHAR(150) NOT NULL,
    nmArquivo VARCHAR(250) NOT NULL,
    idDepartamento INTEGER NOT NULL,
    flDesativado INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ixArquivosProcedimentosDepartamento ON tbgArquivosProcedimentos (idDepartamento);

-- Events of a contract (of the plan system); idContrato 0 records an event of a person alone.
CREATE TABLE cntEventoContrato (
    idEventoContrato {{ID}},
    dtEvento {{DATETIME}} NOT NULL,
    dsSuma TEXT,
    flAvisar INTEGER NOT NULL DEFAULT 0,
    idTipoEvento INTEGER,
    idContrato INTEGER,
    idPessoa INTEGER,
    idMotivoCancelamento INTEGER
);
CREATE INDEX ixEventoContrato ON cntEventoContrato (idContrato);

-- Kinds of the files attached to contracts, events and protocols.
CREATE TABLE qrvTipoAnexo (
    idTipoAnexo {{ID}},
    nmTipoAnexo VARCHAR(50)
);
