// The small windows of the frame's notices and commands: the news, the CPF prompt, the company
// procedures, the about box and the internal message window.
#include "support/TesteComBanco.h"

#include "app/frame/ufrmAtualizaCPF.h"
#include "app/frame/ufrmBoasVindas.h"
#include "app/frame/ufrmExibirMensagem.h"
#include "app/frame/ufrmSobre.h"
#include "app/frame/ufrmVisualizaProcedimentos.h"
#include "app/frame/ufrmPrincipal.h"
#include "platform/core/IniFile.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>

namespace {

QListWidget* lista(TfrmExibirMensagem& j) { return j.findChild<QListWidget*>("lsvArquivos"); }

// sendEvent delivers the key straight to `alvo` before returning, whatever has the focus, so the
// effect can be checked on the next line.
void tecla(QWidget* alvo, Qt::Key k, const QString& texto = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, k, mods, texto);
    QApplication::sendEvent(alvo, &ev);
}

// The key code is Key_A for every character; only the event's text tells them apart. A window that
// read the code instead of the text would not recognise what is typed here.
void digita(QWidget* alvo, const QString& texto) {
    for (const QChar c : texto) tecla(alvo, Qt::Key_A, QString(c));
}

// Fixture for the windows on their own: no login runs, so SetUp fills the user, the clock and the
// settings file that they read from `local`.
class JanelasDeAvisos : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // lines below would go on to use a database that may not be there.
        if (HasFatalFailure()) return;
        defineAgora(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
        local->Ini = std::make_unique<qrv::IniFile>(banco->pasta() + QStringLiteral("/Config.ini"));
        local->idUsuario = 7;
        local->Nome = QStringLiteral("Maria Souza");
        con().execRaw("INSERT INTO tbgPessoa (idPessoa, nmPessoa, flPessoaFisica) VALUES (7, 'Maria Souza', 1)");
    }
};

}  // namespace

TEST_F(JanelasDeAvisos, TheNewsWindowRecordsTheVersionWhenClosedByEsc) {
    TfrmBoasVindas janela;
    // The settings file is new and names no version yet, so the current one counts as unseen. The
    // same call after the close must give false.
    EXPECT_TRUE(TfrmBoasVindas::VersaoNaoVista());
    janela.show();
    EXPECT_EQ(janela.windowTitle(), "Quorvanel");
    EXPECT_EQ(janela.findChild<QLabel*>("lblVersao")->text(), local->Versao);
    EXPECT_EQ(janela.focusWidget(), janela.findChild<QPushButton*>("btnFechar"));
    tecla(&janela, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_FALSE(TfrmBoasVindas::VersaoNaoVista());
    EXPECT_EQ(local->Ini->readString("Quorvanel", "MensagemUltimaVersao"), local->Versao);
}

TEST_F(JanelasDeAvisos, TheNewsShowTheMarkupOfTheNotesButLoadNothingTheyName) {
    // The row must carry the running version, so its text is split into the four numbers that the
    // table keeps in separate columns.
    const QStringList n = local->Versao.split('.');
    qrv::db::Query q(con());
    q.setSql(QStringLiteral("INSERT INTO segVersaoSistema (idSistema, nnVersao1, nnVersao2, nnVersao3, nnVersao4, flAtiva, dsVersao) "
                            "SELECT idSistema, :v1, :v2, :v3, :v4, 1, :texto FROM segSistema WHERE nmSistema = 'Quorvanel'"));
    q.bind("v1", n[0].toInt()).bind("v2", n[1].toInt()).bind("v3", n[2].toInt()).bind("v4", n[3].toInt());
    q.bind("texto", QStringLiteral("<p><b>Novo</b> relatório</p><img src=\"https://exemplo.invalid/x.png\">"
                                   "<a href=\"file:///etc/passwd\">ver</a>"));
    q.exec();
    // Only the text is bound again; the four version numbers keep their values, which gives two
    // notes for the same version. This one has a bare "<" that must be shown as a character and
    // not taken for a tag.
    q.bind("texto", QStringLiteral("Correção a < b"));
    q.exec();
    TfrmBoasVindas janela;
    janela.show();
    auto* texto = janela.findChild<QTextBrowser*>("redVersoes");
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("Novo relatório\uFFFCver\n \nCorreção a < b\n "));
    const QTextCursor negrito = texto->document()->find(QStringLiteral("Novo"));
    EXPECT_EQ(negrito.charFormat().fontWeight(), QFont::Bold);
    // Asks the document for both addresses as images; empty data means that neither the web
    // address nor the local file was read.
    for (const char* endereco : {"https://exemplo.invalid/x.png", "file:///etc/passwd"})
        EXPECT_TRUE(texto->document()->resource(QTextDocument::ImageResource, QUrl(endereco)).toByteArray().isEmpty())
            << endereco;
    // With openLinks off, a click on the link does not make the browser load its target.
    EXPECT_FALSE(texto->openLinks());
    janela.close();
}

