#include "registers/ufrmCadDaEstrutura.h"

#include "app/CondicaoDeBusca.h"

TfrmCadDaEstrutura::TfrmCadDaEstrutura(QWidget* parent) : TfrmCad_SP(parent) {}

QString TfrmCadDaEstrutura::CondicaoComecaCom(const QString& coluna) {
    QRY.bind(QStringLiteral("TextoLocaliza"), EdtTextoLocaliza->text());
    return ::CondicaoComecaCom(coluna, QStringLiteral("TextoLocaliza"));
}

QString TfrmCadDaEstrutura::CondicaoIgual(const QString& coluna) {
    QRY.bind(QStringLiteral("TextoLocaliza"), EdtTextoLocaliza->text().trimmed());
    return ::CondicaoIgual(coluna, QStringLiteral("TextoLocaliza"));
}

void TfrmCadDaEstrutura::LarguraDoParametro(QLineEdit* edit, const QString& parametro) {
    edit->setMaxLength(SPI.param(parametro).size);
}

void TfrmCadDaEstrutura::MaiusculasAoDigitar(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        if (texto == texto.toUpper()) return;
        const int cursor = edit->cursorPosition();
        edit->setText(texto.toUpper());
        edit->setCursorPosition(cursor);
    });
}
