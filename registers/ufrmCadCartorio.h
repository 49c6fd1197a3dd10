#pragma once
// TfrmCadCartorio: the register of notary offices.
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadCartorio.h"

class TfrmCadCartorio : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadCartorio(QWidget* parent = nullptr);
    Ui::TfrmCadCartorio ui;
};
