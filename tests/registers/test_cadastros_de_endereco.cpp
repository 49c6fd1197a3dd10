// The address registers as a user drives them: insert, find, change and delete in each register; the
// picker chain street > bairro > city > state > region; the homologation right; the rules of the
// region, the state's region list and the street's CEP; the duplicate and similar-name checks.
#include "EnderecosDeTeste.h"
#include "registers/ufrmCadBairro.h"
#include "registers/ufrmCadCidade.h"
#include "registers/ufrmCadDistrito.h"
#include "registers/ufrmCadEstado.h"
#include "registers/ufrmCadLogradouro.h"
#include "registers/ufrmCadRegiao.h"
#include "registers/ufrmCidadesSemelhantes.h"
#include "app/Geral.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <functional>

using qrv::ui::Resposta;

namespace {

// Holds no 102014010. The homologation test adds that code itself and expects a flag of 0 without
// it, so putting it in this list would break that test's first case and its closing check on
// altered rows.
const QStringList kTodosOsCodigos{"102011000", "102011001", "102011002", "102011005", "102012000", "102012001",
                                  "102012002", "102012005", "102013000", "102013001", "102013002", "102013005",
                                  "102014000", "102014001", "102014002", "102014005"};


// Drives the form's own search controls, so the handlers behind them run as they do for a user.
// The search has finished when click() returns, which lets callers read QRY on the next line.
void procura(TfrmCad_SPComum& j, const QString& texto, int coluna = 0) {
    // The column is chosen before the text because it can change how the text is shown: under
    // column 3 of the street register, 13000002 appears as 13000-002.
    j.cmbLocalizaPor->setCurrentIndex(coluna);
    j.EdtTextoLocaliza->setText(texto);
    j.BtnLocaliza->click();
}

// Walks the whole result and then returns to the first row. A row the caller had selected is
// therefore lost, and a later alter or delete would act on the first one.
QStringList coluna(TfrmCad_SPComum& j, const QString& campo) {
    QStringList valores;
    for (j.QRY.first(); !j.QRY.eof(); j.QRY.next()) valores << j.QRY.asString(campo).trimmed();
    j.QRY.first();
    return valores;
}

class CadastrosDeEndereco : public EnderecosDeTeste {
protected:
    void SetUp() override {
        // The base runs first because the lines below already use local. Both values must be in
        // place before a form is created, and the picker chain test later expects "maria" in
        // nmLoginAlteracao.
        EnderecosDeTeste::SetUp();
        local->Permissoes = kTodosOsCodigos;
        local->nmLogin = "maria";
    }
    // The next picker opened: locates `texto` in its first search column and takes the first row.
    void escolheNoSeletor(const QString& texto) {
        // Must be called before the click that opens the picker, since it just queues a handler.
        // The text is captured by value because the handler runs after this method has returned.
        // The cast to a reference throws if the dialog is not one of the registers.
        dialogos->aoAbrirModal([texto](QDialog& d) {
            auto& p = dynamic_cast<TfrmCad_SPComum&>(d);
            procura(p, texto);
            p.btnOK->click();
            return p.result();
        });
    }
    template <class T>
    std::unique_ptr<T> abre() {
        // show() returns at once, so the test keeps control and uses up no queued modal handler.
        // The caller owns the form, which is destroyed when the pointer leaves scope.
        auto j = std::make_unique<T>();
        j->show();
        return j;
    }
    // The table name is joined into the SQL because a name cannot be a bound parameter, so pass
    // only names written in the tests.
    int conta(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }
};

// One register driven through its toolbar: what differs between registers is data.
struct Caso {
    const char* nome;
    // Returns a new form that the caller owns; the loop puts it in a unique_ptr straight away.
    std::function<TfrmCad_SPComum*()> cria;
    QString tabela, chave, campoNome, editNome;
    QString botaoPai, paiProcurado;  // the parent's picker button and the name it searches (empty: none)
    // Empty skips the check of the saved parent, as for the region. The state fills this but
    // leaves botaoPai empty, because its region comes from a combo box and not from a picker.
    QString campoPai;
    int idPai;  // filled in the test
};

}  // namespace

