-- What the collection reports read besides the contract and invoice tables.

-- The contract's own telephones; the home-collection list prints them, else the holder's.
ALTER TABLE qrvContrato ADD COLUMN cdTelefones VARCHAR(200);

-- Delinquency notifications of the sister plan system, which owns these tables (in production they
-- are its own); here with the columns this program reads. A type with flQuorvanel 1 concerns the
-- cemetery. Each history row is one reading of a notification by a user (idUsuarioLer), on a
-- cemetery contract (idContratoQRV) or sale (idvendaQRV).
CREATE TABLE cntTipoNotificacao (
  idTipo INTEGER PRIMARY KEY,
  nmTipo VARCHAR(100) NOT NULL,
  flQuorvanel SMALLINT NOT NULL DEFAULT 0
);
CREATE TABLE cntHistoricoNotificacao (
  idHistoricoNotificacao {{ID}},
  idTipo INTEGER NOT NULL,
  dtLeitura {{DATETIME}},
  idUsuarioLer INTEGER,
  idContratoQRV INTEGER,
  idvendaQRV INTEGER
);
CREATE INDEX ixCntHistoricoNotificacaoLeitura ON cntHistoricoNotificacao (dtLeitura);
