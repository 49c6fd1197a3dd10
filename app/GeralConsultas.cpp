// One-value queries, the server date and the company and contract lookups (GeralConsultas.h), and
// TGeral's count of a contract's clients, whose SQL text is saved.
#include "app/GeralConsultas.h"

#include "app/Geral.h"
#include "app/uDM.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"

#include <QRegularExpression>

using qrv::db::Query;

// Runs Comando on DM's connection, so DM must exist and be connected. Rows after the first are
// ignored, and a Null result may mean either no row or a Null column.
QVariant Volte(const QString& Comando, const QString& Campo, const QVariantMap& Parametros) {
    Query q(DM->ADOConnection1);
    q.setSql(Comando);
    q.bind(Parametros);
    q.open();
    return q.eof() ? QVariant() : q.value(Campo);
}

QVariant Volte(const QString& Comando, const QString& Campo, const QVariantMap& Parametros,
               const QVariant& Default) {
    const QVariant v = Volte(Comando, Campo, Parametros);
    // Default replaces both cases: no row at all, and a row whose column is Null.
    return v.isNull() ? Default : v;
}

// Nome is bound as a value, but Campo becomes part of the SQL text and is also the column read
// back.
QVariant VolteParametro(const QString& Nome, const QString& Campo) {
    // A column name cannot be bound: only a plain column of the parameter table is accepted.
    static const QRegularExpression coluna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A plain name such as "vlParametro" passes; "a, b" or an empty text raises DbError before any
    // query runs.
    if (!coluna.match(Campo).hasMatch())
        throw qrv::db::DbError(QStringLiteral("Coluna de parâmetro inválida: ") + Campo);
    return Volte(QStringLiteral(" SELECT ") + Campo + QStringLiteral(" FROM cntParametro P WHERE nmParametro = :nome"),
                 Campo, {{QStringLiteral("nome"), Nome}});
}

std::unique_ptr<Query> NovaQuery(const QString& Comando, const QVariantMap& Parametros,
                                 qrv::db::Connection* Conexao) {
    // The query is opened before it is returned. If binding or opening throws, the unique_ptr
    // frees it and the caller receives nothing to clean up.
    auto q = std::make_unique<Query>(Conexao ? *Conexao : DM->ADOConnection1);
    q->setSql(Comando);
    q->bind(Parametros);
    q->open();
    return q;
}

QDateTime DataServidor() {
    // Each call is a round trip to the database; the time does not depend on the workstation's
    // clock.
    return qrv::db::sqlDateTime(Volte(QStringLiteral("Select GetDate() Data "), QStringLiteral("Data")));
}

// ---- Company and contract lookups ------------------------------------------------------------------

namespace {

// Finds the company through its branch. coluna is joined into the SQL, so it must stay a fixed
// name written in the code, as in the three callers below. A disabled company or unknown branch
// yields Null, which they turn into 0 or an empty text.
QVariant daEmpresa(const QString& coluna, int idFilial) {
    return Volte(QStringLiteral("SELECT E.") + coluna +
                             QStringLiteral(" FROM tbgFilial F, tbgEmpresa E WHERE F.idEmpresa = E.idEmpresa"
                                            " AND E.flDesativado = 0 AND F.idFilial = :idFilial"),
                         coluna, {{QStringLiteral("idFilial"), idFilial}});
}

}  // namespace

int LogomarcaDaEmpresa(int idFilial) { return daEmpresa(QStringLiteral("idLogomarca"), idFilial).toInt(); }

QString PlanoDaEmpresa(int idFilial) { return daEmpresa(QStringLiteral("nmPlano"), idFilial).toString(); }

QString NomeFantasiaDaEmpresa(int idFilial) {
    return daEmpresa(QStringLiteral("nmFantasia"), idFilial).toString();
}

int CodigoContrato(int idFatura) {
    // The contract of the linked sale wins over the invoice's own: with 120 from the sale and 90
    // on the invoice the result is 120, and without a sale 90. The LEFT JOINs keep the invoice row
    // when either is missing; with neither, the result is 0.
    return Volte(QStringLiteral("SELECT COALESCE(CV.cdContrato, CO.cdContrato) AS cdContrato FROM cntFatura CF"
                                " LEFT JOIN comFaturaVenda FV ON FV.idFatura = CF.idFatura"
                                " LEFT JOIN vwComVendaAtivas CV ON CV.idVenda = FV.idVenda"
                                " LEFT JOIN cntContrato CO ON CO.idContrato = CF.idContrato"
                                " WHERE CF.idFatura = :idFatura"),
                 QStringLiteral("cdContrato"), {{QStringLiteral("idFatura"), idFatura}})
        .toInt();
}

bool ClienteAdimplente(int cdContrato) {
    // Counts unpaid, not excluded invoices already past due; a single one gives False. A contract
    // without invoices counts 0 and gives True.
    return Volte(QStringLiteral("SELECT COUNT(idContrato) AS qtVencidas FROM cntFatura"
                                " WHERE dtVencimento < GETDATE() AND dtPago IS NULL AND flExcluida = 0"
                                " AND idContrato = (SELECT idContrato FROM cntContrato WHERE cdContrato = :cdContrato)"),
                 QStringLiteral("qtVencidas"), {{QStringLiteral("cdContrato"), cdContrato}})
               .toInt() == 0;
}

bool BonusAnualGerado(int cdContrato, const QString& dsAno) {
    // The coupon is matched by its exact cdBaixa text: dsAno "2024" looks for "Bônus ano 2024", so
    // this wording must equal what is stored.
    return Volte(QStringLiteral("SELECT idCupom FROM promoCPCupom WHERE idTipoCupom = 4 AND cdContrato = :cdContrato"
                                " AND cdBaixa = :cdBaixa ORDER BY idCupom LIMIT 1"),
                 QStringLiteral("idCupom"),
                 {{QStringLiteral("cdContrato"), cdContrato}, {QStringLiteral("cdBaixa"), QStringLiteral("Bônus ano ") + dsAno}})
        .isNull();
}

// Counts service rows, not distinct people: someone listed twice under the same contract and
// service counts twice.
int TGeral::ContaQtdClientePlanoIndividual(int id_Contrato, int idServico, bool ConsideraFalecidos) const {
    QString sql = QStringLiteral("SELECT COUNT(*) AS QTD FROM cntServicoCliente C"
                                 " INNER JOIN tbgPessoaFisica P ON C.idPessoa = P.idPessoa"
                                 " WHERE C.idContrato = :idContrato AND C.idServico = :idServico");
    // The text already ends inside its WHERE clause, so the extra condition only needs the AND.
    if (!ConsideraFalecidos) sql += QStringLiteral(" AND P.dtFalecimento IS NULL");
    Query q(DM->ADOConnection1);
    q.setSql(sql);
    q.bind({{QStringLiteral("idContrato"), id_Contrato}, {QStringLiteral("idServico"), idServico}});
    // Saved before opening, so the text is on disk even if the query then fails; a failed save
    // throws and the count does not run.
    SalvaTextoSQL(q, QStringLiteral("ContaQtdClientePlanoIndividual.SQL"));
    q.open();
    // COUNT always returns one row, so no test for an empty result is needed.
    return q.asInteger(QStringLiteral("QTD"));
}
