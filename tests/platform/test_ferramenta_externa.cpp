// The tools the checks read files with: one that hangs, cannot start or crashes fails the case with
// its name, instead of handing an empty text to the comparison that follows.
#include "support/FerramentaExterna.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(FerramentaExterna, AToolThatHangsOrCannotStartFailsTheCaseNamingIt) {
    teste::ChamadaDaFerramenta lenta(QStringLiteral("sleep"), {QStringLiteral("30")});
    lenta.esperaMs = 300;
    EXPECT_NONFATAL_FAILURE(teste::roda(lenta), "A ferramenta não terminou em 300 ms: sleep 30");
    EXPECT_NONFATAL_FAILURE(teste::roda(QStringLiteral("ferramenta-que-nao-existe"), {QStringLiteral("-x")}),
                            "A ferramenta não iniciou: ferramenta-que-nao-existe -x");
    EXPECT_NONFATAL_FAILURE(teste::roda(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}),
                            "A ferramenta terminou de forma anormal: /bin/sh -c kill -9 $$");
    // A tool that ends, whatever its exit code, hands back what it wrote.
    const teste::SaidaDaFerramenta eco = teste::roda(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo ok; echo x >&2; exit 3")});
    EXPECT_TRUE(eco.terminou);
    EXPECT_EQ(eco.codigo, 3);
    EXPECT_EQ(eco.saida, "ok\n");
    EXPECT_EQ(eco.erros, "x\n");
}
