#include "app/windows/RecusaDeCampo.h"

#include "app/Mensagens.h"

#include <QWidget>

bool RecusaCampo(QWidget* campo, const QString& mensagem, bool iconeDeErro) {
    MSG_OK(mensagem, iconeDeErro);
    campo->setFocus();
    return false;
}
