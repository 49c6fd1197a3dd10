/*
 * Runs a list dialog modally over the caller's query and turns the outcome into an optional. The
 * dialog and its query live only for this call, so the chosen key and text are copied out before
 * it returns.
 */
#include "app/windows/EscolhaNaLista.h"

#include "app/GeralListas.h"
#include "app/windows/ufrmMontaListBox.h"
#include "platform/ui/Dialogos.h"

namespace qrv::janelas {

std::optional<TEscolhaNaLista> EscolheNaLista(const QString& titulo, const QString& select, const QString& campoChave,
                                              const QString& campoTexto, const QVariantMap& parametros) {
    TfrmMontaListBox frm;
    frm.lblTitulo->setText(titulo);
    frm.flFilterQry = true;
    frm.CampoChave = campoChave;
    frm.CampoString = campoTexto;
    frm.qryDados.setSql(select);
    frm.qryDados.bind(parametros);
    MontaListBox(campoChave, campoTexto, frm.lsbLista, frm.qryDados, false);
    // Any result other than mrOk counts as no choice; the current row is read only after OK.
    if (qrv::ui::dialogos().executaModal(frm) != qrv::ui::mrOk) return std::nullopt;
    return TEscolhaNaLista{frm.qryDados.asInteger(campoChave), frm.qryDados.asString(campoTexto).trimmed()};
}

}  // namespace qrv::janelas
