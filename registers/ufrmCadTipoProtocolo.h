#pragma once
// TfrmCadTipoProtocolo: the register of the TipoProtocolo reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoProtocolo.h"

class TfrmCadTipoProtocolo : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoProtocolo(QWidget* parent = nullptr);
    Ui::TfrmCadTipoProtocolo ui;
};
