// The slip settings of the cemetery's own accounts (TfrmParametros), driven through its controls and
// read back from cntParametro: every field of both tabs written and shown again, the PIX key with its
// kinds and masks, a company without rows, the refusals that write nothing, a failed write that keeps
// nothing, and the questions before typing is dropped. Also: the main menu opens both settings windows.
#include "app/frame/MenuPrincipalMapa.h"
#include "app/frame/ufrmPrincipal.h"
#include "ControlesDeTeste.h"
#include "banking/ufrmParametros.h"
#include "platform/db/Query.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/IntegerEdt.h"
#include "support/QuadroDeTeste.h"
#include "support/TesteComBanco.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using controles::digita;
using controles::escolhe;
using qrv::ui::Resposta;

// First item of both company lists. Choosing it clears the tab, and saving with it chosen is
// refused.
const QString kPlaceholderParametros = QStringLiteral("--SELECIONE UMA EMPRESA");

// Owns the settings window, the main frame for the menu test and the ids of three active
// companies. The helpers reach controls by object name and read cntParametro directly, so what a
// save wrote is checked without going through the window.
class ParametrosDeBoleto : public TesteComBanco {
public:
    void SetUp() override {
        // The base comes first, because empresa() below writes through its connection.
        TesteComBanco::SetUp();
        // Added out of alphabetical order, and with an accent and a lower-case initial among the
        // names, so neither the insertion order nor a plain character comparison gives the list
        // the window must show.
        idZeta = empresa("Zeta Cemitérios Ltda", 0);
        idAgua = empresa("Água Clara Serviços Póstumos", 0);
        // Its id is not kept: the company is there just to be left out of the lists.
        empresa("Desativada S.A.", 1);
        idBeta = empresa("beta Administração", 0);
    }
    void TearDown() override {
        // Both are destroyed here because the fixture's members would otherwise outlive the base's
        // TearDown.
        janela.reset();
        frame.reset();
        TesteComBanco::TearDown();
    }

    // Returns the new company's id, which RETURNING hands back from the INSERT itself; the
    // parameter names are built with it.
    int empresa(const QString& nome, int desativada) {
        qrv::db::Query q(con());
        q.setSql(QStringLiteral("INSERT INTO tbgEmpresa (nmRazaoSocial, flDesativado) VALUES (:n, :d) RETURNING idEmpresa"));
        q.bind(QStringLiteral("n"), nome).bind(QStringLiteral("d"), desativada).open();
        return q.value(0).toInt();
    }
    void executa(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores).exec();
    }

    void abre() {
        // make_unique builds the new window before the assignment destroys an old one, so tests
        // that open it twice reset `janela` first.
        janela = std::make_unique<TfrmParametros>();
        // Shown, because several tests check the focus and the visibility of the window.
        janela->show();
    }
    // Finds a control by its object name, as T. The QWidget default serves comparisons with the
    // focused widget, whatever its class.
    template <class T = QWidget>
    T* w(const char* nome) {
        return controles::procura<T>(*janela, QString::fromLatin1(nome));
    }
    QLineEdit* edt(const char* nome) { return w<QLineEdit>(nome); }
    QComboBox* cbb(const char* nome) { return w<QComboBox>(nome); }
    // Index 0 is the Bradesco tab and 1 the Santander one. What "Salvar" writes depends on the tab
    // shown.
    void mostraAba(int indice) { janela->findChild<QTabWidget*>(QStringLiteral("PGC"))->setCurrentIndex(indice); }
    void salva() { w<QPushButton>("btnSalvar")->click(); }

    // The rows of a prefix in the order they were written: "name=value" with the value of `coluna`.
    QStringList linhas(const QString& prefixo, const QString& coluna) {
        qrv::db::Query q(con());
        // The column's name goes in through arg because SQL binds values, not names. Rows come
        // back by idParametro, so the list also shows the order of the first write.
        q.setSql(QStringLiteral("SELECT nmParametro, %1 AS v FROM cntParametro WHERE nmParametro LIKE :p ORDER BY idParametro")
                     .arg(coluna));
        // The " - " after the prefix keeps companies apart: "BRADESCO 1 - %" does not match the
        // rows of "BRADESCO 10".
        q.bind(QStringLiteral("p"), prefixo + QStringLiteral(" - %")).open();
        QStringList out;
        // mid() skips the prefix and the three characters of " - ", leaving the setting's own
        // name. Null reads as "<nulo>", so it is told apart from an empty text.
        for (; !q.eof(); q.next())
            out << q.asString(QStringLiteral("nmParametro")).mid(prefixo.size() + 3) + QLatin1Char('=') +
                       (q.isNull(QStringLiteral("v")) ? QStringLiteral("<nulo>") : q.asString(QStringLiteral("v")).trimmed());
        return out;
    }
    // Counts the rows of both tabs and of every company, so zero proves that a refused save wrote
    // nothing anywhere.
    int todasAsLinhas() {
        return valor(QStringLiteral("SELECT COUNT(*) FROM cntParametro WHERE nmParametro LIKE 'BOLETO QUORVANEL%'")).toInt();
    }
    // The company's id ends the prefix. It is the same one the slip makers are given, such as
    // "BOLETO QUORVANEL BRADESCO 1".
    QString bradesco(int id) { return QStringLiteral("BOLETO QUORVANEL BRADESCO %1").arg(id); }
    QString santander(int id) { return QStringLiteral("BOLETO QUORVANEL SANTANDER %1").arg(id); }
    // Plants a row as if written elsewhere, giving a value to a single column; tests that need
    // more of them filled follow with an UPDATE.
    void parametro(const QString& nome, const QString& coluna, const QVariant& v) {
        executa(QStringLiteral("INSERT INTO cntParametro (nmParametro, %1) VALUES (:n, :v)").arg(coluna),
                {{QStringLiteral("n"), nome}, {QStringLiteral("v"), v}});
    }

    // Types a whole Bradesco tab for the company chosen.
    void preencheBradesco() {
        // Digits are typed without separators and the masks add them: "12345" in the agency
        // becomes 1234-5 and "00123456" in the account 0012345-6. The species and the acceptance
        // are not the first items of their lists, so seeing them again proves they were read back.
        digita(w<TIntegerEdt>("edtCodEmpresaBradesco"), QStringLiteral("7"));
        digita(edt("edtLocalPagamentoBradesco"), QStringLiteral("Pagável em qualquer banco até o vencimento"));
        digita(edt("edtCedenteBradesco"), QStringLiteral("Cemitério Zeta Ltda"));
        digita(edt("edtEnderecoCedenteBradesco"), QStringLiteral("Rua A, 10, Centro, Campinas, SP, 13000-000"));
        digita(edt("edtCNPJCedenteBradesco"), QStringLiteral("11222333000181"));
        digita(edt("edtAgenciaBradesco"), QStringLiteral("12345"));
        digita(edt("edtContaBradesco"), QStringLiteral("00123456"));
        // The check digit may be a letter: the mask turns this into 7654321-P.
        digita(edt("edtCodCedenteBradesco"), QStringLiteral("7654321P"));
        digita(edt("edtCarteiraBradesco"), QStringLiteral("09"));
        escolhe(cbb("cbbEspecieDocBradesco"), QStringLiteral("REC - Recibo"));
        escolhe(cbb("cbbAceiteBradesco"), QStringLiteral("A"));
        // The byte array behind constData() is a temporary that lives until the end of the whole
        // call, which is long enough for the lookup.
        for (int i = 1; i <= 6; ++i)
            digita(edt(QStringLiteral("edtInstrucoes%1Bradesco").arg(i).toLatin1().constData()),
                   QStringLiteral("Instrução %1 do Bradesco").arg(i));
    }
    void preencheSantander() {
        digita(w<TIntegerEdt>("edtCodEmpresaSantander"), QStringLiteral("33"));
        digita(edt("edtLocalPagamentoSantander"), QStringLiteral("Pagável preferencialmente no Santander"));
        digita(edt("edtCedenteSantander"), QStringLiteral("Água Clara Serviços"));
        digita(edt("edtEnderecoCedenteSantander"), QStringLiteral("Av. B, 20, Jardim, Sorocaba, SP, 18000-000"));
        digita(edt("edtCNPJCedenteSantander"), QStringLiteral("11444777000161"));
        // Becomes 4321-0 under the mask. The account below has nine digits and no separator.
        digita(edt("edtAgenciaSantander"), QStringLiteral("43210"));
        digita(edt("edtContaSantander"), QStringLiteral("130012345"));
        digita(edt("edtConvenioSantander"), QStringLiteral("8765432"));
        digita(edt("edtCarteiraSantander"), QStringLiteral("1"));
        escolhe(cbb("cbbEspecieDocSantander"), QStringLiteral("DS - Duplicata de Serv."));
        escolhe(cbb("cbbAceiteSantander"), QStringLiteral("N"));
        // Four instructions on this tab, against six on the Bradesco one.
        for (int i = 1; i <= 4; ++i)
            digita(edt(QStringLiteral("edtInstrucoes%1Santander").arg(i).toLatin1().constData()),
                   QStringLiteral("Instrução %1 do Santander").arg(i));
    }

    std::unique_ptr<TfrmParametros> janela;
    std::unique_ptr<TfrmPrincipal> frame;
    // Set by SetUp; the tests use them to build the parameter prefixes.
    int idZeta = 0, idAgua = 0, idBeta = 0;
};

}  // namespace

