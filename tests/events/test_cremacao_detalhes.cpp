// The cremation's detail pages: services with their employees, notes of extra information and
// attachments in the object-storage double, each with its history row; and the three prints.
#include "CremacoesDeTeste.h"
#include "RespostasDeEvento.h"
#include "app/Local.h"
#include "events/ufrmCadInforExtraEvento.h"
#include "events/ufrmEditaServicoEvento.h"
#include "net/Dubles.h"
#include "platform/ui/ItemComChave.h"
#include "support/ArquivosLidos.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Gives each test an open window on a saved body cremation, plus one kind of service and three
// employees. Tests queue the answer to a dialog first and then click the button that opens it;
// afterwards they compare the list on screen, the tables and the last history row.
class DetalhesDaCremacao : public CremacoesDeTeste {
protected:
    void SetUp() override {
        CremacoesDeTeste::SetUp();
        executa("INSERT INTO qrvServicoPrestado (nmServico) VALUES ('Cremação')");
        // The keys are collected in the order of the names, so `funcionarios.first()` is Pedro
        // Alves in the tests that need one particular employee.
        for (const char* nome : {"Pedro Alves", "João Dias", "Lia Moura"})
            funcionarios << insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES (:n) RETURNING idFuncionario", {{"n", nome}});
        j = abre();
        corpo = novaCremacaoDeCorpo(*j);
        ASSERT_GT(corpo, 0);
    }
    // The loaded cremation's detail page `nome`.
    void mostra(const char* nome) { j->pgcDados->setCurrentWidget(j->findChild<QWidget*>(nome)); }
    // Must be called before the click that opens the dialog, since the answer runs when the dialog
    // appears. The keys are captured by value because the function has returned by then. If
    // another dialog opened instead, the cast to a reference would throw and fail the test.
    void respondeServico(const QList<int>& quem) {
        dialogos->aoAbrirModal([quem](QDialog& d) {
            auto& s = dynamic_cast<TfrmEditaServicoEvento&>(d);
            teste::escolhe(s.cbbServico, "Cremação");
            for (int f : quem) {
                auto* item = new QTreeWidgetItem(QStringList{"Operador", QString::number(f)});
                // The key attached to the item identifies the employee. The visible texts are only
                // fillers, so the real names that later appear in the window's list must come from
                // the database. The tree takes ownership of the item when it is added.
                qrv::ui::defineChave(*item, f);
                s.lsvFuncionarios->addTopLevelItem(item);
            }
            s.btnOK->click();
            return s.result();
        });
    }
    // Turns the first `colunas` columns of each top-level row into one text joined with bars, so a
    // whole list can be compared in a single check, row order included.
    static QStringList textos(QTreeWidget* l, int colunas) {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList v;
            for (int c = 0; c < colunas; ++c) v << l->topLevelItem(i)->text(c);
            r << v.join('|');
        }
        return r;
    }
    // Makes the row both current and selected, so the tests do not depend on which of the two the
    // window looks at.
    static void seleciona(QTreeWidget* l, int linha) {
        l->setCurrentItem(l->topLevelItem(linha));
        l->topLevelItem(linha)->setSelected(true);
    }

    QList<int> funcionarios;
    // The window under test, opened in SetUp and already showing the cremation whose key is in
    // `corpo`.
    std::unique_ptr<TfrmCadCremacao> j;
    int corpo = 0;
};

}  // namespace

