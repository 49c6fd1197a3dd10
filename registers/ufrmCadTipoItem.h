#pragma once
// TfrmCadTipoItem: the register of the TipoItem reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoItem.h"

class TfrmCadTipoItem : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoItem(QWidget* parent = nullptr);
    Ui::TfrmCadTipoItem ui;
};
