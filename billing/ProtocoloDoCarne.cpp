/*
 * Registers a protocol for a booklet or a sale and builds the one-row data set that shows it.
 * GravaProtocolo returns the new key, which MontaProtocolo then looks up together with the same
 * target. In MontaProtocolo a sale key above 0 selects the sale; otherwise the booklet key is
 * used. The column list is shared by the empty and the filled set, so both have the same layout.
 */
#include "billing/ProtocoloDoCarne.h"

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace qrv::faturas {

namespace {

// MontaProtocolo fills its row by position, so a change of order here must be repeated there. Only
// the name of the code column depends on the target.
QStringList camposDoProtocolo(bool venda) {
    return {"idProtocolo", "dsObservacoes", venda ? "cdVenda" : "cdContrato", "nmPessoa", "cdJazigo", "nmTipoProtocolo",
            "dt1", "dt2"};
}

QVariant nuloSeZero(int chave) { return chave > 0 ? QVariant(chave) : QVariant(); }

}  // namespace

// A return other than 1, or a key that is not positive, gives 0 instead of an exception, so the
// caller must test the result before using it as a key.
int GravaProtocolo(db::Connection& con, int idTipoProtocolo, const AlvoDoProtocolo& alvo, const PeriodoDoCarne& periodo,
                   const QString& obs) {
    db::StoredProc sp(con, QStringLiteral("SPIqrvProtocolo"));
    // Sent as null and read back after the call as the key of the new row.
    sp.setValue(QStringLiteral("@idProtocolo"), QVariant())
        .setValue(QStringLiteral("@idTipoProtocolo"), idTipoProtocolo)
        .setValue(QStringLiteral("@dtEntrega"), QVariant())
        .setValue(QStringLiteral("@nmRecebedor"), QVariant())
        .setValue(QStringLiteral("@dtInicio"), QDateTime(periodo.inicio, QTime(0, 0)))
        .setValue(QStringLiteral("@dtFim"), QDateTime(periodo.fim.addMonths(-1), QTime(0, 0)))
        .setValue(QStringLiteral("@dsObservacoes"), obs.trimmed().isEmpty() ? QVariant() : QVariant(obs.trimmed()))
        .setValue(QStringLiteral("@idCarne"), nuloSeZero(alvo.idCarne))
        .setValue(QStringLiteral("@idVenda"), nuloSeZero(alvo.idVenda));
    sp.execProc();
    if (sp.retorno() != 1) return 0;
    return qMax(0, sp.asInteger(QStringLiteral("@idProtocolo")));
}

std::shared_ptr<report::MemoryDataSet> MontaProtocolo(db::Connection& con, int idProtocolo, const AlvoDoProtocolo& alvo,
                                                      const PeriodoDoCarne& periodo) {
    const bool venda = alvo.idVenda > 0;
    // Created before the query, so a protocol that is not found still returns a set with its
    // columns.
    auto ds = ProtocoloVazio(venda);
    db::Query q(con);
    if (venda) {
        // The buyer person, else the typed buyer of a sale without contract, else the contract's holder.
        q.setSql(QStringLiteral(
            "SELECT PR.idProtocolo, PR.dsObservacoes, V.cdVenda AS codigo, PC.nmPessoa AS nmComprador, "
            "V.nmComprador AS nmDigitado, PT.nmPessoa AS nmTitular, V.idContrato, J.cdJazigo, T.nmTipoProtocolo "
            "FROM qrvProtocolo PR JOIN qrvTipoProtocolo T ON T.idTipoProtocolo = PR.idTipoProtocolo "
            "LEFT JOIN qrvVenda V ON V.idVenda = PR.idVenda LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
            "LEFT JOIN tbgPessoa PC ON PC.idPessoa = V.idPessoaCompra LEFT JOIN tbgPessoa PT ON PT.idPessoa = C.idPessoa "
            "LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo WHERE PR.idProtocolo = :p AND PR.idVenda = :alvo"));
        q.bind(QStringLiteral("alvo"), alvo.idVenda);
    } else {
        // The left joins keep the row when the contract, person or plot is absent. The target is
        // part of the condition, so a protocol key belonging to another booklet finds nothing.
        q.setSql(QStringLiteral(
            "SELECT PR.idProtocolo, PR.dsObservacoes, C.cdContrato AS codigo, P.nmPessoa AS nmTitular, J.cdJazigo, "
            "T.nmTipoProtocolo FROM qrvProtocolo PR JOIN qrvTipoProtocolo T ON T.idTipoProtocolo = PR.idTipoProtocolo "
            "LEFT JOIN qrvCarne CA ON CA.idCarne = PR.idCarne LEFT JOIN qrvContrato C ON C.idContrato = CA.idContrato "
            "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo "
            "WHERE PR.idProtocolo = :p AND PR.idCarne = :alvo"));
        q.bind(QStringLiteral("alvo"), alvo.idCarne);
    }
    q.bind(QStringLiteral("p"), idProtocolo).open();
    if (q.isEmpty()) return ds;

    // The holder is the default. For a sale with a contract but no buyer person, the holder stays
    // and the typed name is ignored.
    QString pessoa = q.asString(QStringLiteral("nmTitular")).trimmed();
    if (venda) {
        const QString comprador = q.asString(QStringLiteral("nmComprador")).trimmed();
        if (!comprador.isEmpty()) pessoa = comprador;
        else if (q.isNull(QStringLiteral("idContrato"))) pessoa = q.asString(QStringLiteral("nmDigitado")).trimmed();
    }

    db::Query datas(con);
    // The aggregates return one row even when no invoice matches, with both dates null. No other
    // condition is set on the invoices, so their state does not matter.
    datas.setSql(venda ? QStringLiteral("SELECT MIN(F.dtVencimento) AS dt1, MAX(F.dtVencimento) AS dt2 FROM qrvFaturaVenda X "
                                        "JOIN cntFatura F ON F.idFatura = X.idFatura WHERE X.idVenda = :alvo")
                       : QStringLiteral("SELECT MIN(F.dtVencimento) AS dt1, MAX(F.dtVencimento) AS dt2 FROM qrvFaturaCarne X "
                                        "JOIN cntFatura F ON F.idFatura = X.idFatura WHERE X.idCarne = :alvo"));
    // Here `fim` is used as it stands, as an exclusive limit, so invoices due on the last day of
    // the final month are included.
    datas.add(QStringLiteral("AND F.dtVencimento >= :ini AND F.dtVencimento < :fim"));
    datas.bind(QStringLiteral("alvo"), venda ? alvo.idVenda : alvo.idCarne)
        .bind(QStringLiteral("ini"), QDateTime(periodo.inicio, QTime(0, 0)))
        .bind(QStringLiteral("fim"), QDateTime(periodo.fim, QTime(0, 0)))
        .open();
    // Dates go out as text, such as 05/03/2024, and an invalid date becomes an empty text.
    const auto comoTexto = [&datas](const char* campo) {
        const QDate d = datas.asDate(QString::fromLatin1(campo));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    // The values follow the order of camposDoProtocolo; `codigo` is the sale's or the contract's
    // code, depending on the query above.
    ds->addRow({q.value(QStringLiteral("idProtocolo")), q.value(QStringLiteral("dsObservacoes")), q.value(QStringLiteral("codigo")),
                pessoa, q.value(QStringLiteral("cdJazigo")), q.asString(QStringLiteral("nmTipoProtocolo")).trimmed(),
                comoTexto("dt1"), comoTexto("dt2")});
    return ds;
}

std::shared_ptr<report::MemoryDataSet> ProtocoloVazio(bool venda) {
    return std::make_shared<report::MemoryDataSet>(camposDoProtocolo(venda));
}

}  // namespace qrv::faturas
