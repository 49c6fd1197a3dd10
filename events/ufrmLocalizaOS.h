#pragma once
// "Localiza OS": the funeral home program's service orders, by order code, plan contract or the
// deceased's name. Orders for a whole body when the event type registers a deceased, otherwise orders
// for a body member. On OK the opener reads qry's current row: idOS and OS (the order's code).
#include "app/windows/LocalizaNaConsulta.h"

#include <memory>

namespace Ui {
class TfrmLocalizaOS;
}

class TfrmLocalizaOS : public TfrmLocalizaNaConsulta {
    Q_OBJECT
public:
    explicit TfrmLocalizaOS(QWidget* parent = nullptr);
    ~TfrmLocalizaOS() override;

    bool flCadastraFalecido = true;

protected:
    void Montaqry() override;

private:
    std::unique_ptr<Ui::TfrmLocalizaOS> ui;
};
