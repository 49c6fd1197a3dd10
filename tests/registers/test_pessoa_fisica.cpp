// The natural-person register as a user drives it: a person saved with documents, birth place and
// lists and read back; the lists' none entries; the checks of "Grava" and of the CPF edit; the
// searches and their order; the register as a picker of a holder; the list registers as pickers;
// the last wishes; deleting.
#include "PessoasDeTeste.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "platform/db/SqlFunctions.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmUltimoDesejo.h"

#include <QPushButton>

using qrv::ui::Resposta;

namespace {

// Drives the person register through its buttons and named controls, then checks the window, the
// dialogs and the stored rows. A typical path is tbtInclui, filling edits and lists, tbtGrava, and
// reading the row back by ChaveID with coluna. Messages pile up in dialogos until limpa, so tests
// clear it before the step they judge. Modal windows are played by handlers queued with
// aoAbrirModal, which must be queued before the click or call that opens them. The enumerators
// name the column that procura searches.
enum Busca { kNome, kNomeSocial, kTelefone, kRG, kCPF };

class PessoaFisica : public PessoasDeTeste {
protected:
    void SetUp() override {
        PessoasDeTeste::SetUp();
        sp = estado("São Paulo", "SP");
        estado("Minas Gerais", "MG");
        campinas = cidade("Campinas", sp);
        cidade("Americana", sp);
        // Solteiro goes in before Casado and Espírita before Católica, against name order, so a
        // list shown in the order of insertion would fail the checks of its first entry.
        solteiro = referencia("tbgEstadoCivil", "idEstadoCivil", "dsEstadoCivil", "Solteiro");
        casado = referencia("tbgEstadoCivil", "idEstadoCivil", "dsEstadoCivil", "Casado");
        aposentado = referencia("tbgProfissao", "idProfissao", "nmProfissao", "Aposentado");
        professor = referencia("tbgProfissao", "idProfissao", "nmProfissao", "Professor");
        espirita = referencia("tbgReligiao", "idReligiao", "nmReligiao", "Espírita");
        catolica = referencia("tbgReligiao", "idReligiao", "nmReligiao", "Católica");
        porIdade = referencia("tbgTipoAposentadoria", "idTipoAposentadoria", "nmTipoAposentadoria", "Por idade");
    }

    std::unique_ptr<TfrmCadPessoaFisica> abre() {
        auto j = std::make_unique<TfrmCadPessoaFisica>();
        j->show();
        return j;
    }
    QLineEdit* edit(QWidget& j, const char* nome) { return ctl<QLineEdit>(j, nome); }
    QComboBox* lista(QWidget& j, const char* nome) { return ctl<QComboBox>(j, nome); }
    // The column name is joined into the SQL because a bound parameter can only stand for a value;
    // the id is bound.
    QVariant coluna(const QString& campo, int id) {
        return valor("SELECT " + campo + " FROM vwPessoa WHERE idPessoa = :id", {{"id", id}});
    }
    // Fills the fields every save needs.
    void preencheMinimo(TfrmCadPessoaFisica& j, const QString& nome) { edit(j, "EdtNmPessoa")->setText(nome); }

    int sp = 0, campinas = 0, solteiro = 0, casado = 0, aposentado = 0, professor = 0, espirita = 0, catolica = 0,
        porIdade = 0;
};

}  // namespace

