// File services of the shared service object: the SQL dump, report loading, Base64, file sizes, ZIP,
// UTF-8 files, the folder chooser, file types by leading bytes, separated lines and JSON of a row.
#include "app/GeralArquivos.h"
#include "app/GeralExportacoes.h"
#include "app/Mensagens.h"
#include "platform/core/ArquivoZip.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "support/ArquivosLidos.h"
#include "support/FerramentaExterna.h"
#include "support/TesteComBanco.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads as an empty array, so comparing the result with non-empty
// content also shows that the file exists.
QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Whatever the file held before is replaced. The bytes are flushed when f goes out of scope, so
// code called after this function sees them complete.
void gravaBytes(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Gives each test its own temporary folder, deleted with the fixture, on top of the database,
// service object and dialogs set up by the base class. Files can therefore reuse short names from
// one test to the next.
class Arquivos : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Must come after the base SetUp, which creates local. The folder is new, so a test starts
        // with no settings and what it writes to the ini reaches no other test.
        local->Ini = std::make_unique<qrv::IniFile>(pasta.filePath(QStringLiteral("Config.ini")));
    }
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(Arquivos, SalvaTextoSqlOnlyWhenTheSettingNamesAFolderAndKeepsTheNameInside) {
    qrv::db::Query q(con());
    // The query is never opened in this test: saving needs its text, not its rows.
    q.setSql(QStringLiteral("SELECT idParametro\nFROM cntParametro\nWHERE nmParametro = :nome"));
    const QString dumps = caminho(QStringLiteral("dumps"));
    QDir().mkpath(dumps);

    // Off: no setting, nothing written, nothing raised.
    local->SalvaTextoSQL(q, QStringLiteral("Consulta.SQL"));
    EXPECT_TRUE(QDir(dumps).entryList(QDir::Files).isEmpty());

    // On: the folder of [DASKOR] CaminhoSalvarTextoSQL, the system's prefix, the text replaced on a second save.
    local->Ini->writeString(QStringLiteral("DASKOR"), QStringLiteral("CaminhoSalvarTextoSQL"), dumps);
    local->SalvaTextoSQL(q, QStringLiteral("Consulta.SQL"));
    q.setSql(QStringLiteral("SELECT 1"));
    local->SalvaTextoSQL(q, QStringLiteral("Consulta.SQL"));
    // The first text saved is longer than "SELECT 1", so exact equality shows that the second save
    // neither appended to the old file nor left its tail behind.
    EXPECT_EQ(leArquivo(dumps + QStringLiteral("/QUORVANEL_Consulta.SQL")), "SELECT 1");

    // Confined: a name with a path stays a file of the folder.
    for (const char* nome : {"../fora.sql", "sub/dentro.sql", "..\\fora2.sql"})
        local->SalvaTextoSQL(q, QString::fromLatin1(nome));
    // The parent folder is checked for the name both with and without the prefix, since an
    // escaping path could produce either.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("QUORVANEL_fora.sql"))));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("fora.sql"))));
    const QStringList dentro = QDir(dumps).entryList(QDir::Files);
    // Four files: QUORVANEL_Consulta.SQL from the saves above plus one for each of the three
    // names. entryList does not descend into folders, so "sub/dentro.sql" must have become a file
    // directly in dumps.
    EXPECT_EQ(dentro.size(), 4) << dentro.join(',').toStdString();
    for (const QString& n : dentro) EXPECT_TRUE(n.startsWith(QLatin1String("QUORVANEL_"))) << n.toStdString();

    // The alternative folder wins; a folder that does not exist is an error for the caller.
    const QString outra = caminho(QStringLiteral("outra"));
    QDir().mkpath(outra);
    // The setting still points to dumps here, so finding the file in outra shows that the third
    // argument takes precedence over it.
    local->SalvaTextoSQL(q, QStringLiteral("X.sql"), outra);
    EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/QUORVANEL_X.sql")));
    EXPECT_THROW(local->SalvaTextoSQL(q, QStringLiteral("X.sql"), caminho(QStringLiteral("nao-existe"))), std::runtime_error);
}

