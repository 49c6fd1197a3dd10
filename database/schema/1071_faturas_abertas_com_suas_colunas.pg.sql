-- The open invoices by due date, carrying the columns the delinquency lists read of each (its key,
-- kind, own contract key, agreement, value and reference): the server reads the overdue ones from
-- this index alone, instead of fetching each from the table of every invoice. As on the embedded
-- engine (1041), it takes the place of the narrower index of open invoices.
DROP INDEX ixcntFatura_Abertas;
CREATE INDEX ixcntFatura_AbertasComColunas ON cntFatura (dtVencimento)
  INCLUDE (idFatura, idTipoFatura, idContrato, idAcordo, vlFatura, cdReferencia, dtPago, flExcluida)
  WHERE dtPago IS NULL AND flExcluida = 0;
