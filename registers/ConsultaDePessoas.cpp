#include "registers/ConsultaDePessoas.h"

#include "platform/db/SqlFunctions.h"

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
    return QStringLiteral(" ORDER BY %1.nmPessoaBusca, %1.idPessoa").arg(alias);
}

QString CondicaoNomeDaPessoa(const QString& colunaChave, const QString& parametro) {
    return QStringLiteral("%1 IN (SELECT PC.idPessoa FROM vwPessoaChar PC WHERE PC.nmPessoa LIKE :%2)")
        .arg(colunaChave, parametro);
}

QString PadraoDoNome(const QString& texto) {
    return QLatin1Char('%') + db::foldAccentsAndCase(texto.trimmed()) + QLatin1Char('%');
}

}  // namespace qrv::pessoas
