/*
 * Reads the database for two documents, the burial order and the commitment term, and returns
 * either plain structs for the windows' edits or data sets for the layouts. The order has two
 * steps: LeContratoDaOrdem shows the contract and plot for the number typed, and
 * MontaOrdemSepultamento later joins that contract to the chosen drawer and adds the typed values.
 * The term takes its requester from the holder or from an attorney, and its unit and deceased from
 * two separate data sets. The functions share no state and only read, so they can be called in any
 * order.
 */
#include "events/OrdemETermoDoSepultamento.h"

#include "contracts/PrazoDaExumacao.h"
#include "records/ContratoComTitular.h"
#include "records/tbgFilial.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"

namespace qrv::eventos {

using qrv::db::Query;
using qrv::report::MemoryDataSet;

namespace {

// The contract number typed, as the column holds it (0 when it is no number).
int numeroDoContratoDaOrdem(const QString& texto) { return texto.trimmed().toInt(); }

}  // namespace

// The person, the plot and the plot type are left joins, so a contract without a holder or a plot
// is still found, with those parts empty.
std::optional<ContratoDaOrdem> LeContratoDaOrdem(qrv::db::Connection& con, const QString& cdContrato) {
    Query q(con);
    q.setSql(QStringLiteral(
        "SELECT C.cdContrato, P.nmPessoa, P.cdCPF, J.idJazigo, J.cdJazigo, J.cdSetor, J.cdQuadra, J.flVertical, "
        "TJ.nmTipoJazigo FROM qrvContrato C LEFT JOIN vwPessoa P ON P.idPessoa = C.idPessoa "
        "LEFT JOIN vwJazigo J ON J.idContrato = C.idContrato LEFT JOIN qrvTipoJazigo TJ ON TJ.idTipoJazigo = J.idTipoJazigo "
        "WHERE C.cdContrato = :c ORDER BY J.idJazigo"));
    // The number is bound as an integer: " 1234 " is looked up as 1234, and text that is no number
    // as 0.
    q.bind(QStringLiteral("c"), numeroDoContratoDaOrdem(cdContrato)).open();
    if (q.isEmpty()) return std::nullopt;
    ContratoDaOrdem c;
    // With several plots the last one stands.
    for (; !q.eof(); q.next()) {
        const auto s = [&q](const char* coluna) { return q.asString(QLatin1String(coluna)).trimmed(); };
        c.cdContrato = s("cdContrato");
        c.nmTitular = s("nmPessoa");
        c.cdCPF = formataCPF(s("cdCPF"));
        // The left join gives one row with a NULL idJazigo for a contract without a plot; skipping
        // it leaves c.jazigo unset, though the holder's data above are already filled in.
        if (q.isNull(QStringLiteral("idJazigo"))) continue;
        JazigoDaOrdem j;
        j.idJazigo = q.asInteger(QStringLiteral("idJazigo"));
        const bool vertical = q.asFlag(QStringLiteral("flVertical"));
        // Blanks at the start are skipped and a type of a single word gives that word, so
        // "CORPARIO DUPLO" and "CORPARIO" both give "CORPARIO".
        j.legenda = vertical ? s("nmTipoJazigo").section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty)
                             : QStringLiteral("JAZIGO");
        j.texto = QStringLiteral("Cód.: ") + s("cdJazigo") + (vertical ? QStringLiteral(" | Ala.: ") : QStringLiteral(" | Setor.: ")) +
                  s("cdSetor") + (vertical ? QStringLiteral(" | Bloco.: ") : QStringLiteral(" | Quadra.: ")) + s("cdQuadra");
        // Each row overwrites the one before it; the query sorts by idJazigo, so the plot with the
        // highest id remains.
        c.jazigo = j;
    }
    return c;
}

