// The shared service object's construction, identity, working folder and connection.
#include "app/GeralArquivos.h"
#include "support/TesteComBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The constructor alone has to set the identity, create the working folder and open the settings,
// with no database connection made here.
TEST(Geral, IdentityVersionAndFolder) {
    TLocal l;
    EXPECT_EQ(l.Sistema, "QUORVANEL");
    EXPECT_EQ(l.nmSistema, "Quorvanel");
    EXPECT_EQ(l.dsSistema, QString::fromUtf8("Módulo de Gerenciamento de Quorvanel"));
    EXPECT_EQ(l.DataBase, "dbCorporativo");
    // Three dots mean a version of four parts.
    EXPECT_EQ(l.Versao.count('.'), 3);
    EXPECT_FALSE(l.nnVersao1.isEmpty());
    EXPECT_TRUE(l.PastaTemporaria.endsWith("/Corporativo/Quorvanel/"));
    EXPECT_TRUE(QFileInfo(l.PastaTemporaria).isDir());
    // The folder's text ends in a slash, which is why file names can be appended to it directly.
    EXPECT_EQ(l.Ini->fileName(), l.PastaTemporaria + "Config.ini");
    EXPECT_EQ(l.idUsuario, 0);
    EXPECT_FALSE(l.Logado);
    EXPECT_TRUE(l.Copyright().startsWith(QString::fromUtf8("Copyright © %1").arg(QDate::currentDate().year())));
}

TEST(Geral, WithoutDataFolderTheProgramFolderIsUsed) {
    // The variable belongs to the whole process, so its value is kept here and put back after the
    // check for the tests that follow.
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    // No data folder can be found at this path, so the one beside the program has to serve.
    qputenv("XDG_DATA_HOME", "/nonexistent/qrv-sem-pasta");
    EXPECT_EQ(MontaPastaTemporaria("QuorvanelTeste"), DiretorioAplicacao() + "Corporativo/QuorvanelTeste/");
    qputenv("XDG_DATA_HOME", antes);
    // Clears away the folder the call left beside the program.
    QDir(DiretorioAplicacao() + "Corporativo").removeRecursively();
}