TEST_F(Arquivos, CarregaRelatorioSetsTheStandardVariablesAndTheServerClock) {
    // The variable belongs to the whole process, so its value is kept here and put back at the end
    // for the tests that follow.
    const QByteArray antes = qgetenv("QRV_RELATORIOS");
    qputenv("QRV_RELATORIOS", pasta.path().toUtf8());
    gravaBytes(caminho(QStringLiteral("Teste.fr3")),
               "<report><page name=\"P\" paper=\"A4\"><title height=\"20\">"
               "<text x=\"0\" y=\"0\" width=\"190\" height=\"5\">[Aplicacao]</text>"
               "<text x=\"0\" y=\"5\" width=\"190\" height=\"5\">[Copyright]</text>"
               "<text x=\"0\" y=\"10\" width=\"190\" height=\"5\">por [Usuario] em [Date]</text>"
               "</title></page></report>");
    // The apostrophe and the accent must reach the printed text unchanged, although the name is
    // inserted into a layout expression.
    local->Nome = QStringLiteral("Maria D'Ávila");
    local->Versao = QStringLiteral("1.2.3.4");
    // Fixes the clock the report uses: [Date] must print this day, 29/02/2024, and not the date of
    // the machine running the test.
    defineAgora(QDateTime(QDate(2024, 2, 29), QTime(10, 30)));

    qrv::report::Report r;
    local->CarregaRelatorio(QStringLiteral("Teste.fr3"), r);
    EXPECT_EQ(r.variable(QStringLiteral("Aplicacao")), TituloDaAplicacao() + QStringLiteral(" - Versão 1.2.3.4"));
    EXPECT_EQ(r.variable(QStringLiteral("Copyright")), local->Copyright());
    // The variables above are checked straight after loading; this goes further and prepares the
    // report, showing that the layout's bracketed expressions really pick them up.
    const QStringList textos = r.prepare().texts(0);
    EXPECT_TRUE(textos.contains(QStringLiteral("por Maria D'Ávila em 29/02/2024"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(local->Copyright()));

    try {
        local->CarregaRelatorio(QStringLiteral("NaoExiste.fr3"), r);
        // Reached only when nothing was raised. An exception of another type is not caught below
        // and fails the test as well.
        ADD_FAILURE() << "a missing layout must raise";
    } catch (const qrv::report::ReportError& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("NaoExiste.fr3"))) << e.texto().toStdString();
    }
    qputenv("QRV_RELATORIOS", antes);
}

TEST_F(Arquivos, Base64RoundTripAndUtf8Files) {
    QByteArray bytes;
    // 300 bytes cover all 256 byte values, zero included, and then 0 to 43 again. They encode to
    // 400 characters, which at 76 a line need at least six lines, so the wrapping is really
    // exercised.
    for (int i = 0; i < 300; ++i) bytes.append(static_cast<char>(i % 256));
    gravaBytes(caminho(QStringLiteral("origem.bin")), bytes);
    const QByteArray b64 = EncodeB64(caminho(QStringLiteral("origem.bin")));
    // trimmed() takes off a carriage return left by the split, so the limit of 76 counts the
    // encoded characters alone.
    for (const QByteArray& linha : b64.split('\n')) EXPECT_LE(linha.trimmed().size(), 76);
    EXPECT_GT(b64.count('\n'), 0);
    // The text is passed with its line breaks still in it, so the decoder has to skip them to give
    // back the same bytes.
    DecodeB64(QString::fromLatin1(b64), caminho(QStringLiteral("copia.bin")));
    EXPECT_EQ(leArquivo(caminho(QStringLiteral("copia.bin"))), bytes);
    EXPECT_THROW(EncodeB64(caminho(QStringLiteral("nada.bin"))), std::runtime_error);

    SalvaComoUTF8(caminho(QStringLiteral("t.txt")), QStringLiteral(" Ação "));
    EXPECT_EQ(leArquivo(caminho(QStringLiteral("t.txt"))), QStringLiteral(" Ação ").toUtf8());  // no BOM, untrimmed
    SalvaComoUTF8(caminho(QStringLiteral("t.txt")), QStringLiteral("   "));
    EXPECT_EQ(leArquivo(caminho(QStringLiteral("t.txt"))), QStringLiteral(" Ação ").toUtf8());  // blank: untouched
}

