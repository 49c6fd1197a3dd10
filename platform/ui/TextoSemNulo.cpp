/*
 * Listens to the textChanged signal of the edits under a widget and removes NUL characters after
 * each change, marking each connected edit with a dynamic property so that a repeated call does
 * not connect it twice.
 */
#include "platform/ui/TextoSemNulo.h"

#include "platform/core/ExceptionGuard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace qrv::ui {

namespace {

const char* kLigado = "qrvSemNulo";

bool marca(QWidget* w) {
    if (w->property(kLigado).toBool()) return false;
    w->setProperty(kLigado, true);
    return true;
}

void limpaLinha(QLineEdit* e, const QString& texto) {
    if (!texto.contains(QChar(u'\0'))) return;
    // The cursor moves back by the NULs to its left: at position 5 with two before it, it ends at
    // 3.
    const int antes = static_cast<int>(texto.left(e->cursorPosition()).count(QChar(u'\0')));
    const int cursor = e->cursorPosition() - antes;
    // setText emits textChanged again; that nested call finds no NUL and returns at once.
    e->setText(QString(texto).remove(QChar(u'\0')));
    e->setCursorPosition(cursor);
}

void limpaMemo(QPlainTextEdit* e) {
    QTextDocument* doc = e->document();
    // Deleting through a cursor keeps the undo history, which setting the whole text would clear.
    for (QTextCursor c = doc->find(QString(QChar(u'\0'))); !c.isNull(); c = doc->find(QString(QChar(u'\0')), c))
        c.removeSelectedText();
}

}  // namespace

void retiraNulosAoEditar(QWidget* raiz) {
    if (!raiz) return;
    for (QLineEdit* e : raiz->findChildren<QLineEdit*>())
        if (marca(e)) QObject::connect(e, &QLineEdit::textChanged, e, qrv::guarded([e](const QString& t) { limpaLinha(e, t); }));
    for (QPlainTextEdit* e : raiz->findChildren<QPlainTextEdit*>())
        if (marca(e)) QObject::connect(e, &QPlainTextEdit::textChanged, e, qrv::guarded([e] { limpaMemo(e); }));
}

}  // namespace qrv::ui
