#pragma once
// TfrmCadStatus: the register of the Status reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadStatus.h"

class TfrmCadStatus : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadStatus(QWidget* parent = nullptr);
    Ui::TfrmCadStatus ui;
};
