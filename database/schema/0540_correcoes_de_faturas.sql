-- The invoice corrections: waivers, maintenance cancellations from a date, and what the contract and
-- sale locator reads of a payment status.

-- Whether a contract or sale in this payment status may enter a debt agreement.
ALTER TABLE cntStatusAdimplencia ADD COLUMN flPermiteAcordoQuorvanel SMALLINT NOT NULL DEFAULT 1;

-- The banks a write-off document may name as the deposit's bank.
ALTER TABLE tbgBanco ADD COLUMN flExibeNaTelaDeBaixa SMALLINT NOT NULL DEFAULT 0;

-- A waived invoice: settled without payment. The invoice itself gets the waiver's date as payment
-- date, a paid value of 0 and the waiving user and branch (so no read takes it for open or
-- overdue); this row keeps who waived it, when and why. A maintenance cancellation waives each
-- invoice it ends with its own reason and its key.
CREATE TABLE cntFaturaDispensa (
  idFaturaDispensa {{ID}},
  idFatura INTEGER NOT NULL UNIQUE REFERENCES cntFatura (idFatura),
  dtDispensa {{DATETIME}} NOT NULL,
  idUsuario INTEGER,
  nmLogin VARCHAR(50),
  dsDispensa TEXT NOT NULL,
  idCancelamentoManutencao INTEGER
);

-- A contract's maintenance cancelled from a due date on, by whom and at which branch.
CREATE TABLE qrvCancelamentoManutencao (
  idCancelamentoManutencao {{ID}},
  idContrato INTEGER NOT NULL,
  dtVencimento {{DATETIME}} NOT NULL,
  dtCancelamento {{DATETIME}} NOT NULL,
  idPessoaBaixa INTEGER,
  idFilialBaixa INTEGER,
  nmLogin VARCHAR(50)
);
CREATE INDEX ixQrvCancelamentoManutencao ON qrvCancelamentoManutencao (idContrato, dtVencimento);

-- The events after which a contract's maintenance may be cancelled: every event of the contract
-- that vacated its drawer (a concluded exhumation or transfer), from its date on, while no
-- cancellation of the contract from that date or an earlier one exists.
CREATE VIEW vwCancelaManutencao AS
SELECT C.idContrato, C.cdContrato, E.dtEvento AS dt, E.idEvento
FROM qrvContrato C
INNER JOIN qrvEvento E ON E.idContrato = C.idContrato
WHERE E.flDesocupaGaveta = 1 AND E.dtEvento IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM qrvCancelamentoManutencao X
                  WHERE X.idContrato = C.idContrato AND X.dtVencimento <= E.dtEvento);
