#pragma once
// "Localiza Jazigo": the modal picker of one plot (ordinary plot or vertical drawer). The user narrows
// the plots of a place by sector, block and type, types a code and presses Enter to select it in the
// list (or clicks its row), then confirms. The opener sets idLocal (the place to open on) and flInclusaoJazigoContrato
// (only plots without a contract), may disable cbbLocal, shows the window modally and on OK reads
// idJazigo.
#include "app/windows/ufrmSimples.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmLocalizaJazigo;
}

class TfrmLocalizaJazigo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmLocalizaJazigo(QWidget* parent = nullptr);
    ~TfrmLocalizaJazigo() override;

    // Place to open on; 0 = none.
    int idLocal = 0;
    // Only plots that no contract holds.
    bool flInclusaoJazigoContrato = false;
    // The plot found by code (0 until then, and after a failed search); on OK the confirmed plot.
    int idJazigo = 0;

    QComboBox* cbbLocal;
    QComboBox* cbbSetor;
    QComboBox* cbbQuadra;
    QComboBox* cbbTipo;
    QLineEdit* EdtTextoLocaliza;
    QTreeWidget* LSVJaz;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void MontaLocal();
    void MontaTipoJazigo();
    void MontaSetor();
    void MontaQuadra();
    void MontaJazigo();
    void cbbLocalClick();
    void cbbSetorClick();
    void EdtTextoLocalizaKeyDown();
    void btnOkClick();

    std::unique_ptr<Ui::TfrmLocalizaJazigo> ui;
};
