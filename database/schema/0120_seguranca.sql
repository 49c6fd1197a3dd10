-- Users, groups and operation codes: who may log in and what each group grants or denies.

-- The program's users; the key is the user's person. dsSenha holds the MD5 digest of the password
-- (32 upper-case hexadecimal digits); a user without a digest cannot log in.
CREATE TABLE segUsuario (
    idPessoa INTEGER PRIMARY KEY,
    nmLogin VARCHAR(50) NOT NULL UNIQUE,
    dsSenha VARCHAR(100),
    dtInativo {{DATETIME}},
    dtVencimentoSenha {{DATETIME}},
    idFilial INTEGER,
    idDepartamento INTEGER,
    flBurlaLimiteHorarioExpediente INTEGER NOT NULL DEFAULT 0,
    dtTentativaLogin {{DATETIME}},
    dtUltimoAcesso {{DATETIME}}
);

-- A group either grants its operations (flExclusao 0) or denies them (flExclusao 1).
CREATE TABLE segGrupo (
    idGrupo {{ID}},
    nmGrupo VARCHAR(100) NOT NULL,
    flExclusao INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE segUsuarioGrupo (
    idPessoa INTEGER NOT NULL,
    idGrupo INTEGER NOT NULL,
    PRIMARY KEY (idPessoa, idGrupo)
);

-- One right of the program: the code carried in the Tag of menu items, buttons and windows.
CREATE TABLE segOperacao (
    idOperacao {{ID}},
    cdOperacao INTEGER NOT NULL UNIQUE,
    dsOperacao VARCHAR(200)
);

CREATE TABLE segOperacaoGrupo (
    idGrupo INTEGER NOT NULL,
    idOperacao INTEGER NOT NULL,
    PRIMARY KEY (idGrupo, idOperacao)
);
