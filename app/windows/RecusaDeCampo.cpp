/*
 * Refuses a field's value; the focus moves only after the message call has returned.
 */
#include "app/windows/RecusaDeCampo.h"

#include "app/Mensagens.h"

#include <QWidget>

namespace qrv::janelas {

bool RecusaCampo(QWidget* campo, const QString& mensagem, bool iconeDeErro) {
    MSG_OK(mensagem, iconeDeErro);
    campo->setFocus();
    return false;
}

}  // namespace qrv::janelas
