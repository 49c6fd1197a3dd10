#include "platform/core/JsonOrdenado.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <stdexcept>

using qrv::JsonOrdenado;

namespace {

// Members stay in the order written, a name may repeat, and texts and numbers keep their kinds.
TEST(JsonOrdenado, KeepsOrderRepeatedMembersAndKinds) {
    // A number with a leading zero or a letter is refused before anything is written.
    EXPECT_THROW(JsonOrdenado::objeto().numero("convenio", "0123"), std::invalid_argument);
    EXPECT_THROW(JsonOrdenado::objeto().numero("x", "12a"), std::invalid_argument);
    JsonOrdenado o2 = JsonOrdenado::objeto();
    o2.numero("convenio", "123").texto("z", "último").inteiro("a", -7).numero("v", "150.5");
    o2.membro("msg", JsonOrdenado::objeto().texto("mensagem", "um").texto("mensagem", "dois"));
    o2.membro("lista", JsonOrdenado::lista().item(JsonOrdenado::objeto().texto("k", "v")).item(JsonOrdenado::objeto()));
    EXPECT_EQ(o2.json(), QByteArray(R"({"convenio":123,"z":"último","a":-7,"v":150.5,"msg":{"mensagem":"um","mensagem":"dois"},"lista":[{"k":"v"},{}]})"));
    // Qt reads it as valid JSON (keeping one of the repeated members).
    QJsonParseError erro;
    QJsonDocument::fromJson(o2.json(), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError);
}

TEST(JsonOrdenado, EscapesWhatJsonMustEscapeOnly) {
    const QString texto = QStringLiteral("a\"b\\c\nd\te\x01 ção 😀 /");
    const QByteArray j = JsonOrdenado::objeto().texto("t", texto).json();
    EXPECT_EQ(j, QByteArray("{\"t\":\"a\\\"b\\\\c\\nd\\te\\u0001 ") + QStringLiteral("ção 😀 /").toUtf8() + "\"}");
    // What is written reads back as the same text.
    EXPECT_EQ(QJsonDocument::fromJson(j).object().value("t").toString(), texto);
    EXPECT_EQ(JsonOrdenado::objeto().json(), "{}");
    EXPECT_EQ(JsonOrdenado::lista().json(), "[]");
}

TEST(JsonOrdenado, NumbersAsJsonWritesThem) {
    struct Caso {
        const char* literal;
        bool valido;
    };
    const Caso casos[] = {{"0", true},    {"150", true},  {"-1.25", true}, {"2e3", true}, {"1.5E-2", true},
                          {"", false},    {"0123", false}, {"1.", false},  {".5", false}, {"1,5", false},
                          {" 1", false},  {"+1", false},  {"NaN", false}, {"12a", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.literal);
        EXPECT_EQ(JsonOrdenado::numeroValido(QString::fromLatin1(c.literal)), c.valido);
    }
}

}  // namespace
