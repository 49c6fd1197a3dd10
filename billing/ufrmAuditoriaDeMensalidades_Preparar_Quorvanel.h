#pragma once
// "Auditoria de Mensalidades Quorvanel", the filter dialog: the write-off period, the branches and
// the user whose write-offs are audited, and the kind of invoices; "&Visualiza" opens the audit
// window (TfrmAuditoriaDeMensalidadesQuorvanel) modally with them and stays open.
#include "app/windows/ufrmSimples.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class TfrmAuditoriaDeMensalidades_Preparar_Quorvanel;
}

class TfrmAuditoriaDeMensalidades_Preparar_Quorvanel : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAuditoriaDeMensalidades_Preparar_Quorvanel(QWidget* parent = nullptr);
    ~TfrmAuditoriaDeMensalidades_Preparar_Quorvanel() override;

    void MontaFiliaisAdministrativas();
    void MontaFiliais();
    void MontaFiliaisUsuario();
    void MontaUsuarios();
    void btnVisualizaClick();

    QLineEdit* edtDataIni;
    QLineEdit* edtDataFim;
    QComboBox* cbbFilialAdministrativa;
    QComboBox* cbbFilial;
    QComboBox* cbbFilialAdmUsuario;
    QComboBox* cbbFilialUsuario;
    QComboBox* cbbUsuario;
    QCheckBox* chkSomenteAtivos;
    QRadioButton* rbTodas;
    QRadioButton* rbManutencao;
    QRadioButton* rbVendas;
    QPushButton* btnVisualiza;

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::TfrmAuditoriaDeMensalidades_Preparar_Quorvanel> ui;
};
