#pragma once
// TfrmCadTipoSepultamento: the register of burial types.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoSepultamento.h"

class TfrmCadTipoSepultamento : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoSepultamento(QWidget* parent = nullptr);
    Ui::TfrmCadTipoSepultamento ui;
};
