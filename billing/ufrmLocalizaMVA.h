#pragma once
// "Localiza": picks the maintenance contract, the plot or product sale, or the debt agreement whose
// paid invoices the payment receipt covers. On OK the opener reads the kind (Escolha: 0 "Manutenção",
// 1 "Jazigo", 2 "Venda", 3 "Acordo") and qry's current row: idAcordo (agreements), idVenda,
// idContrato, Pessoa and Tipo.
#include "app/windows/LocalizaNaConsulta.h"

#include <QGroupBox>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmLocalizaMVA;
}

class TfrmLocalizaMVA : public TfrmLocalizaNaConsulta {
    Q_OBJECT
public:
    explicit TfrmLocalizaMVA(QWidget* parent = nullptr);
    ~TfrmLocalizaMVA() override;

    int Escolha() const;

    QGroupBox* rgQuorvanel;
    QPushButton* btnBtnLocaliza;

protected:
    void Montaqry() override;

private:
    std::unique_ptr<Ui::TfrmLocalizaMVA> ui;
};
