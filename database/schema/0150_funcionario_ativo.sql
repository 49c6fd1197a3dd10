-- Payroll (sister database): the branches of the payroll and the careers in force, as the pickers
-- of active employees read them. A career is active while it has no end date.
CREATE TABLE dbFolha.folFilial (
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
