#pragma once
// TfrmCadTipoAposentadoria: the register of the TipoAposentadoria reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoAposentadoria.h"

class TfrmCadTipoAposentadoria : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoAposentadoria(QWidget* parent = nullptr);
    Ui::TfrmCadTipoAposentadoria ui;
};
