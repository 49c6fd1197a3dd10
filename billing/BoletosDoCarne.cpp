/*
 * Builds the data sets from which slips are printed, for next year's single installments and for a
 * branch's sales. Both builders compose an SQL condition with its values, have
 * `LinhasDoBoletoFiltradas` fetch the slip rows, and pass them to `boletosOrdenados`, which looks
 * up the due dates and returns a sorted copy. Callbacks supply what differs between them: the
 * leading sort key, the code and the extra columns. The fetched rows are not changed, and row
 * numbers given to the callbacks refer to them, not to the sorted copy.
 */
#include "billing/BoletosDoCarne.h"

#include "banking/ImpressaoDeBoleto.h"
#include "billing/CodigosDoCarne.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>
#include <vector>

namespace qrv::faturas {

using report::MemoryDataSet;

namespace {

constexpr int kContratosPorGrupo = 3;

// The invoices' own due dates (those of their booklets, before any agreement), by invoice.
QHash<qint64, QDate> vencimentosDasFaturasDoBoleto(db::Connection& con, const QList<qint64>& idFaturas) {
    // Returns early because an empty list would leave `IN ()`, which PostgreSQL rejects.
    QHash<qint64, QDate> vencimentos;
    if (idFaturas.isEmpty()) return vencimentos;
    QVariantMap valores;
    db::Query q(con);
    // Also fills `valores` with the keys behind the placeholders, so it must run before the bind.
    q.setSql(QStringLiteral("SELECT idFatura, dtVencimento FROM cntFatura WHERE idFatura IN (%1)")
                 .arg(db::keyPlaceholders(QStringLiteral("f"), idFaturas, valores)));
    q.bind(valores).open();
    for (; !q.eof(); q.next()) vencimentos.insert(q.asLargeInt(QStringLiteral("idFatura")), q.asDate(QStringLiteral("dtVencimento")));
    return vencimentos;
}

// The slip rows reordered by (first key, year and month of the invoice's due date, the reference's
// month, code), the extra columns appended by `extras` (called once per row, in the new order).
using ChaveDoBoleto = std::tuple<qint64, int, int, QString, qint64>;
// Rows need the columns idFatura and cdReferencia. Keys are computed for all rows first, then row
// numbers are sorted rather than the rows themselves.
std::shared_ptr<MemoryDataSet> boletosOrdenados(
    db::Connection& con, const MemoryDataSet& linhas, const QStringList& novasColunas,
    const std::function<qint64(int linha)>& primeiraChave, const std::function<qint64(int linha)>& codigo,
    const std::function<QVariantList(int linha)>& extras) {
    const int fatura = linhas.fieldIndex(QStringLiteral("idFatura"));
    const int referencia = linhas.fieldIndex(QStringLiteral("cdReferencia"));
    QList<qint64> idFaturas;
    for (int i = 0; i < linhas.rowCount(); ++i) idFaturas << linhas.value(i, fatura).toLongLong();
    const QHash<qint64, QDate> vencimentos = vencimentosDasFaturasDoBoleto(con, idFaturas);
    std::vector<ChaveDoBoleto> chaves;
    for (int i = 0; i < linhas.rowCount(); ++i) {
        // An invoice without a date found yields a null QDate, whose year and month are 0, so it
        // sorts first within its leading key.
        const QDate d = vencimentos.value(idFaturas[i]);
        // The tuple compares from left to right. The day of the due date takes no part, and the
        // two characters of the reference compare as text, "02" before "10".
        chaves.emplace_back(primeiraChave(i), d.year(), d.month(), linhas.value(i, referencia).toString().left(2), codigo(i));
    }
    std::vector<int> ordem(chaves.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    // Stable, so rows with equal keys stay in the order the query gave them.
    std::stable_sort(ordem.begin(), ordem.end(), [&chaves](int a, int b) { return chaves[a] < chaves[b]; });
    // The column names are set before any row is added, so an empty result still has all its
    // columns, the new ones included.
    auto ds = std::make_shared<MemoryDataSet>(linhas.fieldNames() + novasColunas);
    // `i` is the row's number in `linhas`, which is what `extras` expects; each list it returns
    // must match `novasColunas` in length and order.
    for (int i : ordem) {
        QVariantList v;
        for (int c = 0; c < linhas.fieldNames().size(); ++c) v << linhas.value(i, c);
        ds->addRow(v + extras(i));
    }
    return ds;
}

// What the single installment's slip prints of its contract.
struct ContratoDoBoleto {
    QVariant idContrato, cdJazigo, dsComplementoEndereco, dsPontoRefEndereco;
    int idFilial = 0;
};
// The shared join text goes between FROM and WHERE and supplies the alias J. A contract not found
// gives null fields and branch 0 instead of an error.
ContratoDoBoleto contratoDoBoleto(db::Connection& con, qint64 cdContrato) {
    db::Query q(con);
    q.setSql(QStringLiteral("SELECT C.idContrato, C.idFilial, C.dsComplementoEndereco, C.dsPontoRefEndereco, "
                            "J.cdJazigo, J.cdSetor, J.cdQuadra FROM qrvContrato C ") +
             QLatin1String(kPrimeiroJazigoDoContrato) + QStringLiteral("WHERE C.cdContrato = :cd"));
    q.bind(QStringLiteral("cd"), cdContrato).open();
    ContratoDoBoleto c;
    if (q.isEmpty()) return c;
    c.idContrato = q.value(QStringLiteral("idContrato"));
    c.idFilial = q.asInteger(QStringLiteral("idFilial"));
    c.cdJazigo = TextoDoJazigo(q.value(QStringLiteral("cdJazigo")), q.asString(QStringLiteral("cdSetor")),
                               q.asString(QStringLiteral("cdQuadra")));
    c.dsComplementoEndereco = q.value(QStringLiteral("dsComplementoEndereco"));
    c.dsPontoRefEndereco = q.value(QStringLiteral("dsPontoRefEndereco"));
    return c;
}

}  // namespace

std::shared_ptr<MemoryDataSet> MontaParcelaUnicaBoleto(db::Connection& con, const FiltroDaParcelaUnica& filtro,
                                                       const std::function<void(const db::Query&)>& antesDeAbrir,
                                                       const db::OpenQuery& abre) {
    // The installment printed belongs to the year after the filter's: 2024 looks for the reference
    // of 2025.
    const QString impressa = ReferenciaDaParcelaUnica(filtro.ano + 1);
    QVariantMap valores{{QStringLiteral("unicaDoBoleto"), impressa}, {QStringLiteral("unicaDoCarne"), impressa}};
    // The contract's booklet has the next single installment open with a slip, and its document was
    // not generated yet.
    const QString condicao =
        QStringLiteral("F.cdReferencia = :unicaDoBoleto "
                       "AND C.idContrato NOT IN (SELECT PG.idContrato FROM qrvContratoPDFGerado PG) "
                       "AND EXISTS (SELECT 1 FROM qrvCarne CAB JOIN qrvFaturaCarne FCB ON FCB.idCarne = CAB.idCarne "
                       "JOIN cntFatura FB ON FB.idFatura = FCB.idFatura "
                       "JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = FB.idFatura "
                       "WHERE CAB.idContrato = C.idContrato AND FB.cdReferencia = :unicaDoCarne AND FB.flExcluida = 0 "
                       "AND FB.dtPago IS NULL) AND ") +
        CondicaoDaParcelaUnica(filtro, valores);
    const auto linhas = boleto::LinhasDoBoletoFiltradas(con, boleto::OrigemDoBoleto::Manutencao, condicao, valores,
                                                        QStringLiteral("C.cdContrato, B.idFatura"), antesDeAbrir, abre);
    const int contrato = linhas->fieldIndex(QStringLiteral("cdContrato"));
    const int sacado = linhas->fieldIndex(QStringLiteral("nmSacado"));
    // The contracts numbered in the order of their codes, over all of them.
    std::vector<qint64> codigos;
    for (int i = 0; i < linhas->rowCount(); ++i) codigos.push_back(linhas->value(i, contrato).toLongLong());
    // `unique` drops only neighbouring repeats, so the sort must come first; it also fixes the
    // numbering. A contract with several slips is then counted once.
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    QHash<qint64, int> grupos;
    QHash<qint64, ContratoDoBoleto> contratos;
    // One lookup per distinct contract, not per slip. Integer division forms the groups: codes 10,
    // 20, 30 and 40 have positions 0 to 3 and get groups 0, 0, 0 and 1.
    for (size_t n = 0; n < codigos.size(); ++n) {
        grupos.insert(codigos[n], static_cast<int>(n) / kContratosPorGrupo);
        contratos.insert(codigos[n], contratoDoBoleto(con, codigos[n]));
    }
    const auto codigoDa = [&](int i) { return linhas->value(i, contrato).toLongLong(); };
    // The group leads the sort and the contract code comes last, so the contracts of one group are
    // interleaved by month: January of 10 and of 20 come before February of 10.
    return boletosOrdenados(
        con, *linhas,
        {"idGrupoContrato", "idContrato", "nmAssociado", "cdJazigo", "Titulo", "dsComplementoEndereco", "dsPontoRefEndereco"},
        [&](int i) { return static_cast<qint64>(grupos.value(codigoDa(i))); }, codigoDa,
        [&](int i) -> QVariantList {
            // Every code in `linhas` was inserted above, so this lookup adds no entry.
            const ContratoDoBoleto& c = contratos[codigoDa(i)];
            return {grupos.value(codigoDa(i)), c.idContrato, linhas->value(i, sacado).toString().trimmed(), c.cdJazigo,
                    TituloDoCarne(c.idFilial, false), c.dsComplementoEndereco, c.dsPontoRefEndereco};
        });
}

std::shared_ptr<MemoryDataSet> MontaBoletosDaFilial(db::Connection& con, const FiltroDasVendas& filtro, const PeriodoDoCarne& periodo,
                                                    const db::OpenQuery& abre) {
    // The period is half open: due dates from midnight of `inicio` count, those on `fim` do not.
    // To cover January, `fim` is 1 February.
    QVariantMap valores{{QStringLiteral("inicioDaVenda"), QDateTime(periodo.inicio, QTime(0, 0))},
                        {QStringLiteral("fimDaVenda"), QDateTime(periodo.fim, QTime(0, 0))}};
    const QString condicao = QStringLiteral("V.idContrato IS NOT NULL AND F.dtVencimento >= :inicioDaVenda "
                                            "AND F.dtVencimento < :fimDaVenda AND ") +
                             CondicaoDasVendas(filtro, valores);
    const auto linhas = boleto::LinhasDoBoletoFiltradas(con, boleto::OrigemDoBoleto::Venda, condicao, valores,
                                                        QStringLiteral("V.idVenda, B.idFatura"), {}, abre);
    const int venda = linhas->fieldIndex(QStringLiteral("idVenda"));
    const int codigo = linhas->fieldIndex(QStringLiteral("cdVenda"));
    // The sale's key leads, so the slips of one sale stay together, ordered by due month. No
    // columns are added.
    return boletosOrdenados(
        con, *linhas, {}, [&](int i) { return linhas->value(i, venda).toLongLong(); },
        [&](int i) { return linhas->value(i, codigo).toLongLong(); }, [](int) { return QVariantList(); });
}

}  // namespace qrv::faturas
