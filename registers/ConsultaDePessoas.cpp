#include "registers/ConsultaDePessoas.h"

#include "records/tbgPessoa.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

namespace qrv::pessoas {

namespace {

// The list's columns, read on the person's row P and on its four lookups.
const char* const kColunas =
    "P.idPessoa, P.nmPessoa, P.nmPessoaOriginal, P.dsNomeSocial, P.dsApelido, P.idGenero, P.cdTelefones, "
    "P.cdFoneSMS, P.dsEmail, P.dtNascimento, P.dtFalecimento, P.cdCPF, P.cdRG, P.flMasculino, P.idEstadoCivil, "
    "P.idProfissao, P.idTipoAposentadoria, P.idCidadeNascimento, P.idReligiao, EC.dsEstadoCivil, PR.nmProfissao, "
    "C.nmCidade, R.nmReligiao, formatarCPF(P.cdCPF) AS cdCPF_Formatado";
const char* const kConsultas =
    " LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = P.idEstadoCivil"
    " LEFT JOIN tbgProfissao PR ON PR.idProfissao = P.idProfissao"
    " LEFT JOIN tbgCidade C ON C.idCidade = P.idCidadeNascimento"
    " LEFT JOIN tbgReligiao R ON R.idReligiao = P.idReligiao";

}  // namespace

QString ListaDePessoasFisicas(const db::Connection& con, const QString& condicoes, const QString& limite) {
    const QString colunas = QStringLiteral("SELECT ") + QLatin1String(kColunas) + QStringLiteral(" FROM ");
    const QString pessoas = QStringLiteral(" WHERE P.flPessoaFisica = 1") + condicoes;
    const QString ordem = OrdemDePessoas(QStringLiteral("P"));
    if (con.backend() == db::Backend::SQLite)
        return colunas + QStringLiteral("vwPessoa P") + QLatin1String(kConsultas) + pessoas + ordem + limite;
    // PostgreSQL chooses the persons in a subquery it plans apart, and joins the lookups to what it
    // gives. Joined to the person's optional natural-person row (vwPessoa), the four lookups could be
    // joined in many orders, and the server weighed them all again at every search: a third of a
    // millisecond, of the 1.4 a search finding no name took. A limited list takes its first persons
    // there, by the index of the list's order.
    const QString primeiras = limite.isEmpty() ? QString() : ordem + limite;
    return colunas + QStringLiteral("(SELECT * FROM vwPessoa P") + pessoas + primeiras + db::Dialect(con).keptSubqueryEnd() +
           QStringLiteral(") P") + QLatin1String(kConsultas) + ordem;
}

QString OrdemDePessoas(const QString& alias) {
    return QStringLiteral(" ORDER BY %1.nmPessoaOrdem, %1.idPessoa").arg(alias);
}

QString CondicaoNomeDaPessoa(db::Query& q, const QString& alias, const QString& texto, const QString& parametro) {
    // On the registered name of tbgPessoa, never on the name a view presents (vwPessoa shows the
    // social name): vwPessoa carries the registered name's stored folded column on PostgreSQL, so
    // the condition is on the person's own row, found through the name index or, for a term too short
    // for it, checked as the persons are read, with no second read of tbgPessoa.
    return db::nameCondition(q, db::NameColumn::onRow(kNomeDaPessoa, alias), db::NameMatch::Contains, texto, parametro);
}

}  // namespace qrv::pessoas
