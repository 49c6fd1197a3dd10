#pragma once
// The local doubles started by scripts/test.sh (tests/doubles/dubles.sh) and found through its
// QRV_TESTE_* variables. Run by hand without them, a test that needs one is skipped with a message;
// under the script (QRV_TESTE_DUBLES=1) a missing double is a failure.
#include <QString>
#include <gtest/gtest.h>

namespace dubles {

inline QString variavel(const char* nome) { return qEnvironmentVariable(nome); }

inline bool presentes() { return !variavel("QRV_TESTE_CA").isEmpty(); }

inline bool exigidos() { return variavel("QRV_TESTE_DUBLES") == QLatin1String("1"); }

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
