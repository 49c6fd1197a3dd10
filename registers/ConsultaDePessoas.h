#pragma once
// The reads the person registers share with whoever measures or reuses them: the natural-person
// list, the order of person lists and the name search through vwPessoaChar, the folded and indexed
// name the person procedures keep.
#include <QString>

namespace qrv::pessoas {

// SELECT ... FROM vwPessoa P with the civil status, profession, birth city and religion (left
// joins) and the formatted CPF, restricted to natural persons (WHERE ..., so conditions follow with
// AND).
QString SelectDePessoasFisicas();

// " ORDER BY" of person lists as a Brazilian reader expects: by the registered name without accents
// or case (nmPessoaBusca). `alias` is the alias of vwPessoa or tbgPessoa in the query.
QString OrdemDePessoas(const QString& alias);

// The condition "the person's name contains the text anywhere, accents and case ignored" on the key
// column `colunaChave`, answered by the index of vwPessoaChar; the pattern (PadraoDoNome) is bound as
// :<parametro>.
QString CondicaoNomeDaPessoa(const QString& colunaChave, const QString& parametro);
QString PadraoDoNome(const QString& texto);

}  // namespace qrv::pessoas
