/*
 * Builds the in-memory rows that a power of attorney prints from. MontaProcuracao reads each
 * contract through LeContratoComTitular, drops those that cannot be printed and adds one row for
 * each that is left. The two grantee builders fill one shared column list, one from the database
 * and the other from typed entries, so a print can take either result. VariaveisPorFilial and
 * MensagemDoOutorgado turn their arguments into text and need no connection.
 */
#include "contracts/Procuracao.h"

#include "records/ContratoComTitular.h"
#include "records/qrvContrato.h"
#include "records/tbgFilial.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <vector>

using qrv::registros::contratos::ContratoComTitular;
using qrv::registros::contratos::LeContratoComTitular;
using qrv::registros::contratos::TitularImpresso;

namespace qrv::contratos {

using qrv::db::Query;
using qrv::registros::filiais::TituloDaFilial;

namespace {
// Both grantee builders add their values by position, so a column moved or added here has to move
// in the two of them as well.
const QStringList kCamposDoOutorgado{"id", "nmOutorgado", "dsNacionalidade", "nmEstadoCivil", "nmProfissao", "cdRG",
                                     "cdCPF", "nmLogradouro", "nnLogradouro", "nmBairro", "nmCidade"};
}  // namespace

DadosDoDocumento MontaProcuracao(qrv::db::Connection& con, const QList<int>& contratos, int idFilialComputador) {
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(QStringList{
        "nmPessoa", "dsEstadoCivil", "nmProfissao", "cdRG", "cdCPF", "nmLogradouro", "nnEndereco", "nmBairro", "nmCidade",
        "idFilial", "nmFantasia", "cdContrato", "cdJazigo", "cdQuadra", "cdSetor", "Local"});
    // No contracts: the data set goes back with its columns and no rows, before a query runs.
    if (contratos.isEmpty()) return dados;
    Query local(con);
    local.setSql(QStringLiteral("SELECT E.nmCidade, E.sgEstado FROM tbgFilial F JOIN vwEndereco E ON E.idLogradouro = F.idLogradouro "
                                "WHERE F.idFilial = :f"));
    local.bind(QStringLiteral("f"), idFilialComputador).open();
    // A branch that the join does not find leaves the place blank and not a lone " - , ".
    // Otherwise "Olinda" and "PE" give "Olinda - PE, ", and every row carries the same text.
    const QString lugar = local.isEmpty() ? QString()
                                          : local.asString(QStringLiteral("nmCidade")).trimmed() + QStringLiteral(" - ") +
                                                local.asString(QStringLiteral("sgEstado")).trimmed() + QStringLiteral(", ");
    // Each contract once, in force, of a natural-person holder with a registered address, under a
    // branch with its company; by contract number.
    std::vector<ContratoComTitular> lidos;
    for (int id : contratos) {
        // Looks among the accepted contracts before the database is read. A repeated key that was
        // refused is not in the list, so it is read and refused again, with the same outcome.
        if (std::any_of(lidos.begin(), lidos.end(), [id](const ContratoComTitular& c) { return c.idContrato == id; }))
            continue;
        const auto c = LeContratoComTitular(con, id);
        // A key that reads nothing is passed over like one that fails a filter: the caller gets
        // fewer rows than keys and no error.
        if (!c || (c->idStatus != registros::chaves::kStatusAtivo && c->idStatus != registros::chaves::kStatusEmVigor)) continue;
        if (c->titular.idPessoa == 0 || !c->titular.temPessoaFisica || !c->endereco.existe) continue;
        if (c->filial.idFilial == 0 || c->filial.idEmpresa == 0) continue;
        lidos.push_back(*c);
    }
    // The contract number is text, so it is compared as a number: "90" comes before "100", which
    // text order would reverse. Text that is no whole number counts as 0, and the stable sort
    // leaves equal numbers in the caller's order.
    std::stable_sort(lidos.begin(), lidos.end(), [](const ContratoComTitular& a, const ContratoComTitular& b) {
        return a.cdContrato.toLongLong() < b.cdContrato.toLongLong();
    });
    const auto ou = [](const QString& v, const QString& senao) { return v.isEmpty() ? senao : v; };
    const QString naoDefinido = QStringLiteral("Não Definido");
    for (const ContratoComTitular& c : lidos) {
        const TitularImpresso& t = c.titular;
        const int filial = c.filial.idFilial;
        // The values follow the column order declared at the top. Those passed through `ou` print
        // a text in place of a gap when empty; the others go in as they were read.
        dados->addRow({t.nmPessoa, t.dsEstadoCivil, ou(t.nmProfissao, QStringLiteral("Profissão não informada")),
                       ou(t.cdRG, QStringLiteral("RG não informado")), ou(t.cdCPF, QStringLiteral("CPF não informado")),
                       c.endereco.logradouro, ou(c.endereco.numero, QStringLiteral("-")), c.endereco.bairro,
                       c.endereco.cidade + QStringLiteral(", ") + c.endereco.uf, filial, TituloDaFilial(filial),
                       ou(c.cdContrato, naoDefinido), ou(c.cdJazigo, naoDefinido), ou(c.cdQuadra, naoDefinido),
                       ou(c.cdSetor, naoDefinido), lugar});
    }
    return dados;
}

DadosDoDocumento MontaOutorgadoContrato(qrv::db::Connection& con, int idContrato) {
    Query q(con);
    // The LEFT JOINs keep an attorney whose marital status or profession is not filled in; inner
    // joins would drop that person from the print.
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
        // The CPF stands between the two loops because the row is positional: it is the seventh
        // column, after cdRG, and the one value here that gets formatted.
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
        // The position serves as the key, since a typed grantee carries none. Unlike the stored
        // attorneys, the typed texts are not trimmed here.
        dados->addRow({i, o.nome, o.nacionalidade, o.estadoCivil, o.profissao, o.rg, formataCPF(o.cpf), o.rua, o.numero,
                       o.bairro, o.cidade});
    }
    return dados;
}

VariaveisDaProcuracao VariaveisPorFilial(int idFilial) {
    if (idFilial == registros::filiais::kOstrevia) return {QStringLiteral("1"), QStringLiteral("0")};
    if (idFilial == registros::filiais::kCalventa) return {QStringLiteral("2"), QStringLiteral("1")};
    return {QStringLiteral("0"), QStringLiteral("0")};
}

// The CPF goes in as typed, not through formataCPF as in the printed row. An empty field still
// leaves its label in the message.
QString MensagemDoOutorgado(const Outorgado& o) {
    return QStringLiteral("Outorgado ") + o.nome + QStringLiteral(" | CPF ") + o.cpf + QStringLiteral(" | RG ") + o.rg;
}

}  // namespace qrv::contratos
