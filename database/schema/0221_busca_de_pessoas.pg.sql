-- The registered names of persons searched without folding every row (platform/db/NameSearch.h): a
-- trigram index on exactly the expression the search conditions use.
CREATE INDEX ixPessoaNomeSemAcento ON tbgPessoa USING gin (fnSemAcento(nmPessoa) public.gin_trgm_ops);

-- A searchable name per person: the registered name in lower case without accents.
CREATE VIEW vwPessoaChar AS
SELECT idPessoa, fnSemAcento(nmPessoa) AS nmPessoa FROM tbgPessoa;
