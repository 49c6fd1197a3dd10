#include "registers/ConsultaDePessoas.h"

#include "records/tbgPessoa.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/ui/ModeloConsulta.h"

namespace qrv::registers {

namespace {

// The list's columns, read on the person's row P and on its four lookups.
const char* const kColunasDasPessoas =
    "P.idPessoa, P.nmPessoa, P.nmPessoaOriginal, P.dsNomeSocial, P.dsApelido, P.idGenero, P.cdTelefones, "
    "P.cdFoneSMS, P.dsEmail, P.dtNascimento, P.dtFalecimento, P.cdCPF, P.cdRG, P.flMasculino, P.idEstadoCivil, "
    "P.idProfissao, P.idTipoAposentadoria, P.idCidadeNascimento, P.idReligiao, EC.dsEstadoCivil, PR.nmProfissao, "
    "C.nmCidade, R.nmReligiao, formatarCPF(P.cdCPF) AS cdCPF_Formatado";
const char* const kConsultas =
    " LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = P.idEstadoCivil"
    " LEFT JOIN tbgProfissao PR ON PR.idProfissao = P.idProfissao"
    " LEFT JOIN tbgCidade C ON C.idCidade = P.idCidadeNascimento"
    " LEFT JOIN tbgReligiao R ON R.idReligiao = P.idReligiao";

// The list, `limite` applied; `total`: each row carries the number of persons found
// (ModeloConsulta::kTotalDaLista), and the limit takes the first of every person found.
QString lista(const db::Connection& con, const QString& condicoes, const QString& limite, bool total) {
    const QString ordem = OrdemDePessoas(QStringLiteral("P"));
    const QString colunas = QStringLiteral("SELECT ") + QLatin1String(kColunasDasPessoas);
    const QString contadas = total ? QStringLiteral(", ") + QLatin1String(ui::ModeloConsulta::kTotalDaLista) : QString();
    const QString pessoas = QStringLiteral(" FROM vwPessoa P");
    const QString achadas = QStringLiteral(" WHERE P.flPessoaFisica = 1") + condicoes;
    if (con.backend() == db::Backend::SQLite) {
        // A page is counted, then sorted: read in the index of the list's order, a search the
        // planner believed rare would reach the persons one by one. The unary plus keeps the index out.
        const QString escolha = total ? QStringLiteral(" ORDER BY +P.nmPessoaOrdem, P.idPessoa") : ordem;
        return colunas + contadas + pessoas + QLatin1String(kConsultas) + achadas + escolha + limite;
    }
    // PostgreSQL chooses the persons in a subquery it plans apart, and joins the lookups to what it
    // gives. Joined to the person's optional natural-person row (vwPessoa), the four lookups could be
    // joined in many orders, and the server weighed them all again at every search: a third of a
    // millisecond, of the 1.4 a search finding no name took. A limited list takes its first persons
    // there; the first list, of no search, by the index of the list's order. A page counts the
    // persons found in a subquery of its own, and is then sorted from them keeping only its first
    // rows: counted beside its order, the server sorted every person found before counting them (2.4
    // s for a term in a third of a million persons, against 1.3).
    QString escolhidas = QStringLiteral("SELECT *") + pessoas + achadas;
    if (total)
        escolhidas = QStringLiteral("SELECT * FROM (SELECT P.*") + contadas + pessoas + achadas + QStringLiteral(") P") + ordem + limite;
    else if (!limite.isEmpty())
        escolhidas += ordem + limite;
    return colunas + (total ? QStringLiteral(", P.qrv_total") : QString()) + QStringLiteral(" FROM (") + escolhidas +
           db::Dialect(con).keptSubqueryEnd() + QStringLiteral(") P") + QLatin1String(kConsultas) + ordem;
}

}  // namespace

QString ListaDePessoasFisicas(const db::Connection& con, const QString& condicoes, const QString& limite) {
    // The first list, of no search, takes its first persons by the index of the list's order.
    return lista(con, condicoes, limite, false);
}

QString PaginaDePessoasFisicas(const db::Connection& con, const QString& condicoes) {
    return lista(con, condicoes, QString::fromLatin1(ui::ModeloConsulta::kLimiteDaPagina), true);
}

QString OrdemDePessoas(const QString& alias) {
    return QStringLiteral(" ORDER BY %1.nmPessoaOrdem, %1.idPessoa").arg(alias);
}

QString CondicaoNomeDaPessoa(db::Query& q, const QString& alias, const QString& texto, const QString& parametro) {
    // On the registered name of tbgPessoa, never on the name a view presents (vwPessoa shows the
    // social name): vwPessoa carries the registered name's stored folded column on PostgreSQL, so
    // the condition is on the person's own row, found through the name index or, for a term too short
    // for it, checked as the persons are read, with no second read of tbgPessoa.
    return db::nameCondition(q, db::NameColumn::onRow(qrv::registros::pessoas::kNomeDaPessoa, alias), db::NameMatch::Contains, texto, parametro);
}

}  // namespace qrv::registers
