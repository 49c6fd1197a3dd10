/*
 * Fills a test database with notices for one user in three steps: the common rows first, then the
 * counters and the items of a notice type. The items refer to branches, locations and people from
 * the common rows, so basesComuns() has to run before itensDoTipo(). Each type pairs rows that
 * should be listed with near misses that differ in one respect, such as a status, an acceptance or
 * a date. The dates are fixed against a server time of 06/05/2024 09:00 and lose their meaning if
 * the tests use another.
 */
#pragma once
// Rows of the sister programs' tables for the pending-acceptance tests: for each notice type the
// items of user 7 that are open (and some that are not), and the user's counter rows.
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace pendencias_de_teste {

// The statements below write this 7 literally, so changing the constant alone would not move the
// rows to another user.
inline constexpr int kUsuario = 7;

// Runs one statement. Values are bound by name, so the keys of `valores` must match the
// placeholders in the SQL.
inline void executa(qrv::db::Connection& con, const QString& sql, const QVariantMap& valores = {}) {
    qrv::db::Query q(con);
    q.setSql(sql);
    q.bind(valores);
    q.exec();
}

// Runs the statements one by one in list order, so a row that others refer to goes first. No
// transaction is opened here.
inline void executaTodos(qrv::db::Connection& con, const QStringList& sqls) {
    for (const QString& sql : sqls) executa(con, sql);
}

// Branches 1 (Centro, seen by the user) and 2 (Norte); stock locations 10 (the user's) and 11.
inline void basesComuns(qrv::db::Connection& con) {
    // User 7 is tied only to Centro and to location 10, so a move between 11 and 10 has one end at
    // the user's side and one outside it. User 8 is the other party: he registers the transfers of
    // type 3 and places the order of type 8.
    executaTodos(con, {
        "INSERT INTO tbgFilial (idFilial, nmFilial) VALUES (1, 'Centro')",
        "INSERT INTO tbgFilial (idFilial, nmFilial) VALUES (2, 'Norte')",
        "INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (7, 1)",
        "INSERT INTO estLocal (idLocal, nmLocal, idFilial) VALUES (10, 'Almoxarifado', 1)",
        "INSERT INTO estLocal (idLocal, nmLocal, idFilial) VALUES (11, 'Depósito', 2)",
        "INSERT INTO estUsuarioLocal (idUsuario, idLocal) VALUES (7, 10)",
        "INSERT INTO estItem (idItem, nmItem) VALUES (1, 'Camisa')",
        "INSERT INTO tbgPessoa (idPessoa, nmPessoa, flPessoaFisica) VALUES (8, 'João Pedido', 1)",
        "INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (8, 'joao')",
    });
}

// A counter row of the user.
inline void contador(qrv::db::Connection& con, int tipo, int qtVisto, int qtBloqueia, bool apenasNotifica = false,
                     int nnQtdDias = 2) {
    // The user is fixed at 7 and the flag is stored as 1 or 0. For example, contador(con, 8, 1, 3)
    // writes qtVisto 1, qtBloqueia 3, flApenasNotifica 0 and nnQtdDias 2. That default equals the
    // two days of grace assumed by the dates of type 8.
    executa(con,
            "INSERT INTO segUsuarioBloqueioAvisos (idUsuario, idTipoAviso, qtVisto, qtBloqueia, flApenasNotifica, nnQtdDias) "
            "VALUES (7, :tipo, :visto, :bloqueia, :notifica, :dias)",
            {{"tipo", tipo}, {"visto", qtVisto}, {"bloqueia", qtBloqueia}, {"notifica", apenasNotifica ? 1 : 0},
             {"dias", nnQtdDias}});
}

// The items of a notice type: one or two open, one that is not (accepted, confirmed, too recent...).
// The server's "now" of the tests is 06/05/2024 09:00.
inline void itensDoTipo(qrv::db::Connection& con, int tipo) {
    // In types 2 to 6 the open rows carry a fixed id, such as 40 or 30, so a test can name them,
    // and the near misses leave theirs to the database. Because of the fixed ids, a type is meant
    // to be inserted once per database.
    switch (tipo) {
    // Two open items, one in each direction: item 100 coming from location 11, and item 101 sent
    // from location 10 and cancelled. In the last movement 50 appears twice with different
    // meanings, as its own id and as the movement type; the exclusion row refers to the id. The
    // blanks around the second location name show whether a reader trims it.
    case 1:
        executaTodos(con, {
            "INSERT INTO vwItemLocal (idItemLocal, idItem, idLocal, nmItem, nmLocalCompleto) "
            "VALUES (100, 1, 11, 'Cimento', 'Depósito - Norte')",
            "INSERT INTO vwItemLocal (idItemLocal, idItem, idLocal, nmItem, nmLocalCompleto) "
            "VALUES (101, 1, 10, 'Areia', ' Almoxarifado - Centro ')",
            // To be accepted at the user's location; a confirmed one is not listed.
            "INSERT INTO estMovimento (dtMovimento, idTipoMovimento, idItemLocal, idLocalTransferencia) "
            "VALUES ('2024-05-01 10:30:00', 50, 100, 10)",
            "INSERT INTO estMovimento (dtMovimento, idTipoMovimento, idItemLocal, idLocalTransferencia, idMovimentoConfirma) "
            "VALUES ('2024-05-02 10:30:00', 50, 100, 10, 99)",
            // Sent from the user's location and cancelled: to be acknowledged.
            "INSERT INTO estMovimento (idMovimento, dtMovimento, idTipoMovimento, idItemLocal, idLocalTransferencia) "
            "VALUES (50, '2024-05-03 08:15:00', 50, 101, 11)",
            "INSERT INTO estMovimentoTransferenciaExclusao (idMovimento) VALUES (50)",
        });
        break;
    // Both transfers bring the same vehicle from Norte to Centro, the branch the user sees. Only
    // 40 is open; the other has an acceptance date and user. Number and plate are padded with
    // blanks on purpose for the reading side.
    case 2:
        executaTodos(con, {
            "INSERT INTO frtVeiculo (idVeiculo, nnVeiculo, dsPlaca) VALUES (1, ' 12 ', ' ABC1D23 ')",
            "INSERT INTO frtTransferenciaVeiculo (idTransferencia, idVeiculo, idFilialSaida, idFilialEntrada, dtTransferencia) "
            "VALUES (40, 1, 2, 1, '2024-05-02 00:00:00')",
            "INSERT INTO frtTransferenciaVeiculo (idVeiculo, idFilialSaida, idFilialEntrada, dtTransferencia, dtAceite, "
            "idUsuarioAceite) VALUES (1, 2, 1, '2024-05-03 00:00:00', '2024-05-04 00:00:00', 7)",
        });
        break;
    // Two transfers of one asset into the user's location, alike but for day and status: cdStatus
    // 0 is open, 1 is not.
    case 3:
        executaTodos(con, {
            "INSERT INTO estPatrimonio (idPatrimonio, dsDescricao, vlValor, cdEtiqueta) VALUES (1, 'Cadeira', 1500.50, 'ET-01')",
            "INSERT INTO estTransferencia (idTransferencia, idPatrimonio, idLocalSaida, idLocalEntrada, dtCadastro, "
            "idUsuarioCadastro, cdStatus) VALUES (30, 1, 11, 10, '2024-05-03 14:05:00', 8, 0)",
            "INSERT INTO estTransferencia (idPatrimonio, idLocalSaida, idLocalEntrada, dtCadastro, idUsuarioCadastro, cdStatus) "
            "VALUES (1, 11, 10, '2024-05-04 14:05:00', 8, 1)",
        });
        break;
    // Two items of the same request, both sent on 25/04. Item 60 has no dtRecebida and is open,
    // the other was received a day later. The sender, 20, exists only in the payroll's own user
    // view and not among the common rows.
    case 4:
        executaTodos(con, {
            "INSERT INTO dbFolha.folFuncionario (idFuncionario, nmFuncionario) VALUES (1, 'Ana Lima')",
            "INSERT INTO dbFolha.folCarreira (idFuncionario, idFilial, dtInicio) VALUES (1, 1, '2020-01-01 00:00:00')",
            "INSERT INTO dbFolha.vwUsuario (idPessoa, nmPessoa) VALUES (20, 'Carlos')",
            "INSERT INTO dbFolha.folSolicitacaoFardamento (idSolicitacaoFardamento, idFuncionario, dtCadastro) "
            "VALUES (1, 1, '2024-04-20 00:00:00')",
            "INSERT INTO dbFolha.folFardamentoSolicitacao (idFardamentoSolicitacao, idSolicitacaoFardamento, idItem, nnQtd, "
            "nnQtdEnviada, dsMedida, dtEnviada, idUsuarioEnvia, idLocalMovimento) "
            "VALUES (60, 1, 1, 2, 2, ' M ', '2024-04-25 00:00:00', 20, 10)",
            "INSERT INTO dbFolha.folFardamentoSolicitacao (idSolicitacaoFardamento, idItem, nnQtd, nnQtdEnviada, dsMedida, "
            "dtEnviada, dtRecebida, idLocalMovimento) VALUES (1, 1, 1, 1, 'G', '2024-04-25 00:00:00', '2024-04-26 00:00:00', 10)",
        });
        break;
    case 5:
    // The braces give `ja` a scope of its own: without them the jump to case 8 would cross its
    // initialization, which C++ rejects.
    case 6: {
        // The orders of both types are the same rows: inserted once.
        qrv::db::Query ja(con);
        ja.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM funOS"));
        ja.open();
        // This break leaves the switch. After type 5 the table holds four orders, so a call for
        // type 6 adds nothing and the fixed ids, such as persons 30 and 31, are not inserted
        // twice. An order from elsewhere would have the same effect.
        if (ja.asInteger(QStringLiteral("n")) > 0) break;
        // Execution is measured to the minute: five days before now is 01/05 09:00, so 08:59 is
        // late and 09:01 is not. Opening is measured by calendar day: 30/04 23:00 is late, but
        // 01/05 00:00 is not, though more than five times 24 hours have passed. The extra
        // visibility row stays, so from here on the user sees Norte in other types too.
        executaTodos(con, {
            "INSERT INTO tbgPessoa (idPessoa, nmPessoa, flPessoaFisica) VALUES (30, 'Maria Solicitante', 1)",
            "INSERT INTO tbgPessoa (idPessoa, nmPessoa, flPessoaFisica) VALUES (31, 'José Falecido', 1)",
            "INSERT INTO funStatusOs (idStatusOS, nmStatusOS) VALUES (1, 'ABERTA')",
            "INSERT INTO funStatusOs (idStatusOS, nmStatusOS) VALUES (2, 'EXECUTADA')",
            // The user sees the branch where an order was opened and the one it goes to.
            "INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (7, 2)",
            // Executed more than five days ago, and less.
            "INSERT INTO funOS (idOS, cdOS, dtOS, dtExecutada, idStatusOS, idPessoaSolicitante, idPessoaFalecida, "
            "idFilialCadastro, idFilialDestino) VALUES (70, 501, '2024-04-20 00:00:00', '2024-05-01 08:59:00', 2, 30, 31, 1, 2)",
            "INSERT INTO funOS (cdOS, dtOS, dtExecutada, idStatusOS, idPessoaSolicitante, idPessoaFalecida, idFilialCadastro, "
            "idFilialDestino) VALUES (502, '2024-04-20 00:00:00', '2024-05-01 09:01:00', 2, 30, 31, 1, 2)",
            // Opened more than five days before today, and exactly five.
            "INSERT INTO funOS (idOS, cdOS, dtOS, idStatusOS, idPessoaSolicitante, idPessoaFalecida, idFilialCadastro, "
            "idFilialDestino) VALUES (80, 601, '2024-04-30 23:00:00', 1, 30, 31, 1, 2)",
            "INSERT INTO funOS (cdOS, dtOS, idStatusOS, idPessoaSolicitante, idPessoaFalecida, idFilialCadastro, "
            "idFilialDestino) VALUES (602, '2024-05-01 00:00:00', 1, 30, 31, 1, 2)",
        });
        break;
    }
    // The item is reached by a chain: order 900 of user 8, component 5, its stock item 2, and that
    // item's balance of 4 at location 10. Grace is counted in calendar days: 03/05 is three days
    // before 06/05 and is listed, while 04/05 08:00 is two days before and is not, though 49 hours
    // have passed.
    case 8:
        executaTodos(con, {
            "INSERT INTO dbVelmira.pedido (idPedido, idUsuarioPedido, idFilial) VALUES (900, 8, 1)",
            "INSERT INTO dbVelmira.OrdemCompra_Pedido (idOrdemCompra, idPedido) VALUES (77, 900)",
            "INSERT INTO floComponente (idComponente, nmComponente, vlComponente) VALUES (5, 'Rosa', 3.50)",
            "INSERT INTO floSubComponente (idComponente, idItem) VALUES (5, 2)",
            "INSERT INTO vwItemLocal (idItemLocal, idItem, idLocal, nmItem, nmLocalCompleto, qtAtual) "
            "VALUES (102, 2, 10, 'Rosa', 'Almoxarifado - Centro', 4)",
            // Delivered three days ago (two days of grace): listed; exactly two days ago: not yet.
            "INSERT INTO dbVelmira.item_pedido (id, idPedido, idComponente, qtdItem, qtdEnviado, idLocalMovimentoCaminhao, "
            "dtConfirmacaoMotorista) VALUES (1, 900, 5, 10, 10, 10, '2024-05-03 15:00:00')",
            "INSERT INTO dbVelmira.item_pedido (id, idPedido, idComponente, qtdItem, qtdEnviado, idLocalMovimentoCaminhao, "
            "dtConfirmacaoMotorista) VALUES (2, 900, 5, 3, 3, 10, '2024-05-04 08:00:00')",
            // Received already.
            "INSERT INTO dbVelmira.item_pedido (id, idPedido, idComponente, qtdItem, qtdEnviado, qtdRecebido, "
            "dtConfirmacaoMotorista) VALUES (3, 900, 5, 1, 1, 1, '2024-04-01 08:00:00')",
        });
        break;
    // A type without a case, such as 7, inserts nothing and reports nothing, so a test using it
    // starts with no items.
    default:
        break;
    }
}

}  // namespace pendencias_de_teste
