#pragma once
// The pick-one list (TfrmMontaListBox) as a register opens it for a lookup field: titled, filtering
// on the text column as the user types, filled from a query. On OK, the chosen row's key and its
// trimmed text; nothing when the user cancels.
#include <QString>
#include <QVariantMap>
#include <optional>

namespace qrv::janelas {

struct TEscolhaNaLista {
    int chave = 0;
    QString texto;
};

std::optional<TEscolhaNaLista> EscolheNaLista(const QString& titulo, const QString& select, const QString& campoChave,
                                              const QString& campoTexto, const QVariantMap& parametros = {});

}  // namespace qrv::janelas
