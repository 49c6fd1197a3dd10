#pragma once
// TfrmAlteraSenha: the password change. Opened from the frame's menu, and by the login when the
// password has expired (a forced change, which moves the expiry date twelve months on).
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmAlteraSenha; }
class QLabel;

class TfrmAlteraSenha : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAlteraSenha(QWidget* parent = nullptr);
    ~TfrmAlteraSenha() override;

    bool AlteracaoObrigatoria = false;
    int NivelComplexidadeExigido = -1;
    int MinCaracteresExigido = -1;
    int NivelComplexidadeDigitado = 0;

    // The new password as typed (read by the opener after OK).
    QString SenhaNova() const;

protected:
    void FormShow() override;

private:
    void EdtSenhaNovaChange();
    void btnOKClick();
    bool AlteraSenha(const QString& NovaSenha);

    std::unique_ptr<Ui::TfrmAlteraSenha> ui;
};
