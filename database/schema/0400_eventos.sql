-- The event register: the event with its documents, burial book and ossuary boxes, the deceased with
-- the death data, the body member, the event's history, certificates, funeral homes and document
-- types, and what the register reads of the funeral home program (service orders, causes of death).

ALTER TABLE qrvTipoEvento ADD COLUMN flLiberaLacres SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvTipoEvento ADD COLUMN idTipoGrupoEvento INTEGER;

ALTER TABLE qrvEvento ADD COLUMN idOS INTEGER;
ALTER TABLE qrvEvento ADD COLUMN idTipoDocumentoEvento INTEGER;
ALTER TABLE qrvEvento ADD COLUMN dsComentario VARCHAR(150);
ALTER TABLE qrvEvento ADD COLUMN idFunerariaPrestadora INTEGER;
ALTER TABLE qrvEvento ADD COLUMN cdCaixaOssaria VARCHAR(10);
ALTER TABLE qrvEvento ADD COLUMN cdCaixaOssariaDois VARCHAR(10);
-- 1 once a manager released the 48-hour edit lock of the event.
ALTER TABLE qrvEvento ADD COLUMN flLiberacaoEditar SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvEvento ADD COLUMN idUsuarioLiberacao INTEGER;
ALTER TABLE qrvEvento ADD COLUMN nnLivroSepultamento VARCHAR(15);
ALTER TABLE qrvEvento ADD COLUMN nnPaginaSepultamento VARCHAR(10);
ALTER TABLE qrvEvento ADD COLUMN nnOrdemSepultamento VARCHAR(15);
ALTER TABLE qrvEvento ADD COLUMN cdGuiaSepultamento VARCHAR(60);
-- Free-text document type of older events, shown read-only.
ALTER TABLE qrvEvento ADD COLUMN dsDocumentos VARCHAR(100);
ALTER TABLE qrvEvento ADD COLUMN flJazigoEmprestimo SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvEvento ADD COLUMN idUsuarioCadastro INTEGER;
ALTER TABLE qrvEvento ADD COLUMN dtCadastro {{DATETIME}};
ALTER TABLE qrvEvento ADD COLUMN idUsuarioAlteracao INTEGER;
ALTER TABLE qrvEvento ADD COLUMN dtAlteracao {{DATETIME}};
-- Counts the saves of the event: an update names the count it read, so a save made from a stale copy
-- (another window or workstation saved in between) is refused instead of overwriting that save.
ALTER TABLE qrvEvento ADD COLUMN nnVersao INTEGER NOT NULL DEFAULT 0;
CREATE INDEX ixQrvEventoFalecido ON qrvEvento (idFalecido, idTipoEvento);
CREATE INDEX ixQrvEventoGaveta ON qrvEvento (idGaveta);
CREATE INDEX ixQrvEventoData ON qrvEvento (dtEvento);

ALTER TABLE qrvFalecido ADD COLUMN flMasculino SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvFalecido ADD COLUMN qtFilhos INTEGER;
ALTER TABLE qrvFalecido ADD COLUMN idReligiao INTEGER;
ALTER TABLE qrvFalecido ADD COLUMN idParentesco INTEGER;
ALTER TABLE qrvFalecido ADD COLUMN idCartorio INTEGER;
ALTER TABLE qrvFalecido ADD COLUMN idTipoSepultamento INTEGER;
ALTER TABLE qrvFalecido ADD COLUMN flTanato SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE qrvFalecido ADD COLUMN nmLogradouro VARCHAR(80);
ALTER TABLE qrvFalecido ADD COLUMN nmBairro VARCHAR(50);
ALTER TABLE qrvFalecido ADD COLUMN nmCidade VARCHAR(50);
ALTER TABLE qrvFalecido ADD COLUMN dsComplementoEndereco VARCHAR(50);
ALTER TABLE qrvFalecido ADD COLUMN cdCEP VARCHAR(10);
ALTER TABLE qrvFalecido ADD COLUMN dsPontoRefReside VARCHAR(80);
ALTER TABLE qrvFalecido ADD COLUMN cdDeclaracaoObito VARCHAR(50);
ALTER TABLE qrvFalecido ADD COLUMN cdCertidaoObito VARCHAR(50);
ALTER TABLE qrvFalecido ADD COLUMN cdLivroObito VARCHAR(50);
ALTER TABLE qrvFalecido ADD COLUMN nnFolhaLivroObito VARCHAR(10);
ALTER TABLE qrvFalecido ADD COLUMN cdCertidaoObitoMatricula VARCHAR(50);
ALTER TABLE qrvFalecido ADD COLUMN dsOutrosDocumentos VARCHAR(240);
ALTER TABLE qrvFalecido ADD COLUMN dsObservacoes VARCHAR(240);
ALTER TABLE qrvFalecido ADD COLUMN dsCausaMorte VARCHAR(240);
ALTER TABLE qrvFalecido ADD COLUMN nnLivroSepultamento VARCHAR(15);
ALTER TABLE qrvFalecido ADD COLUMN nnPaginaSepultamento VARCHAR(10);
ALTER TABLE qrvFalecido ADD COLUMN nnOrdemSepultamento VARCHAR(15);
ALTER TABLE qrvFalecido ADD COLUMN cdGuiaSepultamento VARCHAR(60);

