-- Companies and branches, the parameter table, and the plan-contract, invoice, sale, coupon and
-- service-client tables the shared lookups read. The plan-contract system, the commercial program
-- and the promotions program own the cnt*, com* and promo* tables; here they have the columns this
-- program reads.

CREATE TABLE tbgEmpresa (
    idEmpresa {{ID}},
    nmRazaoSocial VARCHAR(150),
    nmFantasia VARCHAR(100),
    nmPlano VARCHAR(100),
    idLogomarca INTEGER,
    flDesativado SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE tbgFilial (
    idFilial {{ID}},
    nmFilial VARCHAR(100) NOT NULL,
    idEmpresa INTEGER REFERENCES tbgEmpresa (idEmpresa),
    idFilialAdministrativa INTEGER,
    idRamoDeAtividade INTEGER,
    idImagemLogo INTEGER,
    idLogradouro INTEGER,
    nnEndereco VARCHAR(20),
    idBanco INTEGER,
    cdCNPJ VARCHAR(14),
    cdTelefones VARCHAR(100),
    flDesativada SMALLINT NOT NULL DEFAULT 0
);

-- One typed setting per row, found by name (and optionally by vlInteger).
CREATE TABLE cntParametro (
    idParametro {{ID}},
    nmParametro VARCHAR(100),
    dsParametro VARCHAR(255),
    vlTexto VARCHAR(255),
    vlReal DOUBLE PRECISION,
    vlInteger INTEGER,
    vlData {{DATETIME}},
    vlBoolean SMALLINT,
    vlMemo TEXT,
    idUsuario INTEGER
);
CREATE INDEX ixCntParametroNome ON cntParametro (nmParametro);

CREATE TABLE cntContrato (
    idContrato {{ID}},
    cdContrato INTEGER NOT NULL
);
CREATE INDEX ixCntContratoCodigo ON cntContrato (cdContrato);

CREATE TABLE cntFatura (
  idFatura {{ID}},
  idContrato INTEGER,
  cdReferencia VARCHAR(7),
  dtVencimento {{DATETIME}},
  dtPago {{DATETIME}},
  vlFatura NUMERIC(19,4) NOT NULL DEFAULT 0,
  vlDesconto NUMERIC(19,4) DEFAULT 0,
  vlPago NUMERIC(19,4),
  flPlano SMALLINT NOT NULL DEFAULT 0,
  idAcordo INTEGER,
  idPessoaBaixa INTEGER,
  idFilialBaixa INTEGER,
  idTipoFatura INTEGER,
  flExcluida SMALLINT NOT NULL DEFAULT 0,
  idArquivo INTEGER,
  dtAuditada {{DATETIME}},
  idUsuarioAudita INTEGER
);
CREATE INDEX ixcntFatura_idContrato ON cntFatura (idContrato);
CREATE INDEX ixcntFatura_dtVencimento ON cntFatura (dtVencimento);

-- Invoices of the commercial program's sales, and the sales it keeps active.
CREATE TABLE comFaturaVenda (
    idFatura INTEGER NOT NULL,
    idVenda INTEGER NOT NULL,
    PRIMARY KEY (idFatura, idVenda)
);
CREATE TABLE vwComVendaAtivas (
    idVenda INTEGER PRIMARY KEY,
    cdContrato INTEGER
);

CREATE TABLE promoCPCupom (
    idCupom {{ID}},
    idTipoCupom INTEGER NOT NULL,
    cdContrato INTEGER,
    cdBaixa VARCHAR(100)
);

-- The persons of an individually billed service of a plan contract.
CREATE TABLE cntServicoCliente (
    idContrato INTEGER NOT NULL,
    idServico INTEGER NOT NULL,
    idPessoa INTEGER NOT NULL,
    PRIMARY KEY (idContrato, idServico, idPessoa)
);
