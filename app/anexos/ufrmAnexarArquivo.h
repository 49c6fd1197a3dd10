#pragma once
// TfrmAnexarArquivo ("Anexar Arquivo"): attaches one file to a contract with its type, employee, note
// and date (app/anexos/AnexoDeContrato.h). The opener sets idContrato, shows it modally and relists
// the contract's attachments when the result is OK.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmAnexarArquivo;
}

class TfrmAnexarArquivo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAnexarArquivo(QWidget* parent = nullptr);
    ~TfrmAnexarArquivo() override;

    int idContrato = 0;

protected:
    void FormShow() override;

private:
    void MontaTiposAnexo();
    void btnGravarClick();
    void EdtAnexoRightButtonClick();
    // The first failed check, with focus on its field; true when all pass.
    bool ValidaCampos();

    std::unique_ptr<Ui::TfrmAnexarArquivo> ui;
};
