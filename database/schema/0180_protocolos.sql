-- Help-desk protocols: the requests users address to a department of the group, their attachments,
-- the support team's history entries and the equipment it handled. The pro* tables are shared by
-- the group's programs; the support side writes the work status, the responsible person, forecast
-- and conclusion dates, history and equipment, and this program reads them.

-- Destination departments and the subjects each one takes.
CREATE TABLE proDestino (
  idDestino {{ID}},
  nmDestino VARCHAR(50) NOT NULL
);

CREATE TABLE proAssuntoDestino (
  idAssunto {{ID}},
  dsAssunto VARCHAR(100) NOT NULL,
  idDestino INTEGER NOT NULL REFERENCES proDestino (idDestino)
);
CREATE INDEX ixAssuntoDestino ON proAssuntoDestino (idDestino);

-- Request statuses (the requester's side) and work statuses (the support side). The codes the
-- programs rely on: request 1 open, 3 rejected, 4 approved; work 1 waiting, 5 closed after the
-- requester's approval, 6 concluded (waiting for the requester's answer), 11 concluded without
-- answer. The support side may name them as it likes.
CREATE TABLE proStatusSolicitacao (
  idStatusSolicitacao INTEGER PRIMARY KEY,
  nmStatusSolicitacao VARCHAR(50) NOT NULL
);
INSERT INTO proStatusSolicitacao (idStatusSolicitacao, nmStatusSolicitacao) VALUES (1, 'ABERTO');
INSERT INTO proStatusSolicitacao (idStatusSolicitacao, nmStatusSolicitacao) VALUES (3, 'REJEITADO');
INSERT INTO proStatusSolicitacao (idStatusSolicitacao, nmStatusSolicitacao) VALUES (4, 'APROVADO');

CREATE TABLE proStatusProducao (
  idStatusProducao INTEGER PRIMARY KEY,
  nmStatusProducao VARCHAR(50) NOT NULL
);
INSERT INTO proStatusProducao (idStatusProducao, nmStatusProducao) VALUES (1, 'AGUARDANDO ATENDIMENTO');
INSERT INTO proStatusProducao (idStatusProducao, nmStatusProducao) VALUES (5, 'FINALIZADO');
INSERT INTO proStatusProducao (idStatusProducao, nmStatusProducao) VALUES (6, 'CONCLUÍDO');
INSERT INTO proStatusProducao (idStatusProducao, nmStatusProducao) VALUES (11, 'ENCERRADO');

-- A protocol. nnProtocolo is the number users see, taken from proNumeracaoProtocolo by the insert
-- procedure; idSolicitante is the requesting user (segUsuario.idPessoa). flRejeicaoLida 1: the
-- requester has read the rejection.
CREATE TABLE proProtocolo (
  idProtocolo {{ID}},
  nnProtocolo INTEGER NOT NULL UNIQUE,
  dtProtocolo {{DATETIME}} NOT NULL,
  dsTitulo VARCHAR(50) NOT NULL,
  dsEmail VARCHAR(50),
  dsTelefone VARCHAR(30),
  dsSolicitacao TEXT,
  idSolicitante INTEGER NOT NULL,
  idFilial INTEGER,
  idStatusSolicitacao INTEGER NOT NULL REFERENCES proStatusSolicitacao (idStatusSolicitacao),
  idStatusProducao INTEGER NOT NULL REFERENCES proStatusProducao (idStatusProducao),
  dtPrevisao {{DATETIME}},
  dtConclusao {{DATETIME}},
  nmResponsavel VARCHAR(50),
  idAssunto INTEGER REFERENCES proAssuntoDestino (idAssunto),
  flRejeicaoLida SMALLINT
);
CREATE INDEX ixProtocoloSolicitante ON proProtocolo (idSolicitante, dtProtocolo);

-- The last protocol number given; one row, advanced in the same statement that reads it, so two
-- workstations never get the same number.
CREATE TABLE proNumeracaoProtocolo (
  nnUltimoProtocolo INTEGER NOT NULL
);
INSERT INTO proNumeracaoProtocolo (nnUltimoProtocolo) VALUES (0);

-- Attachments: nmArquivo is the stored name (time stamp, "-", a random suffix, "-", cleaned file
-- name); the file is the object "protocolo/" + nmArquivo of the attachment bucket.
CREATE TABLE proArquivoProtocolo (
  idArquivoProtocolo {{ID}},
  idProtocolo INTEGER NOT NULL REFERENCES proProtocolo (idProtocolo),
  nmArquivo VARCHAR(255) NOT NULL,
  dsTamanho VARCHAR(30),
  UNIQUE (idProtocolo, nmArquivo)
);

-- Equipment the support team handled (nnTombamentoDASKOR: its asset tag) and the history entries.
CREATE TABLE proEquipamento (
  idEquipamento {{ID}},
  nnTombamentoDASKOR VARCHAR(20),
  nmMarca VARCHAR(50),
  dsModelo VARCHAR(50),
  dsEquipamento VARCHAR(200)
);

CREATE TABLE proHistorico (
  idHistorico {{ID}},
  dtHistorico {{DATETIME}} NOT NULL,
  dsHistorico TEXT,
  idUsuario INTEGER,
  idProtocolo INTEGER NOT NULL REFERENCES proProtocolo (idProtocolo),
  idEquipamento INTEGER REFERENCES proEquipamento (idEquipamento)
);
CREATE INDEX ixHistoricoProtocolo ON proHistorico (idProtocolo, dtHistorico);
