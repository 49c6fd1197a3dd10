-- Sales of plots, products and services: the sale record with its buyer and address, its items
-- with their discount and delivery, the stock exits they cause, the discount releases of a sale
-- and the plot commissions computed for its salesman.

-- Columns other windows read too
ALTER TABLE qrvVenda ADD COLUMN dsObservacoes VARCHAR(240);
ALTER TABLE qrvVenda ADD COLUMN idPessoaCompra INTEGER;
ALTER TABLE qrvVenda ADD COLUMN idLogradouro INTEGER;
ALTER TABLE qrvVenda ADD COLUMN nnEndereco VARCHAR(10);
ALTER TABLE qrvVenda ADD COLUMN dsComplemento VARCHAR(250);
ALTER TABLE qrvVenda ADD COLUMN dsPontoRef VARCHAR(80);
ALTER TABLE qrvVenda ADD COLUMN flViaBoleto SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvVenda ADD COLUMN idBanco INTEGER;
ALTER TABLE qrvVenda ADD COLUMN cdNFe INTEGER;
ALTER TABLE qrvVenda ADD COLUMN idParcelamento INTEGER;
ALTER TABLE qrvVenda ADD COLUMN idStatus INTEGER;
ALTER TABLE qrvVenda ADD COLUMN idStatusAdimplencia INTEGER;
ALTER TABLE qrvVenda ADD COLUMN nmComprador VARCHAR(100);
ALTER TABLE qrvVenda ADD COLUMN dsDocumentos VARCHAR(100);
ALTER TABLE qrvVenda ADD COLUMN dsEndereco VARCHAR(150);
ALTER TABLE qrvVenda ADD COLUMN nmBairro VARCHAR(100);
ALTER TABLE qrvVenda ADD COLUMN nmCidade VARCHAR(100);
ALTER TABLE qrvItemVenda ADD COLUMN vlDesconto NUMERIC(19,4);
ALTER TABLE qrvItemVenda ADD COLUMN dtPrevisaoEntrega {{DATETIME}};
ALTER TABLE estMovimento ADD COLUMN dsMovimento VARCHAR(100);
ALTER TABLE estMovimento ADD COLUMN qtMovimento INTEGER;
ALTER TABLE estMovimento ADD COLUMN vlMovimento NUMERIC(19,4);
ALTER TABLE estMovimento ADD COLUMN cdDocumento VARCHAR(20);
ALTER TABLE estMovimento ADD COLUMN idUsuario INTEGER;
-- Orders of a sale's items, as the item removal reads them (whether one was sent).
CREATE TABLE IF NOT EXISTS qrvPedido (
  idPedido {{ID}},
  idItemVenda INTEGER,
  dtEnvioPedido {{DATETIME}}
);
-- Discount releases of a sale (the contract register writes them too).
CREATE TABLE IF NOT EXISTS qrvLiberaDescontoVenda (
  idRegistro {{ID}},
  idContrato INTEGER,
  idUsuarioCadastro INTEGER,
  dtCadastro {{DATETIME}},
  flPercentual SMALLINT NOT NULL DEFAULT 0,
  prDesconto NUMERIC(19,4),
  vlDesconto NUMERIC(19,4),
  flLiberaEntrada SMALLINT NOT NULL DEFAULT 0,
  idVenda BIGINT
);

-- Sale numbers are given once each; a sale's items and invoice links are found by the sale.
CREATE UNIQUE INDEX ixQrvVendaNumero ON qrvVenda (cdVenda);
CREATE INDEX ixQrvLiberaDescontoVenda ON qrvLiberaDescontoVenda (idVenda, dtCadastro);
CREATE INDEX ixEstMovimentoItemLocal ON estMovimento (idItemLocal);

-- Plot commissions of a sale's salesman, one row per plot item of the sale, computed on demand.
CREATE TABLE qrvComissaoJazigo (
  idComissaoJazigo {{ID}},
  idVenda BIGINT NOT NULL,
  idItemVenda INTEGER NOT NULL UNIQUE,
  idFuncionario INTEGER NOT NULL,
  vlBase NUMERIC(19,4) NOT NULL,
  dtCadastro {{DATETIME}} NOT NULL,
  idUsuario INTEGER
);
CREATE INDEX ixQrvComissaoJazigoVenda ON qrvComissaoJazigo (idVenda);
