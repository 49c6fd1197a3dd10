#pragma once
// What the event and cremation tests answer in the dialogs both registers open: a file chosen in the
// file dialog (written first in a temporary folder) and a note typed into the extra-information dialog.
#include "events/ufrmCadInforExtraEvento.h"
#include "support/DialogosDeTeste.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace teste {

// A file `nome` with `conteudo` in `pasta`; its path.
inline QString arquivoDeTeste(const QString& pasta, const QString& nome, const QByteArray& conteudo) {
    const QString caminho = QDir(pasta).filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return caminho;
}

// The next file dialog chooses `caminho`.
inline void respondeArquivo(DialogosDeTeste& dialogos, const QString& caminho) {
    dialogos.aoAbrirModal([caminho](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(caminho);
        return static_cast<int>(QDialog::Accepted);
    });
}

// The next extra-information dialog takes the note and saves it.
inline void respondeNota(DialogosDeTeste& dialogos, const QDateTime& quando, const QString& texto, int funcionario) {
    dialogos.aoAbrirModal([=](QDialog& d) {
        auto& n = dynamic_cast<TfrmCadastraInforExtraEvento&>(d);
        n.dtInfor->setDateTime(quando);
        n.EdtInfor->setPlainText(texto);
        n.idFuncionario = funcionario;
        n.btnGravar->click();
        return n.result();
    });
}

}  // namespace teste
