#pragma once
// The street register's list query, as its window runs it and the benchmarks measure it: each street
// with its district, bairro, city and state, ready for the register's conditions, and its order.
#include "platform/db/Connection.h"

#include <QString>

namespace qrv::registers {

// SELECT ... FROM tbgLogradouro L (left joins D, B, C, E) WHERE 1 = 1.
QString SelectDeLogradouros();
// A search's page of that list, read by pages (qrv::ui::ModeloConsulta::lePorPaginas): the streets
// `condicoes` (" AND ...") keeps, in the list's order, its first :qrv_linhas, each row carrying the
// number of streets found (kTotalDaLista).
QString PaginaDeLogradouros(qrv::db::Backend backend, const QString& condicoes);
// " ORDER BY" city, bairro and street, as a Brazilian reader expects; the key breaks ties, so a list
// read by pages goes on where its last page stopped.
QString OrdemDeLogradouros();

}  // namespace qrv::registers
