#pragma once
// TfrmListaFuncionarioAtivo ("Lista de Funcionários Ativos"): the user searches the payroll's active
// careers (dbFolha.vwCarreiraAtiva) by name, CPF, branch or employee code and picks one. On OK the
// opener reads idFuncionario, nmFuncionario and Cargo of qry's current row before releasing it.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

namespace Ui {
class TfrmListaFuncionarioAtivo;
}

class TfrmListaFuncionarioAtivo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmListaFuncionarioAtivo(QWidget* parent = nullptr);
    ~TfrmListaFuncionarioAtivo() override;

    // The grid takes the focus after a search that found employees.
    bool FocalizaLista = true;

    QLabel* lbl1;
    QComboBox* cbbLocalizaPor;
    QLabel* lbl2;
    QLineEdit* edtLocaliza;
    QPushButton* btnLocaliza;
    QTableView* dbg;
    qrv::db::Query qry;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void btnLocalizaClick();
    void MontaListaFuncionarios();
    void dbgDblClick();

    std::unique_ptr<Ui::TfrmListaFuncionarioAtivo> ui;
};
