#include "app/windows/RecusaDeCampo.h"

#include "app/Local.h"

#include <QWidget>

bool RecusaCampo(QWidget* campo, const QString& mensagem, bool iconeDeErro) {
    objLocal->MSG_OK(mensagem, iconeDeErro);
    campo->setFocus();
    return false;
}
