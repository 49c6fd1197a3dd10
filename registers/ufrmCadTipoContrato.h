#pragma once
// TfrmCadTipoContrato: the register of contract types.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoContrato.h"

class TfrmCadTipoContrato : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoContrato(QWidget* parent = nullptr);
    Ui::TfrmCadTipoContrato ui;
};