TEST_F(ParametrosDeBoleto, ShowsTheActiveCompaniesTheListsAndTheMasks) {
    abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Parâmetros"));
    auto* pgc = janela->findChild<QTabWidget*>(QStringLiteral("PGC"));
    ASSERT_EQ(pgc->count(), 2);
    EXPECT_EQ(pgc->tabText(0), QStringLiteral("Bradesco"));
    EXPECT_EQ(pgc->tabText(1), QStringLiteral("Santander"));
    EXPECT_EQ(pgc->currentIndex(), 0);
    // The window opens with the focus on the first tab's company, the choice everything else
    // depends on.
    EXPECT_EQ(janela->focusWidget(), cbb("cbbEmpresaBradesco"));

    for (const char* nome : {"cbbEmpresaBradesco", "cbbEmpresaSantander"}) {
        QComboBox* c = cbb(nome);
        QStringList itens;
        for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
        // Active companies only, as a Brazilian reader orders them (accents and case left aside).
        EXPECT_EQ(itens, (QStringList{kPlaceholderParametros, "Água Clara Serviços Póstumos", "beta Administração",
                                      "Zeta Cemitérios Ltda"}))
            << nome;
        EXPECT_EQ(c->currentIndex(), 0);
        // Each item carries its company's id as data. Água Clara was added second but stands first
        // after the placeholder.
        EXPECT_EQ(c->itemData(1).toInt(), idAgua);
    }

    // Joins each item's text to its data, so a right label with a wrong number fails too.
    const auto itens = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
        return out;
    };
    EXPECT_EQ(itens(cbb("cbbEspecieDocBradesco")),
              (QStringList{"DM - Duplicata Mercantil=1", "NP - Nota Promissória=2", "NS - Nota de Seguro=3",
                           "CS - Cobrança Seriada=4", "REC - Recibo=5", "LC - Letras de Câmbio=10", "ND - Nota de Débito=11",
                           "DS - Duplicata de Serv.=12", "OU - Outros=99"}));
    // The numbers belong to each bank: "DS - Duplicata de Serv." is 12 for Bradesco and 6 for
    // Santander, so the two lists cannot be shared.
    EXPECT_EQ(itens(cbb("cbbEspecieDocSantander")),
              (QStringList{"DM - Duplicata Mercantil=1", "NP - Nota Promissória=2", "NS - Nota de Seguro=3", "REC - Recibo=5",
                           "DS - Duplicata de Serv.=6", "LC - Letra de Câmbio=7", "BDP - Boleto de Proposta=8",
                           "BCC - Boleto de Cartão=19"}));
    // "N" comes first in both lists and is the one shown on opening.
    for (const char* nome : {"cbbAceiteBradesco", "cbbAceiteSantander"}) {
        EXPECT_EQ(cbb(nome)->count(), 2);
        EXPECT_EQ(cbb(nome)->itemText(0), QStringLiteral("N"));
        EXPECT_EQ(cbb(nome)->itemText(1), QStringLiteral("A"));
        EXPECT_EQ(cbb(nome)->currentText(), QStringLiteral("N"));
    }
    // The agency takes its four digits and check digit on both tabs.
    const std::pair<const char*, const char*> mascaras[] = {
        {"edtCNPJCedenteBradesco", "99.999.999/9999-99;_"}, {"edtAgenciaBradesco", "9999-9;_"},
        {"edtContaBradesco", "9999999-N;_"},               {"edtCodCedenteBradesco", "9999999-N;_"},
        {"edtCarteiraBradesco", "NN;_"},                   {"edtCNPJCedenteSantander", "99.999.999/9999-99;_"},
        {"edtAgenciaSantander", "9999-9;_"},               {"edtContaSantander", "999999999;_"},
        {"edtCarteiraSantander", "N;_"},
    };
    // In Qt's masks 9 demands a digit and N a letter or a digit, both of them required; what
    // follows the semicolon is the character shown in positions still blank.
    for (const auto& [nome, mascara] : mascaras) EXPECT_EQ(edt(nome)->inputMask(), QString::fromLatin1(mascara)) << nome;
    // A text longer than the slip keeps cannot be typed.
    EXPECT_EQ(edt("edtInstrucoes1Bradesco")->maxLength(), 75);
    EXPECT_EQ(edt("edtCedenteSantander")->maxLength(), 50);
    // Unticked PIX: no kind, no key.
    EXPECT_FALSE(w<QCheckBox>("chkUtilizarPix")->isChecked());
    // The kinds wait for the tick and the key waits for a kind, so both start disabled.
    EXPECT_FALSE(w<QGroupBox>("rgPix")->isEnabled());
    EXPECT_FALSE(edt("edtChavePix")->isEnabled());
}

