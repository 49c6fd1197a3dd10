#pragma once
// TfrmCadStatus: the register of statuses of contracts and sales.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadStatus.h"

class TfrmCadStatus : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadStatus(QWidget* parent = nullptr);
    Ui::TfrmCadStatus ui;
};
