-- How many persons have a mobile number of 11 digits ("Com Fone SMS" of the delinquency lists): with
-- no statistics on the expression the server guessed a few hundred where nearly every person has
-- one, and chose for the lists' many rows plans made for a few.
CREATE STATISTICS IF NOT EXISTS stTbgPessoaFoneSMS ON (LENGTH(cdFoneSMS)) FROM tbgPessoa;
