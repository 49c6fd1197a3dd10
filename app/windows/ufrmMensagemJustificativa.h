#pragma once
// TfrmMensagemJustificativa ("Motivo"): the user types a mandatory reason before a sensitive action,
// with a minimum length of the trimmed text and an optional maximum, and a counter line below. The
// opener reads mmoMsg on OK.
#include "app/windows/ufrmSimples.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmMensagemJustificativa;
}

class TfrmMensagemJustificativa : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmMensagemJustificativa(QWidget* parent = nullptr);
    ~TfrmMensagemJustificativa() override;

    // Minimum number of characters of the trimmed reason (0: none).
    int QtdMinimoLimiteCaractere = 0;
    // Maximum number of characters the memo takes (0: none).
    int QtdMaxCampo = 0;
    // "Mínimo: n" and "Máximo: n", built when the window is shown.
    QString textMin;
    QString TextMax;

    QLabel* lblTitulo;
    QPlainTextEdit* mmoMsg;
    QLabel* lblInfor;
    QPushButton* Button1;
    QPushButton* btnConfirmar;

protected:
    void FormShow() override;

private:
    void mmoMsgChange();
    void btnConfirmarClick();
    QString Justificativa() const { return mmoMsg->toPlainText().trimmed(); }

    std::unique_ptr<Ui::TfrmMensagemJustificativa> ui;
};
