#pragma once
// "Cadastro de Gaveta Vertical": the niches in the walls of vertical places. Each is a plot with
// flVertical 1, in a wing (the sector level) and block of its place. The save makes no checks of its
// own: the insert and update procedures refuse what is missing or already used.
#include "registers/ufrmCadRegistroDeJazigo.h"

#include <memory>

namespace Ui {
class TfrmCadGavetaVertical;
}

class TfrmCadGavetaVertical : public TfrmCadRegistroDeJazigo {
    Q_OBJECT
public:
    explicit TfrmCadGavetaVertical(QWidget* parent = nullptr);
    ~TfrmCadGavetaVertical() override;

protected:
    void SetVisible() override;
    void Foco() override;

private:
    std::unique_ptr<Ui::TfrmCadGavetaVertical> ui;
};
