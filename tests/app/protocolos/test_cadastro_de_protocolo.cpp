// The protocol register window, offscreen: a new protocol typed and saved, the checks of the save in
// their order, the list of the user's own protocols and its searches, the refused change and delete,
// the history and equipment pages, and the attachments against the object-storage double.
#include "ProtocolosDeTeste.h"
#include "app/protocolos/ufrmCadProtocolo.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/ItemComChave.h"
#include "net/Dubles.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>
#include <QValidator>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using qrv::ui::Icone;
using qrv::ui::Resposta;

namespace {

// Each test drives the real window: it inserts its rows first, opens the window with abre(),
// clicks tool buttons by object name and fills the fields, then compares the widgets with what the
// database holds. Modal dialogs block the click that opens them, so their answers are queued in
// dialogos beforehand. The helpers imitate the user's actions closely enough that the window's own
// handlers run, and the attachment fixture below builds on them.
class CadastroDeProtocolo : public ProtocolosDeTeste {
protected:
    void TearDown() override {
        // The window goes first because it owns QRY and other state that works on the base
        // fixture's surroundings. Left to the member's destructor, it would outlive the base
        // TearDown.
        janela.reset();
        // Runs for the attachment tests too: AnexosDeProtocolo configures the storage in its SetUp
        // and has no TearDown of its own, so this call is what undoes it.
        dubles::limpaArmazenamento();
        ProtocolosDeTeste::TearDown();
    }
    TfrmCadProtocolo& abre() {
        janela = std::make_unique<TfrmCadProtocolo>();
        janela->show();
        return *janela;
    }
    // The name must belong to an existing QToolButton of the window, since the result of findChild
    // is used directly. Push buttons such as btnAnexar are reached through c<QPushButton>()
    // instead.
    void clica(const char* botao) { janela->findChild<QToolButton*>(botao)->click(); }
    template <class W>
    W* c(const char* nome) {
        return controle<W>(*janela, nome);
    }
    // Chooses the combo entry with the text, as the user does.
    static void escolhe(QComboBox* combo, const QString& texto) {
        // findText without flags compares the whole text and minds case, so the caller gives the
        // entry exactly as shown, accents included.
        const int i = combo->findText(texto);
        // A fatal assertion returns only from this helper. The calling test goes on and fails at
        // its next checks.
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user. It
        // is emitted by hand so that handlers connected to it run as well.
        emit combo->activated(i);
    }
    void preencheNovo(const QString& titulo) {
        // The subjects offered depend on the destination, so the destination has to be chosen
        // before the subject is looked up.
        escolhe(c<QComboBox>("cmbDestino"), "Tecnologia");
        escolhe(c<QComboBox>("cmbAssunto"), "Impressora");
        c<QLineEdit>("edtDsTitulo")->setText(titulo);
        // The text is given as HTML with a bold part so that the save can be seen to store plain
        // text without any markup.
        c<QTextEdit>("redDsSolicitacao")->setHtml("<b>A impressora</b> do térreo não imprime.");
    }
    // Shows the data page of list row `linha`, then its page `pagina`.
    void mostra(int linha, QWidget* pagina) {
        // The row is selected before the pages are switched, so the data page comes up for that
        // row and not for the one selected before.
        janela->dbg->selectRow(linha);
        janela->PGC->setCurrentWidget(janela->tbsDados);
        janela->pgcDados->setCurrentWidget(pagina);
    }
    QStringList titulosListados() {
        QStringList t;
        // Reads the window's own query, not a new one, so the result is what the window has
        // loaded. This moves the query's cursor, which ends on the first row again whatever was
        // current before.
        auto& q = janela->QRY;
        for (q.first(); !q.eof(); q.next()) t << q.asString("dsTitulo");
        q.first();
        return t;
    }
    void procura(int coluna, const QString& texto) {
        // The column comes first because it decides what the search box accepts: 0 is the number
        // (digits only), 1 the title, 2 the status and 3 the date (masked). Text set before the
        // change would meet the rules of the previous column.
        janela->cmbLocalizaPor->setCurrentIndex(coluna);
        janela->EdtTextoLocaliza->setText(texto);
        janela->BtnLocaliza->click();
    }

