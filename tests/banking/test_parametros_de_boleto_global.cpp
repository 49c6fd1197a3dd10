// The program-wide slip settings (TfrmConfiguraBoletoQuorvanel), driven through its controls and read
// back from cntParametro: the lists and what an empty table shows, every key written in order and
// shown again, the code of each document number, a combo without an item, a failed write.
#include "ControlesDeTeste.h"
#include "banking/ufrmConfiguraBoletoQuorvanel.h"
#include "platform/db/Query.h"
#include "support/TesteComBanco.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using qrv::ui::Resposta;

// Prepended to a field to form its nmParametro, as in "BOLETO QUORVANEL - Aceite". gravadas() cuts
// names by this text's length, so the trailing space belongs to the prefix and not to the field.
const QString kPrefixoGlobal = QStringLiteral("BOLETO QUORVANEL - ");

class ConfiguracaoGlobalDeBoleto : public TesteComBanco {
public:
    // The window is destroyed before the base fixture is taken down, so its destructor still runs
    // with the test's database and dialog double in place.
    void TearDown() override {
        janela.reset();
        TesteComBanco::TearDown();
    }
    // The window shows what the table holds when it is opened, so rows meant to be seen must be
    // inserted before this call. On a second call the new window is built first and the assignment
    // then destroys the old one.
    void abre() {
        janela = std::make_unique<TfrmConfiguraBoletoQuorvanel>();
        janela->show();
    }
    // Finds a control by its object name. The default QWidget is enough for comparing focus or
    // sending keys; reading a value needs the control's own type. janela is dereferenced, so
    // abre() must have run.
    template <class T = QWidget>
    T* w(const char* nome) {
        return controles::procura<T>(*janela, QString::fromLatin1(nome));
    }
    void ok() { w<QPushButton>("btnOK")->click(); }
    // The rows in the order they were written: "field=text|integer".
    QStringList gravadas() {
        qrv::db::Query q(con());
        // Insertion order stands for writing order because idParametro grows with each new row.
        // The LIKE pattern keeps parameters with other prefixes out of the comparison.
        q.setSql(QStringLiteral("SELECT nmParametro, vlTexto, vlInteger FROM cntParametro WHERE nmParametro LIKE :p "
                                "ORDER BY idParametro"));
        q.bind(QStringLiteral("p"), kPrefixoGlobal + QStringLiteral("%")).open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            // A parameter fills one of two columns, and a null vlTexto means that the value is in
            // vlInteger. The number row of the document kind thus reads "NN Especie Doc.=12",
            // while its code row reads "Especie Doc.=NP".
            const QString v = q.isNull(QStringLiteral("vlTexto")) ? QString::number(q.asInteger(QStringLiteral("vlInteger")))
                                                                 : q.asString(QStringLiteral("vlTexto"));
            out << q.asString(QStringLiteral("nmParametro")).mid(kPrefixoGlobal.size()) + QLatin1Char('=') + v;
        }
        return out;
    }
    void parametroGlobal(const QString& campo, const QString& coluna, const QVariant& v) {
        qrv::db::Query q(con());
        // A column name cannot be a bound value, so it is spliced into the SQL; the tests pass
        // just vlTexto or vlInteger. The field and the value are bound.
        q.setSql(QStringLiteral("INSERT INTO cntParametro (nmParametro, %1) VALUES (:n, :v)").arg(coluna));
        q.bind(QStringLiteral("n"), kPrefixoGlobal + campo).bind(QStringLiteral("v"), v).exec();
    }

    std::unique_ptr<TfrmConfiguraBoletoQuorvanel> janela;
};

}  // namespace

