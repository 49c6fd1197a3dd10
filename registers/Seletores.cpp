#include "registers/Seletores.h"

#include "app/Local.h"
#include "app/windows/ufrmSimples.h"

bool EscolheNoCadastro(QWidget& abridor, const TClasseJanela& classe, int& chave) {
    TfrmSimples* frm = nullptr;
    const QPoint origem = abridor.mapToGlobal(QPoint(0, 0));
    const int resultado = objLocal->CriaFormSP(classe, frm, true, false, origem.x() + 25, origem.y());
    delete frm;
    if (resultado != qrv::ui::mrOk) return false;
    chave = objLocal->Coringa.toInt();
    return true;
}
