#pragma once
// TfrmCad_SPMestreDetalhe: the register window whose record spans several pages of pgcDados, on the
// data page. The first QtdAbasFixas pages edit the master record (saved by SPI, SPU and SPD as in
// every stored-procedure register, TfrmCad_SPComum); the later pages are detail pages, whose rows the
// register writes with buttons and procedures of its own while a saved master record is viewed.
// Editing layout (inserting or altering): master pages enabled, detail tabs hidden. Viewing layout:
// master pages read-only, detail tabs shown. It is not a TfrmCad_SP.
//
// Deriving: MontaDados(ui) lays the register's first page onto tbsPrincipal (and takes its caption);
// AdicionaPagina(ui) appends each further page, named and titled by its form. A register with more
// than one master page sets QtdAbasFixas in its constructor.
#include "app/windows/ufrmCad_SPComum.h"

#include <memory>

class QTabWidget;
namespace Ui {
class TfrmCad_SPMestreDetalhe;
}

class TfrmCad_SPMestreDetalhe : public TfrmCad_SPComum {
    Q_OBJECT
public:
    explicit TfrmCad_SPMestreDetalhe(QWidget* parent = nullptr);
    ~TfrmCad_SPMestreDetalhe() override;

    // How many leading pages of pgcDados edit the master record.
    int QtdAbasFixas = 1;

    QTabWidget* pgcDados;
    QWidget* tbsPrincipal;

protected:
    // A new page of pgcDados holding the form, with the form's name and window title.
    template <class Form>
    QWidget* AdicionaPagina(Form& form) {
        auto* pagina = new QWidget();
        form.setupUi(pagina);
        AdotaPagina(pagina);
        return pagina;
    }

    QWidget* AreaDosDados() const override { return tbsPrincipal; }
    void MostraDados() override;
    void Visualizacao() override;
    void AposProcedimentoDeGravar() override;
    // "&Cancela": state b, then the record read-only on the data page's first page.
    void tbtCancelaClick() override;

    void LayoutDeEdicao();
    void LayoutDeVisualizacao();

private:
    void AdotaPagina(QWidget* pagina);
    void DefineLayout(bool editando);

    std::unique_ptr<Ui::TfrmCad_SPMestreDetalhe> ui;
};