TEST_F(ConfiguracaoGlobalDeBoleto, AnEmptyTableShowsDuplicataDeServicoRGAndNoAceite) {
    abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Configurar boletos do Quorvanel"));
    EXPECT_EQ(w<QLabel>("lblTitulo")->text(), QStringLiteral("Configurações de geração dos boletos do Quorvanel"));
    // focusWidget() of the window names its focused child even when the window is not the active
    // one, so the check does not depend on the desktop.
    EXPECT_EQ(janela->focusWidget(), w("edtLocalPagamento"));

    auto* especie = w<QComboBox>("cbbEspecieDoc");
    ASSERT_EQ(especie->count(), 26);
    EXPECT_EQ(especie->itemText(0), QStringLiteral("CH  - Cheque"));
    EXPECT_EQ(especie->itemText(2), QStringLiteral("DMI - Duplicata Mercantil p/ Indicação"));
    EXPECT_EQ(especie->itemText(24), QStringLiteral("CPR - Cédula de Produto Rural"));
    EXPECT_EQ(especie->itemText(25), QStringLiteral("OU  - Outros"));
    // The first 25 items carry their position plus one, so index 0 gives 1 and index 24 gives 25.
    // The last item breaks that rule with 99, which is why it is checked apart.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(especie->itemData(i).toInt(), i + 1) << i;
    EXPECT_EQ(especie->itemData(25).toInt(), 99);
    EXPECT_EQ(especie->currentText(), QStringLiteral("DS  - Duplicata de Serviço"));

    auto* aceite = w<QComboBox>("cbbAceite");
    ASSERT_EQ(aceite->count(), 2);
    EXPECT_EQ(aceite->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(aceite->itemText(1), QStringLiteral("N"));
    // Unlike the other two combos, this one starts without an item. A fresh window therefore
    // cannot be saved until the user picks "A" or "N", which the refusal test relies on.
    EXPECT_EQ(aceite->currentIndex(), -1);

    auto* carteira = w<QComboBox>("cbbCarteira");
    ASSERT_EQ(carteira->count(), 2);
    // Text and stored number are joined to check both at once: "RG" with 14 gives "RG14", "SR"
    // with 24 gives "SR24".
    EXPECT_EQ(carteira->itemText(0) + carteira->itemData(0).toString(), QStringLiteral("RG14"));
    EXPECT_EQ(carteira->itemText(1) + carteira->itemData(1).toString(), QStringLiteral("SR24"));
    EXPECT_EQ(carteira->currentText(), QStringLiteral("RG"));
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
}

TEST_F(ConfiguracaoGlobalDeBoleto, OkWritesEveryKeyInOrderAndTheyAreShownAgain) {
    abre();
    controles::digita(w<QLineEdit>("edtLocalPagamento"), QStringLiteral("Pagável em qualquer banco"));
    controles::escolhe(w<QComboBox>("cbbEspecieDoc"), QStringLiteral("NP  - Nota Promissória"));
    controles::escolhe(w<QComboBox>("cbbAceite"), QStringLiteral("N"));
    controles::escolhe(w<QComboBox>("cbbCarteira"), QStringLiteral("SR"));
    controles::digita(w<QLineEdit>("edtEspecie"), QStringLiteral("R$"));
    // The controls are numbered from 1 to 5. The temporary byte array behind constData() lives
    // until the end of the whole call, so the name is still valid while w() looks it up.
    for (int i = 1; i <= 5; ++i)
        controles::digita(w<QLineEdit>(QStringLiteral("edtInstrucoes%1").arg(i).toLatin1().constData()),
                     QStringLiteral("Instrução %1 do cedente").arg(i));
    ok();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Configurações salvas!"));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(con().inTransaction());
    // Two combos give two rows each, and in opposite orders: the document kind writes its number
    // before its code, the Carteira its text before its number. A change in the order of writing
    // breaks this comparison even if the values are right.
    const QStringList esperadas{"Local de Pagamento=Pagável em qualquer banco", "NN Especie Doc.=12", "Especie Doc.=NP",
                                "Aceite=N", "Carteira=SR", "NN Carteira=24", "Especie=R$",
                                "Instrucoes 1=Instrução 1 do cedente", "Instrucoes 2=Instrução 2 do cedente",
                                "Instrucoes 3=Instrução 3 do cedente", "Instrucoes 4=Instrução 4 do cedente",
                                "Instrucoes 5=Instrução 5 do cedente"};
    EXPECT_EQ(gravadas(), esperadas);
    // Saved twice: the same rows.
    ok();
    // Rows added by the second save would make the list longer than the 12 expected, so equality
    // shows that saving again does not duplicate a key.
    EXPECT_EQ(gravadas(), esperadas);
    // Saved: closing asks nothing.
    EXPECT_TRUE(janela->close());

    // A new window is built here, so the values below can come just from the table and not from
    // controls left filled by the first one.
    abre();
    EXPECT_EQ(w<QLineEdit>("edtLocalPagamento")->text(), QStringLiteral("Pagável em qualquer banco"));
    EXPECT_EQ(w<QComboBox>("cbbEspecieDoc")->currentText(), QStringLiteral("NP  - Nota Promissória"));
    EXPECT_EQ(w<QComboBox>("cbbAceite")->currentText(), QStringLiteral("N"));
    EXPECT_EQ(w<QComboBox>("cbbCarteira")->currentText(), QStringLiteral("SR"));
    EXPECT_EQ(w<QLineEdit>("edtEspecie")->text(), QStringLiteral("R$"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(w<QLineEdit>(QStringLiteral("edtInstrucoes%1").arg(i).toLatin1().constData())->text(),
                  QStringLiteral("Instrução %1 do cedente").arg(i));
}

TEST_F(ConfiguracaoGlobalDeBoleto, EachDocumentNumberHasItsCodeAndAnyOtherIsOU) {
    // The numbers sit on both sides of the limits: 1 and 25 are the ends of the known range, 99 is
    // the listed "OU", and 0, 26 and -4 fall outside and get "OU" as well.
    const std::pair<int, const char*> casos[] = {{1, "CH"},  {2, "DM"},  {3, "DMI"}, {4, "DS"}, {12, "NP"}, {17, "RC"},
                                                 {18, "FAT"}, {25, "CPR"}, {99, "OU"}, {0, "OU"}, {26, "OU"}, {-4, "OU"}};
    for (const auto& [numero, codigo] : casos)
        EXPECT_EQ(TfrmConfiguraBoletoQuorvanel::CodigoDaEspecieDoc(numero), QString::fromLatin1(codigo)) << numero;

    // Every item of the list writes the code of its text.
    abre();
    auto* especie = w<QComboBox>("cbbEspecieDoc");
    // section() keeps what precedes the first space, so "CH  - Cheque" gives "CH" whatever the
    // padding. This ties the texts of the list to the function that supplies the stored code.
    for (int i = 0; i < especie->count(); ++i)
        EXPECT_EQ(TfrmConfiguraBoletoQuorvanel::CodigoDaEspecieDoc(especie->itemData(i).toInt()),
                  especie->itemText(i).section(QLatin1Char(' '), 0, 0))
            << especie->itemText(i).toStdString();
    controles::escolhe(especie, QStringLiteral("OU  - Outros"));
    controles::escolhe(w<QComboBox>("cbbAceite"), QStringLiteral("A"));
    ok();
    ASSERT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Configurações salvas!"));
    // mid(1, 4) skips the row of "Local de Pagamento" and stops before "NN Carteira". "RG" is
    // there without being chosen, since it is the initial item.
    EXPECT_EQ(gravadas().mid(1, 4), (QStringList{"NN Especie Doc.=99", "Especie Doc.=OU", "Aceite=A", "Carteira=RG"}));
}

// A combo left without an item is refused, naming it, with nothing written.
TEST_F(ConfiguracaoGlobalDeBoleto, OkWithAComboWithoutAnItemIsRefused) {
    abre();
    ok();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Selecione o Aceite."));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(janela->focusWidget(), w("cbbAceite"));
    EXPECT_TRUE(gravadas().isEmpty());

    // Stored numbers that no item has: no item chosen, and "OK" says which.
    janela.reset();
    // 50 lies between the last numbered item, 25, and 99, and the Carteira list knows just 14 and
    // 24. Aceite gets a proper value so that it is not what "OK" complains about.
    parametroGlobal(QStringLiteral("NN Especie Doc."), QStringLiteral("vlInteger"), 50);
    parametroGlobal(QStringLiteral("NN Carteira"), QStringLiteral("vlInteger"), 17);
    parametroGlobal(QStringLiteral("Aceite"), QStringLiteral("vlTexto"), QStringLiteral("A"));
    abre();
    EXPECT_EQ(w<QComboBox>("cbbEspecieDoc")->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>("cbbCarteira")->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>("cbbAceite")->currentText(), QStringLiteral("A"));
    ok();
    // Two combos lack an item, but one is reported at a time: the document kind first and, once it
    // is chosen, the Carteira.
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Selecione a Espécie Doc."));
    EXPECT_EQ(janela->focusWidget(), w("cbbEspecieDoc"));
    controles::escolhe(w<QComboBox>("cbbEspecieDoc"), QStringLiteral("FAT - Fatura"));
    ok();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Selecione a Carteira."));
    EXPECT_EQ(janela->focusWidget(), w("cbbCarteira"));
    // These are the three rows inserted by the test itself; neither refused "OK" added one.
    EXPECT_EQ(gravadas().size(), 3);
}

TEST_F(ConfiguracaoGlobalDeBoleto, AFailedOkKeepsNothingOfItAndTypingIsNotDroppedWithoutAQuestion) {
    parametroGlobal(QStringLiteral("Local de Pagamento"), QStringLiteral("vlTexto"), QStringLiteral("Local antigo"));
    // "Instrucoes 5" is the last key written, so the failure comes after the others have been sent
    // to the database. That makes it a test of undoing them, not of stopping early.
    controles::recusaParametros(con(), kPrefixoGlobal + QStringLiteral("Instrucoes 5"));
    abre();
    controles::digita(w<QLineEdit>("edtLocalPagamento"), QStringLiteral("Local novo"));
    // Without an Aceite the "OK" would be refused before reaching the database, and the failed
    // write would not be tested.
    controles::escolhe(w<QComboBox>("cbbAceite"), QStringLiteral("A"));
    ok();
    EXPECT_TRUE(dialogos->mostrou(QStringLiteral("As configurações não foram gravadas."))) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_FALSE(dialogos->mostrou(QStringLiteral("Configurações salvas!")));
    EXPECT_FALSE(con().inTransaction());
    // "Local de Pagamento" is the first key written, yet its old text is back: the whole save is
    // one transaction.
    EXPECT_EQ(gravadas(), QStringList{"Local de Pagamento=Local antigo"});

    // Esc with the typing unsaved: a question whose default is "Não"; "Não" keeps the window.
    dialogos->responde(Resposta::Nao);
    // The answer is queued before the key because the question opens and is answered while the key
    // is being handled.
    teste::aperta(w("edtLocalPagamento"), Qt::Key_Escape);
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(w<QLineEdit>("edtLocalPagamento")->text(), QStringLiteral("Local novo"));
    dialogos->responde(Resposta::Sim);
    teste::aperta(w("edtLocalPagamento"), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    // Both queued answers were used, so each Esc asked its question.
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);
}
