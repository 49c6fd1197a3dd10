#pragma once
// The branch (tbgFilial): the group's branches that prints tell apart by key, and the title the rows
// of a contract or sale carry by its branch.
#include <QString>

namespace qrv::registros::filiais {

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

// The same title as an SQL expression over the branch column `coluna`, for a query a layout reads.
inline QString TituloDaFilialEmSql(const QString& coluna) {
    return QStringLiteral("CASE WHEN %1 = %2 THEN '%3' WHEN %1 = %4 THEN '%5' ELSE '%6' END")
        .arg(coluna, QString::number(kOstrevia), TituloDaFilial(kOstrevia), QString::number(kCalventa),
             TituloDaFilial(kCalventa), TituloDaFilial(0));
}

}  // namespace qrv::registros::filiais
