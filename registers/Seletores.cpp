/*
 * Opens a register as a modal picker and hands back the chosen key only when it closes with mrOk;
 * otherwise `chave` keeps its value.
 */
#include "registers/Seletores.h"

#include "app/Local.h"
#include "app/windows/IJanelaSelecao.h"
#include "app/windows/ufrmSimples.h"

using namespace qrv::janelas;

namespace qrv::registers {

bool EscolheNoCadastro(QWidget& abridor, const TClasseJanela& classe, int& chave) {
    TfrmSimples* frm = nullptr;
    const QPoint origem = abridor.mapToGlobal(QPoint(0, 0));
    const int resultado = objLocal->CriaFormSP(classe, frm, true, false, origem.x() + 25, origem.y());
    // CriaFormSP opens only pickers, so the window hands its key back typed.
    const auto* picker = dynamic_cast<const IJanelaSelecao*>(frm);
    const bool escolheu = resultado == qrv::ui::mrOk && picker;
    if (escolheu) chave = static_cast<int>(picker->ChaveEscolhida());
    // `picker` points into this window, so the key is read before the delete.
    delete frm;
    return escolheu;
}

}  // namespace qrv::registers