// Tab goes through each tab's fields as they are read, left to right and down, then to "Salvar".
TEST_F(ParametrosDeBoleto, TabFollowsTheFieldsAsTheyAreRead) {
    abre();
    // Tab moves the focus within the active window, and show() by itself does not guarantee that
    // the window is active in a test run.
    QApplication::setActiveWindow(janela.get());
    // Puts the focus on `inicio` and presses Tab `vezes` times, collecting the name of each widget
    // reached. The starting control is not in the list.
    const auto percorre = [this](const char* inicio, int vezes) {
        w(inicio)->setFocus();
        QStringList nomes;
        for (int i = 0; i < vezes; ++i) nomes << teste::tab(janela.get())->objectName();
        return nomes;
    };
    EXPECT_EQ(percorre("cbbEmpresaBradesco", 17),
              (QStringList{"edtCodEmpresaBradesco", "edtLocalPagamentoBradesco", "edtCedenteBradesco",
                           "edtEnderecoCedenteBradesco", "edtCNPJCedenteBradesco", "edtAgenciaBradesco", "edtContaBradesco",
                           "edtCodCedenteBradesco", "edtCarteiraBradesco", "cbbEspecieDocBradesco", "cbbAceiteBradesco",
                           "edtInstrucoes1Bradesco", "edtInstrucoes2Bradesco", "edtInstrucoes3Bradesco",
                           "edtInstrucoes4Bradesco", "edtInstrucoes5Bradesco", "edtInstrucoes6Bradesco"}));
    mostraAba(1);
    // Tab skips disabled controls. The PIX has to be ticked and a kind chosen, or the group and
    // the key would not be stops at all.
    w<QCheckBox>("chkUtilizarPix")->click();
    w<QRadioButton>("rbPixEmail")->click();
    EXPECT_EQ(percorre("cbbAceiteSantander", 5),
              (QStringList{"edtInstrucoes1Santander", "edtInstrucoes2Santander", "edtInstrucoes3Santander",
                           "edtInstrucoes4Santander", "chkUtilizarPix"}));
    EXPECT_TRUE(w<QGroupBox>("rgPix")->isAncestorOf(teste::tab(janela.get())));  // one stop for the kinds
    EXPECT_EQ(teste::tab(janela.get())->objectName(), QStringLiteral("edtChavePix"));
    // This is the name Qt gives the bar inside a QTabWidget. It comes after the fields of the page
    // and before the button.
    EXPECT_EQ(teste::tab(janela.get())->objectName(), QStringLiteral("qt_tabwidget_tabbar"));
    EXPECT_EQ(teste::tab(janela.get())->objectName(), QStringLiteral("btnSalvar"));
}

