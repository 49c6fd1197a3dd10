#pragma once
// The street register's list query, as its window runs it and the benchmarks measure it: each street
// with its district, bairro, city and state, ready for the register's conditions, and its order.
#include <QString>

namespace qrv::enderecos {

// SELECT ... FROM tbgLogradouro L (left joins D, B, C, E) WHERE 1 = 1.
QString SelectDeLogradouros();
// " ORDER BY" city, bairro and street, as a Brazilian reader expects.
QString OrdemDeLogradouros();

}  // namespace qrv::enderecos
