#pragma once
// TfrmCadTipoContrato: the register of the TipoContrato reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoContrato.h"

class TfrmCadTipoContrato : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoContrato(QWidget* parent = nullptr);
    Ui::TfrmCadTipoContrato ui;
};
