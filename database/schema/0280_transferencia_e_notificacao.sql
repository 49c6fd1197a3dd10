-- Transfers of a concession with their heirs, and the extrajudicial notices of a contract.

-- One row per transfer. flEmVida: 1 for a transfer while the former holder lives, 0 after death;
-- the term printed for the transfer follows it. The house numbers of both addresses are kept with
-- their streets, as the contract keeps only its current address.
CREATE TABLE qrvTransferenciaConcessao (
  idTransferencia {{ID}},
  idContrato INTEGER NOT NULL,
  idPessoaAnterior INTEGER,
  idPessoaNova INTEGER NOT NULL,
  idLogradouroAnterior INTEGER,
  idLogradouroNovo INTEGER NOT NULL,
  nnEnderecoAnterior VARCHAR(5),
  nnEnderecoNovo VARCHAR(5),
  flEmVida SMALLINT NOT NULL DEFAULT 1,
  idUsuario INTEGER,
  dtRegistro {{DATETIME}} NOT NULL
);
CREATE INDEX ixQrvTransferenciaContrato ON qrvTransferenciaConcessao (idContrato, dtRegistro);

-- The heirs named on a transfer after death. cdRG is as wide as the person record's RG.
CREATE TABLE qrvHerdeirosTransferencia (
  idHerdeiro {{ID}},
  idTransferencia INTEGER NOT NULL REFERENCES qrvTransferenciaConcessao (idTransferencia),
  nmHerdeiro VARCHAR(100) NOT NULL,
  idParentesco INTEGER,
  cdRG VARCHAR(20),
  cdCPF VARCHAR(11)
);
CREATE INDEX ixQrvHerdeirosTransferencia ON qrvHerdeirosTransferencia (idTransferencia);

-- The three extrajudicial notices of a contract: one row per contract, each date NULL until issued.
CREATE TABLE qrvNotificacaoExtrajudicial (
  idNotificacao {{ID}},
  idContrato INTEGER NOT NULL,
  dtPrimeiraNotificacao {{DATETIME}},
  dtSegundaNotificacao {{DATETIME}},
  dtTerceiraNotificacao {{DATETIME}}
);
CREATE UNIQUE INDEX uxQrvNotificacaoContrato ON qrvNotificacaoExtrajudicial (idContrato);
