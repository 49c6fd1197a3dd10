/*
 * Merges the operation codes of the menus, the tool bar and the windows' own registrations into
 * one map sorted by code. RegistraOperacoes only appends to a static list; the merge runs anew on
 * each CatalogoDeOperacoes call and sees what has been registered by then.
 */
#include "app/CatalogoDeOperacoes.h"

#include "app/frame/MenuPrincipalMapa.h"

#include <vector>

namespace qrv::app {

namespace {

// A function-local static is built on first use, so registrations made by static initializers of
// other source files do not depend on initialization order.
std::vector<OperacaoDoCatalogo>& registradas() {
    static std::vector<OperacaoDoCatalogo> lista;
    return lista;
}

}  // namespace

bool RegistraOperacoes(std::initializer_list<OperacaoDoCatalogo> operacoes) {
    registradas().insert(registradas().end(), operacoes.begin(), operacoes.end());
    // The result gives QRV_OPERACOES a constant to initialize, which is what makes the call run at
    // program start.
    return true;
}

std::map<int, QString> CatalogoDeOperacoes() {
    std::map<int, QString> codigos;
    const auto junta = [&](int codigo, const QString& descricao) {
        if (codigo <= 0) return;
        // emplace keeps the first description of a code, so the order of the loops below decides
        // which source wins.
        codigos.emplace(codigo, descricao);
        // For example, 123456000 also yields 123456001, 123456002 and 123456005, while 123456010
        // yields only itself.
        if (codigo >= 100000000 && codigo % 1000 == 0) {
            codigos.emplace(codigo + 1, descricao + QStringLiteral(" - Inclui"));
            codigos.emplace(codigo + 2, descricao + QStringLiteral(" - Altera"));
            codigos.emplace(codigo + 5, descricao + QStringLiteral(" - Exclui"));
        }
    };
    for (const auto& e : EntradasDoMenu()) junta(e.codigo, QString::fromUtf8(e.legenda).remove('&'));
    for (const auto& b : BotoesDaBarra()) junta(b.codigo, QString::fromUtf8(b.dica));
    for (const auto& m : MenusDoMapa()) junta(m.codigo, QString::fromUtf8(m.legenda).remove('&'));
    for (const auto& o : registradas()) junta(o.codigo, QString::fromUtf8(o.descricao));
    return codigos;
}

}  // namespace qrv::app
