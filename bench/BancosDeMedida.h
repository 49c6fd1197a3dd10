#pragma once
// The scratch databases of the benchmarks: an embedded file in a temporary folder, and a database
// created on the PostgreSQL server the tests use (QRV_TEST_PGSERVIDOR = "host:port", or the socket
// folder and port; account QRV_DB_USUARIO / QRV_DB_SENHA), dropped again afterwards.
#include "platform/db/Connection.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace qrv::db {
class Query;
}

namespace bancos {

using Medicao = std::function<void(qrv::db::Connection& con, qrv::db::Backend backend)>;

// Runs `mede` on an empty SQLite database and, when a server is given, on an empty PostgreSQL one
// named <nome>_<pid>; the schema is not installed. Returns whether PostgreSQL ran. A database that
// cannot be opened throws DbError.
bool NosDoisBancos(const QString& nome, const Medicao& mede);

// Rows de..ate written with multi-row INSERT ... VALUES statements of at most 400 rows, each row's
// values given by `valores` and bound as parameters; `cabecalho` is the statement up to "VALUES ".
void EmLotes(qrv::db::Connection& c, const QString& cabecalho, int de, int ate, const std::function<QVariantList(int)>& valores);

// How many times a query is timed (after one run to warm the caches); its time is the median. A
// quick query's one timing is the mean of the runs that fill 20 ms.
inline constexpr int kExecucoes = 7;

// The median time of a query's runs, and the rows it returned (every row read).
struct Medida {
    double ms = 0;
    int linhas = 0;
};
// `prepara` writes the query's text and binds its values.
using Preparo = std::function<void(qrv::db::Query&)>;
Medida mede(qrv::db::Connection& c, const Preparo& prepara, int vezes = kExecucoes);

// Two queries timed in turns (each run of one followed by a run of the other, the first to go
// alternating), so that both meet the same state of the machine; each from a statement prepared
// afresh, so that both meet the same state of the server's plans.
struct Par {
    Medida primeira, segunda;
};
Par medeEmPar(qrv::db::Connection& c, const Preparo& primeira, const Preparo& segunda, int vezes = kExecucoes);

// Two readings, each of several statements run one after the other (a report's queries, or the
// plain selects of the same rows), timed in turns as above: each one's time is the sum of its
// statements' and its rows the sum of theirs. `vezes` runs of each after one to warm the caches.
Par medeEmPar(qrv::db::Connection& c, const std::vector<Preparo>& primeira, const std::vector<Preparo>& segunda, int vezes);

// A statement of a reading and what the program does in C++ with its rows once read (a summary it
// groups from them), timed with the statement: none by default.
struct Leitura {
    Leitura(Preparo p, std::function<void(const qrv::db::Query&)> aposLer = {}) : prepara(std::move(p)), aposLer(std::move(aposLer)) {}
    Preparo prepara;
    std::function<void(const qrv::db::Query&)> aposLer;
};
// The same as the pair above, the first reading's statements each with its work on its rows.
Par medeLeiturasEmPar(qrv::db::Connection& c, const std::vector<Leitura>& primeira, const std::vector<Preparo>& segunda, int vezes);

// The resident memory of the process in kB, from /proc/self/status: "VmRSS:" now, "VmHWM:" at its
// peak (since the start, or since the peak was last cleared). 0 where the system does not tell.
long memoriaKb(const char* campo);
// Clears the peak, so that "VmHWM:" counts from now.
void limpaPicoDeMemoria();

// A search as a register's window makes it, read a page at a time through the grid's model
// (qrv::ui::ModeloConsulta::lePorPaginas), each page carrying the list's count: `prepara` writes the
// page's statement and binds its values. Its rows are the list's, as counted.
struct Paginada {
    Preparo prepara;
};
// The same as the pair above, the second query being such a search.
Par medeEmPar(qrv::db::Connection& c, const Preparo& primeira, const Paginada& segunda, int vezes = kExecucoes);

}  // namespace bancos
