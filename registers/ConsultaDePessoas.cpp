#include "registers/ConsultaDePessoas.h"

#include "records/tbgPessoa.h"
#include "platform/db/Query.h"

namespace qrv::pessoas {

QString SelectDePessoasFisicas() {
    return QStringLiteral(
        "SELECT P.idPessoa, P.nmPessoa, P.nmPessoaOriginal, P.dsNomeSocial, P.dsApelido, P.idGenero, P.cdTelefones, "
        "P.cdFoneSMS, P.dsEmail, P.dtNascimento, P.dtFalecimento, P.cdCPF, P.cdRG, P.flMasculino, P.idEstadoCivil, "
        "P.idProfissao, P.idTipoAposentadoria, P.idCidadeNascimento, P.idReligiao, EC.dsEstadoCivil, PR.nmProfissao, "
        "C.nmCidade, R.nmReligiao, formatarCPF(P.cdCPF) AS cdCPF_Formatado "
        "FROM vwPessoa P "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = P.idEstadoCivil "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = P.idProfissao "
        "LEFT JOIN tbgCidade C ON C.idCidade = P.idCidadeNascimento "
        "LEFT JOIN tbgReligiao R ON R.idReligiao = P.idReligiao "
        "WHERE P.flPessoaFisica = 1");
}

QString OrdemDePessoas(const QString& alias) {
    return QStringLiteral(" ORDER BY %1.nmPessoaOrdem, %1.idPessoa").arg(alias);
}

QString CondicaoNomeDaPessoa(db::Query& q, const QString& colunaChave, const QString& texto, const QString& parametro) {
    // By the key, on the registered name of tbgPessoa: the name a view presents may be another
    // (vwPessoa shows the social name). One level of IN, so PostgreSQL starts from the few keys the
    // name index finds instead of joining every person first.
    return db::nameCondition(q, db::NameColumn::byKey(kNomeDaPessoa, colunaChave), db::NameMatch::Contains, texto,
                             parametro);
}

}  // namespace qrv::pessoas
