-- Payroll (sister database): employees, positions and careers, as far as the pickers of active
-- employees read them. A career is active while it has no end date.
CREATE TABLE IF NOT EXISTS dbFolha.folFuncionario (
    idFuncionario {{ID}},
    nmFuncionario VARCHAR(150),
    idUsuario INTEGER,
    idHorarioDeTrabalho INTEGER,
    cpf VARCHAR(11),
    cdMatriculaDp VARCHAR(20)
);

CREATE TABLE IF NOT EXISTS dbFolha.folCargo (
    idCargo {{ID}},
    nmCargo VARCHAR(100),
    flExigeHorarioExpediente INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS dbFolha.folCarreira (
    idCarreira {{ID}},
    idFuncionario INTEGER NOT NULL,
    idCargo INTEGER,
    idCargoNivel INTEGER,
    idFilial INTEGER,
    dtInicio {{DATETIME}},
    dtFim {{DATETIME}}
);

CREATE TABLE IF NOT EXISTS dbFolha.folFilial (
    idFilial {{ID}},
    nmFilial VARCHAR(100)
);

-- The careers in force, with the employee, the position and the branch.
CREATE VIEW dbFolha.vwCarreiraAtiva AS
SELECT F.idFuncionario, F.nmFuncionario, F.cpf, F.cdMatriculaDp, C.idCarreira, C.idCargo,
       CG.nmCargo AS Cargo, C.idFilial, FI.nmFilial
  FROM dbFolha.folCarreira C
  JOIN dbFolha.folFuncionario F ON F.idFuncionario = C.idFuncionario
  LEFT JOIN dbFolha.folCargo CG ON CG.idCargo = C.idCargo
  LEFT JOIN dbFolha.folFilial FI ON FI.idFilial = C.idFilial
 WHERE C.dtFim IS NULL;
