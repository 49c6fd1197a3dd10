#pragma once
// The person (tbgPessoa, with its natural and legal parts tbgPessoaFisica and tbgPessoaJuridica): the
// record every subsystem reads as holder, buyer, payer or deceased. Its names are searched through a
// kept folded copy (platform/db/NameSearch.h): the schema creates the copy and its index
// (0221_busca_de_pessoas.*), the person procedures keep it, the person registers search it.
#include "platform/db/NameSearch.h"

namespace qrv::pessoas {

inline constexpr qrv::db::FoldedName kNomeDaPessoa{"tbgPessoa", "idPessoa", "nmPessoa", "tbgPessoaSemAcento"};

}  // namespace qrv::pessoas
