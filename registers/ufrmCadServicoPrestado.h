#pragma once
// TfrmCadServicoPrestado: the register of services rendered at events.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadServicoPrestado.h"

class TfrmCadServicoPrestado : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadServicoPrestado(QWidget* parent = nullptr);
    Ui::TfrmCadServicoPrestado ui;
};
