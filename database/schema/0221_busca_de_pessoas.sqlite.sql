-- The registered names of persons searched without folding every row (platform/db/NameSearch.h): a
-- folded copy indexed by trigrams, its rowid the person's key, kept by the person procedures
-- (keepFoldedCopy); here it is filled for the rows already there.
CREATE VIRTUAL TABLE tbgPessoaSemAcento USING fts5(nome, tokenize = 'trigram', columnsize = 0);
INSERT INTO tbgPessoaSemAcento (rowid, nome)
  SELECT idPessoa, fnSemAcento(nmPessoa) FROM tbgPessoa WHERE nmPessoa IS NOT NULL;
INSERT INTO tbgPessoaSemAcento (tbgPessoaSemAcento) VALUES ('optimize');

-- A searchable name per person: the registered name in lower case without accents.
CREATE VIEW vwPessoaChar AS
SELECT rowid AS idPessoa, nome AS nmPessoa FROM tbgPessoaSemAcento;