TEST_F(Arquivos, FileSizesAndTheirTexts) {
    // A missing file gives -1, which keeps it distinct from an empty one, whose size is 0.
    EXPECT_EQ(TamanhoDoArquivo(caminho(QStringLiteral("nada"))), -1);
    gravaBytes(caminho(QStringLiteral("cinco")), "12345");
    EXPECT_EQ(TamanhoDoArquivo(caminho(QStringLiteral("cinco"))), 5);
    // The unit changes only above the limit: 1024 is still bytes and 1048576 still "1024 KB",
    // while 1025 becomes "1 KB". A decimal part that rounds to nothing is dropped, and the
    // separator is a comma. 1048577 * 3 / 2 is 1572865, just over one and a half megabytes. Zero
    // prints the unit with no digit.
    const std::pair<qint64, const char*> casos[] = {
        {0, " bytes"},          {512, "512 bytes"},     {1024, "1024 bytes"},
        {1025, "1 KB"},         {1536, "1,5 KB"},       {1048576, "1024 KB"},
        {1048577 * 3 / 2, "1,5 MB"}, {5368709120LL, "5 GB"},
    };
    for (const auto& [bytes, texto] : casos) EXPECT_EQ(FormatarTamanhoDeArquivo(bytes), QString::fromUtf8(texto)) << bytes;
}

TEST_F(Arquivos, CompactarArquivoZipPacksTheFileBesideIt) {
    QByteArray conteudo;
    for (int i = 0; i < 2000; ++i) conteudo += "linha " + QByteArray::number(i) + " ção\n";
    gravaBytes(caminho(QStringLiteral("Relatório.txt")), conteudo);
    // Leaves a file that is no ZIP under the target name. The member list below can be read only
    // if it was replaced, not added to.
    gravaBytes(caminho(QStringLiteral("Relatório.zip")), "antigo");
    ASSERT_TRUE(CompactarArquivoZIP(QStringLiteral("Relatório.txt"), pasta.path()));
    const QString zip = caminho(QStringLiteral("Relatório.zip"));
    EXPECT_EQ(teste::membrosDoZip(zip), QStringList{QStringLiteral("Relatório.txt")});
    EXPECT_EQ(teste::leDoZip(zip, QStringLiteral("Relatório.txt")), conteudo);
    // The 2000 lines are nearly alike and shrink well. Members stored without compression would
    // make the archive larger than the content.
    EXPECT_LT(TamanhoDoArquivo(zip), conteudo.size() / 2);  // compressed

    // An empty name, an empty folder and a missing source are all reported by the return value,
    // with no exception.
    EXPECT_FALSE(CompactarArquivoZIP(QString(), pasta.path()));
    EXPECT_FALSE(CompactarArquivoZIP(QStringLiteral("x.txt"), QString()));
    EXPECT_FALSE(CompactarArquivoZIP(QStringLiteral("nao-existe.txt"), pasta.path()));
}

TEST(ArquivoZip, SeveralMembersEmptyAndInFoldersReadBackByUnzip) {
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(QStringLiteral("varios.zip"));
    // The second member has 70003 bytes, more than a 16-bit count can hold, and its "fim" shows
    // that the end is not lost. The others cover a member with no bytes and a name outside ASCII.
    ASSERT_TRUE(qrv::gravaArquivoZip(zip, {{QStringLiteral("vazio.txt"), {}},
                                           {QStringLiteral("pasta/dados.bin"), QByteArray(70000, 'x') + "fim"},
                                           {QStringLiteral("ação.txt"), "çã"}}));
    // unzip -t checks the CRC of the members, so the archive is judged by an independent reader
    // and not by the code that wrote it.
    const teste::SaidaDaFerramenta unzip = teste::roda(QStringLiteral("unzip"), {QStringLiteral("-t"), zip});
    EXPECT_EQ(unzip.codigo, 0) << unzip.saida.toStdString();
    EXPECT_EQ(teste::membrosDoZip(zip), (QStringList{QStringLiteral("vazio.txt"), QStringLiteral("pasta/dados.bin"), QStringLiteral("ação.txt")}));
    EXPECT_EQ(teste::leDoZip(zip, QStringLiteral("pasta/dados.bin")), QByteArray(70000, 'x') + "fim");
    EXPECT_EQ(teste::leDoZip(zip, QStringLiteral("ação.txt")), "çã");
    // The folder "sem" was never created, and the writer returns false instead of making it.
    EXPECT_FALSE(qrv::gravaArquivoZip(pasta.filePath(QStringLiteral("sem/pasta.zip")), {{QStringLiteral("a"), "b"}}));
}

