-- Sale keys and numbers are 64-bit wherever a sale is named (the embedded database's integers
-- already are).
ALTER TABLE qrvVenda ALTER COLUMN idVenda TYPE BIGINT;
ALTER TABLE qrvVenda ALTER COLUMN cdVenda TYPE BIGINT;
ALTER TABLE qrvItemVenda ALTER COLUMN idVenda TYPE BIGINT;
