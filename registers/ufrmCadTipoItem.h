#pragma once
// TfrmCadTipoItem: the register of item types.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoItem.h"

class TfrmCadTipoItem : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoItem(QWidget* parent = nullptr);
    Ui::TfrmCadTipoItem ui;
};
