#pragma once
// The scratch databases of the benchmarks: an embedded file in a temporary folder, and a database
// created on the PostgreSQL server the tests use (QRV_TEST_PGSERVIDOR = "host:port", or the socket
// folder and port; account QRV_DB_USUARIO / QRV_DB_SENHA), dropped again afterwards.
#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace qrv::db {
class Query;
}

namespace bancos {

using Medicao = std::function<void(qrv::db::Connection& con, qrv::db::Backend backend)>;

// Runs `mede` on an empty SQLite database and, when a server is given, on an empty PostgreSQL one
// named <nome>_<pid>; the schema is not installed. Returns whether PostgreSQL ran. A database that
// cannot be opened throws DbError.
bool NosDoisBancos(const QString& nome, const Medicao& mede);

// The median of `vezes` runs of a query, after one run to warm the caches, and the rows it returned.
struct Medida {
    double ms = 0;
    int linhas = 0;
};
// `prepara` writes the query's text and binds its values.
Medida mede(qrv::db::Connection& c, const std::function<void(qrv::db::Query&)>& prepara, int vezes = 7);

}  // namespace bancos
