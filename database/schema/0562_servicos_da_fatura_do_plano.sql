-- A plan contract's invoice split into the services it charges: each service's share vlServico and what
-- was paid of it. The plan statement prints those the cemetery renders (cntServico.flQuorvanel = 1);
-- the plan agreements settle them; the product sales and the billing reports read them.
CREATE TABLE cntServicoFatura (
  idServicoFatura {{ID}},
  idFatura INTEGER NOT NULL,
  idServico INTEGER NOT NULL,
  vlServico NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlPago NUMERIC(19,4)
);
CREATE UNIQUE INDEX ixCntServicoFatura ON cntServicoFatura (idFatura, idServico);
