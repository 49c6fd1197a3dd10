-- Sale keys and numbers are 64-bit wherever a sale is named (the embedded database's integers
-- already are).
ALTER TABLE qrvVenda ALTER COLUMN idVenda TYPE BIGINT;
-- and so is the sequence that numbers new sales (a serial column's sequence keeps its 32 bits).
ALTER SEQUENCE qrvVenda_idVenda_seq AS BIGINT;
ALTER TABLE qrvVenda ALTER COLUMN cdVenda TYPE BIGINT;
ALTER TABLE qrvItemVenda ALTER COLUMN idVenda TYPE BIGINT;
