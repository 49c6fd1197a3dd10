/*
 * Enables the data page only for an insert or alteration, emptying it for the former and otherwise
 * filling it.
 */
#include "app/windows/ufrmCad_SP.h"

TfrmCad_SP::TfrmCad_SP(QWidget* parent) : TfrmCad_SPComum(parent) {}

void TfrmCad_SP::MostraDados() {
    tbsDados->setEnabled(Op == TOperacao::i || Op == TOperacao::u);
    if (Op == TOperacao::i)
        Limpa(tbsDados);
    else
        SetFields();
    if (tbsDados->isEnabled()) Foco();
}

void TfrmCad_SP::Visualizacao() { tbsDados->setEnabled(false); }
