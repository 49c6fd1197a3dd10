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

-- The help-desk system's user linked to each corporate user.
CREATE TABLE cqaUsuario (
    idUsuario {{ID}},
    idUsuarioCorporativo INTEGER NOT NULL
);
