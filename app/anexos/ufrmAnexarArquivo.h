#pragma once
// TfrmAnexarArquivo ("Anexar Arquivo"): attaches one file to a contract with its type, employee, note
// and date (app/anexos/AnexoDeContrato.h). The opener sets idContrato, shows it modally and relists
// the contract's attachments when the result is OK. While the file is sent the window shows its
// progress and stays responsive; "Cancelar", Esc or the close box then stop the upload, and nothing
// is saved.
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
    // While the file is being sent the window stays open and the upload is stopped instead.
    bool FormCloseQuery() override;

private:
    void MontaTiposAnexo();
    void btnGravarClick();
    void btnCancelarClick();
    void EdtAnexoRightButtonClick();
    // The first failed check, with focus on its field; true when all pass.
    bool ValidaCampos();
    // Shows the upload's progress and lets the window's events run; false once the user cancelled.
    bool MostraEnvio(qint64 enviado, qint64 total);
    // Locks the fields and buttons (but "Cancelar") and shows the progress bar while sending.
    void DefineEnviando(bool enviando);

    std::unique_ptr<Ui::TfrmAnexarArquivo> ui;
    bool m_enviando = false;
    bool m_cancelado = false;
};
