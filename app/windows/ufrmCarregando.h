#pragma once
// TfrmCarregando: the wait window shown over the screen while long work runs (MSG_Carregando).
// Borderless, maximised and semi-transparent, with the text on a centred panel; frees itself when closed.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmCarregando;
}

class TfrmCarregando : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCarregando(QWidget* parent = nullptr);
    ~TfrmCarregando() override;

    void SetMensagem(const QString& texto);
    QString Mensagem() const;

private:
    std::unique_ptr<Ui::TfrmCarregando> ui;
};
