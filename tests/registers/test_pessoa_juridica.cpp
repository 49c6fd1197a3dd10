// The legal-person register as a user drives it: a company saved and read back, the required names,
// the CNPJ checks (an invalid CNPJ is not saved; a duplicate is warned of), the customer-area
// password kept only as its digest, the searches and the register as a picker.
#include "PessoasDeTeste.h"
#include "app/Local.h"
#include "app/login/uSenha.h"
#include "registers/RegrasDePessoa.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadPessoaJuridica.h"

#include <QApplication>
#include <QKeyEvent>

using qrv::login::GerarMD5;

namespace {

// The values are implicitly 0, 1 and 2, and the tests hand them to procura to say which field to
// search, so reordering them changes what each search asks for.
enum BuscaDaJuridica { kNomeFantasia, kRazaoSocial, kCNPJ };

// Fixture that drives the window through its widgets but checks the result with SQL, so a value
// still sitting in an edit cannot pass for a saved one.
class PessoaJuridica : public PessoasDeTeste {
protected:
    // Each call builds a separate window owned by the caller. A test that calls it twice can read
    // a record back in a window that never held the typed values.
    std::unique_ptr<TfrmCadPessoaJuridica> abre() {
        auto j = std::make_unique<TfrmCadPessoaJuridica>();
        j->show();
        return j;
    }
    QLineEdit* edit(QWidget& j, const char* nome) { return ctl<QLineEdit>(j, nome); }
    // The column name is joined into the SQL text because a name cannot be bound as a parameter;
    // only id is. Pass a literal column found in just one of the two tables: idPessoa exists in
    // both and would be ambiguous. The inner join needs a row in each table.
    QVariant coluna(const QString& campo, int id) {
        return valor("SELECT " + campo + " FROM tbgPessoaJuridica J INNER JOIN tbgPessoa P ON P.idPessoa = J.idPessoa "
                     "WHERE J.idPessoa = :id",
                     {{"id", id}});
    }
    // Leaving cnpj out still writes an empty text, replacing whatever the edit held.
    void preenche(TfrmCadPessoaJuridica& j, const QString& fantasia, const QString& razao, const QString& cnpj = {}) {
        edit(j, "EdtNmPessoa")->setText(fantasia);
        edit(j, "EdtNmRazaoSocial")->setText(razao);
        edit(j, "EdtcdCNPJ")->setText(cnpj);
    }
};

}  // namespace

TEST_F(PessoaJuridica, ACompanyIsSavedAndReadBack) {
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QString("Cadastro de Pessoa Jurídica"));
    j->tbtInclui->click();
    // The check digits are right: the weighted sum of the first twelve digits is 102, remainder 3
    // by 11, giving 8; with that 8 included the sum is 120, remainder 10, giving 1.
    preenche(*j, "Flores do Campo", "Flores do Campo Comércio Ltda", "11.222.333/0001-81");
    edit(*j, "EdtCdTelefones")->setText("(19) 3232-1000");
    edit(*j, "EdtDsEmail")->setText("contato@flores.com.br");
    // Blanks alone must end up as NULL, not as two stored spaces; the dsEmailResponsavel check
    // below relies on this.
    edit(*j, "edtEmailResponsavel")->setText("  ");
    j->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    const int id = j->ChaveID;
    EXPECT_EQ(coluna("nmPessoa", id), "Flores do Campo");
    EXPECT_EQ(coluna("flPessoaFisica", id).toInt(), 0);
    EXPECT_EQ(coluna("nmRazaoSocial", id), QString("Flores do Campo Comércio Ltda"));
    // Stored as 14 characters without punctuation, while the edit and cdCNPJ_Formatado show the
    // formatted 18.
    EXPECT_EQ(coluna("cdCNPJ", id), "11222333000181");
    EXPECT_EQ(coluna("cdTelefones", id), "(19) 3232-1000");
    EXPECT_TRUE(coluna("dsEmailResponsavel", id).isNull());
    // The password edit was never filled, so NULL is expected rather than the digest of an empty
    // text.
    EXPECT_TRUE(coluna("dsSenha", id).isNull());

    auto outra = abre();
    procura(*outra, "flores do campo", kNomeFantasia);
    ASSERT_EQ(listados(*outra, "idPessoa"), QStringList{QString::number(id)});
    EXPECT_EQ(outra->QRY.asString("cdCNPJ_Formatado"), "11.222.333/0001-81");
    // Matches "Comércio" in the middle of the stored name, so this search ignores case, accents
    // and position.
    procura(*outra, "COMERCIO", kRazaoSocial);
    EXPECT_EQ(listados(*outra, "idPessoa"), QStringList{QString::number(id)});
    procura(*outra, "11.222.333/0001-81", kCNPJ);
    EXPECT_EQ(listados(*outra, "idPessoa"), QStringList{QString::number(id)});
    outra->tbtAltera->click();
    EXPECT_EQ(edit(*outra, "EdtcdCNPJ")->text(), "11.222.333/0001-81");
    EXPECT_EQ(edit(*outra, "EdtNmRazaoSocial")->text(), QString("Flores do Campo Comércio Ltda"));
    edit(*outra, "EdtNmPessoa")->setText("Flores do Vale");
    outra->tbtGrava->click();
    EXPECT_EQ(coluna("nmPessoa", id), "Flores do Vale");
    // The legal-person register records the user's full name.
    EXPECT_EQ(coluna("nmUsuarioAlteracao", id), "Maria Aparecida da Silva");
}

