#pragma once
// TfrmCadDaEstrutura: what the registers of the cemetery structure (place, sector, block, plot,
// drawer, vertical drawer) add to the stored-procedure register: edits that turn what is typed into
// upper case and take no more than their procedure's parameter holds.
#include "app/windows/ufrmCad_SP.h"

class TfrmCadDaEstrutura : public TfrmCad_SP {
    Q_OBJECT
protected:
    explicit TfrmCadDaEstrutura(QWidget* parent = nullptr);

    // What is typed into `edit` becomes upper case.
    static void MaiusculasAoDigitar(QLineEdit* edit);
    // `edit` takes no more than the insert procedure's parameter `parametro` holds.
    void LarguraDoParametro(QLineEdit* edit, const QString& parametro);
};