// Runs one script over six registers. The parents made first mean some tables are not empty, so
// counts are compared with a starting value: tbgEstado goes from 1 to 2 and back to 1. Each case
// deletes its own row and leaves the tables as it found them for the next.
TEST_F(CadastrosDeEndereco, EachRegisterInsertsFindsChangesAndDeletes) {
    const int sul = regiao("Sul");
    const int sp = estado("São Paulo", "SP");
    const int campinas = cidade("Campinas", sp);
    const int centro = bairro("Centro", campinas);
    std::vector<Caso> casos{
        {"regiao", [] { return new TfrmCadRegiao(); }, "tbgRegiao", "idRegiao", "nmRegiao", "edtNmRegiao", "", "", "", 0},
        {"estado", [] { return new TfrmCadEstado(); }, "tbgEstado", "idEstado", "nmEstado", "EdtNmEstado", "", "",
         "idRegiao", sul},
        {"cidade", [] { return new TfrmCadCidade(); }, "tbgCidade", "idCidade", "nmCidade", "EdtNmCidade", "btnEstado",
         "São Paulo", "idEstado", sp},
        {"bairro", [] { return new TfrmCadBairro(); }, "tbgBairro", "idBairro", "nmBairro", "EdtNmBairro", "BtnCidade",
         "Campinas", "idCidade", campinas},
        {"distrito", [] { return new TfrmCadDistrito(); }, "tbgDistrito", "idDistrito", "nmDistrito", "EdtNmDistrito",
         "BtnCidade", "Campinas", "idCidade", campinas},
        {"logradouro", [] { return new TfrmCadLogradouro(); }, "tbgLogradouro", "idLogradouro", "nmLogradouro",
         "edtNmLogradouro", "BtnBairro", "Centro", "idBairro", centro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<TfrmCad_SPComum> j(c.cria());
        j->show();
        const int antes = conta(c.tabela);
        j->tbtInclui->click();
        // The accent and the apostrophe are deliberate: the name must come back from the database
        // unchanged, and the apostrophe would end a string literal if it were pasted unescaped
        // into SQL.
        ctl<QLineEdit>(*j, c.editNome)->setText("Nóbrega d'Ávila");
        // findChild returns null where a form has no such field, so the step is skipped there.
        // Object names are compared with case, so the street's edtSgEstado does not match.
        if (auto* uf = j->findChild<QLineEdit*>("EdtSgEstado")) uf->setText("NB");
        // Index 0 is the "-- Selecione uma Região --" entry, so index 1 is Sul, the one region in
        // the table, and idRegiao must be saved as its id.
        if (auto* regioes = j->findChild<QComboBox*>("cmbRegiao")) regioes->setCurrentIndex(1);
        if (!c.botaoPai.isEmpty()) {
            // The handler is queued first because the click on the next line opens the picker and
            // returns after it has closed.
            escolheNoSeletor(c.paiProcurado);
            ctl<QAbstractButton>(*j, c.botaoPai)->click();
        }
        j->tbtGrava->click();
        // Stops the test on failure, since MAX below would otherwise pick a parent's row or none.
        // The last message shown is printed to tell why the save was refused.
        ASSERT_EQ(conta(c.tabela), antes + 1) << dialogos->ultimaMensagem().toStdString();
        const int id = valor("SELECT MAX(" + c.chave + ") FROM " + c.tabela).toInt();
        EXPECT_EQ(valor("SELECT " + c.campoNome + " FROM " + c.tabela + " WHERE " + c.chave + " = " + QString::number(id)),
                  "Nóbrega d'Ávila");
        if (!c.campoPai.isEmpty()) {
            EXPECT_EQ(valor("SELECT " + c.campoPai + " FROM " + c.tabela + " WHERE " + c.chave + " = " + QString::number(id))
                          .toInt(),
                      c.idPai);
        }
        EXPECT_EQ(j->ChaveID, id);

        // Found ignoring accents and case.
        procura(*j, "NOBREGA D'AVILA");
        EXPECT_EQ(j->QRY.recordCount(), 1);
        EXPECT_EQ(j->QRY.asInteger(c.chave), id);

        j->tbtAltera->click();
        ctl<QLineEdit>(*j, c.editNome)->setText("Nóbrega Nova");
        j->tbtGrava->click();
        EXPECT_EQ(valor("SELECT " + c.campoNome + " FROM " + c.tabela + " WHERE " + c.chave + " = " + QString::number(id)),
                  "Nóbrega Nova");
        EXPECT_EQ(j->Op, TOperacao::b);

        // The answer to the confirmation has to be waiting before the click, because the question
        // is asked inside it.
        dialogos->responde(Resposta::Sim);
        j->tbtExclui->click();
        EXPECT_EQ(conta(c.tabela), antes);
    }
    // The four cases with a parent button each queue one picker handler; zero left means all four
    // pickers really opened.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(CadastrosDeEndereco, ThePickerChainReturnsANewStreetWithItsParents) {
    const int sul = regiao("Sul");
    // Emptied so that the id read from it after the picker closes can only come from this run.
    local->Coringa.clear();
    // The street picker: a new street whose bairro is new, in a new city of a new state.
    dialogos->aoAbrirModal([](QDialog& d) {
        // The five handlers are queued in opening order: street, bairro, city, state, region. Each
        // click on a parent button runs the next handler to its end before returning, so the calls
        // nest, and rows are saved from the innermost outwards: state, city, bairro, street.
        auto& p = dynamic_cast<TfrmCadLogradouro&>(d);
        p.tbtInclui->click();
        ctl<QLineEdit>(p, "edtNmLogradouro")->setText("Rua das Palmeiras");
        ctl<QLineEdit>(p, "edtCdCEP")->setText("88010-400");
        ctl<QAbstractButton>(p, "BtnBairro")->click();
        // By now the three inner records are saved, and the chosen bairro has also brought its
        // city and state into the street form.
        EXPECT_EQ(ctl<QLineEdit>(p, "edtNmBairro")->text(), "Trindade");
        EXPECT_EQ(ctl<QLineEdit>(p, "edtNmCidade")->text(), "Florianópolis");
        EXPECT_EQ(ctl<QLineEdit>(p, "edtSgEstado")->text(), "SC");
        // No btnOK click follows: in a picker, saving a new record also closes it with that record
        // chosen, as the mrOk expected below shows.
        p.tbtGrava->click();
        return p.result();
    });
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadBairro&>(d);
        p.tbtInclui->click();
        ctl<QLineEdit>(p, "EdtNmBairro")->setText("Trindade");
        ctl<QAbstractButton>(p, "BtnCidade")->click();
        p.tbtGrava->click();
        return p.result();
    });
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadCidade&>(d);
        p.tbtInclui->click();
        ctl<QLineEdit>(p, "EdtNmCidade")->setText("Florianópolis");
        ctl<QAbstractButton>(p, "btnEstado")->click();
        EXPECT_EQ(ctl<QLineEdit>(p, "edtNmEstado")->text(), "Santa Catarina");
        p.tbtGrava->click();
        return p.result();
    });
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadEstado&>(d);
        p.tbtInclui->click();
        ctl<QLineEdit>(p, "EdtSgEstado")->setText("SC");
        ctl<QLineEdit>(p, "EdtNmEstado")->setText("Santa Catarina");
        ctl<QAbstractButton>(p, "btnRegiao")->click();
        // The region picked in the dialog must end up as the combo's current entry, since the
        // state form shows its region there.
        EXPECT_EQ(ctl<QComboBox>(p, "cmbRegiao")->currentText(), "Sul");
        p.tbtGrava->click();
        return p.result();
    });
    escolheNoSeletor("Sul");

    TfrmCadLogradouro* frm = nullptr;
    EXPECT_EQ(local->CriaFormSP(frm, true, false, 25, 0), qrv::ui::mrOk);
    delete frm;
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    // Coringa carries the id of the chosen street, here the new one. The view is then read by that
    // id to check the street together with its parents in one place.
    const QVariantMap rua{{"id", local->Coringa.toInt()}};
    EXPECT_EQ(valor("SELECT nmLogradouro FROM vwEndereco WHERE idLogradouro = :id", rua), "Rua das Palmeiras");
    EXPECT_EQ(valor("SELECT cdCEP FROM vwEndereco WHERE idLogradouro = :id", rua), "88010-400");
    EXPECT_EQ(valor("SELECT nmBairro FROM vwEndereco WHERE idLogradouro = :id", rua), "Trindade");
    EXPECT_EQ(valor("SELECT nmCidade FROM vwEndereco WHERE idLogradouro = :id", rua), "Florianópolis");
    EXPECT_EQ(valor("SELECT sgEstado FROM vwEndereco WHERE idLogradouro = :id", rua), "SC");
    EXPECT_EQ(valor("SELECT idRegiao FROM vwEndereco WHERE idLogradouro = :id", rua).toInt(), sul);
    EXPECT_EQ(valor("SELECT nmLoginAlteracao FROM tbgLogradouro WHERE idLogradouro = :id", rua), "maria");
}