TEST_F(PessoaJuridica, TheNamesAreRequiredAndAnInvalidCNPJIsNotSaved) {
    struct Caso {
        const char* nome;
        QString fantasia, razao, cnpj, mensagem;
        // Picks the expected icon: true for Erro, false for Informacao. The invalid CNPJ is
        // reported as information, yet the record is still not saved.
        bool erro;
    };
    const std::vector<Caso> casos{
        {"sem nome fantasia", "", "Razão", "", "Informe o Nome Fantasia", true},
        {"sem razão social", "Fantasia", "", "", "Informe a Razão Social", true},
        {"CNPJ inválido", "Fantasia", "Razão", "11.222.333/0001-80", "ATENÇÃO! O número do CNPJ é inválido!", false},
    };
    auto j = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        j->tbtInclui->click();
        preenche(*j, c.fantasia, c.razao, c.cnpj);
        // Emptied just before saving, so the count of one below covers only what this save
        // reported.
        dialogos->limpa();
        j->tbtGrava->click();
        // Must be an ASSERT: back() below is undefined on an empty list.
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, c.erro ? qrv::ui::Icone::Erro : qrv::ui::Icone::Informacao);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgPessoaJuridica").toInt(), 0);
        // Abandons the refused record so that the next case can start a new one in the same
        // window.
        j->tbtCancela->click();
    }
    // Names made of blanks pass the window's test; the procedure refuses to store them.
    j->tbtInclui->click();
    preenche(*j, "   ", "   ");
    dialogos->limpa();
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Inserir falhou!"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgPessoaJuridica").toInt(), 0);
}

TEST_F(PessoaJuridica, LeavingTheCNPJEditReportsAnInvalidOneAndWarnsOfEachDuplicate) {
    // Two companies are stored so that the duplicate lookup has to find either of them, not just
    // the first row.
    pessoaJuridica("Primeira", "Primeira Ltda", {{"cdCNPJ", "11222333000181"}});
    pessoaJuridica("Segunda", "Segunda Ltda", {{"cdCNPJ", "11444777000161"}});
    auto j = abre();
    j->tbtInclui->click();
    auto* cnpj = edit(*j, "EdtcdCNPJ");
    cnpj->setText("11.222.333/0001-80");
    sai(cnpj);
    EXPECT_EQ(dialogos->ultimaMensagem(), QString("ATENÇÃO! O número do CNPJ é inválido!"));
    EXPECT_EQ(cnpj->text(), "11.222.333/0001-80");  // kept
    const QString duplicado = "ATENÇÃO: \nEste CNPJ já existe no Sistema!\nEvite Duplicidade de Cadastro!";
    for (const QString outro : {"11.222.333/0001-81", "11.444.777/0001-61"}) {
        dialogos->limpa();
        cnpj->setText(outro);
        sai(cnpj);
        EXPECT_EQ(dialogos->ultimaMensagem(), duplicado) << outro.toStdString();
    }
    dialogos->limpa();
    // Shares its first eight digits with Segunda but has branch 0002 and valid check digits of its
    // own. No warning is expected, so duplicates are judged on the whole number.
    cnpj->setText("11.444.777/0002-42");
    sai(cnpj);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
}

TEST_F(PessoaJuridica, ACNPJWithLettersIsTypedInUpperCaseSavedAndFoundAgain) {
    auto j = abre();
    j->tbtInclui->click();
    preenche(*j, "Letras Novas", "Letras Novas S.A.");
    auto* cnpj = edit(*j, "EdtcdCNPJ");
    cnpj->setFocus();
    cnpj->setCursorPosition(0);
    // Keys go in one at a time, as setText would bypass the key handling under test. The literal
    // may hold only digits and lower-case letters, because the key code is counted from 'a': 'c'
    // gives Key_A + 2, which is Key_C.
    for (const QChar ch : QStringLiteral("12abc34501de35")) {  // typed key by key
        QKeyEvent e(QEvent::KeyPress, ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_A + (ch.unicode() - 'a'),
                    Qt::NoModifier, QString(ch));
        // sendEvent delivers before returning, so an event on the stack is enough.
        QApplication::sendEvent(cnpj, &e);
    }
    EXPECT_EQ(cnpj->text(), "12.ABC.345/01DE-35");
    sai(cnpj);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    j->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(coluna("cdCNPJ", j->ChaveID), "12ABC34501DE35");

    auto outra = abre();
    // Searched in lower case with punctuation, though the stored value is 12ABC34501DE35.
    procura(*outra, "12.abc.345/01de-35", kCNPJ);
    ASSERT_EQ(listados(*outra, "idPessoa"), QStringList{QString::number(j->ChaveID)});
    EXPECT_EQ(outra->QRY.asString("cdCNPJ_Formatado"), "12.ABC.345/01DE-35");
    outra->tbtAltera->click();
    EXPECT_EQ(edit(*outra, "EdtcdCNPJ")->text(), "12.ABC.345/01DE-35");
    // A wrong check digit is refused as before.
    edit(*outra, "EdtcdCNPJ")->setText("12ABC34501DE36");
    dialogos->limpa();
    outra->tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QString("ATENÇÃO! O número do CNPJ é inválido!"));
    // The refused save must leave the stored number as it was.
    EXPECT_EQ(coluna("cdCNPJ", j->ChaveID), "12ABC34501DE35");
}

