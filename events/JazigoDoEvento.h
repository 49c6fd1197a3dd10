#pragma once
// How the event windows name a plot and its drawers: a vertical plot names them by the first word of its
// type ("Corpario" for the drawers) with wing and block, any other plot as "JAZIGO" with sector and block.
#include <QString>

namespace qrv::eventos {

// The type's name before its first blank (empty when it has none).
QString PrimeiraPalavraDoTipo(const QString& nmTipoJazigo);

struct ApresentacaoDoJazigo {
    QString rotuloDoJazigo;  // the plot's label
    QString rotuloDaGaveta;  // the drawer's label
    QString linha;           // "Cód.: ... | Setor.: ... | Quadra.: ..." (or Ala / Bloco)
};
ApresentacaoDoJazigo ApresentaJazigo(bool vertical, const QString& nmTipoJazigo, const QString& cdJazigo, const QString& cdSetor,
                                     const QString& cdQuadra);

}  // namespace qrv::eventos
