-- Invoices, and the interest and fine settings of overdue invoices.

CREATE TABLE cntFatura (
  idFatura {{ID}},
  idContrato INTEGER,
  cdReferencia VARCHAR(7),
  dtVencimento {{DATETIME}},
  dtPago {{DATETIME}},
  vlFatura NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlDesconto NUMERIC(19,4) DEFAULT 0,
  vlPago NUMERIC(19,4),
  flPlano SMALLINT NOT NULL DEFAULT 0,
  idAcordo INTEGER,
  idPessoaBaixa INTEGER,
  idFilialBaixa INTEGER,
  idTipoFatura INTEGER,
  flExcluida SMALLINT NOT NULL DEFAULT 0,
  idArquivo INTEGER,
  dtAuditada {{DATETIME}},
  idUsuarioAudita INTEGER
);
CREATE INDEX ixcntFatura_idContrato ON cntFatura (idContrato);
CREATE INDEX ixcntFatura_dtVencimento ON cntFatura (dtVencimento);

-- People: the name of the user who changed a setting last.
CREATE TABLE IF NOT EXISTS tbgPessoa (
  idPessoa {{ID}},
  nmPessoa VARCHAR(100) NOT NULL
);

-- One row per kind: flManutencao 1 maintenance-fee invoices, 0 sale invoices. The rates stay empty
-- until someone sets them, and the lists refuse to price invoices with empty rates.
CREATE TABLE qrvParametroJurosMulta (
  idRegistro {{ID}},
  flManutencao SMALLINT NOT NULL UNIQUE CHECK (flManutencao IN (0, 1)),
  prJuros NUMERIC(9,2),
  prMulta NUMERIC(9,2),
  idUsuario INTEGER,
  dtRegistro {{DATETIME}}
);
INSERT INTO qrvParametroJurosMulta (flManutencao) VALUES (0);
INSERT INTO qrvParametroJurosMulta (flManutencao) VALUES (1);
