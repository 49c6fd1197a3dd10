-- The names of cities, bairros, districts and streets searched without folding every row
-- (platform/db/NameSearch.h): a folded copy of each, indexed by trigrams, its rowid the row's key.
-- The procedures keep it (keepFoldedCopy); here it is filled for the rows already there.
CREATE VIRTUAL TABLE tbgCidadeSemAcento USING fts5(nome, tokenize = 'trigram', columnsize = 0);
INSERT INTO tbgCidadeSemAcento (rowid, nome)
  SELECT idCidade, fnSemAcento(nmCidade) FROM tbgCidade WHERE nmCidade IS NOT NULL;
INSERT INTO tbgCidadeSemAcento (tbgCidadeSemAcento) VALUES ('optimize');

CREATE VIRTUAL TABLE tbgBairroSemAcento USING fts5(nome, tokenize = 'trigram', columnsize = 0);
INSERT INTO tbgBairroSemAcento (rowid, nome)
  SELECT idBairro, fnSemAcento(nmBairro) FROM tbgBairro WHERE nmBairro IS NOT NULL;
INSERT INTO tbgBairroSemAcento (tbgBairroSemAcento) VALUES ('optimize');

CREATE VIRTUAL TABLE tbgDistritoSemAcento USING fts5(nome, tokenize = 'trigram', columnsize = 0);
INSERT INTO tbgDistritoSemAcento (rowid, nome)
  SELECT idDistrito, fnSemAcento(nmDistrito) FROM tbgDistrito WHERE nmDistrito IS NOT NULL;
INSERT INTO tbgDistritoSemAcento (tbgDistritoSemAcento) VALUES ('optimize');

CREATE VIRTUAL TABLE tbgLogradouroSemAcento USING fts5(nome, tokenize = 'trigram', columnsize = 0);
INSERT INTO tbgLogradouroSemAcento (rowid, nome)
  SELECT idLogradouro, fnSemAcento(nmLogradouro) FROM tbgLogradouro WHERE nmLogradouro IS NOT NULL;
INSERT INTO tbgLogradouroSemAcento (tbgLogradouroSemAcento) VALUES ('optimize');
