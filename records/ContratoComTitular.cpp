/*
 * Reads one contract and what its printed documents need around it with a single SELECT, then
 * copies that row field by field into a ContratoComTitular. The query gives its columns distinct
 * names where tables would clash, and the copying code looks each one up by that name, so the two
 * must change together. Two small helpers do the repeated work: one trims a text column, the other
 * gathers an address from a group of columns sharing a prefix. Presence flags are set from columns
 * of the joined tables, not from the keys that point to them.
 */
#include "records/ContratoComTitular.h"

#include "platform/db/Query.h"

namespace qrv::registros::contratos {

namespace {

QString texto(const qrv::db::Query& q, const char* coluna) { return q.asString(QLatin1String(coluna)).trimmed(); }

// The street of the columns `prefixo` + Logradouro, Bairro, ... and its number in `numero`.
EnderecoImpresso endereco(const qrv::db::Query& q, const QString& prefixo, const char* numero) {
    // Builds each column name from prefix and suffix: "t" with "Bairro" reads tBairro, "f" with
    // "Bairro" reads fBairro. A new address part therefore needs both aliases in the SELECT.
    const auto c = [&q, &prefixo](const char* nome) { return q.asString(prefixo + QLatin1String(nome)).trimmed(); };
    EnderecoImpresso e;
    // The key comes from the joined vwEndereco, so it is Null both when no street is given and
    // when the given key matches none.
    e.existe = !q.isNull(prefixo + QStringLiteral("Chave"));
    e.logradouro = c("Logradouro");
    // The number belongs to the row that points to the street, not to the view, so it can be
    // filled even when `existe` is false.
    e.numero = texto(q, numero);
    e.bairro = c("Bairro");
    e.cidade = c("Cidade");
    e.estado = c("Estado");
    e.uf = c("UF");
    e.cep = c("CEP");
    return e;
}

}  // namespace

std::optional<ContratoComTitular> LeContratoComTitular(qrv::db::Connection& con, int idContrato) {
    qrv::db::Query q(con);
    // LEFT JOINs keep the contract's row when a plot, person, branch or address is missing; with
    // inner joins such a contract would seem not to exist. Profession and civil status hang on the
    // natural person's row, so they are Null without it. vwEndereco is joined twice, once for the
    // contract and once for the branch, hence the t and f aliases.
    q.setSql(QStringLiteral(
        "SELECT C.idContrato, C.cdContrato, C.cdContratoAntigo, C.idStatus, C.idFilial, C.idPlanoManutencao, "
        "C.idContratoPlano, C.dtAquisicaoJazigo, C.dtDefinicaoJazigo, C.idJazigo, C.nnEndereco, "
        "J.cdJazigo, J.cdQuadra, J.cdSetor, J.idLocal AS idLocalDoJazigo, "
        "P.idPessoa, P.nmPessoa, P.flPessoaFisica, P.cdTelefones, P.cdFoneSMS, PF.idPessoa AS idPessoaFisica, PF.cdCPF, "
        "PF.cdRG, PR.nmProfissao, EC.dsEstadoCivil, PJ.idPessoa AS idPessoaJuridica, PJ.cdCNPJ, "
        "E.idLogradouro AS tChave, E.nmLogradouro AS tLogradouro, E.nmBairro AS tBairro, E.nmCidade AS tCidade, "
        "E.nmEstado AS tEstado, E.sgEstado AS tUF, E.cdCEP AS tCEP, "
        "FI.idFilial AS idDaFilial, FI.nmFilial, FI.cdCNPJ AS cnpjDaFilial, FI.nnEndereco AS numeroDaFilial, "
        "FI.cdTelefones AS telefonesDaFilial, FI.idImagemLogo, EM.idEmpresa, EM.nmRazaoSocial, "
        "EF.idLogradouro AS fChave, EF.nmLogradouro AS fLogradouro, EF.nmBairro AS fBairro, EF.nmCidade AS fCidade, "
        "EF.nmEstado AS fEstado, EF.sgEstado AS fUF, EF.cdCEP AS fCEP "
        "FROM qrvContrato C LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo "
        "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
        "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
        "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro "
        "LEFT JOIN tbgFilial FI ON FI.idFilial = C.idFilial LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa "
        "LEFT JOIN vwEndereco EF ON EF.idLogradouro = FI.idLogradouro "
        "WHERE C.idContrato = :c"));
    q.bind(QStringLiteral("c"), idContrato).open();
    if (q.isEmpty()) return std::nullopt;

    ContratoComTitular c;
    c.idContrato = q.asInteger(QStringLiteral("idContrato"));
    c.cdContrato = texto(q, "cdContrato");
    c.cdContratoAntigo = texto(q, "cdContratoAntigo");
    c.idStatus = q.asInteger(QStringLiteral("idStatus"));
    c.idFilial = q.asInteger(QStringLiteral("idFilial"));
    c.idPlanoManutencao = q.asInteger(QStringLiteral("idPlanoManutencao"));
    c.idContratoPlano = q.asInteger(QStringLiteral("idContratoPlano"));
    c.dtAquisicaoJazigo = q.asDate(QStringLiteral("dtAquisicaoJazigo"));
    c.dtDefinicaoJazigo = q.asDate(QStringLiteral("dtDefinicaoJazigo"));
    c.idJazigo = q.asInteger(QStringLiteral("idJazigo"));
    // Tests the plot's code from vwJazigo, while idJazigo above is the contract's own key; a key
    // that matches no plot leaves idJazigo set and this false.
    c.temJazigo = !q.isNull(QStringLiteral("cdJazigo"));
    c.cdJazigo = texto(q, "cdJazigo");
    c.cdQuadra = texto(q, "cdQuadra");
    c.cdSetor = texto(q, "cdSetor");
    c.idLocalDoJazigo = q.asInteger(QStringLiteral("idLocalDoJazigo"));

    TitularImpresso& t = c.titular;
    t.idPessoa = q.asInteger(QStringLiteral("idPessoa"));
    t.nmPessoa = texto(q, "nmPessoa");
    // The flag stored on the person is read apart from the two row tests below, so it can disagree
    // with them.
    t.flPessoaFisica = q.asFlag(QStringLiteral("flPessoaFisica"));
    t.temPessoaFisica = !q.isNull(QStringLiteral("idPessoaFisica"));
    t.temPessoaJuridica = !q.isNull(QStringLiteral("idPessoaJuridica"));
    t.cdCPF = texto(q, "cdCPF");
    t.cdRG = texto(q, "cdRG");
    t.cdCNPJ = texto(q, "cdCNPJ");
    t.nmProfissao = texto(q, "nmProfissao");
    t.dsEstadoCivil = texto(q, "dsEstadoCivil");
    t.cdTelefones = texto(q, "cdTelefones");
    t.cdFoneSMS = texto(q, "cdFoneSMS");
    c.endereco = endereco(q, QStringLiteral("t"), "nnEndereco");

    FilialImpressa& f = c.filial;
    // Taken from the branch's own row under the alias idDaFilial, since idFilial already names the
    // contract's stored key.
    f.idFilial = q.asInteger(QStringLiteral("idDaFilial"));
    f.nmFilial = texto(q, "nmFilial");
    f.cdCNPJ = texto(q, "cnpjDaFilial");
    f.cdTelefones = texto(q, "telefonesDaFilial");
    f.idImagemLogo = q.asInteger(QStringLiteral("idImagemLogo"));
    f.idEmpresa = q.asInteger(QStringLiteral("idEmpresa"));
    f.nmRazaoSocial = texto(q, "nmRazaoSocial");
    f.endereco = endereco(q, QStringLiteral("f"), "numeroDaFilial");
    return c;
}

}  // namespace qrv::registros::contratos
