#pragma once
// "Localizar Contrato": a contract lookup that shows the holder's address (maintenance slip print,
// extrajudicial notices). Always on top. On OK the opener reads qry's current row: idContrato,
// idPessoa, Titular and the shown columns.
#include "app/windows/IJanelaSelecao.h"
#include "app/windows/LocalizaNaConsulta.h"

#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmLocalizaContratoQuorvanel;
}

class TfrmLocalizaContratoQuorvanel : public TfrmLocalizaNaConsulta, public qrv::janelas::IJanelaSelecao {
    Q_OBJECT
public:
    explicit TfrmLocalizaContratoQuorvanel(QWidget* parent = nullptr);
    ~TfrmLocalizaContratoQuorvanel() override;

    QPushButton* btnLocaliza;

    // Opened by class name from another subsystem (the slip windows): the contract of the row chosen with OK,
    // 0 otherwise. It only picks; objLocal->Coringa is left as it is.
    void DefineSecundaria(bool) override {}
    void DefineConsulta(bool) override {}
    qint64 ChaveEscolhida() const override;

protected:
    void Montaqry() override;

private:
    std::unique_ptr<Ui::TfrmLocalizaContratoQuorvanel> ui;
};
