#pragma once
// "Incluir parcelas no Carnê": the month range and value column of installments added to a booklet.
// The opener writes idCarne and nnAnoCompetencia, shows it modally and on OK reads EdtIni, EdtFim
// ("MM/YYYY") and the rgValor index (0 old, 1 current, 2 new value).
#include "app/windows/ufrmSimples.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmIncluirPareclasNoCarne;
}

class TfrmIncluirPareclasNoCarne : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmIncluirPareclasNoCarne(QWidget* parent = nullptr);
    ~TfrmIncluirPareclasNoCarne() override;

    int idCarne = 0;
    int nnAnoCompetencia = 0;
    QGroupBox* rgValor;
    QLineEdit* EdtIni;
    QLineEdit* EdtFim;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;

private:
    void btnOKClick();
    QString Recusa(QWidget*& foco) const;
    std::unique_ptr<Ui::TfrmIncluirPareclasNoCarne> ui;
};