TEST_F(DetalhesDaCremacao, AServiceWithThreeEmployeesIsWrittenWholeAndRemovedWithItsHistory) {
    mostra("tbsDetalhamento");
    QTreeWidget* lista = controleDaCremacao<QTreeWidget>(*j, "lstServicos");
    respondeServico(funcionarios);
    controleDaCremacao<QPushButton>(*j, "btnIncluirServico")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Serviço Incluído com Sucesso!");
    // One service row and one row per employee are stored, yet the list shows a single line with
    // the three names joined by commas.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM qrvServicoPrestadoCremacao"), QStringList{"1"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM qrvServicoFuncionarioCremacao"), QStringList{"3"});
    EXPECT_EQ(textos(lista, 3), QStringList{"Cremação|Pedro Alves, João Dias, Lia Moura|maria"});
    EXPECT_EQ(historico(corpo).last(), QString::fromUtf8("I|INCLUSÃO SERVIÇOS PRESTADO: Cremação"));

    // Nothing chosen: said, nothing removed. "Não": nothing removed either.
    dialogos->limpa();
    controleDaCremacao<QPushButton>(*j, "btnExcluirServico")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha o Serviço que Deseja Excluir!");
    seleciona(lista, 0);
    dialogos->responde(qrv::ui::Resposta::Nao);
    controleDaCremacao<QPushButton>(*j, "btnExcluirServico")->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM qrvServicoPrestadoCremacao"), QStringList{"1"});
    // Selected again before the second try, so the test does not rely on the selection surviving
    // the refusal.
    seleciona(lista, 0);
    dialogos->responde(qrv::ui::Resposta::Sim);
    controleDaCremacao<QPushButton>(*j, "btnExcluirServico")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Serviço Excluído com Sucesso!");
    // Adding the two counts checks in one number that the employee rows went together with their
    // service.
    EXPECT_EQ(linhas("SELECT (SELECT COUNT(*) FROM qrvServicoPrestadoCremacao) + (SELECT COUNT(*) FROM qrvServicoFuncionarioCremacao)"),
              QStringList{"0"});
    EXPECT_EQ(historico(corpo).last(), QString::fromUtf8("D|REMOÇÃO DO SERVIÇO PRESTADO: Cremação"));
    EXPECT_EQ(lista->topLevelItemCount(), 0);
}

TEST_F(DetalhesDaCremacao, AServiceThatCannotBeWrittenLeavesNoRowsAndNoHistory) {
    const int antes = historico(corpo).size();
    // An employee row that cannot be written undoes the service too.
    con().execRaw("ALTER TABLE qrvServicoFuncionarioCremacao RENAME TO qrvServicoFuncionarioCremacaoFora");
    // The result is kept and not checked at once, because the table must get its name back first.
    // The later calls and counts in this test need it.
    const bool incluiu = qrv::eventos::IncluiServicoCremacao(con(), corpo, 1, "Cremação", usuario, funcionarios);
    con().execRaw("ALTER TABLE qrvServicoFuncionarioCremacaoFora RENAME TO qrvServicoFuncionarioCremacao");
    EXPECT_FALSE(incluiu);
    // A cremation that is not there.
    EXPECT_FALSE(qrv::eventos::IncluiServicoCremacao(con(), corpo + 100, 1, "Cremação", usuario, funcionarios));
    EXPECT_EQ(linhas("SELECT (SELECT COUNT(*) FROM qrvServicoPrestadoCremacao) + (SELECT COUNT(*) FROM qrvServicoFuncionarioCremacao)"),
              QStringList{"0"});
    // Compared with the size taken at the start, so neither the write that broke halfway nor the
    // unknown cremation may have left a history row.
    EXPECT_EQ(historico(corpo).size(), antes);
    // A removal of a service that is not there writes no history either.
    EXPECT_FALSE(qrv::eventos::ExcluiServicoCremacao(con(), corpo, 999, "Cremação", usuario));
    EXPECT_EQ(historico(corpo).size(), antes);
}

