-- The concession contract: the record the contract register writes (qrvContrato, begun by the
-- cemetery structure with its number, place and plot), its history, its messages, its numbering,
-- and the plan organisation's contracts, services and dependants it reads.

ALTER TABLE qrvContrato ADD COLUMN cdContratoAntigo VARCHAR(10);
ALTER TABLE qrvContrato ADD COLUMN idContratoPlano INTEGER;
ALTER TABLE qrvContrato ADD COLUMN idTipoContrato INTEGER;
ALTER TABLE qrvContrato ADD COLUMN idStatus INTEGER;
ALTER TABLE qrvContrato ADD COLUMN idPessoa INTEGER;
ALTER TABLE qrvContrato ADD COLUMN nmPai VARCHAR(50);
ALTER TABLE qrvContrato ADD COLUMN nmMae VARCHAR(50);
ALTER TABLE qrvContrato ADD COLUMN idLogradouro INTEGER;
ALTER TABLE qrvContrato ADD COLUMN nnEndereco VARCHAR(5);
ALTER TABLE qrvContrato ADD COLUMN dsComplementoEndereco VARCHAR(100);
ALTER TABLE qrvContrato ADD COLUMN dsPontoRefEndereco VARCHAR(80);
ALTER TABLE qrvContrato ADD COLUMN idLogradouroCobranca INTEGER;
ALTER TABLE qrvContrato ADD COLUMN nnEnderecoCobranca VARCHAR(5);
ALTER TABLE qrvContrato ADD COLUMN dsComplementoEnderecoCobranca VARCHAR(100);
ALTER TABLE qrvContrato ADD COLUMN dsPontoRefEnderecoCobranca VARCHAR(80);
ALTER TABLE qrvContrato ADD COLUMN idCobrador INTEGER;
ALTER TABLE qrvContrato ADD COLUMN flCobrarEmDomicilio SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvContrato ADD COLUMN dtAquisicaoJazigo {{DATETIME}};
ALTER TABLE qrvContrato ADD COLUMN dtDefinicaoJazigo {{DATETIME}};
ALTER TABLE qrvContrato ADD COLUMN idPlanoManutencao INTEGER;
ALTER TABLE qrvContrato ADD COLUMN dtInicioManutencao {{DATETIME}};
ALTER TABLE qrvContrato ADD COLUMN nnDiaVencimento INTEGER;
ALTER TABLE qrvContrato ADD COLUMN dtCarencia {{DATETIME}};
ALTER TABLE qrvContrato ADD COLUMN flViaBoleto SMALLINT NOT NULL DEFAULT 0;
-- NULL: the slips go through the bank of the contract's branch.
ALTER TABLE qrvContrato ADD COLUMN idBanco INTEGER;
ALTER TABLE qrvContrato ADD COLUMN flDescontoEmFolha SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvContrato ADD COLUMN flLancamentoAniversario SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvContrato ADD COLUMN idAdvogadoProcurador INTEGER;
-- The branch of the contract's place, set by the procedures; the prints read it.
ALTER TABLE qrvContrato ADD COLUMN idFilial INTEGER;
ALTER TABLE qrvContrato ADD COLUMN idStatusAdimplencia INTEGER;
ALTER TABLE qrvContrato ADD COLUMN dtCadastro {{DATETIME}};
ALTER TABLE qrvContrato ADD COLUMN idUsuarioCadastro INTEGER;
ALTER TABLE qrvContrato ADD COLUMN dtAlteracao {{DATETIME}};
ALTER TABLE qrvContrato ADD COLUMN idUsuarioAlteracao INTEGER;

-- Two workstations never hold the same contract number.
CREATE UNIQUE INDEX uxQrvContratoNumero ON qrvContrato (cdContrato);
CREATE INDEX ixQrvContratoPessoa ON qrvContrato (idPessoa);
CREATE INDEX ixQrvContratoPlano ON qrvContrato (idContratoPlano);

-- The last contract number given. The insert procedure takes the next one by updating this single
-- row, whose lock makes a second workstation wait for the first one's commit.
CREATE TABLE qrvNumeracaoContrato (
  idNumeracao INTEGER PRIMARY KEY,
  nnUltimoContrato INTEGER NOT NULL
);
INSERT INTO qrvNumeracaoContrato (idNumeracao, nnUltimoContrato) VALUES (1, 0);