TEST_F(Arquivos, SelectDirectoryGoesThroughTheDialogs) {
    const QString escolhida = caminho(QStringLiteral("escolhida"));
    QDir().mkpath(escolhida);
    QString titulo;
    // The handler plays the user: it runs when the dialog would open, sets the choice and returns
    // the modal result. The cast to a reference throws if the dialog is not a QFileDialog.
    dialogos->aoAbrirModal([&](QDialog& d) {
        titulo = d.windowTitle();
        auto& f = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(f.fileMode(), QFileDialog::Directory);
        f.setDirectory(escolhida);
        f.selectFile(escolhida);
        return qrv::ui::mrOk;
    });
    QString dir;
    ASSERT_TRUE(SelectDirectory(QStringLiteral("Escolha a pasta"), pasta.path(), dir));
    EXPECT_EQ(titulo, QStringLiteral("Escolha a pasta"));
    // Canonical paths are compared because the same folder may come back spelled differently, for
    // instance through a symbolic link or with a trailing slash.
    EXPECT_EQ(QDir(dir).canonicalPath(), QDir(escolhida).canonicalPath());

    // Replaces the handler above. On cancel the output argument must keep its earlier value, so a
    // caller can pass its current folder without losing it.
    dialogos->aoAbrirModal([](QDialog&) { return qrv::ui::mrCancel; });
    QString intocado = QStringLiteral("antes");
    EXPECT_FALSE(SelectDirectory(QStringLiteral("Escolha"), QString(), intocado));
    EXPECT_EQ(intocado, QStringLiteral("antes"));
}

TEST_F(Arquivos, FileTypesByLeadingBytes) {
    struct Caso { const char* hex; const char* arquivo; const char* memoria; };
    // Both detectors get the same bytes but do not share their names: "JPEG" against "JPG",
    // "EXE/DLL" against "EXE". RAR is recognised only in the file version.
    const Caso casos[] = {
        {"FFD8FFE000104A464946", "JPEG", "JPG"},
        {"89504E470D0A1A0A0000", "PNG", "PNG"},
        {"424D3600", "BMP", "BMP"},
        {"4749463839610100", "GIF", "GIF"},
        {"255044462D312E34", "PDF", "PDF"},
        {"504B030414000000", "ZIP (ou DOCX/XLSX/ODT)", "ZIP"},
        {"4944330300", "MP3", "MP3"},
        {"4D5A900003", "EXE/DLL", "EXE"},
        {"526172211A0700CF", "RAR", "Desconhecido"},
        {"1F8B0800", "GZ", "GZ"},
        {"00112233", "Desconhecido", "Desconhecido"},
    };
    for (const Caso& c : casos) {
        const QByteArray bytes = QByteArray::fromHex(c.hex);
        gravaBytes(caminho(QStringLiteral("f")), bytes);
        EXPECT_EQ(DetectarTipoDeArquivo(caminho(QStringLiteral("f"))), QString::fromUtf8(c.arquivo)) << c.hex;
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // Starts away from the beginning on purpose. Read from position 2, the JPEG sample would
        // begin with FFE0 and not match, so the detector has to go back to the start and then
        // restore the position.
        buffer.seek(2);
        EXPECT_EQ(DetectarTipoDeArquivo_EmMemoria(buffer), QString::fromUtf8(c.memoria)) << c.hex;
        EXPECT_EQ(buffer.pos(), 2);  // position kept
    }
    EXPECT_EQ(DetectarTipoDeArquivo(caminho(QStringLiteral("nada"))), QStringLiteral("Desconhecido"));
    // A file shorter than its signature is not that type; a stream compares only the bytes it has.
    gravaBytes(caminho(QStringLiteral("curto")), QByteArray::fromHex("8950"));
    EXPECT_EQ(DetectarTipoDeArquivo(caminho(QStringLiteral("curto"))), QStringLiteral("Desconhecido"));
    QBuffer curto;
    curto.setData(QByteArray::fromHex("8950"));
    curto.open(QIODevice::ReadOnly);
    EXPECT_EQ(DetectarTipoDeArquivo_EmMemoria(curto), QStringLiteral("PNG"));
}

