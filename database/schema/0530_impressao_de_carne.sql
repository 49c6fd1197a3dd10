-- Booklet prints: the delivery protocol of a printed booklet, and what the booklet coupons read of
-- sales, companies and pictures.

-- Columns other windows read too
ALTER TABLE tbgEmpresa ADD COLUMN idImagemLogomarca INTEGER;
CREATE TABLE IF NOT EXISTS tbgImagem (
  idImagem {{ID}},
  imagem2 {{BLOB}}
);

-- The bar codes of the sale booklets begin with the invoice type's code, which the audit of paid
-- invoices reads back as two digits ("11" plot sale, "12" product sale; "10" is the maintenance
-- booklet's own prefix).
UPDATE cntTipoFatura SET cdTipoFatura = '10' WHERE idTipoFatura = 10;
UPDATE cntTipoFatura SET cdTipoFatura = '11' WHERE idTipoFatura = 11;
UPDATE cntTipoFatura SET cdTipoFatura = '12' WHERE idTipoFatura = 12;

-- Delivery protocol of a printed booklet (maintenance: idCarne) or sale booklet (idVenda), with the
-- printed month range and the note typed at the print; the receiver and delivery date are filled
-- when the booklet is handed over.
CREATE TABLE qrvProtocolo (
  idProtocolo {{ID}},
  idTipoProtocolo INTEGER NOT NULL,
  dtEntrega {{DATETIME}},
  nmRecebedor VARCHAR(50),
  dtInicio {{DATETIME}},
  dtFim {{DATETIME}},
  dsObservacoes VARCHAR(200),
  idCarne INTEGER,
  idVenda BIGINT
);
CREATE INDEX ixQrvProtocoloCarne ON qrvProtocolo (idCarne);
CREATE INDEX ixQrvProtocoloVenda ON qrvProtocolo (idVenda);
