#pragma once
// "Incluir Parcelamento": edits one installment option of a branch's plot item (installments, fixed
// entry, interest, current and old values, cash flag). The register writes it; on OK the register
// reads the public controls. Entry and interest are edited only while their boxes are ticked.
#include "app/windows/ufrmSimples.h"

#include <memory>

class QCheckBox;
class QPushButton;
class TFloatEdt;
class TIntegerEdt;
namespace Ui {
class TfrmIncluirParcela;
}

class TfrmIncluirParcela : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmIncluirParcela(QWidget* parent = nullptr);
    ~TfrmIncluirParcela() override;

    TIntegerEdt* edtQtd;
    QCheckBox* chkEntrada;
    TFloatEdt* edtVlEntrada;
    QCheckBox* chkJuros;
    TFloatEdt* edtPrcJuros;
    TFloatEdt* edtValor;
    TFloatEdt* edtDesconto;
    TFloatEdt* edtVlComissao;
    TFloatEdt* edtParcelaAntiga;
    TFloatEdt* edtparcelaDescontoAntiga;
    TFloatEdt* edtComissaoAntiga;
    QCheckBox* chkAVista;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

    // Ticks a box as a click does (its value emptied), then sets the value.
    static void Marca(QCheckBox* caixa, TFloatEdt* valor, bool marcado);

private:
    void btnOKClick();

    std::unique_ptr<Ui::TfrmIncluirParcela> ui;
};
