#pragma once
// "Visualização de Mensagens": the burial notices ("NOTIFICAÇÃO INUMAÇÃO") addressed to the user's
// branch whose circulation lies in the chosen period (starting on or after the first day, ending by
// the last day), unread ones only unless "Exibir Todas as Mensagens"; a dot tells attention, alert
// and read apart. "Marcar como Lida" records the reading of every ticked unread notice in one
// transaction: a failure marks none and says so.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmVisualizarMensagens;
}
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmVisualizarMensagens : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmVisualizarMensagens(QWidget* parent = nullptr);
    ~TfrmVisualizarMensagens() override;

    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QCheckBox* chkExibirTodas;
    QPushButton* btnFiltrar;
    QTreeWidget* lsvLista;
    QCheckBox* chkTodos;
    QPushButton* btnLidos;

    void MontaMensagens();

protected:
    void FormShow() override;

private:
    void btnFiltrarClick();
    void btnLidosClick();

    std::unique_ptr<Ui::TfrmVisualizarMensagens> ui;
};