TEST_F(JanelasDeAvisos, TheCpfPromptHasNoWayOutButAValidCpf) {
    TfrmAtualizaCPF janela;
    janela.idPessoa = 7;
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Atualização CPF"));
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Three ways of closing are tried in turn: Esc, Alt+F4 as a key event, and a direct close().
    // The window has to outlast them all.
    tecla(&janela, Qt::Key_Escape);
    tecla(&janela, Qt::Key_F4, {}, Qt::AltModifier);
    janela.close();
    EXPECT_TRUE(janela.isVisible());

    auto* cpf = janela.findChild<QLineEdit*>("EdtCdCPF");
    auto* confirma = janela.findChild<QPushButton*>("btnConfirma");
    // The second has a wrong last digit: 111444777 gives the check digits 35, not 36. The third
    // passes that arithmetic, since nine ones do give 11, so repeated digits need a rule of their
    // own. The last lacks its two check digits.
    for (const char* errado : {"", "111.444.777-36", "111.111.111-11", "529.982.247"}) {
        cpf->setText(QString::fromLatin1(errado));
        confirma->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("O CPF é Obrigatório E/OU foi Informado Errado!")) << errado;
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
        EXPECT_TRUE(janela.isVisible());
    }
    EXPECT_TRUE(valor("SELECT cdCPF FROM tbgPessoaFisica WHERE idPessoa = 7").isNull());
}

TEST_F(JanelasDeAvisos, AFailedCpfUpdateLeavesNothingStored) {
    // The event cannot be written: the CPF is not kept either.
    con().execRaw("ALTER TABLE cntEventoContrato RENAME TO cntEventoContratoFora");
    // The CPF is valid, so the update gets as far as the event and fails there. The checks below
    // show that the CPF went with it and that no transaction stayed open, which would have
    // affected the next attempt.
    TfrmAtualizaCPF janela;
    janela.idPessoa = 7;
    janela.show();
    janela.findChild<QLineEdit*>("EdtCdCPF")->setText("529.982.247-25");
    janela.findChild<QPushButton*>("btnConfirma")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro ao atualizar o CPF");
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgPessoaFisica WHERE cdCPF IS NOT NULL").toInt(), 0);
    EXPECT_FALSE(con().inTransaction());

    // A key that is no person is refused by the procedure, and not reported as a success.
    con().execRaw("ALTER TABLE cntEventoContratoFora RENAME TO cntEventoContrato");
    // The window is still open with the valid CPF typed before, so only the key differs in this
    // second try.
    janela.idPessoa = 999;
    janela.findChild<QPushButton*>("btnConfirma")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro ao atualizar o CPF");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cntEventoContrato").toInt(), 0);
}

