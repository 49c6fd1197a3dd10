-- Debt agreements on the overdue invoices of a contract (idContrato) or of a sale (idVenda). The
-- invoices an agreement takes are linked through qrvFaturaAcordo (0500). Here with the columns the
-- collection reports read; the agreement windows add theirs.
CREATE TABLE qrvAcordo (
  idAcordo {{ID}},
  idContrato INTEGER,
  idVenda INTEGER
);
CREATE INDEX ixQrvAcordoContrato ON qrvAcordo (idContrato);
CREATE INDEX ixQrvAcordoVenda ON qrvAcordo (idVenda);
