-- The interest and fine settings of overdue invoices.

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
