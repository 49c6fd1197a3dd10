/*
 * Lays a tabbed record onto the data page and switches it between an editing and a viewing layout.
 * MostraDados picks the layout from Op, fills the pages and sets the focus, while a save or a
 * cancel ends in Visualizacao on the first page. DefineLayout alone decides which pages are
 * enabled and which tabs are visible.
 */
#include "app/windows/ufrmCad_SPMestreDetalhe.h"

#include "ui_ufrmCad_SPMestreDetalhe.h"

#include <QTabWidget>

TfrmCad_SPMestreDetalhe::TfrmCad_SPMestreDetalhe(QWidget* parent)
    : TfrmCad_SPComum(parent), ui(std::make_unique<Ui::TfrmCad_SPMestreDetalhe>()) {
    const QString nome = tbsDados->objectName();
    ui->setupUi(tbsDados);
    tbsDados->setObjectName(nome);
    pgcDados = ui->pgcDados;
    tbsPrincipal = ui->tbsPrincipal;
}

TfrmCad_SPMestreDetalhe::~TfrmCad_SPMestreDetalhe() = default;

void TfrmCad_SPMestreDetalhe::AdotaPagina(QWidget* pagina) { pgcDados->addTab(pagina, pagina->windowTitle()); }

// With QtdAbasFixas at 1 and three pages, editing enables page 0 and hides tabs 1 and 2; viewing
// disables page 0 and shows the other two.
void TfrmCad_SPMestreDetalhe::DefineLayout(bool editando) {
    for (int i = 0; i < pgcDados->count(); ++i) {
        if (i < QtdAbasFixas)
            pgcDados->widget(i)->setEnabled(editando);
        else
            pgcDados->setTabVisible(i, !editando);
    }
}

void TfrmCad_SPMestreDetalhe::LayoutDeEdicao() { DefineLayout(true); }

void TfrmCad_SPMestreDetalhe::LayoutDeVisualizacao() { DefineLayout(false); }

void TfrmCad_SPMestreDetalhe::MostraDados() {
    // Altering from a master page stays on it; everything else starts on the first page.
    if (!(Op == TOperacao::u && pgcDados->currentIndex() < QtdAbasFixas)) pgcDados->setCurrentIndex(0);
    if (Op == TOperacao::i || Op == TOperacao::u)
        LayoutDeEdicao();
    else
        LayoutDeVisualizacao();
    if (Op == TOperacao::i)
        Limpa(tbsDados);
    else
        SetFields();
    // Viewing has just disabled page 0, so Foco is skipped there.
    if (pgcDados->currentIndex() == 0 && pgcDados->widget(0)->isEnabled()) Foco();
}

void TfrmCad_SPMestreDetalhe::Visualizacao() {
    pgcDados->setCurrentIndex(0);
    LayoutDeVisualizacao();
}

void TfrmCad_SPMestreDetalhe::AposProcedimentoDeGravar() {
    PGC->setCurrentWidget(tbsDados);
    Visualizacao();
}

void TfrmCad_SPMestreDetalhe::tbtCancelaClick() {
    TfrmCad::tbtCancelaClick();
    PGC->setCurrentWidget(tbsDados);
    Visualizacao();
}
