// The register base: toolbar by operation state, the rights of its buttons at click time, Limpa, and a
// derived register laying out its own Designer form under the toolbar.
#include "app/windows/ufrmCad.h"
#include "platform/ui/Tag.h"
#include "support/TesteComBanco.h"
#include "ui_CadastroDeTeste.h"

#include <QAction>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// A register as a descendant writes one: its form under the toolbar, its own handler after the base's.
class TfrmCadTeste : public TfrmCad {
public:
    // MontaTela runs here and not in the base's constructor because ui is a member of this class
    // and does not exist yet while the base is being built.
    TfrmCadTeste() { MontaTela(ui); }
    Ui::CadastroDeTeste ui;
    int inclusoes = 0;

protected:
    void tbtIncluiClick() override {
        // The base's handler has to run first: it tests the right and sets NaoInclui, which the
        // next line reads. A refused click therefore leaves inclusoes as it was.
        TfrmCad::tbtIncluiClick();
        if (!NaoInclui) ++inclusoes;
    }
};

struct Estado {
    bool inclui, altera, exclui, cancela, grava;
    bool operator==(const Estado&) const = default;
};

Estado estado(const TfrmCad& j) {
    return {j.tbtInclui->isEnabled(), j.tbtAltera->isEnabled(), j.tbtExclui->isEnabled(),
            j.tbtCancela->isEnabled(), j.tbtGrava->isEnabled()};
}

// The order of the values is that of Estado: inclui, altera, exclui, cancela, grava. Browsing
// enables the first three, editing the last two, and kNenhum stands for the toolbar during a
// delete.
constexpr Estado kNavegando{true, true, true, false, false};
constexpr Estado kEditando{false, false, false, true, true};
constexpr Estado kNenhum{false, false, false, false, false};

const char* nome(TOperacao op) {
    // Indexed by the operation's value, so the letters must follow the order of TOperacao and a
    // new operation needs its letter here.
    static const char* nomes[] = {"i", "u", "b", "d", "s", "c", "l"};
    return nomes[static_cast<int>(op)];
}

class Cadastro : public TesteComBanco {
protected:
    QToolButton* botao(const char* nome) { return janela->findChild<QToolButton*>(QLatin1String(nome)); }
    void SetUp() override {
        // The base goes first because it creates objLocal, whose lists decide the rights of the
        // buttons. Showing the window is part of the set-up: every test starts from the state that
        // the show leaves.
        TesteComBanco::SetUp();
        janela = std::make_unique<TfrmCadTeste>();
        janela->show();
    }
    void TearDown() override {
        // The reverse of SetUp: the window goes while the connection and objLocal still exist.
        janela.reset();
        TesteComBanco::TearDown();
    }
    std::unique_ptr<TfrmCadTeste> janela;
};

}  // namespace

TEST_F(Cadastro, ToolbarAndFormAsDesigned) {
    EXPECT_EQ(janela->windowTitle(), "Cadastro de Teste");
    ASSERT_NE(janela->findChild<QToolBar*>("ToolBar1"), nullptr);
    struct Botao { const char* nome; const char* texto; const char* dica; };
    // Listed as they should stand from left to right, with Cancela and Grava before Exclui; the
    // loop below turns this order into a check.
    const Botao botoes[] = {
        {"tbtInclui", "&Inclui", "Inclui um Novo Cadastro"},
        {"tbtAltera", "&Altera", "Altera o Cadastro Selecionado"},
        {"tbtCancela", "&Cancela", "Cancela a Alteração/Digitação Atual"},
        {"tbtGrava", "&Grava", "Grava a Alteração/Digitação Atual"},
        {"tbtExclui", "E&xclui", "Exclui o Cadastro Selecionado"},
    };
    // Starts below zero so that a first button placed at x = 0 still passes; after that each
    // button must lie further right than the one before.
    int x = -1;
    for (const Botao& b : botoes) {
        QToolButton* t = botao(b.nome);
        ASSERT_NE(t, nullptr) << b.nome;
        EXPECT_EQ(t->text(), QString::fromUtf8(b.texto));
        EXPECT_EQ(t->toolTip(), QString::fromUtf8(b.dica));
        EXPECT_EQ(qrv::ui::tag(t), 0);
        EXPECT_GT(t->x(), x) << b.nome;  // left to right in this order
        x = t->x();
    }
    auto* separador = janela->ToolBar1->findChild<QAction*>("tbtSeparador");
    ASSERT_NE(separador, nullptr);
    EXPECT_TRUE(separador->isSeparator());
    // The register's own form lies under the toolbar.
    EXPECT_GT(janela->ui.edtNome->mapTo(janela.get(), QPoint(0, 0)).y(), janela->ToolBar1->geometry().bottom());
}

