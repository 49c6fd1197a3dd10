#pragma once
// TfrmCadTipoEvento: the register of funeral event types and their flags.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoEvento.h"

class TfrmCadTipoEvento : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoEvento(QWidget* parent = nullptr);
    Ui::TfrmCadTipoEvento ui;
};
