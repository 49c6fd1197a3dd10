#pragma once
// A window's control by its objectName, for the tests that click and type into it.
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// The control named `nome` of a window; a failure of the test when it has none.
template <class W>
W* controle(const QObject& janela, const char* nome) {
    W* w = janela.findChild<W*>(QLatin1String(nome));
    if (!w) ADD_FAILURE() << "sem o controle " << nome;
    return w;
}