TEST_F(CadastrosDeEndereco, ACityOrBairroWithoutItsParentIsRefused) {
    auto cidades = abre<TfrmCadCidade>();
    cidades->tbtInclui->click();
    ctl<QLineEdit>(*cidades, "EdtNmCidade")->setText("Sem Estado");
    cidades->tbtGrava->click();
    // Nothing was inserted beforehand, so zero means the save wrote no row.
    EXPECT_EQ(conta("tbgCidade"), 0);
    EXPECT_TRUE(dialogos->mostrou("Tentativa de Inserir falhou!"));

    auto bairros = abre<TfrmCadBairro>();
    bairros->tbtInclui->click();
    ctl<QLineEdit>(*bairros, "EdtNmBairro")->setText("Sem Cidade");
    bairros->tbtGrava->click();
    EXPECT_EQ(conta("tbgBairro"), 0);
}

TEST_F(CadastrosDeEndereco, AParentCannotChangeWhileARecordIsAltered) {
    const int sp = estado("São Paulo", "SP");
    cidade("Campinas", sp);
    auto j = abre<TfrmCadCidade>();
    // No search is needed: the list is filled on opening and Campinas is its one row.
    j->tbtAltera->click();
    EXPECT_FALSE(ctl<QAbstractButton>(*j, "btnEstado")->isEnabled());
    EXPECT_FALSE(ctl<QLabel>(*j, "lblAviso")->isHidden());
    j->tbtCancela->click();
    // isEnabledTo ignores whether the tab page or anything above it is disabled, so this checks
    // the button's own state after the cancel, when the data page itself may not be enabled.
    EXPECT_TRUE(ctl<QAbstractButton>(*j, "btnEstado")->isEnabledTo(j->tbsDados));
    EXPECT_TRUE(ctl<QLabel>(*j, "lblAviso")->isHidden());
    j->tbtInclui->click();
    EXPECT_TRUE(ctl<QAbstractButton>(*j, "btnEstado")->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>(*j, "edtNmEstado")->text(), "");
    // The new record must not inherit São Paulo from the row that was current before the insert.
    EXPECT_EQ(j->idEstado, 0);
}

