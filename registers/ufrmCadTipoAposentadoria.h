#pragma once
// TfrmCadTipoAposentadoria: the register of retirement types (a picker of the person register).
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoAposentadoria.h"

class TfrmCadTipoAposentadoria : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoAposentadoria(QWidget* parent = nullptr);
    Ui::TfrmCadTipoAposentadoria ui;
};
