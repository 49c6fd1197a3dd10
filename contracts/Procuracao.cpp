#include "contracts/Procuracao.h"

#include "records/tbgFilial.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"


namespace qrv::contratos {

using qrv::db::Query;
using qrv::filiais::TituloDaFilial;

namespace {
const QStringList kCamposDoOutorgado{"id", "nmOutorgado", "dsNacionalidade", "nmEstadoCivil", "nmProfissao", "cdRG",
                                     "cdCPF", "nmLogradouro", "nnLogradouro", "nmBairro", "nmCidade"};
}  // namespace

DadosDoDocumento MontaProcuracao(qrv::db::Connection& con, const QList<int>& contratos, int idFilialComputador) {
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(QStringList{
        "nmPessoa", "dsEstadoCivil", "nmProfissao", "cdRG", "cdCPF", "nmLogradouro", "nnEndereco", "nmBairro", "nmCidade",
        "idFilial", "nmFantasia", "cdContrato", "cdJazigo", "cdQuadra", "cdSetor", "Local"});
    if (contratos.isEmpty()) return dados;
    Query local(con);
    local.setSql(QStringLiteral("SELECT E.nmCidade, E.sgEstado FROM tbgFilial F JOIN vwEndereco E ON E.idLogradouro = F.idLogradouro "
                                "WHERE F.idFilial = :f"));
    local.bind(QStringLiteral("f"), idFilialComputador).open();
    const QString lugar = local.isEmpty() ? QString()
                                          : local.asString(QStringLiteral("nmCidade")).trimmed() + QStringLiteral(" - ") +
                                                local.asString(QStringLiteral("sgEstado")).trimmed() + QStringLiteral(", ");
    Query q(con);
    QStringList nomes;
    for (int i = 0; i < contratos.size(); ++i) nomes << QStringLiteral(":c%1").arg(i);
    q.setSql(QStringLiteral(
                 "SELECT P.nmPessoa, EC.dsEstadoCivil, PR.nmProfissao, PF.cdRG, PF.cdCPF, E.nmLogradouro, C.nnEndereco, "
                 "E.nmBairro, E.nmCidade, E.sgEstado, F.idFilial, C.cdContrato, J.cdJazigo, J.cdQuadra, J.cdSetor "
                 "FROM qrvContrato C LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo "
                 "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                 "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
                 "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
                 "JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro JOIN tbgFilial F ON F.idFilial = C.idFilial "
                 "JOIN tbgEmpresa EM ON EM.idEmpresa = F.idEmpresa "
                 "WHERE C.idStatus IN (2, 5) AND C.idContrato IN (%1) ORDER BY C.cdContrato")
                 .arg(nomes.join(QStringLiteral(", "))));
    for (int i = 0; i < contratos.size(); ++i) q.bind(QStringLiteral("c%1").arg(i), contratos[i]);
    q.open();
    const auto ou = [&q](const char* campo, const QString& senao) {
        const QString v = q.asString(QLatin1String(campo)).trimmed();
        return v.isEmpty() ? senao : v;
    };
    for (; !q.eof(); q.next()) {
        const int filial = q.asInteger(QStringLiteral("idFilial"));
        dados->addRow({q.asString(QStringLiteral("nmPessoa")).trimmed(), q.asString(QStringLiteral("dsEstadoCivil")).trimmed(),
                       ou("nmProfissao", QStringLiteral("Profissão não informada")), ou("cdRG", QStringLiteral("RG não informado")),
                       ou("cdCPF", QStringLiteral("CPF não informado")), q.asString(QStringLiteral("nmLogradouro")).trimmed(),
                       ou("nnEndereco", QStringLiteral("-")), q.asString(QStringLiteral("nmBairro")).trimmed(),
                       q.asString(QStringLiteral("nmCidade")).trimmed() + QStringLiteral(", ") +
                           q.asString(QStringLiteral("sgEstado")).trimmed(),
                       filial, TituloDaFilial(filial), ou("cdContrato", QStringLiteral("Não Definido")),
                       ou("cdJazigo", QStringLiteral("Não Definido")), ou("cdQuadra", QStringLiteral("Não Definido")),
                       ou("cdSetor", QStringLiteral("Não Definido")), lugar});
    }
    return dados;
}

DadosDoDocumento MontaOutorgadoContrato(qrv::db::Connection& con, int idContrato) {
    Query q(con);
    q.setSql(QStringLiteral(
        "SELECT P.idProcurador, P.nmProcurador, P.nmNacionalidade, EC.dsEstadoCivil, PR.nmProfissao, P.cdRGProcurador, "
        "P.cdCPFProcurador, P.nmLogradouroProcurador, P.nnLogradouroProcurador, P.nmBairroProcurador, P.nmCidadeProcurador "
        "FROM qrvProcurador P JOIN qrvProcuradorContrato PC ON PC.idProcurador = P.idProcurador "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = P.idEstadoCivil "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = P.idProfissao "
        "WHERE PC.flSubstitutoContrato = 0 AND PC.idContrato = :c ORDER BY P.idProcurador"));
    q.bind(QStringLiteral("c"), idContrato).open();
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(kCamposDoOutorgado);
    for (; !q.eof(); q.next()) {
        QVariantList linha{q.asInteger(QStringLiteral("idProcurador"))};
        for (const char* c : {"nmProcurador", "nmNacionalidade", "dsEstadoCivil", "nmProfissao", "cdRGProcurador"})
            linha << q.asString(QLatin1String(c)).trimmed();
        linha << formataCPF(q.asString(QStringLiteral("cdCPFProcurador")).trimmed());
        for (const char* c : {"nmLogradouroProcurador", "nnLogradouroProcurador", "nmBairroProcurador", "nmCidadeProcurador"})
            linha << q.asString(QLatin1String(c)).trimmed();
        dados->addRow(linha);
    }
    return dados;
}

DadosDoDocumento MontaOutorgado(const QList<Outorgado>& outorgados) {
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(kCamposDoOutorgado);
    for (int i = 0; i < outorgados.size(); ++i) {
        const Outorgado& o = outorgados[i];
        dados->addRow({i, o.nome, o.nacionalidade, o.estadoCivil, o.profissao, o.rg, formataCPF(o.cpf), o.rua, o.numero,
                       o.bairro, o.cidade});
    }
    return dados;
}

VariaveisDaProcuracao VariaveisPorFilial(int idFilial) {
    if (idFilial == filiais::kOstrevia) return {QStringLiteral("1"), QStringLiteral("0")};
    if (idFilial == filiais::kCalventa) return {QStringLiteral("2"), QStringLiteral("1")};
    return {QStringLiteral("0"), QStringLiteral("0")};
}

QString MensagemDoOutorgado(const Outorgado& o) {
    return QStringLiteral("Outorgado ") + o.nome + QStringLiteral(" | CPF ") + o.cpf + QStringLiteral(" | RG ") + o.rg;
}

}  // namespace qrv::contratos
