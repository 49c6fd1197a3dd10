-- The charges of an invoice as the invoice windows read them: bank slips of every bank table,
-- automatic debits, card recurrences, direct card sales and receipts at correspondent points, with
-- the returns that paid them. The slip and debit routines, the recurrence gateway and the bank
-- returns write these tables.
--
-- The slip tables (one per bank route: the slip and the invoice it charges, its remittance movements,
-- its processed return lines with flBoletoPago 1 when that line paid it) and the views over them
-- (vwBoletoUnificado, vwBoleto, vwUltimoBoletoUnificado) are made from the slip routes of
-- banking/RotasDeBoleto.cpp when the program is built (0512_visoes_de_boleto.sql). The routes 26 to
-- 28 share finBoleto, told apart by idBanco.

-- The automatic debits per debit bank (1 Caixa, 2 Bradesco, 3 Itaú, 4 Banco do Brasil) with their
-- remittance movements and processed return lines, and the views over them (vwDebitoUnificado,
-- vwUltimoDebitoUnificado, vwDebito), are made the same way from the debit banks of
-- banking/RotasDeBoleto.cpp.

-- Card recurrences: the recurrence of a contract at the card gateway, its invoices (the transaction
-- that paid each one, when one did) and its exchanges with the gateway; responseCode '0' is an
-- approved charge.
CREATE TABLE cntRecorrencia (
  idRecorrencia {{ID}},
  idContrato INTEGER,
  orderID VARCHAR(50),
  cdNumeroCartao VARCHAR(20),
  dtCadastro {{DATETIME}},
  dtCancelado {{DATETIME}},
  idUsuario INTEGER
);
CREATE TABLE cntRecorrenciaTransacao (
  idRecorrenciaTransacao {{ID}},
  idRecorrencia INTEGER NOT NULL,
  command VARCHAR(30),
  authCode VARCHAR(30),
  orderID VARCHAR(50),
  transactionID VARCHAR(30),
  transactionTimestamp VARCHAR(23),
  responseCode VARCHAR(30),
  returnCode VARCHAR(30),
  responseMessage VARCHAR(30),
  errorMessage VARCHAR(300),
  processorTransactionID VARCHAR(30),
  processorReferenceNumber VARCHAR(30),
  dtTransacao {{DATETIME}},
  dtGerado {{DATETIME}},
  idUsuario INTEGER,
  flCancelamento SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixCntRecorrenciaTransacao ON cntRecorrenciaTransacao (idRecorrencia);
CREATE TABLE cntFaturaRecorrencia (
  idFaturaRecorrencia {{ID}},
  idFatura INTEGER NOT NULL,
  idRecorrencia INTEGER NOT NULL,
  idRecorrenciaTransacao INTEGER,
  vlPago NUMERIC(19,4)
);
CREATE INDEX ixCntFaturaRecorrencia ON cntFaturaRecorrencia (idFatura);

-- A card charge of an invoice through the charge transaction that paid it.
CREATE VIEW vwRecorrencia AS
SELECT T.idRecorrenciaTransacao, FR.idFatura, T.idRecorrencia, T.dtGerado, T.dtTransacao,
       FR.vlPago AS vlRecorrencia,
       CASE WHEN T.responseCode = '0' AND T.flCancelamento = 0 THEN 1 ELSE 0 END AS flRecorrenciaPago,
       U.nmLogin, U.nmUsuario
FROM cntFaturaRecorrencia FR
INNER JOIN cntRecorrenciaTransacao T ON T.idRecorrenciaTransacao = FR.idRecorrenciaTransacao
LEFT JOIN vwUsuario U ON U.idUsuario = T.idUsuario;

-- Direct card sales (payment links): the sale, its invoices and its exchanges with the gateway.
CREATE TABLE cntVendaDireta (
  idVendaDireta {{ID}},
  cdNumeroCartao VARCHAR(20),
  dtCadastro {{DATETIME}},
  idUsuario INTEGER
);
CREATE TABLE cntFaturaVendaDireta (
  idFaturaVendaDireta {{ID}},
  idFatura INTEGER NOT NULL,
  idVendaDireta INTEGER NOT NULL,
  dtPago {{DATETIME}},
  vlPago NUMERIC(19,4)
);
CREATE INDEX ixCntFaturaVendaDireta ON cntFaturaVendaDireta (idFatura);
CREATE TABLE cntVendaDiretaTransacao (
  idVendaDiretaTransacao {{ID}},
  idVendaDireta INTEGER NOT NULL,
  responseCode VARCHAR(30),
  transactionID VARCHAR(30),
  dtTransacao {{DATETIME}},
  dtGerado {{DATETIME}},
  idUsuario INTEGER
);
CREATE INDEX ixCntVendaDiretaTransacao ON cntVendaDiretaTransacao (idVendaDireta);

CREATE VIEW vwVendaDireta AS
SELECT T.idVendaDiretaTransacao, FV.idFatura, T.idVendaDireta, T.dtGerado, T.dtTransacao,
       FV.vlPago AS vlVendaDireta,
       CASE WHEN T.responseCode = '0' THEN 1 ELSE 0 END AS flVendaDiretaPago,
       U.nmLogin, U.nmUsuario
FROM cntFaturaVendaDireta FV
INNER JOIN cntVendaDiretaTransacao T ON T.idVendaDireta = FV.idVendaDireta
LEFT JOIN vwUsuario U ON U.idUsuario = T.idUsuario;

-- Receipts of a slip at a correspondent collection point: when, by whom and at which branch.
CREATE TABLE cntBoletosRecebidos (
  idBoletosRecebidos {{ID}},
  idFatura INTEGER NOT NULL,
  dtSeguranca {{DATETIME}} NOT NULL,
  dtRecebimento {{DATETIME}},
  vlRecebido NUMERIC(19,4),
  idUsuario INTEGER,
  idFilial INTEGER
);
CREATE INDEX ixCntBoletosRecebidos ON cntBoletosRecebidos (idFatura);
