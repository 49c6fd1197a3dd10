#pragma once
// The person names searched through a kept folded copy (platform/db/NameSearch.h): the schema creates
// the copy and its index (0221_busca_de_pessoas.*), the person procedures keep it, the person
// registers search it. The person record is the whole system's, so this lives with the shell.
#include "platform/db/NameSearch.h"

namespace qrv::pessoas {

inline constexpr qrv::db::FoldedName kNomeDaPessoa{"tbgPessoa", "idPessoa", "nmPessoa", "tbgPessoaSemAcento"};

}  // namespace qrv::pessoas