-- Payment status of a contract, with the colour the register shows it in.
CREATE TABLE cntStatusAdimplencia (
  idStatusAdimplencia {{ID}},
  nmStatusAdimplencia VARCHAR(50) NOT NULL,
  cdCor VARCHAR(30)
);
INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, cdCor) VALUES ('Não Efetivado', 'clSilver');

-- Contract history: rows are only appended (SPIqrvHistorico).
CREATE TABLE qrvHistorico (
  idHistorico {{ID}},
  dtHistorico {{DATETIME}} NOT NULL,
  idContrato INTEGER NOT NULL,
  dsHistorico TEXT,
  idUsuario INTEGER,
  cdOperacao VARCHAR(1) NOT NULL
);
CREATE INDEX ixQrvHistoricoContrato ON qrvHistorico (idContrato, dtHistorico);

-- Messages of a contract; flAvisar 1 while the message is to be shown again.
CREATE TABLE qrvMensagem (
  idMensagem {{ID}},
  idContrato INTEGER NOT NULL,
  dsMensagem TEXT NOT NULL,
  dtMensagem {{DATETIME}} NOT NULL,
  flAvisar SMALLINT NOT NULL DEFAULT 1,
  idPessoa INTEGER
);
CREATE INDEX ixQrvMensagemContrato ON qrvMensagem (idContrato, flAvisar);

-- Sales of a contract and their items, as far as the contract's record and history read them.
CREATE TABLE qrvVenda (
  idVenda {{ID}},
  cdVenda INTEGER,
  dtVenda {{DATETIME}},
  idContrato INTEGER,
  idFilial INTEGER,
  idUsuarioVende INTEGER,
  idFuncionario INTEGER,
  flCancelada SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixQrvVendaContrato ON qrvVenda (idContrato);
CREATE TABLE qrvItemVenda (
  idItemVenda {{ID}},
  idVenda INTEGER NOT NULL,
  idItem INTEGER NOT NULL,
  qtItem INTEGER NOT NULL DEFAULT 1,
  vlItem NUMERIC(19,4) NOT NULL DEFAULT 0
);
CREATE INDEX ixQrvItemVenda ON qrvItemVenda (idVenda);

-- The plan organisation's contracts as the cemetery reads them: the holder with the billing
-- address, the services (those of the cemetery flagged flQuorvanel) and the dependants.
ALTER TABLE cntContrato ADD COLUMN idPessoa INTEGER;
ALTER TABLE cntContrato ADD COLUMN idLogradouroCobra INTEGER;
ALTER TABLE cntContrato ADD COLUMN nnEnderecoCobra VARCHAR(10);
ALTER TABLE cntContrato ADD COLUMN dsComplementoCobra VARCHAR(100);
ALTER TABLE cntContrato ADD COLUMN dsPontoRefCobra VARCHAR(100);

CREATE TABLE cntServico (
  idServico {{ID}},
  nmServico VARCHAR(100) NOT NULL,
  flQuorvanel SMALLINT NOT NULL DEFAULT 0
);
CREATE TABLE cntServicoContrato (
  idServicoContrato {{ID}},
  idContrato INTEGER NOT NULL,
  idServico INTEGER NOT NULL,
  cdRefFim VARCHAR(7)
);
CREATE INDEX ixCntServicoContrato ON cntServicoContrato (idContrato);

CREATE TABLE tbgParentesco (
  idParentesco {{ID}},
  dsParentesco VARCHAR(50) NOT NULL
);
CREATE TABLE cntDependente (
  idDependente {{ID}},
  idContrato INTEGER NOT NULL,
  idPessoa INTEGER NOT NULL,
  idParentesco INTEGER,
  idLogradouroReside INTEGER,
  nnEnderecoReside VARCHAR(10),
  dsComplementoReside VARCHAR(100),
  dsPontoRefReside VARCHAR(100)
);
CREATE INDEX ixCntDependenteContrato ON cntDependente (idContrato);
