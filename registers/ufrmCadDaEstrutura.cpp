/*
 * Caps an edit at its insert parameter's declared size and upper-cases typing in place.
 */
#include "registers/ufrmCadDaEstrutura.h"

TfrmCadDaEstrutura::TfrmCadDaEstrutura(QWidget* parent) : TfrmCad_SP(parent) {}

void TfrmCadDaEstrutura::LarguraDoParametro(QLineEdit* edit, const QString& parametro) {
    edit->setMaxLength(SPI.param(parametro).size);
}

void TfrmCadDaEstrutura::MaiusculasAoDigitar(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        if (texto == texto.toUpper()) return;
        // setText moves the cursor to the end, so its position is saved and restored.
        const int cursor = edit->cursorPosition();
        edit->setText(texto.toUpper());
        edit->setCursorPosition(cursor);
    });
}
