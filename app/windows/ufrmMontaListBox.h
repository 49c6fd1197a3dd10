#pragma once
// TfrmMontaListBox ("Listagem"): the user picks one item of a list the opener fills from qryDados
// (MontaListBox of app/GeralListas.h, query left open), with a text that filters the items or jumps
// to one. On OK qryDados stands on the chosen row; the opener reads it before releasing the window.
// Keys: Enter (in the text or the list) confirms, and with no row chosen it takes the only row the
// filter left; Down moves from the text into the list, from no chosen row to the first one.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmMontaListBox;
}

class TfrmMontaListBox : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmMontaListBox(QWidget* parent = nullptr);
    ~TfrmMontaListBox() override;

    // Key (integer) and text columns of qryDados.
    QString CampoChave;
    QString CampoString;
    // True: typing keeps only the items containing the text. False: typing selects the item whose
    // text equals it (letter case ignored).
    bool flFilterQry = false;

    QLabel* lblTitulo;
    QLabel* Label1;
    QLineEdit* edtLocaliza;
    QListWidget* lsbLista;
    QPushButton* btnCOnfirma;
    QPushButton* btnCancel;
    qrv::db::Query qryDados;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void edtLocalizaChange(const QString& texto);
    void btnCOnfirmaClick();
    // The one row the filter left shown, or nullptr when none or several are shown.
    QListWidgetItem* UnicoVisivel() const;
    void DesceNaLista();

    std::unique_ptr<Ui::TfrmMontaListBox> ui;
};
