#pragma once
// TfrmCadEstadoCivil: the register of the EstadoCivil reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadEstadoCivil.h"

class TfrmCadEstadoCivil : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadEstadoCivil(QWidget* parent = nullptr);
    Ui::TfrmCadEstadoCivil ui;
};
