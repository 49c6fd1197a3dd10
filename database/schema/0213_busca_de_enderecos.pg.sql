-- The names of cities, bairros, districts and streets searched without folding every row
-- (platform/db/NameSearch.h): trigram indexes on the folded names, on exactly the expression the
-- search conditions use.
CREATE INDEX ixCidadeNomeSemAcento ON tbgCidade USING gin (fnSemAcento(nmCidade) public.gin_trgm_ops);
CREATE INDEX ixBairroNomeSemAcento ON tbgBairro USING gin (fnSemAcento(nmBairro) public.gin_trgm_ops);
CREATE INDEX ixDistritoNomeSemAcento ON tbgDistrito USING gin (fnSemAcento(nmDistrito) public.gin_trgm_ops);
CREATE INDEX ixLogradouroNomeSemAcento ON tbgLogradouro USING gin (fnSemAcento(nmLogradouro) public.gin_trgm_ops);
