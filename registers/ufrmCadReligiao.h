#pragma once
// TfrmCadReligiao: the register of religions (a picker of the person register).
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadReligiao.h"

class TfrmCadReligiao : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadReligiao(QWidget* parent = nullptr);
    Ui::TfrmCadReligiao ui;
};
