// The maintenance-plan register: the group fill of the periodic values, a plan saved with every
// value and read back, the save checks, the contract models, the rights of its buttons and the
// spreadsheet of the listed plans read back from the .xlsx file.
#include "ItensDeTeste.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/FloatEdt.h"
#include "registers/ModeloDeContrato.h"
#include "registers/ValoresDoPlano.h"
#include "registers/ufrmCadPlanoManutencao.h"
#include "support/ArquivosLidos.h"
#include "support/DinheiroDeTeste.h"

#include <QAction>
#include <QTabWidget>
#include <QUrl>

using qrv::Money;
using namespace qrv::registers;

namespace {

using teste::m;

// Fixture for the tests that drive the real form. A test first writes the rows and rights it
// needs, then calls abre(), works the controls by name and compares what the form shows with what
// the table holds. The export never reaches the desktop, because SetUp puts a recorder in its
// place.
class CadastroDePlanos : public ItensDeTeste {
protected:
    // The base set-up has to come first, since the lines after it write through local.
    void SetUp() override {
        ItensDeTeste::SetUp();
        local->idUsuario = 7;
        // The tests start with both rights. With an empty list the print button is disabled and a
        // delete is refused, as DeleteAndPrintFollowTheUsersRights shows.
        local->Permissoes = QStringList{"23312", "23313"};
        // Takes the place of opening the file: the local path goes into abertos and true is
        // returned as success. The lambda holds this, so it must not be called after the fixture
        // is gone.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
    }
    // Reverse order of SetUp. Without the reset the form would live until the fixture's
    // destructor, which runs after the base has already torn down what it set up.
    void TearDown() override {
        janela.reset();
        ItensDeTeste::TearDown();
    }
    // make_unique builds the new form before the assignment destroys an old one. A test that opens
    // the form a second time therefore resets janela first, so that two forms are not alive
    // together.
    void abre() {
        janela = std::make_unique<TfrmCadPlanoManutencao>();
        janela->show();
    }
    // Finds a control of the open form by its object name. It dereferences janela, so abre() must
    // have run.
    template <class T>
    T* c(const QString& nome) { return ctl<T>(*janela, nome); }
    TFloatEdt* edt(const QString& nome) { return c<TFloatEdt>(nome); }
    // Stores the discount as a percentage, not as a factor: 10 here becomes 0,90 in the form's
    // prDescontoAnual. The tests call it before abre(), because they expect the factor as soon as
    // the form is open.
    void descontoAnual(double percentual) {
        insere("INSERT INTO cntParametro (idParametro, nmParametro, vlReal) VALUES (9321, 'DESCONTO ANUAL', :p) "
               "RETURNING idParametro",
               {{"p", percentual}});
    }
    // A plan written straight into the table: its current values from `mensal`, new ones +10, old ones -10.
    int plano(const QString& nome, int mensal, bool desativado = false) {
        QStringList colunas{"nmPlanoManutencao", "dtDesativado"};
        QStringList valores{":nome", ":data"};
        // An active plan is one whose dtDesativado is null; a deactivated one gets a fixed date,
        // so the result does not depend on the day of the run.
        QVariantMap v{{"nome", nome}, {"data", desativado ? QVariant(QDateTime(QDate(2023, 1, 2), QTime(0, 0))) : QVariant()}};
        const std::pair<const char*, int> grupos[] = {{"", 0}, {"Nova", 10}, {"Antiga", -10}};
        const std::pair<const char*, int> periodos[] = {{"", 1}, {"Bimestral", 2}, {"Trimestral", 3}, {"Semestral", 6}, {"Anual", 12}};
        for (const auto& [sufixo, soma] : grupos)
            for (const auto& [periodo, vezes] : periodos) {
                // The column name is period plus group suffix, such as vlParcela + Anual + Nova;
                // the two empty strings give the plain vlParcela, the current monthly value.
                const QString coluna = QStringLiteral("vlParcela") + periodo + sufixo;
                colunas << coluna;
                valores << ":" + coluna;
                // The group's difference is added to the monthly value before multiplying, and no
                // discount is applied. With mensal 50 the annual columns hold 50 x 12 = 600, (50 +
                // 10) x 12 = 720 for Nova and (50 - 10) x 12 = 480 for Antiga, so a value taken
                // from the wrong group shows up.
                v[coluna] = (mensal + soma) * vezes;
            }
        // The names and the placeholders were appended in pairs, so both joins give the same
        // order. Just the column names are put into the text; the values are bound.
        return insere("INSERT INTO qrvPlanoManutencao (" + colunas.join(", ") + ") VALUES (" + valores.join(", ") +
                          ") RETURNING idPlanoManutencao",
                      v);
    }
    // Reads one column of the plan whose key the form holds in ChaveID, straight from the table
    // and not through the form. It is meaningful once a save has set the key. The column name
    // becomes part of the SQL text, so it has to be a literal from the test.
    QVariant doPlano(const QString& coluna) {
        return valor("SELECT " + coluna + " FROM qrvPlanoManutencao WHERE idPlanoManutencao = :id", {{"id", janela->ChaveID}});
    }

