#pragma once
// TfrmCadTipoJazigo: the register of plot types.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoJazigo.h"

class TfrmCadTipoJazigo : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoJazigo(QWidget* parent = nullptr);
    Ui::TfrmCadTipoJazigo ui;
};