ALTER TABLE qrvMembroCorpo ADD COLUMN nmMae VARCHAR(80);
ALTER TABLE qrvMembroCorpo ADD COLUMN cdCPF VARCHAR(11);
ALTER TABLE qrvMembroCorpo ADD COLUMN cdRG VARCHAR(20);
ALTER TABLE qrvMembroCorpo ADD COLUMN nmMembros VARCHAR(250);

-- What happened to an event, by the user's person key.
CREATE TABLE qrvHistoricoEvento (
  idHistoricoEvento {{ID}},
  idEvento INTEGER NOT NULL,
  dtHistorico {{DATETIME}} NOT NULL,
  idUsuario INTEGER,
  dsHistorico VARCHAR(500)
);
CREATE INDEX ixHistoricoEvento ON qrvHistoricoEvento (idEvento, dtHistorico);

-- The death certificate attached to an event.
CREATE TABLE qrvArquivoEvento (
  idArquivoEvento {{ID}},
  idEvento INTEGER NOT NULL,
  nmArquivo VARCHAR(250)
);
CREATE INDEX ixArquivoEvento ON qrvArquivoEvento (idEvento);

CREATE TABLE qrvFunerariaPrestadora (
  idFunerariaPrestadora {{ID}},
  nmFunerariaPrestadora VARCHAR(150) NOT NULL,
  cdTelefones VARCHAR(50),
  dsEmail VARCHAR(50),
  idLogradouro INTEGER,
  nnNumero VARCHAR(10)
);

CREATE TABLE qrvTipoDocumentoEvento (
  idTipoDocumentoEvento {{ID}},
  nmTipoDocumento VARCHAR(100) NOT NULL
);

-- What happened to a cremation, as the event history viewer reads it.
CREATE TABLE qrvCremacaoHistorico (
  idHistorico {{ID}},
  idCremacao INTEGER NOT NULL,
  dtHistorico {{DATETIME}} NOT NULL,
  idUsuario INTEGER,
  dsHistorico VARCHAR(500)
);
CREATE INDEX ixCremacaoHistorico ON qrvCremacaoHistorico (idCremacao, dtHistorico);

-- The funeral home program's tables, read only: the contract and body member of a service order, and
-- the causes of death.
ALTER TABLE funOS ADD COLUMN idContrato INTEGER;
ALTER TABLE funOS ADD COLUMN nmMembroCorpo VARCHAR(100);
ALTER TABLE funOS ADD COLUMN idCausaMorte INTEGER;
ALTER TABLE funOS ADD COLUMN idLogradouroVelorio INTEGER;
ALTER TABLE funOS ADD COLUMN nnEnderecoVelorio VARCHAR(10);
ALTER TABLE funOS ADD COLUMN dsComplementoVelorio VARCHAR(100);
CREATE TABLE funCausaMorte (
  idCausaMorte {{ID}},
  dsCausaMorte VARCHAR(240)
);

-- The services rendered at an event and the employees who did each.
CREATE TABLE qrvServicoPrestadoEvento (
  idServicoEvento {{ID}},
  idEvento INTEGER NOT NULL,
  idServico INTEGER NOT NULL,
  idFuncionario INTEGER,
  idUsuario INTEGER,
  dtRegistro {{DATETIME}} NOT NULL
);
CREATE INDEX ixServicoPrestadoEvento ON qrvServicoPrestadoEvento (idEvento);
CREATE TABLE qrvServicoFuncionarioEvento (
  idServicoFuncionarioEvento {{ID}},
  idServicoEvento INTEGER NOT NULL,
  idFuncionario INTEGER NOT NULL
);
CREATE INDEX ixServicoFuncionarioEvento ON qrvServicoFuncionarioEvento (idServicoEvento);

-- Dated notes of extra information on an event, with the employee they are for.
CREATE TABLE qrvEventoInformacaoExtra (
  idInformacaoExtra {{ID}},
  idEvento INTEGER NOT NULL,
  idFuncionario INTEGER,
  idUsuarioRegistro INTEGER,
  dtInformacao {{DATETIME}} NOT NULL,
  dsObservacao VARCHAR(250)
);
CREATE INDEX ixEventoInformacaoExtra ON qrvEventoInformacaoExtra (idEvento);

-- The attorneys who acted for the family at an event.
CREATE TABLE qrvProcuradorEvento (
  idRegistro {{ID}},
  idProcurador INTEGER NOT NULL,
  idEvento INTEGER NOT NULL
);
CREATE INDEX ixProcuradorEvento ON qrvProcuradorEvento (idEvento);
