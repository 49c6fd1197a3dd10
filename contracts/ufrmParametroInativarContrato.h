#pragma once
// "Parâmetro - Inativar Contrato": the two limits of the contract inactivation, the overdue
// maintenance installments (cntParametro 9048) and the overdue plot-sale installments (9049), with
// who changed them last and when. "Salvar" writes both in one transaction.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmParametroInativarContrato;
}
class QGroupBox;
class QLabel;
class QPushButton;
class TIntegerEdt;

class TfrmParametroInativarContrato : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmParametroInativarContrato(QWidget* parent = nullptr);
    ~TfrmParametroInativarContrato() override;

    QGroupBox* pnlTopo;
    TIntegerEdt* edtQtdManutencao;
    TIntegerEdt* edtQtdJazigo;
    QLabel* lblAtualizadoPor;
    QLabel* lblUltimaAtualizacao;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;

private:
    void MontaParametros();
    void btnSalvarClick();
    void MostraAtualizacao(const QString& nome, const QDateTime& quando);

    std::unique_ptr<Ui::TfrmParametroInativarContrato> ui;
};
