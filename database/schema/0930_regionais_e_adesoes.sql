-- The regionals and administrative branches the branches answer to (a branch names both), and the
-- date a plan contract subscribed to each of its services.

CREATE TABLE tbgRegional (
  idRegional {{ID}},
  nmRegional VARCHAR(100) NOT NULL
);

CREATE TABLE tbgFilialAdministrativa (
  idFilialAdministrativa {{ID}},
  nmFilialAdministrativa VARCHAR(100) NOT NULL,
  idRegional INTEGER REFERENCES tbgRegional (idRegional)
);

ALTER TABLE tbgFilial ADD COLUMN idRegional INTEGER;

ALTER TABLE cntServicoContrato ADD COLUMN dtAdesao {{DATETIME}};
CREATE INDEX ixCntServicoContratoAdesao ON cntServicoContrato (dtAdesao);
