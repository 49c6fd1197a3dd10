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

-- Automatic debits per debit bank (1 Caixa, 2 Bradesco, 3 Itaú, 4 Banco do Brasil), their
-- remittance movements and their processed return lines.

CREATE TABLE caixaDebito (
  idDebito {{ID}},
  idFatura INTEGER NOT NULL,
  cdContaBancoDebito VARCHAR(30),
  dtGerado {{DATETIME}},
  dtVencimento {{DATETIME}},
  vlDebito NUMERIC(19,4),
  idUsuario INTEGER
);
CREATE INDEX ixcaixaDebitoFatura ON caixaDebito (idFatura);
CREATE TABLE caixaDebitoArquivoRemessa (
  idDebitoArquivoRemessa {{ID}},
  idDebito INTEGER NOT NULL,
  idArquivoRemessa INTEGER,
  cdMovimento VARCHAR(1) NOT NULL,
  dtMovimento {{DATETIME}},
  idUsuarioMovimento INTEGER
);
CREATE INDEX ixcaixaDebitoArquivoRemessa ON caixaDebitoArquivoRemessa (idDebito);
CREATE TABLE caixaDebitoArquivoRetorno (
  idDebitoArquivoRetorno {{ID}},
  idDebito INTEGER NOT NULL,
  idArquivoRetorno INTEGER,
  dtProcessamentoRetorno {{DATETIME}},
  dtPagoRetorno {{DATETIME}},
  vlLiquidoRetorno NUMERIC(19,4),
  flDebitoPago SMALLINT NOT NULL DEFAULT 0,
  idUsuarioProcessa INTEGER
);
CREATE INDEX ixcaixaDebitoArquivoRetorno ON caixaDebitoArquivoRetorno (idDebito);

CREATE TABLE braDebito (
  idDebito {{ID}},
  idFatura INTEGER NOT NULL,
  cdContaBancoDebito VARCHAR(30),
  dtGerado {{DATETIME}},
  dtVencimento {{DATETIME}},
  vlDebito NUMERIC(19,4),
  idUsuario INTEGER
);
CREATE INDEX ixbraDebitoFatura ON braDebito (idFatura);
CREATE TABLE braDebitoArquivoRemessa (
  idDebitoArquivoRemessa {{ID}},
  idDebito INTEGER NOT NULL,
  idArquivoRemessa INTEGER,
  cdMovimento VARCHAR(1) NOT NULL,
  dtMovimento {{DATETIME}},
  idUsuarioMovimento INTEGER
);
CREATE INDEX ixbraDebitoArquivoRemessa ON braDebitoArquivoRemessa (idDebito);
CREATE TABLE braDebitoArquivoRetorno (
  idDebitoArquivoRetorno {{ID}},
  idDebito INTEGER NOT NULL,
  idArquivoRetorno INTEGER,
  dtProcessamentoRetorno {{DATETIME}},
  dtPagoRetorno {{DATETIME}},
  vlLiquidoRetorno NUMERIC(19,4),
  flDebitoPago SMALLINT NOT NULL DEFAULT 0,
  idUsuarioProcessa INTEGER
);
CREATE INDEX ixbraDebitoArquivoRetorno ON braDebitoArquivoRetorno (idDebito);

CREATE TABLE itauDebito (
  idDebito {{ID}},
  idFatura INTEGER NOT NULL,
  cdContaBancoDebito VARCHAR(30),
  dtGerado {{DATETIME}},
  dtVencimento {{DATETIME}},
  vlDebito NUMERIC(19,4),
  idUsuario INTEGER
);
CREATE INDEX ixitauDebitoFatura ON itauDebito (idFatura);
CREATE TABLE itauDebitoArquivoRemessa (
  idDebitoArquivoRemessa {{ID}},
  idDebito INTEGER NOT NULL,
  idArquivoRemessa INTEGER,
  cdMovimento VARCHAR(1) NOT NULL,
  dtMovimento {{DATETIME}},
  idUsuarioMovimento INTEGER
);
CREATE INDEX ixitauDebitoArquivoRemessa ON itauDebitoArquivoRemessa (idDebito);
CREATE TABLE itauDebitoArquivoRetorno (
  idDebitoArquivoRetorno {{ID}},
  idDebito INTEGER NOT NULL,
  idArquivoRetorno INTEGER,
  dtProcessamentoRetorno {{DATETIME}},
  dtPagoRetorno {{DATETIME}},
  vlLiquidoRetorno NUMERIC(19,4),
  flDebitoPago SMALLINT NOT NULL DEFAULT 0,
  idUsuarioProcessa INTEGER
);
CREATE INDEX ixitauDebitoArquivoRetorno ON itauDebitoArquivoRetorno (idDebito);