    // Null until abre() and again after a reset; the fixture owns the form.
    std::unique_ptr<TfrmCadPlanoManutencao> janela;
    // Paths of the exported files in the order they were opened. The size tells how many exports
    // got as far as opening their file.
    QStringList abertos;
};

}  // namespace

// Checks the calculation without a form or database: the monthly value times 2, 3 and 6, and times
// 12 times the factor left after the discount.
TEST(ValoresDoPlano, EachGroupIsFilledFromItsMonthlyValue) {
    struct Caso {
        const char* mensal;
        const char* desconto;
        const char *bimestral, *trimestral, *semestral, *anual;
    };
    // The third row reaches the rounding: 33,33 x 12 = 399,96, and 399,96 x 0,875 = 349,965. The
    // fourth keeps the smallest amount exact: 0,01 x 12 x 0,5 = 0,06. The last one shows that a
    // discount of 100 gives a factor of 0 and an annual value of 0,00, which is still a result and
    // not a refusal.
    const Caso casos[] = {
        {"50,00", "10", "100,00", "150,00", "300,00", "540,00"},
        {"50,00", "0", "100,00", "150,00", "300,00", "600,00"},
        {"33,33", "12,5", "66,66", "99,99", "199,98", "349,97"},  // 349,965 rounded half up
        {"0,01", "50", "0,02", "0,03", "0,06", "0,06"},
        {"1234,56", "100", "2469,12", "3703,68", "7407,36", "0,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.mensal) + " / " + k.desconto);
        const auto v = ValoresDoGrupo(m(k.mensal), FatorAnual(m(k.desconto)));
        // Stops here on an empty result, because the lines below dereference it.
        ASSERT_TRUE(v);
        EXPECT_EQ(v->bimestral, m(k.bimestral));
        EXPECT_EQ(v->trimestral, m(k.trimestral));
        EXPECT_EQ(v->semestral, m(k.semestral));
        EXPECT_EQ(v->anual, m(k.anual));
    }
    // A monthly value of zero or less gives no result at all. The fill buttons depend on this to
    // leave a group as it is when its monthly box is empty or 0.
    EXPECT_FALSE(ValoresDoGrupo(Money(), FatorAnual(m("10"))));
    EXPECT_FALSE(ValoresDoGrupo(m("-1,00"), FatorAnual(m("10"))));
}

// NomeDoModelo takes the stored form down to the bare file name and UrlDoModelo builds the stored
// form from it. The two validity checks cover one side each: the name as chosen, and the folder
// plus name as stored.
TEST(ModeloDeContrato, ANameIsAPlainReportFileInsideTheReportFolder) {
    EXPECT_EQ(NomeDoModelo("Relatorios\\Contrato Ouro.fr3"), "Contrato Ouro.fr3");
    // The folder prefix is removed even when it is repeated, in lower case or written with a
    // forward slash, and the blanks around the text go too.
    EXPECT_EQ(NomeDoModelo("  relatorios/Relatorios\\Contrato.fr3 "), "Contrato.fr3");
    EXPECT_EQ(NomeDoModelo(""), "");
    // A blank name gives null and not a lone folder prefix, so a plan without a model has no path
    // stored.
    EXPECT_TRUE(UrlDoModelo("  ").isNull());
    EXPECT_EQ(UrlDoModelo(" Contrato.fr3 ").toString(), "Relatorios\\Contrato.fr3");
    // The limit lies between 44 characters, accepted, and 45, refused. The name of 44 letters has
    // no extension and still passes, so the extension is no part of this check. Separators, a
    // drive colon, an empty name and a line break are refused.
    const std::pair<QString, bool> nomes[] = {
        {"Contrato.fr3", true},  {QString(44, 'a'), true}, {QString(45, 'a'), false}, {"", false},
        {"..\\Config.ini", false}, {"../x.fr3", false},     {"C:x.fr3", false},         {"pasta\\x.fr3", false},
        {"x\n.fr3", false},
    };
    for (const auto& [nome, valido] : nomes) EXPECT_EQ(NomeDeModeloValido(nome), valido) << nome.toStdString();
    // Null is valid because a contract model is optional.
    EXPECT_TRUE(UrlDeModeloValida(QVariant()));
    EXPECT_TRUE(UrlDeModeloValida("Relatorios\\Contrato.fr3"));
    // Starting with the right folder is not enough: what follows it must be a plain name as well,
    // and here it climbs out again.
    EXPECT_FALSE(UrlDeModeloValida("Relatorios\\..\\Config.ini"));
    EXPECT_FALSE(UrlDeModeloValida("C:\\Contrato.fr3"));
}

TEST_F(CadastroDePlanos, EachButtonFillsItsOwnGroupWithTheAnnualDiscountOfTheParameter) {
    descontoAnual(10);
    abre();
    EXPECT_EQ(janela->windowTitle(), "Cadastro de Planos de Manutenção");
    EXPECT_EQ(janela->pgcDados->tabText(0), "Dados Principais");
    // The form keeps the factor that remains, 1 - 10 / 100 = 0,90, and not the percentage itself.
    EXPECT_EQ(janela->prDescontoAnual, m("0,90"));
    janela->tbtInclui->click();
    edt("edtValor")->setText("50,00");
    // Put into the new group while its monthly value is still 0, so that the later click on
    // btnNovos has something it could wrongly overwrite.
    edt("edtValorBImestralNovo")->setText("7,00");
    c<QToolButton>("btnAtual")->click();
    EXPECT_EQ(edt("edtValorBImestral")->Valor(), m("100"));
    EXPECT_EQ(edt("edtValorTrimestral")->Valor(), m("150"));
    EXPECT_EQ(edt("edtVlSemestral")->Valor(), m("300"));
    // 50 x 12 = 600, times 0,90 = 540; the shorter periods above carry no discount.
    EXPECT_EQ(edt("edtVlAnual")->Valor(), m("540"));
    EXPECT_EQ(edt("edtVlAnual")->text(), "540,00");
    EXPECT_EQ(edt("edtVlAnualNovo")->Valor(), Money());  // other groups untouched
    EXPECT_EQ(edt("edtVlAnualAntigo")->Valor(), Money());
    c<QToolButton>("btnNovos")->click();  // monthly 0: the group keeps its values
    EXPECT_EQ(edt("edtValorBImestralNovo")->Valor(), m("7"));
    edt("edtValorAntigo")->setText("40");
    c<QToolButton>("btnAntigo")->click();
    // 40 x 12 x 0,90 = 432, while the next line shows that the current group, filled earlier, did
    // not move.
    EXPECT_EQ(edt("edtVlAnualAntigo")->Valor(), m("432"));
    EXPECT_EQ(edt("edtVlAnual")->Valor(), m("540"));
    EXPECT_EQ(c<QToolButton>("btnAtual")->toolTip(), "Clique Aqui para Atualizar os Demais");
}

// A missing parameter row counts as no discount and is no error: 50 x 12 = 600.
TEST_F(CadastroDePlanos, WithoutTheParameterRowTheAnnualValueIsTwelveMonths) {
    abre();
    janela->tbtInclui->click();
    edt("edtValor")->setText("50,00");
    c<QToolButton>("btnAtual")->click();
    EXPECT_EQ(edt("edtVlAnual")->Valor(), m("600"));
}

TEST_F(CadastroDePlanos, APlanIsSavedWithEveryValueAndReadBack) {
    insere("INSERT INTO qrvModeloContrato (nmModelo) VALUES ('Contrato Ouro.fr3') RETURNING idModelo", {});
    insere("INSERT INTO qrvModeloContrato (nmModelo) VALUES ('Contrato Prata.fr3') RETURNING idModelo", {});
    descontoAnual(10);
    abre();
    janela->tbtInclui->click();
    // The blanks around the name are there to be trimmed; the table must hold it without them.
    c<QLineEdit>("edtNome")->setText("  Plano Ouro  ");
    edt("edtFator")->setText("1,5");
    // Three of the five marks are set. flPlanoFuncionario and flPreventivo stay off, so a mark
    // saved into the wrong column is noticed.
    for (const char* caixa : {"chkCarencia", "chkAssociado", "chkJazigo"}) c<QCheckBox>(caixa)->click();
    edt("edtValor")->setText("50,00");
    c<QToolButton>("btnAtual")->click();
    edt("edtValorNovo")->setText("60,00");
    c<QToolButton>("btnNovos")->click();
    edt("edtValorAntigo")->setText("40,00");
    c<QToolButton>("btnAntigo")->click();
    // The fill had put 432 here. The table must end up with 400, because the save takes the boxes
    // as they stand and does not calculate them again.
    edt("edtVlAnualAntigo")->setText("400,00");  // typed over after the fill
    // The answer for the list is given before the action that opens it, since the test cannot act
    // while the dialog is waiting. The same order holds for the second model.
    escolheNaLista("SELECIONE UM MODELO", {"Contrato Ouro.fr3", "Contrato Prata.fr3"}, "Contrato Ouro.fr3");
    ctl<QAction>(*janela, "edtModelo1RightButton")->trigger();
    escolheNaLista("SELECIONE UM MODELO", {"Contrato Ouro.fr3", "Contrato Prata.fr3"}, "Contrato Prata.fr3");
    ctl<QAction>(*janela, "edtModelo2RightButton")->trigger();
    EXPECT_EQ(c<QLineEdit>("edtModelo1")->text(), "Contrato Ouro.fr3");
    janela->tbtGrava->click();
    // The reads below look the plan up by this key, so the test stops without it and prints the
    // form's last message as the reason.
    ASSERT_GT(janela->ChaveID, 0) << dialogos->ultimaMensagem().toStdString();

    EXPECT_EQ(doPlano("nmPlanoManutencao").toString(), "Plano Ouro");
    // A description left empty is stored as null, not as an empty text.
    EXPECT_TRUE(doPlano("dsPlanoManutencao").isNull());
    EXPECT_TRUE(doPlano("dtDesativado").isNull());
    EXPECT_EQ(doPlano("urlContrato").toString(), "Relatorios\\Contrato Ouro.fr3");
    EXPECT_EQ(doPlano("urlContrato2").toString(), "Relatorios\\Contrato Prata.fr3");
    EXPECT_EQ(Money::fromVariant(doPlano("vlFatorJuros")), m("1,5"));
    const std::pair<const char*, const char*> valores[] = {
        {"vlParcela", "50"},           {"vlParcelaBimestral", "100"},      {"vlParcelaTrimestral", "150"},
        {"vlParcelaSemestral", "300"}, {"vlParcelaAnual", "540"},          {"vlParcelaNova", "60"},
        {"vlParcelaBimestralNova", "120"}, {"vlParcelaTrimestralNova", "180"}, {"vlParcelaSemestralNova", "360"},
        {"vlParcelaAnualNova", "648"}, {"vlParcelaAntiga", "40"},          {"vlParcelaBimestralAntiga", "80"},
        {"vlParcelaTrimestralAntiga", "120"}, {"vlParcelaSemestralAntiga", "240"}, {"vlParcelaAnualAntiga", "400"},
    };
    // Compared as Money, so the expected text needs no decimals. vlParcelaAnualNova is 60 x 12 x
    // 0,90 = 648.
    for (const auto& [coluna, esperado] : valores) EXPECT_EQ(Money::fromVariant(doPlano(coluna)), m(esperado)) << coluna;
    const std::pair<const char*, int> marcas[] = {{"flCarencia", 1}, {"flAssociado", 1}, {"flPlanoFuncionario", 0},
                                                  {"flExigeJazigo", 1}, {"flPreventivo", 0}};
    for (const auto& [coluna, esperado] : marcas) EXPECT_EQ(doPlano(coluna).toInt(), esperado) << coluna;

    // Read back: the bare model names; then a deactivation date, stored and shown again.
    janela->tbtAltera->click();
    EXPECT_EQ(c<QLineEdit>("edtModelo2")->text(), "Contrato Prata.fr3");
    EXPECT_EQ(edt("edtVlAnualNovo")->Valor(), m("648"));
    EXPECT_EQ(c<QLineEdit>("edtNome")->text(), "Plano Ouro");
    c<QLineEdit>("edtDesativado")->setText("15/03/2024");
    c<QLineEdit>("edtDescricao")->setText(" Plano com carência ");
    janela->tbtGrava->click();
    // Just the first ten characters are read, so a time part behind the date does not matter.
    EXPECT_EQ(QDateTime::fromString(doPlano("dtDesativado").toString().left(10), "yyyy-MM-dd").date(), QDate(2024, 3, 15));
    EXPECT_EQ(doPlano("dsPlanoManutencao").toString(), "Plano com carência");
    janela->tbtAltera->click();
    EXPECT_EQ(c<QLineEdit>("edtDesativado")->text(), "15/03/2024");
    // An emptied date makes the plan active again.
    c<QLineEdit>("edtDesativado")->clear();
    janela->tbtGrava->click();
    EXPECT_TRUE(doPlano("dtDesativado").isNull());
    // Both prepared list answers were used, and no dialog that was expected has failed to open.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(CadastroDePlanos, TheSaveChecksRefuseInOrder) {
    abre();
    struct Caso {
        const char* nome;
        const char* campo;
        const char* valor;
        const char* mensagem;
        const char* foco;
    };
    // Each row carries one fault. The two dates have the right shape but do not exist: February
    // has no day 31 and there is no month 13, so a check of the shape alone would let them
    // through.
    const Caso casos[] = {
        {" ", "edtValor", "10", "O Nome do Plano de Manutenção é Obrigatório!", "edtNome"},
        {"Plano", "edtValor", "-0,01", "O Valor do Plano de Manutenção Não pode ser Negativo!", "edtValor"},
        {"Plano", "edtVlAnualNovo", "-5", "O Valor do Plano de Manutenção Não pode ser Negativo!", "edtVlAnualNovo"},
        {"Plano", "edtDesativado", "31/02/2024", "Informe uma data Valida!", "edtDesativado"},
        {"Plano", "edtDesativado", "12/13/2024", "Informe uma data Valida!", "edtDesativado"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        // Every round begins a new record and ends with a cancel, so that no value of a refused
        // case is left for the next one.
        janela->tbtInclui->click();
        c<QLineEdit>("edtNome")->setText(k.nome);
        // The money boxes are reached as QLineEdit too, which lets one loop type into both kinds
        // of field.
        c<QLineEdit>(k.campo)->setText(k.valor);
        janela->tbtGrava->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), k.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        // The focus must land on the box at fault, where the user has to correct the value.
        EXPECT_EQ(janela->focusWidget()->objectName(), k.foco);
        janela->tbtCancela->click();
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvPlanoManutencao").toInt(), 0);
    // A value of 0 is accepted; an empty date box stores no date.
    janela->tbtInclui->click();
    c<QLineEdit>("edtNome")->setText("Plano Zero");
    janela->tbtGrava->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvPlanoManutencao WHERE dtDesativado IS NULL").toInt(), 1);
}

TEST_F(CadastroDePlanos, AModelThatIsNotAPlainFileNameIsRefusedAndSoIsItsStoredForm) {
    insere("INSERT INTO qrvModeloContrato (nmModelo) VALUES ('..\\Config.ini') RETURNING idModelo", {});
    abre();
    janela->tbtInclui->click();
    escolheNaLista("SELECIONE UM MODELO", {"..\\Config.ini"}, "..\\Config.ini");
    ctl<QAction>(*janela, "edtModelo1RightButton")->trigger();
    EXPECT_TRUE(c<QLineEdit>("edtModelo1")->text().isEmpty());
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("O Modelo escolhido não pode ser usado"));

    // Calls the procedure directly, past the form, to show that the database side refuses the path
    // by itself.
    qrv::db::StoredProc sp(con(), "SPIqrvPlanoManutencao");
    sp.setValue("@nmPlanoManutencao", "Plano");
    sp.setValue("@vlFatorJuros", QVariant::fromValue(Money()));
    for (const char* f : {"@flCarencia", "@flAssociado", "@flPlanoFuncionario", "@flExigeJazigo", "@flPreventivo"})
        sp.setValue(f, false);
    // Fills the fifteen values with 1 so that the path is the one thing wrong with the call.
    for (const char* g : {"", "Nova", "Antiga"})
        for (const char* p : {"", "Bimestral", "Trimestral", "Semestral", "Anual"})
            sp.setValue(QStringLiteral("@vlParcela") + p + g, QVariant::fromValue(Money::fromInt(1)));
    sp.setValue("@urlContrato", "Relatorios\\..\\Config.ini");
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
    // The other parameters keep their values between the two calls. Changing the path alone turns
    // -1 into a positive result, which proves that the path caused the refusal.
    sp.setValue("@urlContrato", "Relatorios\\Contrato.fr3");
    sp.execProc();
    EXPECT_GT(sp.retorno(), 0);
}

TEST_F(CadastroDePlanos, DeleteAndPrintFollowTheUsersRights) {
    plano("Plano Básico", 50);
    // Taken away before the form is opened, as the print button is checked right after that.
    local->Permissoes = QStringList{};
    abre();
    EXPECT_FALSE(janela->btnImprimir->isEnabled());
    // Drops earlier messages, so that the one read below comes from the delete button.
    dialogos->limpa();
    janela->tbtExclui->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Sem permissão para Excluir nesta janela!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvPlanoManutencao").toInt(), 1);
    janela.reset();
    local->Permissoes = QStringList{"23312", "23313"};
    abre();
    EXPECT_TRUE(janela->btnImprimir->isEnabled());
    // The delete asks for confirmation, so the answer must be waiting before the click.
    dialogos->responde(qrv::ui::Resposta::Sim);
    janela->tbtExclui->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvPlanoManutencao").toInt(), 0);
}

TEST_F(CadastroDePlanos, TheSpreadsheetHoldsTheListedPlansUnderMergedColouredHeaders) {
    plano("Plano Família", 80);
    plano("Plano Básico", 50);
    plano("Plano Antigo", 30, true);
    abre();
    // The deactivated plan is hidden at first, and the order is by name, not by insertion: Família
    // was written before Básico.
    EXPECT_EQ(coluna(*janela, "nmPlanoManutencao"), QStringList({"Plano Básico", "Plano Família"}));
    janela->btnImprimir->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(local->LCarregando.isNull());  // the wait window is gone
    const QString arquivo = abertos.front();
    EXPECT_EQ(teste::abasXlsx(arquivo), QStringList{"Planos_manutencao"});
    // A and B span both header rows, while each group header spans its five periods. Columns H and
    // N lie between the groups and belong to none.
    EXPECT_EQ(teste::mesclasXlsx(arquivo), QStringList({"A3:A4", "B3:B4", "C3:G3", "I3:M3", "O3:S3"}));

    // The map is const, so reading a cell that does not exist gives an empty one and adds nothing;
    // the later contains("A7") stays meaningful.
    const auto cel = teste::lePlanilha(arquivo);
    // Brings the colour into the file's form, opaque alpha first and upper case: a name of #1a2b3c
    // would become FF1A2B3C.
    const QString sistema = "FF" + local->CorSistema.name().mid(1).toUpper();
    struct Cabecalho {
        const char* ref;
        const char* texto;
        QString fundo;
        const char* fonte;
        const char* vertical;
    };
    const Cabecalho cabecalhos[] = {
        {"A3", "Plano Manutenção", sistema, "FFFFFFFF", "center"}, {"B3", "Desativado", sistema, "FFFFFFFF", "center"},
        {"C3", "ATUAL", "FFC0DCC0", "FF000000", ""},               {"I3", "NOVO", "FFA6CAF0", "FF000000", ""},
        {"O3", "ANTIGO", "FFFFA6A6", "FF000000", ""},
    };
    for (const auto& h : cabecalhos) {
        SCOPED_TRACE(h.ref);
        const auto& c = cel[h.ref];
        EXPECT_EQ(c.valor, h.texto);
        EXPECT_TRUE(c.negrito);
        EXPECT_EQ(c.tamanho, 10);
        EXPECT_EQ(c.corFundo, h.fundo);
        EXPECT_EQ(c.corFonte, h.fonte);
        EXPECT_EQ(c.horizontal, "center");
        EXPECT_EQ(c.vertical, h.vertical);
    }
    EXPECT_EQ(cel["A4"].corFundo, sistema);  // the merged range has the look of its first cell
    const QStringList periodos{"Mensal", "Bimestral", "Trimestral", "Semestral", "Anual"};
    const std::pair<QChar, QString> grupos[] = {{'C', "FFC0DCC0"}, {'I', "FFA6CAF0"}, {'O', "FFFFA6A6"}};
    for (const auto& [primeira, fundo] : grupos)
        for (int i = 0; i < 5; ++i) {
            const QString ref = QChar(primeira.unicode() + i) + QStringLiteral("4");
            EXPECT_EQ(cel[ref].valor, periodos[i]) << ref.toStdString();
            EXPECT_EQ(cel[ref].corFundo, fundo) << ref.toStdString();
            EXPECT_TRUE(cel[ref].negrito);
        }
    for (const char* vazia : {"H3", "H4", "N3", "N4", "H5", "N5"}) EXPECT_TRUE(cel.value(vazia).valor.isEmpty()) << vazia;

    // One row per listed plan from row 5, in the list's order, values in the money format.
    const QString dinheiro = "\"R$ \"###,##0.00";
    EXPECT_EQ(cel["A5"].valor, "Plano Básico");
    EXPECT_EQ(cel["B5"].valor, "NÃO");
    EXPECT_EQ(cel["A6"].valor, "Plano Família");
    EXPECT_FALSE(cel.contains("A7"));
    // Plan Básico has a monthly 50: G5 is 50 x 12 = 600, M5 is 60 x 12 = 720 and S5 is 40 x 12 =
    // 480. G6 belongs to Família, 80 x 12 = 960. The cells hold bare numbers, and the currency
    // sign comes from the format.
    const std::pair<const char*, const char*> valores[] = {
        {"C5", "50"}, {"D5", "100"}, {"E5", "150"}, {"F5", "300"}, {"G5", "600"},
        {"I5", "60"}, {"M5", "720"}, {"O5", "40"}, {"S5", "480"}, {"G6", "960"},
    };
    for (const auto& [ref, v] : valores) {
        EXPECT_EQ(cel[ref].valor, v) << ref;
        EXPECT_EQ(cel[ref].formato, dinheiro) << ref;
        EXPECT_EQ(cel[ref].tamanho, 9) << ref;
    }
    EXPECT_EQ(cel["C5"].corFundo, "FFFFFFFF");  // odd row white, even row light grey
    EXPECT_EQ(cel["C6"].corFundo, "FFD7D9DB");
    // Columns sized to their content: the name column takes its header, a value column "R$ 960,00".
    const auto larguras = teste::largurasXlsx(arquivo);
    // Column numbers start at 1, so 1 is A and 7 is G. The upper bound of 20 catches a value
    // column made much wider than its content.
    EXPECT_GE(larguras.value(1), QString("Plano Manutenção").size());
    EXPECT_GE(larguras.value(7), QString("R$ 960,00").size());
    EXPECT_LT(larguras.value(7), 20);

    // Without "Somente Ativos", after a search: the deactivated plan too, as the list shows it.
    janela->chkAtivos->click();
    procura(*janela, "plano");
    janela->btnImprimir->click();
    ASSERT_EQ(abertos.size(), 2);
    // The second export appends to abertos, so the newest file is the last entry. With three plans
    // by name, Antigo, Básico and Família take rows 5, 6 and 7.
    const auto todos = teste::celulasXlsx(abertos.back());
    EXPECT_EQ(todos.value("A5"), "Plano Antigo");
    EXPECT_EQ(todos.value("B5"), "SIM");
    EXPECT_EQ(todos.value("A7"), "Plano Família");
    // The list still has its three records after it was exported.
    EXPECT_EQ(janela->QRY.recordCount(), 3);
}

TEST_F(CadastroDePlanos, AFailedExportClosesTheWaitWindowAndReachesTheErrorHandler) {
    plano("Plano Básico", 50);
    abre();
    local->PastaTemporaria = banco->pasta() + "/sem-pasta/";  // a folder that does not exist
    QString erro;
    // The handler holds a reference to the local erro, so it has to be removed again before the
    // test ends.
    qrv::setErrorHandler([&](const QString& mensagem) { erro = mensagem; });
    // Stands in for the application's guard: the exception of the export is caught here and its
    // message goes to the handler. Unguarded, it would leave through the click and end the test
    // before the wait window is checked.
    qrv::runGuarded([&] { janela->btnImprimir->click(); });
    qrv::setErrorHandler({});
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(local->LCarregando.isNull());
}
