#pragma once
// "Edita Jazigo / Ossuário": the new drawer of a saved event, chosen in the plot's drawer picker. The
// opener writes idGaveta, idContrato, idJazigo, idTipoEvento and cdContrato, shows it modally and on
// OK ("Alterar") reads idNovaGaveta (always above 0).
#include "app/windows/ufrmSimples.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace Ui {
class TfrmEditaJazigoEvento;
}

class TfrmEditaJazigoEvento : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmEditaJazigoEvento(QWidget* parent = nullptr);
    ~TfrmEditaJazigoEvento() override;

    int idGaveta = 0;
    int idContrato = 0;
    int idJazigo = 0;
    int idTipoEvento = 0;
    int cdContrato = 0;
    int idNovaGaveta = 0;

    QLabel* lblJazigo;
    QLineEdit* edtJazigo;
    QLabel* lblGavetaAtual;
    QLineEdit* edtGavetaAtual;
    QLabel* lblGavetaNova;
    QLineEdit* btnGaveta;
    QToolButton* btnBuscaGaveta;
    QToolButton* btnLimpaGaveta;
    QPushButton* btnAlterar;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;

private:
    void MontaDadoAtual();
    void BuscaGaveta();
    void btnAlterarClick();

    std::unique_ptr<Ui::TfrmEditaJazigoEvento> ui;
};
