/*
 * Finds out whether an active agreement already holds an invoice, and locks invoices so that the
 * answer stays true until the caller's transaction ends. A save passes its invoice keys to
 * TravaEProcuraFaturaEmAcordo, which locks them all before it looks at one, and turns a hit into
 * text with RecusaPorAcordoAtivo. No transaction is opened here: without one around the call the
 * locks would protect nothing.
 */
#include "agreements/FaturaEmAcordoAtivo.h"

#include "platform/db/Query.h"
#include "records/cntFatura.h"

#include <algorithm>

namespace qrv::acordos {

QString RecusaPorAcordoAtivo(const FaturaEmAcordo& f) {
    // The two-text arg fills %1 and %2 in one pass, which leaves %3 for the number.
    return QStringLiteral("A fatura %1 (vencimento %2) já está no acordo ativo nº %3!\rNada foi gravado.")
        .arg(f.cdReferencia, f.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")))
        .arg(f.idAcordo);
}

// MIN over both sources gives one row in every case; with no match it is NULL and reads as 0. When
// several agreements hold the invoice, the lowest key is returned.
int AcordoAtivoDaFatura(qrv::db::Connection& con, int idFatura, int exceto) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral(
        "SELECT MIN(idAcordo) AS idAcordo FROM ("
        " SELECT A.idAcordo FROM qrvFaturaAcordo FA JOIN qrvAcordo A ON A.idAcordo = FA.idAcordo"
        " WHERE FA.idFatura = :f1 AND A.idStatusAcordo = :ativo1 AND A.idAcordo <> :exceto1"
        " UNION ALL"
        " SELECT A.idAcordo FROM qrvFaturaAcordoExcluida FE JOIN qrvAcordo A ON A.idAcordo = FE.idAcordo"
        " WHERE FE.idFatura = :f2 AND A.idStatusAcordo = :ativo2 AND A.idAcordo <> :exceto2) X"));
    q.bind(QStringLiteral("f1"), idFatura)
        .bind(QStringLiteral("ativo1"), kStatusAcordoAtivo)
        .bind(QStringLiteral("exceto1"), exceto)
        .bind(QStringLiteral("f2"), idFatura)
        .bind(QStringLiteral("ativo2"), kStatusAcordoAtivo)
        .bind(QStringLiteral("exceto2"), exceto)
        .open();
    return q.asInteger(QStringLiteral("idAcordo"));
}

std::optional<FaturaEmAcordo> TravaEProcuraFaturaEmAcordo(qrv::db::Connection& con, const QList<int>& faturas,
                                                         const std::function<int(int)>& acordoAtivo) {
    // Locks are taken on a sorted copy without duplicates, while the search below keeps the
    // caller's order: for 9, 4, 9 the locks go 4, 9 and the search starts at 9.
    QList<int> porChave = faturas;
    std::sort(porChave.begin(), porChave.end());
    porChave.erase(std::unique(porChave.begin(), porChave.end()), porChave.end());
    for (int idFatura : porChave) qrv::registros::faturas::TravaFatura(con, idFatura);

    for (int idFatura : faturas) {
        const int idAcordo = acordoAtivo(idFatura);
        if (idAcordo <= 0) continue;
        qrv::db::Query q(con);
        q.setSql(QStringLiteral("SELECT cdReferencia, dtVencimento FROM cntFatura WHERE idFatura = :f"));
        q.bind(QStringLiteral("f"), idFatura).open();
        return FaturaEmAcordo{idFatura, q.asString(QStringLiteral("cdReferencia")).trimmed(),
                              q.asDate(QStringLiteral("dtVencimento")), idAcordo};
    }
    return std::nullopt;
}

int TravaEContaFaturasPagasDoAcordo(qrv::db::Connection& con, int idAcordo) {
    qrv::db::Query f(con);
    // The key order matches the lock order of TravaEProcuraFaturaEmAcordo, so the two can't block
    // each other crosswise.
    f.setSql(QStringLiteral("SELECT DISTINCT idFatura FROM qrvFaturaAcordo WHERE idAcordo = :a ORDER BY idFatura"));
    f.bind(QStringLiteral("a"), idAcordo).open();
    int pagas = 0;
    for (; !f.eof(); f.next()) {
        const auto estado = qrv::registros::faturas::TravaFatura(con, f.asInteger(QStringLiteral("idFatura")));
        // The state comes from the lock call itself, not from an earlier read; a missing or
        // excluded invoice is not counted.
        if (estado && !estado->excluida && estado->paga) ++pagas;
    }
    return pagas;
}

std::optional<FaturaEmAcordo> TravaEProcuraFaturaEmAcordo(qrv::db::Connection& con, const QList<int>& faturas) {
    return TravaEProcuraFaturaEmAcordo(con, faturas, [&con](int idFatura) { return AcordoAtivoDaFatura(con, idFatura); });
}

}  // namespace qrv::acordos
