-- The collection agreements made on the plan contracts of the sibling plan system, and what their
-- save reads and writes there. The plan system and the commercial program own these cnt* and com*
-- tables; here they have the columns this program reads and writes.

-- The plan system's event types: what an event does to its contract (waiting days, a new status,
-- a new contract type; 0 or less: nothing).
CREATE TABLE cntEvento (
  idTipoEvento {{ID}},
  dsEvento VARCHAR(100) NOT NULL,
  qtDiasCarencia INTEGER NOT NULL DEFAULT 0,
  idStatus INTEGER NOT NULL DEFAULT 0,
  idTipoContrato INTEGER NOT NULL DEFAULT 0
);

-- The kinds of plan agreement, each with the contract event its save records.
CREATE TABLE cntTipoAcordo (
  idTipoAcordo {{ID}},
  nmTipoAcordo VARCHAR(100) NOT NULL,
  idTipoEvento INTEGER REFERENCES cntEvento (idTipoEvento),
  flPermiteComissao SMALLINT NOT NULL DEFAULT 0,
  flPermiteNegociar SMALLINT NOT NULL DEFAULT 0,
  flPermiteDispensar SMALLINT NOT NULL DEFAULT 0,
  flPodeSerCancelada SMALLINT NOT NULL DEFAULT 0,
  flNovaAdesao SMALLINT NOT NULL DEFAULT 0,
  flAlteraFuncionario SMALLINT
);

-- The commission types an agreement may carry.
CREATE TABLE cntComissaoAcordo (
  idComissaoAcordo {{ID}},
  nmTipoComissao VARCHAR(100) NOT NULL
);

-- A plan agreement: its date with the time of the save, the event it recorded, the employee it is
-- credited to and the contract's commercial delinquency status when it was made.
CREATE TABLE cntAcordo (
  idAcordo {{ID}},
  dtAcordo {{DATETIME}} NOT NULL,
  dsAcordo VARCHAR(250),
  idStatusAcordo INTEGER NOT NULL,
  idEventoContrato INTEGER,
  idFuncionario INTEGER,
  idComissaoAcordo INTEGER REFERENCES cntComissaoAcordo (idComissaoAcordo),
  idTipoAcordo INTEGER NOT NULL REFERENCES cntTipoAcordo (idTipoAcordo),
  idContrato INTEGER NOT NULL,
  idStatusAdimplencia INTEGER,
  nmLoginCadastro VARCHAR(50),
  dtCadastro {{DATETIME}}
);
CREATE INDEX ixCntAcordoContrato ON cntAcordo (idContrato);

-- One invoice taken into a plan agreement (or waived by it, with value 0 and no deadlines): its new
-- due date, last payment deadline and commission due date. The invoice itself is not changed.
CREATE TABLE cntFaturaAcordo (
  idFaturaAcordo {{ID}},
  idFatura INTEGER NOT NULL REFERENCES cntFatura (idFatura),
  idAcordo INTEGER NOT NULL REFERENCES cntAcordo (idAcordo),
  dtVencimento {{DATETIME}},
  dtUltVencimento {{DATETIME}},
  dtUltComissao {{DATETIME}},
  vlFaturaAcordo NUMERIC(19,4) NOT NULL DEFAULT 0,
  dtPagoComissao {{DATETIME}},
  vlComissao NUMERIC(19,4),
  nmLoginCadastro VARCHAR(50)
);
CREATE INDEX ixCntFaturaAcordoAcordo ON cntFaturaAcordo (idAcordo);
CREATE INDEX ixCntFaturaAcordoFatura ON cntFaturaAcordo (idFatura);

-- The collection history of a plan contract.
CREATE TABLE comHistoricoCobranca (
  idHistoricoCobranca {{ID}},
  idContrato INTEGER NOT NULL,
  dsHistoricoCobranca TEXT,
  dtHistoricoCobranca {{DATETIME}} NOT NULL,
  idUsuario INTEGER
);
CREATE INDEX ixComHistoricoCobrancaContrato ON comHistoricoCobranca (idContrato);

-- Who may make an agreement in a commercial delinquency status: the operation code a user needs,
-- for any overdue count or (flVerificaQtdFatura) for counts from qtFatura to qtFaturaMAx.
CREATE TABLE comStatusAdimplenciaPermissaoAcordo (
  idStatusAdimplenciaPermissaoAcordo {{ID}},
  idStatusAdimplencia INTEGER NOT NULL,
  idOperacao INTEGER NOT NULL,
  flVerificaQtdFatura SMALLINT NOT NULL DEFAULT 0,
  qtFatura INTEGER,
  qtFaturaMAx INTEGER
);
CREATE INDEX ixComStatusAdimplenciaPermissao ON comStatusAdimplenciaPermissaoAcordo (idStatusAdimplencia);

-- CPFs whose holders are in a sale negotiation: while flBloqueioAtivo, no agreement is made on
-- their contracts.
CREATE TABLE comGestaoCPFsVendas (
  idGestaoCPFsVendas {{ID}},
  cdCPF VARCHAR(11) NOT NULL,
  flBloqueioAtivo SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixComGestaoCPFsVendasCPF ON comGestaoCPFsVendas (cdCPF);

-- The order in which an invoice's services are settled: the irreducible ones first, then by priority.
ALTER TABLE cntServico ADD COLUMN flIrredutivel SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE cntServico ADD COLUMN nnPrioridade INTEGER NOT NULL DEFAULT 0;

-- What an agreement's event may change on the contract and its dependants.
ALTER TABLE cntContrato ADD COLUMN idTipo INTEGER;
ALTER TABLE cntContrato ADD COLUMN dtCarencia {{DATETIME}};
ALTER TABLE cntContrato ADD COLUMN idFuncionario INTEGER;
ALTER TABLE cntDependente ADD COLUMN sqDependente INTEGER;
ALTER TABLE cntDependente ADD COLUMN dtInclusao {{DATETIME}};
ALTER TABLE cntDependente ADD COLUMN dtCarencia {{DATETIME}};

-- Payroll (sister database): the position levels, and whether their holders make agreements.
CREATE TABLE dbFolha.vwCargoNivel (
  idCargoNivel {{ID}},
  nmCargoNivel VARCHAR(100),
  flGeraAcordo SMALLINT NOT NULL DEFAULT 0
);