    std::unique_ptr<TfrmCadProtocolo> janela;
};

// Follows one inclusion from start to end: the values proposed by tbtInclui, the row written by
// tbtGrava, and the window's return to viewing. The earlier protocol makes the expected number 2,
// so a number that merely equals the first one cannot pass.
TEST_F(CadastroDeProtocolo, NewProtocolIsFilledFromTheUserAndSavedWithTheDatabaseNumber) {
    insereProtocolo("Anterior");  // takes number 1
    auto& j = abre();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Protocolo");
    EXPECT_EQ(j.pgcDados->tabText(0), "Protocolo");
    clica("tbtInclui");
    EXPECT_EQ(c<QLineEdit>("edtDtProtocolo")->text(), "03/03/2024");
    EXPECT_EQ(c<QLineEdit>("edtHhProtocolo")->text(), "14:05");
    EXPECT_EQ(c<QLineEdit>("edtNmFilial")->text(), "Centro");
    EXPECT_EQ(c<QLineEdit>("edtNmSolicitante")->text(), "Maria Souza");
    EXPECT_EQ(c<QLineEdit>("edtNmStatusSolicitacao")->text(), "ABERTO");
    EXPECT_EQ(c<QLineEdit>("edtDsEmail")->text(), "maria@exemplo.com.br");
    EXPECT_EQ(c<QLineEdit>("edtDsTelefone")->text(), "(11) 3333-4444");  // no mobile: the other telephones
    // While the protocol is still being typed, only page 0 can be reached. The same three pages
    // are checked again after the save, when they must be visible.
    for (int pagina = 1; pagina < 4; ++pagina) EXPECT_FALSE(j.pgcDados->isTabVisible(pagina));
    // Asking the window for its focusWidget() gives the child that has the focus or would get it
    // on activation, so the check does not need the offscreen window to be active.
    EXPECT_EQ(j.focusWidget(), c<QComboBox>("cmbDestino"));

    preencheNovo("Impressora parada");
    c<QLineEdit>("edtDsEmail")->clear();  // the e-mail is optional
    clica("tbtGrava");
    // Two rows are the earlier protocol and the new one. If the save failed, the key and the row
    // read below would mean nothing, so the test stops here.
    ASSERT_EQ(contagem("proProtocolo"), 2);
    // A successful save is silent. If a check refused it, the message is printed with the failure.
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // Read only after the save, when ChaveID holds the key of the new row.
    const int id = j.ChaveID;
    EXPECT_EQ(c<TIntegerEdt>("edtNnProtocolo")->Valor(), 2);
    EXPECT_EQ(numeroDe(id), 2);
    qrv::db::Query q(con());
    q.setSql("SELECT * FROM proProtocolo WHERE idProtocolo = :id");
    q.bind("id", id);
    q.open();
    // Compares the whole timestamp, while the two fields on the screen show only the day and the
    // minutes.
    EXPECT_EQ(q.asDateTime("dtProtocolo"), kAgora);
    EXPECT_EQ(q.asString("dsTitulo"), "Impressora parada");
    // An e-mail left empty is stored as NULL, not as an empty string.
    EXPECT_TRUE(q.isNull("dsEmail"));
    EXPECT_EQ(q.asString("dsSolicitacao"), "A impressora do térreo não imprime.");  // the memo's plain text
    EXPECT_EQ(q.asInteger("idSolicitante"), kMaria);
    EXPECT_EQ(q.asInteger("idFilial"), 1);
    EXPECT_EQ(q.asInteger("idStatusSolicitacao"), 1);
    EXPECT_EQ(q.asInteger("idStatusProducao"), 1);
    EXPECT_EQ(q.asInteger("idAssunto"), kImpressora);
    EXPECT_EQ(q.asInteger("flRejeicaoLida"), 0);
    // Saved once, then only viewed: the detail pages open.
    EXPECT_EQ(j.Op, TOperacao::b);
    for (int pagina = 1; pagina < 4; ++pagina) EXPECT_TRUE(j.pgcDados->isTabVisible(pagina));
}

// Every round clicks save, expects exactly one complaint with the focus on the field at fault, and
// then repairs only that field. The next click must therefore get as far as the next check. After
// the five rounds nothing is missing and the sixth click writes the row.
TEST_F(CadastroDeProtocolo, SaveChecksInOrderAndWritesNothingUntilAllPass) {
    auto& j = abre();
    clica("tbtInclui");
    // tbtInclui fills in the telephone from the user's data, so it has to be emptied for its own
    // check to be reached.
    c<QLineEdit>("edtDsTelefone")->clear();
    struct Passo {
        const char* mensagem;
        QWidget* foco;
        std::function<void()> corrige;
    };
    // The steps stand in the order of the checks. The widget pointers and the lambdas refer to the
    // open window, so the table can be built only after abre().
    const Passo passos[] = {
        {"Escolha o Destino!", c<QComboBox>("cmbDestino"), [&] { escolhe(c<QComboBox>("cmbDestino"), "Tecnologia"); }},
        {"Escolha o Assunto!", c<QComboBox>("cmbAssunto"), [&] { escolhe(c<QComboBox>("cmbAssunto"), "Acesso ao sistema"); }},
        {"Informe o Telefone!", c<QLineEdit>("edtDsTelefone"), [&] { c<QLineEdit>("edtDsTelefone")->setText("11 99999-0000"); }},
        {"Informe o Título!", c<QLineEdit>("edtDsTitulo"), [&] { c<QLineEdit>("edtDsTitulo")->setText("Sem acesso"); }},
        {"Informe a Descrição do Protocolo!", c<QTextEdit>("redDsSolicitacao"), [&] { c<QTextEdit>("redDsSolicitacao")->setPlainText("Senha bloqueada"); }},
    };
    for (const Passo& p : passos) {
        // Cleared on each round so that the size of 1 counts only the messages of this click.
        dialogos->limpa();
        clica("tbtGrava");
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << p.mensagem;
        EXPECT_EQ(dialogos->ultimaMensagem(), p.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
        EXPECT_EQ(j.focusWidget(), p.foco) << p.mensagem;
        // Still no row: a save refused by one check leaves nothing behind, even when the earlier
        // fields are already valid.
        EXPECT_EQ(contagem("proProtocolo"), 0);
        p.corrige();
    }
    clica("tbtGrava");
    // Counting by subject also shows that the entry chosen by its text was stored as its key.
    EXPECT_EQ(contagem("proProtocolo", "idAssunto = :a", {{"a", kSistema}}), 1);
}

// The first entry of both combos is a prompt and not a choice. The test reads the destinations,
// then the subjects of one that has some, and at last those of one that has none.
TEST_F(CadastroDeProtocolo, DestinationsAndSubjectsAsTheRequesterMayChooseThem) {
    abre();
    clica("tbtInclui");
    QStringList destinos;
    for (int i = 0; i < c<QComboBox>("cmbDestino")->count(); ++i) destinos << c<QComboBox>("cmbDestino")->itemText(i);
    // Destination 3 is not offered; names in Brazilian order, accents aside.
    EXPECT_EQ(destinos, (QStringList{"-- Selecione um destino --", "Área Financeira", "Recursos Humanos", "Tecnologia"}));
    // A new protocol starts on the prompt, so the user has to make a choice before the save
    // accepts it.
    EXPECT_EQ(c<QComboBox>("cmbDestino")->currentIndex(), 0);

    escolhe(c<QComboBox>("cmbDestino"), "Tecnologia");
    QStringList assuntos;
    for (int i = 0; i < c<QComboBox>("cmbAssunto")->count(); ++i) assuntos << c<QComboBox>("cmbAssunto")->itemText(i);
    // Only the subjects of the chosen destination follow the prompt, in alphabetical order.
    EXPECT_EQ(assuntos, (QStringList{"-- Selecione um Assunto --", "Acesso ao sistema", "Impressora"}));
    EXPECT_EQ(c<QComboBox>("cmbAssunto")->currentIndex(), 0);

    // A destination without subjects leaves the subject list without a selection.
    escolhe(c<QComboBox>("cmbDestino"), "Recursos Humanos");
    // The prompt is still there as the only entry, but the index is -1 and not 0. The save must
    // treat this state as no subject chosen too.
    EXPECT_EQ(c<QComboBox>("cmbAssunto")->count(), 1);
    EXPECT_EQ(c<QComboBox>("cmbAssunto")->currentIndex(), -1);
    // Title and description are filled in, and the telephone came from the user, so the missing
    // subject is the only thing left for the save to refuse.
    c<QLineEdit>("edtDsTitulo")->setText("Férias");
    c<QTextEdit>("redDsSolicitacao")->setPlainText("Dúvida");
    clica("tbtGrava");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha o Assunto!");
    EXPECT_EQ(contagem("proProtocolo"), 0);
}

// Covers the first list, limited to the user's own 30 latest protocols, then a search by each
// column, and finally what the search box lets the user type for the number and the date.
TEST_F(CadastroDeProtocolo, ListsTheUsersOwnProtocolsNewestFirstAndSearches) {
    for (int i = 0; i < 32; ++i)
        insereProtocolo(QStringLiteral("Pedido %1").arg(i, 2, 10, QChar('0')), kMaria, 1, 1, kAgora.addDays(-40 + i));
    // Dated now, it would come first in the list if protocols of other requesters were not left
    // out.
    insereProtocolo("Do João", kJoao);
    // At 100 days old it lies outside the 30 most recent, so the searches below must look in the
    // table and not just in the rows already listed. Its status 3 is the one the search for
    // "rejeit" finds.
    const int rejeitado = insereProtocolo("Impressão de boletos", kMaria, 3, 1, kAgora.addDays(-100));
    auto& j = abre();
    QStringList esperados;
    // Pedido 31 is 9 days old and Pedido 00 is 40 days old. Counting down from 31 to 2 gives 30
    // titles, so 01 and 00 fall off the end together with the rejected one.
    for (int i = 31; i >= 2; --i) esperados << QStringLiteral("Pedido %1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(titulosListados(), esperados);  // the 30 most recent of hers

    struct Busca {
        int coluna;
        QString texto;
        QStringList titulos;
    };
    // One search by each column, plus one without a result. "IMPRESSAO" finds "Impressão", so case
    // and accents do not count, and part of a status name is enough. Forty days before 03/03/2024
    // is 23/01/2024, the day of Pedido 00. With 34 protocols inserted, the number 999 does not
    // exist.
    const Busca buscas[] = {
        {0, QString::number(numeroDe(rejeitado)), {"Impressão de boletos"}},
        {1, "IMPRESSAO", {"Impressão de boletos"}},
        {2, "rejeit", {"Impressão de boletos"}},
        {3, kAgora.addDays(-40).toString("dd/MM/yyyy"), {"Pedido 00"}},
        {0, "999", {}},
    };
    for (const Busca& b : buscas) {
        procura(b.coluna, b.texto);
        EXPECT_EQ(titulosListados(), b.titulos) << b.coluna << " " << b.texto.toStdString();
        // The counter follows the search, including "Qtd.: 0" for the one that finds nothing.
        EXPECT_EQ(j.lblQtdResultado->text(), QStringLiteral("Qtd.: %1").arg(b.titulos.size()));
    }
    // The number search takes digits only; the date search a masked date.
    j.cmbLocalizaPor->setCurrentIndex(0);
    ASSERT_TRUE(j.EdtTextoLocaliza->validator());
    // Invalid, as opposed to Intermediate, is the state in which a line edit refuses the
    // character. The strings are copied into the loop variable because validate() takes its text
    // by non-const reference.
    for (QString digitado : {QStringLiteral("4a2"), QStringLiteral("42'"), QStringLiteral("-1")}) {
        int posicao = 0;
        EXPECT_EQ(j.EdtTextoLocaliza->validator()->validate(digitado, posicao), QValidator::Invalid) << digitado.toStdString();
    }
    j.cmbLocalizaPor->setCurrentIndex(3);
    EXPECT_EQ(j.EdtTextoLocaliza->inputMask(), "99/99/9999;_");
    dialogos->limpa();
    // The date fits the mask but not the calendar, so it gets past the typing and must be refused
    // by the search itself.
    procura(3, "31/02/2024");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe uma data válida (dd/mm/aaaa).");
    // The search for 999 had already emptied the list, and the refused date must not bring any
    // rows back.
    EXPECT_TRUE(titulosListados().isEmpty());
    j.cmbLocalizaPor->setCurrentIndex(1);
    // The date mask has to go when another column is chosen, or a title could not be typed.
    EXPECT_TRUE(j.EdtTextoLocaliza->inputMask().isEmpty());
}

// Both buttons answer with a message and nothing more: the window stays in the viewing state b and
// the row keeps its title.
TEST_F(CadastroDeProtocolo, ChangeAndDeleteAreRefusedWithoutTouchingData) {
    const int id = insereProtocolo("Impressora parada");
    auto& j = abre();
    clica("tbtAltera");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não é permitido alterar nesta tela, apenas incluir.");
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Informacao);
    clica("tbtExclui");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não é permitido excluir nesta tela, apenas incluir.");
    EXPECT_EQ(j.Op, TOperacao::b);
    EXPECT_EQ(contagem("proProtocolo", "idProtocolo = :id AND dsTitulo = 'Impressora parada'", {{"id", id}}), 1);
}

// The protocol has four history entries, inserted out of their time order, two of them for the
// same equipment. This shows the sorting of the history page and the merging on the equipment
// page.
TEST_F(CadastroDeProtocolo, ShowsTheProtocolWithItsHistoryAndEquipment) {
    const int id = insereProtocolo("Computador lento");
    // The blanks around the number are deliberate: both pages must show it trimmed, as "0042".
    const int notebook = insereEquipamento("  0042 ", "Dell", "Latitude", "Notebook da recepção");
    const int monitor = insereEquipamento("0007", "LG", "24MK", "Monitor");
    insereHistorico(id, "Troca de memória", kAgora.addSecs(7200), notebook);
    // No equipment is given here. The history page must show an empty cell for it, with 0 as the
    // key.
    insereHistorico(id, "Recebido pelo suporte", kAgora.addSecs(3600));
    insereHistorico(id, "Monitor trocado", kAgora.addSecs(10800), monitor);
    insereHistorico(id, "Limpeza", kAgora.addSecs(14400), notebook);
    auto& j = abre();

    mostra(0, j.tbsPrincipal);
    EXPECT_EQ(c<TIntegerEdt>("edtNnProtocolo")->Valor(), numeroDe(id));
    EXPECT_EQ(c<QLineEdit>("edtDtProtocolo")->text(), "03/03/2024");
    EXPECT_EQ(c<QLineEdit>("edtHhProtocolo")->text(), "14:05");
    EXPECT_EQ(c<QLineEdit>("edtDsTitulo")->text(), "Computador lento");
    EXPECT_EQ(c<QTextEdit>("redDsSolicitacao")->toPlainText(), "Texto de Computador lento");
    EXPECT_EQ(c<QComboBox>("cmbDestino")->currentText(), "Tecnologia");
    EXPECT_EQ(c<QComboBox>("cmbAssunto")->currentText(), "Impressora");
    // An existing protocol can only be read, so the whole page is disabled and not just its
    // fields.
    EXPECT_FALSE(j.tbsPrincipal->isEnabled());

    j.pgcDados->setCurrentWidget(j.tbsHistorico);
    const QTreeWidget* historico = c<QTreeWidget>("lsvHistorico");
    // The offsets of 1 to 4 hours from 14:05 appear in ascending order, although the entry at 2
    // hours was inserted first.
    EXPECT_EQ(textos(historico, 0), (QStringList{"03/03/2024 15:05", "03/03/2024 16:05", "03/03/2024 17:05", "03/03/2024 18:05"}));
    EXPECT_EQ(textos(historico, 1), (QStringList{"Recebido pelo suporte", "Troca de memória", "Monitor trocado", "Limpeza"}));
    EXPECT_EQ(textos(historico, 2), (QStringList(4, "João Lima")));
    EXPECT_EQ(textos(historico, 3), (QStringList{"", "0042", "0007", "0042"}));
    // The equipment's key travels in column 3 under its own data role, next to the visible number.
    EXPECT_EQ(historico->topLevelItem(0)->data(3, qrv::ui::kPapelDaChave).toInt(), 0);
    EXPECT_EQ(historico->topLevelItem(1)->data(3, qrv::ui::kPapelDaChave).toInt(), notebook);

    j.pgcDados->setCurrentWidget(j.tbsEquipamentos);
    const QTreeWidget* equipamentos = c<QTreeWidget>("lsvEquipamento");
    // The notebook occurs in two entries but is listed once, and 0007 comes before 0042 although
    // the notebook was used first.
    EXPECT_EQ(textos(equipamentos, 0), (QStringList{"0007", "0042"}));
    EXPECT_EQ(textos(equipamentos, 3), (QStringList{"Monitor", "Notebook da recepção"}));
}

// ---- Attachments, against the object-storage double ----------------------------------------------

class AnexosDeProtocolo : public CadastroDeProtocolo {
protected:
    void SetUp() override {
        CadastroDeProtocolo::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // setup would go on over a broken fixture.
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        // Each test gets a bucket name of its own, with the random number as eight hexadecimal
        // digits: 31 becomes "protocolos-0000001f". Objects left by another run cannot enter the
        // counts.
        bucket = QStringLiteral("protocolos-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        dubles::configuraArmazenamento(bucket);
        ASSERT_TRUE(pasta.isValid());
        // Downloads go to a folder apart from the source files, so counting its files counts only
        // what was downloaded.
        ASSERT_TRUE(QDir(pasta.path()).mkpath("baixados"));
    }
    // The file is closed, and so fully written, when f goes out of scope, before the window reads
    // it. EXPECT is used because a fatal assertion cannot stand in a function that returns a
    // value.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // A file that cannot be opened gives an empty array, which fails the comparison with the
    // contents used here because none of them is empty.
    static QByteArray conteudoDe(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens the protocol's "Anexos" page.
    void abreAnexos() {
        abre();
        mostra(0, janela->tbsAnexos);
    }
    // Answers the file dialog with the files `nomes` of the test's folder, in that order.
    void escolheArquivos(const QStringList& nomes) {
        // Queued before the click that opens the dialog, since that click returns only after the
        // dialog is answered. The names are captured by value because the handler runs after this
        // function has returned.
        dialogos->aoAbrirModal([this, nomes](QDialog& d) {
            auto& escolha = static_cast<QFileDialog&>(d);
            EXPECT_EQ(escolha.fileMode(), QFileDialog::ExistingFiles);
            escolha.setDirectory(pasta.path());
            // Several names are passed as one string of quoted names, such as "a.txt" "b.txt". The
            // quotes keep a name with blanks in one piece.
            escolha.selectFile('"' + nomes.join(QStringLiteral("\" \"")) + '"');
            return int(QDialog::Accepted);
        });
    }
    void escolhePasta(const QString& caminho) {
        dialogos->aoAbrirModal([caminho](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Selecione uma pasta para baixar os arquivos:");
            auto& escolha = static_cast<QFileDialog&>(d);
            escolha.setDirectory(caminho);
            escolha.selectFile(caminho);
            return int(QDialog::Accepted);
        });
    }
    QStringList objetos() { return local->AWS_S3_ListarArquivosDoBucket(bucket, "protocolo/"); }
    // Ticks the row's check box, which is what download and removal go by. This is not the same as
    // selecting the row.
    void marca(int linha) { c<QTreeWidget>("lsvAnexos")->topLevelItem(linha)->setCheckState(0, Qt::Checked); }

    QString bucket;
    QTemporaryDir pasta;
};

}  // namespace

// Follows two files through the whole cycle: upload, row and object, list, download, and removal
// of one. The stored names read from the table serve as reference for the object keys and for the
// downloaded files.
TEST_F(AnexosDeProtocolo, TwoFilesAttachedListedDownloadedAndOneRemoved) {
    const int id = insereProtocolo("Nota fiscal");
    // 9 + 2048 = 2057 bytes, which divided by 1024 is shown as "2,01 KB". The 5000 bytes of the
    // other file give "4,88 KB".
    const QByteArray pdf = QByteArray("%PDF-1.4 ") + QByteArray(2048, 'p');
    const QByteArray planilha(5000, 'x');
    arquivo("Nota fiscal março.pdf", pdf);
    arquivo("planilha.xlsx", planilha);
    abreAnexos();
    EXPECT_TRUE(c<QPushButton>("btnAnexar")->isEnabled());

    // The stamp in the name has whole seconds only, so the interval is widened by one second on
    // either side of the click.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    escolheArquivos({"Nota fiscal março.pdf", "planilha.xlsx"});
    c<QPushButton>("btnAnexar")->click();
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(c<QPushButton>("btnAnexar")->text(), "Anexar");
    EXPECT_TRUE(c<QPushButton>("btnDownload")->isEnabled());

    // Stored names: the workstation's time to the second, a suffix of its own, the cleaned name.
    qrv::db::Query q(con());
    // Ordering by the key gives the rows in the order they were inserted, which must be the order
    // in which the files were chosen.
    q.setSql("SELECT nmArquivo, dsTamanho FROM proArquivoProtocolo WHERE idProtocolo = :id ORDER BY idArquivoProtocolo");
    q.bind("id", id);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    QStringList nomes, tamanhos;
    for (; !q.eof(); q.next()) {
        nomes << q.asString("nmArquivo");
        tamanhos << q.asString("dsTamanho");
    }
    static const QRegularExpression formato("^(\\d{12})-[0-9a-f]{8}-(.+)$");
    QStringList mostrados;
    for (const QString& nome : nomes) {
        const auto m = formato.match(nome);
        ASSERT_TRUE(m.hasMatch()) << nome.toStdString();
        // The stamp has a two-digit year, so "240303140509" is read as 20240303140509. The lower
        // limit drops its milliseconds to compare whole seconds with whole seconds.
        const QDateTime carimbo = QDateTime::fromString("20" + m.captured(1), "yyyyMMddHHmmss");
        EXPECT_TRUE(carimbo >= antes.addMSecs(-antes.time().msec()) && carimbo <= depois) << nome.toStdString();
        mostrados << m.captured(2);
    }
    EXPECT_EQ(mostrados, (QStringList{"Nota_fiscal_marco.pdf", "planilha.xlsx"}));
    EXPECT_EQ(tamanhos, (QStringList{"2,01 KB", "4,88 KB"}));
    EXPECT_EQ(textos(c<QTreeWidget>("lsvAnexos"), 0), mostrados);
    EXPECT_EQ(textos(c<QTreeWidget>("lsvAnexos"), 1), tamanhos);
    // Both sides are sorted because two uploads in the same second differ first in their random
    // suffix, so the order of the keys says nothing about the order of sending.
    QStringList chaves = objetos();
    chaves.sort();
    QStringList esperadas{"protocolo/" + nomes[0], "protocolo/" + nomes[1]};
    esperadas.sort();
    EXPECT_EQ(chaves, esperadas);

    // Download of both ticked files under their stored names.
    dialogos->limpa();
    c<QCheckBox>("chbMarcarTodosAnexos")->click();
    const QString destino = pasta.filePath("baixados");
    escolhePasta(destino);
    c<QPushButton>("btnDownload")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Operação concluída!");
    EXPECT_EQ(conteudoDe(QDir(destino).filePath(nomes[0])), pdf);
    EXPECT_EQ(conteudoDe(QDir(destino).filePath(nomes[1])), planilha);
    EXPECT_EQ(textos(c<QTreeWidget>("lsvAnexos"), 0), mostrados);  // captions back after the transfer

    // One removed: its object and its row; the question defaults to "Não".
    c<QCheckBox>("chbMarcarTodosAnexos")->click();  // untick all
    // Row 1 is planilha.xlsx. With all the others unticked, only this one may disappear.
    marca(1);
    dialogos->limpa();
    dialogos->responde(Resposta::Sim);
    c<QPushButton>("btnExcluirAnexo")->click();
    EXPECT_EQ(dialogos->mensagens().front().texto, "Deseja realmente excluir os anexos selecionados?");
    EXPECT_EQ(dialogos->mensagens().front().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    // The object of the first file must survive, just as its row does below.
    EXPECT_EQ(objetos(), QStringList{"protocolo/" + nomes[0]});
    EXPECT_EQ(contagem("proArquivoProtocolo"), 1);
    EXPECT_EQ(textos(c<QTreeWidget>("lsvAnexos"), 0), QStringList{"Nota_fiscal_marco.pdf"});
    EXPECT_EQ(c<QPushButton>("btnExcluirAnexo")->text(), "Excluir");
}

// Goes through the refusals in order: an empty list, a list with nothing ticked, and a ticked file
// whose removal is answered with no. It ends with a download given up in the folder dialog.
TEST_F(AnexosDeProtocolo, NothingToDoSaysSoAndAnsweringNoKeepsTheFiles) {
    insereProtocolo("Sem anexos");
    abreAnexos();
    c<QPushButton>("btnDownload")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não há arquivos na lista.");
    c<QPushButton>("btnExcluirAnexo")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não há arquivos na lista.");

    arquivo("a.txt", "abc");
    escolheArquivos({"a.txt"});
    c<QPushButton>("btnAnexar")->click();
    ASSERT_EQ(c<QTreeWidget>("lsvAnexos")->topLevelItemCount(), 1);
    c<QPushButton>("btnDownload")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione os arquivos para fazer o download.");
    c<QPushButton>("btnExcluirAnexo")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione os arquivos para exclusão.");
    // With a file ticked, the removal gets as far as its question. The answer no must leave both
    // the object and the row.
    marca(0);
    dialogos->responde(Resposta::Nao);
    c<QPushButton>("btnExcluirAnexo")->click();
    EXPECT_EQ(objetos().size(), 1);
    EXPECT_EQ(contagem("proArquivoProtocolo"), 1);
    // A double click downloads only with an item selected; a cancelled folder choice does nothing.
    dialogos->limpa();
    // The double click goes by the selected item, so the selection is set explicitly and the
    // signal is then emitted by hand.
    c<QTreeWidget>("lsvAnexos")->topLevelItem(0)->setSelected(true);
    dialogos->aoAbrirModal([](QDialog&) { return int(QDialog::Rejected); });
    emit c<QTreeWidget>("lsvAnexos")->itemDoubleClicked(c<QTreeWidget>("lsvAnexos")->topLevelItem(0), 0);
    // Nothing pending means that the folder dialog did open and used up the queued answer. Without
    // this, a double click that did nothing would pass as well.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty());
}

// The file is sent before its row is written, so a refused row leaves an object that nothing
// points to. The test makes the first row fail and expects that object to be removed and the
// second file not to be tried.
TEST_F(AnexosDeProtocolo, AnUploadWhoseRowFailsIsRemovedAndTheBatchStops) {
    const int id = insereProtocolo("Removido pelo suporte");
    arquivo("primeiro.txt", "1");
    arquivo("segundo.txt", "2");
    abreAnexos();
    // The protocol disappears behind the window's back: its attachment rows are refused.
    qrv::db::Query apaga(con());
    apaga.setSql("DELETE FROM proProtocolo WHERE idProtocolo = :id");
    apaga.bind("id", id).exec();
    escolheArquivos({"primeiro.txt", "segundo.txt"});
    c<QPushButton>("btnAnexar")->click();
    // One message for two files: the batch ends at the first failure and does not report each
    // file.
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Falha ao anexar arquivos!")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
    EXPECT_TRUE(objetos().isEmpty());  // the first upload was taken back, the second never sent
    EXPECT_EQ(contagem("proArquivoProtocolo"), 0);
    EXPECT_EQ(c<QTreeWidget>("lsvAnexos")->topLevelItemCount(), 0);
    // The caption and the state of the button must also come back on the failure path, or the user
    // could not try again.
    EXPECT_EQ(c<QPushButton>("btnAnexar")->text(), "Anexar");
    EXPECT_TRUE(c<QPushButton>("btnAnexar")->isEnabled());
}

// One of two attached files is missing from the storage. The other must still arrive, and the
// closing message must not claim success.
TEST_F(AnexosDeProtocolo, AFailedDownloadWritesNoFileAndIsNotReportedAsConcluded) {
    insereProtocolo("Arquivo sumido");
    arquivo("sumido.txt", "some");
    arquivo("presente.txt", "fica");
    abreAnexos();
    escolheArquivos({"sumido.txt", "presente.txt"});
    c<QPushButton>("btnAnexar")->click();
    // The stored name starts with a stamp and a random suffix, so it is found by its ending.
    const QString sumido = valor("SELECT nmArquivo FROM proArquivoProtocolo WHERE nmArquivo LIKE '%sumido.txt'").toString();
    // Only the object is deleted. The row remains, so the window still lists the file and tries to
    // fetch it.
    ASSERT_TRUE(local->AWS_S3_DeletarArquivo(bucket, "protocolo/" + sumido));

    dialogos->limpa();
    c<QCheckBox>("chbMarcarTodosAnexos")->click();
    const QString destino = pasta.filePath("baixados");
    escolhePasta(destino);
    c<QPushButton>("btnDownload")->click();
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    // The message gives the name as shown in the list, without stamp and suffix.
    EXPECT_EQ(dialogos->ultimaMensagem(), "ERRO: Não foi possível baixar o arquivo sumido.txt");
    EXPECT_FALSE(dialogos->mostrou("Operação concluída!"));
    EXPECT_FALSE(QFile::exists(QDir(destino).filePath(sumido)));
    // Unlike an upload, a failed download does not keep the other file from being fetched.
    EXPECT_EQ(QDir(destino).entryList(QDir::Files).size(), 1);  // the other file arrived
}

// With an empty list, asking the user to choose a destination would be of no help, so the save
// gives this longer text in place of "Escolha o Destino!".
TEST_F(CadastroDeProtocolo, AnEmptyDestinationListSaysWhereDestinationsComeFrom) {
    // No help desk shares the database: no destination at all.
    for (const char* tabela : {"proAssuntoDestino", "proDestino"}) {
        qrv::db::Query apaga(con());
        // A table name cannot be a bound parameter, so it is joined to the statement. Both names
        // are constants of this loop.
        apaga.setSql(QStringLiteral("DELETE FROM ") + tabela);
        apaga.exec();
    }
    abre();
    clica("tbtInclui");
    dialogos->limpa();
    clica("tbtGrava");
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não há destino de protocolo cadastrado. Os destinos e assuntos vêm do sistema de suporte do grupo; onde "
              "nenhum deles usa este banco de dados, importe-os de um arquivo CSV com a ferramenta qrv-importa-csv "
              "(veja o README).");
    EXPECT_EQ(contagem("proProtocolo"), 0);
}
