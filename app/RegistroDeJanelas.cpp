#include "app/RegistroDeJanelas.h"

#include "app/ufrmSimples.h"

namespace qrv::ui {

RegistroDeJanelas& RegistroDeJanelas::instancia() {
    static RegistroDeJanelas r;
    return r;
}

bool RegistroDeJanelas::registra(const QString& classe, FabricaDeJanela fabrica) {
    m_fabricas[classe] = std::move(fabrica);
    return true;
}

bool RegistroDeJanelas::contem(const QString& classe) const { return m_fabricas.count(classe) > 0; }

TfrmSimples* RegistroDeJanelas::cria(const QString& classe) const {
    const auto it = m_fabricas.find(classe);
    if (it == m_fabricas.end()) return nullptr;
    TfrmSimples* janela = it->second();
    // The class as the menu names it, so "one window per class" compares exactly this name.
    janela->setProperty("ClasseDaJanela", classe);
    return janela;
}

}  // namespace qrv::ui
