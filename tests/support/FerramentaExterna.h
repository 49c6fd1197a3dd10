#pragma once
// The command-line tools the checks read files with (unzip, pdftotext, pdftoppm, zbarimg, pdfinfo) and
// the programs a test starts. One that cannot start, does not end within the wait, or crashes fails
// the current test naming the tool and its arguments: its output is then no reading of the file, and
// a check comparing it would fail for the wrong reason (an empty text).
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <utility>

namespace teste {

// Well inside the time-out CTest gives each case (tests/CMakeLists.txt), so that a tool slowed by a
// loaded machine still ends, and one that hangs is named before CTest ends the case.
inline constexpr int kEsperaDaFerramentaMs = 400000;

struct SaidaDaFerramenta {
    QByteArray saida;   // standard output
    QByteArray erros;   // standard error
    int codigo = -1;    // exit code; -1 when the tool did not end normally
    bool terminou = false;
};

struct ChamadaDaFerramenta {
    ChamadaDaFerramenta(QString programa, QStringList argumentos)
        : programa(std::move(programa)), argumentos(std::move(argumentos)) {}
    QString programa;
    QStringList argumentos;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    QString pasta;  // working folder; the test's own when empty
    int esperaMs = kEsperaDaFerramentaMs;
};

SaidaDaFerramenta roda(const ChamadaDaFerramenta& chamada);
inline SaidaDaFerramenta roda(const QString& programa, const QStringList& argumentos) {
    return roda(ChamadaDaFerramenta{programa, argumentos});
}

}  // namespace teste
