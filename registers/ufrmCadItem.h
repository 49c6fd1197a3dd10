#pragma once
// "Cadastro de Itens": the catalogue of what the cemetery sells or rents (plots, drawers and
// ossuaries, products and services) with its cash price, type and the flags the sale, order and
// stock functions read. A product may be written off the stock program's catalogue item picked in
// the group gpBaixaEstoque. The list page shows only active items while "Somente Ativos" is ticked.
#include "app/windows/ufrmCad_SP.h"

#include <memory>

class QAction;
class QCheckBox;

namespace Ui {
class FormItem;
}

class TfrmCadItem : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadItem(QWidget* parent = nullptr);
    ~TfrmCadItem() override;

    // The stock catalogue item picked (dbEstoque.estItem), 0 for none; not the record's key (ChaveID).
    int idItem = 0;
    QCheckBox* chkAtivos;

protected:
    void FormShow() override;
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void tbtIncluiClick() override;
    void tbtGravaClick() override;

private:
    void MontaTipoItem();
    // The values of the insert and the update, into `sp`.
    void PassaValores(qrv::db::StoredProc& sp);
    // The save's checks, in order; false after the refusal was shown.
    bool DadosValidos();
    void rdbItemClick();
    void chkBaixaAutomaticaClick();
    void chkJazigoClick();
    void edtItemLeftButtonClick();
    void edtItemRightButtonClick();

    std::unique_ptr<Ui::FormItem> ui;
    QAction* edtItemLeftButton;
    QAction* edtItemRightButton;
};
