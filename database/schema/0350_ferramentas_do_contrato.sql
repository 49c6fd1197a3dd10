-- The contract tools: the plan-contract finder, the pre-sale attendance, the inactivation of
-- contracts and plot sales with its two limits, and the plot transfer document.

-- Columns other windows read too
ALTER TABLE cntContrato ADD COLUMN idFilial INTEGER;
ALTER TABLE cntContrato ADD COLUMN idStatus INTEGER;
ALTER TABLE cntContrato ADD COLUMN idCliente INTEGER;
ALTER TABLE cntContrato ADD COLUMN idLogradouroReside INTEGER;
ALTER TABLE cntContrato ADD COLUMN nnEnderecoReside VARCHAR(10);
ALTER TABLE cntContrato ADD COLUMN dsComplementoReside VARCHAR(100);
ALTER TABLE cntContrato ADD COLUMN dsPontoRefReside VARCHAR(100);
ALTER TABLE cntContrato ADD COLUMN dtAdesao {{DATETIME}};
CREATE TABLE IF NOT EXISTS tbgImagem (
  idImagem {{ID}},
  imagem2 {{BLOB}}
);
-- Business rules switched on per branch (the plan system's).
CREATE TABLE IF NOT EXISTS tbgRegraNegocio (
  idRegraNegocio {{ID}},
  nmRegraNegocio VARCHAR(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS tbgFilialRegra (
  idFilial INTEGER NOT NULL,
  idRegraNegocio INTEGER NOT NULL
);

CREATE INDEX ixCntContratoPessoa ON cntContrato (idPessoa);
CREATE INDEX ixCntDependentePessoa ON cntDependente (idPessoa);
CREATE INDEX ixQrvContratoStatus ON qrvContrato (idStatus);

-- The two limits of the inactivation, at their fixed keys: overdue maintenance installments (9048)
-- and overdue plot-sale installments (9049) from which a contract or a sale is listed.
INSERT INTO cntParametro (idParametro, nmParametro, dsParametro)
  VALUES (9048, 'InativarContratoQtdParcelaManutencao', 'Qt. Parcela Mínima Manutenção');
INSERT INTO cntParametro (idParametro, nmParametro, dsParametro)
  VALUES (9049, 'InativarContratoQtdParcelaJazigo', 'Qt. Parcela Mínima Jazigo');