TEST_F(PessoaFisica, APersonSavedWithDocumentsBirthPlaceAndListsIsReadBack) {
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QString("Cadastro de Pessoas Físicas"));
    j->tbtInclui->click();
    ASSERT_EQ(j->Op, TOperacao::i);
    // A new person starts as MASCULINO with the none texts in the other lists. The retirement type
    // stays disabled until the profession is Aposentado.
    EXPECT_EQ(lista(*j, "cmbGenero")->currentText(), "MASCULINO");
    EXPECT_EQ(lista(*j, "cmbEstadoNascimento")->currentText(), "---");
    EXPECT_EQ(lista(*j, "cmbCidadeNascimento")->currentText(), QString("-- NÃO DEFINIDA -"));
    EXPECT_EQ(lista(*j, "cbbTipoAposentadoria")->currentText(), "-- SELECIONE UM TIPO --");
    EXPECT_FALSE(lista(*j, "cbbTipoAposentadoria")->isEnabled());

    edit(*j, "EdtNmPessoa")->setText("Ana Beatriz D'Ávila");
    escolhe(lista(*j, "cmbGenero"), "FEMININO");
    edit(*j, "EdtDsApelido")->setText("Bia");
    edit(*j, "EdtCdRG")->setText("12.345.678-9");
    edit(*j, "EdtCdCPF")->setText("529.982.247-25");
    edit(*j, "EdtDtNascimento")->setText("15/03/1980");
    // The state comes before the city, because choosing it fills the city list.
    escolhe(lista(*j, "cmbEstadoNascimento"), "SP");
    EXPECT_EQ(lista(*j, "cmbCidadeNascimento")->count(), 3);  // "-- NÃO DEFINIDA -", Americana, Campinas
    escolhe(lista(*j, "cmbCidadeNascimento"), "Campinas");
    edit(*j, "medtFoneSMS")->setText("(19)98765-4321");
    edit(*j, "EdtCdTelefones")->setText("(19) 3232-1000");
    edit(*j, "EdtDsEmail")->setText("ana@exemplo.com.br");
    escolhe(lista(*j, "cmbProfissao"), "Aposentado");
    EXPECT_TRUE(lista(*j, "cbbTipoAposentadoria")->isEnabled());
    escolhe(lista(*j, "cbbTipoAposentadoria"), "Por idade");
    escolhe(lista(*j, "cmbReligiao"), "Espírita");
    escolhe(lista(*j, "cmbEstadoCivil"), "Casado");
    j->tbtGrava->click();
    // A successful save shows no message, so any text here is a refusal, and it is printed with
    // the failure.
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(j->Op, TOperacao::b);

    const int id = j->ChaveID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(coluna("nmPessoaOriginal", id), QString("Ana Beatriz D'Ávila"));
    EXPECT_EQ(coluna("flPessoaFisica", id).toInt(), 1);
    // FEMININO is key 2, and the older flag flMasculino is written along with it as 0.
    EXPECT_EQ(coluna("idGenero", id).toInt(), 2);
    EXPECT_EQ(coluna("flMasculino", id).toInt(), 0);
    EXPECT_EQ(coluna("dsApelido", id), "Bia");
    // A field left untouched is stored as NULL, not as an empty string; the death date below
    // follows the same rule.
    EXPECT_TRUE(coluna("dsNomeSocial", id).isNull());
    EXPECT_EQ(coluna("cdRG", id), "12.345.678-9");
    // The CPF loses its punctuation when stored, 529.982.247-25 becoming 52998224725, and so does
    // the SMS phone. The RG and the free telephone text are kept as typed.
    EXPECT_EQ(coluna("cdCPF", id), "52998224725");
    EXPECT_EQ(qrv::db::sqlDateTime(coluna("dtNascimento", id)).date(), QDate(1980, 3, 15));
    EXPECT_TRUE(coluna("dtFalecimento", id).isNull());
    EXPECT_EQ(coluna("idCidadeNascimento", id).toInt(), campinas);
    EXPECT_EQ(coluna("cdFoneSMS", id), "19987654321");
    EXPECT_EQ(coluna("cdTelefones", id), "(19) 3232-1000");
    EXPECT_EQ(coluna("dsEmail", id), "ana@exemplo.com.br");
    EXPECT_EQ(coluna("idProfissao", id).toInt(), aposentado);
    EXPECT_EQ(coluna("idTipoAposentadoria", id).toInt(), porIdade);
    EXPECT_EQ(coluna("idReligiao", id).toInt(), espirita);
    EXPECT_EQ(coluna("idEstadoCivil", id).toInt(), casado);
    // The ordering name is the registered name in lower case without accents; the apostrophe
    // stays.
    EXPECT_EQ(coluna("nmPessoaOrdem", id), "ana beatriz d'avila");

    // Another window finds her by name, accents and case ignored, and shows what was saved.
    auto outra = abre();
    procura(*outra, "BEATRIZ D'AVILA");
    ASSERT_EQ(listados(*outra, "idPessoa"), QStringList{QString::number(id)});
    EXPECT_EQ(outra->QRY.asString("nmCidade"), "Campinas");
    EXPECT_EQ(outra->QRY.asString("cdCPF_Formatado"), "529.982.247-25");
    outra->tbtAltera->click();
    ASSERT_EQ(outra->Op, TOperacao::u);
    EXPECT_EQ(edit(*outra, "EdtNmPessoa")->text(), QString("Ana Beatriz D'Ávila"));
    EXPECT_EQ(lista(*outra, "cmbGenero")->currentText(), "FEMININO");
    EXPECT_EQ(edit(*outra, "EdtCdCPF")->text(), "529.982.247-25");
    EXPECT_EQ(edit(*outra, "EdtDtNascimento")->text(), "15/03/1980");
    // An empty masked date is compared by displayText, because text() leaves out the mask's
    // blanks.
    EXPECT_EQ(edit(*outra, "EdtDtFalecimento")->displayText(), "  /  /    ");
    EXPECT_EQ(edit(*outra, "medtFoneSMS")->text(), "(19)98765-4321");
    EXPECT_EQ(lista(*outra, "cmbEstadoNascimento")->currentText(), "SP");
    EXPECT_EQ(lista(*outra, "cmbCidadeNascimento")->currentText(), "Campinas");
    EXPECT_EQ(lista(*outra, "cmbProfissao")->currentText(), "Aposentado");
    EXPECT_EQ(lista(*outra, "cbbTipoAposentadoria")->currentText(), "Por idade");
    EXPECT_TRUE(lista(*outra, "cbbTipoAposentadoria")->isEnabled());
    EXPECT_EQ(lista(*outra, "cmbReligiao")->currentText(), QString("Espírita"));
    EXPECT_EQ(lista(*outra, "cmbEstadoCivil")->currentText(), "Casado");

    // Altered: a social name, a death date, another profession (the retirement type goes with it).
    edit(*outra, "edtDsNomeSocial")->setText("Bia D'Ávila");
    edit(*outra, "EdtDtFalecimento")->setText("01/05/2024");
    escolhe(lista(*outra, "cmbProfissao"), "Professor");
    EXPECT_FALSE(lista(*outra, "cbbTipoAposentadoria")->isEnabled());
    outra->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(coluna("nmPessoa", id), QString("Bia D'Ávila"));  // lists present the social name
    EXPECT_EQ(coluna("nmPessoaOriginal", id), QString("Ana Beatriz D'Ávila"));
    EXPECT_EQ(qrv::db::sqlDateTime(coluna("dtFalecimento", id)).date(), QDate(2024, 5, 1));
    EXPECT_EQ(coluna("idProfissao", id).toInt(), professor);
    // The retirement type saved earlier is cleared in the row too, not just disabled in the
    // window.
    EXPECT_TRUE(coluna("idTipoAposentadoria", id).isNull());
    EXPECT_EQ(valor("SELECT nmUsuarioAlteracao FROM tbgPessoa WHERE idPessoa = :id", {{"id", id}}), "maria");
}

