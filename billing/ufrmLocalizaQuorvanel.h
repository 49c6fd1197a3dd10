#pragma once
// "Localizar Faturas do Quorvanel": picks the concession contract ("Manutenção") or the sale ("Jazigo",
// "Venda") whose invoices a correction, statement or agreement works on. The opener may fix the kind
// (rgQuorvanel checked and disabled) or drop "Manutenção" (RemoveManutencao: the two kinds "Jazigo"
// and "Venda" remain), shows it modally and on OK reads the kind (Tipo) and qry's current row:
// Contrato, Pessoa, Venda (sales only), idContrato (0 for a sale without contract), idVenda (0 for a
// contract) and flPermiteAcordoQuorvanel.
#include "app/windows/LocalizaNaConsulta.h"

#include <QGroupBox>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmLocalizaQuorvanel;
}

class TfrmLocalizaQuorvanel : public TfrmLocalizaNaConsulta {
    Q_OBJECT
public:
    explicit TfrmLocalizaQuorvanel(QWidget* parent = nullptr);
    ~TfrmLocalizaQuorvanel() override;

    enum Tipo { Manutencao, Jazigo, Venda };
    // The chosen kind, whatever the number of kinds offered.
    Tipo TipoEscolhido() const;
    // Removes the kind "Manutenção": the group then offers "Jazigo" (item 0) and "Venda" (item 1).
    void RemoveManutencao();

    QGroupBox* rgQuorvanel;
    QPushButton* btnLocaliza;

protected:
    void Montaqry() override;
    void FormShow() override;

private:
    void rgQuorvanelClick();
    std::unique_ptr<Ui::TfrmLocalizaQuorvanel> ui;
};
