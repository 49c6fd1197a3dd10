#pragma once
// "Impressão Múltipla de Carnês do Quorvanel": the maintenance booklets of four contracts printed
// together, each sheet carrying one coupon of each contract for the same month (layout
// "CarneQuorvanel.fr3"), with the standard or six typed messages; a history row for each contract
// once the booklets were printed or exported. Opened from the menu as an MDI child.
#include "app/windows/ufrmSimples.h"
#include "billing/LinhasDoCarne.h"
#include "platform/report/Report.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Ui {
class TfrmImpCarneQuorvanel4;
}

class TfrmImpCarneQuorvanel4 : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpCarneQuorvanel4(QWidget* parent = nullptr);
    ~TfrmImpCarneQuorvanel4() override;

    QLineEdit* edtPrimeiroContrato;
    QLineEdit* edtSegundoContrato;
    QLineEdit* edtTerceiroContrato;
    QLineEdit* edtQuartoContrato;
    QLineEdit* edtRefInicial;
    QLineEdit* edtRefFinal;
    QCheckBox* chbParcelaUnica;
    QWidget* pnlMensagens;
    QLabel* lblMensagem;
    QRadioButton* rdbMensagensPadrao;
    QRadioButton* rdbMensagensPersonalizadas;
    QLineEdit* edtMsg[6];
    QPushButton* btnMensagens;
    QPushButton* btnImprimir;
    QPushButton* btnVisualizar;

    // The booklets as last printed (data set "Carne").
    qrv::report::Report frxReport;

    // Preview (true) or straight to the printer (false).
    void ImprimeCarne(bool Visualiza);
    void AlternaPainelMensagens(bool mostra);
    void chbParcelaUnicaClick();
    void rdbMensagensPadraoClick();
    void rdbMensagensPersonalizadasClick();
    void InsertHistoricoContrato(const QString& cdContrato);

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::TfrmImpCarneQuorvanel4> ui;
    bool m_limpandoMensagens = false;

    QLineEdit* contrato(int i) const;
    // The window's height follows what the message panel shows.
    void AjustaAltura();
    void Recusa(const QString& mensagem, QWidget* foco);
    qrv::faturas::MensagensDoCarne Mensagens() const;
};
