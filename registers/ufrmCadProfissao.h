#pragma once
// TfrmCadProfissao: the register of the Profissao reference table (see DescricaoDeReferencia.cpp).
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadProfissao.h"

class TfrmCadProfissao : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadProfissao(QWidget* parent = nullptr);
    Ui::TfrmCadProfissao ui;
};
