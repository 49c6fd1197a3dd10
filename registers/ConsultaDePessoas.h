#pragma once
// The reads the person registers share with whoever measures or reuses them: the natural-person
// list, the order of person lists and the name search through the folded, indexed copy of the names
// the person procedures keep (records/tbgPessoa.h).
#include <QString>

namespace qrv::db {
class Connection;
class Query;
}

namespace qrv::registers {

// The natural-person list: the persons of vwPessoa P that `condicoes` (" AND ..." on P's own
// columns, their values bound by the caller) keeps, with the civil status, profession, birth city
// and religion (left joins) and the formatted CPF, in the order of person lists, `limite` (" LIMIT
// n", or empty for every person found) applied.
QString ListaDePessoasFisicas(const db::Connection& con, const QString& condicoes, const QString& limite = {});

// A search's page of that list, read by pages (qrv::ui::ModeloConsulta::lePorPaginas): its first
// :qrv_linhas persons, each row carrying the number of persons found (kTotalDaLista).
QString PaginaDePessoasFisicas(const db::Connection& con, const QString& condicoes);

// " ORDER BY" of person lists as a Brazilian reader expects: by the registered name without accents
// or case (nmPessoaOrdem). `alias` is the alias of vwPessoa or tbgPessoa in the query.
QString OrdemDePessoas(const QString& alias);

// The condition "the registered name of the person read as `alias` (tbgPessoa or vwPessoa) contains
// `texto` anywhere, accents and case ignored", answered by the index of the folded names; its values
// are bound on `q` as :<parametro>.
QString CondicaoNomeDaPessoa(db::Query& q, const QString& alias, const QString& texto, const QString& parametro);

}  // namespace qrv::registers