TEST_F(CadastrosDeEndereco, HomologaFollowsTheGeneralRightsRule) {
    const int sp = estado("São Paulo", "SP");
    const int campinas = cidade("Campinas", sp);
    // Three cases: without the code the flag is 0, with it 1, and with the code both granted and
    // denied 0 again, so a denial wins over a permission.
    const struct {
        QStringList permissoes, negacoes;
        int esperado;
    } casos[] = {
        {kTodosOsCodigos, {}, 0},
        {kTodosOsCodigos + QStringList{"102014010"}, {}, 1},
        {kTodosOsCodigos + QStringList{"102014010"}, {"102014010"}, 0},
    };
    int n = 0;
    for (const auto& c : casos) {
        local->Permissoes = c.permissoes;
        local->Negacoes = c.negacoes;
        // A new form for each case, opened after the rights are set, so that Homologa reflects
        // them.
        auto j = abre<TfrmCadBairro>();
        EXPECT_EQ(j->Homologa, c.esperado == 1);
        j->tbtInclui->click();
        // The bairros of earlier rounds stay in the same city, so each round takes another name to
        // keep clear of the duplicate and similar-name checks.
        ctl<QLineEdit>(*j, "EdtNmBairro")->setText(QStringList{"Alfa", "Beta", "Gama"}.at(n++));
        escolheNoSeletor("Campinas");
        ctl<QAbstractButton>(*j, "BtnCidade")->click();
        j->tbtGrava->click();
        EXPECT_EQ(valor("SELECT flHomologado FROM tbgBairro WHERE idBairro = :id", {{"id", j->ChaveID}}).toInt(), c.esperado);
    }
    // Altering keeps the row's flag whatever the user's right.
    const int homologado = cidade("Valinhos", sp, true);
    local->Permissoes = kTodosOsCodigos;
    local->Negacoes.clear();
    auto j = abre<TfrmCadCidade>();
    procura(*j, "Valinhos");
    j->tbtAltera->click();
    ctl<QLineEdit>(*j, "EdtNmCidade")->setText("Valinhos Velho");
    j->tbtGrava->click();
    EXPECT_EQ(valor("SELECT flHomologado FROM tbgCidade WHERE idCidade = :id", {{"id", homologado}}).toInt(), 1);
    EXPECT_EQ(valor("SELECT nmCidade FROM tbgCidade WHERE idCidade = :id", {{"id", homologado}}), "Valinhos Velho");
    (void)campinas;
}

