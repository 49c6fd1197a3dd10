#pragma once
// "Histórico de Eventos Contrato": the read-only history of a contract. The opener sets idContrato
// and idTipo (0: the contract's history rows, sales and messages by date; any other value: its
// funeral events) and may set lblTitulo, then shows it modally and releases it.
#include "app/windows/ufrmSimples.h"

#include <QLabel>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmHistoricoContrato;
}

class TfrmHistoricoContrato : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmHistoricoContrato(QWidget* parent = nullptr);
    ~TfrmHistoricoContrato() override;

    int idContrato = 0;
    int idTipo = 0;

    QLabel* lblTitulo;
    QTreeWidget* LSVContrato;
    QTreeWidget* LSVEvento;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void MontaHistoricoContrato();
    void MontaHistoricoEvento();

    std::unique_ptr<Ui::TfrmHistoricoContrato> ui;
};
