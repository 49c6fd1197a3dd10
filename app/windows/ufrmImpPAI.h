#pragma once
// TfrmImpPAI: base of the filter-then-view report windows. The filter page (tbsFiltros, with the
// title lblTitulo and "Visualizar") and the result page (tbsDados, with "Voltar") of pgcPrincipal are
// switched by those buttons only; the descendant lays its filters into pnlFiltros and its results
// into pnlDados, runs its query in its own btnVisualizarClick and then calls this one. The window is
// centred in the main window's area when shown and frees itself when closed.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmImpPAI; }
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

class TfrmImpPAI : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpPAI(QWidget* parent = nullptr);
    ~TfrmImpPAI() override;

    QTabWidget* pgcPrincipal;
    QWidget* tbsFiltros;
    QWidget* tbsDados;
    QWidget* pnlFiltros;
    QWidget* pnlDados;
    QLabel* lblTitulo;
    QPushButton* btnVisualizar;
    QPushButton* btnVoltar;

protected:
    void FormShow() override;
    virtual void btnVisualizarClick();
    virtual void btnVoltarClick();

private:
    std::unique_ptr<Ui::TfrmImpPAI> ui;
};
