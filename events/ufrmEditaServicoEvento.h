#pragma once
// "Serviço Prestado no Evento": one rendered service and the employees who did it. The opener shows it
// modally and on OK reads idServico, cbbServico's text and the rows of lsvFuncionarios (caption the
// job title, item data the employee's key, first sub-item the name), and writes them itself.
#include "app/windows/ufrmSimples.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

class QMenu;

namespace Ui {
class TfrmEditaServicoEvento;
}

class TfrmEditaServicoEvento : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmEditaServicoEvento(QWidget* parent = nullptr);
    ~TfrmEditaServicoEvento() override;

    int idServico = 0;

    QComboBox* cbbServico;
    QTreeWidget* lsvFuncionarios;
    QPushButton* btnOK;
    QPushButton* btnCancelar;
    QMenu* popFuncionarios;

    // The popup's commands.
    void Adicionar1Click();
    void Remover1Click();
    void LimparLista1Click();

protected:
    void FormShow() override;

private:
    void MontaServico();
    void btnOKClick();

    std::unique_ptr<Ui::TfrmEditaServicoEvento> ui;
};