TEST_F(PessoaJuridica, TheCustomerAreaPasswordIsKeptOnlyAsItsDigest) {
    auto j = abre();
    j->tbtInclui->click();
    preenche(*j, "Área Cliente SA", "Área Cliente SA");
    edit(*j, "edtEmailResponsavel")->setText("resp@cliente.com.br");
    edit(*j, "edtSenha")->setText("segredo-123");
    EXPECT_EQ(edit(*j, "edtSenha")->echoMode(), QLineEdit::Password);
    j->tbtGrava->click();
    const int id = j->ChaveID;
    const QString digest = GerarMD5("segredo-123");
    EXPECT_EQ(coluna("dsSenha", id), digest);
    EXPECT_EQ(coluna("dsEmailResponsavel", id), "resp@cliente.com.br");

    // Shown: a placeholder that is not the stored digest; saved untouched, the digest stays byte for byte.
    j->tbtAltera->click();
    // The placeholder is the digest of the stored digest, so the edit shows neither the password
    // nor the value in dsSenha.
    EXPECT_EQ(edit(*j, "edtSenha")->text(), GerarMD5(digest));
    EXPECT_EQ(j->dsSenhaAtual, digest);
    // Changes another field, so the save has something to write while the password edit still
    // holds the placeholder. Taken as a typed password, that placeholder would be digested again
    // and replace dsSenha.
    edit(*j, "EdtCdTelefones")->setText("4004");
    j->tbtGrava->click();
    EXPECT_EQ(coluna("dsSenha", id), digest);

    // A new password typed is stored as its digest.
    j->tbtAltera->click();
    edit(*j, "edtSenha")->setText("outra-senha-9");
    j->tbtGrava->click();
    EXPECT_EQ(coluna("dsSenha", id), GerarMD5("outra-senha-9"));

    // Cleared: no password at all.
    j->tbtAltera->click();
    edit(*j, "edtSenha")->clear();
    j->tbtGrava->click();
    EXPECT_TRUE(coluna("dsSenha", id).isNull());

    // A new record does not inherit the placeholder of the one shown before.
    j->tbtAltera->click();
    edit(*j, "edtSenha")->setText("terceira-1");
    j->tbtGrava->click();
    const QString marcador = qrv::registers::PlaceholderDaSenha(GerarMD5("terceira-1"));
    j->tbtAltera->click();  // shows it: its digest is the one at hand
    EXPECT_EQ(edit(*j, "edtSenha")->text(), marcador);
    j->tbtCancela->click();
    j->tbtInclui->click();
    preenche(*j, "Nova SA", "Nova SA");
    // Types the previous record's placeholder as a real password. If the window still compared
    // against that record, it would take the text as untouched; the new record must instead store
    // GerarMD5(marcador).
    edit(*j, "edtSenha")->setText(marcador);
    j->tbtGrava->click();
    EXPECT_EQ(coluna("dsSenha", j->ChaveID), GerarMD5(marcador));
}

TEST_F(PessoaJuridica, AnOpenerPicksANewCompany) {
    QWidget abridor;
    abridor.show();
    std::unique_ptr<TfrmCadPessoaJuridica> janela;
    // Plays the user while the modal window is open: it fills in and saves the company, then hands
    // the dialog's result back as the outcome of the modal call.
    dialogos->aoAbrirModal([this](QDialog& d) {
        // A cast to a reference throws std::bad_cast if some other dialog opens, instead of going
        // on with a null pointer.
        auto& p = dynamic_cast<TfrmCadPessoaJuridica&>(d);
        // The window is already inserting without a click on tbtInclui, because the opener set
        // Inclui in the lambda given to AbreSeletor.
        EXPECT_EQ(p.Op, TOperacao::i);
        preenche(p, "Compradora SA", "Compradora SA");
        p.tbtGrava->click();
        return p.result();
    });
    EXPECT_EQ(AbreSeletor<TfrmCadPessoaJuridica>(abridor, false, [](TfrmCadPessoaJuridica& p) { p.Inclui = true; }, janela),
              qrv::ui::mrOk);
    // The opener receives the picked company through local->Coringa, which holds the key of the
    // record just saved.
    EXPECT_EQ(coluna("nmPessoa", local->Coringa.toInt()), "Compradora SA");
}
