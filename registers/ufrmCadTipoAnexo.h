#pragma once
// TfrmCadTipoAnexo: the register of the kinds of attached files (contracts, events, protocols).
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoAnexo.h"

class TfrmCadTipoAnexo : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoAnexo(QWidget* parent = nullptr);
    Ui::TfrmCadTipoAnexo ui;
};
