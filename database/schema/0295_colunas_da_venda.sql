-- The sale's buyer, address, status and note, and an item's discount and delivery forecast, as the
-- plot sale from the contract, the sale register, the booklet prints and the orders read them.
ALTER TABLE qrvVenda ADD COLUMN dsObservacoes VARCHAR(240);
ALTER TABLE qrvVenda ADD COLUMN idPessoaCompra INTEGER;
ALTER TABLE qrvVenda ADD COLUMN idLogradouro INTEGER;
ALTER TABLE qrvVenda ADD COLUMN nnEndereco VARCHAR(10);
ALTER TABLE qrvVenda ADD COLUMN dsComplemento VARCHAR(250);
ALTER TABLE qrvVenda ADD COLUMN dsPontoRef VARCHAR(80);
ALTER TABLE qrvVenda ADD COLUMN idParcelamento INTEGER;
ALTER TABLE qrvVenda ADD COLUMN idStatus INTEGER;
ALTER TABLE qrvVenda ADD COLUMN idStatusAdimplencia INTEGER;
ALTER TABLE qrvVenda ADD COLUMN cdNFe INTEGER;
ALTER TABLE qrvVenda ADD COLUMN nmComprador TEXT;
ALTER TABLE qrvVenda ADD COLUMN dsEndereco TEXT;
ALTER TABLE qrvVenda ADD COLUMN nmBairro TEXT;
ALTER TABLE qrvVenda ADD COLUMN nmCidade TEXT;
ALTER TABLE qrvItemVenda ADD COLUMN vlDesconto NUMERIC(19,4);
ALTER TABLE qrvItemVenda ADD COLUMN dtPrevisaoEntrega {{DATETIME}};
