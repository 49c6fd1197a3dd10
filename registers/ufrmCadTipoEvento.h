#pragma once
// TfrmCadTipoEvento: the register of the TipoEvento reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoEvento.h"

class TfrmCadTipoEvento : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoEvento(QWidget* parent = nullptr);
    Ui::TfrmCadTipoEvento ui;
};
