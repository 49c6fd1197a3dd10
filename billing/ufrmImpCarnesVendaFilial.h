#pragma once
// "Impressão de Carnês de Venda": the open sale invoices of a branch in a month range, as sale
// booklet coupons ("CarneVendaFilial.fr3") or as the sales' last bank slips
// ("BoletoUnificadoFilial.fr3"), optionally only the sales holding a ticked plot item or in a ticked
// payment status, with an optional delivery-protocol band. Preview only; writes nothing. Opened from
// the menu as an MDI child.
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace Ui {
class TfrmImpCarnesVendaFilial;
}

class TfrmImpCarnesVendaFilial : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpCarnesVendaFilial(QWidget* parent = nullptr);
    ~TfrmImpCarnesVendaFilial() override;

    QLineEdit* edtRefInicial;
    QLineEdit* edtRefFinal;
    QComboBox* cbbFilial;
    QCheckBox* chkMarca;
    QListWidget* clbItens;
    QCheckBox* chkStatus;
    QListWidget* clbStatusAdimplencia;
    QGroupBox* rgTipoArquivo;
    QRadioButton* rbTipoCarne;
    QRadioButton* rbTipoBoleto;
    QCheckBox* chkProtocolo;
    QPushButton* btnVisualiza;

    // The print as last shown (data set "Carne" or "BoletosBradesco").
    qrv::report::Report frxReport;

    void MontaFilial();
    void MontaItem();
    void MontaStatusAdimplencia();
    void btnVisualizaClick();
    void chkMarcaClick();
    void chkStatusClick();

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::TfrmImpCarnesVendaFilial> ui;
};
