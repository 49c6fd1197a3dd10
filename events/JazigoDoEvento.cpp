/*
 * Builds the labels and the code line of a plot from values the caller has already read, trimming
 * each part and choosing the wording by whether the plot is vertical.
 */
#include "events/JazigoDoEvento.h"

namespace qrv::eventos {

QString PrimeiraPalavraDoTipo(const QString& nmTipoJazigo) {
    const QString tipo = nmTipoJazigo.trimmed();
    // Trimmed first, so only an inner blank counts: " CORPARIO DUPLO" gives "CORPARIO", while
    // "CORPARIO" alone gives an empty label.
    const int branco = tipo.indexOf(QLatin1Char(' '));
    return branco < 0 ? QString() : tipo.left(branco);
}

ApresentacaoDoJazigo ApresentaJazigo(bool vertical, const QString& nmTipoJazigo, const QString& cdJazigo, const QString& cdSetor,
                                     const QString& cdQuadra) {
    const QString codigo = QStringLiteral("Cód.: ") + cdJazigo.trimmed();
    if (vertical)
        return {PrimeiraPalavraDoTipo(nmTipoJazigo), QStringLiteral("Corpario Selecionada no Evento"),
                codigo + QStringLiteral(" | Ala.: ") + cdSetor.trimmed() + QStringLiteral(" | Bloco.: ") + cdQuadra.trimmed()};
    return {QStringLiteral("JAZIGO"), QStringLiteral("Gaveta Selecionada no Evento"),
            codigo + QStringLiteral(" | Setor.: ") + cdSetor.trimmed() + QStringLiteral(" | Quadra.: ") + cdQuadra.trimmed()};
}

}  // namespace qrv::eventos
