-- Card recurrences: the period and value the contract register shows before a cancellation, and the
-- card data the gateway's procedure keeps.
ALTER TABLE cntRecorrencia ADD COLUMN dtInicio {{DATETIME}};
ALTER TABLE cntRecorrencia ADD COLUMN dtFim {{DATETIME}};
ALTER TABLE cntRecorrencia ADD COLUMN vlRecorrencia NUMERIC(19,4);
ALTER TABLE cntRecorrencia ADD COLUMN dsCustomerId VARCHAR(30);
ALTER TABLE cntRecorrencia ADD COLUMN dsTokenCartao VARCHAR(30);
ALTER TABLE cntRecorrencia ADD COLUMN nmTitularCartao VARCHAR(30);
ALTER TABLE cntRecorrencia ADD COLUMN dtValidadeCartao {{DATETIME}};
ALTER TABLE cntRecorrencia ADD COLUMN dtEnviado {{DATETIME}};
ALTER TABLE cntRecorrencia ADD COLUMN dtAceitoCliente {{DATETIME}};

-- Electronic service invoices (NFSe) through eNotas. A branch's invoices are issued by its issuing
-- branch (idFilialNFSe), whose company at eNotas is idEmpresaENotas and whose ISS rate in percent is
-- vlAliquotaISS.
ALTER TABLE tbgFilial ADD COLUMN idFilialNFSe INTEGER;
ALTER TABLE tbgFilial ADD COLUMN idEmpresaENotas VARCHAR(50);
ALTER TABLE tbgFilial ADD COLUMN vlAliquotaISS NUMERIC(19,4);

-- The external ids sent with each invoice: one row taken per request, never given twice.
CREATE TABLE fisIdExternoNFSe (
  idExterno {{ID}},
  dtGerado {{DATETIME}}
);

-- One row per invoice asked of eNotas. The row is written with the status 'Enviando' before the
-- request goes out; the gateway's acceptance fills cdNFSe and clears the status; a refusal deletes
-- it. While a row of an installment and competence is not cancelled, that installment is not
-- offered for emission again, and no second such row can be written.
CREATE TABLE fisNFSe (
  idNFSe {{ID}},
  idContratoPlano INTEGER,
  idVendaPlano INTEGER,
  idFatura INTEGER NOT NULL,
  cdCompetencia VARCHAR(7) NOT NULL,
  dtEmissao {{DATETIME}},
  idUsuarioEmitiu INTEGER,
  idExterno INTEGER NOT NULL UNIQUE,
  idFilial INTEGER,
  dsServicos VARCHAR(200),
  vlServicos NUMERIC(19,4),
  cdNFSe VARCHAR(100),
  dsTextoNota TEXT,
  dsStatusNota VARCHAR(100),
  dsMotivoStatus VARCHAR(500),
  dsJSONRetorno TEXT,
  nrNota VARCHAR(50),
  dtAutorizacao {{DATETIME}},
  idContratoQuorvanelManutencao INTEGER
);
CREATE INDEX ixFisNFSeFatura ON fisNFSe (idFatura, cdCompetencia);
CREATE INDEX ixFisNFSeEmissao ON fisNFSe (dtEmissao);
CREATE UNIQUE INDEX uxFisNFSeEmitida ON fisNFSe (idFatura, cdCompetencia)
  WHERE dsStatusNota IS NULL OR UPPER(dsStatusNota) <> 'CANCELADA';
