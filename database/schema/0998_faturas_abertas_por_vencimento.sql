-- The open invoices (live, without a payment date) by due date: the delinquency reports and lists
-- find the overdue ones among these few instead of among every invoice of the contracts they read.
CREATE INDEX ixcntFatura_Abertas ON cntFatura (dtVencimento) WHERE dtPago IS NULL AND flExcluida = 0;
-- The open invoices an agreement holds, whose due date is the agreement's.
CREATE INDEX ixcntFatura_AbertasEmAcordo ON cntFatura (idAcordo) WHERE dtPago IS NULL AND flExcluida = 0 AND idAcordo IS NOT NULL;