// The day is put into the month of the given date and held to that month's last day: 30 in
// February 2024 gives the 29th.
TEST(Geral, CorrigirData) {
    TLocal l;
    struct Caso { int dia; QDate data; QDate esperado; };
    // The date's own day plays no part: 15 with 31/07/2023 gives 15/07/2023.
    const Caso casos[] = {
        {31, QDate(2024, 4, 10), QDate(2024, 4, 30)}, {30, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {29, QDate(2023, 2, 5), QDate(2023, 2, 28)}, {15, QDate(2023, 7, 31), QDate(2023, 7, 15)},
        {31, QDate(2023, 12, 1), QDate(2023, 12, 31)}, {31, QDate(2023, 2, 1), QDate(2023, 2, 28)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(l.CorrigirData(c.dia, c.data.startOfDay()).date(), c.esperado) << c.dia;
    // A day that no month has is refused, not held to the last one.
    EXPECT_THROW(l.CorrigirData(32, QDate(2023, 5, 1).startOfDay()), std::invalid_argument);
}

class ConexaoDoLocal : public TesteComBanco {};

TEST_F(ConexaoDoLocal, ConectaBDFailsWithMessageThenSucceedsOnSameConnection) {
    const QString servidorBom = local->Servidor;
    const QString bancoBom = local->DataBase;
    // The address is kept to show that a failed attempt does not replace the connection object,
    // which other code may point to.
    qrv::db::Connection* antes = &DM->ADOConnection1;
    QString erro;
    // Each database needs its own way to fail: a server that does not answer, or a folder where
    // the file cannot be created.
    if (teste::backendDosTestes() == qrv::db::Backend::PostgreSQL) {
        local->Servidor = "127.0.0.1:1";  // nothing listens there
    } else {
        // The /proc file system takes no new folders, whatever rights the user has.
        local->PastaTemporaria = "/proc/qrv-sem-permissao/";
    }
    EXPECT_FALSE(local->ConectaBD(erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(DM->ADOConnection1.isOpen());

    // All three settings are put back, whichever of them the branch above changed.
    local->Servidor = servidorBom;
    local->DataBase = bancoBom;
    local->PastaTemporaria = banco->pasta() + '/';
    EXPECT_TRUE(local->ConectaBD(erro)) << erro.toStdString();
    // The text still held the first failure, so a success has to clear it.
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(antes, &DM->ADOConnection1);
    // A real query shows that the reopened connection works, beyond the returned value.
    EXPECT_TRUE(valor("SELECT COUNT(*) FROM sysVersaoSchema").isValid());
}

TEST(ConexaoAlvo, ServidorSelectsTheBackend) {
    using qrv::db::Backend;
    using qrv::db::ConnectionTarget;
    // This server name selects the SQLite file, whose path is built from the folder and the
    // database name.
    auto t = ConnectionTarget::fromServidor("embutido", "dbCorporativo", "/tmp/x");
    EXPECT_EQ(t.backend, Backend::SQLite);
    EXPECT_EQ(t.sqliteFile(), "/tmp/x/dbCorporativo.sqlite");
    // The port is what follows the colon; semicolons stay part of the host and the database name.
    t = ConnectionTarget::fromServidor("db.filial;x:6543", "db;Corp", "");
    EXPECT_EQ(t.backend, Backend::PostgreSQL);
    EXPECT_EQ(t.host, "db.filial;x");  // passed to the driver as it is, never pasted into a string
    EXPECT_EQ(t.port, 6543);
    EXPECT_EQ(t.database, "db;Corp");
    t = ConnectionTarget::fromServidor("servidor", "d", "");
    // With no port in the text, PostgreSQL's usual one applies.
    EXPECT_EQ(t.port, 5432);
}

TEST(Configuracao, IniKeepsSectionsInFileOrder) {
    QTemporaryDir dir;
    const QString arq = dir.filePath("Config.ini");
    {
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Zeta comes before Alfa so that a sorted list would fail the comparison.
        f.write("[Conexao.Zeta]\nServidor=z\n[Conexao.Alfa]\nServidor=a\nDatabase=dbA\n");
    }
    qrv::IniFile ini(arq);
    ini.writeString("Conexao.Principal", "Servidor", "embutido");
    EXPECT_EQ(ini.sections(), (QStringList{"Conexao.Zeta", "Conexao.Alfa", "Conexao.Principal"}));
    // A second object reads the file from disk, which shows that the write was saved without a
    // separate call.
    qrv::IniFile relido(arq);
    EXPECT_EQ(relido.sections(), ini.sections());
    // Sections and keys are found whatever their case.
    EXPECT_EQ(relido.readString("conexao.alfa", "DATABASE"), "dbA");
    EXPECT_EQ(relido.readString("Conexao.Alfa", "Falta", "padrao"), "padrao");
}

// Each test's service object reads and writes a settings file of its own: a setting one test writes
// (a folder for SQL texts that its temporary folder held) never reaches the tests after it, which
// the suite runs in one process when a folder's program is run by hand.
TEST(Geral, EachTestHasASettingsFileOfItsOwn) {
    // The using lines make the fixture's protected members public, so this test can run two
    // fixtures by hand, one after the other.
    struct Teste : TesteComBanco {
        using TesteComBanco::local;
        using TesteComBanco::SetUp;
        using TesteComBanco::TearDown;
        // The test class is abstract without a body, so an empty one is needed to create objects.
        void TestBody() override {}
    };
    {
        Teste primeiro;
        primeiro.SetUp();
        primeiro.local->Ini->writeString("DASKOR", "CaminhoSalvarTextoSQL", "/tmp/pasta-de-outro-teste");
        // The first fixture is fully closed and destroyed before the second exists, as between two
        // tests of the suite.
        primeiro.TearDown();
    }
    Teste segundo;
    segundo.SetUp();
    // With a shared settings file, this would still give the first fixture's folder.
    EXPECT_TRUE(segundo.local->Ini->readString("DASKOR", "CaminhoSalvarTextoSQL").isEmpty());
    segundo.TearDown();
}
