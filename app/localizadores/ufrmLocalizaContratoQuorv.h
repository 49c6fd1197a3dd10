#pragma once
// "Localiza Contrato": the general contract picker. The opener may set Contrato (a contract left
// out of the list), shows it modally and on OK reads qry's current row: idContrato, cdContrato,
// idPessoa, Titular, idFilial, idLogradouro, idPlanoManutencao, idJazigo (Null without a plot),
// nnEndereco, dsComplementoEndereco, flPessoaFisica, ContratoPlano, Jazigo, flLiberaEdicaoEvento.
// A contract with more than one plot is listed once per plot.
#include "app/windows/LocalizaNaConsulta.h"

#include <memory>

namespace Ui {
class TfrmLocalizaContratoQuorv;
}

class TfrmLocalizaContratoQuorv : public TfrmLocalizaNaConsulta {
    Q_OBJECT
public:
    explicit TfrmLocalizaContratoQuorv(QWidget* parent = nullptr);
    ~TfrmLocalizaContratoQuorv() override;

    // Key of a contract never listed (the caller's own); 0 = none.
    int Contrato = 0;

protected:
    void Montaqry() override;

private:
    std::unique_ptr<Ui::TfrmLocalizaContratoQuorv> ui;
};
