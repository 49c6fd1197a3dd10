// The contract register as a clerk moves through it with the mouse and the keyboard: a search that
// finds nothing leaves no contract on the pages and its commands say why; the pages a contract never
// shows stay hidden; the definition date is marked required while the contract has a plot; Tab stays
// among the fields; the plot-sale invoice menu answers to its own right; what the main window's area
// does with the window keeps the contract on its page.
#include "CadastroDeContratoTeste.h"
#include "support/MouseETecladoDeTeste.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

using teste::clica;

namespace {

class TelaDoContrato : public CadastroDeContratoTeste {
protected:
    // The register shown and active, so the keyboard reaches it.
    std::unique_ptr<TfrmCadContrato> abreAtiva() {
        auto j = abre();
        j->activateWindow();
        QApplication::processEvents();
        return j;
    }
    // A tab clicked with the mouse.
    static void abreAba(QTabWidget* abas, const QString& titulo) {
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i).remove('&') == titulo && abas->isTabVisible(i)) {
                clica(abas->tabBar(), abas->tabBar()->tabRect(i).center());
                return;
            }
        FAIL() << "sem aba " << titulo.toStdString();
    }
    // The list page's search by contract number, typed and confirmed with Enter.
    static void procuraNumero(TfrmCadContrato& j, const QString& numero) {
        abreAba(j.PGC, "Lista");
        j.EdtTextoLocaliza->clear();
        clica(j.EdtTextoLocaliza);
        teste::digita(j.EdtTextoLocaliza, numero);
        teste::aperta(j.EdtTextoLocaliza, Qt::Key_Return);
    }
    // The titles of the data page's visible tabs, in order.
    static std::string abasVisiveis(const TfrmCadContrato& j) {
        QStringList t;
        for (int i = 0; i < j.pgcDados->count(); ++i)
            if (j.pgcDados->isTabVisible(i)) t << j.pgcDados->tabText(i);
        return t.join(" | ").toStdString();
    }
};

const QString kSemContrato =
    QStringLiteral("Nenhum contrato carregado. Localize o contrato na aba Lista antes de usar este comando.");

}  // namespace

