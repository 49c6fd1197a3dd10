#pragma once
// TfrmCadDaEstrutura: what the registers of the cemetery structure (place, sector, block, plot,
// drawer, vertical drawer) add to the stored-procedure register: searches from the beginning or of a
// whole code, and edits that turn what is typed into upper case.
#include "app/ufrmCad_SP.h"

class TfrmCadDaEstrutura : public TfrmCad_SP {
    Q_OBJECT
protected:
    explicit TfrmCadDaEstrutura(QWidget* parent = nullptr);

    // Search conditions on `coluna` with the typed text bound to QRY as :TextoLocaliza (accents and
    // case ignored): the column starts with the text, or equals it whole.
    QString CondicaoComecaCom(const QString& coluna);
    QString CondicaoIgual(const QString& coluna);

    // What is typed into `edit` becomes upper case.
    static void MaiusculasAoDigitar(QLineEdit* edit);
    // `edit` takes no more than the insert procedure's parameter `parametro` holds.
    void LarguraDoParametro(QLineEdit* edit, const QString& parametro);
};