TEST_F(CadastrosDeEndereco, ASystemRegionIsNeitherAlteredNorDeleted) {
    regiao("Nordeste", true);
    auto j = abre<TfrmCadRegiao>();
    j->tbtAltera->click();
    EXPECT_EQ(j->Op, TOperacao::b);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não é permitido alterar este cadastro porque ele é fixo do sistema");
    // No answer is queued, and the count of 1 shows that the fixed region is still there.
    j->tbtExclui->click();
    EXPECT_EQ(conta("tbgRegiao"), 1);
    // A new region is never fixed.
    j->tbtInclui->click();
    ctl<QLineEdit>(*j, "edtNmRegiao")->setText("Norte");
    j->tbtGrava->click();
    EXPECT_EQ(valor("SELECT flSistema FROM tbgRegiao WHERE nmRegiao = 'Norte'").toInt(), 0);
}

TEST_F(CadastrosDeEndereco, TheStateSavesRegionZeroWhenNoneIsSelected) {
    // A real region exists, so the 0 saved below comes from leaving the first entry selected and
    // not from an empty list.
    regiao("Sul");
    auto j = abre<TfrmCadEstado>();
    EXPECT_EQ(ctl<QComboBox>(*j, "cmbRegiao")->itemText(0), "-- Selecione uma Região --");
    j->tbtInclui->click();
    ctl<QLineEdit>(*j, "EdtSgEstado")->setText("PR");
    ctl<QLineEdit>(*j, "EdtNmEstado")->setText("Paraná");
    j->tbtGrava->click();
    EXPECT_EQ(valor("SELECT idRegiao FROM tbgEstado WHERE sgEstado = 'PR'").toInt(), 0);
    procura(*j, "pr", 1);  // the code, whole
    EXPECT_EQ(coluna(*j, "nmEstado"), QStringList{"Paraná"});
}