DadosDaImpressao MontaOrdemSepultamento(qrv::db::Connection& con, const OrdemDigitada& ordem) {
    Query q(con);
    // The plot is reached through the drawer given, not through the contract, and the company,
    // CNPJ and logo through the branch of the contract's place. The place, the drawer and its plot
    // are inner joins: without one of them there is no row. The raw CPF and CNPJ have aliases of
    // their own because the formatted ones are added as cdCPF and cdCNPJEmpresa.
    q.setSql(QStringLiteral(
        "SELECT P.nmPessoa, P.cdCPF AS cpfTitular, TC.nmTipoContrato, L.nmLocal, L.nnQtdDiasExumacao, C.cdContrato, "
        "C.idFilial, J.flVertical, J.cdJazigo, J.idJazigo, J.cdSetor, J.cdQuadra, G.cdGaveta, TJ.nmTipoJazigo, "
        "EM.nmRazaoSocial, F.cdCNPJ AS cnpjFilial, IM.imagem2 AS imgLogo "
        "FROM qrvContrato C LEFT JOIN vwPessoa P ON P.idPessoa = C.idPessoa "
        "LEFT JOIN qrvTipoContrato TC ON TC.idTipoContrato = C.idTipoContrato "
        "JOIN qrvLocal L ON L.idLocal = C.idLocal LEFT JOIN tbgFilial F ON F.idFilial = L.idFilial "
        "LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = F.idEmpresa LEFT JOIN tbgImagem IM ON IM.idImagem = F.idImagemLogo "
        "JOIN qrvGaveta G ON G.idGaveta = :g JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
        "LEFT JOIN qrvTipoJazigo TJ ON TJ.idTipoJazigo = J.idTipoJazigo WHERE C.cdContrato = :c"));
    q.bind(QStringLiteral("g"), ordem.idGaveta).bind(QStringLiteral("c"), numeroDoContratoDaOrdem(ordem.cdContrato)).open();
    // Read once for the limit date only; the document prints the burial date exactly as it was
    // typed.
    const auto sepultamento = leDataHora(ordem.dtSepultamento);
    return DadosComExtras(
        q, {"cdCPF", "cdCNPJEmpresa", "nmFalecido", "dtNascimento", "dtFalecimento", "dtSepultamento", "hrSepultamento", "dtExumacao"},
        [&]() -> QVariantList {
            const int dias = q.asInteger(QStringLiteral("nnQtdDiasExumacao"));
            // The values pair with the column names above by position, so a new extra has to be
            // added at the same place in both lists. A burial date that can't be read leaves
            // dtExumacao empty instead of stopping the print.
            return {formataCPF(q.asString(QStringLiteral("cpfTitular")).trimmed()),
                    formataCNPJ(q.asString(QStringLiteral("cnpjFilial")).trimmed()), ordem.nmFalecido.trimmed(),
                    ordem.dtNascimento, ordem.dtFalecimento, ordem.dtSepultamento, ordem.hrSepultamento,
                    sepultamento ? dataComNomeDoMes(contratos::LimiteDaExumacao(sepultamento->date(), dias)) : QString()};
        });
}

std::optional<SolicitanteDoTermo> TitularSolicitante(qrv::db::Connection& con, int idContrato) {
    const auto c = registros::contratos::LeContratoComTitular(con, idContrato);
    // An idPessoa of 0 marks a contract read without a holder and counts as no requester, like an
    // unknown contract.
    if (!c || c->titular.idPessoa == 0) return std::nullopt;
    const auto& t = c->titular;
    const auto& e = c->endereco;
    QString cidade = e.cidade;
    // The hyphen is added only with a state: "Campinas" and "SP" give "Campinas-SP", and without
    // the state it stays "Campinas".
    if (!e.uf.isEmpty()) cidade += QStringLiteral("-") + e.uf;
    // The fields are filled by position and all are QString, so a swapped pair would compile and
    // print in the wrong edit; keep the order of SolicitanteDoTermo.
    return SolicitanteDoTermo{t.nmPessoa, t.nmProfissao, t.cdRG, t.cdCPF, t.dsEstadoCivil, t.cdTelefones,
                              e.logradouro, e.numero, e.cep, e.bairro, cidade};
}

