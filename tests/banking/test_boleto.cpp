// Slip arithmetic: check digits, due-date factor, value field, free fields of each bank, bar code and
// digitable line, and the refusal of input that cannot become a valid slip.
#include "banking/BoletoBancos.h"
#include "support/TesteComBanco.h"

#include <gtest/gtest.h>

using namespace qrv;
using namespace qrv::boleto;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString fator(int a, int m, int d) { return CalculaFatorVencimento(QDate(a, m, d)); }

// The message of the ErroBoleto that `f` raises; empty when it raises nothing.
template <typename F>
QString erroDe(F f) {
    try {
        f();
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return QString();
}

TEST(Boleto, WorkedExampleBradesco) {
    const QString campoLivre = MontaCampoLivreBradesco("1234-5", "09", "123456", "0012345-6");
    EXPECT_EQ(campoLivre, "1234090000012345600123450");
    const QString cb = MontaCodigoBarras(LayoutBradesco(), fator(2025, 3, 15), campoLivre, Money::fromInt(150));
    EXPECT_EQ(cb, "23797102100000150001234090000012345600123450");
    EXPECT_EQ(MontaCodigoBarras("237", fator(2025, 3, 15), campoLivre, Money::fromInt(150)), cb);
    EXPECT_EQ(MontaCodigoBarras("237-2", fator(2025, 3, 15), campoLivre, Money::fromInt(150)), cb);
    const QString linha = MontaLinhaDigitavel(cb);
    EXPECT_EQ(linha, "23791.23405 90000.012345 56001.234501 7 10210000015000");
    EXPECT_EQ(linha.size(), 54);
    QString digitos = linha;
    digitos.remove(' ').remove('.');
    EXPECT_EQ(PontuaLinhaDigitavel(digitos), linha);
    const NossoNumero nn = NossoNumeroBradesco("09", "123456");
    EXPECT_EQ(nn.exibicao, "0900000123456-3");
    EXPECT_EQ(nn.digito, "3");
    EXPECT_EQ(FormataAgenciaConta(LayoutBradesco(), "1234-5", "0012345-6"), "1234-5 / 0012345-6");
}

// One slip per bank layout with made-up settings: free field, bar code and printed line.
TEST(Boleto, EachBankLayout) {
    struct Caso {
        const char* banco;
        QString campoLivre;
        QString codigoBarras;
        QString linha;
    };
    const NossoNumero bb = NossoNumeroBB("1234567", "42");
    const NossoNumero sofisa = NossoNumeroSofisa("0456", "31415");
    const std::vector<Caso> casos{
        {"Itaú", MontaCampoLivreItau("1234", "109", "12345678", "12345"),
         "34192110800001234561091234567841234123451000",
         "34191.09123 34567.841233 41234.510000 2 11080000123456"},
        {"Banco do Brasil", MontaCampoLivreBB("9999", "17", bb.exibicao, "88888"),
         "00191994700000099990000001234567000000004217",
         "00190.00009 01234.567004 00000.042176 1 99470000009999"},
        {"Grafeno", MontaCampoLivreGrafeno("0001-9", "01", "777", "0098765-4"),
         "31096999900000001000001000098765400000000777",
         "31090.00103 00098.765407 00000.007773 6 99990000000100"},
        {"Sofisa", MontaCampoLivreSofisa("0456", "1234567", sofisa.exibicao),
         "63797100099999999990456121123456700000314156",
         "63790.45617 21123.456705 00003.141561 7 10009999999999"},
    };
    const QString codigos[] = {
        MontaCodigoBarras("341", fator(2025, 6, 10), casos[0].campoLivre, Money::parse("1234.56").value()),
        MontaCodigoBarras(LayoutBB(), fator(2024, 12, 31), casos[1].campoLivre, Money::parse("99.99").value()),
        MontaCodigoBarras(LayoutGrafeno(), fator(2025, 2, 21), casos[2].campoLivre, Money::fromInt(1)),
        MontaCodigoBarrasSofisa(fator(2025, 2, 22), "1234567", sofisa.exibicao, "456",
                                Money::parse("99999999.99").value()),
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].banco);
        EXPECT_EQ(casos[i].campoLivre.size(), 25);
        EXPECT_EQ(codigos[i], casos[i].codigoBarras);
        EXPECT_EQ(MontaLinhaDigitavel(codigos[i]), casos[i].linha);
    }
    EXPECT_EQ(bb.exibicao, "12345670000000042");
    EXPECT_TRUE(bb.digito.isEmpty());
    EXPECT_EQ(sofisa.exibicao, "00000314156");
    EXPECT_EQ(NossoNumeroGrafeno("01", "777").exibicao, "00000000777-7");
}