TEST_F(ParametrosDeBoleto, EveryBradescoFieldIsWrittenInOrderAndShownAgain) {
    abre();
    escolhe(cbb("cbbEmpresaBradesco"), QStringLiteral("Zeta Cemitérios Ltda"));
    preencheBradesco();
    salva();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados."));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    // A successful save must end its transaction; an open one would leave the rows unconfirmed.
    EXPECT_FALSE(con().inTransaction());

    const QString p = bradesco(idZeta);
    // Eighteen rows in the order of writing. The two "<nulo>" are numbers, kept in vlReal and not
    // in vlTexto. Masked fields are stored here with their separators, as in 1234-5.
    EXPECT_EQ(linhas(p, QStringLiteral("vlTexto")),
              (QStringList{"Local de Pagamento=Pagável em qualquer banco até o vencimento", "Cedente=Cemitério Zeta Ltda",
                           "Endereço Cedente=Rua A, 10, Centro, Campinas, SP, 13000-000", "Cód. Empresa=<nulo>",
                           "Cód. Cedente=7654321-P", "CNPJ do Cedente=11.222.333/0001-81", "Cód. Agência=1234-5",
                           "Conta do Cedente=0012345-6", "Carteira=09", "Espécie Doc.=REC", "Num. Espécie Doc.=<nulo>",
                           "Aceite=A", "Instrucoes1=Instrução 1 do Bradesco", "Instrucoes2=Instrução 2 do Bradesco",
                           "Instrucoes3=Instrução 3 do Bradesco", "Instrucoes4=Instrução 4 do Bradesco",
                           "Instrucoes5=Instrução 5 do Bradesco", "Instrucoes6=Instrução 6 do Bradesco"}));
    // The typed company code, 7, and below it the number of the species chosen: "REC - Recibo" is
    // 5 in the Bradesco list.
    EXPECT_EQ(valor(QStringLiteral("SELECT vlReal FROM cntParametro WHERE nmParametro = :n"), {{"n", p + " - Cód. Empresa"}}).toDouble(), 7.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT vlReal FROM cntParametro WHERE nmParametro = :n"), {{"n", p + " - Num. Espécie Doc."}}).toDouble(), 5.0);
    // No row may fill the columns this tab does not use. A Null dsParametro passes as well, since
    // comparing Null with '' is not true in SQL.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cntParametro WHERE nmParametro LIKE 'BOLETO%' AND (dsParametro <> '' OR vlInteger IS NOT NULL)")).toInt(), 0);

    // Saved again: the same rows are updated, none added.
    digita(edt("edtCedenteBradesco"), QStringLiteral("Cemitério Zeta S.A."));
    salva();
    // Still 18 rows: the second save found each one by its name instead of adding another.
    EXPECT_EQ(linhas(p, QStringLiteral("vlTexto")).size(), 18);
    EXPECT_EQ(valor(QStringLiteral("SELECT vlTexto FROM cntParametro WHERE nmParametro = :n"), {{"n", p + " - Cedente"}}).toString(),
              QStringLiteral("Cemitério Zeta S.A."));

    // Another window, the same company: every field as it was typed.
    janela.reset();
    abre();
    escolhe(cbb("cbbEmpresaBradesco"), QStringLiteral("Zeta Cemitérios Ltda"));
    EXPECT_EQ(w<TIntegerEdt>("edtCodEmpresaBradesco")->Valor(), 7);
    // The holder's name is the one from the second save, so the window shows the updated rows and
    // not the first ones.
    const std::pair<const char*, const char*> campos[] = {
        {"edtLocalPagamentoBradesco", "Pagável em qualquer banco até o vencimento"},
        {"edtCedenteBradesco", "Cemitério Zeta S.A."},
        {"edtEnderecoCedenteBradesco", "Rua A, 10, Centro, Campinas, SP, 13000-000"},
        {"edtCNPJCedenteBradesco", "11.222.333/0001-81"},
        {"edtAgenciaBradesco", "1234-5"},
        {"edtContaBradesco", "0012345-6"},
        {"edtCodCedenteBradesco", "7654321-P"},
        {"edtCarteiraBradesco", "09"},
        {"edtInstrucoes6Bradesco", "Instrução 6 do Bradesco"},
    };
    for (const auto& [nome, texto] : campos) EXPECT_EQ(edt(nome)->text(), QString::fromUtf8(texto)) << nome;
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(edt(QStringLiteral("edtInstrucoes%1Bradesco").arg(i).toLatin1().constData())->text(),
                  QStringLiteral("Instrução %1 do Bradesco").arg(i));
    // Stored as "REC" and 5, shown again as the full text of the item.
    EXPECT_EQ(cbb("cbbEspecieDocBradesco")->currentText(), QStringLiteral("REC - Recibo"));
    EXPECT_EQ(cbb("cbbAceiteBradesco")->currentText(), QStringLiteral("A"));
    // The other company of the same window shows nothing of it; the placeholder clears the tab.
    escolhe(cbb("cbbEmpresaBradesco"), kPlaceholderParametros);
    EXPECT_TRUE(edt("edtCedenteBradesco")->text().isEmpty());
    // With no company the species goes back to the first item, unlike a company without rows,
    // which shows none chosen.
    EXPECT_EQ(cbb("cbbEspecieDocBradesco")->currentIndex(), 0);
    EXPECT_EQ(cbb("cbbAceiteBradesco")->currentText(), QStringLiteral("N"));
    EXPECT_EQ(w<TIntegerEdt>("edtCodEmpresaBradesco")->Valor(), 0);
}

TEST_F(ParametrosDeBoleto, EverySantanderFieldAndThePixRowAreWrittenInOrderAndShownAgain) {
    abre();
    mostraAba(1);
    escolhe(cbb("cbbEmpresaSantander"), QStringLiteral("Água Clara Serviços Póstumos"));
    preencheSantander();
    // Ticking enables the kinds, and choosing a kind enables the key, so the three steps have to
    // come in this order.
    w<QCheckBox>("chkUtilizarPix")->click();
    w<QRadioButton>("rbPixCelular")->click();
    digita(edt("edtChavePix"), QStringLiteral("11987654321"));
    EXPECT_EQ(edt("edtChavePix")->text(), QStringLiteral("(11)98765-4321"));
    salva();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados.")) << dialogos->ultimaMensagem().toStdString();

    const QString p = santander(idAgua);
    // The order differs from the Bradesco tab's: the company code comes first, an agreement number
    // is written and the PIX closes the list. "Cód. Cedente" has no control of its own here and
    // repeats the account. The CNPJ keeps its separators, while the PIX key is written as bare
    // digits.
    EXPECT_EQ(linhas(p, QStringLiteral("vlTexto")),
              (QStringList{"Cód. Empresa=<nulo>", "Local de Pagamento=Pagável preferencialmente no Santander",
                           "Cedente=Água Clara Serviços", "CNPJ do Cedente=11.444.777/0001-61", "Convênio=8765432",
                           "Cód. Cedente=130012345", "Endereço Cedente=Av. B, 20, Jardim, Sorocaba, SP, 18000-000",
                           "Cód. Agência=4321-0", "Conta do Cedente=130012345", "Carteira=1", "Espécie Doc.=DS",
                           "Num. Espécie Doc.=<nulo>", "Aceite=N", "Instrucoes1=Instrução 1 do Santander",
                           "Instrucoes2=Instrução 2 do Santander", "Instrucoes3=Instrução 3 do Santander",
                           "Instrucoes4=Instrução 4 do Santander", "PIX=11987654321"}));
    // Rows without a number read "<nulo>" in vlReal, so the filter leaves the two numeric
    // settings: the code typed and the 6 of the species "DS".
    EXPECT_EQ(linhas(p, QStringLiteral("vlReal")).filter(QRegularExpression("=\\d")),
              (QStringList{"Cód. Empresa=33", "Num. Espécie Doc.=6"}));
    // One PIX row uses three columns: the kind in vlInteger (3 for the mobile number), the tick in
    // vlBoolean and the key in vlTexto.
    EXPECT_EQ(linhas(p, QStringLiteral("vlInteger")).filter(QStringLiteral("PIX")), QStringList{"PIX=3"});
    EXPECT_EQ(linhas(p, QStringLiteral("vlBoolean")).filter(QStringLiteral("PIX")), QStringList{"PIX=1"});
    // Nothing of the other tab.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cntParametro WHERE nmParametro LIKE '%BRADESCO%'")).toInt(), 0);

    janela.reset();
    abre();
    mostraAba(1);
    escolhe(cbb("cbbEmpresaSantander"), QStringLiteral("Água Clara Serviços Póstumos"));
    // From here on everything comes from the rows: the window that wrote them is gone.
    EXPECT_EQ(w<TIntegerEdt>("edtCodEmpresaSantander")->Valor(), 33);
    const std::pair<const char*, const char*> campos[] = {
        {"edtLocalPagamentoSantander", "Pagável preferencialmente no Santander"},
        {"edtCedenteSantander", "Água Clara Serviços"},
        {"edtEnderecoCedenteSantander", "Av. B, 20, Jardim, Sorocaba, SP, 18000-000"},
        {"edtCNPJCedenteSantander", "11.444.777/0001-61"},
        {"edtAgenciaSantander", "4321-0"},
        {"edtContaSantander", "130012345"},
        {"edtConvenioSantander", "8765432"},
        {"edtCarteiraSantander", "1"},
    };
    for (const auto& [nome, texto] : campos) EXPECT_EQ(edt(nome)->text(), QString::fromUtf8(texto)) << nome;
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(edt(QStringLiteral("edtInstrucoes%1Santander").arg(i).toLatin1().constData())->text(),
                  QStringLiteral("Instrução %1 do Santander").arg(i));
    EXPECT_EQ(cbb("cbbEspecieDocSantander")->currentText(), QStringLiteral("DS - Duplicata de Serv."));
    EXPECT_EQ(cbb("cbbAceiteSantander")->currentText(), QStringLiteral("N"));
    EXPECT_TRUE(w<QCheckBox>("chkUtilizarPix")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rbPixCelular")->isChecked());
    // Written as 11987654321 and shown with its mask again. This needs the kind to be restored
    // along with the key, because the mask depends on it.
    EXPECT_EQ(edt("edtChavePix")->text(), QStringLiteral("(11)98765-4321"));
}

// Each kind of key: its position plus 1, the key as written (a masked key by its digits) and as shown
// again; also from rows that were not written by this window.
TEST_F(ParametrosDeBoleto, EachKindOfPixKeyIsWrittenAndShownWithItsMask) {
    // One kind of key: the button and its stored number, the mask it sets, and the key as typed,
    // as found in vlTexto and as shown after being read again.
    struct Caso {
        const char* opcao;
        int tipo;
        const char* mascara;
        const char* digitado;
        const char* gravado;
        const char* mostrado;
    };
    // The CPF goes in as 52998224725, is stored the same and comes back as 529.982.247-25. The
    // e-mail and the random key have no mask, so their three texts are equal.
    const Caso casos[] = {
        {"rbPixCPF", 1, "999.999.999-99;_", "52998224725", "52998224725", "529.982.247-25"},
        {"rbPixCNPJ", 2, "99.999.999/9999-99;_", "11222333000181", "11222333000181", "11.222.333/0001-81"},
        {"rbPixCelular", 3, "(99)99999-9999;_", "11987654321", "11987654321", "(11)98765-4321"},
        {"rbPixEmail", 4, "", "cobranca@zeta.com.br", "cobranca@zeta.com.br", "cobranca@zeta.com.br"},
        {"rbPixChave", 5, "", "123e4567-e89b-12d3-a456-426614174000", "123e4567-e89b-12d3-a456-426614174000",
         "123e4567-e89b-12d3-a456-426614174000"},
    };
    abre();
    mostraAba(1);
    // The same window and company serve all five kinds, so each case after the first saves over
    // the row of the one before it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        escolhe(cbb("cbbEmpresaSantander"), QStringLiteral("Zeta Cemitérios Ltda"));
        preencheSantander();
        // In the first case the company has no PIX row and the box is clear. Later the row just
        // read has it ticked, and another click would untick it.
        if (!w<QCheckBox>("chkUtilizarPix")->isChecked()) w<QCheckBox>("chkUtilizarPix")->click();
        // The kind is chosen before the key is typed, because changing the kind empties the key.
        w<QRadioButton>(c.opcao)->click();
        EXPECT_EQ(edt("edtChavePix")->inputMask(), QString::fromLatin1(c.mascara));
        EXPECT_TRUE(edt("edtChavePix")->isEnabled());
        digita(edt("edtChavePix"), QString::fromLatin1(c.digitado));
        salva();
        ASSERT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados."));
        const QString nome = santander(idZeta) + QStringLiteral(" - PIX");
        EXPECT_EQ(valor(QStringLiteral("SELECT vlInteger FROM cntParametro WHERE nmParametro = :n"), {{"n", nome}}).toInt(), c.tipo);
        EXPECT_EQ(valor(QStringLiteral("SELECT vlTexto FROM cntParametro WHERE nmParametro = :n"), {{"n", nome}}).toString(),
                  QString::fromLatin1(c.gravado));
        // Changing the kind updates the company's single PIX row; no second one appears.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cntParametro WHERE nmParametro = :n"), {{"n", nome}}).toInt(), 1);
        // Shown again when the company is chosen again.
        escolhe(cbb("cbbEmpresaSantander"), kPlaceholderParametros);
        // The trip through the placeholder clears the tab first, so what shows now was read from
        // the rows.
        escolhe(cbb("cbbEmpresaSantander"), QStringLiteral("Zeta Cemitérios Ltda"));
        EXPECT_TRUE(w<QRadioButton>(c.opcao)->isChecked());
        EXPECT_EQ(edt("edtChavePix")->inputMask(), QString::fromLatin1(c.mascara));
        EXPECT_EQ(edt("edtChavePix")->text(), QString::fromLatin1(c.mostrado));
    }

    // A row written elsewhere: kind 3 is the mobile number with its mask.
    parametro(santander(idBeta) + QStringLiteral(" - PIX"), QStringLiteral("vlBoolean"), 1);
    // The helper filled a single column, so the kind and the key are added here.
    executa(QStringLiteral("UPDATE cntParametro SET vlInteger = 3, vlTexto = '21912345678' WHERE nmParametro = :n"),
            {{"n", santander(idBeta) + QStringLiteral(" - PIX")}});
    escolhe(cbb("cbbEmpresaSantander"), QStringLiteral("beta Administração"));
    EXPECT_TRUE(w<QRadioButton>("rbPixCelular")->isChecked());
    EXPECT_EQ(edt("edtChavePix")->inputMask(), QStringLiteral("(99)99999-9999;_"));
    EXPECT_EQ(edt("edtChavePix")->text(), QStringLiteral("(21)91234-5678"));
    // Ticked without a kind: no kind chosen, no key.
    executa(QStringLiteral("UPDATE cntParametro SET vlInteger = NULL WHERE nmParametro = :n"),
            {{"n", santander(idBeta) + QStringLiteral(" - PIX")}});
    // Going to another company and back makes the window read the changed row again.
    escolhe(cbb("cbbEmpresaSantander"), QStringLiteral("Zeta Cemitérios Ltda"));
    escolhe(cbb("cbbEmpresaSantander"), QStringLiteral("beta Administração"));
    EXPECT_TRUE(w<QCheckBox>("chkUtilizarPix")->isChecked());
    // -1 means that no button of the group is checked. The row still holds a key in vlTexto, but
    // without a kind the key stays disabled.
    EXPECT_EQ(qrv::ui::opcaoMarcada(*w<QGroupBox>("rgPix")), -1);
    EXPECT_FALSE(edt("edtChavePix")->isEnabled());
}

TEST_F(ParametrosDeBoleto, PixUntickedWritesFalseAndNoKindNorKey) {
    const QString nome = santander(idZeta) + QStringLiteral(" - PIX");
    // The company starts with a PIX row of kind 2, a CNPJ, so unticking has something to take
    // away.
    parametro(nome, QStringLiteral("vlBoolean"), 1);
    executa(QStringLiteral("UPDATE cntParametro SET vlInteger = 2, vlTexto = '11222333000181' WHERE nmParametro = :n"),
            {{"n", nome}});
    abre();
    mostraAba(1);
    escolhe(cbb("cbbEmpresaSantander"), QStringLiteral("Zeta Cemitérios Ltda"));
    // Makes sure the stored kind was loaded; otherwise the checks after the untick would pass
    // without testing anything.
    EXPECT_TRUE(w<QRadioButton>("rbPixCNPJ")->isChecked());
    // Fills the other fields and leaves the PIX controls as they were read.
    preencheSantander();
    // Unticking takes the kind and the key away at once.
    w<QCheckBox>("chkUtilizarPix")->click();
    EXPECT_FALSE(w<QGroupBox>("rgPix")->isEnabled());
    EXPECT_EQ(qrv::ui::opcaoMarcada(*w<QGroupBox>("rgPix")), -1);
    EXPECT_FALSE(edt("edtChavePix")->isEnabled());
    EXPECT_TRUE(edt("edtChavePix")->text().isEmpty());
    salva();
    ASSERT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados."));
    // The row is kept and not deleted: false is written in vlBoolean, and the old kind and key
    // become Null.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cntParametro WHERE nmParametro = :n AND vlBoolean = 0 "
                                   "AND vlInteger IS NULL AND vlTexto IS NULL"),
                    {{"n", nome}})
                  .toInt(),
              1);
    // Ticking again: a kind must be chosen before the key can be typed.
    w<QCheckBox>("chkUtilizarPix")->click();
    EXPECT_TRUE(w<QGroupBox>("rgPix")->isEnabled());
    // The CNPJ chosen before does not come back with the tick.
    EXPECT_EQ(qrv::ui::opcaoMarcada(*w<QGroupBox>("rgPix")), -1);
    EXPECT_FALSE(edt("edtChavePix")->isEnabled());
    w<QRadioButton>("rbPixCPF")->click();
    digita(edt("edtChavePix"), QStringLiteral("52998224725"));
    w<QRadioButton>("rbPixEmail")->click();  // another kind empties the key and drops the mask
    EXPECT_TRUE(edt("edtChavePix")->text().isEmpty());
    EXPECT_TRUE(edt("edtChavePix")->inputMask().isEmpty());
}

