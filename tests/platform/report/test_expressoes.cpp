// Expressions of the layouts: values, operators, formats and the faults they report.
#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"
#include "ApoioRelatorio.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace qrv::report;

namespace {

// A context with one row of fields and some variables; no rows to aggregate over.
class ContextoFixo : public EvalContext {
public:
    // The key is the lower-cased data set and field, so [Fat.vlFatura] finds "fat.vlfatura", and
    // new entries in campos must be written in lower case. The error keeps the spelling of the
    // layout, which the fault test looks for as "Fat.naoExiste".
    QVariant field(const QString& ds, const QString& f) override {
        const QString k = ds.toLower() + '.' + f.toLower();
        if (!campos.contains(k)) throw ReportError("Campo desconhecido no relatório: " + ds + '.' + f);
        return campos.value(k);
    }
    // Unlike fields, variables are looked up with their exact case, so "Usuario" is found and
    // "usuario" would throw.
    QVariant variable(const QString& n) override {
        if (!variaveis.contains(n)) throw ReportError("Variável desconhecida no relatório: " + n);
        return variaveis.value(n);
    }
    void forEachRow(const QString&, const std::function<void()>&) override {}
    // vlnulo is present with a null value, so contains() accepts it and the expression gets a null
    // instead of an unknown field error; with the "money" format it must print as empty text.
    QMap<QString, QVariant> campos{{"fat.vlfatura", teste::dinheiro("1250.00")},
                                   {"fat.qtd", 3},
                                   {"fat.nmpessoa", "Maria D'Ávila"},
                                   {"fat.dtvencimento", QDateTime(QDate(2024, 3, 5), QTime(14, 30))},
                                   {"fat.vlnulo", QVariant()}};
    QMap<QString, QVariant> variaveis{{"Usuario", "Ana"}};
};

// Each call builds a fresh context, so no case depends on another. The format goes to evaluate
// apart from the text, and an empty one leaves the default for the value's type: 7 / 2 gives
// "3,50" but 3 + 2 gives "5".
QString avalia(const QString& texto, const QString& formato = {}) {
    ContextoFixo ctx;
    return TextTemplate::parse(texto).evaluate(ctx, formato);
}

}  // namespace

TEST(Expressoes, ValoresOperadoresEFormatos) {
    // Some rows pin precedence: -1250 + 0.5 must give -1.249,50, while negating the whole sum
    // would give -1.250,50. A doubled quote inside a string stands for one quote, and "[[" for a
    // literal bracket.
    const struct { const char* texto; const char* formato; const char* esperado; } casos[] = {
        {"[Fat.vlFatura]", "reais", "R$ 1.250,00"},
        {"[Fat.vlFatura]", "money", "1.250,00"},
        {"[Fat.vlFatura * Fat.qtd]", "", "3.750,00"},
        {"[Fat.vlFatura / Fat.qtd]", "dec:4", "416,6667"},
        {"[Fat.qtd + 2]", "", "5"},
        {"[7 / 2]", "", "3,50"},
        {"[Fat.dtVencimento]", "date", "05/03/2024"},
        {"[Fat.dtVencimento]", "datetime", "05/03/2024 14:30"},
        {"Cliente: [Fat.nmPessoa] por [Usuario]", "", "Cliente: Maria D'Ávila por Ana"},
        {"['Sant''Ana' + ' - ' + Fat.qtd]", "", "Sant'Ana - 3"},
        {"[IIF(Fat.vlFatura > 1000, 'alto', 'baixo')]", "", "alto"},
        {"[IIF(Fat.qtd = 3 and not (Fat.qtd <> 3), 'sim', 'não')]", "", "sim"},
        {"[IIF(Fat.nmPessoa >= 'N' or Fat.qtd < 1, 1, 0)]", "", "0"},
        {"[FORMAT(Fat.vlFatura, 'reais')] em [FORMAT(Fat.dtVencimento, 'date')]", "", "R$ 1.250,00 em 05/03/2024"},
        {"[UPPER(Fat.nmPessoa)]", "", "MARIA D'ÁVILA"},
        {"[Fat.vlNulo]", "money", ""},
        {"[[literal] [Fat.qtd]", "", "[literal] 3"},
        {"[-Fat.vlFatura + 0.5]", "", "-1.249,50"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(avalia(QString::fromUtf8(c.texto), QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(Expressoes, FaltasDizemOQueEstaErrado) {
    // A null trecho marks the case whose expression is valid and whose format is at fault: it is
    // evaluated with the format "nada" and must report "Formato desconhecido".
    const struct { const char* texto; const char* trecho; } casos[] = {
        {"[Fat.naoExiste]", "Fat.naoExiste"},
        {"[Periodo]", "Variável desconhecida no relatório: Periodo"},
        {"[Fat.qtd +]", "Expressão inválida"},
        {"[(Fat.qtd]", "\")\" esperado"},
        {"texto [sem fim", "sem \"]\""},
        {"[NADA(1)]", "Função desconhecida: NADA"},
        {"[Fat.nmPessoa * 2]", "não é número"},
        {"[Fat.qtd]", nullptr},
    };
    for (const auto& c : casos) {
        try {
            avalia(QString::fromUtf8(c.texto), c.trecho ? QString() : QStringLiteral("nada"));
            // Reached when nothing was thrown. ADD_FAILURE does not stop the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "sem erro: " << c.texto;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.trecho ? c.trecho : "Formato desconhecido"))) << e.what();
        }
    }
}