TEST_F(DetalhesDaCremacao, ANoteIsStoredToTheMinuteWithANullEmployeeAndRemoved) {
    mostra("tbsInforExtras");
    QTreeWidget* lista = controleDaCremacao<QTreeWidget>(*j, "lstInforExtras");
    // Queues the dialog's answer and then clicks, in that order. An employee of 0 means that none
    // was chosen.
    const auto nova = [&](const QDateTime& quando, const QString& texto, int funcionario) {
        teste::respondeNota(*dialogos, quando, texto, funcionario);
        controleDaCremacao<QPushButton>(*j, "btnNovaInfor")->click();
    };
    nova(QDateTime(QDate(2026, 3, 2), QTime(15, 40, 27)), "Cinzas retiradas pela filha", 0);
    nova(QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "Urna escolhida", funcionarios.first());
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // The note entered second has the earlier date and comes first, so the list follows the date
    // of the note and not the order of entry. The note without an employee is still listed, with
    // an empty third field.
    EXPECT_EQ(textos(lista, 4), (QStringList{"01/03/2026 08:00|Urna escolhida|Pedro Alves|Maria Operadora",
                                             "02/03/2026 15:40|Cinzas retiradas pela filha||Maria Operadora"}));
    EXPECT_EQ(linhas("SELECT COUNT(*), COUNT(idFuncionario) FROM qrvCremacaoInformacaoExtra"), QStringList{"2|1"});
    qrv::db::Query q(con());
    q.setSql("SELECT dtInformacao FROM qrvCremacaoInformacaoExtra WHERE idFuncionario IS NULL");
    q.open();
    // Entered at 15:40:27 and stored as 15:40:00. The time is read as a value here because the
    // list shows no seconds and could not reveal them.
    EXPECT_EQ(q.asDateTime("dtInformacao"), QDateTime(QDate(2026, 3, 2), QTime(15, 40)));
    // The first history row belongs to the creation of the cremation in SetUp and is skipped.
    EXPECT_EQ(historico(corpo).mid(1), (QStringList{"I|INCLUSÃO INFOR EXTRA.", "I|INCLUSÃO INFOR EXTRA."}));

    controleDaCremacao<QPushButton>(*j, "btnRemoverInfor")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione uma Informação Para Remover");
    // Row 0 is the note of 1 March, so the one that must remain is that of 2 March.
    seleciona(lista, 0);
    dialogos->responde(qrv::ui::Resposta::Sim);
    controleDaCremacao<QPushButton>(*j, "btnRemoverInfor")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Registro Removido com Sucesso");
    EXPECT_EQ(textos(lista, 2), QStringList{"02/03/2026 15:40|Cinzas retiradas pela filha"});
    EXPECT_EQ(historico(corpo).last(), QString::fromUtf8("D|REMOÇÂO INFOR EXTRA."));
}

