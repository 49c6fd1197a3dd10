#pragma once
// TfrmCadCartorio: the register of the Cartorio reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadCartorio.h"

class TfrmCadCartorio : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadCartorio(QWidget* parent = nullptr);
    Ui::TfrmCadCartorio ui;
};
