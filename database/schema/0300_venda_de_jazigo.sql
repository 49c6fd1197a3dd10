-- The plot sale from the contract: the plot items each branch sells with their installment options,
-- the plot-sale commission with the referral award rules, the commercial program's commission of a
-- sale, and the discount releases of a contract's plot sale.

-- Columns other windows read too
ALTER TABLE cntServico ADD COLUMN vlAdesao NUMERIC(19,4);
ALTER TABLE cntServico ADD COLUMN vlServico NUMERIC(19,4);
ALTER TABLE dbFolha.folCarreira ADD COLUMN flVendaBalcao SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE dbFolha.folCarreira ADD COLUMN flVendedorRotativo SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE dbFolha.folCarreira ADD COLUMN flVendaAdministrativa SMALLINT NOT NULL DEFAULT 0;
-- Discount and entry releases of a contract's plot sale (the sale register writes them too).
CREATE TABLE qrvLiberaDescontoVenda (
  idRegistro {{ID}},
  idContrato INTEGER,
  idVenda BIGINT,
  idUsuarioCadastro INTEGER,
  dtCadastro {{DATETIME}},
  flPercentual SMALLINT NOT NULL DEFAULT 0,
  prDesconto NUMERIC(19,4),
  vlDesconto NUMERIC(19,4),
  flLiberaEntrada SMALLINT NOT NULL DEFAULT 0
);
-- Plot commissions of a sale's salesman: written by the plot sale from the contract, or generated
-- by hand from the sale register for each plot item (idItemVenda) that has none.
CREATE TABLE qrvComissaoJazigo (
  idComissao {{ID}},
  idVenda BIGINT NOT NULL,
  idItem INTEGER NOT NULL,
  idItemVenda INTEGER,
  vlComissao NUMERIC(19,4),
  dtVenda {{DATETIME}},
  idFuncionario INTEGER,
  vlVenda NUMERIC(19,4),
  QtdParcela INTEGER,
  idUsuarioRegistro INTEGER,
  idFilial INTEGER,
  flIndicacao SMALLINT NOT NULL DEFAULT 0,
  cdCPFIndicador VARCHAR(11),
  nmIndicador VARCHAR(150),
  vlPremiacaoIndicador NUMERIC(19,4)
);
CREATE TABLE IF NOT EXISTS comComissao (
  idComissao {{ID}},
  idVendaPreContrato INTEGER,
  idContrato INTEGER,
  idTipoVenda INTEGER,
  idFilial INTEGER,
  dtAdesao {{DATETIME}},
  vlAdesao NUMERIC(19,4),
  vlServico NUMERIC(19,4),
  idServico INTEGER,
  idFuncionario INTEGER,
  idCargoNivel INTEGER,
  idUsuario INTEGER,
  idFuncionarioSuperior INTEGER,
  nnPontuacao INTEGER,
  QtdFaturaVencida INTEGER,
  idCarreira INTEGER,
  flVendaBalcao SMALLINT NOT NULL DEFAULT 0,
  flVendedorRotativo SMALLINT NOT NULL DEFAULT 0,
  idCargoNivelSupervisor INTEGER,
  idVendaJazigo INTEGER,
  idFuncionarioSucre INTEGER,
  idFuncionarioGecom INTEGER,
  flVendaADM SMALLINT NOT NULL DEFAULT 0,
  idFuncionarioGerente INTEGER,
  flPremiaTaxaVendaAditivo SMALLINT,
  dtCadastro {{DATETIME}}
);
CREATE TABLE IF NOT EXISTS comPontoServico (
  idPontoServico {{ID}},
  idServico INTEGER NOT NULL,
  nnPontuacao INTEGER NOT NULL DEFAULT 0
);
-- The payment forms as the sale windows class them: cash (flAvista) or not.
CREATE TABLE IF NOT EXISTS qrvTipoPagamento (
  idTipoPagamento {{ID}},
  idFormaPagamento INTEGER NOT NULL,
  flAvista SMALLINT NOT NULL DEFAULT 0
);

-- The latest career now also says how its employee sells.
DROP VIEW dbFolha.vwUltimaCarreiraFuncionario;
CREATE VIEW dbFolha.vwUltimaCarreiraFuncionario AS
SELECT F.idUsuario, F.idFuncionario, F.nmFuncionario, C.idFilial, C.idCargo, C.idCargoNivel,
       CG.flExigeHorarioExpediente, F.idHorarioDeTrabalho, C.idCarreira, C.flVendaBalcao,
       C.flVendedorRotativo, C.flVendaAdministrativa
  FROM dbFolha.folFuncionario F
  JOIN dbFolha.folCarreira C ON C.idFuncionario = F.idFuncionario
  LEFT JOIN dbFolha.folCargo CG ON CG.idCargo = C.idCargo
 WHERE NOT EXISTS (SELECT 1 FROM dbFolha.folCarreira C2
                    WHERE C2.idFuncionario = C.idFuncionario
                      AND (C2.dtInicio > C.dtInicio OR (C2.dtInicio = C.dtInicio AND C2.idCarreira > C.idCarreira)));

-- The plot items a branch sells (flAssociado: the member condition).
CREATE TABLE qrvItemJazigoFilial (
  IdItemFilial {{ID}},
  idItem INTEGER NOT NULL,
  idFilial INTEGER NOT NULL,
  flAssociado SMALLINT NOT NULL DEFAULT 0,
  vlTotal NUMERIC(19,4)
);
CREATE INDEX ixQrvItemJazigoFilial ON qrvItemJazigoFilial (idFilial, idItem);

-- The installment options of a branch's plot item, at current and at old prices. flAvista: offered
-- only for payment forms classed as cash.
CREATE TABLE qrvParcelamentoJazigo (
  idParcelamento {{ID}},
  idItemFilial INTEGER NOT NULL REFERENCES qrvItemJazigoFilial (IdItemFilial),
  QtdParcela INTEGER NOT NULL,
  VlParcela NUMERIC(19,4) NOT NULL,
  vlParcelaDesconto NUMERIC(19,4),
  vlEntrada NUMERIC(19,4),
  prcJuros NUMERIC(19,4),
  vlComissao NUMERIC(19,4),
  VlParcelaAntigo NUMERIC(19,4),
  vlParcelaDescontoAntigo NUMERIC(19,4),
  vlComissaoAntigo NUMERIC(19,4),
  flAvista SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixQrvParcelamentoJazigo ON qrvParcelamentoJazigo (idItemFilial, QtdParcela);

-- Referral award rules: an amount for a referral of one of the rule's items in one of its branches
-- during its period.
CREATE TABLE qrvPremiacaoIndicacao (
  idIndicadorPremiacao {{ID}},
  vlPremiacao NUMERIC(19,4),
  dtInicio {{DATETIME}},
  dtFinal {{DATETIME}}
);
CREATE TABLE qrvPremiacaoIndicacaoFilial (
  idPremiacaoIndicacaoFilial {{ID}},
  idIndicadorPremiacao INTEGER NOT NULL REFERENCES qrvPremiacaoIndicacao (idIndicadorPremiacao),
  idFilial INTEGER NOT NULL
);
CREATE TABLE qrvPremiacaoIndicacaoItem (
  idPremiacaoIndicacaoItem {{ID}},
  idIndicadorPremiacao INTEGER NOT NULL REFERENCES qrvPremiacaoIndicacao (idIndicadorPremiacao),
  idItem INTEGER NOT NULL
);