TEST(NomeDoArquivoBaixado, KeepsOnlyTheFileNamePart) {
    // Both kinds of slash separate folders and only the last part is kept. Two dots in what
    // remains become one underscore: "pasta/.." gives ".." and then "_", and "a..b.pdf" gives
    // "a_b.pdf". When nothing remains, as with "/", the name is "arquivo". Blanks and accents
    // stay.
    const std::pair<const char*, const char*> casos[] = {
        {"Certidao.pdf", "Certidao.pdf"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\fuga.txt", "fuga.txt"},
        {"pasta/..", "_"},
        {"..", "_"},
        {"a..b.pdf", "a_b.pdf"},
        {"", "arquivo"},
        {"/", "arquivo"},
        {"Relatório final.pdf", "Relatório final.pdf"},
    };
    for (const auto& [legenda, nome] : casos)
        EXPECT_EQ(qrv::eventos::NomeDoArquivoBaixado(QString::fromUtf8(legenda)), QString::fromUtf8(nome)) << legenda;
}

namespace {

// Extends the detail fixture with a storage bucket of its own and two temporary folders.
// Attachments have two halves, an object in storage and a row in `qrvArquivoCremacao`, and the
// tests check that both stay in step with the history.
class AnexosDaCremacao : public DetalhesDaCremacao {
protected:
    void SetUp() override {
        DetalhesDaCremacao::SetUp();
        // A failed ASSERT in the parent's SetUp returns only from that function, so without this
        // line the setup would go on with no cremation to work on.
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        // A random bucket for each test keeps one run from seeing another's objects. The number is
        // written as eight hexadecimal digits filled with zeros, so 0x1a2b gives
        // "cremacao-00001a2b".
        bucket = QStringLiteral("cremacao-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        // The storage settings must be in place before the bucket is created, since the creation
        // already goes through them.
        dubles::configuraArmazenamento(bucket);
        ASSERT_TRUE(local->AWS_S3_CriaBucket(bucket));
        mostra("tbsCremacaoAnexos");
    }
    void TearDown() override {
        dubles::limpaArmazenamento();
        DetalhesDaCremacao::TearDown();
    }
    QString arquivo(const QString& nome, const QByteArray& conteudo) { return teste::arquivoDeTeste(origem.path(), nome, conteudo); }
    void respondeArquivo(const QString& caminho) { teste::respondeArquivo(*dialogos, caminho); }
    // Answers the folder dialog by pointing it at the folder and returning Accepted directly, with
    // no button pressed.
    void respondePasta(const QString& caminho) {
        dialogos->aoAbrirModal([caminho](QDialog& d) {
            auto& f = dynamic_cast<QFileDialog&>(d);
            f.setDirectory(caminho);
            f.selectFile(caminho);
            return static_cast<int>(QDialog::Accepted);
        });
    }
    // The full keys of the objects under the cremation prefix, read from storage itself and not
    // from the table.
    QStringList objetos() { return local->AWS_S3_ListarArquivosDoBucket(bucket, "quorvanel-cremacao/"); }
    QTreeWidget* lista() { return controleDaCremacao<QTreeWidget>(*j, "lstAnexos"); }

    QString bucket;
    // Files to attach are made in one folder and downloads go to the other, so a file found in
    // `destino` was really written by a download. Both are deleted with the fixture.
    QTemporaryDir origem;
    QTemporaryDir destino;
};

}  // namespace

TEST_F(AnexosDaCremacao, AnAttachmentGoesToStorageIsDownloadedInsideTheFolderAndRemoved) {
    const QByteArray conteudo = "%PDF-1.4 autorização assinada";
    respondeArquivo(arquivo("Autorização Família.pdf", conteudo));
    controleDaCremacao<QPushButton>(*j, "btnAnexar")->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    const QString nome = valor("SELECT nmArquivo FROM qrvArquivoCremacao").toString();
    // The stored name is a run of digits, eight hexadecimal digits and the cleaned file name,
    // separated by hyphens. Cleaning drops the accents and turns the blank into an underscore:
    // "Autorização Família.pdf" ends as "Autorizacao_Familia.pdf". The list shows only that last
    // part.
    EXPECT_TRUE(QRegularExpression("^260302140509\\d{3}-[0-9a-f]{8}-Autorizacao_Familia\\.pdf$").match(nome).hasMatch()) << nome.toStdString();
    EXPECT_EQ(objetos(), QStringList{"quorvanel-cremacao/" + nome});
    // The size counts bytes and not letters: the text has 29 characters, but "ç" and "ã" take two
    // bytes each in UTF-8, which makes 31.
    EXPECT_EQ(valor("SELECT dsTamanho FROM qrvArquivoCremacao").toString(), "31 bytes");
    EXPECT_EQ(textos(lista(), 2), QStringList{"Autorizacao_Familia.pdf|31 bytes"});
    EXPECT_EQ(historico(corpo).last(), QString::fromUtf8("I|INCLUSÃO ARQUIVO."));
    // The button must show its usual caption again once the upload is over; the failure test
    // checks the same.
    EXPECT_EQ(controleDaCremacao<QPushButton>(*j, "btnAnexar")->text(), "Anexar");
    EXPECT_TRUE(controleDaCremacao<QPushButton>(*j, "btnRemoverAnexo")->isEnabled());

    // Downloaded by a double click into the chosen folder, under the listed name.
    seleciona(lista(), 0);
    respondePasta(destino.path());
    // The signal is emitted directly, which runs the window's handler without having to place a
    // mouse click on the row.
    emit lista()->itemDoubleClicked(lista()->topLevelItem(0), 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Download Concluído!");
    QFile baixado(QDir(destino.path()).filePath("Autorizacao_Familia.pdf"));
    ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixado.readAll(), conteudo);
    // A download changes no data but is still recorded, as a "U" row.
    EXPECT_EQ(historico(corpo).last(), QString::fromUtf8("U|ARQUIVO BAIXADO."));

    // Removed: the object, then the row.
    seleciona(lista(), 0);
    dialogos->responde(qrv::ui::Resposta::Sim);
    controleDaCremacao<QPushButton>(*j, "btnRemoverAnexo")->click();
    EXPECT_TRUE(objetos().isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvArquivoCremacao").toInt(), 0);
    EXPECT_EQ(historico(corpo).last(), QString::fromUtf8("D|REMOÇÃO ARQUIVO."));
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
}

TEST_F(AnexosDaCremacao, AHostileStoredNameDownloadsOnlyInsideTheChosenFolder) {
    // A row written by some other program, with folders in its name; its object under that key.
    const QString nome = "260302140509042-..\\..\\fuga.txt";
    const QString fonte = arquivo("fonte.txt", "conteúdo");
    // The object must really exist under this odd key. Otherwise the download would fail for lack
    // of a file and say nothing about where files are written.
    ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, fonte, "quorvanel-cremacao/" + nome));
    const int id = insere("INSERT INTO qrvArquivoCremacao (idCremacao, nmArquivo, dsTamanho) VALUES (:c, :n, '9 bytes') RETURNING idArquivo",
                          {{"c", corpo}, {"n", nome}});
    // The chosen folder sits one level inside `destino`, so the test can look at the level above
    // it and find a file written outside.
    QDir(destino.path()).mkdir("dentro");
    const QString pasta = QDir(destino.path()).filePath("dentro");
    const QString escrito = qrv::eventos::BaixaArquivoCremacao(con(), corpo, id, usuario, pasta);
    EXPECT_EQ(escrito, QDir(pasta).filePath("fuga.txt"));
    EXPECT_TRUE(QFile::exists(escrito));
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files), QStringList{});
    // Another cremation's row is not reached through this one.
    EXPECT_THROW(qrv::eventos::BaixaArquivoCremacao(con(), corpo + 1, id, usuario, pasta), qrv::eventos::FalhaDoAnexoCremacao);
}