TEST_F(TelaDoContrato, ASearchThatFindsNothingClearsThePagesAndItsCommandsSayWhy) {
    auto j = abreAtiva();
    const int contrato = novoContrato(*j, "Ana Souza", "101");
    ASSERT_GT(contrato, 0) << dialogos->ultimaMensagem().toStdString();
    const QString numero = doContrato("cdContrato", contrato).toString();
    insere("INSERT INTO qrvMensagemContrato (idContrato, cdMSG, idTipoMensagem, idUsuario, dtRegistro) "
           "VALUES (:c, 'Cliente pediu segunda via do carnê.', 1, :u, '2024-05-06 09:00:00') RETURNING idMensagemContrato",
           {{"c", contrato}, {"u", usuario}});
    dialogos->limpa();

    procuraNumero(*j, "99999");
    EXPECT_EQ(j->QRY.recordCount(), 0);
    EXPECT_FALSE(j->tbtAltera->isEnabled());
    EXPECT_FALSE(j->tbtExclui->isEnabled());
    EXPECT_TRUE(j->tbtInclui->isEnabled());

    abreAba(j->PGC, "Dados");
    EXPECT_EQ(j->ChaveID, 0);
    for (const char* campo : {"EdtCdContrato", "edtJazigo", "edtAquisicao", "edtDefinicao", "EdtPessoaFisica", "edtCPF",
                              "edtNumeroReside", "edtTipoJazigo"})
        EXPECT_TRUE(edit(*j, campo)->text().remove('/').remove('.').remove('-').trimmed().remove('0').isEmpty())
            << campo << ": " << edit(*j, campo)->text().toStdString();
    EXPECT_EQ(ctl<QLabel>(*j, "lblNmStatus")->text(), "");
    abreAba(j->pgcDados, "Observações");
    EXPECT_EQ(ctl<QTreeWidget>(*j, "lsvObservacoes")->topLevelItemCount(), 0);

    // The commands of the menus and of the pages say why they do nothing.
    struct Caso { QToolButton* botao; const char* item; };
    for (const Caso& c : {Caso{j->tbtImprimir, "Procuração"}, Caso{j->tbtOpcoes, "Mensagens"},
                          Caso{j->tbtHistorico, "Contrato"}}) {
        dialogos->limpa();
        teste::escolheNoMenu(c.botao, QString::fromUtf8(c.item));
        EXPECT_EQ(dialogos->ultimaMensagem(), kSemContrato) << c.item << ": " << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
    abreAba(j->pgcDados, "Observações");
    dialogos->limpa();
    clica(ctl<QPushButton>(*j, "btnIncluiObs"));
    EXPECT_EQ(dialogos->ultimaMensagem(), kSemContrato);

    // Found again: loaded, and its commands back.
    procuraNumero(*j, numero);
    ASSERT_EQ(j->QRY.recordCount(), 1);
    EXPECT_TRUE(j->tbtAltera->isEnabled());
    EXPECT_TRUE(j->tbtExclui->isEnabled());
    abreAba(j->PGC, "Dados");
    EXPECT_EQ(j->ChaveID, contrato);
    EXPECT_EQ(edit(*j, "EdtPessoaFisica")->text(), "Ana Souza");
    abreAba(j->pgcDados, "Observações");
    EXPECT_EQ(ctl<QTreeWidget>(*j, "lsvObservacoes")->topLevelItemCount(), 1);

    // While a new contract is typed, the commands do not reach the contract shown before it.
    clica(j->tbtInclui);
    dialogos->limpa();
    teste::escolheNoMenu(j->tbtImprimir, QStringLiteral("Procuração"));
    EXPECT_EQ(dialogos->ultimaMensagem().toStdString(), "Grave o contrato antes de usar este comando.");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(TelaDoContrato, TheDependantsPageStaysHiddenWhereverTheClerkGoes) {
    const std::string esperadas = "Dados do Contrato | Titular | Endereços | Faturas Jazigo | Parc. Manutenção | "
                                  "Procuradores | Empréstimo - Jaz/Gav | Observações | Hist. Falecidos | Outros Dados | Anexos";
    auto j = abreAtiva();
    abreAba(j->PGC, "Dados");
    EXPECT_EQ(abasVisiveis(*j), esperadas);
    abreAba(j->PGC, "Lista");
    abreAba(j->PGC, "Dados");
    EXPECT_EQ(abasVisiveis(*j), esperadas);

    const int contrato = novoContrato(*j, "Ana Souza", "101");
    ASSERT_GT(contrato, 0);
    EXPECT_EQ(abasVisiveis(*j), esperadas);
    abreAba(j->PGC, "Lista");
    abreAba(j->PGC, "Dados");
    EXPECT_EQ(abasVisiveis(*j), esperadas);
    clica(j->tbtAltera);
    clica(j->tbtCancela);
    EXPECT_EQ(abasVisiveis(*j), esperadas);
}

TEST_F(TelaDoContrato, TheDefinitionDateIsMarkedRequiredWhileTheContractHasAPlot) {
    auto j = abreAtiva();
    auto* rotulo = ctl<QLabel>(*j, "lblDefinicao");
    clica(j->tbtInclui);
    EXPECT_EQ(rotulo->text().toStdString(), "Data Definição");
    escolhe(combo(*j, "cbbLocal"), "CEMITÉRIO CENTRAL");
    escolheJazigo(*j, "101");
    EXPECT_EQ(rotulo->text().toStdString(), "Data Definição*");

    // Saved without a definition date: refused on that field.
    escolhe(combo(*j, "cbbPlano"), "Plano Bronze");
    escolhePessoaFisica(*j, "Ana Souza");
    escolheResidencia(*j, "Rua das Flores", "Centro");
    clica(j->tbtGrava);
    EXPECT_EQ(dialogos->ultimaMensagem(), "A data de Definição do Jazigo é inválida!");
    clica(j->tbtCancela);

    // A contract without a plot leaves the date optional; loading one with a plot marks it.
    const int semJazigo = grava(novo(), true);
    auto comJazigo = novo();
    comJazigo.idJazigo = jazigo2;
    comJazigo.dtDefinicaoJazigo = "06/05/2024";
    const int outro = grava(comJazigo, true);
    for (auto [id, marcado] : {std::pair{semJazigo, false}, std::pair{outro, true}, std::pair{semJazigo, false}}) {
        procuraNumero(*j, doContrato("cdContrato", id).toString());
        abreAba(j->PGC, "Dados");
        EXPECT_EQ(rotulo->text().toStdString(), marcado ? "Data Definição*" : "Data Definição") << id;
    }
}

TEST_F(TelaDoContrato, TabGoesAroundTheFieldsWithoutStoppingOnTheToolbar) {
    auto j = abreAtiva();
    clica(j->tbtInclui);
    QWidget* inicio = edit(*j, "edtContratoAntigo");
    inicio->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), inicio);
    for (bool paraTras : {false, true}) {
        QStringList percorridos;
        for (int i = 0; i < 200; ++i) {
            QWidget* foco = teste::tab(j.get(), paraTras);
            ASSERT_NE(foco, nullptr);
            if (foco == inicio) break;
            percorridos << foco->objectName();
            EXPECT_FALSE(j->ToolBar1->isAncestorOf(foco)) << foco->objectName().toStdString();
        }
        EXPECT_EQ(QApplication::focusWidget(), inicio) << percorridos.join(", ").toStdString();
        EXPECT_TRUE(percorridos.contains("cbbLocal"));
    }
}

