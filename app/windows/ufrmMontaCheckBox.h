#pragma once
// TfrmMontaCheckBox ("Listagem"): the user ticks items of a list the opener fills (MontaClb of
// app/GeralListas.h); OK needs at least one ticked item. The opener reads the ticked keys (ChavesClb)
// before releasing the window.
#include "app/windows/ufrmSimples.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmMontaCheckBox;
}

class TfrmMontaCheckBox : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmMontaCheckBox(QWidget* parent = nullptr);
    ~TfrmMontaCheckBox() override;

    QLabel* lblTitulo;
    QListWidget* clbLista;
    QCheckBox* chkMarcar;
    QPushButton* btnConfirma;
    QPushButton* btnCancel;

private:
    void chkMarcarClick();
    void btnConfirmaClick();

    std::unique_ptr<Ui::TfrmMontaCheckBox> ui;
};
