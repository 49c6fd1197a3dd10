/*
 * Builds, writes, locks and links sales. A new sale starts as a row from NovaVenda; InsereVenda
 * adds the values the caller's row does not carry, writes it, then numbers it from its generated
 * key. AlteraVenda uses the caller's row alone, so those added values stay out of an update. The
 * remaining functions lock a sale, test it for live invoices and link an invoice to it, and are
 * meant for use inside the caller's transaction.
 */
#include "records/qrvVenda.h"

#include "records/cntFatura.h"
#include "records/qrvContrato.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"

using qrv::db::Query;

namespace qrv::registros::vendas {

std::vector<qrv::registros::Coluna> ColunasDaVenda() {
    std::vector<qrv::registros::Coluna> c = kColunasAntesDoVendedor;
    c.insert(c.end(), kColunasDepoisDoVendedor.begin(), kColunasDepoisDoVendedor.end());
    return c;
}

qrv::registros::Linha NovaVenda() { return qrv::registros::Linha(ColunasDaVenda()); }

qint64 InsereVenda(qrv::db::Connection& con, const qrv::registros::Linha& venda, const QVariant& idUsuarioVende,
                   bool comAdimplencia) {
    // Stays Null unless the standing is asked for; MIN over an empty table also gives Null.
    QVariant adimplencia;
    if (comAdimplencia) {
        Query primeira(con);
        primeira.setSql(QStringLiteral("SELECT MIN(idStatusAdimplencia) AS idStatusAdimplencia FROM cntStatusAdimplencia"));
        primeira.open();
        adimplencia = primeira.value(QStringLiteral("idStatusAdimplencia"));
    }
    // Works on a copy, so the caller's row does not gain the three insert-only columns and can
    // still serve AlteraVenda.
    qrv::registros::Linha linha = venda;
    linha.acrescenta("idUsuarioVende", idUsuarioVende)
        .acrescenta("idStatus", qrv::registros::chaves::kStatusAtivo)
        .acrescenta("idStatusAdimplencia", adimplencia);
    const qint64 id = qrv::registros::InsereLinha(con, QStringLiteral("qrvVenda"), linha, QStringLiteral("idVenda"));
    Query numero(con);
    // The number can only be set after the insert, because it equals the generated key: sale 5012
    // gets cdVenda 5012. These are two statements, so the caller's transaction is what keeps the
    // sale and its number together.
    numero.setSql(QStringLiteral("UPDATE qrvVenda SET cdVenda = idVenda WHERE idVenda = :v"));
    numero.bind(QStringLiteral("v"), id).exec();
    return id;
}

void AlteraVenda(qrv::db::Connection& con, const QVariant& idVenda, const qrv::registros::Linha& venda) {
    qrv::registros::AlteraLinha(con, QStringLiteral("qrvVenda"), venda, QStringLiteral("idVenda"), idVenda);
}

bool TravaVenda(qrv::db::Connection& con, const QVariant& idVenda) {
    Query q(con);
    return qrv::db::lockRow(q, QStringLiteral("qrvVenda"), QStringLiteral("idVenda"), idVenda, QStringLiteral("idVenda"));
}

bool VendaTemFaturas(qrv::db::Connection& con, const QVariant& idVenda) {
    Query q(con);
    // FaturaViva supplies the condition on the invoice alias F, so the join must keep that alias.
    // One row is enough to answer, hence the limit.
    q.setSql(QStringLiteral("SELECT 1 FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura "
                            "WHERE FV.idVenda = :v AND ") +
             qrv::registros::faturas::FaturaViva(QStringLiteral("F")) + QStringLiteral(" LIMIT 1"));
    q.bind(QStringLiteral("v"), idVenda).open();
    return !q.isEmpty();
}

int VinculaFaturaVenda(qrv::db::Connection& con, const QVariant& idFatura, const QVariant& idVenda,
                       const QVariant& idFormaPagamento, const QVariant& nnDocumento) {
    Query q(con);
    q.setSql(QStringLiteral("INSERT INTO qrvFaturaVenda (idFatura, idVenda, idFormaPagamento, nnDocumento) "
                            "VALUES (:f, :v, :fp, :doc) RETURNING idFaturaVenda"));
    // The insert returns the new key as a result row, so it is run with open and then read like a
    // query.
    q.bind(QStringLiteral("f"), idFatura)
        .bind(QStringLiteral("v"), idVenda)
        .bind(QStringLiteral("fp"), idFormaPagamento)
        .bind(QStringLiteral("doc"), nnDocumento)
        .open();
    return q.asInteger(QStringLiteral("idFaturaVenda"));
}

}  // namespace qrv::registros::vendas
