#pragma once
// The address names searched through a kept folded copy (platform/db/NameSearch.h): the schema
// creates their copies and indexes (0213_busca_de_enderecos.*), the procedures of enderecos.cpp keep
// them, the address registers search them.
#include "platform/db/NameSearch.h"

namespace qrv::registers {

// Their lists read the tables themselves, in an order no index gives: SQLite keeps the folded names
// on the rows too (keptOnSqliteRow, 0992_*).
inline constexpr qrv::db::FoldedName kNomeDaCidade{"tbgCidade", "idCidade", "nmCidade", "tbgCidadeSemAcento", true};
inline constexpr qrv::db::FoldedName kNomeDoBairro{"tbgBairro", "idBairro", "nmBairro", "tbgBairroSemAcento", true};
inline constexpr qrv::db::FoldedName kNomeDoDistrito{"tbgDistrito", "idDistrito", "nmDistrito", "tbgDistritoSemAcento",
                                                     true};
inline constexpr qrv::db::FoldedName kNomeDoLogradouro{"tbgLogradouro", "idLogradouro", "nmLogradouro",
                                                       "tbgLogradouroSemAcento", true};

}  // namespace qrv::registers
