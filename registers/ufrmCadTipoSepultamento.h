#pragma once
// TfrmCadTipoSepultamento: the register of the TipoSepultamento reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadTipoSepultamento.h"

class TfrmCadTipoSepultamento : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadTipoSepultamento(QWidget* parent = nullptr);
    Ui::TfrmCadTipoSepultamento ui;
};
