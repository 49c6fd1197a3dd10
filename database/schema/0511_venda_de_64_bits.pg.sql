-- A sale's key is 64-bit wherever a sale is named, its invoice links too (the embedded database's
-- integers already are).
ALTER TABLE qrvFaturaVenda ALTER COLUMN idVenda TYPE BIGINT;
