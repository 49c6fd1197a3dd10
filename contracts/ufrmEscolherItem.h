#pragma once
// "Escolher Itens da Venda": picks one item or service for a sale with its quantity, discount and
// expected delivery. The opener sets idFilial (the sale's branch), shows it modally and on OK reads
// the combo's key, the edits and qryDados' current row: idItem, nmItem, vlItem, flJazigo,
// flBaixaEstoque, idItemLocal and qtAtual (the item's stock row in the branch, in one of the user's
// stock locations, the lowest key first; Null without one).
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TFloatEdt;
class TIntegerEdt;
namespace Ui {
class TfrmEscolherItem;
}

class TfrmEscolherItem : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmEscolherItem(QWidget* parent = nullptr);
    ~TfrmEscolherItem() override;

    int idFilial = 0;
    qrv::db::Query qryDados;

    QComboBox* cbbItem;
    TIntegerEdt* edtQtd;
    TFloatEdt* edtValor;
    TFloatEdt* edtDesconto;
    QLineEdit* edtEntrega;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

    // The chosen item's key (0 for the first entry).
    int idItem() const;

protected:
    void FormShow() override;

private:
    void MontaItens();
    // qryDados on the chosen item's row; false for the first entry.
    bool PosicionaNoItem();
    void cbbItemClick();
    void btnOKClick();
    std::unique_ptr<Ui::TfrmEscolherItem> ui;
};
