-- The invoice record's satellites: invoice types, the links of an invoice to booklets, sales and
-- agreements, the change copy of every invoice write, and the views the invoice lists read.
-- cntFatura itself is shared with the plan system (0110).

CREATE TABLE cntTipoFatura (
  idTipoFatura INTEGER PRIMARY KEY,
  cdTipoFatura VARCHAR(10),
  nmTipoFatura VARCHAR(100) NOT NULL
);
INSERT INTO cntTipoFatura (idTipoFatura, cdTipoFatura, nmTipoFatura) VALUES (2, 'PLANO', 'Mensalidade de plano');
INSERT INTO cntTipoFatura (idTipoFatura, cdTipoFatura, nmTipoFatura) VALUES (10, 'MANUT', 'Parcela de manutenção');
INSERT INTO cntTipoFatura (idTipoFatura, cdTipoFatura, nmTipoFatura) VALUES (11, 'JAZIGO', 'Parcela de venda de jazigo');
INSERT INTO cntTipoFatura (idTipoFatura, cdTipoFatura, nmTipoFatura) VALUES (12, 'VENDA', 'Parcela de venda de produto');
INSERT INTO cntTipoFatura (idTipoFatura, cdTipoFatura, nmTipoFatura) VALUES (14, 'PLANO2', 'Mensalidade de plano (segundo tipo)');

CREATE INDEX ixcntFatura_Tipo ON cntFatura (idTipoFatura, flExcluida);

-- Yearly maintenance booklets of a concession contract and their installments; an invoice is in
-- one booklet at most.
CREATE TABLE qrvCarne (
  idCarne {{ID}},
  idContrato INTEGER NOT NULL,
  nnAnoCompetencia INTEGER NOT NULL,
  idParcelaUnica INTEGER,
  dtCadastro {{DATETIME}},
  idUsuario INTEGER
);
CREATE INDEX ixQrvCarneContrato ON qrvCarne (idContrato, nnAnoCompetencia);
CREATE TABLE qrvFaturaCarne (
  idFaturaCarne {{ID}},
  idCarne INTEGER NOT NULL REFERENCES qrvCarne (idCarne),
  idFatura INTEGER NOT NULL UNIQUE REFERENCES cntFatura (idFatura)
);
CREATE INDEX ixQrvFaturaCarne ON qrvFaturaCarne (idCarne);

-- Installments of a sale.
CREATE TABLE qrvFaturaVenda (
  idFaturaVenda {{ID}},
  idFatura INTEGER NOT NULL REFERENCES cntFatura (idFatura),
  idVenda INTEGER NOT NULL,
  idFormaPagamento INTEGER,
  nnDocumento VARCHAR(20)
);
CREATE INDEX ixQrvFaturaVendaFatura ON qrvFaturaVenda (idFatura);
CREATE INDEX ixQrvFaturaVendaVenda ON qrvFaturaVenda (idVenda);

-- An invoice included in a debt agreement: its new value and due date under that agreement.
CREATE TABLE qrvFaturaAcordo (
  idFaturaAcordo {{ID}},
  idFatura INTEGER NOT NULL REFERENCES cntFatura (idFatura),
  idAcordo INTEGER NOT NULL,
  vlFatura NUMERIC(19,4),
  dtVencimento {{DATETIME}},
  dtCancela {{DATETIME}}
);
CREATE INDEX ixQrvFaturaAcordoFatura ON qrvFaturaAcordo (idFatura, idAcordo);
CREATE INDEX ixQrvFaturaAcordoAcordo ON qrvFaturaAcordo (idAcordo);

-- The users with their names; the user's key is the user's person, given both as idUsuario and
-- as idPessoa.
CREATE VIEW vwUsuario AS
SELECT U.idPessoa AS idUsuario, U.idPessoa, U.nmLogin, P.nmPessoa AS nmUsuario, U.idFilial
FROM segUsuario U LEFT JOIN tbgPessoa P ON P.idPessoa = U.idPessoa;

