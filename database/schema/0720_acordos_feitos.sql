-- What an agreement keeps (written by SPIqrvAcordo2; cancelled by the agreements-made window), its
-- statuses and kinds, and the sale installments an agreement replaced.
ALTER TABLE qrvAcordo ADD COLUMN dtAcordo {{DATETIME}};
ALTER TABLE qrvAcordo ADD COLUMN dsAcordo VARCHAR(100);
ALTER TABLE qrvAcordo ADD COLUMN idConsultor INTEGER;
ALTER TABLE qrvAcordo ADD COLUMN idStatusAcordo INTEGER NOT NULL DEFAULT 1;
ALTER TABLE qrvAcordo ADD COLUMN idUsuarioCadastra INTEGER;
ALTER TABLE qrvAcordo ADD COLUMN idGerente INTEGER;
ALTER TABLE qrvAcordo ADD COLUMN idStatusAnterior INTEGER;
ALTER TABLE qrvAcordo ADD COLUMN flTerceirizada SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvAcordo ADD COLUMN idTipoAcordo INTEGER;
ALTER TABLE qrvAcordo ADD COLUMN dtCadastro {{DATETIME}};
ALTER TABLE qrvAcordo ADD COLUMN dtCancelamento {{DATETIME}};
ALTER TABLE qrvAcordo ADD COLUMN idUsuarioCancela INTEGER;
ALTER TABLE qrvAcordo ADD COLUMN dsMotivoCancelamento VARCHAR(500);
CREATE INDEX ixQrvAcordoStatus ON qrvAcordo (idStatusAcordo);

-- 1 is the agreement the agreement windows write; 2 the cancelled one. flCancelado marks the
-- statuses the agreement reports show by name.
CREATE TABLE qrvStatusAcordo (
  idStatusAcordo INTEGER PRIMARY KEY,
  nmStatusAcordo VARCHAR(50) NOT NULL,
  flCancelado SMALLINT NOT NULL DEFAULT 0
);
INSERT INTO qrvStatusAcordo (idStatusAcordo, nmStatusAcordo, flCancelado) VALUES (1, 'ATIVO', 0);
INSERT INTO qrvStatusAcordo (idStatusAcordo, nmStatusAcordo, flCancelado) VALUES (2, 'CANCELADO', 1);

-- 1 the maintenance-fee agreement; 2 to 6 the kinds of the sale-installment agreement.
CREATE TABLE qrvTipoAcordo (
  idTipoAcordo INTEGER PRIMARY KEY,
  nmTipoAcordo VARCHAR(50) NOT NULL
);
INSERT INTO qrvTipoAcordo (idTipoAcordo, nmTipoAcordo) VALUES (1, 'ACORDO MANUTENÇÃO');
INSERT INTO qrvTipoAcordo (idTipoAcordo, nmTipoAcordo) VALUES (2, 'ACORDO');
INSERT INTO qrvTipoAcordo (idTipoAcordo, nmTipoAcordo) VALUES (3, 'RESGATE COM VALORES PAGOS');
INSERT INTO qrvTipoAcordo (idTipoAcordo, nmTipoAcordo) VALUES (4, 'RESGATE SEM VALORES PAGOS');
INSERT INTO qrvTipoAcordo (idTipoAcordo, nmTipoAcordo) VALUES (5, 'ANTECIPAÇÃO/QUITAÇÃO');
INSERT INTO qrvTipoAcordo (idTipoAcordo, nmTipoAcordo) VALUES (6, 'MIGRAÇÃO PREVENTIVO/IMEDIATO');

-- The sale installments a sale agreement replaced (flagged deleted), so a cancellation can bring
-- them back.
CREATE TABLE qrvFaturaAcordoExcluida (
  idRegistro {{ID}},
  idFatura INTEGER NOT NULL REFERENCES cntFatura (idFatura),
  idAcordo INTEGER NOT NULL REFERENCES qrvAcordo (idAcordo)
);
CREATE INDEX ixQrvFaturaAcordoExcluidaAcordo ON qrvFaturaAcordoExcluida (idAcordo);
