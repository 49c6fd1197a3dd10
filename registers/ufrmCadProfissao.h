#pragma once
// TfrmCadProfissao: the register of professions (a picker of the person register).
// What it reads, writes and checks is its description in DescricaoDeReferencia.cpp.
#include "registers/ufrmCadReferencia.h"
#include "ui_ufrmCadProfissao.h"

class TfrmCadProfissao : public TfrmCadReferencia {
    Q_OBJECT
public:
    explicit TfrmCadProfissao(QWidget* parent = nullptr);
    Ui::TfrmCadProfissao ui;
};
