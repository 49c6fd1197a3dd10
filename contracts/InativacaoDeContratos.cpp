/*
 * Finds contracts and plot sales with too many overdue instalments and inactivates the chosen ones
 * through a stored procedure. Two SELECTs with matching columns, one for contracts and one for
 * sales, are joined into a single list, each measured against its own limit in cntParametro. A
 * candidate's key is unique only together with its type, so TipoDoCandidato turns the type text
 * into the number that InativaRegistros needs beside the key.
 */
#include "contracts/InativacaoDeContratos.h"

#include "records/qrvHistorico.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <stdexcept>

using qrv::registros::contratos::EmTransacao;

namespace qrv::contratos {

namespace {

// The unpaid installments due before :hoje of each contract (through its booklets) or sale.
const QString kAgregados = QStringLiteral("COUNT(*) AS QtdVencida, MIN(FT.dtVencimento) AS minVencida, "
                                          "MAX(FT.dtVencimento) AS MaxVencida");
// The comparison is strict and :hoje is bound at midnight, so an instalment due on the 10th counts
// from the 11th on.
const QString kEmAberto = QStringLiteral("FT.flExcluida = 0 AND FT.dtPago IS NULL AND FT.dtVencimento < :hoje");

// The limit is inclusive: with a parameter of 3, three overdue instalments make a candidate and
// two do not. The parameter is an inner join, so without its row in cntParametro no contract is
// listed.
QString parteDosContratos(const qrv::db::Dialect& d, bool porFilial) {
    return QStringLiteral(
               "SELECT C.idContrato AS idChave, C.cdContrato AS cdChave, P.nmPessoa, F.nmFilial, 'Manutenção' AS nmTipo, "
               "FA.QtdVencida, FA.minVencida, FA.MaxVencida FROM qrvContrato C "
               "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa JOIN tbgFilial F ON F.idFilial = C.idFilial "
               "JOIN qrvStatus ST ON ST.idStatus = C.idStatus AND ST.flAtivo = 1 "
               "JOIN cntParametro PA ON PA.idParametro = %1")
               .arg(kParametroParcelasManutencao) +
           d.outerApplyAggregate(kAgregados,
                                 QStringLiteral("qrvCarne CA JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                                                "JOIN cntFatura FT ON FT.idFatura = FC.idFatura"),
                                 kEmAberto, QStringLiteral("CA.idContrato"), QStringLiteral("C.idContrato"),
                                 QStringLiteral("FA")) +
           QStringLiteral("WHERE FA.QtdVencida >= PA.vlInteger") +
           (porFilial ? QStringLiteral(" AND C.idFilial = :filial") : QString());
}

// Columns must keep the order and types of parteDosContratos, because UNION ALL pairs them by
// position. The buyer is a LEFT JOIN so that a sale without a registered person stays in the list
// under its typed name.
QString parteDasVendas(const qrv::db::Dialect& d, bool porFilial) {
    return QStringLiteral(
               "SELECT C.idVenda AS idChave, C.cdVenda AS cdChave, COALESCE(P.nmPessoa, C.nmComprador) AS nmPessoa, "
               "F.nmFilial, 'Venda Jazigo' AS nmTipo, FA.QtdVencida, FA.minVencida, FA.MaxVencida FROM qrvVenda C "
               "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoaCompra JOIN tbgFilial F ON F.idFilial = C.idFilial "
               "JOIN qrvStatus ST ON ST.idStatus = C.idStatus AND ST.flAtivo = 1 "
               "JOIN cntParametro PA ON PA.idParametro = %1")
               .arg(kParametroParcelasJazigo) +
           d.outerApplyAggregate(kAgregados, QStringLiteral("qrvFaturaVenda FC JOIN cntFatura FT ON FT.idFatura = FC.idFatura"),
                                 kEmAberto, QStringLiteral("FC.idVenda"), QStringLiteral("C.idVenda"), QStringLiteral("FA")) +
           QStringLiteral("WHERE FA.QtdVencida >= PA.vlInteger") +
           (porFilial ? QStringLiteral(" AND C.idFilial = :filial") : QString());
}

}  // namespace

// Reads only; nothing is inactivated here. Zero or a negative idFilial means every branch.
std::vector<CandidatoAInativacao> CandidatosAInativacao(qrv::db::Connection& con, TipoDeInativacao tipo, int idFilial,
                                                        const QDate& hoje) {
    const qrv::db::Dialect dialeto(con);
    const bool porFilial = idFilial > 0;
    QStringList partes;
    // Each test excludes just the opposite type, so Tudo passes both and at least one part is
    // present for the enum's values.
    if (tipo != TipoDeInativacao::Vendas) partes << parteDosContratos(dialeto, porFilial);
    if (tipo != TipoDeInativacao::Manutencao) partes << parteDasVendas(dialeto, porFilial);
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT X.* FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
             QStringLiteral(") X ORDER BY X.nmTipo, X.nmFilial, X.cdChave"));
    // One bind serves both parts, which use the same parameter name; :filial is bound only when
    // the SQL text contains it.
    q.bind(QStringLiteral("hoje"), QDateTime(hoje, QTime(0, 0)));
    if (porFilial) q.bind(QStringLiteral("filial"), idFilial);
    q.open();
    std::vector<CandidatoAInativacao> lista;
    for (; !q.eof(); q.next()) {
        CandidatoAInativacao c;
        c.idChave = q.asInteger(QStringLiteral("idChave"));
        c.cdChave = q.asString(QStringLiteral("cdChave")).trimmed();
        c.nmPessoa = q.asString(QStringLiteral("nmPessoa")).trimmed();
        c.nmFilial = q.asString(QStringLiteral("nmFilial")).trimmed();
        c.nmTipo = q.asString(QStringLiteral("nmTipo"));
        c.QtdVencida = q.asInteger(QStringLiteral("QtdVencida"));
        c.minVencida = q.asDate(QStringLiteral("minVencida"));
        c.MaxVencida = q.asDate(QStringLiteral("MaxVencida"));
        lista.push_back(c);
    }
    return lista;
}

// "Venda Jazigo" gives 2 and "Manutenção" gives 1. Any other text, even an empty one, also gives
// 1, so a new type name would be handled as a contract.
int TipoDoCandidato(const QString& nmTipo) { return nmTipo.toUpper().contains(QLatin1String("VENDA")) ? 2 : 1; }

// Each pair is (key, type), in that order; both are ints, so a swap would compile. An empty list
// calls no procedure.
void InativaRegistros(qrv::db::Connection& con, const std::vector<std::pair<int, int>>& registros, int idUsuario) {
    EmTransacao(con, [&](qrv::db::Connection&) {
        for (const auto& [chave, tipo] : registros) {
            qrv::db::StoredProc sp(con, QStringLiteral("SPUInativaContratoVenda"));
            // The transaction around the loop has to decide the outcome for all rows together, so
            // no single call may settle its own.
            sp.setAtomic(false);
            sp.setValue(QStringLiteral("@idChave"), chave);
            sp.setValue(QStringLiteral("@idTipo"), tipo);
            sp.setValue(QStringLiteral("@idStatus"), kStatusInativo);
            sp.setValue(QStringLiteral("@idStatusAdimplencia"), kStatusAdimplenciaInativo);
            sp.setValue(QStringLiteral("@idUsuario"), idUsuario);
            sp.execProc();
            // Any return other than 1 is a refusal, and the exception must leave the lambda for
            // the batch to be undone. If the third of five rows is refused, the first two are
            // rolled back and the last two are never tried. The message shows the internal key,
            // not cdChave.
            if (sp.retorno() != 1)
                throw std::runtime_error(QStringLiteral("%1 %2 não está mais ativo(a) e não pode ser inativado(a).")
                                             .arg(tipo == 2 ? QStringLiteral("A venda") : QStringLiteral("O contrato"))
                                             .arg(chave)
                                             .toStdString());
        }
    });
}

}  // namespace qrv::contratos
