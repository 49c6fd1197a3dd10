/*
 * Keeps the window classes in one hash by name, which registra fills and procura searches.
 */
#include "app/windows/RegistroDeJanelas.h"

#include <QHash>

namespace qrv::janelas::RegistroDeJanelas {

namespace {
QHash<QString, TClasseJanela>& classes() {
    // Built on first use, so registrations made during static initialisation find it ready in
    // whatever order they run.
    static QHash<QString, TClasseJanela> c;
    return c;
}
}  // namespace

bool registra(const TClasseJanela& classe) {
    classes().insert(classe.nome, classe);
    return true;
}

const TClasseJanela* procura(const QString& nome) {
    const auto it = classes().constFind(nome);
    return it == classes().constEnd() ? nullptr : &it.value();
}

QStringList nomes() {
    QStringList n = classes().keys();
    n.sort();
    return n;
}

}  // namespace qrv::janelas::RegistroDeJanelas
