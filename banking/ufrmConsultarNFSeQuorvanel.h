#pragma once
// "Consultar NFSe": the service invoices recorded by the emission, filtered by emission date,
// competence and contract, and for the ticked ones their status at eNotas, their cancellation (asked
// first) and their PDF files saved into a chosen folder. Each row shows the outcome of the last action.
#include "app/windows/ufrmImpPAI.h"
#include "banking/NFSeENotas.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QToolButton;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class TfrmConsultarNFSeQuorvanel;
}

class TfrmConsultarNFSeQuorvanel : public TfrmImpPAI {
    Q_OBJECT
public:
    explicit TfrmConsultarNFSeQuorvanel(QWidget* parent = nullptr);
    ~TfrmConsultarNFSeQuorvanel() override;

    QLineEdit* edtEmissaoDe;
    QLineEdit* edtEmissaoAte;
    QLineEdit* edtCompetencia;
    QLineEdit* edtContrato;
    QToolButton* btnLocalizaContrato;
    QTreeWidget* lsvNotas;
    QCheckBox* chkMarcarTodas;
    QProgressBar* pbProgressoNotas;
    QPushButton* btnConsultarStatus;
    QPushButton* btnBaixarPDF;
    QPushButton* btnCancelarNotas;

    // The row's mark: -1 none, 0 working, 1 pending authorisation, 2 done, 3 failed.
    static int Marca(const QTreeWidgetItem* item);
    const qrv::boleto::TNota& Nota(int linha) const { return m_notas.at(static_cast<size_t>(linha)); }

    void MontaLista();
    // The contract finder: the code of the contract chosen goes into "Contrato do Quorvanel".
    void btnLocalizaContratoClick();
    void btnConsultarStatusClick();
    void btnCancelarNotasClick();
    void btnBaixarPDFClick();

protected:
    void FormShow() override;
    void btnVisualizarClick() override;

private:
    std::unique_ptr<Ui::TfrmConsultarNFSeQuorvanel> ui;
    std::vector<qrv::boleto::TNota> m_notas;

    void MarcaLinha(QTreeWidgetItem* item, int marca);
    // The frame of the three actions over the ticked rows.
    void Executa(QPushButton* botao, const QString& nenhuma, const QString& legenda,
                 const std::function<qrv::boleto::ResultadoDaNota(const qrv::boleto::TNota&)>& acao);
};
