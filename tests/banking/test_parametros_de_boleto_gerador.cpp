// The settings typed in TfrmParametros are the ones the slip of the cemetery's own Bradesco account
// is made from: the rows the window writes are read by GeraBoletoBradescoQuorvanel under the same
// names and in the same forms (agency with its check digit, account, wallet, punctuated CNPJ, kind of
// document with its three-letter codes, acceptance, six instruction lines), and the bar code carries
// agency, wallet and account.
#include "BoletosDeTeste.h"
#include "ControlesDeTeste.h"
#include "ContaIndependente.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "banking/ufrmParametros.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test gets the slip fixture of BoletosDeTeste, which supplies con(), fatura(), idLogradouro
// and dialogos. The two helpers added here find a control by object name and drive it through the
// controles functions, so a test fills the window in as a user would rather than writing settings
// rows itself.
class ParametrosNoBoletoBradesco : public BoletosDeTeste {
protected:
    // Only the object name goes through fromLatin1, so it must stay within Latin-1; the text
    // arrives as a QString and keeps its accents.
    static void digitaNoCampo(const QWidget& janela, const char* nome, const QString& texto) {
        controles::digita(controles::procura<QLineEdit>(janela, QString::fromLatin1(nome)), texto);
    }
    static void escolheNaLista(const QWidget& janela, const char* nome, const QString& texto) {
        controles::escolhe(controles::procura<QComboBox>(janela, QString::fromLatin1(nome)), texto);
    }
};

}  // namespace

TEST_F(ParametrosNoBoletoBradesco, TheSlipCarriesWhatTheWindowSaved) {
    // The company is inserted before the window is built so that its list can offer it; the id
    // returned here later picks the settings prefix for the generator.
    const int idEmpresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Cemitério Zeta Ltda') RETURNING idEmpresa", {});
    {
        // The inner block destroys the window before the slip is made, so the generator can depend
        // only on what was saved, not on live widgets.
        TfrmParametros janela;
        janela.show();
        escolheNaLista(janela, "cbbEmpresaBradesco", QStringLiteral("Cemitério Zeta Ltda"));
        digitaNoCampo(janela, "edtLocalPagamentoBradesco", QStringLiteral("Pagável em qualquer banco até o vencimento"));
        digitaNoCampo(janela, "edtCedenteBradesco", QStringLiteral("Cemitério Zeta Ltda"));
        digitaNoCampo(janela, "edtEnderecoCedenteBradesco", QStringLiteral("Rua A, 10, Centro, Campinas, SP"));
        digitaNoCampo(janela, "edtCNPJCedenteBradesco", QStringLiteral("11222333000181"));
        // The last digit is the check digit: 12345 is expected as 1234-5 on the slip and as 1234
        // in the bar code.
        digitaNoCampo(janela, "edtAgenciaBradesco", QStringLiteral("12345"));
        // Split the same way: 00123456 becomes 0012345-6 in print, and 0012345 in the free field.
        digitaNoCampo(janela, "edtContaBradesco", QStringLiteral("00123456"));
        digitaNoCampo(janela, "edtCodCedenteBradesco", QStringLiteral("00123456"));
        digitaNoCampo(janela, "edtCarteiraBradesco", QStringLiteral("09"));
        escolheNaLista(janela, "cbbEspecieDocBradesco", QStringLiteral("REC - Recibo"));
        escolheNaLista(janela, "cbbAceiteBradesco", QStringLiteral("A"));
        // Builds the names edtInstrucoes1Bradesco to edtInstrucoes6Bradesco. The temporary behind
        // constData() lives until the full call ends, so the pointer stays valid inside the
        // helper. Numbering each text exposes swapped lines.
        for (int i = 1; i <= 6; ++i)
            digitaNoCampo(janela, QStringLiteral("edtInstrucoes%1Bradesco").arg(i).toLatin1().constData(),
                          QStringLiteral("Linha %1: não receber após 30 dias").arg(i));
        // click() runs directly connected slots before returning, so the message can be checked on
        // the next line.
        janela.findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
        ASSERT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados."));
    }

    const QDate vencimento(2025, 3, 20);
    const int f = fatura(25990, vencimento);
    QString erro;
    // The prefix derived from idEmpresa ties this call to the settings saved above. ASSERT stops
    // the test here on failure, with erro printed.
    ASSERT_TRUE(qrv::boleto::GeraBoletoBradescoQuorvanel(f, idLogradouro, true, QStringLiteral("José da Silva"),
                                                         QStringLiteral("52998224725"), QStringLiteral("10"), 1,
                                                         qrv::boleto::PrefixoBradescoQuorvanel(idEmpresa), qrv::Money(),
                                                         QDate(), erro))
        << erro.toStdString();

    qrv::db::Query q(con());
    q.setSql(QStringLiteral("SELECT * FROM braBoletoQuorvanel WHERE idFatura = :f"));
    q.bind(QStringLiteral("f"), f).open();
    // The field checks below need a row to read, so a missing or duplicated slip ends the test.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asString(QStringLiteral("dsLocalPagamento")), QStringLiteral("Pagável em qualquer banco até o vencimento"));
    EXPECT_EQ(q.asString(QStringLiteral("nmCedente")), QStringLiteral("Cemitério Zeta Ltda"));
    EXPECT_EQ(q.asString(QStringLiteral("dsEnderecoCedente")), QStringLiteral("Rua A, 10, Centro, Campinas, SP"));
    EXPECT_EQ(q.asString(QStringLiteral("cdCNPJCedente")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(q.asString(QStringLiteral("dsAgenciaCodCedente")), QStringLiteral("1234-5 / 0012345-6"));
    EXPECT_EQ(q.asString(QStringLiteral("cdCedente")), QStringLiteral("0012345-6"));
    EXPECT_EQ(q.asString(QStringLiteral("cdCarteira")), QStringLiteral("09"));
    EXPECT_EQ(q.asString(QStringLiteral("cdEspecieDoc")), QStringLiteral("REC"));  // all of its three letters
    EXPECT_EQ(q.asInteger(QStringLiteral("nnEspecieDoc")), 5);
    EXPECT_EQ(q.asString(QStringLiteral("cdAceite")), QStringLiteral("A"));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(q.asString(QStringLiteral("dsInstrucoes%1").arg(i)), QStringLiteral("Linha %1: não receber após 30 dias").arg(i));
    // Agency (4 digits, without its check digit), wallet, slip number and account in the free field.
    const QString seq = q.asString(QStringLiteral("nnNossoNumero"));
    // The slip number is read back from the row because the test doesn't choose it. Padded to 11
    // digits, it gives a free field of 4 + 2 + 11 + 7 + 1 = 25 digits.
    const QString livre = QStringLiteral("1234") + QStringLiteral("09") + conta::zeros(seq, 11) + QStringLiteral("0012345") +
                          QStringLiteral("0");
    // Due date and amount must match those passed to fatura().
    const QString cb = conta::codigoBarras("237", vencimento, 25990, livre);
    EXPECT_EQ(q.asString(QStringLiteral("cdCodBarras")), cb);
    // Derived from the expected bar code, not the stored one.
    EXPECT_EQ(q.asString(QStringLiteral("dsLinhaDigitavel")), conta::linhaDigitavel(cb));
}