TEST(TextosSeparados, RetornaColunaCsv) {
    struct Caso { const char* texto; const char* sep; int coluna; const char* esperado; };
    // Columns count from 1 and surrounding quotes are removed. A column past the end gives the
    // last one, so column 5 of "a;b" is "b", and text without the separator comes back whole. The
    // separator may be longer than one character.
    const Caso casos[] = {
        {"a;\"b\";c", ";", 2, "b"}, {"a;\"b\";c", ";", 1, "a"}, {"a;\"b\";c", ";", 3, "c"},
        {"a;b", ";", 5, "b"},        {"semseparador", ";", 2, "semseparador"}, {"x||y||z", "||", 3, "z"},
        {"", ";", 1, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RetornaColunaCSV(QString::fromUtf8(c.texto), QString::fromUtf8(c.sep), c.coluna), QString::fromUtf8(c.esperado))
            << c.texto << " " << c.coluna;
}

TEST_F(Arquivos, QueryToJsonOfTheCurrentRowOnBothBackends) {
    qrv::db::Query q(con());
    // vlMemo is left out so that it stays NULL for the null check below.
    q.setSql(QStringLiteral("INSERT INTO cntParametro (nmParametro, vlTexto, vlReal, vlInteger, vlData, vlBoolean) "
                            "VALUES (:n, :t, :r, :i, :d, 1)"));
    q.bind(QStringLiteral("n"), QStringLiteral("Limite")).bind(QStringLiteral("t"), QStringLiteral("  texto com espaço  "))
        .bind(QStringLiteral("r"), 12.5).bind(QStringLiteral("i"), 42).bind(QStringLiteral("d"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    q.exec();

    q.setSql(QStringLiteral("SELECT nmParametro, vlTexto, vlReal, vlInteger, vlData, vlMemo FROM cntParametro WHERE nmParametro = :n"));
    q.bind(QStringLiteral("n"), QStringLiteral("Nenhum"));
    EXPECT_EQ(QueryToJson(q, rjFieldName, djPadraoBrasileiro), QStringLiteral("{}"));  // closed
    q.open();
    EXPECT_EQ(QueryToJson(q, rjFieldName, djPadraoBrasileiro), QStringLiteral("{}"));  // no rows
    // Binding again and reopening is enough to run the same SELECT with the new name; the text is
    // not set a second time.
    q.bind(QStringLiteral("n"), QStringLiteral("Limite"));
    q.open();
    const QJsonObject o = QJsonDocument::fromJson(QueryToJson(q, rjDisplayLabel, djPadraoBrasileiro).toUtf8()).object();
    // Key case is ignored because PostgreSQL folds unquoted column names to lower case while
    // SQLite keeps them as written. A missing key gives Undefined, for which isNull() is false, so
    // the vlMemo check also proves that the key is present.
    auto campo = [&](const char* nome) -> QJsonValue {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return it.value();
        return QJsonValue(QJsonValue::Undefined);
    };
    // The stored value has two spaces on each side; the JSON carries it trimmed.
    EXPECT_EQ(campo("vlTexto"), QJsonValue(QStringLiteral("texto com espaço")));
    EXPECT_EQ(campo("vlReal"), QJsonValue(12.5));
    EXPECT_EQ(campo("vlInteger"), QJsonValue(42));
    EXPECT_EQ(campo("vlData"), QJsonValue(QStringLiteral("05/03/2024 14:07:09")));
    EXPECT_TRUE(campo("vlMemo").isNull());
    const QJsonObject sql = QJsonDocument::fromJson(QueryToJson(q, rjFieldName, djSQLServer).toUtf8()).object();
    EXPECT_TRUE(sql.contains(QStringLiteral("vlData")) || sql.contains(QStringLiteral("vldata")));
    // Field 4 is vlData, counting from 0 in the SELECT. Asking the query for the name gives the
    // key in the case the backend uses.
    EXPECT_EQ(sql.value(q.fieldName(4)).toString(), QStringLiteral("2024-03-05 14:07:09.000"));
    const QString iso = QJsonDocument::fromJson(QueryToJson(q, rjFieldName, djJavaScript_ISO8601).toUtf8())
                            .object().value(q.fieldName(4)).toString();
    // QDateTime compares instants, so the text must be the local time converted to UTC, not just
    // marked with Z. In a zone three hours behind UTC, 14:07:09 has to be written as 17:07:09Z.
    EXPECT_EQ(QDateTime::fromString(iso, Qt::ISODateWithMs), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_TRUE(iso.endsWith('Z')) << iso.toStdString();
}

TEST(Json, FormataJsonIndentsAnObject) {
    const QString formatado = FormataJSON(QStringLiteral("{\"a\":1,\"b\":{\"c\":\"x\"}}"));
    EXPECT_TRUE(formatado.contains(QStringLiteral("\n    \"a\": 1"))) << formatado.toStdString();
    // Comparing the parsed documents shows that formatting changed only the white space.
    EXPECT_EQ(QJsonDocument::fromJson(formatado.toUtf8()), QJsonDocument::fromJson("{\"a\":1,\"b\":{\"c\":\"x\"}}"));
    // Text that does not parse as JSON comes back as it was, so a caller can pass any text without
    // checking it first.
    EXPECT_EQ(FormataJSON(QStringLiteral("não é json")), QStringLiteral("não é json"));
}
