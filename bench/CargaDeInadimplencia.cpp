/*
 * Fills an installed schema with made-up contracts that are partly behind on their installments,
 * so that delinquency queries have rows to read. Rows are numbered from 1 and each reference is
 * worked out from the row's own number, so contract, holder and booklet share one key. Parents are
 * written before the rows that name them, in one transaction, and the planner's statistics are
 * gathered after the commit.
 */
#include "CargaDeInadimplencia.h"

#include "BancosDeMedida.h"
#include "platform/db/Transaction.h"

#include <QVariantList>
#include <algorithm>

using namespace qrv::db;

namespace bancos {

void CarregaInadimplencia(Connection& c, int contratos, const QDateTime& agora) {
    Transaction transacao(c);
    // An UPDATE, so the row must already exist; on an empty table it changes nothing and no rates
    // are set.
    c.execRaw(QStringLiteral("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2"));
    c.execRaw(QStringLiteral("INSERT INTO tbgEstado (idEstado, sgEstado, nmEstado) VALUES (1, 'CE', 'Ceará')"));
    c.execRaw(QStringLiteral("INSERT INTO tbgCidade (idCidade, nmCidade, idEstado) VALUES (1, 'Fortaleza', 1)"));
    c.execRaw(QStringLiteral("INSERT INTO qrvStatus (idStatus, nmStatus, flAtivo) VALUES (2, 'Ativo', 1)"));
    c.execRaw(QStringLiteral("INSERT INTO cntStatusAdimplencia (idStatusAdimplencia, nmStatusAdimplencia, nnOrdem) VALUES (50, 'Inadimplente', 1)"));
    EmLotes(c, QStringLiteral("INSERT INTO tbgFilial (idFilial, nmFilial, idRamoDeAtividade) VALUES "), 1, kFiliaisInad,
                     [](int i) { return QVariantList{i, QStringLiteral("FILIAL %1").arg(i), 2}; });
    // At least one street, because the contracts pick theirs with i % ruas: 250 contracts give 2
    // streets, while under 100 the division alone gives 0 and the modulo would divide by zero.
    const int ruas = std::max(1, contratos / 100);
    EmLotes(c, QStringLiteral("INSERT INTO tbgBairro (idBairro, nmBairro, idCidade) VALUES "), 1, 50,
                     [](int i) { return QVariantList{i, QStringLiteral("Bairro %1").arg(i), 1}; });
    EmLotes(c, QStringLiteral("INSERT INTO tbgLogradouro (idLogradouro, nmLogradouro, idBairro) VALUES "), 1, ruas,
                     [](int i) { return QVariantList{i, QStringLiteral("Rua %1").arg(i), 1 + i % 50}; });
    EmLotes(c, QStringLiteral("INSERT INTO tbgPessoa (idPessoa, nmPessoa, cdFoneSMS) VALUES "), 1, contratos,
                     [](int i) { return QVariantList{i, QStringLiteral("Pessoa %1").arg(i), QStringLiteral("859%1").arg(i, 8, 10, QLatin1Char('0'))}; });
    EmLotes(c, QStringLiteral("INSERT INTO qrvContrato (idContrato, cdContrato, idPessoa, idFilial, idLogradouro, idStatus, "
                                      "idStatusAdimplencia, nnEndereco, dtAquisicaoJazigo) VALUES "),
                     1, contratos, [&](int i) {
                         return QVariantList{i, i, i, 1 + i % kFiliaisInad, 1 + i % ruas, 2, 50, QStringLiteral("10"),
                                             QDateTime(QDate(2010, 1, 1).addDays(i % 3000), QTime(0, 0))};
                     });
    EmLotes(c, QStringLiteral("INSERT INTO qrvCarne (idCarne, idContrato, nnAnoCompetencia) VALUES "), 1, contratos,
                     [](int i) { return QVariantList{i, i, 2024}; });
    // Half of the installments fall before today: with `agora` on 15 June 2024 the first is due on
    // 15 June 2023, the twelfth on 15 May 2024 and the thirteenth on the day itself.
    const QDate primeiro = agora.date().addMonths(-kParcelasInad / 2);
    // As the booklet launch writes them: each installment also carries its contract's key.
    EmLotes(c, QStringLiteral("INSERT INTO cntFatura (idFatura, idContrato, cdReferencia, dtVencimento, vlFatura, flExcluida, idTipoFatura) VALUES "), 1,
                     contratos * kParcelasInad, [&](int f) {
                         // Invoices run contract by contract: f = 25 gives month 24 % 24 = 0 and
                         // contract 1 + 24 / 24 = 2, the second contract's first installment. The
                         // booklet links below repeat the division.
                         const QDate venc = primeiro.addMonths((f - 1) % kParcelasInad);
                         return QVariantList{f, 1 + (f - 1) / kParcelasInad, venc.toString(QStringLiteral("MM/yyyy")), QDateTime(venc, QTime(0, 0)), QStringLiteral("85.50"), 0, 10};
                     });
    EmLotes(c, QStringLiteral("INSERT INTO qrvFaturaCarne (idFaturaCarne, idCarne, idFatura) VALUES "), 1, contratos * kParcelasInad,
                     [](int f) { return QVariantList{f, 1 + (f - 1) / kParcelasInad, f}; });
    transacao.commit();
    c.execRaw(QStringLiteral("ANALYZE"));
}

}  // namespace bancos
