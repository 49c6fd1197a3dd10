#pragma once
// "Cadastro de Jazigo": the ordinary plots (flVertical 0) with their place, type, code, sector and
// block. A code is unique within its block, on insert and on change.
#include "registers/ufrmCadRegistroDeJazigo.h"

#include <memory>

namespace Ui {
class TfrmCadJazigo;
}

class TfrmCadJazigo : public TfrmCadRegistroDeJazigo {
    Q_OBJECT
public:
    explicit TfrmCadJazigo(QWidget* parent = nullptr);
    ~TfrmCadJazigo() override;

    // Result of the last duplicate count.
    int Duplicado = 0;

protected:
    void SetVisible() override;
    void Foco() override;
    void tbtGravaClick() override;

private:
    int VerificaDuplicidade();

    std::unique_ptr<Ui::TfrmCadJazigo> ui;
};
