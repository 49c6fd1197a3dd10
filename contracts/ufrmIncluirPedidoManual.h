#pragma once
// "Inclusão Manual dos Falecidos": the deceased of an order typed by hand (name, birth and death
// dates), for sales without burial events to pick from. The opener writes qtdFalecidos (1 or 2; with
// 1 the second group is hidden), shows it modally and on OK reads the groups' edits.
#include "app/windows/ufrmSimples.h"

#include <QDate>
#include <memory>

namespace Ui {
class TfrmIncluirPedidoManual;
}
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfrmIncluirPedidoManual : public TfrmSimples {
    Q_OBJECT
    Q_PROPERTY(int qtdFalecidos MEMBER qtdFalecidos)
public:
    explicit TfrmIncluirPedidoManual(QWidget* parent = nullptr);
    ~TfrmIncluirPedidoManual() override;

    int qtdFalecidos = 2;

    QGroupBox* grpFalecido;
    QLineEdit* edtNome;
    QLineEdit* edtNascimento;
    QLineEdit* edtFalecimento;
    QGroupBox* grpFalecido2;
    QLineEdit* edtNome2;
    QLineEdit* edtNascimento2;
    QLineEdit* edtFalecimento2;
    QPushButton* btnIncluir;
    QPushButton* btnCancelar;

    // A typed date of the form ("dd/mm/yyyy"); invalid when not a date.
    static QDate Data(const QLineEdit* edt);

protected:
    void FormShow() override;

private:
    void btnIncluirClick();
    // The group's name and dates are filled and valid; else says which is not and focuses it.
    bool GrupoValido(QLineEdit* nome, QLineEdit* nascimento, QLineEdit* falecimento);

    std::unique_ptr<Ui::TfrmIncluirPedidoManual> ui;
};
