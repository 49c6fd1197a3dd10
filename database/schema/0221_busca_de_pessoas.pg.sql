-- Name search of persons on PostgreSQL: a trigram index over the folded name kept by the person
-- procedures. A LIKE '%texto%' on it is answered from the index.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX ixPessoaBuscaTrigrama ON tbgPessoa USING gin (nmPessoaBusca gin_trgm_ops);

-- A searchable name per person: lower case without accents.
CREATE VIEW vwPessoaChar AS
SELECT idPessoa, nmPessoaBusca AS nmPessoa FROM tbgPessoa;