TEST_F(JanelasDeAvisos, CompanyProceduresByDepartment) {
    con().execRaw("INSERT INTO tbgDepartamento (idDepartamento, nmDepartamento) VALUES (1, 'Financeiro ')");
    con().execRaw("INSERT INTO tbgDepartamento (idDepartamento, nmDepartamento) VALUES (2, 'Ética')");
    con().execRaw("INSERT INTO tbgDepartamento (idDepartamento, nmDepartamento) VALUES (3, 'Vazio')");
    con().execRaw("INSERT INTO tbgArquivosProcedimentos (nmProcedimento, nmArquivo, idDepartamento, flDesativado) VALUES "
                  "('Pagamentos', 'pagamentos v2.pdf ', 1, 0)");
    con().execRaw("INSERT INTO tbgArquivosProcedimentos (nmProcedimento, nmArquivo, idDepartamento, flDesativado) VALUES "
                  "('Abertura de caixa', 'caixa.pdf', 1, 0)");
    con().execRaw("INSERT INTO tbgArquivosProcedimentos (nmProcedimento, nmArquivo, idDepartamento, flDesativado) VALUES "
                  "('Antigo', 'antigo.pdf', 1, 1)");
    con().execRaw("INSERT INTO tbgArquivosProcedimentos (nmProcedimento, nmArquivo, idDepartamento, flDesativado) VALUES "
                  "('Conduta', 'conduta.pdf', 2, 0)");
    // The variable belongs to the whole process, so it is removed at the end of the test.
    qputenv("QRV_SITE_DO_GRUPO", "https://site.exemplo/");
    QList<QUrl> abertos;
    // Records the address instead of opening a browser. It holds `abertos` by reference, so the
    // list must exist whenever a button calls it.
    local->AbreNoDesktop = [&](const QUrl& url) {
        abertos << url;
        return true;
    };

    TfrmVisualizaProcedimentosEmpresa janela;
    janela.show();
    auto* departamento = janela.findChild<QComboBox*>("cbbDepartamento");
    auto* procedimento = janela.findChild<QComboBox*>("cbbProcedimento");
    const auto itens = [](QComboBox* c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
        return t;
    };
    // "Ética" comes before "Financeiro", so the accent does not count in the order; by character
    // code it would come last. The space stored after "Financeiro" is gone, and a department
    // without procedures is listed too.
    EXPECT_EQ(itens(departamento), (QStringList{QStringLiteral("Ética"), "Financeiro", "Vazio"}));
    // Showing the window selects the first department and fills the second list at once, without
    // any choice by the user.
    EXPECT_EQ(itens(procedimento), QStringList{"Conduta"});
    departamento->setCurrentIndex(1);
    // Sorted by name, not in the order of insertion, and without "Antigo", which is stored with
    // flDesativado 1.
    EXPECT_EQ(itens(procedimento), (QStringList{"Abertura de caixa", "Pagamentos"}));
    EXPECT_EQ(procedimento->currentIndex(), 0);

    procedimento->setCurrentIndex(1);
    janela.findChild<QPushButton*>("btnVisualizar")->click();
    ASSERT_EQ(abertos.size(), 1);
    // The space at the end of the stored name is dropped and the inner one becomes %20. The base
    // address already ends in a slash, and it is not doubled.
    EXPECT_EQ(abertos[0].toString(QUrl::FullyEncoded),
              "https://site.exemplo/ArquivosAnexados/ProcedimentosEmpresa/pagamentos%20v2.pdf");
    EXPECT_TRUE(janela.findChild<QTextBrowser*>("WebBrowser1")->toPlainText().contains("Pagamentos"));

    // "Vazio" has nothing to open: the button gives a message, and the count of opened addresses
    // stays at 1.
    departamento->setCurrentIndex(2);
    EXPECT_TRUE(itens(procedimento).isEmpty());
    janela.findChild<QPushButton*>("btnVisualizar")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Não Há Procedimentos para Visualizar!"));
    EXPECT_EQ(abertos.size(), 1);
    qunsetenv("QRV_SITE_DO_GRUPO");
}

