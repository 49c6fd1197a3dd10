#pragma once
// The menu search of the main window ("Localizar menu", F3): the items whose path contains the
// typed text, and whether a found item may be run.
#include <QList>
#include <QPointer>
#include <QString>
#include <vector>

class QAction;

namespace qrv::app {

struct ItemDeMenuEncontrado {
    QString caminho;                    // "Cadastro -> Locais -> Cartório"
    QPointer<QAction> acao;
    QList<QPointer<QAction>> menusAcima;  // the menus leading to it, outermost first
};

// Marks an action as carrying a command (sub-menu headers and separators carry none).
void MarcaComoComando(QAction* acao);

// Walks the menus depth first, in menu order: sub-menus first, then the item itself, listed when it
// is visible, carries a command and its path contains the text (case ignored). Disabled items are
// listed too.
std::vector<ItemDeMenuEncontrado> ListarMenus(const QList<QAction*>& menus, const QString& texto);

// An item may be run when it and every menu leading to it are enabled.
bool PodeExecutar(const ItemDeMenuEncontrado& item);

}  // namespace qrv::app
