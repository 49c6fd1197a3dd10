#pragma once
// TfrmCadTipoProtocolo: the register of help-desk protocol types.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoProtocolo.h"

class TfrmCadTipoProtocolo : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoProtocolo(QWidget* parent = nullptr);
    Ui::TfrmCadTipoProtocolo ui;
};
