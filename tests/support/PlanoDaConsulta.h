#pragma once
// The plan the database makes for a query of a test: which tables it reads whole, which indexes it
// searches and what it computes per row. A plan statement takes no parameters, so the query's bound
// values (the test's own) are written into its text as the server would see them once bound.
#include "platform/db/Connection.h"

#include <QString>
#include <vector>

namespace qrv::db {
class Query;
}

struct NoDoPlano {
    QString tipo;       // SQLite: the step's detail ("SCAN C", "SEARCH P USING INDEX ..."); PostgreSQL: "Node Type"
    QString tabela;     // PostgreSQL: the relation read, in lower case
    QString indice;     // PostgreSQL: the index searched
    QString busca;      // PostgreSQL: the condition the index is searched with
    QString condicoes;  // PostgreSQL: every other condition the node evaluates (filters, rechecks, joins)
};

// The query's text with each :name replaced by its bound value as a literal.
QString textoComValores(const QString& sql, const qrv::db::Query& valores);
// The plan's nodes, depth first, for `sql` with the values bound on `valores`. PostgreSQL's
// conditions are those of EXPLAIN VERBOSE, with every column named by its table.
std::vector<NoDoPlano> planoDaConsulta(qrv::db::Connection& con, const QString& sql, const qrv::db::Query& valores);
