-- The commercial payment status of a plan contract, shown by the contract register in its warning
-- about the plan contract's overdue fees.
CREATE TABLE comStatusAdimplencia (
  idStatusAdimplencia {{ID}},
  nmStatusAdimplencia VARCHAR(50) NOT NULL,
  cdCor VARCHAR(30)
);

ALTER TABLE cntContrato ADD COLUMN idStatusAdimplenciaComercial INTEGER;
