// Formatting and conversion of values: numbers and amounts, padding, names, nulls, dates for SQL.
#include "app/GeralValidacao.h"
#include "platform/core/Variantes.h"

#include <QDateTime>
#include <gtest/gtest.h>

using qrv::Money;

// Results are compared in units of a ten-thousandth, which keeps floating-point error out of the
// test: 1234.56 is 12345600 units.
TEST(Formatacao, ConverteStrToFloat) {
    struct Caso { const char* texto; int64_t unidades; };
    // The dot only groups thousands and the comma marks decimals, so "1.000" is one thousand,
    // 10000000 units. The percent sign is dropped without dividing: "50%" gives 50. Text with no
    // digits left, such as "R$ ", counts as zero.
    const Caso casos[] = {
        {"R$ 1.234,56", 12345600}, {"50%", 500000}, {"", 0}, {"R$ ", 0}, {"12,5", 125000},
        {"-3,75", -37500}, {"1.000", 10000000}, {"R$ 1.000.000,01", 10000000100}, {" 7 ", 70000},
        {"2,5%", 25000},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConverteStrToFloat(QString::fromUtf8(c.texto)).units(), c.unidades) << c.texto;
    // Text that still isn't a number once the symbol is gone throws, unlike empty text, which
    // gives zero.
    for (const char* ruim : {"abc", "1,2,3", "R$ 12x", "--1"})
        EXPECT_THROW(ConverteStrToFloat(ruim), std::invalid_argument) << ruim;
}

