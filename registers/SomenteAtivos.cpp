/*
 * Adds a ticked check box, owned by the page's panel, to that panel's layout.
 */
#include "registers/SomenteAtivos.h"

#include "app/windows/ufrmCad_SPComum.h"

#include <QBoxLayout>
#include <QCheckBox>

QCheckBox* qrv::registers::AdicionaSomenteAtivos(TfrmCad_SPComum& janela) {
    auto* caixa = new QCheckBox(QStringLiteral("Somente Ativos"), janela.PNL);
    caixa->setObjectName(QStringLiteral("chkAtivos"));
    caixa->setChecked(true);
    // Before the result count, right after the search button.
    auto* painel = qobject_cast<QBoxLayout*>(janela.PNL->layout());
    // If the label is not in the layout, indexOf gives -1 and the box goes last.
    painel->insertWidget(painel->indexOf(janela.lblQtdResultado), caixa);
    return caixa;
}
