-- The folded names are stored beside the names (platform/db/NameSearch.h): the server computes them
-- with fnSemAcento on every write, whoever writes, and the trigram indexes move onto them. A search
-- then never folds a row again: neither to recheck what the index found nor to scan for a term too
-- short for trigrams.
ALTER TABLE tbgPessoa ADD COLUMN nmPessoaSemAcento TEXT GENERATED ALWAYS AS (fnSemAcento(nmPessoa)) STORED;
DROP INDEX ixPessoaNomeSemAcento;
CREATE INDEX ixPessoaNomeSemAcento ON tbgPessoa USING gin (nmPessoaSemAcento public.gin_trgm_ops);
CREATE OR REPLACE VIEW vwPessoaChar AS
SELECT idPessoa, nmPessoaSemAcento AS nmPessoa FROM tbgPessoa;

ALTER TABLE tbgCidade ADD COLUMN nmCidadeSemAcento TEXT GENERATED ALWAYS AS (fnSemAcento(nmCidade)) STORED;
DROP INDEX ixCidadeNomeSemAcento;
CREATE INDEX ixCidadeNomeSemAcento ON tbgCidade USING gin (nmCidadeSemAcento public.gin_trgm_ops);

ALTER TABLE tbgBairro ADD COLUMN nmBairroSemAcento TEXT GENERATED ALWAYS AS (fnSemAcento(nmBairro)) STORED;
DROP INDEX ixBairroNomeSemAcento;
CREATE INDEX ixBairroNomeSemAcento ON tbgBairro USING gin (nmBairroSemAcento public.gin_trgm_ops);

ALTER TABLE tbgDistrito ADD COLUMN nmDistritoSemAcento TEXT GENERATED ALWAYS AS (fnSemAcento(nmDistrito)) STORED;
DROP INDEX ixDistritoNomeSemAcento;
CREATE INDEX ixDistritoNomeSemAcento ON tbgDistrito USING gin (nmDistritoSemAcento public.gin_trgm_ops);

ALTER TABLE tbgLogradouro ADD COLUMN nmLogradouroSemAcento TEXT GENERATED ALWAYS AS (fnSemAcento(nmLogradouro)) STORED;
DROP INDEX ixLogradouroNomeSemAcento;
CREATE INDEX ixLogradouroNomeSemAcento ON tbgLogradouro USING gin (nmLogradouroSemAcento public.gin_trgm_ops);
