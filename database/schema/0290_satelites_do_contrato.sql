-- The contract's satellites: the substitute mark of its attorneys and its notes.
ALTER TABLE qrvProcuradorContrato ADD COLUMN flSubstitutoContrato SMALLINT NOT NULL DEFAULT 0;

CREATE TABLE qrvTipoMensagem (
  idTipoMensagem INTEGER NOT NULL PRIMARY KEY,
  nmTipoMensagem VARCHAR(50) NOT NULL
);
INSERT INTO qrvTipoMensagem (idTipoMensagem, nmTipoMensagem) VALUES (1, 'Observação');
INSERT INTO qrvTipoMensagem (idTipoMensagem, nmTipoMensagem) VALUES (2, 'Histórico de Cobrança');

-- A note of a contract (type 1 observation, 2 collection note), by the user's person key.
CREATE TABLE qrvMensagemContrato (
  idMensagemContrato {{ID}},
  idContrato INTEGER NOT NULL,
  cdMSG VARCHAR(200) NOT NULL,
  idUsuario INTEGER,
  idTipoMensagem INTEGER NOT NULL REFERENCES qrvTipoMensagem (idTipoMensagem),
  dtRegistro {{DATETIME}} NOT NULL
);
CREATE INDEX ixMensagemContrato ON qrvMensagemContrato (idContrato);

-- The contract an event's deceased came from (a transfer of remains), shown in the deceased history.
ALTER TABLE qrvEvento ADD COLUMN idContratoOrigem INTEGER;
