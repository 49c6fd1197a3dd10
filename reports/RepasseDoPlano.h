#pragma once
// The split of a plan service's amount between the cemetery (7 tenths, "Tulom") and the plan
// organisation (3 tenths, "Obrim"). A detail row rounds each share to cents on its own, half away
// from zero (so 0,05 gives 0,04 and 0,02); a summary adds the unrounded shares. The rule is written
// here in C++, for rows the program builds, and in SQL, for rows a query lists.
#include "platform/core/Money.h"

#include <QString>

namespace qrv::relatorios {

inline constexpr int kDecimosDoTulom = 7;
inline constexpr int kDecimosDoObrim = 3;

inline qrv::Money ParteTulom(qrv::Money vlServico) { return vlServico.mulDiv(kDecimosDoTulom, 10).rounded(2); }
inline qrv::Money ParteObrim(qrv::Money vlServico) { return vlServico.mulDiv(kDecimosDoObrim, 10).rounded(2); }

namespace repasse_detalhe {
inline QString ParteEmCentavos(const QString& valor, int decimos) {
    return QStringLiteral("fnCentavosDaDivisao(%1 * %2, 10) / 100.0").arg(valor).arg(decimos);
}
inline QString ParteSemArredondar(const QString& valor, int decimos) { return QStringLiteral("%1 * 0.%2").arg(valor).arg(decimos); }
}  // namespace repasse_detalhe

// The shares of the SQL amount `valor` on a detail row, in reais rounded to cents.
inline QString SqlParteTulom(const QString& valor) { return repasse_detalhe::ParteEmCentavos(valor, kDecimosDoTulom); }
inline QString SqlParteObrim(const QString& valor) { return repasse_detalhe::ParteEmCentavos(valor, kDecimosDoObrim); }
// The unrounded shares, for sums.
inline QString SqlParteTulomSemArredondar(const QString& valor) { return repasse_detalhe::ParteSemArredondar(valor, kDecimosDoTulom); }
inline QString SqlParteObrimSemArredondar(const QString& valor) { return repasse_detalhe::ParteSemArredondar(valor, kDecimosDoObrim); }

}  // namespace qrv::relatorios
