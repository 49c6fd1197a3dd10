#pragma once
// TfrmVisualizaProcedimentosEmpresa: the group's procedure documents by department. "Visualizar"
// opens the chosen document, kept on the group's web site, in the desktop's web browser; the window
// shows which one was opened, with its address.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmVisualizaProcedimentosEmpresa;
}

class TfrmVisualizaProcedimentosEmpresa : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmVisualizaProcedimentosEmpresa(QWidget* parent = nullptr);
    ~TfrmVisualizaProcedimentosEmpresa() override;

    // The address of a procedure document on the group's web site (throws NetError when the site is
    // not configured).
    static QString EnderecoDoProcedimento(const QString& nmArquivo);

protected:
    void FormShow() override;

private:
    void MontaDepartamento();
    void MontaProcedimentos();
    void btnVisualizarClick();
    void abre(const QUrl& endereco);

    std::unique_ptr<Ui::TfrmVisualizaProcedimentosEmpresa> ui;
};