TEST_F(AnexosDaCremacao, AStorageFailureRecordsNothingAndAFailedDeletionKeepsTheRow) {
    respondeArquivo(arquivo("laudo.pdf", "%PDF"));
    // Storage calls fail from here until `configuraArmazenamento` runs again.
    qputenv("QRV_S3_CHAVE_DE_ACESSO", "");
    controleDaCremacao<QPushButton>(*j, "btnAnexar")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Falha ao anexar arquivos!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvArquivoCremacao").toInt(), 0);
    // The single history row is the creation of the cremation, so the failed upload added none.
    // The button must also be usable again, with its caption back, so the user can retry.
    EXPECT_EQ(historico(corpo).size(), 1);
    EXPECT_EQ(controleDaCremacao<QPushButton>(*j, "btnAnexar")->text(), "Anexar");
    EXPECT_TRUE(controleDaCremacao<QPushButton>(*j, "btnAnexar")->isEnabled());

    dubles::configuraArmazenamento(bucket);
    respondeArquivo(arquivo("laudo.pdf", "%PDF"));
    controleDaCremacao<QPushButton>(*j, "btnAnexar")->click();
    // The removal below selects row 0, so the test stops here if the second upload did not produce
    // it.
    ASSERT_EQ(lista()->topLevelItemCount(), 1);
    qputenv("QRV_S3_CHAVE_DE_ACESSO", "");
    seleciona(lista(), 0);
    dialogos->responde(qrv::ui::Resposta::Sim);
    dialogos->limpa();
    controleDaCremacao<QPushButton>(*j, "btnRemoverAnexo")->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("ERRO: ")) << dialogos->ultimaMensagem().toStdString();
    // The object is deleted before the row, so when storage fails the row is still there and keeps
    // pointing at a file that exists. In the other order, a failure would leave an object that no
    // row names.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvArquivoCremacao").toInt(), 1);
    EXPECT_EQ(historico(corpo).last(), QString::fromUtf8("I|INCLUSÃO ARQUIVO."));
    // Storage has to work again before it can be asked what it holds.
    dubles::configuraArmazenamento(bucket);
    EXPECT_EQ(objetos().size(), 1);
}

