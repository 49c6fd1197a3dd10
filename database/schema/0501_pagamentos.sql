-- What a write-off leaves behind: the payment, its documents and the invoices it paid; the typed
-- payments with their types; the payment forms the windows offer.

CREATE TABLE tbgFormaPagamento (
  idFormaPagamento {{ID}},
  nmFormaPagamento VARCHAR(60) NOT NULL,
  flAvista SMALLINT NOT NULL DEFAULT 0,
  flDesativado SMALLINT NOT NULL DEFAULT 0,
  flQuorvanel SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE tbgPagamento (
  idPagamento {{ID}},
  dtPagamento {{DATETIME}} NOT NULL,
  vlPagamento NUMERIC(19,4) NOT NULL DEFAULT 0,
  idUsuario INTEGER
);

-- One document of a payment; idFormaPagamento: 1 "Cheque", 2 "Cartão de Crédito/Débito",
-- 3 "Depósito Bancário/PIX", 4 "Cartão de Débito", 5 "PIX".
CREATE TABLE tbgPagamentoDoc (
  idPagamentoDoc {{ID}},
  idPagamento INTEGER NOT NULL REFERENCES tbgPagamento (idPagamento),
  idFormaPagamento INTEGER NOT NULL,
  vlPagamento NUMERIC(19,4) NOT NULL DEFAULT 0,
  dsObservacoes VARCHAR(100),
  idBancoDeposito INTEGER,
  dtDeposito {{DATETIME}},
  nmDepositante VARCHAR(60),
  cdAUT VARCHAR(6),
  cd4DigitosCartao VARCHAR(4)
);
CREATE INDEX ixTbgPagamentoDoc ON tbgPagamentoDoc (idPagamento);

CREATE TABLE tbgFaturaPagamento (
  idFatura INTEGER NOT NULL REFERENCES cntFatura (idFatura),
  idPagamento INTEGER NOT NULL REFERENCES tbgPagamento (idPagamento),
  PRIMARY KEY (idFatura, idPagamento)
);
CREATE INDEX ixTbgFaturaPagamentoPagamento ON tbgFaturaPagamento (idPagamento);

-- Type 1 is the part of a write-off paid in cash ("em espécie").
CREATE TABLE finTipoPagamento (
  idTipoPagamento {{ID}},
  nmTipoPagamento VARCHAR(50) NOT NULL,
  idFormaPagamentoAntiga INTEGER,
  flExigeDadosDeposito SMALLINT NOT NULL DEFAULT 0,
  flExigeDadosCartao SMALLINT NOT NULL DEFAULT 0,
  flExibeNaTelaDeBaixa SMALLINT NOT NULL DEFAULT 0
);
INSERT INTO finTipoPagamento (nmTipoPagamento, idFormaPagamentoAntiga) VALUES ('Em espécie', 0);

CREATE TABLE finPagamento (
  idPagamento {{ID}},
  dtPagamento {{DATETIME}} NOT NULL,
  vlPagamento NUMERIC(19,4) NOT NULL DEFAULT 0,
  idUsuario INTEGER,
  idTipoPagamento INTEGER REFERENCES finTipoPagamento (idTipoPagamento),
  dsPagamento VARCHAR(50)
);

CREATE TABLE finFaturaPagamento (
  idFaturaPagamento {{ID}},
  idFatura INTEGER NOT NULL REFERENCES cntFatura (idFatura),
  idPagamento INTEGER NOT NULL REFERENCES finPagamento (idPagamento),
  vlPago NUMERIC(19,4) NOT NULL DEFAULT 0,
  idEstorno INTEGER
);
CREATE INDEX ixFinFaturaPagamentoFatura ON finFaturaPagamento (idFatura);

-- Reversals: who reversed which invoice, when and why.
CREATE TABLE cntEstorno (
  idEstorno {{ID}},
  dtEstorno {{DATETIME}} NOT NULL,
  dsComentario VARCHAR(255),
  idAutorizado INTEGER,
  idFatura INTEGER NOT NULL REFERENCES cntFatura (idFatura)
);
CREATE INDEX ixCntEstornoFatura ON cntEstorno (idFatura);
