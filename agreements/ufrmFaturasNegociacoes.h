#pragma once
// "Propriedades da Negociação": the installments one negotiation replaced. Its opener sets
// idNegociacao and the header labels before showing it; several may be open side by side.
#include "app/windows/ufrmSimples.h"

#include <memory>

class QLabel;
namespace Ui { class TfrmFaturasNegociacoes; }

class TfrmFaturasNegociacoes : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmFaturasNegociacoes(QWidget* parent = nullptr);
    ~TfrmFaturasNegociacoes() override;

    int idNegociacao = 0;
    QLabel* lblCliente;
    QLabel* lblContrato;
    QLabel* lblData;
    QLabel* lblUsuario;
    QLabel* lblObs;

    void MontaFaturas();

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::TfrmFaturasNegociacoes> ui;
};