namespace {

class ImpressoesDaCremacao : public DetalhesDaCremacao {
protected:
    // The print of `item` exported to PDF when its preview opens; its text with blanks made single.
    QString imprime(const char* item) {
        QString texto;
        dialogos->aoAbrirModal([this, &texto](QDialog&) {
            // The counter gives each print its own file, so a test that prints several times never
            // reads an earlier one.
            const QString pdf = pasta.filePath(QStringLiteral("impresso%1.pdf").arg(++pdfs));
            j->frxReport.exportPdf(pdf);
            // Collapsing the blanks lets a phrase match even where the page breaks it across
            // lines. The two replaced characters are the joined "fi" and "fl" that a PDF font may
            // use; without this, "filho(a)" might not be found.
            texto = teste::textoDoPdf(pdf).simplified().replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
            return 0;
        });
        j->findChild<QAction*>(item)->trigger();
        return texto;
    }
    QTemporaryDir pasta;
    int pdfs = 0;
};

}  // namespace

TEST_F(ImpressoesDaCremacao, TheThreePrintsOfABodyCremationCarryItsData) {
    const QString autorizacao = imprime("Autorizacao1");
    // Each phrase is checked on its own, and a failure prints the phrase with the whole text,
    // since a PDF is hard to inspect from a test log.
    for (const char* trecho : {"AUTORIZAÇÃO PARA CREMAÇÃO", "Joana Signatária", "123.456.789-09", "Rua das Flores, nº 120",
                               "Fortaleza/CE", "cremação de Corpo de Ana Souza", "falecido(a) em 01/03/2026", "2 de março de 2026"})
        EXPECT_TRUE(autorizacao.contains(QString::fromUtf8(trecho))) << trecho << "\n" << autorizacao.toStdString();
    const QString contrato = imprime("Contrato1");
    for (const char* trecho : {"CONTRATO DE PRESTAÇÃO DE SERVIÇOS DE CREMAÇÃO", "CONTRATANTE: Joana Signatária", "Ana Souza", "0001-55"})
        EXPECT_TRUE(contrato.contains(QString::fromUtf8(trecho))) << trecho << "\n" << contrato.toStdString();
    const QString declaracao = imprime("DeclaracaoRecebimento1");
    for (const char* trecho : {"DECLARAÇÃO DE RECEBIMENTO DE RESTOS MORTAIS PARA CREMAÇÃO", "Ana Souza, nascido(a) em 10/10/1940",
                               "filho(a) de José Souza e Rita Souza", "falecido(a) em 01/03/2026", "0001-55",
                               "Joana Signatária, nascido(a) em 04/05/1970", "FUNCIONÁRIO(A) ATENDENTE"})
        EXPECT_TRUE(declaracao.contains(QString::fromUtf8(trecho))) << trecho << "\n" << declaracao.toStdString();
}

TEST_F(ImpressoesDaCremacao, TheDeclarationOfAMemberCremationNamesTheRemainsAndTheMembersMother) {
    const int membro = novaCremacaoDeMembro(*j);
    ASSERT_GT(membro, 0);
    qrv::db::Query dados(con());
    // The data behind the prints is checked before the prints themselves. The same column names
    // serve both kinds of cremation, so the member's person and mother arrive in `nmPessoaF` and
    // `nmMae`. There is no deceased here, so the dates of birth and death must be empty.
    qrv::eventos::MontaDadosCremacao(dados, membro);
    EXPECT_EQ(dados.asString("nmTipo"), "Restos Mortais");
    EXPECT_EQ(dados.asString("nmPessoaF"), "Pedro Lima");
    EXPECT_EQ(dados.asString("nmMae"), "Clara Lima");
    EXPECT_TRUE(dados.asString("dtFalecimento").isEmpty());
    EXPECT_TRUE(dados.asString("dtNascimentoF").isEmpty());
    const QString declaracao = imprime("DeclaracaoRecebimento1");
    EXPECT_TRUE(declaracao.contains("restos mortais de Pedro Lima")) << declaracao.toStdString();
    // No father was recorded for the member, so only the mother's part of the parentage is looked
    // for.
    EXPECT_TRUE(declaracao.contains("e Clara Lima")) << declaracao.toStdString();
    EXPECT_TRUE(imprime("Autorizacao1").contains("cremação de Restos Mortais de Pedro Lima"));
}

TEST_F(ImpressoesDaCremacao, APrintWithNoCremationListedDoesNothing) {
    // A new window lists nothing until a search, so the print has no current cremation. No answer
    // is queued for a preview, since none should open.
    auto nova = abre();
    nova->findChild<QAction*>("Contrato1")->trigger();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty());
}
