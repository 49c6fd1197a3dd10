#pragma once
// The group's branches that prints tell apart by key, and the title the rows of a contract or sale
// carry by its branch.
#include <QString>

namespace qrv::filiais {

constexpr int kOstrevia = 128;
constexpr int kCalventa = 149;
constexpr int kVertical = 387;
constexpr int kAnexoSeis = 404;

// 128 "Quorvanel Parque Ostrevia", 149 "Memorial Calventa", any other branch "Quorvanel Parque Serenalto".
inline QString TituloDaFilial(int idFilial) {
    if (idFilial == kOstrevia) return QStringLiteral("Quorvanel Parque Ostrevia");
    if (idFilial == kCalventa) return QStringLiteral("Memorial Calventa");
    return QStringLiteral("Quorvanel Parque Serenalto");
}

}  // namespace qrv::filiais
