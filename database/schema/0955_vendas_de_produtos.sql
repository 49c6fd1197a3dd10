-- What the product-sales report reads: who sold a cemetery service on a plan contract, the branches
-- that offer a service, and whether an employee's career is that of a salesperson (each service's
-- share of a plan contract's invoices is cntServicoFatura).

-- The employee who sold the service to the plan contract.
ALTER TABLE cntServicoContrato ADD COLUMN idFuncionario INTEGER;

-- The branches in which a cemetery service is offered.
CREATE TABLE qrvServicoFilial (
  idServicoFilial {{ID}},
  idServico INTEGER NOT NULL,
  idFilial INTEGER NOT NULL
);
CREATE INDEX ixQrvServicoFilial ON qrvServicoFilial (idServico, idFilial);

-- A salesperson's career (flVenda); the latest career now says so too.
ALTER TABLE dbFolha.folCarreira ADD COLUMN flVenda SMALLINT NOT NULL DEFAULT 0;
DROP VIEW dbFolha.vwUltimaCarreiraFuncionario;
CREATE VIEW dbFolha.vwUltimaCarreiraFuncionario AS
SELECT F.idUsuario, F.idFuncionario, F.nmFuncionario, C.idFilial, C.idCargo, C.idCargoNivel,
       CG.flExigeHorarioExpediente, F.idHorarioDeTrabalho, C.idCarreira, C.flVendaBalcao,
       C.flVendedorRotativo, C.flVendaAdministrativa, C.flVenda
  FROM dbFolha.folFuncionario F
  JOIN dbFolha.folCarreira C ON C.idFuncionario = F.idFuncionario
  LEFT JOIN dbFolha.folCargo CG ON CG.idCargo = C.idCargo
 WHERE NOT EXISTS (SELECT 1 FROM dbFolha.folCarreira C2
                    WHERE C2.idFuncionario = C.idFuncionario
                      AND (C2.dtInicio > C.dtInicio OR (C2.dtInicio = C.dtInicio AND C2.idCarreira > C.idCarreira)));
