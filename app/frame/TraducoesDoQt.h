#pragma once
// Qt's own texts (context menus of the edits, standard buttons, file dialogs) in Brazilian
// Portuguese: the translations of Debian's qt6-translations-l10n, from Qt's translations folder.
class QCoreApplication;

namespace qrv::app {

// Installs Qt's pt-BR translations on the application; false when they are not installed on this
// machine (the texts then stay in English).
bool InstalaTraducoesDoQt(QCoreApplication& app);

}  // namespace qrv::app
