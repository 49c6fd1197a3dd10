-- What the contract's documents read beyond the contract itself: the deceased's identity on the
-- burial declaration, the buyer of a plot sale on its receipt, and the negotiations that replaced
-- maintenance invoices (a receipt of a negotiated invoice shows the references it replaced), and
-- the monthly value of a plan-contract service on the contract's annex.

-- Columns other windows read too
ALTER TABLE qrvFalecido ADD COLUMN dtNascimento {{DATETIME}};
ALTER TABLE qrvFalecido ADD COLUMN nmPai VARCHAR(100);
ALTER TABLE qrvFalecido ADD COLUMN nmMae VARCHAR(100);
ALTER TABLE qrvFalecido ADD COLUMN idLogradouro INTEGER;
ALTER TABLE qrvFalecido ADD COLUMN nnEndereco VARCHAR(10);
CREATE TABLE IF NOT EXISTS qrvNegociacao (
  idNegociacao {{ID}},
  idFaturaNova INTEGER
);
CREATE TABLE IF NOT EXISTS qrvFaturaNegociacao (
  idFaturaNegociacao {{ID}},
  idNegociacao INTEGER NOT NULL,
  idFatura INTEGER NOT NULL
);

-- A grantee typed in the power-of-attorney print is recorded as a contract message of its own type.
INSERT INTO qrvTipoMensagem (idTipoMensagem, nmTipoMensagem) VALUES (3, 'Outorgado');
