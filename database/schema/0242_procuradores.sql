-- Attorneys of contract holders and funeral events, and the lawyers named on a contract's
-- extrajudicial notices. An attorney's address is free text, not a street of the address registers.

CREATE TABLE qrvProcurador (
  idProcurador {{ID}},
  nmProcurador VARCHAR(150) NOT NULL,
  cdCPFProcurador VARCHAR(11),
  cdRGProcurador VARCHAR(50),
  cdFoneProcurador VARCHAR(50),
  nmLogradouroProcurador VARCHAR(150),
  nnLogradouroProcurador VARCHAR(5),
  nmBairroProcurador VARCHAR(50),
  nmCidadeProcurador VARCHAR(50),
  nmNacionalidade VARCHAR(50),
  idEstadoCivil INTEGER,
  idProfissao INTEGER
);
CREATE INDEX ixQrvProcuradorCPF ON qrvProcurador (cdCPFProcurador);

CREATE TABLE qrvAdvogadoProcurador (
  idAdvogadoProcurador {{ID}},
  nmAdvogadoProcurador VARCHAR(100) NOT NULL,
  dsOAB VARCHAR(50)
);