-- Change copy: one row per insertion (I), change (U) and deletion (D) of an invoice, with the
-- invoice's values after that write, when and by which login. Written by the invoice procedures in
-- the same transaction as the write itself.
CREATE TABLE cntFaturaBAK (
  idBak {{ID}},
  cdOperacao CHAR(1) NOT NULL,
  dtSeguranca {{DATETIME}} NOT NULL,
  nmUsuarioSeguranca VARCHAR(50),
  idFatura INTEGER NOT NULL,
  idContrato INTEGER,
  cdReferencia VARCHAR(7),
  dtVencimento {{DATETIME}},
  dtPago {{DATETIME}},
  vlFatura NUMERIC(19,4),
  vlDesconto NUMERIC(19,4),
  vlPago NUMERIC(19,4),
  flPlano SMALLINT,
  idAcordo INTEGER,
  idPessoaBaixa INTEGER,
  idFilialBaixa INTEGER,
  idTipoFatura INTEGER,
  flExcluida SMALLINT,
  idArquivo INTEGER,
  dtAuditada {{DATETIME}},
  idUsuarioAudita INTEGER
);
CREATE INDEX ixCntFaturaBAKFatura ON cntFaturaBAK (idFatura, dtSeguranca);

CREATE VIEW vwCntFaturaBAK AS
SELECT B.idBak, B.cdOperacao, B.dtSeguranca, B.nmUsuarioSeguranca, UL.nmUsuario AS nmUsuarioDoLogin,
       B.idFatura, B.idContrato, CC.cdContrato, B.cdReferencia, B.dtVencimento, B.dtPago, B.vlFatura,
       B.vlDesconto, B.vlPago, B.flPlano, B.idAcordo, B.idPessoaBaixa, UB.nmUsuario AS UsuarioBaixa,
       B.idFilialBaixa, FB.nmFilial AS FilialBaixa, B.idTipoFatura, B.flExcluida, B.idArquivo,
       B.dtAuditada, B.idUsuarioAudita, UA.nmUsuario AS UsuarioAudita
FROM cntFaturaBAK B
LEFT JOIN vwUsuario UL ON UPPER(UL.nmLogin) = UPPER(B.nmUsuarioSeguranca)
LEFT JOIN vwUsuario UB ON UB.idUsuario = B.idPessoaBaixa
LEFT JOIN tbgFilial FB ON FB.idFilial = B.idFilialBaixa
LEFT JOIN vwUsuario UA ON UA.idUsuario = B.idUsuarioAudita
LEFT JOIN cntContrato CC ON CC.idContrato = B.idContrato;

-- vwFaturaComAcordoQuorvanel: the maintenance invoices (type 10) of concession contracts, as the
-- maintenance lists, the booklet prints and the agreements read them.
--
-- How an invoice attaches to its contract and booklet:
--  * a booklet installment through qrvFaturaCarne -> qrvCarne.idContrato (idCarne is the booklet);
--  * a maintenance invoice outside any booklet (the new installments of a negotiation) through the
--    contract key it was created with, cntFatura.idContrato, when that is a concession contract
--    (idCarne is then NULL).
--  ID is that concession contract (qrvContrato.idContrato).
--
-- How an agreement shows: a maintenance agreement creates no invoice; it gives each included invoice
-- a row of qrvFaturaAcordo with a new value and due date and sets cntFatura.idAcordo. While the
-- invoice is under that agreement (the row of qrvFaturaAcordo of its current idAcordo), the view
-- gives the agreement's due date and value as dtVencimento and vlFatura, and the invoice's own due
-- date always as dtVencimentoOriginal (and its own value as vlFaturaOriginal). Every other invoice
-- column is the invoice's.
CREATE VIEW vwFaturaComAcordoQuorvanel AS
SELECT F.idFatura, F.idContrato, F.cdReferencia,
       COALESCE(FA.dtVencimento, F.dtVencimento) AS dtVencimento, F.dtPago,
       COALESCE(FA.vlFatura, F.vlFatura) AS vlFatura, F.vlDesconto, F.vlPago, F.flPlano, F.idAcordo,
       F.idPessoaBaixa, F.idFilialBaixa, F.idTipoFatura, F.flExcluida, F.idArquivo, F.dtAuditada,
       F.idUsuarioAudita, C.idContrato AS ID, FC.idCarne, F.dtVencimento AS dtVencimentoOriginal,
       F.vlFatura AS vlFaturaOriginal
FROM cntFatura F
LEFT JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura
LEFT JOIN qrvCarne CA ON CA.idCarne = FC.idCarne
INNER JOIN qrvContrato C ON C.idContrato = COALESCE(CA.idContrato, F.idContrato)
LEFT JOIN qrvFaturaAcordo FA ON FA.idFatura = F.idFatura AND FA.idAcordo = F.idAcordo
  AND FA.idFaturaAcordo = (SELECT MAX(X.idFaturaAcordo) FROM qrvFaturaAcordo X
                           WHERE X.idFatura = F.idFatura AND X.idAcordo = F.idAcordo)
WHERE F.idTipoFatura = 10;
