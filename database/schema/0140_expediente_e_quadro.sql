-- Extra-time requests of the working schedule: the program asks, a manager approves elsewhere
-- (idStatus 3 = approved; a new request starts as 1, waiting).
CREATE TABLE tbgSolicitacaoHoraExtra (
    idSolicitacao {{ID}},
    tempoSolicitado {{DATETIME}} NOT NULL,
    idUsuarioSolicita INTEGER NOT NULL,
    idFilialSolicita INTEGER,
    dsJustificativa VARCHAR(300) NOT NULL,
    idStatus INTEGER NOT NULL DEFAULT 1,
    dtCadastro {{DATETIME}}
);
CREATE INDEX ixSolicitacaoHoraExtraUsuario ON tbgSolicitacaoHoraExtra (idUsuarioSolicita, tempoSolicitado);

-- The main window's picture and label colour per company and period ("-- TODAS AS EMPRESAS --" for all).
CREATE TABLE segImagemSistemas (
    idImagemSistema {{ID}},
    nmFantasiaEmpresa VARCHAR(100) NOT NULL,
    imgPrincipal {{BLOB}},
    cdCorLabels VARCHAR(30),
    dtInicio {{DATETIME}} NOT NULL,
    dtFim {{DATETIME}} NOT NULL
);

-- The help-desk system's user linked to each corporate user.
CREATE TABLE cqaUsuario (
    idUsuario {{ID}},
    idUsuarioCorporativo INTEGER NOT NULL
);
