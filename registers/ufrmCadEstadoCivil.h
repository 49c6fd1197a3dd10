#pragma once
// TfrmCadEstadoCivil: the register of civil status (a picker of the person register).
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadEstadoCivil.h"

class TfrmCadEstadoCivil : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadEstadoCivil(QWidget* parent = nullptr);
    Ui::TfrmCadEstadoCivil ui;
};
