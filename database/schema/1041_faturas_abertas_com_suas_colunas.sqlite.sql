-- The open invoices by due date, with the columns the delinquency lists read of each (its kind, its
-- own contract key, its agreement, value and reference): the embedded engine reads the overdue ones
-- from this index alone, instead of looking each up again in the table of every invoice. It takes
-- the place of the narrower index of open invoices, whose searches it answers as well.
DROP INDEX IF EXISTS ixcntFatura_Abertas;
CREATE INDEX ixcntFatura_AbertasComColunas ON cntFatura (dtVencimento, idTipoFatura, idContrato, idAcordo, vlFatura, cdReferencia, dtPago, flExcluida)
  WHERE dtPago IS NULL AND flExcluida = 0;
-- An invoice's booklet read from the index of its key alone.
CREATE INDEX ixQrvFaturaCarneFaturaCarne ON qrvFaturaCarne (idFatura, idCarne);
