#pragma once
// "Emitir NFSe": the paid maintenance installments of one competence, of the ticked branches and due
// days, and one service invoice per ticked installment through eNotas, each under the issuer of its own
// branch. A listing is emitted at most once; the final message counts the successes and the errors.
#include "app/windows/ufrmImpPAI.h"
#include "banking/NFSeENotas.h"

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class TfrmEmitirNFSe;
}

class TfrmEmitirNFSe : public TfrmImpPAI {
    Q_OBJECT
public:
    explicit TfrmEmitirNFSe(QWidget* parent = nullptr);
    ~TfrmEmitirNFSe() override;

    QTreeWidget* lsvFiliais;
    QCheckBox* chkMarcarFiliais;
    QLineEdit* edtCompetencia;
    QLineEdit* edtDiaDe;
    QLineEdit* edtDiaAte;
    QCheckBox* chkEnviarEmail;
    QTreeWidget* lsvParcelas;
    QCheckBox* chkMarcarParcelas;
    QLabel* lblQuantidade;
    QLabel* lblValorTotal;
    QLabel* lblEnviadas;
    QLabel* lblErros;
    QProgressBar* pbProgresso;
    QPushButton* btnEmitirNota;

    // The row's mark (0 sending, 1 sent, 2 failed; -1 none), as the list shows it.
    static int Marca(const QTreeWidgetItem* item);
    // The installment of a list row.
    const qrv::boleto::TFaturaManutencao& Parcela(int linha) const { return m_parcelas.at(static_cast<size_t>(linha)); }

    void MontaFiliais();
    void MontaQry();
    void btnEmitirNotaClick();

protected:
    void FormShow() override;
    void btnVisualizarClick() override;

private:
    std::unique_ptr<Ui::TfrmEmitirNFSe> ui;
    std::vector<qrv::boleto::TFaturaManutencao> m_parcelas;

    void MarcaLinha(QTreeWidgetItem* item, int marca);
};