TEST_F(JanelasDeAvisos, TheAboutBoxShowsTheReleasedVersionsAndExportsTheMenuTags) {
    // Stored out of order on purpose. The list below puts 1.10 before 1.2, which holds only when
    // the parts are compared as numbers, and it leaves out 1.11, whose flAtiva is 0.
    con().execRaw("INSERT INTO segVersaoSistema (idSistema, nnVersao1, nnVersao2, nnVersao3, nnVersao4, flAtiva, dsVersao) "
                  "VALUES (1, 1, 2, 0, 0, 1, 'Segunda'), (1, 1, 10, 0, 0, 1, 'Décima'), (1, 1, 11, 0, 0, 0, 'Não lançada')");
    local->nmFilialComputador = QStringLiteral("MATRIZ");
    TfrmPrincipal principal;  // the window whose menu is exported
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("tags.txt");
    int pedidos = 0;

    // Only the first letters typed in a window count, in lower case. "TAG" and "xtag" miss, and
    // the "tag" typed after them does not make up for it. The third window matches at once, so
    // three windows give one request.
    for (const char* digitado : {"TAG", "xtag", "tag"}) {
        SCOPED_TRACE(digitado);
        TfrmSobre janela;
        // Registered for every window, though only the last one uses it; esqueceModais drops it in
        // the other two rounds.
        dialogos->aoAbrirModal([&](QDialog& d) {
            ++pedidos;
            // A cast to a reference throws std::bad_cast if the window that opens is not a file
            // dialog, so a wrong window cannot go unnoticed.
            auto& f = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(f.windowTitle(), "Salvar Arquivo de Tags");
            EXPECT_EQ(f.acceptMode(), QFileDialog::AcceptSave);
            f.selectFile(arquivo);
            return qrv::ui::mrOk;
        });
        janela.show();
        digita(&janela, QString::fromLatin1(digitado));
        digita(&janela, "tag");  // never again while the window stays open
        dialogos->esqueceModais();
        EXPECT_EQ(janela.findChild<QLabel*>("lblVersao")->text(), QStringLiteral("Versão: ") + local->Versao);
        EXPECT_EQ(janela.findChild<QLabel*>("lblFilial")->text(), "MATRIZ");
        EXPECT_EQ(janela.findChild<QTextEdit*>("redVersoes")->toPlainText(), QStringLiteral("Versão 1.10.0.0\nDécima\n \nVersão 1.2.0.0\nSegunda\n "));
    }
    EXPECT_EQ(pedidos, 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    ASSERT_GT(linhas.size(), 3);
    EXPECT_EQ(linhas[0], "LISTA DE TAGS DA JANELA PRINCIPAL");
    EXPECT_EQ(linhas[1], "");
    // Each line is the item's text, " - ", a tab and its tag; "Sobre..." has the tag 0 and is
    // listed all the same.
    EXPECT_TRUE(linhas.contains("Tipo Anexo - \t23309"));
    EXPECT_TRUE(linhas.contains("Sobre... - \t0"));
    EXPECT_LT(linhas.indexOf("Fazer Login - \t0"), linhas.indexOf("Tipo Anexo - \t23309"));  // the menu's order
}

TEST_F(JanelasDeAvisos, TheMessageWindowListsItsAttachmentsAndMarksTheReading) {
    con().execRaw("INSERT INTO tbgMensagem (idMensagem, dsTitulo) VALUES (5, 'Com anexos')");
    con().execRaw("INSERT INTO tbgMensagem (idMensagem, dsTitulo) VALUES (6, 'Sem anexos')");
    // Both stored names begin with 16 digits that the list does not show, and the space at the end
    // goes too. "Pauta" is listed first although it was inserted second and follows "Ata" in the
    // alphabet: the order agrees with the digits, 24050611 before 24050612.
    con().execRaw("INSERT INTO tbgArquivoMensagem (idMensagem, nmArquivo) VALUES (5, '2405061200000000Ata.pdf ')");
    con().execRaw("INSERT INTO tbgArquivoMensagem (idMensagem, nmArquivo) VALUES (5, '2405061100000000Pauta da reunião.docx')");
    TfrmExibirMensagem janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Mensagem para você"));
    EXPECT_TRUE(janela.findChild<QLabel*>("lblStatus")->text().isEmpty());
    janela.idMensagem = 5;
    janela.show();
    QStringList nomes;
    for (int i = 0; i < lista(janela)->count(); ++i) nomes << lista(janela)->item(i)->text();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Pauta da reunião.docx"), "Ata.pdf"}));

    // Shown again for another message: the list follows it; a double click on nothing does nothing.
    janela.hide();
    // The attachments are read when the window is shown, so changing the message while it is
    // hidden is enough.
    janela.idMensagem = 6;
    janela.show();
    EXPECT_EQ(lista(janela)->count(), 0);
    // The signal is emitted by hand with a null item, so the handler must check it before reading
    // its text.
    emit lista(janela)->itemDoubleClicked(nullptr);
    EXPECT_TRUE(dialogos->mensagens().empty());

    // Esc closes without marking; "Marcar como lida" records the reading once.
    tecla(&janela, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida").toInt(), 0);
    janela.show();
    janela.findChild<QPushButton*>("btnMarcarComoLida")->click();
    EXPECT_EQ(janela.result(), qrv::ui::mrOk);
    // Same message, second click: the window closes as before, but the count must stay at 1.
    janela.show();
    janela.findChild<QPushButton*>("btnMarcarComoLida")->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida WHERE idMensagem = 6 AND idUsuario = 7").toInt(), 1);
    // The reading carries the time fixed in SetUp, so it comes from the server's clock as the test
    // defines it and not from the machine's.
    EXPECT_EQ(qrv::db::sqlDateTime(valor("SELECT dtLeitura FROM tbgMensagemLida")), QDateTime(QDate(2024, 5, 6), QTime(9, 0)));

    // Without a message the button only closes.
    TfrmExibirMensagem vazia;
    vazia.show();
    vazia.findChild<QPushButton*>("btnMarcarComoLida")->click();
    EXPECT_EQ(vazia.result(), qrv::ui::mrOk);
    // The 1 is the reading of message 6 from above; the window without a message added none.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida").toInt(), 1);
}
