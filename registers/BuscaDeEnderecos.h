#pragma once
// The address names searched through a kept folded copy (platform/db/NameSearch.h): the schema
// creates their copies and indexes (0213_busca_de_enderecos.*), the procedures of enderecos.cpp keep
// them, the address registers search them.
#include "platform/db/NameSearch.h"

namespace qrv::enderecos {

inline constexpr qrv::db::FoldedName kNomeDaCidade{"tbgCidade", "idCidade", "nmCidade", "tbgCidadeSemAcento"};
inline constexpr qrv::db::FoldedName kNomeDoBairro{"tbgBairro", "idBairro", "nmBairro", "tbgBairroSemAcento"};
inline constexpr qrv::db::FoldedName kNomeDoDistrito{"tbgDistrito", "idDistrito", "nmDistrito", "tbgDistritoSemAcento"};
inline constexpr qrv::db::FoldedName kNomeDoLogradouro{"tbgLogradouro", "idLogradouro", "nmLogradouro",
                                                       "tbgLogradouroSemAcento"};

}  // namespace qrv::enderecos
