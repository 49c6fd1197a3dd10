#pragma once
// The print kinds of the award reports ("Tudo", "Analítico", "Resumo", "Recibos"): which kind the
// radio buttons choose and which of the pages "Analitico", "Resumo" and "Recibos" it prints.
#include "platform/report/Report.h"

#include <QAbstractButton>

namespace qrv::relatorios {

enum class TipoDeImpressao { Tudo, Analitico, Resumo, Recibos };

// "Tudo" when none of the three is checked.
inline TipoDeImpressao TipoMarcado(const QAbstractButton* analitico, const QAbstractButton* resumo,
                                   const QAbstractButton* recibos) {
    if (analitico->isChecked()) return TipoDeImpressao::Analitico;
    if (resumo->isChecked()) return TipoDeImpressao::Resumo;
    if (recibos->isChecked()) return TipoDeImpressao::Recibos;
    return TipoDeImpressao::Tudo;
}

inline bool ImprimeAnalitico(TipoDeImpressao t) { return t == TipoDeImpressao::Tudo || t == TipoDeImpressao::Analitico; }
// The summary and the receipts come from one data set.
inline bool ImprimeResumoOuRecibos(TipoDeImpressao t) { return t != TipoDeImpressao::Analitico; }

inline void MostraPaginasDoTipo(qrv::report::Report& relatorio, TipoDeImpressao t) {
    relatorio.setPageVisible(QStringLiteral("Analitico"), ImprimeAnalitico(t));
    relatorio.setPageVisible(QStringLiteral("Resumo"), t == TipoDeImpressao::Tudo || t == TipoDeImpressao::Resumo);
    relatorio.setPageVisible(QStringLiteral("Recibos"), t == TipoDeImpressao::Tudo || t == TipoDeImpressao::Recibos);
}

}  // namespace qrv::relatorios
