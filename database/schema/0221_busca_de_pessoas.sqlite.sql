-- Name search of persons on SQLite: a trigram full-text index over the folded name, kept by the
-- person procedures (rowid = idPessoa). A LIKE '%texto%' on it is answered from the index.
CREATE VIRTUAL TABLE ftsPessoaNome USING fts5(nmPessoaBusca, tokenize = 'trigram');

-- A searchable name per person: lower case without accents.
CREATE VIEW vwPessoaChar AS
SELECT rowid AS idPessoa, nmPessoaBusca AS nmPessoa FROM ftsPessoaNome;
