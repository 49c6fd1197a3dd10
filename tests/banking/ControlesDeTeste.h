#pragma once
// The controls of a settings window as the clerk uses them: found by name, an item chosen in a list,
// text typed over what an edit shows; and a database that refuses one setting, for failed saves.
#include "platform/db/Connection.h"
#include "support/MouseETecladoDeTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace controles {

template <class T = QWidget>
T* procura(const QWidget& janela, const QString& nome) {
    T* c = janela.findChild<T*>(nome);
    EXPECT_TRUE(c) << nome.toStdString();
    return c;
}

// The item of that text chosen, with the signals of a choice by the user.
inline void escolhe(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Typed key by key over whatever the edit shows.
inline void digita(QLineEdit* e, const QString& texto) {
    e->selectAll();
    teste::digita(e, texto);
}

// From now on the database refuses to insert the cntParametro rows whose name is like `padrao` (an
// SQL LIKE pattern written by the test), as a server may refuse a write in the middle of a save.
inline void recusaParametros(qrv::db::Connection& con, const QString& padrao) {
    if (con.backend() == qrv::db::Backend::SQLite) {
        con.execRaw(QStringLiteral("CREATE TRIGGER trRecusaParametro BEFORE INSERT ON cntParametro "
                                   "WHEN NEW.nmParametro LIKE '%1' BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                        .arg(padrao));
        return;
    }
    con.execRaw(QStringLiteral("CREATE FUNCTION fnRecusaParametro() RETURNS trigger AS $$ BEGIN "
                               "IF NEW.nmParametro LIKE '%1' THEN RAISE EXCEPTION 'recusado'; END IF; "
                               "RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(padrao));
    con.execRaw(QStringLiteral("CREATE TRIGGER trRecusaParametro BEFORE INSERT ON cntParametro "
                               "FOR EACH ROW EXECUTE FUNCTION fnRecusaParametro()"));
}

}  // namespace controles
