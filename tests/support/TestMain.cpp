// Entry of every test program: an offscreen application, a private data folder and the layouts of
// the source tree, so no test touches the user's settings or waits on a display, whether CTest or a
// developer runs it.
#include "platform/core/HeapPolicy.h"
#include "platform/core/LocalTimeZone.h"
#include "support/BancoDeTeste.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qrv::keepFreedHeapForReuse();  // the heap policy the program starts with
    qrv::keepLocalTimeZoneLoaded();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QRV_RELATORIOS")) qputenv("QRV_RELATORIOS", QRV_TEST_RELATORIOS);
    QTemporaryDir dados;
    qputenv("XDG_DATA_HOME", dados.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", dados.path().toUtf8());  // private (0700), as Qt wants it
    QApplication app(argc, argv);
    teste::conexoesSemGravacaoDuravel();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
