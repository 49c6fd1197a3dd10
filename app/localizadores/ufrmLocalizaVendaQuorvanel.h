#pragma once
// "Localizar Venda": a sale lookup (sale slip print), always on top and centred on the screen. On
// OK the opener reads qry's current row: idVenda, cdVenda, dtVenda, cdContrato, nmFilial.
#include "app/windows/IJanelaSelecao.h"
#include "app/windows/LocalizaNaConsulta.h"

#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmLocalizaVendaQuorvanel;
}

class TfrmLocalizaVendaQuorvanel : public TfrmLocalizaNaConsulta, public qrv::janelas::IJanelaSelecao {
    Q_OBJECT
public:
    explicit TfrmLocalizaVendaQuorvanel(QWidget* parent = nullptr);
    ~TfrmLocalizaVendaQuorvanel() override;

    QPushButton* btnLocaliza;

    // Opened by class name from another subsystem (the slip windows): the sale of the row chosen with OK,
    // 0 otherwise. It only picks; objLocal->Coringa is left as it is.
    void DefineSecundaria(bool) override {}
    void DefineConsulta(bool) override {}
    qint64 ChaveEscolhida() const override;

protected:
    void Montaqry() override;

private:
    std::unique_ptr<Ui::TfrmLocalizaVendaQuorvanel> ui;
};
