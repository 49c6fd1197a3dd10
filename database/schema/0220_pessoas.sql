-- The person record of the whole system: a common part (tbgPessoa) and either a natural-person part
-- (tbgPessoaFisica) or a legal-person part (tbgPessoaJuridica) under the same key idPessoa. Persons
-- are written only through the person procedures (records/procedures/Pessoa*.cpp), which also keep
-- nmPessoaOrdem, the registered name in lower case without accents that person lists are ordered by,
-- and the folded copy name searches use (0221_busca_de_pessoas.*).

CREATE TABLE tbgGenero (
    idGenero SMALLINT PRIMARY KEY,
    dsGenero VARCHAR(30) NOT NULL
);
INSERT INTO tbgGenero (idGenero, dsGenero) VALUES (1, 'MASCULINO');
INSERT INTO tbgGenero (idGenero, dsGenero) VALUES (2, 'FEMININO');

-- nmPessoa is the registered name (a legal person's trade name); cdFoneSMS the mobile for text
-- messages, 11 digits without punctuation (empty text when not informed).
CREATE TABLE tbgPessoa (
    idPessoa {{ID}},
    nmPessoa VARCHAR(60) NOT NULL,
    nmPessoaOrdem VARCHAR(60),
    flPessoaFisica SMALLINT NOT NULL DEFAULT 1,
    cdTelefones VARCHAR(200),
    cdFoneSMS VARCHAR(11),
    dsEmail VARCHAR(70),
    dtCadastro {{DATETIME}},
    dtAlteracao {{DATETIME}},
    nmUsuarioAlteracao VARCHAR(50)
);
-- Lists are ordered by the folded name, as a Brazilian reader expects.
CREATE INDEX ixPessoaOrdem ON tbgPessoa (nmPessoaOrdem);

-- cdCPF: 11 digits without punctuation, NULL when not informed. flMasculino is the older form of the
-- gender, kept in step with idGenero (1 male, 2 female) by the procedures.
CREATE TABLE tbgPessoaFisica (
    idPessoa INTEGER PRIMARY KEY,
    cdCPF VARCHAR(11),
    cdRG VARCHAR(20),
    dtNascimento {{DATETIME}},
    dtFalecimento {{DATETIME}},
    flMasculino SMALLINT,
    dsApelido VARCHAR(30),
    idEstadoCivil INTEGER,
    idProfissao INTEGER,
    idReligiao INTEGER,
    idTipoAposentadoria INTEGER,
    idCidadeNascimento INTEGER,
    dsNomeSocial VARCHAR(100),
    idGenero SMALLINT
);
CREATE INDEX ixPessoaFisicaCPF ON tbgPessoaFisica (cdCPF);

-- cdCNPJ: 14 characters without punctuation, digits or (the first 12) upper-case letters (empty text
-- when not informed). The customer area's login:
-- the e-mail of the person in charge and dsSenha, the MD5 digest of the password (never the text).
CREATE TABLE tbgPessoaJuridica (
    idPessoa INTEGER PRIMARY KEY,
    nmRazaoSocial VARCHAR(70),
    cdCNPJ VARCHAR(14),
    dsEmailResponsavel VARCHAR(70),
    dsSenha VARCHAR(100)
);
CREATE INDEX ixPessoaJuridicaCNPJ ON tbgPessoaJuridica (cdCNPJ);

-- Last wishes: the answers to the ten questions of the last-wishes window, one row per person.
CREATE TABLE tbgUltimoDesejo (
    idPessoa INTEGER PRIMARY KEY,
    dsMusica TEXT,
    dsRoupa TEXT,
    dsQuorvanel TEXT,
    dsPessoaVelorio TEXT,
    dsPadre TEXT,
    dsFlores TEXT,
    dsMensagem TEXT,
    dsVelorio TEXT,
    dsOracao TEXT,
    dsOutros TEXT,
    nmPessoaAvisada TEXT,
    dtRegistro {{DATETIME}},
    dtAviso {{DATETIME}}
);

-- Every person with both parts. nmPessoa is the name lists present (the social name when there is
-- one), nmPessoaOriginal the name as registered; a legal person has its corporate name and CNPJ.
CREATE VIEW vwPessoa AS
SELECT P.idPessoa,
       COALESCE(PF.dsNomeSocial, P.nmPessoa) AS nmPessoa,
       P.nmPessoa AS nmPessoaOriginal,
       P.nmPessoaOrdem,
       PF.dsNomeSocial, PF.dsApelido, PF.idGenero,
       P.cdTelefones, P.cdFoneSMS, P.dsEmail,
       PF.dtNascimento, PF.dtFalecimento, PF.cdCPF, PF.cdRG, PF.flMasculino,
       P.flPessoaFisica,
       PF.idEstadoCivil, PF.idProfissao, PF.idTipoAposentadoria, PF.idCidadeNascimento, PF.idReligiao,
       PJ.nmRazaoSocial, PJ.cdCNPJ, PJ.dsEmailResponsavel
  FROM tbgPessoa P
  LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa
  LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa;

-- The common part as it is stored.
CREATE VIEW vwTbgPessoa AS
SELECT idPessoa, nmPessoa, flPessoaFisica, cdTelefones, cdFoneSMS, dsEmail FROM tbgPessoa;
