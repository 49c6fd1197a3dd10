-- The trigram indexes of the folded names keep at most 64 kB of entries waiting in their pending
-- list (instead of the server's 4 MB): every search reads that list whole, row by row, so after a
-- load of many persons or streets a search for a rare name took milliseconds until the next vacuum.
-- Inserts still reach the index in batches.
ALTER INDEX ixPessoaNomeSemAcento SET (gin_pending_list_limit = 64);
ALTER INDEX ixLogradouroNomeSemAcento SET (gin_pending_list_limit = 64);
ALTER INDEX ixBairroNomeSemAcento SET (gin_pending_list_limit = 64);
ALTER INDEX ixCidadeNomeSemAcento SET (gin_pending_list_limit = 64);
ALTER INDEX ixDistritoNomeSemAcento SET (gin_pending_list_limit = 64);