TEST(Formatacao, CompletaString) {
    struct Caso { const char* texto; int qtd; char c; bool direita; const char* esperado; };
    // With direita true the filler goes on the right, otherwise on the left. Text that is too long
    // keeps its first characters whichever side is chosen: "ABCDEF" cut to 4 is "ABCD" both times.
    // A zero or negative length gives empty text.
    const Caso casos[] = {
        {"123", 6, '0', false, "000123"}, {"AB", 4, ' ', true, "AB  "}, {"ABCDEF", 4, 'x', true, "ABCD"},
        {"ABCDEF", 4, 'x', false, "ABCD"}, {"abc", 0, '0', true, ""}, {"abc", -2, '0', false, ""},
        {"", 3, '*', true, "***"}, {"abc", 3, '0', false, "abc"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CompletaString(c.texto, c.qtd, QChar(c.c), c.direita), c.esperado) << c.texto << ' ' << c.qtd;
}

// The flag decides about blanks and symbols: true turns each into an underscore, false leaves
// them. Accents are removed either way.
TEST(Formatacao, TrocaCaracterEspecialESafeName) {
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    EXPECT_EQ(TrocaCaracterEspecial(u("Ação #1.pdf"), true), "Acao__1.pdf");
    EXPECT_EQ(TrocaCaracterEspecial(u("Ação #1.pdf"), false), "Acao #1.pdf");
    EXPECT_EQ(TrocaCaracterEspecial(u("ÁÀÃÂÄ éÊ íÌ óÕ úÜ çÇ ñÑ ª º ï"), false), "AAAAA eE iI oO uU cC nN a o i");
    // Each symbol gives its own underscore, with no runs merged, and the dot before the extension
    // stays.
    EXPECT_EQ(TrocaCaracterEspecial(u("Relatório (final)!<v2>&{x}[y]?;:,|~^´¨\"`*=+@$%.pdf"), true),
              u("Relatorio__final___v2___x__y__________________.pdf"));
    // These letters and signs have no plain counterpart in the table, not even "ý", so 15
    // characters give 15 underscores.
    EXPECT_EQ(TrocaCaracterEspecial(u("æÆø£Øƒ¿®½¼ßµþýÝ"), true), "_______________");
    // Not a special character of the table: stays.
    EXPECT_EQ(TrocaCaracterEspecial(u("a/b\\c-d_e.f"), true), "a/b\\c-d_e.f");

    EXPECT_EQ(NomeDeArquivoSeguro(u("Ação #1.pdf")), "Acao__1.pdf");
    // Names that would lead out of the folder they are joined to. The loop checks what must hold
    // for the result, not its exact text.
    for (const char* perigoso : {"../../etc/passwd", "..\\..\\Windows\\x.ini", "a/../b.pdf", "a...b.pdf", "..", "x/y"}) {
        const QString n = NomeDeArquivoSeguro(u(perigoso));
        EXPECT_FALSE(n.contains('/') || n.contains('\\') || n.contains("..")) << perigoso << " -> " << n.toStdString();
        // An empty name joined to a folder would point at the folder itself, so even ".." has to
        // leave something.
        EXPECT_FALSE(n.isEmpty()) << perigoso;
    }
    // Single dots inside a name are harmless and stay.
    EXPECT_EQ(NomeDeArquivoSeguro("nota.fiscal.pdf"), "nota.fiscal.pdf");
}

TEST(Formatacao, TextosDiversos) {
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    EXPECT_EQ(RetornaNumeros("529.982.247-25"), "52998224725");
    // The superscript two is dropped: only ordinary digits are kept.
    EXPECT_EQ(RetornaNumeros(u("(11) 9 8765-4321 ramal ²")), "11987654321");
    EXPECT_EQ(RemoveCaractereEsquerda("000120", '0'), "120");
    // Text made up only of the removed character ends up empty; no last zero is kept.
    EXPECT_EQ(RemoveCaractereEsquerda("0000", '0'), "");
    EXPECT_EQ(RemoveAcento(u("Ação Érica Müller ª º")), "Acao Erica Muller a o");
    // A character with no plain form becomes a question mark, one for each.
    EXPECT_EQ(RemoveAcento(u("€ 10 → ok")), "? 10 ? ok");
    // Accented letters are replaced here, not stripped: "ç" and "ã" each become an underscore,
    // giving "A__o".
    EXPECT_EQ(AjustaStringParaURL(u("Ação 1/2_x-y.pdf")), "A__o_1_2_x-y.pdf");
    // The query after "?" is cut off, and the flag chooses whether "%20" is decoded into a blank.
    EXPECT_EQ(ObterNomeArquivoDaUrl("https://h.example/pasta/arq%20um.pdf?x=1", true), "arq um.pdf");
    EXPECT_EQ(ObterNomeArquivoDaUrl("https://h.example/pasta/arq%20um.pdf?x=1", false), "arq%20um.pdf");
    EXPECT_EQ(ObterNomeArquivoDaUrl("arquivo.txt", false), "arquivo.txt");
    // Nothing follows the last slash, so there is no file name.
    EXPECT_EQ(ObterNomeArquivoDaUrl("https://h.example/pasta/", false), "");
}

TEST(Formatacao, RetornaNuloEValidaValor) {
    // Two different states: a null is a valid variant without a value, while an unassigned one is
    // not even valid.
    const auto ehNull = [](const QVariant& v) { return v.isValid() && v.isNull(); };
    EXPECT_TRUE(ehNull(RetornaNulo(0)));
    EXPECT_TRUE(ehNull(RetornaNulo(0.0)));
    EXPECT_TRUE(ehNull(RetornaNulo(QStringLiteral("   "))));
    EXPECT_TRUE(ehNull(RetornaNulo(QString())));
    EXPECT_TRUE(ehNull(RetornaNulo(QVariant::fromValue(Money()))));
    EXPECT_EQ(RetornaNulo(5), QVariant(5));
    EXPECT_EQ(RetornaNulo(-2.5), QVariant(-2.5));
    // Text that isn't blank comes back trimmed.
    EXPECT_EQ(RetornaNulo(QStringLiteral(" ab ")), QVariant(QStringLiteral("ab")));
    EXPECT_EQ(RetornaNulo(QVariant::fromValue(Money::fromCents(1250))).value<Money>(), Money::fromCents(1250));
    // Other kinds give an unassigned value.
    EXPECT_FALSE(RetornaNulo(true).isValid());
    EXPECT_FALSE(RetornaNulo(QDate(2024, 1, 1)).isValid());
    EXPECT_TRUE(ehNull(ValidaValor(QVariant::fromValue(Money()))));
    EXPECT_EQ(ValidaValor(7), QVariant(7));

    // Both branches come back as variants, which lets their types differ.
    EXPECT_EQ(IIF(true, 1, "b"), QVariant(1));
    EXPECT_EQ(IIF(false, 1, "b"), QVariant("b"));
    EXPECT_EQ(ISNULL(qrv::nulo(), 9), QVariant(9));
    EXPECT_EQ(ISNULL(3, 9), QVariant(3));
    EXPECT_EQ(ISNULL_Integer_ToStr(qrv::nulo(), "-"), "-");
    EXPECT_EQ(ISNULL_Integer_ToStr(42, "-"), "42");
}

TEST(Formatacao, ISNULL_Float_ToStr) {
    EXPECT_EQ(ISNULL_Float_ToStr(qrv::nulo(), "%n", " "), " ");
    // A null that carries the type double counts the same as an untyped one.
    EXPECT_EQ(ISNULL_Float_ToStr(QVariant(QMetaType::fromType<double>()), "%n", " "), " ");
    struct Caso { QVariant valor; const char* formato; const char* esperado; };
    // %n groups thousands, %m adds the currency symbol and %f does not group; all three default to
    // two decimals. Width counts the whole text, so 7 in "%8n" gets four blanks before "7,00". A
    // negative that rounds to zero loses its sign, and 1234.5 without decimals rounds up to 1.235.
    const Caso casos[] = {
        {1234.5, "%n", "1.234,50"}, {QVariant::fromValue(Money::fromCents(123456789)), "%m", "R$ 1.234.567,89"},
        {-0.5, "%m", "-R$ 0,50"}, {1234.5, "%f", "1234,50"}, {1234.5, "%.3n", "1.234,500"},
        {1234.5, "%.0n", "1.235"}, {1234.5, "Total: %n", "Total: 1.234,50"}, {12.5, "%n%%", "12,50%"},
        {-0.001, "%n", "0,00"}, {7, "%8n", "    7,00"}, {7, "%-8n|", "7,00    |"}, {1234.5, "%N", "1.234,50"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ISNULL_Float_ToStr(c.valor, c.formato, " "), QString::fromUtf8(c.esperado)) << c.formato;
    // The format needs exactly one numeric placeholder; none, two, one of another kind or a stray
    // percent sign throws.
    for (const char* ruim : {"%d", "%s", "sem formato", "%n e %n", "50% %n"})
        EXPECT_THROW(ISNULL_Float_ToStr(1, ruim, " "), std::invalid_argument) << ruim;
}

TEST(Formatacao, ISNULL_DateTime_ToStr) {
    const QDateTime dt(QDate(2024, 5, 10), QTime(14, 30));
    EXPECT_EQ(ISNULL_DateTime_ToStr(qrv::nulo(), "dd/MM/yyyy", "-"), "-");
    EXPECT_EQ(ISNULL_DateTime_ToStr(QVariant(QMetaType::fromType<QDateTime>()), "dd/MM/yyyy", "-"), "-");
    // Midnight of 30/12/1899 is the zero of the old date type and counts as no date.
    EXPECT_EQ(ISNULL_DateTime_ToStr(QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "dd/MM/yyyy", "-"), "-");
    EXPECT_EQ(ISNULL_DateTime_ToStr(QDateTime(), "dd/MM/yyyy", "-"), "-");
    EXPECT_EQ(ISNULL_DateTime_ToStr(dt, "dd/MM/yyyy", "-"), "10/05/2024");
    EXPECT_EQ(ISNULL_DateTime_ToStr(dt, "dd/MM/yyyy hh:mm", "-"), "10/05/2024 14:30");
    EXPECT_EQ(ISNULL_DateTime_ToStr(QDate(2024, 5, 10), "dd 'de' MMMM 'de' yyyy", "-"), "10 de maio de 2024");
    EXPECT_EQ(ISNULL_DateTime_ToStr(QStringLiteral("10/05/2024"), "yyyy-MM-dd", "-"), "2024-05-10");
    // An impossible date in text gives the substitute here, whereas FormataData throws.
    EXPECT_EQ(ISNULL_DateTime_ToStr(QStringLiteral("31/02/2024"), "yyyy-MM-dd", "-"), "-");
}

TEST(Formatacao, FormataData) {
    EXPECT_EQ(FormataData("10/05/2024", 0), "2024-05-10");
    // The second argument is a number of days to add, and it carries over months and years.
    EXPECT_EQ(FormataData("31/12/2024", 1), "2025-01-01");
    // The time is dropped before the day is added; 23:00 does not push the result to the 12th.
    EXPECT_EQ(FormataData("10/05/2024 23:00", 1), "2024-05-11");
    EXPECT_EQ(FormataData("01/03/2024", -1), "2024-02-29");
    EXPECT_EQ(FormataData("01/" + QStringLiteral("02/2024"), 0), "2024-02-01");
    EXPECT_THROW(FormataData("31/02/2024", 0), std::invalid_argument);
    // This is what an empty masked date field holds, and it is refused like any other invalid
    // date.
    EXPECT_THROW(FormataData("  /  /    ", 0), std::invalid_argument);
}
