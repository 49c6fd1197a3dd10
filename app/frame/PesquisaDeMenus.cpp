/*
 * Searches a menu tree by caption path and tells whether a hit can be run. Actions must first be
 * marked as commands, or the search passes over them. Hits hold guarded pointers, so one kept
 * after its menu is destroyed is refused rather than followed.
 */
#include "app/frame/PesquisaDeMenus.h"

#include <QAction>
#include <QMenu>

namespace qrv::app {

namespace {
const char* kComando = "qrvComando";

void listar(const QList<QAction*>& acoes, const QString& caminhoAcima, const QList<QPointer<QAction>>& menusAcima,
            const QString& texto, std::vector<ItemDeMenuEncontrado>& achados) {
    for (QAction* acao : acoes) {
        if (acao->isSeparator()) continue;
        const QString legenda = acao->text().remove(QLatin1Char('&'));
        const QString caminho = caminhoAcima.isEmpty() ? legenda : caminhoAcima + QStringLiteral(" -> ") + legenda;
        if (QMenu* sub = acao->menu()) {
            QList<QPointer<QAction>> acima = menusAcima;
            acima << QPointer<QAction>(acao);
            listar(sub->actions(), caminho, acima, texto, achados);
        }
        // The text is matched against the whole path, so "locais" also finds "Cadastro -> Locais
        // -> Cartório"; an empty text matches every path.
        if (acao->isVisible() && acao->property(kComando).toBool() && legenda != QLatin1String("-") &&
            caminho.toUpper().contains(texto.toUpper()))
            achados.push_back(ItemDeMenuEncontrado{caminho, acao, menusAcima});
    }
}
}  // namespace

void MarcaComoComando(QAction* acao) { acao->setProperty(kComando, true); }

std::vector<ItemDeMenuEncontrado> ListarMenus(const QList<QAction*>& menus, const QString& texto) {
    std::vector<ItemDeMenuEncontrado> achados;
    listar(menus, QString(), {}, texto, achados);
    return achados;
}

bool PodeExecutar(const ItemDeMenuEncontrado& item) {
    if (!item.acao || !item.acao->isEnabled()) return false;
    // An action's own enabled state does not tell whether a menu above it is disabled, so each one
    // is checked.
    for (const auto& menu : item.menusAcima)
        if (!menu || !menu->isEnabled()) return false;
    return true;
}

}  // namespace qrv::app
