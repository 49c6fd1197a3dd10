#pragma once
// TfrmCadReligiao: the register of the Religiao reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadReligiao.h"

class TfrmCadReligiao : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadReligiao(QWidget* parent = nullptr);
    Ui::TfrmCadReligiao ui;
};
