#pragma once
// TfrmCadTipoJazigo: the register of the TipoJazigo reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoJazigo.h"

class TfrmCadTipoJazigo : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoJazigo(QWidget* parent = nullptr);
    Ui::TfrmCadTipoJazigo ui;
};
