#pragma once
// "Localiza Falecido / Membro": the deceased (flFalecido) or body members buried under the event's
// contract, and under the auxiliary contract when one is given, one row per burial of a drawer-
// occupying type (also of persons moved out since). On OK the selected row's data is the person's key,
// its sub-items 5 and 6 the drawer's code and key.
#include "app/windows/ufrmSimples.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmLocalizaFalecidoMembro;
}

class TfrmLocalizaFalecidoMembro : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmLocalizaFalecidoMembro(QWidget* parent = nullptr);
    ~TfrmLocalizaFalecidoMembro() override;

    int idContrato = 0;
    int idContratoAUX = 0;
    bool flFalecido = true;
    int idJazigo = 0;

    QLabel* lblTitulo;
    QTreeWidget* lstGavetas;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;

private:
    void MontaGavetas();
    void btnOkClick();

    std::unique_ptr<Ui::TfrmLocalizaFalecidoMembro> ui;
};
