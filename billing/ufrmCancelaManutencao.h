#pragma once
// "Cancelar Taxa de Manutenção": a contract typed by its code, with the events after which its
// maintenance may be cancelled (vwCancelaManutencao); "Cancelar Manutenção" cancels it from each
// ticked event's date, in one transaction, with the logged-in user and branch as write-off user
// and branch.
#include "app/windows/ufrmSimples.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmCancelaManutencao;
}

class TfrmCancelaManutencao : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCancelaManutencao(QWidget* parent = nullptr);
    ~TfrmCancelaManutencao() override;

    QLineEdit* edtContrato;
    QPushButton* btnLocalizarContrato;
    QLabel* lblContrato;
    QLabel* lblTitular;
    QLabel* lblFilial;
    QTreeWidget* lsvEventos;
    QCheckBox* ChbMarcaDesmarcaTodos;
    QPushButton* btnCancelarManutencao;

    void btnLocalizarContratoClick();
    void btnCancelarManutencaoClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    // Reads the events of the contract found by the typed code.
    void MontaEventos();
    int m_idContrato = 0;
    std::unique_ptr<Ui::TfrmCancelaManutencao> ui;
};
