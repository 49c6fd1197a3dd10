// Slip arithmetic and the banks: check digits, due-date factor, value field, each bank's nosso número,
// free field and agency/account text, bar code and digitable line, and the refusal of input that
// cannot become a valid slip.
#include "banking/Banco.h"

#include <gtest/gtest.h>

using namespace qrv;
using namespace qrv::boleto;

// googletest finds PrintTo by argument-dependent lookup in the namespace of the printed type.
// QString is in the global namespace, so this must stay outside the anonymous namespace below;
// inside it, failures would no longer print the quoted text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString fator(int a, int m, int d) { return CalculaFatorVencimento(QDate(a, m, d)); }

// The message of the ErroBoleto that `f` raises; empty when it raises nothing.
template <typename F>
QString erroDe(F f) {
    // Only ErroBoleto is turned into text. Another exception type passes through and fails the
    // running test, and an input that is wrongly accepted shows up as an empty string against the
    // expected message.
    try {
        f();
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return QString();
}

TEST(Boleto, WorkedExampleBradesco) {
    // BancoPorId gives a null pointer for an identifier it doesn't know, so the direct dereference
    // relies on 2 being registered.
    const Banco& bradesco = *BancoPorId(2);
    const ContaDoBoleto conta{.agencia = "1234-5", .conta = "0012345-6", .carteira = "09"};
    // The 25 digits are agency without its digit (1234), wallet (09), nosso número padded to 11
    // (00000123456), account without its digit (0012345) and a closing 0.
    const QString campoLivre = bradesco.campoLivre(conta, "123456");
    EXPECT_EQ(campoLivre, "1234090000012345600123450");
    const QString cb = bradesco.codigoBarras(fator(2025, 3, 15), campoLivre, Money::fromInt(150));
    // Bank 237, currency 9, check digit 7, factor 1021, value 0000015000, then the free field. The
    // digit covers the other 43 positions with weights 2 to 9 from the right: the sum is 433, 433
    // mod 11 is 4, and 11 - 4 = 7.
    EXPECT_EQ(cb, "23797102100000150001234090000012345600123450");
    EXPECT_EQ(MontaCodigoBarras("237", fator(2025, 3, 15), campoLivre, Money::fromInt(150)), cb);
    // The bank code may carry its own check digit: "237-2" must give the same 44 digits as "237",
    // so the suffix never reaches the bar code.
    EXPECT_EQ(MontaCodigoBarras("237-2", fator(2025, 3, 15), campoLivre, Money::fromInt(150)), cb);
    const QString linha = bradesco.linhaDigitavel(cb, conta);
    // The free field is split 5, 10 and 10 over the first three fields, each closed by a
    // modulus-10 digit. Field 1 is 2379 plus 12340, which gives 5. The bar code's check digit 7
    // then stands alone, before factor and value.
    EXPECT_EQ(linha, "23791.23405 90000.012345 56001.234501 7 10210000015000");
    EXPECT_EQ(linha, MontaLinhaDigitavel(cb));
    EXPECT_EQ(linha.size(), 54);
    QString digitos = linha;
    // Removing the 4 spaces and 3 dots from the 54 characters leaves the 47 digits
    // PontuaLinhaDigitavel demands, so this checks that punctuation can be taken off and put back
    // without loss.
    digitos.remove(' ').remove('.');
    EXPECT_EQ(PontuaLinhaDigitavel(digitos), linha);
    const NossoNumero nn = bradesco.nossoNumero(conta, "123456");
    // The digit is computed over wallet and number together, 0900000123456, with weights 2 to 7
    // repeating from the right: the sum is 140, the remainder 8, and 11 - 8 = 3.
    EXPECT_EQ(nn.exibicao, "0900000123456-3");
    EXPECT_EQ(nn.digito, "3");
    EXPECT_EQ(bradesco.agenciaConta("1234-5", "0012345-6"), "1234-5 / 0012345-6");
}

// The header's bank code: the banks' published codes with their digits, among them the remainders
// that give "0" (Caixa 10, Sicoob 11) and a code of leading zeros.
TEST(Boleto, BankCodeWithCheckDigit) {
    // The weights are 2, 3 and 4 from the right. For 237 that is 14 + 9 + 8 = 31, remainder 9,
    // digit 2. For 104 the sum 12 leaves 1, and the resulting 10 is written as 0.
    const std::pair<const char*, const char*> casos[] = {{"237", "237-2"}, {"001", "001-9"}, {"341", "341-7"},
                                                         {"033", "033-7"}, {"104", "104-0"}, {"756", "756-0"},
                                                         {"422", "422-7"}, {"336", "336-0"}};
    for (const auto& [codigo, esperado] : casos) EXPECT_EQ(CodigoDoBancoComDigito(codigo), esperado) << codigo;
    EXPECT_FALSE(erroDe([] { CodigoDoBancoComDigito("23A"); }).isEmpty());
}

// One slip per bank with made-up settings: free field, bar code with the bank's code and printed line.
TEST(Boleto, EachBankLayout) {
    struct Caso {
        // Held by reference so that the loop can compare addresses: each bank is one shared
        // object, and a lookup by identifier must return that same object.
        const Banco& banco;
        ContaDoBoleto conta;
        const char* sequencia;
        QDate vencimento;
        const char* valor;
        const char* campoLivre;
        const char* codigoBarras;
        const char* linha;
    };
    // The checks after the loop pick cases by index (0 Itaú, 1 BB, 2 Grafeno, 3 Sofisa), so new
    // cases belong at the end. The Grafeno and Sofisa dates sit on either side of the factor's
    // restart, 9999 and then 1000, and Sofisa also carries the largest value that fits.
    const std::vector<Caso> casos{
        // The account's own check digit "1" is the free field's: the Itaú line is then the ordinary one.
        {BancoItau(), {.agencia = "1234", .conta = "12345-1", .carteira = "109"}, "12345678", QDate(2025, 6, 10), "1234.56",
         "1091234567841234123451000", "34192110800001234561091234567841234123451000",
         "34191.09123 34567.841233 41234.510000 2 11080000123456"},
        {BancoBB(), {.agencia = "9999", .conta = "88888", .carteira = "17", .convenio = "1234567"}, "42", QDate(2024, 12, 31),
         "99.99", "0000001234567000000004217", "00191994700000099990000001234567000000004217",
         "00190.00009 01234.567004 00000.042176 1 99470000009999"},
        {BancoGrafeno(), {.agencia = "0001-9", .conta = "0098765-4", .carteira = "01"}, "777", QDate(2025, 2, 21), "1",
         "0001000098765400000000777", "31096999900000001000001000098765400000000777",
         "31090.00103 00098.765407 00000.007773 6 99990000000100"},
        {BancoSofisa(), {.agencia = "0456", .conta = "1234567"}, "31415", QDate(2025, 2, 22), "99999999.99",
         "0456121123456700000314156", "63797100099999999990456121123456700000314156",
         "63790.45617 21123.456705 00003.141561 7 10009999999999"},
    };
    for (const Caso& c : casos) {
        // All banks share the assertions below, so the trace is what tells which bank failed.
        SCOPED_TRACE(c.banco.unidade().toStdString());
        const QString campoLivre = c.banco.campoLivre(c.conta, c.sequencia);
        EXPECT_EQ(campoLivre, c.campoLivre);
        // The parsed amount is dereferenced without a check, so each valor in the table must be
        // text that Money::parse accepts.
        const QString cb = c.banco.codigoBarras(CalculaFatorVencimento(c.vencimento), campoLivre, *Money::parse(c.valor));
        EXPECT_EQ(cb, c.codigoBarras);
        EXPECT_EQ(c.banco.linhaDigitavel(cb, c.conta), c.linha);
        EXPECT_EQ(BancoPorId(c.banco.idBanco()), &c.banco);
    }
    const NossoNumero bb = BancoBB().nossoNumero(casos[1].conta, "42");
    // BB's number is the 7-digit agreement (convenio) followed by the sequence padded to 10, 17
    // digits in all. The free field holds the same run between six zeros and the wallet 17.
    EXPECT_EQ(bb.exibicao, "12345670000000042");
    EXPECT_TRUE(bb.digito.isEmpty());
    // The displayed text already ends in its check digit, 31415 followed by 6, with no hyphen. The
    // same 11 digits close the free field.
    EXPECT_EQ(BancoSofisa().nossoNumero(casos[3].conta, "31415").exibicao, "00000314156");
    EXPECT_EQ(BancoGrafeno().nossoNumero(casos[2].conta, "777").exibicao, "00000000777-7");
    // Itaú: wallet, "/", the nosso número (8), "-" and the free field's first digit.
    const NossoNumero itau = BancoItau().nossoNumero(casos[0].conta, "12345678");
    // The 4 is the modulus-10 digit over agency, account, wallet and number, 1234 12345 109
    // 12345678: the digit sum is 86, and 4 completes it to 90.
    EXPECT_EQ(itau.exibicao, "109/12345678-4");
    EXPECT_EQ(itau.digito, "4");
}

TEST(Boleto, ItauLineTakesTheAccountDigitOfTheSettings) {
    const QString cb = "34192110800001234561091234567841234123451000";
    // With the free field's own digit the Itaú line is the ordinary one; another digit changes field 3.
    EXPECT_EQ(MontaLinhaDigitavelItau(cb, "1"), MontaLinhaDigitavel(cb));
    // The account digit is the seventh digit of field 3, so 4123451000 becomes 4123456000. The
    // field's modulus-10 sum rises from 20 to 25 and its check digit from 0 to 5. The other
    // fields, including the bar code's own check digit 2, stay as they were.
    EXPECT_EQ(MontaLinhaDigitavelItau(cb, "6"), "34191.09123 34567.841233 41234.560005 2 11080000123456");
    // Length is checked before content: an empty digit gets the length message, while "X" has the
    // right length and gets the digits-only message.
    EXPECT_EQ(erroDe([&] { MontaLinhaDigitavelItau(cb, ""); }),
              "Dígito da conta inválido: \"\" deve ter 1 dígito.");
    EXPECT_EQ(erroDe([&] { MontaLinhaDigitavelItau(cb, "X"); }),
              "Dígito da conta deve conter apenas dígitos: \"X\".");
    // The Itaú bank reads the digit from the account setting: its seventh character once trimmed.
    for (const Banco* itau : {&BancoItau(), &BancoItauApi()}) {
        EXPECT_EQ(itau->linhaDigitavel(cb, {.conta = " 12345-6 "}), "34191.09123 34567.841233 41234.560005 2 11080000123456");
        // Without a hyphen and digit the setting has no seventh character, so the digit is empty
        // and the line is refused instead of being built with a guessed one.
        EXPECT_EQ(erroDe([&] { itau->linhaDigitavel(cb, {.conta = "12345"}); }),
                  "Dígito da conta inválido: \"\" deve ter 1 dígito.");
    }
}

// The cemetery's own Bradesco account (6): Bradesco's free field and digit, a slash after the wallet
// in the display text.
TEST(Boleto, OwnBradescoAccountDisplaysTheWalletApart) {
    EXPECT_EQ(BancoPorId(6), &BancoBradescoQuorvanel());
    EXPECT_EQ(BancoPorId(5), &BancoSantander());
    EXPECT_EQ(BancoPorId(7), &BancoSantanderQuorvanel());
    EXPECT_EQ(BancoPorId(13), &BancoSafra());
    EXPECT_EQ(BancoPorId(15), &BancoC6());
    const ContaDoBoleto conta{.agencia = "1234-5", .conta = "0012345-6", .carteira = "09"};
    const NossoNumero proprio = BancoBradescoQuorvanel().nossoNumero(conta, "123");
    const NossoNumero adm = BancoBradesco().nossoNumero(conta, "123");
    EXPECT_TRUE(proprio.exibicao.startsWith("09/00000000123-")) << proprio.exibicao.toStdString();
    // mid(2) drops the two wallet digits from Bradesco's text. The rest, padded number and check
    // digit alike, must be identical, so the two banks differ only in the slash.
    EXPECT_EQ(proprio.exibicao, "09/" + adm.exibicao.mid(2));
    EXPECT_EQ(BancoBradescoQuorvanel().campoLivre(conta, "123"), BancoBradesco().campoLivre(conta, "123"));
}

// The REST route's accounts: Itaú (2 to 4), BMP (5), BV (6) and QI (7), the last three also by their
// bank identifiers 26 to 28.
TEST(Boleto, TheRestRoutesAccounts) {
    // Account numbers and bank identifiers are separate series: 2 is Itaú here but Bradesco in
    // BancoPorId, and 26 is BMP there but no account here. Passing one where the other is expected
    // can select a different bank without an error.
    EXPECT_EQ(BancoDaConta(2), &BancoItauApi());
    EXPECT_EQ(BancoDaConta(4), &BancoItauApi());
    EXPECT_EQ(BancoDaConta(5), &BancoBmp());
    EXPECT_EQ(BancoDaConta(6), &BancoBv());
    EXPECT_EQ(BancoDaConta(7), &BancoQi());
    EXPECT_EQ(BancoPorId(26), &BancoBmp());
    EXPECT_EQ(BancoPorId(27), &BancoBv());
    EXPECT_EQ(BancoPorId(28), &BancoQi());
    for (int semRota : {0, 1, 8, 99, -2}) EXPECT_EQ(BancoPorId(semRota), nullptr) << semRota;
    for (int outra : {0, 1, 8, 26}) EXPECT_EQ(BancoDaConta(outra), nullptr) << outra;

    const ContaDoBoleto conta{.agencia = "1234-5", .conta = "0012345-6", .carteira = "09"};
    // BMP and QI: the nosso número (11) with its modulus-11 digit, and Bradesco's free field.
    for (const Banco* b : {&BancoBmp(), &BancoQi()}) {
        // The wallet isn't displayed but still enters the digit: 09 followed by the number gives
        // 3, just as in Bradesco's own text.
        EXPECT_EQ(b->nossoNumero(conta, "123456").exibicao, "00000123456-3");
        // With wallet 09 the weighted sum is 63 + 4 = 67, remainder 1. The digit would be 10,
        // which is written as "P", so the digit can't be treated as a number.
        EXPECT_EQ(b->nossoNumero(conta, "2").exibicao, "00000000002-P");
        EXPECT_EQ(b->campoLivre(conta, "123456"), BancoBradesco().campoLivre(conta, "123456"));
        // The bank's code comes with the account.
        const QString campoLivre = b->campoLivre(conta, "123456");
        // These banks take the code as a fourth argument. Leaving it out is an error for BMP, as
        // the last test shows.
        EXPECT_EQ(b->codigoBarras(fator(2025, 3, 15), campoLivre, Money::fromInt(150), "274"),
                  MontaCodigoBarras("274", fator(2025, 3, 15), campoLivre, Money::fromInt(150)));
    }
    // BV: the bank composes the bar code; the nosso número has no digit.
    EXPECT_EQ(BancoBv().nossoNumero(conta, "42").exibicao, "0000000042");
    EXPECT_TRUE(BancoBv().nossoNumero(conta, "42").digito.isEmpty());
    // An empty free field is the expected result here, not a failure, so callers mustn't try to
    // build a bar code from it.
    EXPECT_TRUE(BancoBv().campoLivre(conta, "42").isEmpty());
}

TEST(Boleto, DueDateFactorAroundItsEdges) {
    struct Caso { QDate data; const char* fator; };
    // The factor counts days from 07/10/1997. After 9999 on 21/02/2025 it restarts at 1000, not
    // 0000, so 15/03/2025, 21 days after the restart, gives 1021. Factors from 1000 up therefore
    // stand for two dates each.
    const std::vector<Caso> casos{
        {QDate(1997, 10, 7), "0000"}, {QDate(1997, 10, 8), "0001"}, {QDate(2000, 7, 3), "1000"},
        {QDate(2024, 12, 31), "9947"}, {QDate(2025, 2, 20), "9998"}, {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"}, {QDate(2025, 2, 23), "1001"}, {QDate(2025, 3, 15), "1021"},
        {QDate(2049, 10, 12), "9998"}, {QDate(2049, 10, 13), "9999"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CalculaFatorVencimento(c.data), c.fator) << c.data.toString().toStdString();
    EXPECT_EQ(erroDe([] { fator(1997, 10, 6); }),
              "Data de vencimento inválida: 06/10/1997 está fora do intervalo de 07/10/1997 a 13/10/2049.");
    // The second run ends at 9999 on 13/10/2049. There is no further restart, so the next day is
    // refused.
    EXPECT_EQ(erroDe([] { fator(2049, 10, 14); }),
              "Data de vencimento inválida: 14/10/2049 está fora do intervalo de 07/10/1997 a 13/10/2049.");
    // A null date gets its own message, asking for the date instead of reporting one out of range.
    EXPECT_EQ(erroDe([] { CalculaFatorVencimento(QDate()); }),
              "Data de vencimento inválida: informe a data de vencimento do boleto.");
}

TEST(Boleto, ValueField) {
    struct Caso { const char* valor; const char* campo; };
    // The field is the amount in cents, padded to 10 digits. Half a cent rounds up (0.005 gives
    // 1), and rounding happens once: 12.3449 gives 1234, where going through 12.345 first would
    // give 1235.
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
    // The three inputs cover the special remainders and an ordinary one: sum 67 leaves 1 and gives
    // "P", sum 77 leaves 0 and gives "0", sum 140 leaves 8 and gives 11 - 8 = 3.
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000000002"), "P");
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000000007"), "0");
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000123456"), "3");
    // RestoUm::Zero changes only the remainder 1 case, from "P" to "0"; the ordinary result on the
    // next line stays 3.
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000000002", RestoUm::Zero), "0");
    EXPECT_EQ(CalculaModulo11NossoNumero("0900000123456", RestoUm::Zero), "3");

    struct Caso { const char* digitos; const char* dv; };
    // Weights alternate 2 and 1 from the right and the digits of each product are added: 9 gives
    // 18, then 1 + 8 = 9, so the check digit is 1. A sum that is already a multiple of ten, or an
    // empty text, gives 0 and never 10.
    const std::vector<Caso> modulo10{
        {"0000000000", "0"}, {"", "0"}, {"237912340", "5"}, {"9", "1"}, {"5", "9"}, {"123412345", "1"},
    };
    for (const Caso& c : modulo10) EXPECT_EQ(CalculaModulo10(c.digitos), c.dv) << c.digitos;
}

// Every result of the general check digit, one input per remainder of 11 (0, 1 and 10 all give "1").
TEST(Boleto, GeneralCheckDigitEveryValue) {
    struct Caso { const char* resto; const char* digitos43; const char* dv; };
    // Each input is a bar code without its check digit, 43 digits. The result is 11 minus the
    // remainder, so 2 gives 9 and 9 gives 2. Remainders 0 and 1 would give 11 and 10, which don't
    // fit one position, and become 1, the value remainder 10 gives anyway.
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
    // A setting without a hyphen is valid and simply has no digit; its last figure isn't taken as
    // one.
    EXPECT_TRUE(SeparaDigito("1234").digito.isEmpty());
    EXPECT_EQ(SeparaDigito("1234-5").numero, "1234");
    EXPECT_EQ(SeparaDigito("1234-5").digito, "5");
    struct Caso { const Banco& banco; const char* texto; };
    const std::vector<Caso> casos{
        {BancoBmp(), "1234/0012345-"},   // a longer text keeps its first characters
        {BancoItauApi(), "1234/0012345-"},
        {BancoItau(), "1234/0012345"},
        {BancoBradesco(), "1234-5 / 0012345-6"},
        {BancoGrafeno(), "1234-5 / 0012345-6"},
        {BancoBB(), "1234-5/0012345"},
        {BancoSofisa(), "1234-5/0012345"},
        {BancoBv(), "1234-5/0012345-6"},
        {BancoQi(), "1234-5/0012345-6"},
    };
    // Every bank gets the same two settings, so the differences in spacing, agency digit and
    // account digit come from the bank alone. The expected text is streamed to identify the
    // failing row.
    for (const Caso& c : casos) EXPECT_EQ(c.banco.agenciaConta("1234-5", "0012345-6"), c.texto) << c.texto;
    // Short settings are padded with zeros to 6 characters for the agency and 7 for the account.
    // The hyphen counts towards the width, which is why "1234-5" needs no padding above.
    EXPECT_EQ(BancoBB().agenciaConta("12", "345"), "000012/0000345");
}

TEST(Boleto, BadInputIsRefusedNamingTheField) {
    const QString f = fator(2025, 3, 15);
    // Messages quote the value as it stands when checked, not as typed. Here the agency has
    // already lost its "-5"; for Grafeno below, only the hyphen has gone from the account.
    EXPECT_EQ(erroDe([] { BancoBradesco().campoLivre({.agencia = "12A4-5", .conta = "1", .carteira = "09"}, "1"); }),
              "Agência deve conter apenas dígitos: \"12A4\".");
    EXPECT_EQ(erroDe([] { BancoGrafeno().campoLivre({.agencia = "1", .conta = "12-X", .carteira = "09"}, "1"); }),
              "Conta deve conter apenas dígitos: \"12X\".");
    // The wallet isn't trimmed: a trailing space counts as a character that is not a digit.
    EXPECT_EQ(erroDe([] { BancoBB().campoLivre({.agencia = "1", .conta = "1", .carteira = "1 "}, "1"); }),
              "Carteira deve conter apenas dígitos: \"1 \".");
    EXPECT_EQ(erroDe([] { BancoSofisa().campoLivre({.agencia = "1", .conta = "123456-"}, "1"); }),
              "Conta deve conter apenas dígitos: \"123456-\".");
    // 24 zeros and a letter make the right length of 25, so only the digits check can refuse this
    // one.
    EXPECT_EQ(erroDe([&] { MontaCodigoBarras("237", f, QString(24, '0') + "a", Money::fromInt(1)); }),
              "Campo livre deve conter apenas dígitos: \"000000000000000000000000a\".");
    // The text contains a letter O, not a zero. Wallet and padding are already in place when the
    // check runs, and the empty agency and account don't matter for this number.
    EXPECT_EQ(erroDe([] { BancoBradesco().nossoNumero({.carteira = "09"}, "12O45"); }),
              "Nosso número deve conter apenas dígitos: \"0900000012O45\".");
    EXPECT_EQ(erroDe([] { BancoItau().campoLivre({.agencia = "12a4", .conta = "12345", .carteira = "109"}, "1"); }),
              "Agência deve conter apenas dígitos: \"12a4\".");
    EXPECT_EQ(erroDe([&] { MontaCodigoBarras("2x7", f, QString(25, '0'), Money::fromInt(1)); }),
              "Código do banco deve conter apenas dígitos: \"2x7\".");
    // A wallet of the wrong width makes a free field that does not fit: refused, never a longer line.
    EXPECT_EQ(erroDe([&] {
                  const Banco& itau = BancoItau();
                  // With wallet 1090 the parts add up to 4 + 8 + 1 + 4 + 5 + 1 + 3 = 26.
                  // campoLivre itself doesn't refuse this; the length is caught when the bar code
                  // is built.
                  itau.codigoBarras(f, itau.campoLivre({.agencia = "1234", .conta = "12345", .carteira = "1090"}, "1"),
                                    Money::fromInt(1));
              }),
              "Campo livre inválido: deve ter 25 dígitos e tem 26.");
    EXPECT_EQ(erroDe([&] { BancoBradesco().codigoBarras(f, QString(25, '0'), Money::parse("100000000").value()); }),
              "Valor do boleto inválido: R$ 100.000.000,00 excede o máximo de R$ 99.999.999,99.");
    // This is the worked example's bar code without its last digit. A short code must be refused,
    // because the line is cut from it by position.
    EXPECT_EQ(erroDe([] { MontaLinhaDigitavel("2379710210000015000123409000001234560012345"); }),
              "Código de barras inválido: deve ter 44 dígitos e tem 43.");
    EXPECT_EQ(erroDe([] { PontuaLinhaDigitavel("1234"); }), "Linha digitável inválida: deve ter 47 dígitos e tem 4.");
    EXPECT_EQ(erroDe([&] { BancoBmp().codigoBarras(f, QString(25, '0'), Money::fromInt(1)); }),
              "Código do banco não informado para uFinBoleto.");
}

}  // namespace
