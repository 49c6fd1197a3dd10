// The connection under trouble: a second session holding a row or the database, driver errors told
// in Portuguese, a damaged file, the schema left alone on an ordinary start (an account with data
// rights only), TLS options that cannot be bent into others, owner-only files, passwords and keys
// taken out of the environment, and NUL characters in typed text.
#include "app/ConfiguracaoDaRede.h"
#include "app/GeralArquivos.h"
#include "platform/core/EnvironmentSecrets.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TextoSemNulo.h"
#include "support/TesteComBanco.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include "support/FerramentaExterna.h"
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <sys/stat.h>

using namespace qrv::db;

namespace {

bool emPostgreSQL() { return teste::backendDosTestes() == Backend::PostgreSQL; }

// The permission bits of a file or folder, as the system keeps them.
int modo(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

class Conexao : public TesteComBanco {
protected:
    // A second session on the same database, as another workstation.
    std::unique_ptr<Connection> outraSessao(int lockTimeoutMs) {
        auto c = std::make_unique<Connection>();
        ConnectionTarget alvo = banco->alvo();
        alvo.lockTimeoutMs = lockTimeoutMs;
        QString erro;
        EXPECT_TRUE(c->open(alvo, &erro)) << erro.toStdString();
        return c;
    }
    void exec(Connection& c, const QString& sql, const QVariantMap& params = {}) {
        Query q(c);
        q.setSql(sql);
        q.bind(params);
        q.exec();
    }
};

}  // namespace

// ---- Busy rows and databases --------------------------------------------------------------------

TEST_F(Conexao, ASecondWriterGivesUpSoonAndSaysTheRecordIsBusy) {
    exec(con(), "INSERT INTO cntParametro (nmParametro, dsParametro, vlTexto) VALUES ('Ocupado', 'x', 'antes')");
    Transaction primeira(con());
    exec(con(), "UPDATE cntParametro SET vlTexto = 'primeira' WHERE nmParametro = 'Ocupado'");

    auto segunda = outraSessao(300);
    QElapsedTimer relogio;
    relogio.start();
    try {
        Transaction recusada(*segunda);
        exec(*segunda, "UPDATE cntParametro SET vlTexto = 'segunda' WHERE nmParametro = 'Ocupado'");
        ADD_FAILURE() << "the second writer was not stopped";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Busy);
        EXPECT_EQ(e.message(), kMensagemBancoOcupado);
        EXPECT_FALSE(e.detail().isEmpty());           // the driver's own text, for support
        EXPECT_FALSE(e.message().contains(e.detail()));
    }
    EXPECT_LT(relogio.elapsed(), 4000);
    EXPECT_FALSE(segunda->inTransaction());

    // Once the first session commits, the second one's retry goes through.
    primeira.commit();
    inTransaction(*segunda, [&] { exec(*segunda, "UPDATE cntParametro SET vlTexto = 'segunda' WHERE nmParametro = 'Ocupado'"); });
    EXPECT_EQ(valor("SELECT vlTexto FROM cntParametro WHERE nmParametro = 'Ocupado'").toString(), "segunda");
}

TEST_F(Conexao, EveryConnectionHasALockTimeOut) {
    EXPECT_EQ(ConnectionTarget().lockTimeoutMs, 5000);
    const bool sqlite = con().backend() == Backend::SQLite;
    EXPECT_EQ(valor(sqlite ? "PRAGMA busy_timeout" : "SELECT current_setting('lock_timeout')").toString(), sqlite ? "5000" : "5s");
}

// The server plans a statement with a large estimate (a report over a large portfolio) without
// compiling its expressions, on every session the program opens.
TEST_F(Conexao, TheServerCompilesNoStatementOfTheProgramsSessions) {
    if (con().backend() != Backend::PostgreSQL) GTEST_SKIP() << "SQLite compiles no statement";
    const auto compilacao = [](Connection& sessao) {
        Query q(sessao);
        q.setSql(QStringLiteral("SELECT current_setting('jit', true) AS jit"));
        q.open();
        return q.value(0).toString();
    };
    EXPECT_EQ(compilacao(con()), "off");
    auto outra = outraSessao(5000);
    EXPECT_EQ(compilacao(*outra), "off");
}

