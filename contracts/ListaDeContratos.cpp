#include "contracts/ListaDeContratos.h"

#include "records/tbgPessoa.h"
#include "contracts/ChavesDoContrato.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/ModeloConsulta.h"
#include "registers/BuscaDeEnderecos.h"

namespace qrv::contratos {

namespace {

QString tiposComNomeProprio() {
    QStringList t;
    for (const int id : kTiposItemComNomeProprio) t << QString::number(id);
    return t.join(QStringLiteral(", "));
}

// The sale items holding a plot, with the type the list shows.
QString itensDeJazigo() {
    return QStringLiteral(
               "SELECT IV.idItemVenda, V.idContrato, V.dtVenda, I.nmItem, "
               "CASE WHEN T.idTipoItem IN (%1) THEN T.nmTipoItem WHEN I.flPreventivo = 1 THEN 'Jazigo Preventivo' "
               "ELSE 'Jazigo Imediato' END AS TipoJazigo "
               "FROM qrvVenda V JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem "
               "JOIN qrvTipoItem T ON T.idTipoItem = I.idTipoItem WHERE I.flJazigo = 1")
        .arg(tiposComNomeProprio());
}

int numero(const QString& texto, bool& ok) { return texto.trimmed().toInt(&ok); }

}  // namespace

QStringList ItensDeBusca() {
    return {QStringLiteral("Cód. Contrato"),        QStringLiteral("Nome do Titular"),
            QStringLiteral("Cód. Contrato Halvern"), QStringLiteral("Cód. Jazigo/Gaveta/Ossuário"),
            QStringLiteral("CPF Titular"),          QStringLiteral("Logradouro"),
            QStringLiteral("Bairro"),               QStringLiteral("Nome do Procurador")};
}

QString JuncaoUltimaVendaDeJazigo(qrv::db::Backend backend) {
    const QString itens = itensDeJazigo();
    if (backend == qrv::db::Backend::PostgreSQL)
        return QStringLiteral(" LEFT JOIN LATERAL (SELECT X.TipoJazigo, X.nmItem FROM (%1) X "
                              "WHERE X.idContrato = C.idContrato ORDER BY X.dtVenda DESC, X.idItemVenda DESC LIMIT 1) UV "
                              "ON TRUE")
            .arg(itens);
    // The chosen item by a correlated subquery, then its item and type as plain joins (a derived
    // table on the right of a LEFT JOIN would be read whole for every search).
    return QStringLiteral(" LEFT JOIN qrvItemVenda UIV ON UIV.idItemVenda = (SELECT X.idItemVenda FROM (%1) X "
                          "WHERE X.idContrato = C.idContrato ORDER BY X.dtVenda DESC, X.idItemVenda DESC LIMIT 1) "
                          "LEFT JOIN qrvItem UI ON UI.idItem = UIV.idItem "
                          "LEFT JOIN qrvTipoItem UT ON UT.idTipoItem = UI.idTipoItem")
        .arg(itens);
}

QString ColunasDaUltimaVendaDeJazigo(qrv::db::Backend backend) {
    if (backend == qrv::db::Backend::PostgreSQL)
        return QStringLiteral("COALESCE(UV.TipoJazigo, 'Não Definido') AS TipoJazigo, "
                              "COALESCE(UV.nmItem, 'Não Definido') AS nmItem");
    return QStringLiteral("CASE WHEN UI.idItem IS NULL THEN 'Não Definido' WHEN UT.idTipoItem IN (%1) THEN UT.nmTipoItem "
                          "WHEN UI.flPreventivo = 1 THEN 'Jazigo Preventivo' ELSE 'Jazigo Imediato' END AS TipoJazigo, "
                          "COALESCE(UI.nmItem, 'Não Definido') AS nmItem")
        .arg(tiposComNomeProprio());
}

namespace {

// The rows of the list: each contract with its holder, and one row per plot of its own (one row
// without a plot when it has none). A plot held on loan is not the contract's own: such a plot reads
// "Não Definido". The loans are gathered once, as a set the plots are looked up in, instead of being
// searched again for each plot (a million searches of a table of a few rows cost a broad search's
// count most of its time on PostgreSQL); a loan written without a contract lends no one's plot.
// The contracts of `origem` (which names the contract C) are kept by the search's own conditions (on
// C alone) inside a derived table, before the joins: PostgreSQL plans a query of many joins in parts,
// and a search condition left above them would be met only after every contract had been joined.
QString linhasDe(const QString& origem, bool Vazia, const CondicoesDaBusca& condicoes) {
    return QStringLiteral(" FROM (SELECT C.* FROM ") + origem + QStringLiteral(" WHERE ") +
           (Vazia ? QStringLiteral("1 = 0") : QStringLiteral("1 = 1")) + condicoes.doContrato +
           QStringLiteral(") C "
                          "INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                          "LEFT JOIN qrvJazigo J ON J.idContrato = C.idContrato AND (J.idJazigo, J.idContrato) NOT IN "
                          "(SELECT A.idJazigo, A.idContrato FROM qrvJazigoAlugado A WHERE A.idContrato IS NOT NULL) WHERE 1 = 1") +
           condicoes.dasLinhas;
}

// Every contract the search finds.
QString linhasDaLista(bool Vazia, const CondicoesDaBusca& condicoes) {
    return linhasDe(QStringLiteral("qrvContrato C"), Vazia, condicoes);
}

// Those of them among the first contracts by number (kContratosDaSonda per row asked for), walked in
// the number's index.
constexpr int kContratosDaSonda = 8;
QString linhasDaSonda(const CondicoesDaBusca& condicoes) {
    return linhasDe(QStringLiteral("(SELECT CS.idContrato FROM qrvContrato CS ORDER BY CS.cdContrato, CS.idContrato "
                                   "LIMIT %1 * :qrv_linhas) CS INNER JOIN qrvContrato C ON C.idContrato = CS.idContrato")
                        .arg(kContratosDaSonda),
                    false, condicoes);
}

// By number; the key and the plot break ties, so every page of the list reads on where the last one
// stopped. The unary plus keeps the contract number's index out of the choice of the page: read in
// its order, a search the planner believes common (a district of a hundred streets) would walk every
// contract looking for the few it finds; sorting what the search finds costs what the count costs.
const QString kOrdemDaLista = QStringLiteral(" ORDER BY +C.cdContrato, +C.idContrato, +J.idJazigo");

const QString kChaves = QStringLiteral("SELECT C.idContrato AS idContratoDaLinha, J.idJazigo AS idJazigoDaLinha");

// The keys of the page's rows, in the list's order. A search finding most contracts (a district of
// the whole town) would sort all it finds to give its first page; so the first contracts by number
// are tried first (Sonda): when they hold the whole page, no contract after them can come before
// it, and the page is theirs. Otherwise the page is chosen from everything found (a zero LIMIT reads nothing
// where the other part holds the page). The limit on the whole tells the planner how few keys come
// out, so it looks each of them up rather than reading the tables it joins them to.
QString chavesDaPagina(bool Vazia, const CondicoesDaBusca& condicoes) {
    const QString limite = QString::fromLatin1(qrv::ui::ModeloConsulta::kLimiteDaPagina);
    const QString todas = kChaves + linhasDaLista(Vazia, condicoes) + kOrdemDaLista;
    if (Vazia) return todas + limite;
    return QStringLiteral("WITH Sonda AS (") + kChaves + linhasDaSonda(condicoes) + kOrdemDaLista + limite +
           QStringLiteral(") SELECT * FROM Sonda WHERE (SELECT COUNT(*) FROM Sonda) >= :qrv_linhas "
                          "UNION ALL SELECT * FROM (") +
           todas +
           QStringLiteral(" LIMIT CASE WHEN (SELECT COUNT(*) FROM Sonda) < :qrv_linhas THEN :qrv_linhas ELSE 0 END) T") + limite;
}

}  // namespace

// The page's rows are chosen first, as the keys of the contract and of its plot (ordered and limited:
// a broad search sorts a million pairs of keys, not a million whole contracts); then each of them is
// joined, on its keys, to the contract and to the relations that give it a column. Those joins never
// add a row, so the page holds the rows chosen, in their order.
QString PaginaDeContratos(qrv::db::Backend backend, bool Vazia, const CondicoesDaBusca& condicoes) {
    return QStringLiteral(
               "SELECT C.idContrato, C.idContratoPlano, CA.cdContrato AS ContratoPlano, C.cdContrato, C.cdContratoAntigo, "
               "C.idTipoContrato, C.idStatus, C.idPlanoManutencao, C.idFilial, C.idJazigo, C.dtAquisicaoJazigo, "
               "C.dtDefinicaoJazigo, C.dtCarencia, C.dtInicioManutencao, C.nnDiaVencimento, C.nmPai, C.nmMae, "
               "C.flCobrarEmDomicilio, C.idCobrador, C.idPessoa, C.idLogradouro, C.idLogradouroCobranca, P.flPessoaFisica, "
               "C.nnEndereco, C.nnEnderecoCobranca, C.dsComplementoEndereco, C.dsComplementoEnderecoCobranca, P.cdTelefones, "
               "C.flViaBoleto, P.nmPessoa, "
               "CASE WHEN J.idJazigo IS NULL THEN 'Não Definido' "
               "WHEN J.flVertical = 1 THEN 'Cód.: ' || J.cdJazigo || ' Ala: ' || JS.cdSetor || ' Bloco: ' || JQ.cdQuadra "
               "ELSE 'Cód.: ' || J.cdJazigo || ' Setor: ' || JS.cdSetor || ' Quadra: ' || JQ.cdQuadra END AS Jazigo, "
               "%1, C.idBanco, FI.idEmpresa, PM.flAssociado, C.flDescontoEmFolha, S.nmStatus, C.idLocal, L.nmLocal, "
               "C.flLancamentoAniversario, S.flAtivo, SA.nmStatusAdimplencia, SA.cdCor, PF.cdCPF, C.dsPontoRefEndereco, "
               "C.dsPontoRefEnderecoCobranca, C.idAdvogadoProcurador")
               .arg(ColunasDaUltimaVendaDeJazigo(backend)) +
           QStringLiteral(" FROM (") + chavesDaPagina(Vazia, condicoes) +
           QStringLiteral(") K "
                          "INNER JOIN qrvContrato C ON C.idContrato = K.idContratoDaLinha "
                          "INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                          "LEFT JOIN qrvJazigo J ON J.idJazigo = K.idJazigoDaLinha "
                          "LEFT JOIN cntContrato CA ON CA.idContrato = C.idContratoPlano "
                          "LEFT JOIN qrvJazigoSetor JS ON JS.idSetor = J.idSetor "
                          "LEFT JOIN qrvJazigoQuadra JQ ON JQ.idQuadra = J.idQuadra "
                          "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
                          "LEFT JOIN qrvLocal L ON L.idLocal = C.idLocal "
                          "LEFT JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
                          "LEFT JOIN qrvPlanoManutencao PM ON PM.idPlanoManutencao = C.idPlanoManutencao "
                          "LEFT JOIN qrvStatus S ON S.idStatus = C.idStatus "
                          "LEFT JOIN cntStatusAdimplencia SA ON SA.idStatusAdimplencia = C.idStatusAdimplencia") +
           JuncaoUltimaVendaDeJazigo(backend) + kOrdemDaLista;
}

QString ContagemDeContratos(bool Vazia, const CondicoesDaBusca& condicoes) {
    return QStringLiteral("SELECT COUNT(*) AS n") + linhasDaLista(Vazia, condicoes);
}

CondicoesDaBusca CondicaoDeBusca(qrv::db::Query& q, BuscaDeContrato busca, const QString& texto) {
    using qrv::db::NameColumn;
    using qrv::db::NameMatch;
    using qrv::db::nameCondition;
    const QString p = QStringLiteral("TextoLocaliza");
    const auto doContrato = [](const QString& condicao) { return CondicoesDaBusca{QStringLiteral(" AND ") + condicao, {}}; };
    const auto porNumero = [&](const QString& condicao) {
        bool ok = false;
        const int n = numero(texto, ok);
        if (!ok) return doContrato(QStringLiteral("1 = 0"));
        q.bind(p, n);
        return doContrato(condicao);
    };
    switch (busca) {
    case BuscaDeContrato::Codigo: return porNumero(QStringLiteral("C.cdContrato = :TextoLocaliza"));
    case BuscaDeContrato::CodigoPlano:
        return porNumero(QStringLiteral(
            "C.idContratoPlano IN (SELECT CB.idContrato FROM cntContrato CB WHERE CB.cdContrato = :TextoLocaliza)"));
    case BuscaDeContrato::NomeTitular:
        return doContrato(nameCondition(q, NameColumn::byKey(qrv::registros::pessoas::kNomeDaPessoa, QStringLiteral("C.idPessoa")),
                                        NameMatch::StartsWith, texto, p));
    // The contracts holding the plot, and of them the plot's own row.
    case BuscaDeContrato::CodigoJazigo:
        q.bind(p, texto.trimmed());
        return {QStringLiteral(" AND C.idContrato IN (SELECT JB.idContrato FROM qrvJazigo JB WHERE JB.cdJazigo = :TextoLocaliza)"),
                QStringLiteral(" AND J.cdJazigo = :TextoLocaliza")};
    case BuscaDeContrato::CPF: {
        QString digitos;
        for (const QChar c : texto)
            if (c.isDigit()) digitos += c;
        q.bind(p, digitos);
        return doContrato(QStringLiteral("C.idPessoa IN (SELECT PB.idPessoa FROM tbgPessoaFisica PB WHERE PB.cdCPF = :TextoLocaliza)"));
    }
    // Through the contract's street index, by the key in one step.
    case BuscaDeContrato::Logradouro:
        return doContrato(nameCondition(q, NameColumn::byKey(qrv::registers::kNomeDoLogradouro, QStringLiteral("C.idLogradouro")),
                                        NameMatch::StartsWith, texto, p));
    case BuscaDeContrato::Bairro:
        return doContrato(QStringLiteral("C.idLogradouro IN (SELECT LB.idLogradouro FROM tbgLogradouro LB WHERE ") +
                          nameCondition(q, NameColumn::byKey(qrv::registers::kNomeDoBairro, QStringLiteral("LB.idBairro")),
                                        NameMatch::StartsWith, texto, p) +
                          QLatin1Char(')'));
    case BuscaDeContrato::NomeProcurador:
        return doContrato(QStringLiteral("C.idContrato IN (SELECT PC.idContrato FROM qrvProcuradorContrato PC "
                                         "JOIN qrvProcurador PR ON PR.idProcurador = PC.idProcurador WHERE ") +
                          nameCondition(q, NameColumn("PR.nmProcurador"), NameMatch::Contains, texto, p) + QStringLiteral(")"));
    }
    return doContrato(QStringLiteral("1 = 0"));
}

}  // namespace qrv::contratos
