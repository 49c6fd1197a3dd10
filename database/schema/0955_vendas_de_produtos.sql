-- What the product-sales report reads: who sold a cemetery service on a plan contract, each
-- service's share of the plan contract's invoices, the branches that offer a service, and whether an
-- employee's career is that of a salesperson.

-- The employee who sold the service to the plan contract.
ALTER TABLE cntServicoContrato ADD COLUMN idFuncionario INTEGER;

-- A plan contract's invoice split into the services it charges: the service's share vlServico.
CREATE TABLE IF NOT EXISTS cntServicoFatura (
  idServicoFatura {{ID}},
  idFatura INTEGER NOT NULL,
  idServico INTEGER NOT NULL,
  vlServico NUMERIC(19,4) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ixCntServicoFatura ON cntServicoFatura (idFatura, idServico);

-- The branches in which a cemetery service is offered.
CREATE TABLE IF NOT EXISTS qrvServicoFilial (
  idServicoFilial {{ID}},
  idServico INTEGER NOT NULL,
  idFilial INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ixQrvServicoFilial ON qrvServicoFilial (idServico, idFilial);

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