TEST_F(TelaDoContrato, ThePlotSaleInvoiceMenuOpensOnlyForItsOwnRight) {
    const QString numero = doContrato("cdContrato", grava(novo(), true)).toString();
    for (bool permitido : {true, false}) {
        SCOPED_TRACE(permitido);
        local->Permissoes.removeAll("23301");
        if (permitido) local->Permissoes << "23301";
        auto j = abreAtiva();
        procuraNumero(*j, numero);
        abreAba(j->PGC, "Dados");
        abreAba(j->pgcDados, "Faturas Jazigo");
        auto* botao = ctl<QPushButton>(*j, "btnOpcoesFaturaJazigo");
        EXPECT_EQ(botao->isEnabled(), permitido);
        clica(botao);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu != nullptr, permitido);
        if (!menu) continue;
        EXPECT_EQ(menu->objectName(), "popOpcoesFatura");
        const auto itens = menu->actions();
        const auto inserir = std::find_if(itens.begin(), itens.end(),
                                          [](QAction* a) { return a->text() == "Inserir Fatura de Jazigo"; });
        ASSERT_NE(inserir, itens.end());
        EXPECT_TRUE((*inserir)->isEnabled());
        menu->close();
    }
}

TEST_F(TelaDoContrato, TheContractStaysOnItsPageWhateverTheAreaDoesWithTheWindow) {
    // In a main window as the program's (a menu bar, where a maximised window puts its buttons), the
    // register is maximised, restored, and covered by a window opened and closed over it.
    QMainWindow principal;
    principal.setMenuBar(new QMenuBar);
    principal.menuBar()->addMenu(QStringLiteral("Janela"));
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(1366, 728);
    principal.show();
    auto* j = new TfrmCadContrato;
    j->DefineFilhaMdi(true);
    QMdiSubWindow* sub = area->addSubWindow(j);
    sub->show();
    const int contrato = novoContrato(*j, "Ana Souza", "101");
    ASSERT_GT(contrato, 0);
    const QString numero = ctl<QLineEdit>(*j, "EdtCdContrato")->text();
    QWidget* parcelas = j->findChild<QWidget*>("tbsFaturasManutencao");
    abreAba(j->pgcDados, "Parc. Manutenção");
    ASSERT_EQ(j->pgcDados->currentWidget(), parcelas);

    const auto outraJanela = [&] {
        auto* outra = new TfrmSimples;
        outra->DefineFilhaMdi(true);
        area->addSubWindow(outra)->show();
        QApplication::processEvents();
        outra->close();
    };
    const struct {
        const char* passo;
        std::function<void()> faz;
    } passos[] = {
        {"maximizada", [&] { sub->showMaximized(); }},
        {"outra aberta e fechada sobre ela maximizada", outraJanela},
        {"restaurada", [&] { sub->showNormal(); }},
        {"outra aberta e fechada sobre ela", outraJanela},
    };
    for (const auto& p : passos) {
        p.faz();
        QApplication::processEvents();
        EXPECT_EQ(j->PGC->currentWidget(), j->tbsDados) << p.passo;
        EXPECT_EQ(j->pgcDados->currentWidget(), parcelas) << p.passo;
        EXPECT_EQ(j->ChaveID, contrato) << p.passo;
        EXPECT_EQ(j->QRY.recordCount(), 1) << p.passo;
        EXPECT_EQ(ctl<QLineEdit>(*j, "EdtCdContrato")->text(), numero) << p.passo;
        EXPECT_TRUE(j->tbtAltera->isEnabled()) << p.passo;
    }
    j->close();
}