TEST(Boleto, ItauLineTakesTheAccountDigitOfTheSettings) {
    const QString cb = "34192110800001234561091234567841234123451000";
    // With the free field's own digit the Itaú line is the ordinary one; another digit changes field 3.
    EXPECT_EQ(MontaLinhaDigitavelItau(cb, "1"), MontaLinhaDigitavel(cb));
    EXPECT_EQ(MontaLinhaDigitavelItau(cb, "6"), "34191.09123 34567.841233 41234.560005 2 11080000123456");
    EXPECT_EQ(erroDe([&] { MontaLinhaDigitavelItau(cb, ""); }),
              "Dígito da conta inválido: \"\" deve ter 1 dígito.");
    EXPECT_EQ(erroDe([&] { MontaLinhaDigitavelItau(cb, "X"); }),
              "Dígito da conta deve conter apenas dígitos: \"X\".");
}

TEST(Boleto, DueDateFactorAroundItsEdges) {
    struct Caso { QDate data; const char* fator; };
    const std::vector<Caso> casos{
        {QDate(1997, 10, 7), "0000"}, {QDate(1997, 10, 8), "0001"}, {QDate(2000, 7, 3), "1000"},
        {QDate(2024, 12, 31), "9947"}, {QDate(2025, 2, 20), "9998"}, {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"}, {QDate(2025, 2, 23), "1001"}, {QDate(2025, 3, 15), "1021"},
        {QDate(2049, 10, 12), "9998"}, {QDate(2049, 10, 13), "9999"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CalculaFatorVencimento(c.data), c.fator) << c.data.toString().toStdString();
    EXPECT_EQ(erroDe([] { fator(1997, 10, 6); }),
              "Data de vencimento inválida: 06/10/1997 está fora do intervalo de 07/10/1997 a 13/10/2049.");
    EXPECT_EQ(erroDe([] { fator(2049, 10, 14); }),
              "Data de vencimento inválida: 14/10/2049 está fora do intervalo de 07/10/1997 a 13/10/2049.");
    EXPECT_EQ(erroDe([] { CalculaFatorVencimento(QDate()); }),
              "Data de vencimento inválida: informe a data de vencimento do boleto.");
}

TEST(Boleto, ValueField) {
    struct Caso { const char* valor; const char* campo; };
    const std::vector<Caso> casos{
        {"150", "0000015000"}, {"1234.5", "0000123450"}, {"0.07", "0000000007"}, {"0", "0000000000"},
        {"0.005", "0000000001"}, {"12.3449", "0000001234"}, {"99999999.99", "9999999999"},
    };
    for (const Caso& c : casos) EXPECT_EQ(FormataValorCodigoBarras(Money::parse(c.valor).value()), c.campo) << c.valor;
    EXPECT_EQ(erroDe([] { FormataValorCodigoBarras(Money::parse("100000000").value()); }),
              "Valor do boleto inválido: R$ 100.000.000,00 excede o máximo de R$ 99.999.999,99.");
    // Rounded to cents it no longer fits either.
    EXPECT_FALSE(erroDe([] { FormataValorCodigoBarras(Money::parse("99999999.995").value()); }).isEmpty());
    EXPECT_EQ(erroDe([] { FormataValorCodigoBarras(Money::parse("-0.01").value()); }),
              "Valor do boleto inválido: R$ -0,01 é negativo.");
}

TEST(Boleto, CheckDigits) {
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000000002"), "P");
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000000007"), "0");
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000123456"), "3");
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000000002", RestoUm::Zero), "0");
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000123456", RestoUm::Zero), "3");

    struct Caso { const char* digitos; const char* dv; };
    const std::vector<Caso> modulo10{
        {"0000000000", "0"}, {"", "0"}, {"237912340", "5"}, {"9", "1"}, {"5", "9"}, {"123412345", "1"},
    };
    for (const Caso& c : modulo10) EXPECT_EQ(CalculaModulo10(c.digitos), c.dv) << c.digitos;
}

// Every result of the general check digit, one input per remainder of 11 (0, 1 and 10 all give "1").
TEST(Boleto, GeneralCheckDigitEveryValue) {
    struct Caso { const char* resto; const char* digitos43; const char* dv; };
    const std::vector<Caso> casos{
        {"0", "0831240234483478245040008838737167868433532", "1"},
        {"1", "0154048684431802433253659368778006394369919", "1"},
        {"2", "3137215901092815901396245957117777412154728", "9"},
        {"3", "5260181590830166131860913909960308246281948", "8"},
        {"4", "2199351819093786579754323194875749118625276", "7"},
        {"5", "0385280841485253888539336338750047439575513", "6"},
        {"6", "4937205214877400000916449279055977221526767", "5"},
        {"7", "4268465632122330792440268599528907866661760", "4"},
        {"8", "1826330434839548620579868282880729022279180", "3"},
        {"9", "0189555979711471049746507529170342366712768", "2"},
        {"10", "3249351643883170107375043103993158279401995", "1"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CalculaModulo11CodigoBarras(c.digitos43), c.dv) << "resto " << c.resto;
}

TEST(Boleto, AgencyAndAccountSettings) {
    EXPECT_EQ(SeparaDigito("1234").numero, "1234");
    EXPECT_TRUE(SeparaDigito("1234").digito.isEmpty());
    EXPECT_EQ(SeparaDigito("1234-5").numero, "1234");
    EXPECT_EQ(SeparaDigito("1234-5").digito, "5");
    struct Caso { const LayoutBanco& layout; const char* texto; };
    const std::vector<Caso> casos{
        {LayoutFinBoleto(), "1234/0012345-"},   // a longer text keeps its first characters
        {LayoutBradesco(), "1234-5 / 0012345-6"},
        {LayoutGrafeno(), "1234-5 / 0012345-6"},
        {LayoutBB(), "1234-5/0012345"},
        {LayoutSofisa(), "1234-5/0012345"},
    };
    for (const Caso& c : casos) EXPECT_EQ(FormataAgenciaConta(c.layout, "1234-5", "0012345-6"), c.texto);
    EXPECT_EQ(FormataAgenciaConta(LayoutBB(), "12", "345"), "000012/0000345");
}

TEST(Boleto, BadInputIsRefusedNamingTheField) {
    const QString f = fator(2025, 3, 15);
    EXPECT_EQ(erroDe([] { MontaCampoLivreBradesco("12A4-5", "09", "1", "1"); }),
              "Agência deve conter apenas dígitos: \"12A4\".");
    EXPECT_EQ(erroDe([] { MontaCampoLivreGrafeno("1", "09", "1", "12-X"); }), "Conta deve conter apenas dígitos: \"12X\".");
    EXPECT_EQ(erroDe([] { MontaCampoLivreBB("1", "1 ", "1", "1"); }), "Carteira deve conter apenas dígitos: \"1 \".");
    EXPECT_EQ(erroDe([] { MontaCodigoBarrasSofisa("1021", "123456-", "1", "1", Money::fromInt(1)); }),
              "Conta deve conter apenas dígitos: \"123456-\".");
    EXPECT_EQ(erroDe([&] { MontaCodigoBarras("237", f, QString(24, '0') + "a", Money::fromInt(1)); }),
              "Campo livre deve conter apenas dígitos: \"000000000000000000000000a\".");
    EXPECT_EQ(erroDe([] { NossoNumeroBradesco("09", "12O45"); }),
              "Nosso número deve conter apenas dígitos: \"0900000012O45\".");
    EXPECT_EQ(erroDe([] { MontaCampoLivreItau("12a4", "109", "1", "12345"); }),
              "Agência deve conter apenas dígitos: \"12a4\".");
    EXPECT_EQ(erroDe([&] { MontaCodigoBarras("2x7", f, QString(25, '0'), Money::fromInt(1)); }),
              "Código do banco deve conter apenas dígitos: \"2x7\".");
    // A wallet of the wrong width makes a free field that does not fit: refused, never a longer line.
    EXPECT_EQ(erroDe([&] { MontaCodigoBarras("341", f, MontaCampoLivreItau("1234", "1090", "1", "12345"), Money::fromInt(1)); }),
              "Campo livre inválido: deve ter 25 dígitos e tem 26.");
    EXPECT_EQ(erroDe([&] { MontaCodigoBarras(LayoutBradesco(), f, QString(25, '0'), Money::parse("100000000").value()); }),
              "Valor do boleto inválido: R$ 100.000.000,00 excede o máximo de R$ 99.999.999,99.");
    EXPECT_EQ(erroDe([] { MontaLinhaDigitavel("2379710210000015000123409000001234560012345"); }),
              "Código de barras inválido: deve ter 44 dígitos e tem 43.");
    EXPECT_EQ(erroDe([] { PontuaLinhaDigitavel("1234"); }), "Linha digitável inválida: deve ter 47 dígitos e tem 4.");
    EXPECT_EQ(erroDe([&] { MontaCodigoBarras(LayoutFinBoleto(), f, QString(25, '0'), Money::fromInt(1)); }),
              "Código do banco não informado para uFinBoleto.");
}

// The Itaú line of the slip being generated reads the account's digit from DM's slip data query.
class BoletoItau : public TesteComBanco {};

TEST_F(BoletoItau, LineReadsTheAccountDigitFromTheSlipQuery) {
    DM->qryGeraBoleto->setSql("SELECT ' 12345-6 ' AS cdContaCedente");
    DM->qryGeraBoleto->open();
    EXPECT_EQ(MontaLinhaDigitavelItau(QString("34192110800001234561091234567841234123451000")),
              "34191.09123 34567.841233 41234.560005 2 11080000123456");
    DM->qryGeraBoleto->setSql("SELECT '12345' AS cdContaCedente");
    DM->qryGeraBoleto->open();
    EXPECT_EQ(erroDe([] { MontaLinhaDigitavelItau(QString("34192110800001234561091234567841234123451000")); }),
              "Dígito da conta inválido: \"\" deve ter 1 dígito.");
}

}  // namespace
