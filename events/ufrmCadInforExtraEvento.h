#pragma once
// "Informação Extra - Evento": one dated note with an optional employee. On OK the opener reads dtInfor,
// EdtInfor and idFuncionario (0: none) and writes the note itself.
#include "app/windows/ufrmSimples.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace Ui {
class TfrmCadastraInforExtraEvento;
}

class TfrmCadastraInforExtraEvento : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCadastraInforExtraEvento(QWidget* parent = nullptr);
    ~TfrmCadastraInforExtraEvento() override;

    int idFuncionario = 0;

    QDateTimeEdit* dtInfor;
    QPlainTextEdit* EdtInfor;
    QLineEdit* edtFuncionario;
    QToolButton* btnFuncionario;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;

private:
    void btnFuncionarioClick();
    void btnGravarClick();

    std::unique_ptr<Ui::TfrmCadastraInforExtraEvento> ui;
};
