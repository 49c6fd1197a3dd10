#pragma once
// A field's value refused before a save: the message (error icon unless told otherwise), then the
// focus on the field. Always false, so a check reads "if (...) return RecusaCampo(...);".
#include <QString>

class QWidget;

namespace qrv::janelas {

bool RecusaCampo(QWidget* campo, const QString& mensagem, bool iconeDeErro = true);

}  // namespace qrv::janelas