CREATE TABLE bbDebito (
  idDebito {{ID}},
  idFatura INTEGER NOT NULL,
  cdContaBancoDebito VARCHAR(30),
  dtGerado {{DATETIME}},
  dtVencimento {{DATETIME}},
  vlDebito NUMERIC(19,4),
  idUsuario INTEGER
);
CREATE INDEX ixbbDebitoFatura ON bbDebito (idFatura);
CREATE TABLE bbDebitoArquivoRemessa (
  idDebitoArquivoRemessa {{ID}},
  idDebito INTEGER NOT NULL,
  idArquivoRemessa INTEGER,
  cdMovimento VARCHAR(1) NOT NULL,
  dtMovimento {{DATETIME}},
  idUsuarioMovimento INTEGER
);
CREATE INDEX ixbbDebitoArquivoRemessa ON bbDebitoArquivoRemessa (idDebito);
CREATE TABLE bbDebitoArquivoRetorno (
  idDebitoArquivoRetorno {{ID}},
  idDebito INTEGER NOT NULL,
  idArquivoRetorno INTEGER,
  dtProcessamentoRetorno {{DATETIME}},
  dtPagoRetorno {{DATETIME}},
  vlLiquidoRetorno NUMERIC(19,4),
  flDebitoPago SMALLINT NOT NULL DEFAULT 0,
  idUsuarioProcessa INTEGER
);
CREATE INDEX ixbbDebitoArquivoRetorno ON bbDebitoArquivoRetorno (idDebito);

CREATE VIEW vwDebitoUnificado AS
SELECT 1 AS idBancoDebito, 'CAIXA' AS BancoDebito, D.idDebito, D.idFatura, D.cdContaBancoDebito, D.dtGerado
FROM caixaDebito D
UNION ALL
SELECT 2 AS idBancoDebito, 'BRADESCO' AS BancoDebito, D.idDebito, D.idFatura, D.cdContaBancoDebito, D.dtGerado
FROM braDebito D
UNION ALL
SELECT 3 AS idBancoDebito, 'ITAU' AS BancoDebito, D.idDebito, D.idFatura, D.cdContaBancoDebito, D.dtGerado
FROM itauDebito D
UNION ALL
SELECT 4 AS idBancoDebito, 'B.BRASIL' AS BancoDebito, D.idDebito, D.idFatura, D.cdContaBancoDebito, D.dtGerado
FROM bbDebito D;

-- The last automatic debit of each invoice (latest generation; then the higher bank and key).
CREATE VIEW vwUltimoDebitoUnificado AS
SELECT U.idFatura, U.idDebito, U.BancoDebito, U.idBancoDebito, U.cdContaBancoDebito,
       CASE WHEN U.idBancoDebito = 1 THEN U.idDebito END AS idDebitoCaixa,
       CASE WHEN U.idBancoDebito = 2 THEN U.idDebito END AS idDebitoBradesco,
       CASE WHEN U.idBancoDebito = 3 THEN U.idDebito END AS idDebitoItau,
       CASE WHEN U.idBancoDebito = 4 THEN U.idDebito END AS idDebitoBB
FROM vwDebitoUnificado U
WHERE NOT EXISTS (SELECT 1 FROM vwDebitoUnificado O
                  WHERE O.idFatura = U.idFatura
                    AND (COALESCE(O.dtGerado, '1900-01-01 00:00:00') > COALESCE(U.dtGerado, '1900-01-01 00:00:00')
                         OR (COALESCE(O.dtGerado, '1900-01-01 00:00:00') = COALESCE(U.dtGerado, '1900-01-01 00:00:00')
                             AND (O.idBancoDebito > U.idBancoDebito
                                  OR (O.idBancoDebito = U.idBancoDebito AND O.idDebito > U.idDebito)))));

-- Every processed return line of an automatic debit, with the debit's invoice.
CREATE VIEW vwDebito AS
SELECT R.idDebitoArquivoRetorno, 1 AS idBancoDebito, D.idDebito, D.idFatura, R.dtProcessamentoRetorno,
       R.dtPagoRetorno, R.vlLiquidoRetorno, R.flDebitoPago, R.idUsuarioProcessa
FROM caixaDebitoArquivoRetorno R INNER JOIN caixaDebito D ON D.idDebito = R.idDebito
UNION ALL
SELECT R.idDebitoArquivoRetorno, 2 AS idBancoDebito, D.idDebito, D.idFatura, R.dtProcessamentoRetorno,
       R.dtPagoRetorno, R.vlLiquidoRetorno, R.flDebitoPago, R.idUsuarioProcessa
FROM braDebitoArquivoRetorno R INNER JOIN braDebito D ON D.idDebito = R.idDebito
UNION ALL
SELECT R.idDebitoArquivoRetorno, 3 AS idBancoDebito, D.idDebito, D.idFatura, R.dtProcessamentoRetorno,
       R.dtPagoRetorno, R.vlLiquidoRetorno, R.flDebitoPago, R.idUsuarioProcessa
FROM itauDebitoArquivoRetorno R INNER JOIN itauDebito D ON D.idDebito = R.idDebito
UNION ALL
SELECT R.idDebitoArquivoRetorno, 4 AS idBancoDebito, D.idDebito, D.idFatura, R.dtProcessamentoRetorno,
       R.dtPagoRetorno, R.vlLiquidoRetorno, R.flDebitoPago, R.idUsuarioProcessa
FROM bbDebitoArquivoRetorno R INNER JOIN bbDebito D ON D.idDebito = R.idDebito;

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
