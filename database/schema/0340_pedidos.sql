-- Orders to suppliers: for one item of a sale, the deceased it is for (picked from the contract's
-- burial events, or typed by hand) and the phrase to engrave; unsent until the orders list marks it.

-- Columns other windows read too
ALTER TABLE qrvFalecido ADD COLUMN dtFalecimento {{DATETIME}};

-- idFalecido is set for a deceased picked from the events; a typed one (flManual 1) keeps its own
-- name and dates. dtEnvioPedido and idUsuarioEnvia are set once, when the order is marked as sent.
CREATE TABLE qrvPedido (
  idPedido {{ID}},
  idVenda BIGINT NOT NULL,
  idItemVenda BIGINT NOT NULL,
  idFalecido INTEGER,
  dsFrase VARCHAR(200),
  idUsuarioRegistro INTEGER,
  flManual SMALLINT NOT NULL DEFAULT 0,
  nmFalecido VARCHAR(150),
  dtNascimento {{DATETIME}},
  dtFalecimento {{DATETIME}},
  dtEnvioPedido {{DATETIME}},
  idUsuarioEnvia INTEGER
);
CREATE INDEX ixQrvPedidoVenda ON qrvPedido (idVenda, idItemVenda);
CREATE INDEX ixQrvPedidoItemVenda ON qrvPedido (idItemVenda);
CREATE INDEX ixQrvPedidoEnvio ON qrvPedido (dtEnvioPedido);
