#pragma once
// TfrmEditarMultaJuros: lowers the interest and fine (and, where a caller shows them, the IGPM
// adjustment and the expenses) of one listed invoice, never below 0 nor above the amounts passed
// in. The caller sets the vl... members, shows the dialog modally and, on OK, reads the kept
// amounts; it owns the dialog.
#include "app/windows/ufrmSimples.h"
#include "platform/core/Money.h"

#include <memory>

class QLineEdit;
namespace Ui { class TfrmEditarMultaJuros; }

class TfrmEditarMultaJuros : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmEditarMultaJuros(QWidget* parent = nullptr);
    ~TfrmEditarMultaJuros() override;

    // The amounts as the caller passes them: the upper bounds of the edits.
    qrv::Money vlJuros;
    qrv::Money vlMulta;
    qrv::Money vlIGPM;
    qrv::Money vlDespesas;

    // The IGPM and expenses edits are hidden unless a caller shows them.
    void ExibeIGPM(bool exibe);
    void ExibeDespesas(bool exibe);

    // The amounts the user keeps.
    qrv::Money Juros() const;
    qrv::Money Multa() const;
    qrv::Money IGPM() const;
    qrv::Money Despesas() const;

protected:
    void FormShow() override;

private:
    void btnAtualizarClick();
    // When `recusado`, shows the message with the error icon, focuses the edit and returns true.
    bool Recusa(QLineEdit* edit, bool recusado, const QString& mensagem);

    std::unique_ptr<Ui::TfrmEditarMultaJuros> ui;
};