TEST_F(ParametrosDeBoleto, ACompanyWithoutRowsShowsTheDefaults) {
    parametro(bradesco(idZeta) + QStringLiteral(" - Cedente"), QStringLiteral("vlTexto"), QStringLiteral("Zeta"));
    parametro(bradesco(idZeta) + QStringLiteral(" - Aceite"), QStringLiteral("vlTexto"), QStringLiteral("A"));
    parametro(bradesco(idZeta) + QStringLiteral(" - Cód. Empresa"), QStringLiteral("vlReal"), 12);
    // Just the number is planted, without the text row "Espécie Doc.". In the Bradesco list 11 is
    // "ND - Nota de Débito".
    parametro(bradesco(idZeta) + QStringLiteral(" - Num. Espécie Doc."), QStringLiteral("vlReal"), 11);
    // A row there with its value Null reads as missing.
    parametro(bradesco(idBeta) + QStringLiteral(" - Aceite"), QStringLiteral("vlReal"), 1);
    abre();
    // On each tab Zeta is shown first and beta after it, so values left over from Zeta would be
    // caught. Zeta has rows on the Bradesco tab alone.
    for (const char* tab : {"Bradesco", "Santander"}) {
        SCOPED_TRACE(tab);
        const QString s = QString::fromLatin1(tab);
        mostraAba(s == QLatin1String("Bradesco") ? 0 : 1);
        QComboBox* empresa = cbb(("cbbEmpresa" + s).toLatin1().constData());
        escolhe(empresa, QStringLiteral("Zeta Cemitérios Ltda"));
        if (s == QLatin1String("Bradesco")) {
            EXPECT_EQ(edt("edtCedenteBradesco")->text(), QStringLiteral("Zeta"));
            // The item is found by the stored number, as no text of the species was written.
            EXPECT_EQ(cbb("cbbEspecieDocBradesco")->currentText(), QStringLiteral("ND - Nota de Débito"));
            EXPECT_EQ(cbb("cbbAceiteBradesco")->currentText(), QStringLiteral("A"));
            EXPECT_EQ(w<TIntegerEdt>("edtCodEmpresaBradesco")->Valor(), 12);
        }
        // Beta has nothing on either tab but an "Aceite" row without its text, so the defaults
        // must show on both.
        escolhe(empresa, QStringLiteral("beta Administração"));
        EXPECT_EQ(cbb(("cbbAceite" + s).toLatin1().constData())->currentText(), QStringLiteral("N"));
        EXPECT_EQ(w<TIntegerEdt>(("edtCodEmpresa" + s).toLatin1().constData())->Valor(), 0);
        // The number field shows a written zero where the text fields stay empty.
        EXPECT_EQ(w<TIntegerEdt>(("edtCodEmpresa" + s).toLatin1().constData())->text(), QStringLiteral("0"));
        // No stored number: no kind of document chosen.
        EXPECT_EQ(cbb(("cbbEspecieDoc" + s).toLatin1().constData())->currentIndex(), -1);
        // Goes over the edits of the page itself, so a field added to the tab later is checked
        // without being named here.
        for (QLineEdit* e : janela->findChild<QWidget*>("tbs" + s)->findChildren<QLineEdit*>()) {
            // Left out because its empty state is "0", which counts as a digit below.
            if (qobject_cast<TIntegerEdt*>(e)) continue;
            const QString t = e->text();  // a masked edit keeps its separators
            EXPECT_TRUE(std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                << e->objectName().toStdString() << " " << t.toStdString();
        }
    }
    EXPECT_FALSE(w<QCheckBox>("chkUtilizarPix")->isChecked());
}

TEST_F(ParametrosDeBoleto, SalvarWithoutACompanyFocusesThatTabsCompanyAndWritesNothing) {
    abre();
    // Both tabs in turn, ending on the first: the message is the same, but the focus must go to
    // the company of the tab shown.
    for (int aba : {1, 0}) {
        SCOPED_TRACE(aba);
        mostraAba(aba);
        // Clears the recorded messages, so the count of one below belongs to this save.
        dialogos->limpa();
        salva();
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Selecione uma empresa e digite os parâmetros para salvar."));
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(janela->focusWidget(), cbb(aba == 1 ? "cbbEmpresaSantander" : "cbbEmpresaBradesco"));
        EXPECT_EQ(todasAsLinhas(), 0);
        EXPECT_FALSE(con().inTransaction());
    }
}

// What cannot make a slip is refused before anything is written, naming the field, with the focus
// on it.
TEST_F(ParametrosDeBoleto, IncompleteFieldsAndMissingChoicesAreRefusedBeforeAnyWrite) {
    // One refusal: the tab, the step that spoils it, the message expected and the control that
    // must get the focus.
    struct Caso {
        const char* nome;
        int aba;
        // Runs after the tab was filled in full, so the refusal can come only from what it
        // changes. It is given the fixture to reach the controls.
        std::function<void(ParametrosDeBoleto&)> estraga;
        const char* mensagem;
        const char* foco;
    };
    // Each masked case stops short of its mask: 3 of 5 digits in the agency, 4 of 14 in the CNPJ,
    // 1 of 2 in the portfolio. With no kind of PIX chosen, the focus goes to the first button of
    // the group.
    const Caso casos[] = {
        {"agência pela metade", 0, [](ParametrosDeBoleto& t) { digita(t.edt("edtAgenciaBradesco"), "123"); },
         "O campo \"Agência\" está incompleto: preencha-o por inteiro ou deixe-o vazio.", "edtAgenciaBradesco"},
        {"CNPJ pela metade", 1, [](ParametrosDeBoleto& t) { digita(t.edt("edtCNPJCedenteSantander"), "1122"); },
         "O campo \"CNPJ do Beneficiário\" está incompleto: preencha-o por inteiro ou deixe-o vazio.",
         "edtCNPJCedenteSantander"},
        {"carteira de um dígito", 0, [](ParametrosDeBoleto& t) { digita(t.edt("edtCarteiraBradesco"), "9"); },
         "O campo \"Carteira\" está incompleto: preencha-o por inteiro ou deixe-o vazio.", "edtCarteiraBradesco"},
        {"espécie sem item", 0,
         [](ParametrosDeBoleto& t) { t.cbb("cbbEspecieDocBradesco")->setCurrentIndex(-1); },
         "Selecione a Espécie Doc.", "cbbEspecieDocBradesco"},
        {"Pix sem o dado", 1,
         [](ParametrosDeBoleto& t) { t.w<QCheckBox>("chkUtilizarPix")->click(); },
         "Informe o dado do Pix: CPF, CNPJ, CELULAR, EMAIL ou CHAVE.", "rbPixCPF"},
        {"Pix sem a chave", 1,
         [](ParametrosDeBoleto& t) {
             t.w<QCheckBox>("chkUtilizarPix")->click();
             t.w<QRadioButton>("rbPixEmail")->click();
         },
         "Digite a chave do Pix por inteiro.", "edtChavePix"},
        {"celular pela metade", 1,
         [](ParametrosDeBoleto& t) {
             // Kind and key are both given, but the key has 4 of the 11 digits of a mobile number.
             t.w<QCheckBox>("chkUtilizarPix")->click();
             t.w<QRadioButton>("rbPixCelular")->click();
             digita(t.edt("edtChavePix"), "1198");
         },
         "Digite a chave do Pix por inteiro.", "edtChavePix"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Destroying the window does not go through close(), so the typing left by the last case
        // is dropped without a question.
        janela.reset();
        abre();
        mostraAba(c.aba);
        escolhe(cbb(c.aba == 0 ? "cbbEmpresaBradesco" : "cbbEmpresaSantander"), QStringLiteral("Zeta Cemitérios Ltda"));
        if (c.aba == 0)
            preencheBradesco();
        else
            preencheSantander();
        c.estraga(*this);
        dialogos->limpa();
        salva();
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(janela->focusWidget(), w(c.foco));
        // The tab had many fields in order, and still no row exists: the checks end before the
        // first write.
        EXPECT_EQ(todasAsLinhas(), 0);
        EXPECT_FALSE(con().inTransaction());
    }
    // Masked fields left empty are written empty, not as their separators.
    janela.reset();
    abre();
    escolhe(cbb("cbbEmpresaBradesco"), QStringLiteral("beta Administração"));
    // A company without rows has no species chosen, and saving without one is refused, so it is
    // picked before the save.
    escolhe(cbb("cbbEspecieDocBradesco"), QStringLiteral("DM - Duplicata Mercantil"));
    salva();
    ASSERT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados."));
    // The species "DM" and the acceptance "N" are the only texts that are not empty. A masked
    // field written with its separators, such as "-", would raise the count.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cntParametro WHERE vlTexto <> ''")).toInt(), 2);
    // The filter keeps rows with something after the equals sign, so the two numbers also appear,
    // as "<nulo>" in vlTexto.
    EXPECT_EQ(linhas(bradesco(idBeta), QStringLiteral("vlTexto")).filter(QRegularExpression("=.")).join(QLatin1Char(';')),
              QStringLiteral("Cód. Empresa=<nulo>;Espécie Doc.=DM;Num. Espécie Doc.=<nulo>;Aceite=N"));
}

// A write refused by the database in the middle of a save: nothing of that save stays, what was there
// before is kept, and the user is told.
TEST_F(ParametrosDeBoleto, AFailedSaveKeepsNothingOfIt) {
    const QString p = bradesco(idZeta);
    // A row from before the failing save, which must keep its old value although the save has a
    // new one for it.
    parametro(p + QStringLiteral(" - Cedente"), QStringLiteral("vlTexto"), QStringLiteral("Nome antigo"));
    // Makes the database refuse the row "Aceite". It is the twelfth of the eighteen a Bradesco
    // save writes, so eleven have gone through by then and there is something to undo.
    controles::recusaParametros(con(), QStringLiteral("% - Aceite"));
    abre();
    escolhe(cbb("cbbEmpresaBradesco"), QStringLiteral("Zeta Cemitérios Ltda"));
    preencheBradesco();
    salva();
    EXPECT_TRUE(dialogos->mostrou(QStringLiteral("Os parâmetros não foram gravados."))) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_FALSE(dialogos->mostrou(QStringLiteral("Parâmetros gravados.")));
    EXPECT_FALSE(con().inTransaction());
    // Both kinds of write were undone: the rows added are gone and the updated name is back to the
    // old one.
    EXPECT_EQ(linhas(p, QStringLiteral("vlTexto")), QStringList{"Cedente=Nome antigo"});
    // What was typed is still on screen, and closing asks before it goes.
    EXPECT_EQ(edt("edtCedenteBradesco")->text(), QStringLiteral("Cemitério Zeta Ltda"));
    // The answer is set before close(), because the question is asked and answered inside that
    // call.
    dialogos->responde(Resposta::Nao);
    // close() returns false when the window refuses it. After a failed save the typing still
    // counts as unsaved.
    EXPECT_FALSE(janela->close());
}

// Typing that was not saved is not dropped without a question, whose default is "Não".
TEST_F(ParametrosDeBoleto, UnsavedTypingIsKeptUnlessTheClerkAgreesToDropIt) {
    abre();
    escolhe(cbb("cbbEmpresaBradesco"), QStringLiteral("Zeta Cemitérios Ltda"));
    digita(edt("edtLocalPagamentoBradesco"), QStringLiteral("Em qualquer agência"));

    // Each prepared answer serves one question, so it is given again before every step that asks.
    dialogos->responde(Resposta::Nao);
    escolhe(cbb("cbbEmpresaBradesco"), QStringLiteral("beta Administração"));
    // The default button is "Não", so a stray Enter keeps the typing.
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    // The list had already moved to the other company when the question came, so refusing has to
    // bring it back to the one whose fields are on screen.
    EXPECT_EQ(cbb("cbbEmpresaBradesco")->currentText(), QStringLiteral("Zeta Cemitérios Ltda"));
    EXPECT_EQ(edt("edtLocalPagamentoBradesco")->text(), QStringLiteral("Em qualquer agência"));

    dialogos->responde(Resposta::Nao);
    EXPECT_FALSE(janela->close());
    EXPECT_TRUE(janela->isVisible());

    // Another tab shown and back: the choices on screen stay.
    escolhe(cbb("cbbEspecieDocBradesco"), QStringLiteral("OU - Outros"));
    // Changing tabs asks nothing: each tab keeps its own fields, saved or not.
    mostraAba(1);
    mostraAba(0);
    EXPECT_EQ(cbb("cbbEspecieDocBradesco")->currentText(), QStringLiteral("OU - Outros"));
    EXPECT_EQ(edt("edtLocalPagamentoBradesco")->text(), QStringLiteral("Em qualquer agência"));

    // Saved: another company and closing ask nothing.
    salva();
    ASSERT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados."));
    // Counted after the save, to prove below that the rest of the steps bring a single question.
    const int mensagens = static_cast<int>(dialogos->mensagens().size());
    escolhe(cbb("cbbEmpresaBradesco"), QStringLiteral("beta Administração"));
    // Beta has no rows, so the saved text of the other company must not remain.
    EXPECT_TRUE(edt("edtLocalPagamentoBradesco")->text().isEmpty());

    // Agreeing drops it.
    digita(edt("edtCedenteBradesco"), QStringLiteral("Beta"));
    dialogos->responde(Resposta::Sim);
    escolhe(cbb("cbbEmpresaBradesco"), QStringLiteral("Zeta Cemitérios Ltda"));
    // Zeta's text comes back from the database, and what was typed for beta was never written.
    EXPECT_EQ(edt("edtLocalPagamentoBradesco")->text(), QStringLiteral("Em qualquer agência"));
    // One more message than after the save: changing to beta asked nothing, and leaving it with
    // unsaved typing asked once.
    EXPECT_EQ(static_cast<int>(dialogos->mensagens().size()), mensagens + 1);
    EXPECT_TRUE(janela->close());
    // No answer is left over, so every question prepared for was really asked.
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);
}

TEST_F(ParametrosDeBoleto, TheMainMenuOpensBothSettingsWindowsTheSecondFromAHiddenItem) {
    defineAgora(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    // The user is given the two codes that the menu items carry in their Tag property.
    frame = teste::QuadroComPermissoes(*local, {QStringLiteral("20031"), QStringLiteral("107010000")});
    ASSERT_TRUE(frame);
    frame->show();

    struct Item {
        const char* nome;
        const char* classe;
        const char* titulo;
        int codigo;
        // Whether the item shows in the menu. A hidden one must still open its window when
        // triggered.
        bool visivel;
    };
    const Item itens[] = {{"Parmetros1", "TfrmParametros", "Parâmetros", 20031, true},
                          {"Configurargeraodeboletos1", "TfrmConfiguraBoletoQuorvanel", "Configurar boletos do Quorvanel",
                           107010000, false}};
    for (const Item& i : itens) {
        SCOPED_TRACE(i.classe);
        QAction* acao = frame->findChild<QAction*>(QString::fromLatin1(i.nome));
        ASSERT_TRUE(acao);
        // The code on the item has to equal the permission granted above.
        EXPECT_EQ(acao->property("Tag").toInt(), i.codigo);
        EXPECT_EQ(acao->isVisible(), i.visivel);
        acao->trigger();
        const auto abertas = frame->AreaMdi()->subWindowList();
        // Exactly one window: the item opened one, and the one from the pass before was removed. A
        // refusal would show its message here.
        ASSERT_EQ(abertas.size(), 1) << dialogos->ultimaMensagem().toStdString();
        const QWidget* aberta = abertas.front()->widget();
        // Compared by class name, so the test needs no header of the second window.
        EXPECT_EQ(QString::fromLatin1(aberta->metaObject()->className()), QString::fromLatin1(i.classe));
        EXPECT_EQ(aberta->windowTitle(), QString::fromUtf8(i.titulo));
        // The window opens at least as large as its contents need, so no control is cut off.
        EXPECT_GE(aberta->width(), aberta->minimumSizeHint().width());
        EXPECT_GE(aberta->height(), aberta->minimumSizeHint().height());
        // Deleted and not closed: it leaves the area at once, and the next pass again counts from
        // none.
        delete abertas.front();
    }
}