TEST_F(CadastrosDeEndereco, TheStreetRefusesAPartialOrZeroCepAndKeepsOptionalParentsNull) {
    auto j = abre<TfrmCadLogradouro>();
    // The first value is too short; the second has all eight digits but is zero. Both must give
    // the same message.
    for (const QString cep : {"12345", "00000000"}) {
        j->tbtInclui->click();
        ctl<QLineEdit>(*j, "edtNmLogradouro")->setText("Rua Sem Bairro");
        ctl<QLineEdit>(*j, "edtCdCEP")->setText(cep);
        j->tbtGrava->click();
        EXPECT_EQ(conta("tbgLogradouro"), 0);
        EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("CEP incorreto!\n\nQuando um CEP inválido"));
        // The refused CEP is wiped back to the empty mask: five blanks, the hyphen and three
        // blanks.
        EXPECT_EQ(ctl<QLineEdit>(*j, "edtCdCEP")->displayText(), "     -   ");
        EXPECT_EQ(j->Op, TOperacao::i);
        // The refusal leaves the form inserting, so it is cancelled to let the next round start
        // from browse.
        j->tbtCancela->click();
    }
    // An empty CEP is the empty mask; no bairro and no district are Null.
    j->tbtInclui->click();
    ctl<QLineEdit>(*j, "edtNmLogradouro")->setText("Rua Sem Bairro");
    j->tbtGrava->click();
    ASSERT_EQ(conta("tbgLogradouro"), 1);
    EXPECT_EQ(valor("SELECT cdCEP FROM tbgLogradouro"), "     -   ");
    EXPECT_TRUE(valor("SELECT idBairro FROM tbgLogradouro").isNull());
    EXPECT_TRUE(valor("SELECT idDistrito FROM tbgLogradouro").isNull());
}

TEST_F(CadastrosDeEndereco, TheStreetSearchByBairroMatchesTheStartAndByCepWhole) {
    const int sp = estado("São Paulo", "SP");
    const int c = cidade("Campinas", sp);
    logradouro("Rua Um", bairro("Jardim América", c), "13000-001");
    logradouro("Rua Dois", bairro("Vila Jardim", c), "13000-002");
    auto j = abre<TfrmCadLogradouro>();
    // Column 1 searches the bairro. "Vila Jardim" contains the text but does not start with it, so
    // Rua Dois is left out.
    procura(*j, "jardim", 1);
    EXPECT_EQ(coluna(*j, "nmLogradouro"), QStringList{"Rua Um"});
    j->cmbLocalizaPor->setCurrentIndex(3);
    j->EdtTextoLocaliza->setText("13000002");
    EXPECT_EQ(j->EdtTextoLocaliza->displayText(), "13000-002");
    j->BtnLocaliza->click();
    EXPECT_EQ(coluna(*j, "nmLogradouro"), QStringList{"Rua Dois"});
}

// A search finding more streets than a page lists its first page with the exact count at once, then
// reads on as the grid is scrolled down, in the list's order of city, bairro and street: streets
// of the same name in one bairro are each read once, on the page where their turn comes.
TEST_F(CadastrosDeEndereco, ABroadStreetSearchShowsItsFirstPageAndReadsOnAsTheGridScrolls) {
    const int pagina = qrv::ui::ModeloConsulta::kLinhasPorPagina;
    const int sp = estado("São Paulo", "SP");
    const int jardim = bairro("Jardim", cidade("Campinas", sp));
    const int centro = bairro("Centro", cidade("Americana", sp));
    // Written in the reverse of the list's order: Americana's Centro first, then Campinas.
    struct Rua { QString nome; int bairro; };
    std::vector<Rua> ruas;
    for (const int b : {centro, jardim})
        for (int n = 1; n <= pagina + 25; ++n) ruas.push_back({QStringLiteral("Rua São %1").arg(n / 2, 3, 10, QChar('0')), b});
    // Inserting backwards makes key order the opposite of list order, so a list that merely
    // followed the keys would fail.
    for (auto r = ruas.rbegin(); r != ruas.rend(); ++r) logradouro(r->nome, r->bairro);
    // Has no "ão", so it must stay out of the broad search and its count.
    logradouro("Avenida Brasil", jardim);
    QStringList esperados;
    for (const Rua& r : ruas) esperados << r.nome;

    auto j = abre<TfrmCadLogradouro>();
    procura(*j, "ão");
    const int total = static_cast<int>(ruas.size());
    // Must come before coluna, which walks to the end and would itself read the remaining pages.
    confereLeituraPorPaginas(*j, total);
    EXPECT_EQ(coluna(*j, "nmLogradouro"), esperados);
    // Names repeat, so the comparison above cannot tell a street read twice from its namesake. As
    // many distinct keys as streets shows that none was repeated or skipped.
    QStringList chaves = coluna(*j, "idLogradouro");
    chaves.removeDuplicates();
    EXPECT_EQ(chaves.size(), total);

    procura(*j, "brasil");
    EXPECT_EQ(coluna(*j, "nmLogradouro"), QStringList{"Avenida Brasil"});
    EXPECT_EQ(j->lblQtdResultado->text(), "Qtd.: 1");
}

