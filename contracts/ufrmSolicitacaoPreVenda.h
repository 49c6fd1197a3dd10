#pragma once
// "Solicitações de Pre-Venda": the pre-sale contracts (status 6) of the branches the user may see,
// one row per sale, by acquisition date in a period; "Atender" opens the attendance of the chosen one.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmSolicitacaoPreVenda;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmSolicitacaoPreVenda : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmSolicitacaoPreVenda(QWidget* parent = nullptr);
    ~TfrmSolicitacaoPreVenda() override;

    QComboBox* cbbFilial;
    QLineEdit* edtDtInicio;
    QLineEdit* edtDtFim;
    QPushButton* btnAtualizar;
    QPushButton* btnAtender;
    QTreeWidget* LSV;

protected:
    void FormShow() override;

private:
    void MontaFiliais();
    void MontaSolicitacoes();
    void btnAtualizarClick();
    void btnAtenderClick();

    std::unique_ptr<Ui::TfrmSolicitacaoPreVenda> ui;
};
