/*
 * Keeps one table of procedure components, filled by the subsystems during static initialisation,
 * and builds each StoredProc from it on first request. Componente looks in the instance's own map
 * first and turns to the shared table only for a name not yet used.
 */
#include "app/uDMPai.h"

#include "platform/db/DbError.h"

#include <QSet>

using qrv::db::StoredProc;

namespace {
// A local static is built on first call, so registrations from other source files work whatever
// their initialisation order.
std::vector<ComponenteDoDM>& componentes() {
    static std::vector<ComponenteDoDM> c;
    return c;
}

// The first match wins when a name is repeated. The pointer refers into the vector, so a later
// registration may invalidate it.
const ComponenteDoDM* componente(const QString& nome) {
    for (const ComponenteDoDM& c : componentes())
        if (nome.compare(QLatin1String(c.componente), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}
}  // namespace

TDMPai::TDMPai()
    : qryPermissoes(std::make_unique<qrv::db::Query>(ADOConnection1)),
      qryGeraBoleto(std::make_unique<qrv::db::Query>(ADOConnection1)) {}

// The procedures and queries were made on ADOConnection1, so they are released before it closes.
TDMPai::~TDMPai() {
    m_componentes.clear();
    qryPermissoes.reset();
    qryGeraBoleto.reset();
    ADOConnection1.close();
}

StoredProc& TDMPai::Componente(const QString& nomeComponente) {
    // The lower-case key makes "SPIFatura" and "spifatura" share one object and its parameter
    // values.
    const QString chave = nomeComponente.toLower();
    if (const auto it = m_componentes.find(chave); it != m_componentes.end()) return *it->second;
    const ComponenteDoDM* c = componente(nomeComponente);
    if (!c) throw qrv::db::DbError(QStringLiteral("Componente inexistente no módulo de dados: ") + nomeComponente);
    // An unregistered procedure throws here, naming it.
    auto sp = std::make_unique<StoredProc>(ADOConnection1, QLatin1String(c->procedimento));
    return *m_componentes.emplace(chave, std::move(sp)).first->second;
}

const std::vector<ComponenteDoDM>& TDMPai::Componentes() { return componentes(); }

// The result only gives the macro a value to initialise its static constant with.
bool TDMPai::RegistraComponentes(std::initializer_list<ComponenteDoDM> tabela) {
    componentes().insert(componentes().end(), tabela.begin(), tabela.end());
    return true;
}

// Names are compared in lower case, as Componente does. One entry can yield both problems.
QStringList TDMPai::ConfereComponentes(const std::vector<ComponenteDoDM>& tabela) {
    QStringList problemas;
    QSet<QString> vistos;
    for (const ComponenteDoDM& c : tabela) {
        const QString nome = QLatin1String(c.componente);
        if (vistos.contains(nome.toLower())) problemas << QStringLiteral("Componente repetido: %1").arg(nome);
        vistos.insert(nome.toLower());
        if (!qrv::db::ProcRegistry::find(QLatin1String(c.procedimento)))
            problemas << QStringLiteral("Componente %1: procedimento não registrado: %2")
                             .arg(nome, QLatin1String(c.procedimento));
    }
    return problemas;
}