TEST_F(Cadastro, ShowingStartsBrowsing) {
    EXPECT_EQ(janela->Op, TOperacao::b);
    EXPECT_EQ(estado(*janela), kNavegando);
    // Leaves the browsing state first, so the second show has something to reset; without it the
    // checks below would pass even if showing did nothing.
    janela->Operacao(TOperacao::i);
    janela->hide();
    janela->show();
    EXPECT_EQ(janela->Op, TOperacao::b);
    EXPECT_EQ(estado(*janela), kNavegando);
}

TEST_F(Cadastro, OperacaoSetsStateAndToolbar) {
    using enum TOperacao;
    // muda says whether the operation passed becomes Op or just sets the toolbar. Passing s while
    // inserting, for example, leaves Op at i but gives the toolbar of browsing, and c leaves Op at
    // i with the toolbar of editing.
    struct Caso { TOperacao passada; bool muda; Estado toolbar; };
    const Caso casos[] = {
        {b, true, kNavegando}, {s, false, kNavegando}, {d, true, kNenhum}, {i, true, kEditando},
        {u, true, kEditando},  {c, false, kEditando},  {l, false, kEditando},
    };
    for (TOperacao antes : {i, u, b, d}) {
        for (const Caso& c : casos) {
            janela->Operacao(antes);
            janela->Operacao(c.passada);
            EXPECT_EQ(janela->Op, c.muda ? c.passada : antes) << nome(antes) << " -> " << nome(c.passada);
            EXPECT_TRUE(estado(*janela) == c.toolbar) << nome(antes) << " -> " << nome(c.passada);
        }
    }
}

TEST_F(Cadastro, CancelaBrowsesAndGravaKeepsTheOperation) {
    botao("tbtAltera")->click();
    EXPECT_EQ(janela->Op, TOperacao::u);
    EXPECT_EQ(estado(*janela), kEditando);
    // The base's save gives back the browsing toolbar but leaves Op at u, so code that runs after
    // it can still see which operation was under way.
    botao("tbtGrava")->click();
    EXPECT_EQ(janela->Op, TOperacao::u);
    EXPECT_EQ(estado(*janela), kNavegando);

    botao("tbtInclui")->click();
    EXPECT_EQ(janela->Op, TOperacao::i);
    botao("tbtCancela")->click();
    EXPECT_EQ(janela->Op, TOperacao::b);
    EXPECT_EQ(estado(*janela), kNavegando);

    botao("tbtExclui")->click();
    EXPECT_EQ(janela->Op, TOperacao::d);
    EXPECT_EQ(estado(*janela), kNenhum);
    botao("tbtInclui")->click();  // disabled: nothing happens
    EXPECT_EQ(janela->Op, TOperacao::d);
    EXPECT_TRUE(dialogos->mensagens().empty());
}

TEST_F(Cadastro, ButtonRightsAreTestedAtEveryClick) {
    struct Botao { const char* nome; TOperacao op; bool TfrmCad::*nao; const char* mensagem; };
    const Botao botoes[] = {
        {"tbtInclui", TOperacao::i, &TfrmCad::NaoInclui, "Sem permissão para Incluir nesta janela!"},
        {"tbtAltera", TOperacao::u, &TfrmCad::NaoAltera, "Sem permissão para Alterar nesta janela!"},
        {"tbtExclui", TOperacao::d, &TfrmCad::NaoExclui, "Sem permissão para Excluir nesta janela!"},
    };
    // A code of 0 asks for no right at all, whatever the lists hold. With a code the grant must
    // match in full (10202500 does not cover 102025001), and a denial wins over a grant.
    struct Caso { const char* quem; int codigo; QStringList permissoes, negacoes; bool recusado; };
    const Caso casos[] = {
        {"no code, empty lists", 0, {}, {}, false},
        {"no code, even when denied", 0, {"0"}, {"0"}, false},
        {"granted", 102025001, {"102025001"}, {}, false},
        {"not granted", 102025001, {"102025002", "10202500"}, {}, true},
        {"granted and denied", 102025001, {"102025001"}, {"102025001"}, true},
        {"denied only", 102025001, {}, {"102025001"}, true},
    };
    for (const Botao& b : botoes) {
        for (const Caso& c : casos) {
            // Each round has to start from browsing: after an accepted click the toolbar is that
            // of an edit or a delete, and click() does nothing on a disabled button.
            janela->Operacao(TOperacao::b);
            dialogos->limpa();
            local->Permissoes = c.permissoes;
            local->Negacoes = c.negacoes;
            qrv::ui::setTag(botao(b.nome), c.codigo);
            botao(b.nome)->click();
            const std::string onde = std::string(b.nome) + ": " + c.quem;
            EXPECT_EQ((*janela).*(b.nao), c.recusado) << onde;
            if (c.recusado) {
                ASSERT_EQ(dialogos->mensagens().size(), 1u) << onde;
                EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(b.mensagem)) << onde;
                EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao) << onde;
                EXPECT_EQ(janela->Op, TOperacao::b) << onde;
                EXPECT_EQ(estado(*janela), kNavegando) << onde;
            } else {
                EXPECT_TRUE(dialogos->mensagens().empty()) << onde;
                EXPECT_EQ(janela->Op, b.op) << onde;
            }
        }
        qrv::ui::setTag(botao(b.nome), 0);
    }
}

