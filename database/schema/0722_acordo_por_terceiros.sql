-- The right to register an agreement for the outsourced collection company: entered into the
-- catalogue of an installed database and granted to the first administrator's group (the group the
-- first run creates, the lowest key). A fresh database gets it with the whole catalogue at its first
-- run instead.
INSERT INTO segOperacao (cdOperacao, dsOperacao)
SELECT 23241, 'Acordo - Acordo Feito por Terceiros'
 WHERE NOT EXISTS (SELECT 1 FROM segOperacao WHERE cdOperacao = 23241);
INSERT INTO segOperacaoGrupo (idGrupo, idOperacao)
SELECT G.idGrupo, O.idOperacao
  FROM segOperacao O, segGrupo G
 WHERE O.cdOperacao = 23241
   AND G.idGrupo = (SELECT MIN(idGrupo) FROM segGrupo WHERE flExclusao = 0)
   AND NOT EXISTS (SELECT 1 FROM segOperacaoGrupo X WHERE X.idGrupo = G.idGrupo AND X.idOperacao = O.idOperacao);

-- The user id that stands for the outsourced collection company is the vlInteger of the setting
-- named "ACORDO USUARIO TERCEIRIZADO", written by the administrator; without it no user is offered.

-- The payment forms an agreement offers.
ALTER TABLE tbgFormaPagamento ADD COLUMN flAcordoQuorvanel SMALLINT NOT NULL DEFAULT 0;

-- The managers among the careers in force, as the agreement windows offer them.
CREATE VIEW dbFolha.vwCarreiraAtivaGerente AS
SELECT A.* FROM dbFolha.vwCarreiraAtiva A
 WHERE UPPER(COALESCE(A.Cargo, '')) LIKE '%GERENTE%';

-- Every career, ended or in force, as the agreement's properties name its employee and manager.
CREATE VIEW dbFolha.vwCarreira AS
SELECT F.idFuncionario, F.nmFuncionario, C.idCarreira, C.idCargo, C.idFilial, C.dtFim
  FROM dbFolha.folCarreira C
  JOIN dbFolha.folFuncionario F ON F.idFuncionario = C.idFuncionario;