TEST_F(CadastrosDeEndereco, AStreetThatMustNotBeAlteredStaysInBrowse) {
    logradouro("Rua Um", 0);
    auto j = abre<TfrmCadLogradouro>();
    // Set after the form has opened, so it must be looked at when the button is clicked.
    j->Altera = false;
    j->tbtAltera->click();
    EXPECT_EQ(j->Op, TOperacao::b);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não é permitido alterar!");
}

TEST_F(CadastrosDeEndereco, AStreetWithoutCepIsAlteredAndKeepsTheEmptyMask) {
    const int rua = logradouro("Rua Sem Cep", 0, "     -   ");
    auto j = abre<TfrmCadLogradouro>();
    procura(*j, "sem cep");
    j->tbtAltera->click();
    EXPECT_EQ(ctl<QLineEdit>(*j, "edtCdCEP")->displayText(), "     -   ");
    ctl<QLineEdit>(*j, "edtNmLogradouro")->setText("Rua Sem Cep Nenhum");
    j->tbtGrava->click();
    // No message at all: the CEP check that refuses partial and zero codes must let the untouched
    // empty mask through.
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(valor("SELECT nmLogradouro FROM tbgLogradouro WHERE idLogradouro = :id", {{"id", rua}}), "Rua Sem Cep Nenhum");
    EXPECT_EQ(valor("SELECT cdCEP FROM tbgLogradouro WHERE idLogradouro = :id", {{"id", rua}}), "     -   ");
}

TEST_F(CadastrosDeEndereco, ARegionNameKeepsWithinItsWidthOnBothDatabases) {
    auto j = abre<TfrmCadRegiao>();
    j->tbtInclui->click();
    ctl<QLineEdit>(*j, "edtNmRegiao")->setText(QString(120, QLatin1Char('r')));
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty());
    // 120 characters go in and the first 100 are kept, with no message to the user.
    EXPECT_EQ(valor("SELECT nmRegiao FROM tbgRegiao").toString(), QString(100, QLatin1Char('r')));
}

TEST_F(CadastrosDeEndereco, FirstListsOrderNamesIgnoringCaseAndAccents) {
    // More bairros than the first list shows: those starting with an accent or in lower case are not
    // left out at the end.
    const int sp = estado("São Paulo", "SP");
    const int cidade1 = cidade("São Paulo", sp);
    // With the two below this makes 62 bairros for a list of 50. Ordered by character code, "bela
    // vista" and "Água Branca" would come after all 60 Jardins and be cut off.
    for (int i = 0; i < 60; ++i) bairro(QStringLiteral("Jardim %1").arg(i, 2, 10, QChar('0')), cidade1);
    bairro("Água Branca", cidade1);
    bairro("bela vista", cidade1);
    auto j = abre<TfrmCadBairro>();
    const QStringList lista = coluna(*j, "nmBairro");
    ASSERT_EQ(lista.size(), 50);
    EXPECT_EQ(lista.mid(0, 3), (QStringList{"Água Branca", "bela vista", "Jardim 00"}));

    // By character code these would come out as Zona Leste, norte, Ártico, the exact reverse of
    // the expected order.
    for (const char* nome : {"Zona Leste", "Ártico", "norte"}) regiao(nome);
    auto r = abre<TfrmCadRegiao>();
    EXPECT_EQ(coluna(*r, "nmRegiao"), (QStringList{"Ártico", "norte", "Zona Leste"}));
}
