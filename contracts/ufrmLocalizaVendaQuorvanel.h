#pragma once
// "Localizar Venda": a sale lookup (sale slip print), always on top and centred on the screen. On
// OK the opener reads qry's current row: idVenda, cdVenda, dtVenda, cdContrato, nmFilial.
#include "app/windows/LocalizaNaConsulta.h"

#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmLocalizaVendaQuorvanel;
}

class TfrmLocalizaVendaQuorvanel : public TfrmLocalizaNaConsulta {
    Q_OBJECT
public:
    explicit TfrmLocalizaVendaQuorvanel(QWidget* parent = nullptr);
    ~TfrmLocalizaVendaQuorvanel() override;

    QPushButton* btnLocaliza;

protected:
    void Montaqry() override;

private:
    std::unique_ptr<Ui::TfrmLocalizaVendaQuorvanel> ui;
};
