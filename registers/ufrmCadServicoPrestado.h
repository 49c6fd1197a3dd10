#pragma once
// TfrmCadServicoPrestado: the register of the ServicoPrestado reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadServicoPrestado.h"

class TfrmCadServicoPrestado : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadServicoPrestado(QWidget* parent = nullptr);
    Ui::TfrmCadServicoPrestado ui;
};