TEST_F(PessoaFisica, TheCivilStatusProfessionAndReligionListsHaveANoneEntryAndStoreEveryRealEntry) {
    auto j = abre();
    j->tbtInclui->click();
    for (const char* nome : {"cmbEstadoCivil", "cmbProfissao", "cmbReligiao"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(lista(*j, nome)->currentText(), "");
        // The none entry is a real item at position 0, so the stored entries start at 1 and an
        // unselected list, index -1, would fail.
        EXPECT_EQ(lista(*j, nome)->currentIndex(), 0);
    }
    // Name order as a Brazilian reader expects: Católica before Espírita.
    EXPECT_EQ(lista(*j, "cmbReligiao")->itemText(1), QString("Católica"));
    EXPECT_EQ(lista(*j, "cmbEstadoCivil")->itemText(1), "Casado");
    preencheMinimo(*j, "Sem Estado Civil");
    j->tbtGrava->click();
    const int semNada = j->ChaveID;
    // The none entry is stored as NULL, not as key 0.
    EXPECT_TRUE(coluna("idEstadoCivil", semNada).isNull());
    EXPECT_TRUE(coluna("idProfissao", semNada).isNull());
    EXPECT_TRUE(coluna("idReligiao", semNada).isNull());

    // The first real entry of each list is stored as itself.
    j->tbtInclui->click();
    preencheMinimo(*j, "Primeiras Entradas");
    // Position 1 is where a shift of one between list positions and keys would show, storing NULL
    // or the following entry.
    lista(*j, "cmbEstadoCivil")->setCurrentIndex(1);
    lista(*j, "cmbReligiao")->setCurrentIndex(1);
    lista(*j, "cmbProfissao")->setCurrentIndex(1);
    j->tbtGrava->click();
    EXPECT_EQ(coluna("idEstadoCivil", j->ChaveID).toInt(), casado);
    EXPECT_EQ(coluna("idReligiao", j->ChaveID).toInt(), catolica);
    EXPECT_EQ(coluna("idProfissao", j->ChaveID).toInt(), aposentado);

    // A person without civil status shows the none entry again.
    procura(*j, "sem estado civil");
    j->tbtAltera->click();
    EXPECT_EQ(lista(*j, "cmbEstadoCivil")->currentIndex(), 0);
    // The window holds the missing civil status as 0 although the column is NULL.
    EXPECT_EQ(j->idEstadoCivil, 0);
}

TEST_F(PessoaFisica, GravaChecksTheFieldsInOrderAndSavesNothingRefused) {
    // One attempt to save. `preenche` works on a form that already has a name, `titular` is passed
    // to IncluiTitular, and `mensagem` is compared only when `foco` names a control.
    struct Caso {
        const char* nome;
        bool titular;
        std::function<void(TfrmCadPessoaFisica&)> preenche;
        QString mensagem;
        const char* foco;  // the control that gets the focus; nullptr: the save goes through
    };
    // Makes a filler out of control names and texts. The pairs are copied into a vector because
    // the filler runs later, when the array behind the initializer list is gone.
    auto com = [this](std::initializer_list<std::pair<const char*, QString>> lista) {
        return [this, campos = std::vector<std::pair<const char*, QString>>(lista)](TfrmCadPessoaFisica& j) {
            for (const auto& [campo, texto] : campos) edit(j, campo)->setText(texto);
        };
    };
    // Each refused holder case lacks just one required item, so its message can only concern that
    // one. 111.111.111-12 fails on its last digit, since nine ones take the check digits 11. The
    // birth dates rest on a test clock at 6 May 2024: 06/05 passes as today and 07/05 is refused
    // as future.
    const std::vector<Caso> casos{
        {"sem nome", false, com({{"EdtNmPessoa", ""}}), "O Nome é Obrigatório!", "EdtNmPessoa"},
        {"CPF inválido", false, com({{"EdtCdCPF", "111.111.111-12"}}), "ATENÇÃO! O número do CPF é inválido!", "EdtCdCPF"},
        {"titular sem RG", true, com({{"EdtCdCPF", "529.982.247-25"}, {"EdtCdTelefones", "3232"}}), "O RG é Obrigatório!",
         "EdtCdRG"},
        {"titular sem CPF", true, com({{"EdtCdRG", "123"}, {"EdtCdTelefones", "3232"}}),
         "O CPF é Obrigatório E/OU foi Informado Errado!", "EdtCdCPF"},
        {"titular sem telefone", true, com({{"EdtCdRG", "123"}, {"EdtCdCPF", "529.982.247-25"}}),
         "Informar pelo menos um telefone pra Contato!", "medtFoneSMS"},
        {"titular só com celular", true,
         com({{"EdtCdRG", "123"}, {"EdtCdCPF", "529.982.247-25"}, {"medtFoneSMS", "(19)98765-4321"}}), "", nullptr},
        {"nascimento inválido", false, com({{"EdtDtNascimento", "31/02/1990"}}),
         "A data de Nascimento digitada acima é inválida!", "EdtDtNascimento"},
        {"nascimento amanhã", false, com({{"EdtDtNascimento", "07/05/2024"}}),
         "A data de Nascimento Não pode ser uma Data Futura!", "EdtDtNascimento"},
        {"nascimento hoje", false, com({{"EdtDtNascimento", "06/05/2024"}}), "", nullptr},
        {"falecimento inválido", false, com({{"EdtDtFalecimento", "12/13/2020"}}),
         "A data de Falecimento digitada acima é inválida!", "EdtDtFalecimento"},
        {"celular de 10 dígitos", false, com({{"medtFoneSMS", "(19)9876-5432"}}),
         "Celular Contato SMS Preenchido Incompleto!", "medtFoneSMS"},
        {"e-mail inválido", false, com({{"EdtDsEmail", "ana@exemplo"}}), "O E-mail digitado não é válido!", "EdtDsEmail"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Built here and not with abre(), which would show the window before IncluiTitular is set.
        auto j = std::make_unique<TfrmCadPessoaFisica>();
        j->IncluiTitular = c.titular;
        j->show();
        j->tbtInclui->click();
        // The valid name goes in before the case's own fields, so that the case without a name can
        // empty it again.
        preencheMinimo(*j, "Pessoa de Teste");
        c.preenche(*j);
        // Cleared after the window is open and filled, so the messages counted below belong to the
        // save.
        dialogos->limpa();
        const int antes = valor("SELECT COUNT(*) FROM tbgPessoa").toInt();
        j->tbtGrava->click();
        if (!c.foco) {
            EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
            EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgPessoa").toInt(), antes + 1);
            continue;
        }
        // A refused save gives one message, not a list of them.
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgPessoa").toInt(), antes);
        // The window stays in insertion, so the typed data can be corrected and saved again.
        EXPECT_EQ(j->Op, TOperacao::i);
        // focusWidget() gives the control that holds the focus within the window even when the
        // window itself is not active, so the check does not depend on the desktop.
        EXPECT_EQ(j->focusWidget(), ctl<QWidget>(*j, c.foco));
    }
}

TEST_F(PessoaFisica, LeavingTheCPFEditRefusesAnInvalidCPFAndWarnsOfADuplicate) {
    const int existente = pessoaFisica("Carlos Souza", {{"cdCPF", "52998224725"}});
    auto j = abre();
    j->tbtInclui->click();
    auto* cpf = edit(*j, "EdtCdCPF");

    // The check digits for 123.456.789 are 09, so 00 is wrong in its second digit.
    cpf->setText("123.456.789-00");
    sai(cpf);
    EXPECT_EQ(dialogos->ultimaMensagem(), QString("ATENÇÃO! O número do CPF é inválido!"));
    // The refused number is erased. Only digits are compared, because the mask's own characters
    // remain in the edit.
    EXPECT_EQ(RetornaNumeros(cpf->text()), "");

    dialogos->limpa();
    cpf->setText("529.982.247-25");
    sai(cpf);
    EXPECT_EQ(dialogos->ultimaMensagem(), QString("ATENÇÃO: \nEste CPF já existe no Sistema!\nVerifique se esta pessoa é Titular ou "
                                          "Dependente de algum Plano já Cadastrado."));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    // Unlike an invalid number, a duplicate stays in the edit.
    EXPECT_EQ(cpf->text(), "529.982.247-25");

    // It only warns: the person is saved with the same CPF.
    preencheMinimo(*j, "Carlos Souza Filho");
    dialogos->limpa();
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgPessoaFisica WHERE cdCPF = '52998224725'").toInt(), 2);

    // The person's own row counts too, when altering with the CPF unchanged.
    procura(*j, "Carlos Souza", kNome);
    // The search also matches Carlos Souza Filho, so this makes sure that the current row, the one
    // to be altered, is the older person.
    ASSERT_EQ(j->QRY.asInteger("idPessoa"), existente);
    j->tbtAltera->click();
    dialogos->limpa();
    // The pointer is still valid, since the window is the same one. The edit now holds the CPF
    // loaded by tbtAltera, so leaving it runs the check with nothing typed.
    sai(cpf);
    EXPECT_TRUE(dialogos->mostrou("Este CPF já existe no Sistema!"));
}

TEST_F(PessoaFisica, SearchesByEachColumnAndListsInBrazilianOrder) {
    // Mixed on purpose: a plain comparison of character codes would put "alberto" after "Zélia"
    // and "Álvaro" last.
    for (const QString nome : {"Zélia Prado", "Álvaro Lins", "alberto Nunes", "Beatriz O'Neil"}) pessoaFisica(nome);
    pessoaFisica("Joana Reis", {{"dsNomeSocial", "Jô Reis"}, {"cdTelefones", "(11) 4004-1234"}, {"cdRG", "MG-12.345"},
                                {"cdCPF", "52998224725"}});
    pessoaJuridica("Álvaro Transportes", "Álvaro Transportes Ltda");  // a legal person is not listed here

    auto j = abre();
    EXPECT_EQ(listados(*j, "nmPessoa"),
              (QStringList{"alberto Nunes", "Álvaro Lins", "Beatriz O'Neil", "Jô Reis", "Zélia Prado"}));
    // The company Álvaro Transportes holds the same word, so the single row also shows that legal
    // persons stay out of a search.
    procura(*j, "ALVARO", kNome);
    EXPECT_EQ(listados(*j, "nmPessoa"), QStringList{"Álvaro Lins"});
    EXPECT_EQ(j->lblQtdResultado->text(), "Qtd.: 1");
    procura(*j, "o'neil", kNome);
    EXPECT_EQ(listados(*j, "nmPessoa"), QStringList{"Beatriz O'Neil"});
    // The name searched is the registered one, never the social name the list shows; a term too
    // short for the name index finds the same and keeps the list's order.
    procura(*j, "JOANA", kNome);
    EXPECT_EQ(listados(*j, "nmPessoaOriginal"), QStringList{"Joana Reis"});
    procura(*j, "jô r", kNome);
    EXPECT_TRUE(listados(*j, "nmPessoa").isEmpty());
    // The accent is ignored in the term as well, so "ál" finds alberto along with Álvaro.
    procura(*j, "ál", kNome);
    EXPECT_EQ(listados(*j, "nmPessoa"), (QStringList{"alberto Nunes", "Álvaro Lins"}));
    // Zélia Prado is the one name without an n. Jô Reis is listed because the registered name,
    // Joana Reis, has one.
    procura(*j, "n", kNome);
    EXPECT_EQ(listados(*j, "nmPessoa"), (QStringList{"alberto Nunes", "Álvaro Lins", "Beatriz O'Neil", "Jô Reis"}));
    // The social name is matched by a fragment across the space, with the accent of Jô ignored.
    procura(*j, "jo re", kNomeSocial);
    EXPECT_EQ(listados(*j, "nmPessoaOriginal"), QStringList{"Joana Reis"});
    // A telephone is found by part of its text, unlike the RG below.
    procura(*j, "4004", kTelefone);
    EXPECT_EQ(listados(*j, "nmPessoaOriginal"), QStringList{"Joana Reis"});
    procura(*j, "MG-12", kRG);
    EXPECT_TRUE(listados(*j, "nmPessoa").isEmpty());  // the RG is compared whole
    procura(*j, "MG-12.345", kRG);
    EXPECT_EQ(listados(*j, "nmPessoaOriginal"), QStringList{"Joana Reis"});
    // The term is typed with punctuation while the column holds digits only, so the search has to
    // compare the digits.
    procura(*j, "529.982.247-25", kCPF);
    EXPECT_EQ(listados(*j, "nmPessoaOriginal"), QStringList{"Joana Reis"});
}

TEST_F(PessoaFisica, TheListShowsEachPersonsLookupsAndFirstListsTheFirstTwentyInOrder) {
    // Written in the reverse of the list's order, so the first twenty are not the first written.
    for (int n = 24; n >= 1; --n) pessoaFisica(QStringLiteral("Pessoa %1").arg(n, 2, 10, QLatin1Char('0')));
    // Written last but listed first: the circumflex is ignored, so Ângela sorts under A.
    pessoaFisica("Ângela Souza", {{"idEstadoCivil", casado}, {"idProfissao", professor}, {"idCidadeNascimento", campinas},
                                  {"idReligiao", catolica}, {"cdCPF", "52998224725"}});
    // Ângela and Pessoa 01 to 19 make the twenty rows of the first list; of the 25 persons, Pessoa
    // 20 to 24 are left out.
    QStringList primeiras{"Ângela Souza"};
    for (int n = 1; n <= 19; ++n) primeiras << QStringLiteral("Pessoa %1").arg(n, 2, 10, QLatin1Char('0'));

    auto j = abre();
    EXPECT_EQ(listados(*j, "nmPessoa"), primeiras);
    // Reads the current row anew on each call, so the same lambda serves after each search.
    const auto consultas = [&] {
        return QStringList{j->QRY.asString("dsEstadoCivil"), j->QRY.asString("nmProfissao"), j->QRY.asString("nmCidade"),
                           j->QRY.asString("nmReligiao"), j->QRY.asString("cdCPF_Formatado")};
    };
    EXPECT_EQ(consultas(), (QStringList{"Casado", "Professor", "Campinas", "Católica", "529.982.247-25"}));
    // A search lists every person it finds, past the first twenty, in the same order.
    procura(*j, "pessoa", kNome);
    // All 24 matches, more than the twenty of the opening list.
    EXPECT_EQ(listados(*j, "nmPessoa").size(), 24);
    EXPECT_EQ(listados(*j, "nmPessoa").last(), "Pessoa 24");
    procura(*j, "angela", kNome);
    EXPECT_EQ(listados(*j, "nmPessoa"), QStringList{"Ângela Souza"});
    EXPECT_EQ(consultas(), (QStringList{"Casado", "Professor", "Campinas", "Católica", "529.982.247-25"}));
    // A person without them lists them empty.
    procura(*j, "pessoa 03", kNome);
    EXPECT_EQ(listados(*j, "nmPessoa"), QStringList{"Pessoa 03"});
    // Only the four lookups are compared; the formatted CPF, the fifth value, is left aside.
    EXPECT_EQ(consultas().mid(0, 4), (QStringList{"", "", "", ""}));
}

// A search finding more persons than a page lists its first page with the exact count at once, then
// reads on in the list's order as the grid is scrolled down: for a term too short for the name
// index as for a longer one. A search finding less than a page counts what it read.
TEST_F(PessoaFisica, ABroadSearchShowsItsFirstPageAndReadsOnAsTheGridScrolls) {
    const int pagina = qrv::ui::ModeloConsulta::kLinhasPorPagina;
    // Two full pages and 50 more rows, so reading has to go on at least twice after the first
    // page.
    const int total = 2 * pagina + 50;
    // Padding to three digits makes text order the same as number order, which holds while the
    // total is below 1000.
    const auto nome = [](int n) { return QStringLiteral("João %1").arg(n, 3, 10, QLatin1Char('0')); };
    // Written in the reverse of the list's order.
    for (int n = total; n >= 1; --n) pessoaFisica(nome(n));
    // Matches neither "ão" nor "JOAO", so a broad search that failed to filter would show one row
    // too many.
    pessoaFisica("Maria Silva");
    QStringList esperados;
    for (int n = 1; n <= total; ++n) esperados << nome(n);

    auto j = abre();
    for (const QString termo : {"ão", "JOAO"}) {
        SCOPED_TRACE(termo.toStdString());
        procura(*j, termo, kNome);
        // The first row is already current before the grid is scrolled.
        EXPECT_EQ(j->QRY.asString("nmPessoa"), nome(1));
        confereLeituraPorPaginas(*j, total);
        EXPECT_EQ(listados(*j, "nmPessoa"), esperados);
    }
    // A narrow search after the broad ones must replace both the rows and the count.
    procura(*j, "maria", kNome);
    EXPECT_EQ(listados(*j, "nmPessoa"), QStringList{"Maria Silva"});
    EXPECT_EQ(j->lblQtdResultado->text(), "Qtd.: 1");
}

TEST_F(PessoaFisica, AnOpenerPicksANewHolderAndFindsAKnownOne) {
    QWidget abridor;
    abridor.show();
    // Receives the picker from AbreSeletor and keeps it alive after the call, so the chosen key
    // can still be read from it.
    std::unique_ptr<TfrmCadPessoaFisica> janela;
    // Emptied first, so that the key read after the call can only have been put there by this
    // pick.
    local->Coringa.clear();
    dialogos->aoAbrirModal([this](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadPessoaFisica&>(d);
        EXPECT_EQ(p.Op, TOperacao::i);  // Inclui: inserting at once
        EXPECT_TRUE(p.Secundaria);
        preencheMinimo(p, "Novo Titular");
        // There is no click on OK: saving a person inserted this way ends the picker with mrOk,
        // which the handler passes on.
        p.tbtGrava->click();
        return p.result();
    });
    const int r = AbreSeletor<TfrmCadPessoaFisica>(abridor, false, [](TfrmCadPessoaFisica& p) {
        p.Inclui = true;
        // With the holder's checks off, a name alone can be saved; with them on, RG, CPF and a
        // telephone would be required.
        p.IncluiTitular = false;
    }, janela);
    EXPECT_EQ(r, qrv::ui::mrOk);
    const int novo = local->Coringa.toInt();
    EXPECT_EQ(janela->ChaveEscolhida(), novo);  // the saved key, typed, for the opener
    EXPECT_EQ(coluna("nmPessoaOriginal", novo), "Novo Titular");
    EXPECT_EQ(janela->EdtDtFalecimento->displayText().left(2), "  ");  // the opener's death-date check
    EXPECT_EQ(janela->pos(), abridor.mapToGlobal(QPoint(25, 25)));

    // Altering a contract: the holder's key with LocalizaID lists only that person first.
    pessoaFisica("Outra Pessoa");
    dialogos->aoAbrirModal([this, novo](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadPessoaFisica&>(d);
        EXPECT_EQ(listados(p, "idPessoa"), QStringList{QString::number(novo)});
        // LocalizaID serves the first listing only and is already reset here, so the searches that
        // follow cover all persons.
        EXPECT_FALSE(p.LocalizaID);
        procura(p, "pessoa");
        EXPECT_EQ(listados(p, "nmPessoa"), QStringList{"Outra Pessoa"});
        // The previous search left Outra Pessoa as the current row, so the holder has to be found
        // again before OK confirms it.
        procura(p, "titular");
        p.btnOK->click();
        return p.result();
    });
    local->Coringa.clear();
    EXPECT_EQ(AbreSeletor<TfrmCadPessoaFisica>(abridor, false, [novo](TfrmCadPessoaFisica& p) {
                  p.ChaveID = novo;
                  p.LocalizaID = true;
              }, janela),
              qrv::ui::mrOk);
    EXPECT_EQ(local->Coringa.toInt(), novo);
    EXPECT_EQ(janela->ChaveEscolhida(), novo);
    // Nothing left in the queue means that both expected pickers really opened.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(PessoaFisica, TheListButtonsOpenTheirRegistersAsPickers) {
    auto j = abre();
    j->tbtInclui->click();
    // The profession chosen in its register is selected and enables the retirement type.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCad_SPComum&>(d);
        EXPECT_EQ(QString(d.metaObject()->className()), "TfrmCadProfissao");
        EXPECT_TRUE(p.btnOK->isVisible());
        procura(p, "aposentado");
        p.btnOK->click();
        return p.result();
    });
    ctl<QAbstractButton>(*j, "btnProfissao")->click();
    EXPECT_EQ(lista(*j, "cmbProfissao")->currentText(), "Aposentado");
    // The pick must reach the window's own key as well as the text of the list.
    EXPECT_EQ(j->idProfissao, aposentado);
    EXPECT_TRUE(lista(*j, "cbbTipoAposentadoria")->isEnabled());

    // The city picker brings its state along.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCad_SPComum&>(d);
        procura(p, "Campinas");
        p.btnOK->click();
        return p.result();
    });
    ctl<QAbstractButton>(*j, "btnCidadeNascimento")->click();
    // No state was chosen beforehand, so both the state and its city list come from the picked
    // city.
    EXPECT_EQ(lista(*j, "cmbEstadoNascimento")->currentText(), "SP");
    EXPECT_EQ(lista(*j, "cmbCidadeNascimento")->currentText(), "Campinas");

    // A cancelled picker changes nothing.
    escolhe(lista(*j, "cmbEstadoCivil"), "Solteiro");
    // Closes the picker with mrCancel without touching it; the civil status chosen just before
    // must survive.
    dialogos->aoAbrirModal([](QDialog&) { return qrv::ui::mrCancel; });
    ctl<QAbstractButton>(*j, "btnEstadoCivil")->click();
    EXPECT_EQ(lista(*j, "cmbEstadoCivil")->currentText(), "Solteiro");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(PessoaFisica, AGenderlessPersonShowsTheGenderOfItsOlderFlag) {
    const int id = pessoaFisica("Maria Antiga");
    // Imitates an older row that has no gender key and only the flag, where 0 stands for female.
    exec("UPDATE tbgPessoaFisica SET idGenero = NULL, flMasculino = 0 WHERE idPessoa = " + QString::number(id));
    auto j = abre();
    procura(*j, "maria antiga");
    j->tbtAltera->click();
    EXPECT_EQ(lista(*j, "cmbGenero")->currentText(), "FEMININO");
    // The key is worked out from the flag while loading. A new person defaults to MASCULINO, so a
    // leftover default could not pass here.
    EXPECT_EQ(j->idGenero, 2);
}

