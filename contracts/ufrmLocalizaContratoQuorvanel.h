#pragma once
// "Localizar Contrato": a contract lookup that shows the holder's address (maintenance slip print,
// extrajudicial notices). Always on top. On OK the opener reads qry's current row: idContrato,
// idPessoa, Titular and the shown columns.
#include "app/windows/LocalizaNaConsulta.h"

#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmLocalizaContratoQuorvanel;
}

class TfrmLocalizaContratoQuorvanel : public TfrmLocalizaNaConsulta {
    Q_OBJECT
public:
    explicit TfrmLocalizaContratoQuorvanel(QWidget* parent = nullptr);
    ~TfrmLocalizaContratoQuorvanel() override;

    QPushButton* btnLocaliza;

protected:
    void Montaqry() override;

private:
    std::unique_ptr<Ui::TfrmLocalizaContratoQuorvanel> ui;
};
