-- The services a plan-contract invoice charges, each with its amount: the plan statement prints those
-- the cemetery renders (cntServico.flQuorvanel = 1).
CREATE TABLE cntServicoFatura (
  idServicoFatura {{ID}},
  idFatura INTEGER NOT NULL,
  idServico INTEGER NOT NULL,
  vlServico NUMERIC(19,4) NOT NULL DEFAULT 0
);
CREATE INDEX ixCntServicoFatura ON cntServicoFatura (idFatura);
