-- Sales of plots, products and services: the sale record with its buyer and address, its items
-- with their discount and delivery, the stock exits they cause, the discount releases of a sale
-- and the plot commissions computed for its salesman.

-- Columns other windows read too
ALTER TABLE qrvVenda ADD COLUMN flViaBoleto SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvVenda ADD COLUMN idBanco INTEGER;
ALTER TABLE qrvVenda ADD COLUMN dsDocumentos VARCHAR(100);
ALTER TABLE estMovimento ADD COLUMN dsMovimento VARCHAR(100);
ALTER TABLE estMovimento ADD COLUMN qtMovimento INTEGER;
ALTER TABLE estMovimento ADD COLUMN vlMovimento NUMERIC(19,4);
ALTER TABLE estMovimento ADD COLUMN cdDocumento VARCHAR(20);
ALTER TABLE estMovimento ADD COLUMN idUsuario INTEGER;

-- Sale numbers are given once each; a sale's items and invoice links are found by the sale.
CREATE UNIQUE INDEX ixQrvVendaNumero ON qrvVenda (cdVenda);
CREATE INDEX ixQrvLiberaDescontoVenda ON qrvLiberaDescontoVenda (idVenda, dtCadastro);
CREATE INDEX ixEstMovimentoItemLocal ON estMovimento (idItemLocal);

CREATE INDEX ixQrvComissaoJazigoVenda ON qrvComissaoJazigo (idVenda);
CREATE UNIQUE INDEX ixQrvComissaoJazigoItemVenda ON qrvComissaoJazigo (idItemVenda);
