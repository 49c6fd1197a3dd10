// Amounts in words, and the age on the server's date.
#include "app/GeralValidacao.h"
#include "platform/core/Extenso.h"
#include "support/TesteComBanco.h"

using qrv::Money;

// Checks the text for each amount, including how groups are joined. The last non-zero group takes
// "e" when it is below 100 or a whole hundred, as in "mil e duzentos"; otherwise a comma precedes
// it, as in "mil, duzentos e cinquenta".
TEST(Extenso, ValorPorExtenso) {
    // The amount is in whole centavos, so 125075 stands for R$ 1.250,75.
    struct Caso { int64_t centavos; const char* esperado; };
    // "de" comes before "reais" only when nothing is left below the million: 100000000 gives "um
    // milhão de reais", but 100000100 gives "um milhão e um reais".
    const Caso casos[] = {
        {0, "zero"},
        {1, "um centavo"},
        {50, "cinquenta centavos"},
        {99, "noventa e nove centavos"},
        {100, "um real"},
        {101, "um real e um centavo"},
        {225, "dois reais e vinte e cinco centavos"},
        {1400, "quatorze reais"},
        {1700, "dezessete reais"},
        {10000, "cem reais"},
        {10100, "cento e um reais"},
        {11000, "cento e dez reais"},
        {100000, "mil reais"},
        {100100, "mil e um reais"},
        {120000, "mil e duzentos reais"},
        {125075, "mil, duzentos e cinquenta reais e setenta e cinco centavos"},
        {2100000, "vinte e um mil reais"},
        {100000000, "um milhão de reais"},
        {200000010, "dois milhões de reais e dez centavos"},
        {150000000, "um milhão e quinhentos mil reais"},
        {100000100, "um milhão e um reais"},
        {100010000, "um milhão e cem reais"},
        {123456789, "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        {300000000000, "três bilhões de reais"},
        {100000000000000, "um trilhão de reais"},
        {-500, "menos cinco reais"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(valorPorExtenso(Money::fromCents(c.centavos)), QString::fromUtf8(c.esperado)) << c.centavos;
    // Amounts are taken to the nearest centavo first.
    EXPECT_EQ(valorPorExtenso(Money::fromUnits(9999)), "um real");
    // A unit is a ten-thousandth of a real, so 149 units are 1.49 centavos and round down to 1,
    // while the 9999 above are 99.99 centavos and round up to a full real.
    EXPECT_EQ(valorPorExtenso(Money::fromUnits(149)), "um centavo");
}

TEST(Extenso, LimiteDe999Trilhoes) {
    // Reais and centavos go in as separate numbers because this amount, counted in
    // ten-thousandths, would not fit a signed 64-bit integer.
    EXPECT_EQ(qrv::extensoEmReais(999999999999999ULL, 99),
              QString::fromUtf8("novecentos e noventa e nove trilhões, novecentos e noventa e nove bilhões, "
                                "novecentos e noventa e nove milhões, novecentos e noventa e nove mil, "
                                "novecentos e noventa e nove reais e noventa e nove centavos"));
    // One real more needs a sixteenth digit. The refusal comes back as the text itself, not as an
    // exception.
    EXPECT_EQ(qrv::extensoEmReais(1000000000000000ULL, 0), QString::fromUtf8("Erro: valor superior a 999 trilhões."));
    // Close to the top of the unsigned 64-bit range, where a multiplication inside the check could
    // wrap round to a small number and pass.
    EXPECT_EQ(qrv::extensoEmReais(18000000000000000000ULL, 5), QString::fromUtf8("Erro: valor superior a 999 trilhões."));
    // The largest amount the fixed-point type holds is still written in words.
    EXPECT_EQ(valorPorExtenso(Money::fromInt(922000000000000)),
              QString::fromUtf8("novecentos e vinte e dois trilhões de reais"));
}

TEST(Extenso, NumeroEHoraPorExtenso) {
    struct Numero { uint64_t n; const char* esperado; };
    const Numero numeros[] = {
        {0, "zero"}, {1, "um"}, {2, "dois"}, {16, "dezesseis"}, {21, "vinte e um"}, {100, "cem"},
        {101, "cento e um"}, {1000, "mil"}, {1001, "mil e um"}, {2500, "dois mil e quinhentos"},
        {1000000, "um milhão"}, {3000000, "três milhões"},
    };
    for (const Numero& c : numeros) EXPECT_EQ(qrv::numeroPorExtenso(c.n), QString::fromUtf8(c.esperado)) << c.n;

    struct Hora { int h, m; const char* esperado; };
    // Hours are feminine and minutes masculine: 21:00 has "vinte e uma", 12:21 has "vinte e um".
    // Zero hours take the singular, and zero minutes are left out.
    const Hora horas[] = {
        {0, 0, "zero hora"}, {1, 0, "uma hora"}, {1, 1, "uma hora e um minuto"}, {2, 2, "duas horas e dois minutos"},
        {14, 30, "quatorze horas e trinta minutos"}, {21, 0, "vinte e uma horas"},
        {22, 45, "vinte e duas horas e quarenta e cinco minutos"}, {12, 21, "doze horas e vinte e um minutos"},
    };
    for (const Hora& c : horas)
        EXPECT_EQ(qrv::horaPorExtenso(QTime(c.h, c.m)), QString::fromUtf8(c.esperado)) << c.h << ":" << c.m;
    // An invalid time gives empty text.
    EXPECT_EQ(qrv::horaPorExtenso(QTime()), QString());
}

class Idade : public TesteComBanco {};

TEST_F(Idade, CalcularIdadeNaDataDoServidor) {
    struct Caso { QDate nascimento; QDateTime agora; int anos; };
    // Someone born on 29 February turns a year older on 1 March in a common year: still 22 on
    // 28/02/2023, 23 the day after.
    const Caso casos[] = {
        {QDate(1990, 5, 10), QDateTime(QDate(2024, 5, 9), QTime(23, 59)), 33},  // the day before the birthday
        {QDate(1990, 5, 10), QDateTime(QDate(2024, 5, 10), QTime(0, 1)), 34},
        {QDate(1990, 5, 10), QDateTime(QDate(2024, 12, 31), QTime(12, 0)), 34},
        {QDate(1990, 5, 10), QDateTime(QDate(2024, 4, 30), QTime(12, 0)), 33},
        {QDate(2000, 2, 29), QDateTime(QDate(2023, 2, 28), QTime(12, 0)), 22},
        {QDate(2000, 2, 29), QDateTime(QDate(2023, 3, 1), QTime(12, 0)), 23},
        {QDate(2000, 2, 29), QDateTime(QDate(2024, 2, 29), QTime(12, 0)), 24},
    };
    for (const Caso& c : casos) {
        // The clock has to be set before the call, since the age is counted up to this moment and
        // not to the machine's date.
        defineAgora(c.agora);
        // The birth carries 08:00, yet at 00:01 on the birthday the age is already 34, so only the
        // dates may be compared.
        EXPECT_EQ(objLocal->CalcularIdade(QDateTime(c.nascimento, QTime(8, 0))), c.anos)
            << c.nascimento.toString(Qt::ISODate).toStdString() << " em " << c.agora.toString(Qt::ISODate).toStdString();
    }
}
