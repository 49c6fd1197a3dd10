#pragma once
// "Inativar Contrato / Vendas": lists the active contracts and plot sales whose unpaid installments
// reach the limits of "Parâmetro - Inativar Contrato", lets the user drop rows with Delete, and
// inactivates every remaining row in one transaction (contracts/InativacaoDeContratos.h).
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmInativarContratoJAzigo;
}
class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

class TfrmInativarContratoJAzigo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmInativarContratoJAzigo(QWidget* parent = nullptr);
    ~TfrmInativarContratoJAzigo() override;

    QGroupBox* rgTipo;
    QComboBox* cbbFilial;
    QPushButton* btnFiltar;
    QTreeWidget* lvLista;
    QPushButton* btnInativar;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void MontaFiliais();
    void MontaRegistros();
    void btnInativarClick();
    void lvListaKeyDown();

    std::unique_ptr<Ui::TfrmInativarContratoJAzigo> ui;
};