TEST_F(Conexao, DriverErrorsReadInPortugueseWithTheDetailBelow) {
    try {
        exec(con(), "SELECT * FROM tabela_que_nao_existe");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Other);
        EXPECT_TRUE(e.message().startsWith("Erro no banco de dados.\rDetalhe: ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(e.detail()));
        EXPECT_TRUE(e.detail().contains("tabela_que_nao_existe"));
    }
}

// ---- A damaged embedded database ----------------------------------------------------------------

TEST_F(Conexao, DamagedDatabaseFileSaysItIsDamaged) {
    if (emPostgreSQL()) GTEST_SKIP() << "the embedded file only";
    // The version table's pages (the table and its key's index), which every start reads.
    QList<int> paginas;
    Query q(con());
    q.setSql("SELECT rootpage FROM sqlite_master WHERE tbl_name = 'sysVersaoSchema' AND rootpage > 1");
    for (q.open(); !q.eof(); q.next()) paginas << q.asInteger("rootpage");
    ASSERT_FALSE(paginas.isEmpty());
    const int tamanho = valor("PRAGMA page_size").toInt();
    con().close();

    struct Caso {
        const char* nome;
        std::function<void(QFile&)> estraga;
    };
    const Caso casos[] = {
        {"not a database at all", [](QFile& f) { f.resize(0); f.write(QByteArray(8192, 'x')); }},
        {"the version table's pages overwritten", [&](QFile& f) {
             for (int p : paginas) {
                 f.seek(qint64(p - 1) * tamanho);
                 f.write(QByteArray(tamanho, '\xA5'));
             }
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        for (const QString& arquivo : QDir(banco->pasta()).entryList({"*.sqlite"}, QDir::Files))
            QFile::copy(banco->pasta() + '/' + arquivo, pasta.filePath(arquivo));
        QFile f(pasta.filePath("dbCorporativo.sqlite"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        c.estraga(f);
        f.close();
        local->PastaTemporaria = pasta.path() + '/';
        QString erro;
        EXPECT_FALSE(local->ConectaBD(erro));
        EXPECT_EQ(erro, kMensagemBancoDanificado);
    }
}

// ---- The schema on an ordinary start ----------------------------------------------------------

TEST_F(Conexao, SchemaInstallerRunsOnlyWhenTheDatabaseIsBehind) {
    EXPECT_TRUE(SchemaInstaller::pending(con()).isEmpty());
    exec(con(), "DELETE FROM sysVersaoSchema WHERE nmArquivo = :f", {{"f", "0700_juros_multa.sql"}});
    EXPECT_EQ(SchemaInstaller::pending(con()), QStringList{"0700_juros_multa.sql"});

    QTemporaryDir novo;
    ConnectionTarget alvo = ConnectionTarget::fromServidor("embutido", "dbNovo", novo.path());
    Connection vazio;
    ASSERT_TRUE(vazio.open(alvo));
    const QStringList todos = SchemaInstaller::pending(vazio);
    EXPECT_FALSE(todos.isEmpty());
    for (const QString& f : SchemaInstaller::files())
        EXPECT_EQ(todos.contains(f), !f.endsWith(".pg.sql")) << f.toStdString();
}

TEST_F(Conexao, AnAccountWithDataRightsOnlyConnectsAndWorks) {
    if (!emPostgreSQL()) GTEST_SKIP() << "database roles are PostgreSQL's";
    const QString papel = QStringLiteral("qrv_dados_%1").arg(QCoreApplication::applicationPid());
    con().execRaw("DROP ROLE IF EXISTS " + papel);
    con().execRaw("CREATE ROLE " + papel + " LOGIN");
    for (const QString& esquema : QStringList{"public"} + sisterDatabases()) {
        con().execRaw("GRANT USAGE ON SCHEMA " + esquema + " TO " + papel);
        con().execRaw("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + esquema + " TO " + papel);
        con().execRaw("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA " + esquema + " TO " + papel);
    }
    con().execRaw("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
    con().execRaw("REVOKE CREATE ON DATABASE " + banco->database() + " FROM PUBLIC");

    const QByteArray usuarioAntes = qgetenv("QRV_DB_USUARIO");
    qputenv("QRV_DB_USUARIO", papel.toUtf8());
    QString erro;
    const bool conectou = local->ConectaBD(erro);
    qputenv("QRV_DB_USUARIO", usuarioAntes);
    EXPECT_TRUE(conectou) << erro.toStdString();
    if (conectou) {
        EXPECT_EQ(valor("SELECT current_user").toString(), papel);
        exec(con(), "INSERT INTO cntParametro (nmParametro, dsParametro, vlTexto) VALUES ('Conta de dados', 'x', 'ok')");
        EXPECT_EQ(valor("SELECT vlTexto FROM cntParametro WHERE nmParametro = 'Conta de dados'").toString(), "ok");
        EXPECT_EQ(valor("SELECT fnSemAcento('Ação')").toString(), "acao");
        // Schema statements are not this account's to run.
        EXPECT_THROW(con().execRaw("CREATE TABLE qrv_intrusa (id INTEGER)"), DbError);
    }
    con().close();

    Connection dono;
    ASSERT_TRUE(dono.open(banco->alvo()));
    dono.execRaw("DROP OWNED BY " + papel);
    dono.execRaw("DROP ROLE " + papel);
}

// ---- TLS options --------------------------------------------------------------------------------

TEST(OpcoesDoPostgreSQL, SslSettingsAreCheckedAndQuoted) {
    struct Caso {
        const char* modo;
        const char* raiz;
        const char* opcoes;  // nullptr: refused
    };
    const Caso casos[] = {
        {"", "", "connect_timeout=10"},
        {"verify-full", "/etc/qrv/raiz.crt", "connect_timeout=10;sslmode=verify-full;sslrootcert='/etc/qrv/raiz.crt'"},
        {" Require ", "", "connect_timeout=10;sslmode=require"},
        {"", "/pasta com espaço/d'Ávila\\raiz.crt", "connect_timeout=10;sslrootcert='/pasta com espaço/d\\'Ávila\\\\raiz.crt'"},
        {"verify-full sslmode=disable", "", nullptr},
        {"disable;sslmode=disable", "", nullptr},
        {"qualquer", "", nullptr},
        {"require", "/raiz.crt;sslmode=disable", nullptr},
        {"require", "/raiz.crt\nsslmode=disable", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " | " + c.raiz);
        ConnectionTarget t;
        t.backend = Backend::PostgreSQL;
        t.sslMode = QString::fromUtf8(c.modo);
        t.sslRootCert = QString::fromUtf8(c.raiz);
        QString opcoes, erro;
        const bool ok = postgresConnectOptions(t, &opcoes, &erro);
        EXPECT_EQ(ok, c.opcoes != nullptr) << erro.toStdString();
        if (ok) {
            EXPECT_EQ(opcoes, QString::fromUtf8(c.opcoes));
        } else {
            EXPECT_TRUE(erro.startsWith("Valor inválido para sslmode") || erro.startsWith("Caminho inválido para sslrootcert"))
                << erro.toStdString();
        }
    }
}

TEST_F(Conexao, SslSettingsOfTheSettingsFileReachTheServer) {
    if (!emPostgreSQL()) GTEST_SKIP() << "TLS is PostgreSQL's";
    // A quoted root certificate path is taken whole by libpq (TLS itself is not used on the test
    // server's local socket, so "prefer" connects).
    local->Ini->writeString("BancoDeDados", "sslmode", "prefer");
    local->Ini->writeString("BancoDeDados", "sslrootcert", "/pasta com espaço/d'Ávila.crt");
    QString erro;
    EXPECT_TRUE(local->ConectaBD(erro)) << erro.toStdString();

    local->Ini->writeString("BancoDeDados", "sslmode", "verify-full host=outro");
    EXPECT_FALSE(local->ConectaBD(erro));
    EXPECT_TRUE(erro.startsWith("Valor inválido para sslmode")) << erro.toStdString();
    EXPECT_FALSE(con().isOpen());
    // The settings file is the test program's own: the next tests connect without these keys.
    for (const char* chave : {"sslmode", "sslrootcert"}) local->Ini->deleteKey("BancoDeDados", chave);
}

// ---- Owner-only files ---------------------------------------------------------------------------

TEST(ArquivosDoBanco, FolderAndDatabaseFilesAreTheOwnersOnly) {
    // The program's own journal, not the tests' journal in memory.
    Connection::setSessionHook({});
    struct Restaura {
        ~Restaura() { teste::conexoesSemGravacaoDuravel(); }
    } restaura;
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath("trabalho");
    ConnectionTarget alvo = ConnectionTarget::fromServidor("embutido", "dbCorporativo", pasta);
    Connection c;
    ASSERT_TRUE(c.open(alvo));
    EXPECT_EQ(modo(pasta), 0700);
    EXPECT_EQ(modo(alvo.sqliteFile()), 0600);
    for (const QString& irma : sisterDatabases()) EXPECT_EQ(modo(alvo.sqliteSisterFile(irma)), 0600) << irma.toStdString();

    // The rollback journal while a write is under way, then the write-ahead log and its index.
    c.execRaw("CREATE TABLE t (x INTEGER)");
    Transaction escrita(c);
    c.execRaw("INSERT INTO t VALUES (1)");
    EXPECT_EQ(modo(alvo.sqliteFile() + "-journal"), 0600);
    escrita.commit();
    c.execRaw("PRAGMA journal_mode = WAL");
    c.execRaw("INSERT INTO t VALUES (2)");
    EXPECT_EQ(modo(alvo.sqliteFile() + "-wal"), 0600);
    EXPECT_EQ(modo(alvo.sqliteFile() + "-shm"), 0600);
    c.close();

    // Files an older version left readable by others are tightened on the next connection.
    QFile::setPermissions(alvo.sqliteFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(c.open(alvo));
    EXPECT_EQ(modo(alvo.sqliteFile()), 0600);

    // The working folder (settings and the embedded database).
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", raiz.path().toUtf8());
    const QString trabalho = MontaPastaTemporaria("QuorvanelTeste");
    qputenv("XDG_DATA_HOME", antes);
    EXPECT_EQ(modo(trabalho), 0700);
}

// ---- Passwords in the environment -------------------------------------------------------------

TEST_F(Conexao, PasswordsLeaveTheEnvironmentOnceRead) {
    const QString daSuite = environmentDatabasePassword();
    qputenv("QRV_DB_SENHA", "segredo-do-banco");
    EXPECT_EQ(local->MontaSenha(), "segredo-do-banco");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QRV_DB_SENHA"));
    EXPECT_EQ(local->MontaSenha(), "segredo-do-banco");  // still known to the program

    // A program started afterwards (calculator, installer) inherits none of it, nor the object
    // storage's secret key, which the storage account still finds.
    qputenv("QRV_ADMIN_SENHA", "segredo-do-admin");
    qputenv("QRV_S3_SEGREDO", "segredo-do-armazenamento");
    qrv::takeEnvironmentSecrets();
    const teste::SaidaDaFerramenta filho =
        teste::roda("/bin/sh", {"-c", "printf '%s|%s|%s' \"$QRV_DB_SENHA\" \"$QRV_ADMIN_SENHA\" \"$QRV_S3_SEGREDO\""});
    EXPECT_EQ(filho.saida, "||");
    EXPECT_EQ(qrv::environmentSecret("QRV_ADMIN_SENHA"), "segredo-do-admin");
    const qrv::net::S3Config conta =
        qrv::app::ContaDoArmazenamento(*local, "AKID", {}, "sa-east-1", "https://armazenamento.example");
    EXPECT_EQ(conta.secretAccessKey, "segredo-do-armazenamento");

    // The suite's own password back for the connections that follow.
    qputenv("QRV_DB_SENHA", daSuite.toUtf8());
    qputenv("QRV_ADMIN_SENHA", "");
    qputenv("QRV_S3_SEGREDO", "");
    qrv::takeEnvironmentSecrets();
}

// ---- NUL characters ---------------------------------------------------------------------------

TEST_F(Conexao, NulInTypedTextIsDroppedByEditsAndByTheDataLayer) {
    const QString comNulo = QStringLiteral("Rua A") + QChar(u'\0') + QStringLiteral("B");
    exec(con(), "INSERT INTO cntParametro (nmParametro, dsParametro, vlTexto) VALUES ('Nulo', 'x', :t)", {{"t", comNulo}});
    EXPECT_EQ(valor("SELECT vlTexto FROM cntParametro WHERE nmParametro = 'Nulo'").toString(), "Rua AB");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cntParametro WHERE vlTexto = :t", {{"t", comNulo}}).toInt(), 1);

    QDialog janela;
    auto* edit = new QLineEdit(&janela);
    auto* memo = new QPlainTextEdit(&janela);
    auto* lay = new QVBoxLayout(&janela);
    lay->addWidget(edit);
    lay->addWidget(memo);
    qrv::ui::retiraNulosAoEditar(&janela);
    edit->setText("Rua ");
    edit->end(false);
    edit->insert(QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B"));  // as a paste does
    EXPECT_EQ(edit->text(), "Rua AB");
    EXPECT_EQ(edit->cursorPosition(), 6);
    memo->insertPlainText(QStringLiteral("linha") + QChar(u'\0') + QStringLiteral("\nsegunda") + QChar(u'\0'));
    EXPECT_EQ(memo->toPlainText(), "linha\nsegunda");
}