std::optional<SolicitanteDoTermo> ProcuradorSolicitante(qrv::db::Connection& con, int idContrato) {
    Query q(con);
    // Searches all events of the contract at once; the attorney link with the lowest idRegistro
    // wins, whichever event it belongs to. Profession and marital status are left joins, so an
    // attorney without them is still found.
    q.setSql(QStringLiteral(
        "SELECT P.nmProcurador, PR.nmProfissao, P.cdRGProcurador, P.cdCPFProcurador, EC.dsEstadoCivil, "
        "P.nmLogradouroProcurador, P.nnLogradouroProcurador, P.nmBairroProcurador, P.nmCidadeProcurador "
        "FROM qrvEvento E JOIN qrvProcuradorEvento PE ON PE.idEvento = E.idEvento "
        "JOIN qrvProcurador P ON P.idProcurador = PE.idProcurador "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = P.idProfissao "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = P.idEstadoCivil "
        "WHERE E.idContrato = :c ORDER BY PE.idRegistro LIMIT 1"));
    q.bind(QStringLiteral("c"), idContrato).open();
    if (q.isEmpty()) return std::nullopt;
    const auto s = [&q](const char* coluna) { return q.asString(QLatin1String(coluna)).trimmed(); };
    return SolicitanteDoTermo{s("nmProcurador"), s("nmProfissao"), s("cdRGProcurador"), s("cdCPFProcurador"),
                              s("dsEstadoCivil"), QString(), s("nmLogradouroProcurador"), s("nnLogradouroProcurador"),
                              QString(), s("nmBairroProcurador"), s("nmCidadeProcurador")};
}

DadosDaImpressao MontaUnidadeDoTermo(qrv::db::Connection& con, int idContrato) {
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "idLogradouro", "cdCNPJ", "nnEndereco", "idFilial", "nmBairro", "nmCidade", "nmLogradouro", "nmEstado", "sgEstado",
        "cdCEP", "nmQuorvanel", "imagem2"});
    // The term prints its text even for a contract without a registered branch: the unit is then
    // named as any other branch and its address is blank.
    const auto c = registros::contratos::LeContratoComTitular(con, idContrato);
    const registros::contratos::FilialImpressa f = c ? c->filial : registros::contratos::FilialImpressa{};
    Query q(con);
    // The logo and the street id are not taken from the contract's data, so they are read here by
    // the branch's id. Without a branch row both become Null, but the unit's row is still added.
    q.setSql(QStringLiteral("SELECT F.idLogradouro, IM.imagem2 FROM tbgFilial F LEFT JOIN tbgImagem IM ON IM.idImagem = F.idImagemLogo "
                            "WHERE F.idFilial = :f"));
    q.bind(QStringLiteral("f"), f.idFilial).open();
    dados->addRow({q.isEmpty() ? QVariant() : q.value(0), formataCNPJ(f.cdCNPJ), f.endereco.numero, f.idFilial,
                   f.endereco.bairro, f.endereco.cidade, f.endereco.logradouro, f.endereco.estado, f.endereco.uf,
                   f.endereco.cep, registros::filiais::TituloDaFilial(f.idFilial), q.isEmpty() ? QVariant() : q.value(1)});
    return dados;
}

DadosDaImpressao MontaFalecidoDoTermo(qrv::db::Connection& con, int idFalecido) {
    Query q(con);
    // The columns must stay in the order of the names given to the data set below, because the
    // rows are copied by position.
    q.setSql(QStringLiteral("SELECT nmFalecido, nmLogradouro, nmBairro, nmCidade, cdCEP, nnEndereco FROM qrvFalecido "
                            "WHERE idFalecido = :f"));
    q.bind(QStringLiteral("f"), idFalecido).open();
    auto dados = std::make_shared<MemoryDataSet>(
        QStringList{"nmFalecido", "nmLogradouro", "nmBairro", "nmCidade", "cdCEP", "nnEndereco"});
    for (; !q.eof(); q.next()) {
        QVariantList linha;
        // NULL columns turn into empty text here; an unknown deceased gives a data set with no
        // rows.
        for (int i = 0; i < q.fieldCount(); ++i) linha << q.value(i).toString().trimmed();
        dados->addRow(linha);
    }
    return dados;
}

}  // namespace qrv::eventos