TEST_F(Cadastro, ARightGrantedLaterCountsAtTheNextClick) {
    // The code is in no list yet, so the first click is refused: NaoInclui turns true and the
    // descendant counts nothing. Once 23001 is added the same click passes, with no need to show
    // the window again.
    qrv::ui::setTag(janela->tbtInclui, 23001);
    janela->tbtInclui->click();
    EXPECT_TRUE(janela->NaoInclui);
    EXPECT_EQ(janela->inclusoes, 0);
    local->Permissoes << "23001";
    janela->tbtInclui->click();
    EXPECT_FALSE(janela->NaoInclui);
    EXPECT_EQ(janela->inclusoes, 1);
    EXPECT_EQ(janela->Op, TOperacao::i);
}

TEST_F(Cadastro, LimpaEmptiesEachKindOfInputControl) {
    Ui::CadastroDeTeste& ui = janela->ui;
    ui.edtNome->setText("Sant'Ana");
    ui.edtQuantidade->SetValor(5);
    ui.edtValor->SetValor(qrv::Money::fromCents(1250));
    ui.edtCEP->setText("01234567");
    ui.mmoObservacao->setPlainText("nota");
    ui.cbbTipo->setCurrentIndex(1);
    ui.cbbEditavel->setEditText("digitado");
    ui.cbbEditavelVazio->setEditText("digitado");
    ui.rbManutencao->setChecked(true);
    ui.chkAtivo->setChecked(true);
    const QDate data(2024, 5, 17);
    ui.edtData->setDate(data);
    const QString dataMostrada = ui.edtData->text();
    ui.lstItens->addItems({"um", "dois"});
    ui.lstItens->setCurrentRow(1);

    janela->Limpa();

    EXPECT_EQ(ui.edtNome->text(), "");
    EXPECT_EQ(ui.edtQuantidade->Valor(), 0);
    EXPECT_EQ(ui.edtQuantidade->text(), "0");
    EXPECT_EQ(ui.edtValor->Valor(), qrv::Money());
    EXPECT_EQ(ui.edtValor->text(), "0");
    EXPECT_EQ(ui.edtCEP->text(), "-");  // the mask's literal only
    EXPECT_EQ(ui.mmoObservacao->toPlainText(), "");
    // A combo with items goes back to its first one, index 0, while one without items stays at -1.
    EXPECT_EQ(ui.cbbTipo->currentIndex(), 0);
    EXPECT_EQ(ui.cbbTipo->currentText(), "Primeiro");
    EXPECT_EQ(ui.cbbVazio->currentIndex(), -1);
    EXPECT_EQ(ui.cbbEditavel->currentText(), "Um");
    EXPECT_EQ(ui.cbbEditavelVazio->currentText(), "");
    EXPECT_TRUE(ui.rbTudo->isChecked());
    EXPECT_FALSE(ui.rbManutencao->isChecked());
    EXPECT_FALSE(ui.chkAtivo->isChecked());
    EXPECT_EQ(ui.edtData->date(), data);
    EXPECT_EQ(ui.edtData->text(), dataMostrada);
    // The list is not treated as an input to empty: the row chosen in it, index 1, stays chosen.
    EXPECT_EQ(ui.lstItens->currentRow(), 1);
}
