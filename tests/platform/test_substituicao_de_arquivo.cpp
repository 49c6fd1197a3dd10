// A file written through a temporary beside it: the earlier file stays whole until the new one is
// complete, and nothing is left behind.
#include "platform/core/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

bool grava(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The entries of the folder, hidden ones too.
QStringList entradas(const QTemporaryDir& pasta) {
    return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(SubstituicaoDeArquivo, AWriterThatFailsOrStopsHalfwayLeavesTheEarlierFileAndNoTemporary) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("Relatorio.pdf"));
    ASSERT_TRUE(grava(alvo, "versao anterior completa"));
    struct Caso {
        const char* nome;
        std::function<bool(const QString&)> escreve;
    };
    const Caso casos[] = {
        // Half the file written, then the disk was full.
        {"parou no meio", [](const QString& t) { return grava(t, "metade") && false; }},
        {"nada escrito", [](const QString&) { return false; }},
        // The writer removed its own file: there is nothing to put in place.
        {"sem arquivo", [](const QString& t) { return QFile::remove(t); }},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(qrv::replaceFileVia(alvo, c.escreve)) << c.nome;
        EXPECT_EQ(conteudo(alvo), "versao anterior completa") << c.nome;
        EXPECT_EQ(entradas(pasta), QStringList{"Relatorio.pdf"}) << c.nome;
    }
    EXPECT_THROW(qrv::replaceFileVia(alvo,
                                     [](const QString& t) -> bool {
                                         grava(t, "metade");
                                         throw std::runtime_error("falhou ao escrever");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(conteudo(alvo), "versao anterior completa");
    EXPECT_EQ(entradas(pasta), QStringList{"Relatorio.pdf"});
}

TEST(SubstituicaoDeArquivo, TheNewFileTakesThePlaceWholeBesideTheTargetAndKeepsItsPermissions) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("Planilha.xlsx"));
    QString temporario;
    // A new file: written beside the target, under another name, and renamed into place.
    ASSERT_TRUE(qrv::replaceFileVia(alvo, [&](const QString& t) {
        temporario = t;
        return !QFile::exists(alvo) && grava(t, "primeira");
    }));
    EXPECT_EQ(QFileInfo(temporario).absolutePath(), QFileInfo(alvo).absolutePath());
    EXPECT_NE(QFileInfo(temporario).fileName(), QStringLiteral("Planilha.xlsx"));
    EXPECT_EQ(conteudo(alvo), "primeira");
    // An existing file: its contents replaced and its permissions kept.
    const auto permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(alvo, permissoes));
    ASSERT_TRUE(qrv::replaceFileVia(alvo, [&](const QString& t) {
        // The earlier file is still whole while the new one is written.
        return conteudo(alvo) == "primeira" && grava(t, "segunda, mais longa");
    }));
    EXPECT_EQ(conteudo(alvo), "segunda, mais longa");
    EXPECT_EQ((QFile::permissions(alvo) & 0x7077).toInt(), (permissoes & 0x7077).toInt());  // owner, group and others
    EXPECT_EQ(entradas(pasta), QStringList{"Planilha.xlsx"});
    // A folder that does not exist: nothing to write into.
    EXPECT_FALSE(qrv::replaceFileVia(pasta.filePath(QStringLiteral("nao/existe.pdf")), [](const QString& t) { return grava(t, "x"); }));
}
