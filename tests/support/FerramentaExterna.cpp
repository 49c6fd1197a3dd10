/*
 * Runs one program to its end and collects its output, recording a test failure when the run
 * itself goes wrong. A nonzero exit code is no such failure: it is handed back in codigo, with
 * terminou true, for the caller to judge.
 */
#include "support/FerramentaExterna.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace teste {

SaidaDaFerramenta roda(const ChamadaDaFerramenta& chamada) {
    SaidaDaFerramenta s;
    QProcess p;
    p.setProcessEnvironment(chamada.ambiente);
    if (!chamada.pasta.isEmpty()) p.setWorkingDirectory(chamada.pasta);
    p.start(chamada.programa, chamada.argumentos);
    const QString qual = (QStringList{chamada.programa} + chamada.argumentos).join(QLatin1Char(' '));
    if (!p.waitForStarted(60000)) {
        ADD_FAILURE() << "A ferramenta não iniciou: " << qual.toStdString() << " (" << p.errorString().toStdString() << ")";
        return s;
    }
    if (!p.waitForFinished(chamada.esperaMs)) {
        ADD_FAILURE() << "A ferramenta não terminou em " << chamada.esperaMs << " ms: " << qual.toStdString();
        p.kill();
        p.waitForFinished(5000);
        return s;
    }
    // Read before the exit status is checked, so the failure message of a crash can quote standard
    // error.
    s.saida = p.readAllStandardOutput();
    s.erros = p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "A ferramenta terminou de forma anormal: " << qual.toStdString() << "\n" << s.erros.toStdString();
        return s;
    }
    s.terminou = true;
    s.codigo = p.exitCode();
    return s;
}

}  // namespace teste
