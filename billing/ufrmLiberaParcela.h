#pragma once
// "Liberar Parcela Única": the booklet and the discount of a single installment released after its
// deadline. The opener writes idContrato, shows it modally and on OK reads the keys of cbbCarne
// (idCarne) and cbbDesconto (15 or 25).
#include "app/windows/ufrmSimples.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmLiberaParcela;
}

class TfrmLiberaParcela : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmLiberaParcela(QWidget* parent = nullptr);
    ~TfrmLiberaParcela() override;

    int idContrato = 0;
    QComboBox* cbbCarne;
    QComboBox* cbbDesconto;
    QPushButton* btnConfirma;
    QPushButton* btnCancela;

    void MontaCarne();
    void MontaDesconto();

protected:
    void FormShow() override;

private:
    void btnConfirmaClick();
    std::unique_ptr<Ui::TfrmLiberaParcela> ui;
};
