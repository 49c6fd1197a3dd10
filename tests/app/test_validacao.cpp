// Validators of documents, contacts, dates and times.
#include "app/GeralValidacao.h"

#include <gtest/gtest.h>

namespace {
// One text and the verdict expected of it, for the validators that take a single argument; Data
// and Hora declare their own row because they also take obrigatoria.
struct CasoTexto {
    const char* texto;
    bool esperado;
};
}  // namespace

// Each check digit is 11 minus the weighted sum modulo 11, or 0 when the remainder is below 2. For
// 529982247 the weights 10 to 2 give 295, remainder 9, digit 2; with that digit appended, weights
// 11 to 2 give 347, remainder 6, digit 5. The rejected variants spoil one digit at a time, so each
// check is exercised separately.
TEST(Validacao, CPF) {
    const CasoTexto casos[] = {
        {"52998224725", true}, {"11144477735", true},
        {"10000000108", true},   // first check digit 0 (remainder below 2)
        {"10000000280", true},   // second check digit 0
        {"52998224715", false}, {"52998224726", false}, {"10000000118", false},
        {"11111111111", false},  // check digits fit, but all equal
        {"00000000000", false},
        {"529.982.247-25", false},  // callers strip the mask first
        {"5299822472", false}, {"529982247250", false}, {"", false}, {"5299822472a", false},
    };
    for (const CasoTexto& c : casos) EXPECT_EQ(ValidaCPF(c.texto), c.esperado) << c.texto;
}

// Unlike ValidaCPF, this one accepts masked text. Letters weigh in as their character code minus
// 48, so A counts 17: 12ABC34501DE sums to 459, remainder 8, digit 3, and then 424, remainder 6,
// digit 5. The last row has only 13 characters once its punctuation is dropped.
TEST(Validacao, CNPJ) {
    const CasoTexto casos[] = {
        {"11222333000181", true}, {"11444777000161", true},
        {"10000000000307", true},  // first check digit 0
        {"10000000000650", true},  // second check digit 0
        {"11222333000182", false}, {"11222333000191", false}, {"11444777000171", false},
        {"00000000000000", false}, {"77777777777777", false},
        {"1122233300018", false}, {"", false},
        // Punctuation as typed or masked is dropped; letters and digits are kept.
        {"11.222.333/0001-81", true}, {"12.ABC.345/01DE-35", true}, {"12.ABC.345/01DE-36", false},
        {"12 ABC 345 01DE 35", true}, {"12.ABC.345/01D-35", false},
    };
    for (const CasoTexto& c : casos) EXPECT_EQ(ValidaCNPJ(c.texto), c.esperado) << c.texto;
}

// The rejected rows pin the limits: no empty part between dots, no hyphen at either end of a
// domain label, and a final label of more than one character without digits. The trailing newline
// row matters because a pattern ending in a plain $ would let it through.
TEST(Validacao, Email) {
    const CasoTexto casos[] = {
        {"fulano@exemplo.com.br", true}, {"Fulano.De-Tal+x@Sub.Exemplo.COM", true},
        {"o'neil{1}@x-y.org", true}, {"a_b|c`d~e@x9.info", true},
        {"a@b.c", false}, {"a..b@x.com", false}, {".a@x.com", false}, {"a.@x.com", false},
        {"a@-x.com", false}, {"a@x-.com", false}, {"a@x", false}, {"a b@x.com", false},
        {"", false}, {"a@x.com\n", false}, {"\xc3\xa7@x.com", false}, {"a@x.co1", false},
        {"a@x.com.", false}, {"a@@x.com", false}, {"@x.com", false},
    };
    // Decoding as UTF-8 turns the two bytes \xc3\xa7 into the single letter ç, so that row tests a
    // non-ASCII letter.
    for (const CasoTexto& c : casos) EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

// A valid number is exactly 11 bare digits: two area code digits, neither of them 0, then a 9,
// then a digit other than 0. A masked number is refused.
TEST(Validacao, Celular) {
    const CasoTexto casos[] = {
        {"11987654321", true}, {"99912345678", true},
        {"01987654321", false},  // area code starting with 0
        {"10987654321", false},  // area code with 0
        {"11887654321", false},  // no leading 9
        {"11907654321", false},  // 0 right after the 9
        {"1198765432", false}, {"119876543210", false}, {"", false}, {"(11) 98765-4321", false},
    };
    for (const CasoTexto& c : casos) EXPECT_EQ(ValidaCelular(c.texto), c.esperado) << c.texto;
}

// A mask with nothing typed counts as empty, so obrigatoria alone decides it; a half-filled one
// fails either way. A time by itself also passes as a date, and so does a date followed by a time.
TEST(Validacao, Data) {
    struct Caso { const char* texto; bool obrigatoria; bool esperado; };
    const Caso casos[] = {
        {"10/05/2024", true, true}, {"1/5/2024", true, true}, {"10/05/24", true, true},
        {"29/02/2024", true, true}, {"29/02/2023", true, false}, {"31/02/2024", true, false},
        {"31/04/2024", true, false}, {"00/05/2024", true, false}, {"10/13/2024", true, false},
        {"  /  /    ", false, true}, {"  /  /    ", true, false}, {"", false, true}, {"", true, false},
        {"12/  /    ", false, false}, {"12/  /    ", true, false},
        {"10:30", true, true}, {"25:00", true, false},
        {"10/05/2024 14:30", true, true}, {"10/05/2024 14:30:59", true, true}, {"10/05/2024 24:00", true, false},
        {" 10/05/2024 ", true, true}, {"2024-05-10", true, false}, {"05/10/2024x", true, false},
        {"10/05", true, false}, {"hoje", true, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValidaData(c.texto, c.obrigatoria), c.esperado) << c.texto << ' ' << c.obrigatoria;
}

// The blank mask follows the same rule as in Data, but the reverse mix does not hold: a text
// containing a date is never a valid time here. Seconds are optional.
TEST(Validacao, Hora) {
    struct Caso { const char* texto; bool obrigatoria; bool esperado; };
    const Caso casos[] = {
        {"10:30", true, true}, {"9:05", true, true}, {"23:59:59", true, true}, {"00:00", true, true},
        {"24:00", true, false}, {"10:60", true, false}, {"10:30:60", true, false}, {"1030", true, false},
        {"10/05/2024", true, false}, {"10/05/2024 10:30", true, false},
        {"  :  ", false, true}, {"  :  ", true, false}, {"", false, true}, {"10:  ", false, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValidaHora(c.texto, c.obrigatoria), c.esperado) << c.texto << ' ' << c.obrigatoria;
}

// Digits weigh 1 and 3 alternately from the left, and the result completes the sum to a multiple
// of ten: 400638133393 gives 20 + 3 * 23 = 89, hence 1. A sum of 0 must yield 0, not 10.
TEST(Validacao, DigitoEan13) {
    EXPECT_EQ(Digito("400638133393"), "1");
    EXPECT_EQ(Digito("4006381333931"), "1");  // only the first 12 digits count
    EXPECT_EQ(Digito("789100000000"), "7");
    EXPECT_EQ(Digito("000000000000"), "0");
    EXPECT_THROW(Digito("12345"), std::invalid_argument);
}
