-- The folded names of cities, bairros, districts and streets also beside the names on their rows
-- (keptOnSqliteRow, platform/db/NameSearch.h): a term too short for the trigram index is compared on
-- the row the address lists read, as a scan of the names is, instead of in the copy and back by key.
-- The procedures keep the column (keepFoldedCopy); here it is filled for the rows already there.
ALTER TABLE tbgCidade ADD COLUMN nmCidadeSemAcento TEXT;
UPDATE tbgCidade SET nmCidadeSemAcento = fnSemAcento(nmCidade);
ALTER TABLE tbgBairro ADD COLUMN nmBairroSemAcento TEXT;
UPDATE tbgBairro SET nmBairroSemAcento = fnSemAcento(nmBairro);
ALTER TABLE tbgDistrito ADD COLUMN nmDistritoSemAcento TEXT;
UPDATE tbgDistrito SET nmDistritoSemAcento = fnSemAcento(nmDistrito);
ALTER TABLE tbgLogradouro ADD COLUMN nmLogradouroSemAcento TEXT;
UPDATE tbgLogradouro SET nmLogradouroSemAcento = fnSemAcento(nmLogradouro);
