-- Items and services the cemetery sells or rents, and the stock program's catalogue (sister
-- database dbEstoque) that an item is written off from. Flags are 0/1 integers.

-- The stock program's catalogue: only read here.
CREATE TABLE dbEstoque.estItem (
  idItem {{ID}},
  nmItem VARCHAR(100),
  flDesativado SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE qrvItem (
  idItem {{ID}},
  nmItem VARCHAR(60) NOT NULL,
  dsItem VARCHAR(150),
  vlItem NUMERIC(19,4) NOT NULL DEFAULT 0,
  idTipoItem INTEGER NOT NULL,
  flServico SMALLINT NOT NULL DEFAULT 0,
  flJazigo SMALLINT NOT NULL DEFAULT 0,
  flPreventivo SMALLINT NOT NULL DEFAULT 0,
  flLocacao SMALLINT NOT NULL DEFAULT 0,
  flDesativado SMALLINT NOT NULL DEFAULT 0,
  flGeraPedido SMALLINT NOT NULL DEFAULT 0,
  flObgFrase SMALLINT NOT NULL DEFAULT 0,
  qtdFalecido INTEGER NOT NULL DEFAULT 0,
  flBaixaEstoque SMALLINT NOT NULL DEFAULT 0,
  -- dbEstoque.estItem.idItem; set only while flBaixaEstoque is 1.
  idItemCatalogo INTEGER,
  -- Cremation items (the cremation reports); kept by the cremation set-up, 0 for the rest.
  flCremacao SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixQrvItemTipo ON qrvItem (idTipoItem);
CREATE INDEX ixQrvItemNome ON qrvItem (nmItem);
