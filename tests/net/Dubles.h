#pragma once
// The local doubles started by scripts/test.sh (tests/doubles/dubles.sh) and found through its
// QRV_TESTE_* variables. Run by hand without them, a test that needs one is skipped with a message;
// under the script (QRV_TESTE_DUBLES=1) a missing double is a failure.
#include "platform/core/EnvironmentSecrets.h"

#include <QString>
#include <gtest/gtest.h>

namespace dubles {

inline QString variavel(const char* nome) { return qEnvironmentVariable(nome); }

inline bool presentes() { return !variavel("QRV_TESTE_CA").isEmpty(); }

inline bool exigidos() { return variavel("QRV_TESTE_DUBLES") == QLatin1String("1"); }

// The storage settings the program reads from the environment, as configuraArmazenamento sets them.
inline const char* const kVariaveisDoArmazenamento[] = {"QRV_S3_ENDERECO", "QRV_S3_CHAVE_DE_ACESSO", "QRV_S3_SEGREDO",
                                                        "QRV_S3_REGIAO",   "QRV_S3_BUCKET",          "QRV_S3_BUCKET_NO_CAMINHO",
                                                        "QRV_REDE_CA",     "QRV_S3_TAMANHO_MAXIMO"};

// The account of the object-storage double with `bucket` as the attachment bucket, in the environment
// as an installation would set it.
inline void configuraArmazenamento(const QString& bucket) {
    qputenv("QRV_S3_ENDERECO", variavel("QRV_TESTE_S3_ENDERECO").toUtf8());
    qputenv("QRV_S3_CHAVE_DE_ACESSO", variavel("QRV_TESTE_S3_CHAVE").toUtf8());
    qputenv("QRV_S3_SEGREDO", variavel("QRV_TESTE_S3_SEGREDO").toUtf8());
    qputenv("QRV_S3_REGIAO", "us-east-2");
    qputenv("QRV_S3_BUCKET", bucket.toUtf8());
    qputenv("QRV_S3_BUCKET_NO_CAMINHO", "1");
    qputenv("QRV_REDE_CA", variavel("QRV_TESTE_CA").toUtf8());
}

inline void limpaArmazenamento() {
    for (const char* v : kVariaveisDoArmazenamento) qunsetenv(v);
    // The secret key was taken into memory at its first read: forget it there too.
    qputenv("QRV_S3_SEGREDO", "");
    qrv::takeEnvironmentSecrets();
}

}  // namespace dubles

// Skips (by hand) or fails (under scripts/test.sh) the current test when the doubles are absent.
#define QRV_EXIGE_DUBLES()                                                                                         \
    do {                                                                                                           \
        if (!dubles::presentes()) {                                                                                \
            if (dubles::exigidos()) FAIL() << "Os dublês de rede deveriam estar no ar (tests/doubles/dubles.sh)."; \
            GTEST_SKIP() << "Sem os dublês de rede: rode por scripts/test.sh, ou carregue tests/doubles/dubles.sh " \
                            "e chame inicia_dubles antes.";                                                        \
        }                                                                                                          \
    } while (0)
