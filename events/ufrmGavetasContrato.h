#pragma once
// "Gavetas": the drawers of a plot, to choose the drawer of an event. The opener writes idJazig,
// idTipoEvento, idContrato and cdContrato and shows it modally; on OK the selected row of lstGavetas
// is the chosen drawer (its key as the item's data, its code as the caption). For a type that
// registers a person and occupies a drawer only free drawers are listed; a type that occupies may
// not take a drawer that holds somebody.
#include "app/windows/ufrmSimples.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmGavetasContrato;
}

class TfrmGavetasContrato : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmGavetasContrato(QWidget* parent = nullptr);
    ~TfrmGavetasContrato() override;

    int idJazig = 0;
    int idTipoEvento = 0;
    int idContrato = 0;
    QString cdContrato;
    bool ocupaGaveta = false;
    bool FlCadastro = false;

    QLabel* lblTitulo;
    QTreeWidget* lstGavetas;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    // The selected drawer's key and trimmed code (0 and empty without a selection).
    int GavetaEscolhida() const;
    QString CodigoEscolhido() const;

protected:
    void FormShow() override;

private:
    void MontaInformacoes();
    void MontaTipoEvento();
    void MontaGavetas();
    void btnOkClick();

    std::unique_ptr<Ui::TfrmGavetasContrato> ui;
};