TEST_F(PessoaFisica, LastWishesBelongToASavedPersonAndAreInsertedThenUpdated) {
    auto j = abre();
    j->tbtInclui->click();
    // Last wishes are stored under idPessoa, and a person not yet saved has no key to store them
    // under.
    EXPECT_FALSE(ctl<QPushButton>(*j, "btnUltimoDesejo")->isEnabled());
    preencheMinimo(*j, "Pedro Álvares");
    j->tbtGrava->click();
    const int id = j->ChaveID;
    // The save has ended the insertion, so the person is opened again for alteration, where the
    // button is available.
    j->tbtAltera->click();
    auto* botao = ctl<QPushButton>(*j, "btnUltimoDesejo");
    ASSERT_TRUE(botao->isEnabled());

    dialogos->aoAbrirModal([](QDialog& d) {
        auto& u = dynamic_cast<TfrmUltimoDesejo&>(d);
        EXPECT_EQ(u.windowTitle(), QString("Últimos Desejos"));
        EXPECT_EQ(u.lblNmPessoa->text(), QString("Pedro Álvares"));
        ctl<QLineEdit>(u, "edtMusica")->setText("Ave Maria");
        ctl<QLineEdit>(u, "edtFlores")->setText("Rosas brancas");
        ctl<QPushButton>(u, "btnSalvar")->click();
        return u.result();
    });
    botao->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QString("Último desejo salvo com sucesso."));
    const QVariantMap chave{{"id", id}};
    EXPECT_EQ(valor("SELECT dsMusica FROM tbgUltimoDesejo WHERE idPessoa = :id", chave), "Ave Maria");
    // Wishes left blank are stored as NULL, and the columns that this save does not fill stay NULL
    // as well.
    EXPECT_TRUE(valor("SELECT dsRoupa FROM tbgUltimoDesejo WHERE idPessoa = :id", chave).isNull());
    EXPECT_TRUE(valor("SELECT dtRegistro FROM tbgUltimoDesejo WHERE idPessoa = :id", chave).isNull());
    EXPECT_TRUE(valor("SELECT dtAviso FROM tbgUltimoDesejo WHERE idPessoa = :id", chave).isNull());
    EXPECT_TRUE(valor("SELECT nmPessoaAvisada FROM tbgUltimoDesejo WHERE idPessoa = :id", chave).isNull());

    // Saving again updates the same row, keeping what the window does not show.
    exec("UPDATE tbgUltimoDesejo SET nmPessoaAvisada = 'Filha', dtAviso = '2024-05-01 10:00:00' WHERE idPessoa = " +
         QString::number(id));
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& u = dynamic_cast<TfrmUltimoDesejo&>(d);
        EXPECT_EQ(ctl<QLineEdit>(u, "edtMusica")->text(), "Ave Maria");
        ctl<QLineEdit>(u, "edtMusica")->setText("Amazing Grace");
        // Emptying a wish that was saved before must turn the column back to NULL, not to an empty
        // string.
        ctl<QLineEdit>(u, "edtFlores")->clear();
        ctl<QPushButton>(u, "btnSalvar")->click();
        return u.result();
    });
    botao->click();
    // The whole table is counted: a second insertion instead of an update would give 2.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgUltimoDesejo").toInt(), 1);
    EXPECT_EQ(valor("SELECT dsMusica FROM tbgUltimoDesejo WHERE idPessoa = :id", chave), "Amazing Grace");
    EXPECT_TRUE(valor("SELECT dsFlores FROM tbgUltimoDesejo WHERE idPessoa = :id", chave).isNull());
    EXPECT_EQ(valor("SELECT nmPessoaAvisada FROM tbgUltimoDesejo WHERE idPessoa = :id", chave), "Filha");
    EXPECT_EQ(qrv::db::sqlDateTime(valor("SELECT dtAviso FROM tbgUltimoDesejo WHERE idPessoa = :id", chave)),
              QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(PessoaFisica, APersonOthersPointToIsNotDeleted) {
    const int usuario = pessoaFisica("Usuária do Sistema");
    // The user row refers to the person, which is what makes the deletion below fail.
    exec("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (" + QString::number(usuario) + ", 'usuaria')");
    const int livre = pessoaFisica("Pessoa Livre");
    auto j = abre();
    procura(*j, "usuaria do sistema");
    // The answer is queued before the click, because the deletion asks for confirmation while the
    // click is still being handled.
    dialogos->responde(Resposta::Sim);
    j->tbtExclui->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Tentativa de Excluir falhou!");
    // The user confirmed, yet the refused deletion leaves the row in place.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgPessoa WHERE idPessoa = :id", {{"id", usuario}}).toInt(), 1);

    procura(*j, "pessoa livre");
    dialogos->responde(Resposta::Sim);
    j->tbtExclui->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vwPessoa WHERE idPessoa = :id", {{"id", livre}}).toInt(), 0);
    // Searched again, so that the list is read anew and cannot show the deleted person from
    // before.
    procura(*j, "pessoa livre");
    EXPECT_TRUE(listados(*j, "nmPessoa").isEmpty());
}
