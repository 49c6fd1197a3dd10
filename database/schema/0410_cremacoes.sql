-- The cremation register: a cremation of a deceased or of a body member, authorised by a signatory
-- at an address, with its death documents, burial-book references, oven and operator; the services
-- rendered at it with their employees, dated notes, attached files and the history of what was done.

CREATE TABLE qrvCremacao (
  idCremacao {{ID}},
  idTipoEvento INTEGER NOT NULL,
  idTipoDocumentoEvento INTEGER,
  idCartorio INTEGER,
  idTipoSepultamento INTEGER,
  idFunerariaPrestadora INTEGER,
  dtEvento {{DATETIME}} NOT NULL,
  dtEventoFinal {{DATETIME}},
  dsComentario VARCHAR(250),
  dsCausaMorte VARCHAR(240),
  dsObservacoes VARCHAR(240),
  cdDeclaracaoObito VARCHAR(50),
  cdCertidaoObito VARCHAR(50),
  cdLivroObito VARCHAR(50),
  cdGuiaSepultamento VARCHAR(60),
  nnFolhaLivroObito VARCHAR(10),
  cdCertidaoObitoMatricula VARCHAR(50),
  dsOutrosDocumentos VARCHAR(240),
  nnLivroSepultamento VARCHAR(15),
  nnPaginaSepultamento VARCHAR(15),
  nnOrdemSepultamento VARCHAR(15),
  nnCremacaoForno INTEGER,
  idPessoaSignatario INTEGER NOT NULL,
  nmOperador VARCHAR(150),
  cdMicroFilmagem VARCHAR(20),
  idLogradouroSignatario INTEGER,
  nnEndereco VARCHAR(5),
  dsComplemento VARCHAR(100),
  dsPontoRef VARCHAR(80),
  idFalecido INTEGER,
  idMembroCorpo INTEGER
);
CREATE INDEX ixCremacaoData ON qrvCremacao (dtEvento);

-- Whether each history row was an insertion (I), a change or download (U) or a removal (D).
ALTER TABLE qrvCremacaoHistorico ADD COLUMN dsOperacao VARCHAR(1);

CREATE TABLE qrvServicoPrestadoCremacao (
  idServicoCremacao {{ID}},
  idCremacao INTEGER NOT NULL,
  idServico INTEGER NOT NULL,
  idFuncionario INTEGER,
  idUsuario INTEGER,
  dtRegistro {{DATETIME}} NOT NULL
);
CREATE INDEX ixServicoPrestadoCremacao ON qrvServicoPrestadoCremacao (idCremacao);
CREATE TABLE qrvServicoFuncionarioCremacao (
  idServicoFuncionarioCremacao {{ID}},
  idServicoCremacao INTEGER NOT NULL,
  idFuncionario INTEGER NOT NULL
);
CREATE INDEX ixServicoFuncionarioCremacao ON qrvServicoFuncionarioCremacao (idServicoCremacao);

CREATE TABLE qrvCremacaoInformacaoExtra (
  idInformacaoExtra {{ID}},
  idCremacao INTEGER NOT NULL,
  idFuncionario INTEGER,
  idUsuarioRegistro INTEGER,
  dtInformacao {{DATETIME}} NOT NULL,
  dsObservacao VARCHAR(250)
);
CREATE INDEX ixCremacaoInformacaoExtra ON qrvCremacaoInformacaoExtra (idCremacao);

CREATE TABLE qrvArquivoCremacao (
  idArquivo {{ID}},
  idCremacao INTEGER NOT NULL,
  nmArquivo VARCHAR(250) NOT NULL,
  dsTamanho VARCHAR(150)
);
CREATE INDEX ixArquivoCremacao ON qrvArquivoCremacao (idCremacao);
