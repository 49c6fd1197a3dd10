-- The files of a contract. Attachments (qrvAnexoContrato) are objects of the attachment bucket, under
-- "Quorvanel/" + dsCaminho, written through SPIqrvAnexoContrato; the pre-sale files
-- (qrvArquivoContrato) are published on the group's web server, dsCaminho being a full https address
-- or a path below its pre-sale attachment folder.
CREATE TABLE qrvAnexoContrato (
  idArquivo {{ID}},
  idTipoAnexo INTEGER NOT NULL REFERENCES qrvTipoAnexo (idTipoAnexo),
  idContrato INTEGER NOT NULL,
  dsCaminho VARCHAR(150) NOT NULL,
  dtAnexo {{DATETIME}} NOT NULL,
  nmFuncionario VARCHAR(150),
  dsObservacao VARCHAR(300)
);
CREATE INDEX ixQrvAnexoContrato ON qrvAnexoContrato (idContrato);

CREATE TABLE qrvArquivoContrato (
  idArquivoContrato {{ID}},
  idContrato INTEGER NOT NULL,
  dsCaminho VARCHAR(300) NOT NULL
);
CREATE INDEX ixQrvArquivoContrato ON qrvArquivoContrato (idContrato);
