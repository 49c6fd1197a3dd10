#pragma once
// Commands whose routine is not built yet: shown disabled with the hint "Em construção".
#include <QList>
#include <QObject>
#include <QString>

namespace qrv::ui {

inline const QString kEmConstrucao = QStringLiteral("Em construção");

// Gives the command (an action or a widget) the hint; an action also shows it on the status bar.
void MarcaEmConstrucao(QObject* comando);
// Disables the commands again, after a rights pass has enabled what the user may use.
void DesabilitaComandos(const QList<QObject*>& comandos);

}  // namespace qrv::ui
