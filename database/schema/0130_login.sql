-- What the login reads: companies and branches, the parameters it consults, working schedules, the
-- payroll tables of the employee link and vacations, and the login window's tables. The persons it
-- reads (vwPessoa) are those of 0220_pessoas.sql.

-- Password rules of the password change.
INSERT INTO cntParametro (idParametro, nmParametro, vlInteger) VALUES (8990, 'SENHA - Tamanho Minimo', 8);
INSERT INTO cntParametro (idParametro, nmParametro, vlInteger) VALUES (8991, 'SENHA - Nivel de Complexidade', 2);

-- Working schedules: per weekday a flag and the start and end as "hh:mm" text.
CREATE TABLE tbgHorarioDeTrabalho (
    idHorarioDeTrabalho {{ID}},
    nmHorarioDeTrabalho VARCHAR(100),
    flDomingo INTEGER NOT NULL DEFAULT 0,
    flSegunda INTEGER NOT NULL DEFAULT 0,
    flTerca INTEGER NOT NULL DEFAULT 0,
    flQuarta INTEGER NOT NULL DEFAULT 0,
    flQuinta INTEGER NOT NULL DEFAULT 0,
    flSexta INTEGER NOT NULL DEFAULT 0,
    flSabado INTEGER NOT NULL DEFAULT 0,
    dsHoraIniDomingo VARCHAR(5), dsHoraFimDomingo VARCHAR(5),
    dsHoraIniSegunda VARCHAR(5), dsHoraFimSegunda VARCHAR(5),
    dsHoraIniTerca VARCHAR(5), dsHoraFimTerca VARCHAR(5),
    dsHoraIniQuarta VARCHAR(5), dsHoraFimQuarta VARCHAR(5),
    dsHoraIniQuinta VARCHAR(5), dsHoraFimQuinta VARCHAR(5),
    dsHoraIniSexta VARCHAR(5), dsHoraFimSexta VARCHAR(5),
    dsHoraIniSabado VARCHAR(5), dsHoraFimSabado VARCHAR(5)
);

-- Payroll (sister database): employees linked to users, their careers and vacations.
CREATE TABLE dbFolha.folFuncionario (
    idFuncionario {{ID}},
    nmFuncionario VARCHAR(150),
    idUsuario INTEGER,
    idHorarioDeTrabalho INTEGER,
    cpf VARCHAR(11),
    cdMatriculaDp VARCHAR(20)
);

CREATE TABLE dbFolha.folCargo (
    idCargo {{ID}},
    nmCargo VARCHAR(100),
    flExigeHorarioExpediente INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE dbFolha.folCarreira (
    idCarreira {{ID}},
    idFuncionario INTEGER NOT NULL,
    idCargo INTEGER,
    idCargoNivel INTEGER,
    idFilial INTEGER,
    dtInicio {{DATETIME}},
    dtFim {{DATETIME}}
);

CREATE TABLE dbFolha.folFerias (
    idFerias {{ID}},
    idFuncionario INTEGER NOT NULL,
    dtInicioFerias {{DATETIME}},
    dtFimFerias {{DATETIME}},
    flInativo INTEGER NOT NULL DEFAULT 0
);

-- The latest career of each employee (idUsuario: the user the employee is linked to, if any).
CREATE VIEW dbFolha.vwUltimaCarreiraFuncionario AS
SELECT F.idUsuario, F.idFuncionario, F.nmFuncionario, C.idFilial, C.idCargo, C.idCargoNivel,
       CG.flExigeHorarioExpediente, F.idHorarioDeTrabalho
  FROM dbFolha.folFuncionario F
  JOIN dbFolha.folCarreira C ON C.idFuncionario = F.idFuncionario
  LEFT JOIN dbFolha.folCargo CG ON CG.idCargo = C.idCargo
 WHERE NOT EXISTS (SELECT 1 FROM dbFolha.folCarreira C2
                    WHERE C2.idFuncionario = C.idFuncionario
                      AND (C2.dtInicio > C.dtInicio OR (C2.dtInicio = C.dtInicio AND C2.idCarreira > C.idCarreira)));

-- Users deactivated for a vacation, with the vacation that deactivated them.
CREATE VIEW vwUsuarioDesativadoFerias AS
SELECT U.idPessoa, U.nmLogin, FE.idFerias, FE.dtFimFerias, FE.flInativo
  FROM segUsuario U
  JOIN dbFolha.folFuncionario F ON F.idUsuario = U.idPessoa
  JOIN dbFolha.folFerias FE ON FE.idFuncionario = F.idFuncionario
 WHERE U.dtInativo IS NOT NULL;

-- The login records.
CREATE TABLE segConexao (
    idConexao {{ID}},
    idPessoa INTEGER,
    nmLogin VARCHAR(50),
    nmSistema VARCHAR(50),
    nnVersao VARCHAR(30),
    dtConexao {{DATETIME}}
);

-- Branches a user may log into.
CREATE TABLE segVisibilidadeFilial (
    idUsuario INTEGER NOT NULL,
    idFilial INTEGER NOT NULL,
    PRIMARY KEY (idUsuario, idFilial)
);

-- Programs of the group and their published versions. dsSha256 is the installer's checksum: an
-- installer is run only when the downloaded file matches it.
CREATE TABLE segSistema (
    idSistema {{ID}},
    nmSistema VARCHAR(50) NOT NULL,
    flAtiva INTEGER NOT NULL DEFAULT 1
);

INSERT INTO segSistema (nmSistema, flAtiva) VALUES ('Quorvanel', 1);

CREATE TABLE segVersaoSistema (
    idVersaoSistema {{ID}},
    idSistema INTEGER NOT NULL,
    nnVersao1 SMALLINT NOT NULL,
    nnVersao2 SMALLINT NOT NULL,
    nnVersao3 SMALLINT NOT NULL,
    nnVersao4 SMALLINT NOT NULL,
    flAtiva INTEGER NOT NULL DEFAULT 1,
    flVersaoMinima INTEGER NOT NULL DEFAULT 0,
    dsArquivoOrigem1 VARCHAR(500),
    dsArquivoOrigem2 VARCHAR(500),
    dsArquivoDestino VARCHAR(200),
    dsParametros VARCHAR(500),
    dsSha256 VARCHAR(64)
);

-- Pictures of the login window and of the frame, per company trade name.
CREATE TABLE segImagemSistemas (
    idImagem {{ID}},
    nmFantasiaEmpresa VARCHAR(100),
    imgLogin {{BLOB}},
    imgPrincipal {{BLOB}},
    cdCorLabels VARCHAR(30),
    dtInicio {{DATETIME}},
    dtFim {{DATETIME}}
);

-- Workstations, known by host name, with their administrative branch and their branch.
CREATE TABLE segComputador (
    idComputador {{ID}},
    nmComputador VARCHAR(100) NOT NULL UNIQUE,
    idFilialAdministrativa INTEGER,
    idFilial INTEGER
);
