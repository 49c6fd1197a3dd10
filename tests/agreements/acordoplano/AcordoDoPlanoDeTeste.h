/*
 * Builds one plan contract with its people, invoices, rules and parameters, and offers ready-made
 * agreement and user values to run against it. SetUp stores the generated keys in members, and the
 * helpers fatura, dependente and acordo read those members, so they work only once the contract
 * exists. The user's identity is held both in the session object and in the value quem() returns,
 * and the two must agree. Rows are written through insere when their key is needed and through
 * executa otherwise.
 */
#pragma once
// Fixture of the plan-contract agreements, on a server clock of 10/03/2026 14:30: plan contract 5501
// of branch "Centro" (which the user sees; "Norte" is hidden from the user), its holder with phones
// and a CPF, a living and a deceased dependant, the open plan invoices 01/2026 to 05/2026 due on day 10
// (and 12/2025 paid), the commercial status "Atraso 2 meses" whose rule asks for operation 103051000,
// the agreement kind of 'AtendimentoAcordo' with its event (30 waiting days, status 4), the agreement
// parameters, and two employees of "Centro" of which only one makes agreements.
#include "agreements/AcordoDoPlano.h"
#include "platform/db/Query.h"
#include "support/TesteComBanco.h"

#include <QCoreApplication>
#include <QDateTime>

class AcordoDoPlanoDeTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The invoice dates are constants set around this moment: on 10/03/2026 those of January
        // and February are past due, that of March falls due the same day, and April and May lie
        // ahead. Moving the clock changes how many are overdue.
        defineAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
        centro = insere("INSERT INTO tbgFilial (nmFilial) VALUES ('Centro') RETURNING idFilial");
        norte = insere("INSERT INTO tbgFilial (nmFilial) VALUES ('Norte') RETURNING idFilial");
        usuario = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Lúcia Atendente') RETURNING idPessoa");
        executa("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:p, 'lucia')", {{"p", usuario}});
        executa("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:u, :f)", {{"u", usuario}, {"f", centro}});
        local->idUsuario = usuario;
        local->nmLogin = "lucia";
        local->idFilialUsuario = centro;

        // The stored phone has a blank at each end, while acordo() holds the same number without
        // them, so the two are equal only after trimming.
        titular = insere("INSERT INTO tbgPessoa (nmPessoa, cdTelefones) VALUES ('Joana Titular', ' (19) 3333-4444 ') "
                         "RETURNING idPessoa");
        executa("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, '52998224725')", {{"p", titular}});
        status = insere("INSERT INTO comStatusAdimplencia (nmStatusAdimplencia) VALUES ('Atraso 2 meses') "
                        "RETURNING idStatusAdimplencia");
        contrato = insere("INSERT INTO cntContrato (cdContrato, idPessoa, idFilial, idStatus, idStatusAdimplenciaComercial, "
                          "idTipo, idFuncionario, dtCarencia) VALUES (5501, :p, :f, 1, :s, 3, 900, :car) RETURNING idContrato",
                          {{"p", titular}, {"f", centro}, {"s", status}, {"car", QDateTime(QDate(2025, 6, 1), QTime())}});
        // Dependants and invoices take the contract key from the member, so these calls must
        // follow the contract's insert.
        vivo = dependente("Pedro Dependente", QVariant());
        falecido = dependente("Ana Dependente", QDateTime(QDate(2025, 12, 1), QTime()));

        // Month m lands at index m - 1: faturas[0] is 01/2026 and faturas[4] is 05/2026.
        for (int mes = 1; mes <= 5; ++mes)
            faturas << fatura(QStringLiteral("%1/2026").arg(mes, 2, 10, QChar('0')), QDate(2026, mes, 10), QVariant());
        // The key of the paid invoice is dropped on purpose of the list's meaning: faturas holds
        // open invoices alone. It was paid on 09/12/2025, one day before it fell due.
        fatura("12/2025", QDate(2025, 12, 10), QDateTime(QDate(2025, 12, 9), QTime()));

        // The generated key goes into the rule row, whereas the user's permission list below holds
        // the code 103051000; the two numbers are not interchangeable.
        const int operacao = insere("INSERT INTO segOperacao (cdOperacao, dsOperacao) VALUES (103051000, 'Acordo em atraso') "
                                    "RETURNING idOperacao");
        executa("INSERT INTO comStatusAdimplenciaPermissaoAcordo (idStatusAdimplencia, idOperacao, flVerificaQtdFatura) "
                "VALUES (:s, :o, 0)", {{"s", status}, {"o", operacao}});
        local->Permissoes = {"23234", "103051000", "9"};

        // Event, agreement kind and parameter form a chain: the kind stores the event's key, and
        // 'AtendimentoAcordo' then stores the kind's key, so the three inserts cannot be
        // reordered.
        evento = insere("INSERT INTO cntEvento (dsEvento, qtDiasCarencia, idStatus, idTipoContrato) VALUES ('ACORDO', 30, 4, 0) "
                        "RETURNING idTipoEvento");
        tipo = insere("INSERT INTO cntTipoAcordo (nmTipoAcordo, idTipoEvento, flPermiteNegociar, flAlteraFuncionario) "
                      "VALUES ('Atendimento', :e, 1, 1) RETURNING idTipoAcordo", {{"e", evento}});
        parametro("StatusFaturaATIVO", 2);
        parametro("AtendimentoAcordo", tipo);
        parametro("QtdDiasUltimoVencimento", 5);
        parametro("QtdDiasUltimaComissao", 10);
        // Written without parametro() because this row needs the fixed key 9316, while that helper
        // leaves the key to the database.
        executa("INSERT INTO cntParametro (idParametro, nmParametro, vlInteger) VALUES (9316, 'Acordos ativos por contrato', 1)");

        // flGeraAcordo is what separates the two employees: they share branch and career start,
        // and differ in role level. Only the first one's key is kept, as cobrador.
        const int faz = insere("INSERT INTO dbFolha.vwCargoNivel (nmCargoNivel, flGeraAcordo) VALUES ('Cobrador', 1) "
                               "RETURNING idCargoNivel");
        const int naoFaz = insere("INSERT INTO dbFolha.vwCargoNivel (nmCargoNivel, flGeraAcordo) VALUES ('Auxiliar', 0) "
                                  "RETURNING idCargoNivel");
        cobrador = funcionario("Carlos Cobrador", faz, centro);
        funcionario("Bruno Auxiliar", naoFaz, centro);
    }

    // The statement must return a row, since the key is read from its first column; that is why
    // the inserts passed here end in RETURNING. Statements that return nothing go through executa.
    int insere(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores).open();
        return q.value(0).toInt();
    }
    void executa(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores).exec();
    }
    void parametro(const QString& nome, int valor) {
        executa("INSERT INTO cntParametro (nmParametro, vlInteger) VALUES (:n, :v)", {{"n", nome}, {"v", valor}});
    }
    // A null dtPago leaves the paid amount null as well, so the invoice is open; with a date, the
    // full 89.9 counts as paid. The two columns therefore never disagree.
    int fatura(const QString& referencia, const QDate& vencimento, const QVariant& dtPago) {
        return insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, vlPago, dtPago, flPlano, "
                      "idTipoFatura, flExcluida) VALUES (:c, :r, :v, 89.9, :vp, :p, 1, 2, 0) RETURNING idFatura",
                      {{"c", contrato}, {"r", referencia}, {"v", QDateTime(vencimento, QTime())},
                       {"vp", dtPago.isNull() ? QVariant() : QVariant(89.9)}, {"p", dtPago}});
    }
    // Creates the person, the personal data and the link to the contract, in that order, because
    // the later rows store the person's key. A null falecimento means a living dependant. The
    // result is the person's key, not that of the cntDependente row.
    int dependente(const QString& nome, const QVariant& falecimento) {
        const int p = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES (:n) RETURNING idPessoa", {{"n", nome}});
        executa("INSERT INTO tbgPessoaFisica (idPessoa, dtFalecimento) VALUES (:p, :f)", {{"p", p}, {"f", falecimento}});
        // The person's key doubles as sqDependente, which keeps the sequence numbers distinct
        // within the contract without counting the existing dependants.
        executa("INSERT INTO cntDependente (idContrato, idPessoa, sqDependente, dtInclusao, flAdicional) "
                "VALUES (:c, :p, :sq, :inc, 1)",
                {{"c", contrato}, {"p", p}, {"sq", p}, {"inc", QDateTime(QDate(2024, 5, 2), QTime())}});
        return p;
    }
    // An employee's branch and role level are stored in the career row rather than on the
    // employee, so both inserts are needed. The career starts on 02/01/2024, before the fixture's
    // clock.
    int funcionario(const QString& nome, int nivel, int filial) {
        const int f = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES (:n) RETURNING idFuncionario",
                             {{"n", nome}});
        executa("INSERT INTO dbFolha.folCarreira (idFuncionario, idCargoNivel, idFilial, dtInicio) VALUES (:f, :n, :fi, :i)",
                {{"f", f}, {"n", nivel}, {"fi", filial}, {"i", QDateTime(QDate(2024, 1, 2), QTime())}});
        return f;
    }
    // A null value converts to 0, so a result of 0 does not tell null from a real zero.
    int conta(const QString& sql, const QVariantMap& valores = {}) { return valor(sql, valores).toInt(); }
    // An agreement of the kind on the contract, as the base window fills it, dated 09/03/2026.
    qrv::acordos::AcordoDoPlano acordo(int idTipoAcordo) {
        qrv::acordos::AcordoDoPlano a;
        a.idContrato = contrato;
        a.idPessoa = titular;
        a.idStatusAdimplencia = status;
        a.idStatusAcordo = 2;
        a.idPessoaAcordo = cobrador;
        // The result is dereferenced without a check, so idTipoAcordo must be a kind that can be
        // loaded, such as tipo.
        a.tipo = *qrv::acordos::MontaTipoDeAcordo(con(), idTipoAcordo);
        // One day before the fixture's clock, so a stored agreement date can be told apart from
        // the server's current date.
        a.data = QDate(2026, 3, 9);
        // Both phone fields start equal, which represents an agreement that does not change the
        // phone; a test of a change sets NovoTelefone afterwards.
        a.Telefone = a.NovoTelefone = "(19) 3333-4444";
        return a;
    }
    // The moment repeats the one set in SetUp; if either changes, the other must follow, or the
    // user's time and the server's time drift apart.
    qrv::acordos::UsuarioDoAcordo quem() {
        return qrv::acordos::UsuarioDoAcordo{usuario, centro, "lucia", QDateTime(QDate(2026, 3, 10), QTime(14, 30))};
    }
    // Delivers the Qt events already waiting, such as queued signal calls, so that a test can
    // check their effects without running an event loop.
    static void processaEventos() { QCoreApplication::processEvents(); }

    int centro = 0, norte = 0, usuario = 0, titular = 0, status = 0, contrato = 0, vivo = 0, falecido = 0;
    int evento = 0, tipo = 0, cobrador = 0;
    QList<int> faturas;  // 01/2026 to 05/2026
};
