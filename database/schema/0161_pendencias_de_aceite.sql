-- Pending acceptances of the sister programs: the warning counters of this database and the tables
-- of the sister programs that list the pending items. The sister programs own those tables (in
-- production they are theirs); here they have the columns this program reads. Stock, fleet and
-- asset transfers and service-order write-offs belong to the operations program, uniform shipments to
-- the people-management program (dbFolha), service orders to the funeral-service program and orders
-- to the branches to the flower-shop program (dbVelmira, with its components here).

-- One warning counter per user and notice type (1 stock, 2 vehicle, 3 asset transfers, 4 uniforms,
-- 5 service-order write-offs, 6 open service orders, 8 flower-shop orders). qtVisto: showings with
-- open items since they were last cleared; qtBloqueia: showings allowed before the program closes
-- (below 1: parameter 9044); flApenasNotifica: list only, never count nor close; nnQtdDias: days of
-- grace of the flower-shop orders.
CREATE TABLE segUsuarioBloqueioAvisos (
    idBloqueio {{ID}},
    idUsuario INTEGER NOT NULL,
    idTipoAviso INTEGER NOT NULL,
    qtVisto INTEGER NOT NULL DEFAULT 0,
    qtBloqueia INTEGER NOT NULL DEFAULT 0,
    flApenasNotifica INTEGER NOT NULL DEFAULT 0,
    nnQtdDias INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ixUsuarioBloqueioAvisos ON segUsuarioBloqueioAvisos (idUsuario, idTipoAviso);

-- Stock: catalogue items, stock locations with the users who may use them, the stock of each item
-- per location (a view of the stock program) and the movements (type 50: a transfer to another
-- location, waiting for its confirmation movement).
CREATE TABLE estItem (
    idItem {{ID}},
    nmItem VARCHAR(100),
    flDesativado INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE estLocal (
    idLocal {{ID}},
    nmLocal VARCHAR(100),
    idFilial INTEGER
);

CREATE TABLE estUsuarioLocal (
    idUsuario INTEGER NOT NULL,
    idLocal INTEGER NOT NULL,
    PRIMARY KEY (idUsuario, idLocal)
);

CREATE TABLE vwItemLocal (
    idItemLocal {{ID}},
    idItem INTEGER,
    idLocal INTEGER,
    idFilial INTEGER,
    nmItem VARCHAR(100),
    nmLocalCompleto VARCHAR(200),
    qtAtual INTEGER NOT NULL DEFAULT 0,
    flSemContagem INTEGER NOT NULL DEFAULT 0,
    flDesativado INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE estMovimento (
    idMovimento {{ID}},
    dtMovimento {{DATETIME}},
    idTipoMovimento INTEGER NOT NULL,
    idItemLocal INTEGER,
    idLocalTransferencia INTEGER,
    idMovimentoConfirma INTEGER
);

-- A transfer cancelled by its sender, to be acknowledged.
CREATE TABLE estMovimentoTransferenciaExclusao (
    idMovimentoExclusao {{ID}},
    idMovimento INTEGER NOT NULL
);

-- Assets and their transfers between locations (cdStatus 0: waiting for acceptance).
CREATE TABLE estPatrimonio (
    idPatrimonio {{ID}},
    dsDescricao VARCHAR(150),
    vlValor NUMERIC(19,4),
    cdEtiqueta VARCHAR(30)
);

CREATE TABLE estTransferencia (
    idTransferencia {{ID}},
    idPatrimonio INTEGER NOT NULL,
    idLocalSaida INTEGER,
    idLocalEntrada INTEGER,
    dtCadastro {{DATETIME}},
    idUsuarioCadastro INTEGER,
    cdStatus INTEGER NOT NULL DEFAULT 0
);

-- Fleet: vehicles and their transfers between branches, waiting for the receiving branch.
CREATE TABLE frtVeiculo (
    idVeiculo {{ID}},
    nnVeiculo VARCHAR(20),
    dsPlaca VARCHAR(10)
);

CREATE TABLE frtTransferenciaVeiculo (
    idTransferencia {{ID}},
    idVeiculo INTEGER NOT NULL,
    idFilialSaida INTEGER,
    idFilialEntrada INTEGER,
    dsTransferencia VARCHAR(250),
    dtTransferencia {{DATETIME}},
    dtAceite {{DATETIME}},
    idUsuarioAceite INTEGER
);

-- Funeral service orders (idStatusOS 1 open, 2 executed and waiting for the write-off of its items).
CREATE TABLE funStatusOs (
    idStatusOS INTEGER PRIMARY KEY,
    nmStatusOS VARCHAR(50)
);

CREATE TABLE funOS (
    idOS {{ID}},
    cdOS INTEGER,
    dtOS {{DATETIME}},
    dtExecutada {{DATETIME}},
    idStatusOS INTEGER,
    idPessoaSolicitante INTEGER,
    idPessoaFalecida INTEGER,
    idFilialCadastro INTEGER,
    idFilialDestino INTEGER
);

-- Flower-shop components and the catalogue items they are made of.
CREATE TABLE floComponente (
    idComponente {{ID}},
    nmComponente VARCHAR(100),
    vlComponente NUMERIC(19,4)
);

CREATE TABLE floSubComponente (
    idSubComponente {{ID}},
    idComponente INTEGER NOT NULL,
    idItem INTEGER
);

-- People management (sister database): uniform requests and the items sent to the employees, and
-- the names of its users.
CREATE TABLE dbFolha.folSolicitacaoFardamento (
    idSolicitacaoFardamento {{ID}},
    idFuncionario INTEGER NOT NULL,
    dtCadastro {{DATETIME}},
    flDevolucao INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE dbFolha.folFardamentoSolicitacao (
    idFardamentoSolicitacao {{ID}},
    idSolicitacaoFardamento INTEGER NOT NULL,
    idItem INTEGER,
    nnQtd INTEGER,
    nnQtdEnviada INTEGER,
    dsMedida VARCHAR(20),
    dtEnviada {{DATETIME}},
    dtRecebida {{DATETIME}},
    idUsuarioEnvia INTEGER,
    idUsuarioRecebe INTEGER,
    idLocalMovimento INTEGER
);

CREATE TABLE dbFolha.vwUsuario (
    idPessoa INTEGER PRIMARY KEY,
    nmPessoa VARCHAR(150)
);

-- Flower shop (sister database): orders of the branches, their purchase orders and items; an item
-- sent waits for its receipt once the driver confirmed the delivery.
CREATE TABLE dbVelmira.pedido (
    idPedido {{ID}},
    idUsuarioPedido INTEGER,
    idFilial INTEGER
);

CREATE TABLE dbVelmira.OrdemCompra_Pedido (
    idOrdemCompra INTEGER NOT NULL,
    idPedido INTEGER NOT NULL,
    PRIMARY KEY (idOrdemCompra, idPedido)
);

CREATE TABLE dbVelmira.item_pedido (
    id {{ID}},
    idPedido INTEGER NOT NULL,
    idComponente INTEGER,
    qtdItem INTEGER,
    qtdEnviado INTEGER,
    qtdRecebido INTEGER,
    idLocalMovimentoCaminhao INTEGER,
    dtConfirmacaoMotorista {{DATETIME}}
);
