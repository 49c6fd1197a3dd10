-- What the contract register lists beside the contract record: the banks of the slips, the
-- collectors (persons that are representatives of a branch, by representative type) and the
-- attorneys named on a contract, which the register's search by attorney reads.

-- Banks by their FEBRABAN number; flInativo 1 hides a bank from the lists.
CREATE TABLE tbgBanco (
  idBanco INTEGER PRIMARY KEY,
  nmBanco VARCHAR(60) NOT NULL,
  flInativo SMALLINT NOT NULL DEFAULT 0
);

-- A person acting for the company (collector, salesperson, ...).
CREATE TABLE cntRepresentante (
  idRepresentante {{ID}},
  idPessoa INTEGER NOT NULL
);
CREATE INDEX ixCntRepresentantePessoa ON cntRepresentante (idPessoa);

-- The types a representative acts as in a branch (5: collector).
CREATE TABLE fidRepresentanteTipoFilial (
  idRepresentante INTEGER NOT NULL,
  idTipoRepresentante INTEGER NOT NULL,
  idFilial INTEGER NOT NULL
);
CREATE INDEX ixRepresentanteTipoFilial ON fidRepresentanteTipoFilial (idFilial, idTipoRepresentante);

-- Attorneys of a contract.
CREATE TABLE qrvProcuradorContrato (
  idProcuradorContrato {{ID}},
  idContrato INTEGER NOT NULL,
  idProcurador INTEGER NOT NULL
);
CREATE INDEX ixProcuradorContrato ON qrvProcuradorContrato (idContrato);
CREATE INDEX ixProcuradorContratoProcurador ON qrvProcuradorContrato (idProcurador);

-- The register's searches by plot code and by holder.
CREATE INDEX ixJazigoCodigo ON qrvJazigo (cdJazigo);
