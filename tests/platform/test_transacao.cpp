// The scoped transaction of the data layer: what leaves its scope uncommitted is rolled back, an inner
// one is a savepoint, work after the commit follows it, and a rollback that fails is told together with
// the error that called for it.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Transaction.h"
#include "support/TesteComConexao.h"

#include <QSqlDatabase>
#include <stdexcept>

using namespace qrv::db;

namespace {

const QString kOutraFalha = QStringLiteral("\nAlém disso, desfazer a transação falhou: ");

struct Recusa : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Transacao : public TesteComConexao {
protected:
    void SetUp() override {
        TesteComConexao::SetUp();
        con().execRaw(SchemaInstaller::translate("CREATE TABLE teste_Transacao (idLinha {{ID}}, nmLinha VARCHAR(50))",
                                                 con().backend()));
    }
    void grava(const QString& nome) {
        Query q(con());
        q.setSql("INSERT INTO teste_Transacao (nmLinha) VALUES (:n)");
        q.bind("n", nome).exec();
    }
    // The rows written for good, in order, as another workstation reads them.
    QStringList gravadas() {
        Connection outra;
        QString erro;
        if (!outra.open(banco->alvo(), &erro)) return {erro};
        Query q(outra);
        q.setSql("SELECT nmLinha FROM teste_Transacao ORDER BY idLinha");
        q.open();
        QStringList nomes;
        for (; !q.eof(); q.next()) nomes << q.asString("nmLinha");
        return nomes;
    }
    // The connection lost under an open transaction: the server ends the session (PostgreSQL), the
    // database file is closed (SQLite). Whatever runs on it next fails. (The server is waited for until
    // the session is gone.)
    void perdeAConexao() {
        if (con().backend() == Backend::PostgreSQL) {
            const int pid = valor("SELECT pg_backend_pid()").toInt();
            Connection outra;
            QString erro;
            ASSERT_TRUE(outra.open(banco->alvo(), &erro)) << erro.toStdString();
            EXPECT_TRUE(teste::valorDaConsulta(outra, "SELECT pg_terminate_backend(:p, 5000)", {{"p", pid}}).toBool());
        } else {
            con().database().close();
        }
    }
};

TEST_F(Transacao, LeavingItsScopeUncommittedRollsBackAndCommitKeeps) {
    {
        Transaction t(con());
        grava("esquecida");
    }
    try {
        Transaction t(con());
        grava("interrompida");
        throw Recusa("recusada");
    } catch (const Recusa&) {
    }
    EXPECT_FALSE(con().inTransaction());
    EXPECT_TRUE(gravadas().isEmpty());

    {
        Transaction t(con());
        grava("confirmada");
        EXPECT_TRUE(gravadas().isEmpty());
        t.commit();
        EXPECT_FALSE(t.isOpen());
    }
    EXPECT_EQ(gravadas(), QStringList{"confirmada"});

    // A failure to begin leaves nothing open; one begun later begins at begin().
    {
        Transaction adiada(con(), std::defer_lock);
        EXPECT_FALSE(con().inTransaction());
        adiada.begin();
        grava("adiada");
        adiada.commit();
    }
    EXPECT_EQ(gravadas(), (QStringList{"confirmada", "adiada"}));
    EXPECT_EQ(inTransaction(con(), [&] {
                  grava("bloco");
                  return 7;
              }),
              7);
    EXPECT_THROW(inTransaction(con(), [&] {
                     grava("bloco recusado");
                     throw Recusa("recusada");
                 }),
                 Recusa);
    EXPECT_FALSE(tryInTransaction(con(), [&] {
        grava("tentativa recusada");
        throw Recusa("recusada");
    }));
    EXPECT_TRUE(tryInTransaction(con(), [&] { grava("tentativa"); }));
    EXPECT_FALSE(con().inTransaction());
    EXPECT_EQ(gravadas(), (QStringList{"confirmada", "adiada", "bloco", "tentativa"}));
}

TEST_F(Transacao, AnInnerOneIsASavepointThatRollsBackOnlyItsOwnWork) {
    {
        Transaction externa(con());
        grava("antes");
        try {
            Transaction interna(con());
            EXPECT_EQ(con().transactionDepth(), 2);
            grava("dentro");
            throw Recusa("recusada");
        } catch (const Recusa&) {
        }
        EXPECT_EQ(con().transactionDepth(), 1);
        {
            Transaction interna(con());
            grava("dentro confirmada");
            interna.commit();
        }
        grava("depois");
        externa.commit();
    }
    EXPECT_EQ(gravadas(), (QStringList{"antes", "dentro confirmada", "depois"}));

    // An inner one committed goes with the outer one that rolls back.
    {
        Transaction externa(con());
        inTransaction(con(), [&] { grava("interna de uma desfeita"); });
    }
    EXPECT_FALSE(con().inTransaction());
    EXPECT_EQ(gravadas(), (QStringList{"antes", "dentro confirmada", "depois"}));
}

TEST_F(Transacao, WorkAfterTheCommitWaitsForTheOuterCommitAndGoesWithARollback) {
    QStringList feito;
    const auto trabalho = [&](const QString& nome) {
        return [&feito, this, nome] { feito << nome + (con().inTransaction() ? " dentro" : " depois"); };
    };
    {
        Transaction externa(con());
        con().afterCommit(trabalho("externa"));
        try {
            Transaction interna(con());
            con().afterCommit(trabalho("interna desfeita"));
            throw Recusa("recusada");
        } catch (const Recusa&) {
        }
        inTransaction(con(), [&] { con().afterCommit(trabalho("interna confirmada")); });
        EXPECT_TRUE(feito.isEmpty());
        externa.commit();
    }
    EXPECT_EQ(feito, (QStringList{"externa depois", "interna confirmada depois"}));

    feito.clear();
    {
        Transaction desfeita(con());
        con().afterCommit(trabalho("de uma desfeita"));
    }
    EXPECT_THROW(inTransaction(con(), [&] {
                     con().afterCommit(trabalho("de um bloco recusado"));
                     throw Recusa("recusada");
                 }),
                 Recusa);
    EXPECT_TRUE(feito.isEmpty());
}

// The rollback's own error is added to the message of the error that called for it, whichever way the
// caller handles it; the transaction is over all the same, and the destructor never throws.
TEST_F(Transacao, ARollbackThatFailsIsToldWithTheErrorThatCalledForIt) {
    SCOPED_TRACE(teste::nomeDoBackend().toStdString());
    const auto perdida = [&](auto&& tratamento) {
        {
            Transaction t(con());
            grava("perdida");
            perdeAConexao();
            tratamento(t);
        }
        EXPECT_FALSE(con().inTransaction());
        QString erro;
        ASSERT_TRUE(con().open(banco->alvo(), &erro)) << erro.toStdString();
    };
    const auto contaFalha = [](const QString& texto, const QString& primeiro) {
        EXPECT_TRUE(texto.startsWith(primeiro + kOutraFalha)) << texto.toStdString();
        EXPECT_GT(texto.size(), (primeiro + kOutraFalha).size()) << texto.toStdString();
    };

    perdida([&](Transaction& t) {
        try {
            throw Recusa("Tentativa de Gravar falhou!");
        } catch (const std::exception& e) {
            contaFalha(t.rollbackAndTell(QString::fromUtf8(e.what())), "Tentativa de Gravar falhou!");
        }
        EXPECT_FALSE(t.isOpen());
    });
    perdida([&](Transaction& t) {
        try {
            try {
                throw DbError("O registro está em uso.", "detalhe", DbError::Kind::Busy);
            } catch (...) {
                t.rollbackAndRethrow();
            }
            ADD_FAILURE() << "nada foi lançado";
        } catch (const DbError& e) {
            contaFalha(e.message(), "O registro está em uso.");
            EXPECT_EQ(e.kind(), DbError::Kind::Busy);
        }
    });
    perdida([&](Transaction& t) { EXPECT_THROW(t.rollback(), DbError); });
    perdida([&](Transaction&) {});  // the destructor's rollback fails quietly

    grava("antes");
    perdeAConexao();
    try {
        inTransaction(con(), [&] { throw Recusa("recusada"); });
        ADD_FAILURE() << "nada foi lançado";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());  // the begin failed: there was nothing to roll back
    }
    QString erro;
    ASSERT_TRUE(con().open(banco->alvo(), &erro)) << erro.toStdString();
    try {
        tryInTransaction(con(), [&] {
            grava("tentativa perdida");
            perdeAConexao();
            throw Recusa("Tentativa de Excluir falhou!");
        });
        ADD_FAILURE() << "nada foi lançado";
    } catch (const DbError& e) {
        contaFalha(e.message(), "Tentativa de Excluir falhou!");
    }
    ASSERT_TRUE(con().open(banco->alvo(), &erro)) << erro.toStdString();
    EXPECT_EQ(gravadas(), QStringList{"antes"});

    // With the connection sound the rollback works and the first error goes on as it was.
    Transaction t(con());
    grava("desfeita");
    try {
        throw Recusa("recusada");
    } catch (const std::exception& e) {
        EXPECT_EQ(t.rollbackAndTell(QString::fromUtf8(e.what())), "recusada");
    }
    EXPECT_EQ(gravadas(), QStringList{"antes"});
}

}  // namespace
