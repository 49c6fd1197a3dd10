-- The bank accounts of the REST slip routes and the credentials of the banks' web interfaces.

-- One account of the REST routes (2 to 4 Itaú, 5 BMP, 6 BV, 7 QI). idBanco is the slip route its
-- slips are stored under (26 to 28), cdBanco the bank's three-digit code at the head of the bar code;
-- idToken names the credential row of the bank's web interface (none: the slips go by file only).
CREATE TABLE finContaBancaria (
  idContaBancaria INTEGER PRIMARY KEY,
  idBanco INTEGER NOT NULL,
  cdBanco VARCHAR(3) NOT NULL,
  idToken INTEGER,
  nmLocalPag VARCHAR(90),
  nmCedente VARCHAR(50),
  cdCNPJ VARCHAR(20),
  cdCedente VARCHAR(20),
  cdEmpresa VARCHAR(20),
  cdAgencia VARCHAR(10),
  cdConta VARCHAR(20),
  nmEnderecoCedente VARCHAR(50),
  cdEspecieDoc VARCHAR(3),
  nnEspecieDoc INTEGER,
  cdAceite VARCHAR(1),
  cdCarteira VARCHAR(3),
  cdChavePIX VARCHAR(77),
  dsInstrucao1 VARCHAR(75),
  dsInstrucao2 VARCHAR(75),
  dsInstrucao3 VARCHAR(75),
  dsInstrucao4 VARCHAR(75),
  dsInstrucao5 VARCHAR(75),
  dsInstrucao6 VARCHAR(75)
);

-- The OAuth client credentials of a bank interface, the last token obtained and until when the
-- database server's clock takes it as valid, and the client certificate and its key (PEM texts) for
-- the interfaces that demand mutual TLS.
CREATE TABLE tbgTokenAPI (
  idToken {{ID}},
  client_id VARCHAR(50) NOT NULL,
  secret_id VARCHAR(255),
  token TEXT,
  dtToken {{DATETIME}},
  dsCertFile TEXT,
  dsKeyFile TEXT
);
CREATE UNIQUE INDEX ixTbgTokenAPIClient ON tbgTokenAPI (client_id);
