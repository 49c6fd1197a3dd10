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

QString CondicaoNomeDaPessoa(db::Query& q, const QString& alias, const QString& texto, const QString& parametro) {
    // On the registered name of tbgPessoa, never on the name a view presents (vwPessoa shows the
    // social name): vwPessoa carries the registered name's stored folded column on PostgreSQL, so
    // the condition is on the person's own row, found through the name index or, for a term too short
    // for it, checked as the persons are read, with no second read of tbgPessoa.
    return db::nameCondition(q, db::NameColumn::onRow(kNomeDaPessoa, alias), db::NameMatch::Contains, texto, parametro);
}

}  // namespace qrv::pessoas
