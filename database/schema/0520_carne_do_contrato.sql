-- The money side of the contract register: the contract's plot sales as its invoice pages read
-- them, the discount releases of those sales, the releases of a maintenance launch without a plot,
-- and one booklet per contract and competence year.

-- Columns other windows read too
ALTER TABLE cntServicoContrato ADD COLUMN dtCarencia {{DATETIME}};
CREATE INDEX IF NOT EXISTS ixQrvLiberaDescontoVendaContrato ON qrvLiberaDescontoVenda (idContrato, dtCadastro);

-- The plot sales: live sales with at least one plot item.
CREATE VIEW vwqrvVendaJazigo AS
SELECT V.idVenda, V.cdVenda, V.dtVenda, V.idContrato, V.idFilial, V.idLogradouro, V.nnEndereco,
       V.idPessoaCompra, V.idStatusAdimplencia
FROM qrvVenda V
WHERE V.flCancelada = 0
  AND EXISTS (SELECT 1 FROM qrvItemVenda IV INNER JOIN qrvItem I ON I.idItem = IV.idItem
              WHERE IV.idVenda = V.idVenda AND I.flJazigo = 1);

-- A release that lets a contract without a plot launch its maintenance booklet once: flLancado
-- turns 1 when a booklet of the contract is launched.
CREATE TABLE qrvLiberacaoLancamentoManutencao (
  idLiberacao {{ID}},
  idContrato INTEGER NOT NULL,
  idUsuario INTEGER,
  dtCadastro {{DATETIME}},
  flLancado SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixQrvLiberacaoLancamentoManutencao ON qrvLiberacaoLancamentoManutencao (idContrato, flLancado);

-- Two workstations never launch the same contract's booklet of a year twice.
CREATE UNIQUE INDEX uxQrvCarneContratoAno ON qrvCarne (idContrato, nnAnoCompetencia);
