#include "contracts/DocumentosDoContrato.h"

#include "records/tbgFilial.h"
#include "records/qrvItemVenda.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/Extenso.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>

namespace qrv::contratos {

using qrv::db::Query;
using qrv::filiais::TituloDaFilial;
using qrv::report::MemoryDataSet;

namespace {

QString textoDaData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// "city<separador>state", or what of them there is.
QString cidadeEstado(const Query& q, const QString& cidade, const QString& estado, const QString& separador) {
    QStringList partes;
    for (const QString& c : {cidade, estado})
        if (!q.asString(c).trimmed().isEmpty()) partes << q.asString(c).trimmed();
    return partes.join(separador);
}

// The branch's street with its number, when it has one ("Rua X, 123").
QString ruaDaFilial(const Query& q) {
    QString rua = q.asString(QStringLiteral("ruaFilial")).trimmed();
    const QString numero = q.asString(QStringLiteral("nnFilial")).trimmed();
    if (!numero.isEmpty()) rua += QStringLiteral(", ") + numero;
    return rua;
}

// The branch's columns every document prints (its address in vwEndereco EF, its company EM).
const QString kJuncoesDaFilial = QStringLiteral(
    "LEFT JOIN tbgFilial FI ON FI.idFilial = %1 LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa "
    "LEFT JOIN vwEndereco EF ON EF.idLogradouro = FI.idLogradouro ");
const QString kColunasDaFilial = QStringLiteral(
    "FI.idFilial, FI.cdCNPJ AS cnpjFilial, FI.nnEndereco AS nnFilial, FI.cdTelefones AS telefonesFilial, "
    "EM.nmRazaoSocial, EF.nmLogradouro AS ruaFilial, EF.nmBairro AS bairroDaFilial, EF.nmCidade AS cidadeDaFilial, "
    "EF.sgEstado AS ufFilial ");

// ":f0, :f1, ..." bound to the keys.
QString listaDeChaves(const QList<qint64>& chaves) {
    QStringList nomes;
    for (int i = 0; i < chaves.size(); ++i) nomes << QStringLiteral(":f%1").arg(i);
    return nomes.join(QStringLiteral(", "));
}
void ligaChaves(Query& q, const QList<qint64>& chaves) {
    for (int i = 0; i < chaves.size(); ++i) q.bind(QStringLiteral("f%1").arg(i), chaves[i]);
}

// "MM/YYYY" as a number that sorts by year, then month.
int ordemDaReferencia(const QString& ref) {
    return ref.mid(3, 4).toInt() * 100 + ref.left(2).toInt();
}

// " De <lowest> A <highest>" of the references a negotiation replaced.
QString referenciasDaNegociacao(qrv::db::Connection& con, int idNegociacao) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT F.cdReferencia FROM qrvFaturaNegociacao FN JOIN cntFatura F ON F.idFatura = FN.idFatura "
                            "WHERE FN.idNegociacao = :n"));
    q.bind(QStringLiteral("n"), idNegociacao).open();
    QStringList refs;
    for (; !q.eof(); q.next()) refs << q.asString(QStringLiteral("cdReferencia")).trimmed();
    if (refs.isEmpty()) return {};
    std::sort(refs.begin(), refs.end(),
              [](const QString& a, const QString& b) { return ordemDaReferencia(a) < ordemDaReferencia(b); });
    return QStringLiteral(" De ") + refs.first() + QStringLiteral(" A ") + refs.last();
}

// What the receipt says the invoice paid for ("Da Venda de Item Nº" 123).
QString tipoDoRecibo(OrigemDoRecibo origem) {
    switch (origem) {
    case OrigemDoRecibo::Manutencao: return QStringLiteral("Da Manutenção do Contrato Nº");
    case OrigemDoRecibo::VendaDeJazigo: return QStringLiteral("Da Venda de Jazigo Nº");
    case OrigemDoRecibo::Venda: break;
    }
    return QStringLiteral("Da Venda de Item Nº");
}

QString jazigoDaDeclaracao(const Query& q) {
    if (q.isNull(QStringLiteral("cdJazigo"))) return QStringLiteral("Não Definido");
    return QStringLiteral("Quadra: ") + q.asString(QStringLiteral("cdQuadra")).trimmed() + QStringLiteral(" Jazigo: ") +
           q.asString(QStringLiteral("cdJazigo")).trimmed() + QStringLiteral(" Setor: ") +
           q.asString(QStringLiteral("cdSetor")).trimmed();
}

}  // namespace

// ---- Regulation ----

QString ArquivoDoRegulamento(int idFilial) {
    return idFilial == filiais::kCalventa ? QStringLiteral("RegulamentoCalventa.fr3") : QStringLiteral("Regulamento.fr3");
}

DadosDoDocumento MontaRegulamento(qrv::db::Connection& con, int idFilial) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idFilial = :f"));
    q.bind(QStringLiteral("f"), idFilial).open();
    auto dados = std::make_shared<MemoryDataSet>(QStringList{"idFilial", "nmFilial", "Filial", "Titulo"});
    for (; !q.eof(); q.next()) {
        const QString titulo = TituloDaFilial(q.asInteger(QStringLiteral("idFilial")));
        dados->addRow({q.asInteger(QStringLiteral("idFilial")), q.asString(QStringLiteral("nmFilial")).trimmed(), titulo,
                       titulo.toUpper()});
    }
    return dados;
}

// ---- Receipts ----

QString ArquivoDoRecibo(int quantidade) {
    return quantidade > 1 ? QStringLiteral("ReciboPagamentoDetalhado.fr3") : QStringLiteral("ReciboPagamentoUnico.fr3");
}

DadosDoDocumento MontaRecibo(qrv::db::Connection& con, OrigemDoRecibo origem, const QList<qint64>& faturas,
                             const QDate& hoje) {
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "idFatura", "cdReferencia", "TotalPago", "TotalPagoExtenso", "vlPago", "vlPagoExtenso", "dtVencimento", "dtPago",
        "COD", "nmPessoa", "nmFormaPagamento", "nmTipo", "item", "dtAtual", "Empresa", "cdCNPJ", "Endereco", "Cidade",
        "cdTelefones", "idFilial", "Titulo"});
    if (faturas.isEmpty()) return dados;
    const bool manutencao = origem == OrigemDoRecibo::Manutencao;
    Query q(con);
    switch (origem) {
    case OrigemDoRecibo::Manutencao:
        q.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlPago, F.dtVencimento, F.dtPago, C.idContrato AS chave, "
                             "C.cdContrato AS COD, P.nmPessoa, N.idNegociacao, 'À VISTA' AS nmFormaPagamento, "
                             "formatarCNPJ(FI.cdCNPJ) AS cdCNPJ, ") +
              kColunasDaFilial);
        q.add(QStringLiteral("FROM vwFaturaComAcordoQuorvanel F LEFT JOIN qrvNegociacao N ON N.idFaturaNova = F.idFatura "
                             "JOIN qrvContrato C ON C.idContrato = F.ID LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa ") +
              kJuncoesDaFilial.arg(QStringLiteral("C.idFilial")));
        break;
    case OrigemDoRecibo::VendaDeJazigo:
        q.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlPago, F.dtVencimento, F.dtPago, V.idVenda AS chave, "
                             "V.cdVenda AS COD, P.nmPessoa, FP.nmFormaPagamento, formatarCNPJ(FI.cdCNPJ) AS cdCNPJ, ") +
              kColunasDaFilial);
        q.add(QStringLiteral("FROM qrvContrato C JOIN qrvVenda V ON V.idContrato = C.idContrato "
                             "JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda JOIN cntFatura F ON F.idFatura = FV.idFatura "
                             "LEFT JOIN tbgPessoa P ON P.idPessoa = COALESCE(V.idPessoaCompra, C.idPessoa) "
                             "LEFT JOIN tbgFormaPagamento FP ON FP.idFormaPagamento = FV.idFormaPagamento ") +
              kJuncoesDaFilial.arg(QStringLiteral("V.idFilial")));
        break;
    case OrigemDoRecibo::Venda:
        // The sale's buyer signs for it: a sale without a buyer person has no receipt.
        q.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlPago, F.dtVencimento, F.dtPago, V.idVenda AS chave, "
                             "V.cdVenda AS COD, P.nmPessoa, FP.nmFormaPagamento, formatarCNPJ(FI.cdCNPJ) AS cdCNPJ, ") +
              kColunasDaFilial);
        q.add(QStringLiteral("FROM qrvVenda V JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
                             "JOIN cntFatura F ON F.idFatura = FV.idFatura JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
                             "LEFT JOIN tbgFormaPagamento FP ON FP.idFormaPagamento = FV.idFormaPagamento ") +
              kJuncoesDaFilial.arg(QStringLiteral("V.idFilial")));
        break;
    }
    // Only paid invoices have a receipt.
    q.add(QStringLiteral("WHERE F.dtPago IS NOT NULL AND F.idFatura IN (") + listaDeChaves(faturas) + QStringLiteral(")"));
    if (origem == OrigemDoRecibo::VendaDeJazigo)
        q.add(QStringLiteral("AND EXISTS (SELECT 1 FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
                             "WHERE IV.idVenda = V.idVenda AND I.flJazigo = 1)"));
    q.add(QStringLiteral("ORDER BY F.dtVencimento, F.idFatura"));
    ligaChaves(q, faturas);
    q.open();

    // The total paid of the listed invoices of each contract (or sale).
    QHash<qint64, Money> totais;
    for (; !q.eof(); q.next()) totais[q.asLargeInt(QStringLiteral("chave"))] += q.asMoney(QStringLiteral("vlPago"));
    for (q.first(); !q.eof(); q.next()) {
        const qint64 chave = q.asLargeInt(QStringLiteral("chave"));
        const Money total = totais.value(chave);
        const Money pago = q.asMoney(QStringLiteral("vlPago"));
        QString referencia = q.asString(QStringLiteral("cdReferencia")).trimmed();
        if (manutencao && !q.isNull(QStringLiteral("idNegociacao"))) {
            const QString negociadas = referenciasDaNegociacao(con, q.asInteger(QStringLiteral("idNegociacao")));
            if (!negociadas.isEmpty()) referencia = negociadas;
        }
        QString endereco = ruaDaFilial(q);
        if (!q.asString(QStringLiteral("bairroDaFilial")).trimmed().isEmpty())
            endereco += QStringLiteral(" - ") + q.asString(QStringLiteral("bairroDaFilial")).trimmed();
        const int filial = q.asInteger(QStringLiteral("idFilial"));
        dados->addRow({q.asLargeInt(QStringLiteral("idFatura")), referencia, total.toPtBr(), valorPorExtenso(total),
                       pago.toPtBr(), valorPorExtenso(pago), textoDaData(q.asDate(QStringLiteral("dtVencimento"))),
                       textoDaData(q.asDate(QStringLiteral("dtPago"))), q.asString(QStringLiteral("COD")).trimmed(),
                       q.asString(QStringLiteral("nmPessoa")).trimmed(),
                       q.asString(QStringLiteral("nmFormaPagamento")).trimmed(), tipoDoRecibo(origem),
                       manutencao ? QStringLiteral("Manutenção de Contrato") : ItensDaVenda(con, chave),
                       dataComNomeDoMes(hoje), q.asString(QStringLiteral("nmRazaoSocial")).trimmed().toUpper(),
                       q.asString(QStringLiteral("cdCNPJ")), endereco,
                       cidadeEstado(q, QStringLiteral("cidadeDaFilial"), QStringLiteral("ufFilial"), QStringLiteral(" - ")),
                       q.asString(QStringLiteral("telefonesFilial")).trimmed(), filial, TituloDaFilial(filial)});
    }
    return dados;
}

// ---- Declarations ----

DadosDoDocumento MontaDeclaracao(qrv::db::Connection& con, int idContrato, const QDate& hoje) {
    Query q(con);
    q.add(QStringLiteral("SELECT P.nmPessoa, C.cdContrato, formatarCPF(PF.cdCPF) AS cdCPF, PF.cdRG, "
                         " E.nmLogradouro, C.nnEndereco, E.nmBairro, E.nmCidade, "
                         "E.sgEstado, J.cdJazigo, J.cdSetor, J.cdQuadra, "
                         "(SELECT COUNT(DISTINCT G.idGaveta) FROM qrvGaveta G WHERE G.idJazigo = C.idJazigo) AS gavetas, ") +
          kColunasDaFilial);
    q.add(QStringLiteral("FROM qrvContrato C JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                         "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                         "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro "
                         "LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo ") +
          kJuncoesDaFilial.arg(QStringLiteral("C.idFilial")));
    q.add(QStringLiteral("WHERE C.idContrato = :c"));
    q.bind(QStringLiteral("c"), idContrato).open();
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "nmPessoa", "cdContrato", "cdCPF", "cdRG", "idFilial", "Titulo", "nmLogradouro", "nnEndereco", "nmBairro",
        "nmCidade", "LogradouroFilial", "BairroFilial", "CidadeEstadoFilial", "dtAtual", "Jazigo", "QtdGaveta"});
    for (; !q.eof(); q.next()) {
        const int filial = q.asInteger(QStringLiteral("idFilial"));
        const QString ruaFilial = ruaDaFilial(q);
        dados->addRow({q.asString(QStringLiteral("nmPessoa")).trimmed(), q.asString(QStringLiteral("cdContrato")).trimmed(),
                       q.asString(QStringLiteral("cdCPF")), q.asString(QStringLiteral("cdRG")).trimmed(), filial,
                       TituloDaFilial(filial), q.asString(QStringLiteral("nmLogradouro")).trimmed(),
                       q.asString(QStringLiteral("nnEndereco")).trimmed(), q.asString(QStringLiteral("nmBairro")).trimmed(),
                       cidadeEstado(q, QStringLiteral("nmCidade"), QStringLiteral("sgEstado"), QStringLiteral("-")), ruaFilial,
                       q.asString(QStringLiteral("bairroDaFilial")).trimmed(),
                       cidadeEstado(q, QStringLiteral("cidadeDaFilial"), QStringLiteral("ufFilial"), QStringLiteral("-")),
                       dataComNomeDoMes(hoje), jazigoDaDeclaracao(q),
                       numeroPorExtenso(static_cast<uint64_t>(q.asInteger(QStringLiteral("gavetas"))))});
    }
    return dados;
}

DadosDoDocumento MontaDeclaracaoSepultamento(qrv::db::Connection& con, int idEvento, const QDate& hoje) {
    Query q(con);
    q.add(QStringLiteral("SELECT FA.nmFalecido, FA.dtNascimento, FA.nmPai, FA.nmMae, EFA.nmCidade, EFA.nmBairro, "
                         "EFA.nmLogradouro, FA.nnEndereco, G.cdGaveta, J.cdJazigo, J.cdQuadra, J.cdSetor, C.cdContrato, "
                         "E.dtEvento, P.nmPessoa, ") +
          kColunasDaFilial);
    q.add(QStringLiteral("FROM qrvEvento E JOIN qrvContrato C ON C.idContrato = E.idContrato "
                         "LEFT JOIN qrvFalecido FA ON FA.idFalecido = E.idFalecido "
                         "LEFT JOIN vwEndereco EFA ON EFA.idLogradouro = FA.idLogradouro "
                         "LEFT JOIN qrvGaveta G ON G.idGaveta = E.idGaveta LEFT JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
                         "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa ") +
          kJuncoesDaFilial.arg(QStringLiteral("C.idFilial")));
    q.add(QStringLiteral("WHERE E.idEvento = :e"));
    q.bind(QStringLiteral("e"), idEvento).open();
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "nmFalecido", "dtNascimento", "nmPai", "nmMae", "nmCidade", "nmBairro", "nmLogradouro", "nnEndereco", "cdGaveta",
        "cdJazigo", "cdQuadra", "cdSetor", "cdContrato", "dtEvento", "HoraEvento", "HoraExtenso", "nmPessoa",
        "LogradouroFilial", "BairroFilial", "CidadeFilial", "dtAtual", "Titulo", "idFilial"});
    for (; !q.eof(); q.next()) {
        const int filial = q.asInteger(QStringLiteral("idFilial"));
        const QDateTime evento = q.asDateTime(QStringLiteral("dtEvento"));
        const QString ruaFilial = ruaDaFilial(q);
        QVariantList linha{q.asString(QStringLiteral("nmFalecido")).trimmed()};
        linha << textoDaData(q.asDate(QStringLiteral("dtNascimento")));
        for (const char* c : {"nmPai", "nmMae", "nmCidade", "nmBairro", "nmLogradouro", "nnEndereco", "cdGaveta", "cdJazigo",
                              "cdQuadra", "cdSetor", "cdContrato"})
            linha << q.asString(QLatin1String(c)).trimmed();
        linha << textoDaData(evento.date()) << (evento.isValid() ? evento.time().toString(QStringLiteral("hh:mm")) : QString())
              << (evento.isValid() ? horaPorExtenso(evento.time()) : QString())
              << q.asString(QStringLiteral("nmPessoa")).trimmed() << ruaFilial
              << q.asString(QStringLiteral("bairroDaFilial")).trimmed()
              << cidadeEstado(q, QStringLiteral("cidadeDaFilial"), QStringLiteral("ufFilial"), QStringLiteral(" - "))
              << dataComNomeDoMes(hoje) << TituloDaFilial(filial) << filial;
        dados->addRow(linha);
    }
    return dados;
}

// ---- Rescission ----

DadosDoDocumento MontaDistrato(qrv::db::Connection& con, int idContrato, const QDate& hoje, const QString& distratante) {
    Query q(con);
    q.add(QStringLiteral("SELECT C.cdContrato, formatarCNPJ(FI.cdCNPJ) AS cdCNPJ, P.nmPessoa, PR.nmProfissao, "
                         "EC.dsEstadoCivil, PF.cdRG, PF.cdCPF, PJ.cdCNPJ AS cnpjTitular, formatarCPF(PF.cdCPF) AS cpfFormatado, "
                         "formatarCNPJ(PJ.cdCNPJ) AS cnpjFormatado, E.nmLogradouro, C.nnEndereco, E.nmBairro, E.nmCidade, "
                         "E.sgEstado, C.dtAquisicaoJazigo, ") +
          kColunasDaFilial);
    q.add(QStringLiteral("FROM qrvContrato C JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                         "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                         "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa "
                         "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
                         "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
                         "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro ") +
          kJuncoesDaFilial.arg(QStringLiteral("C.idFilial")));
    q.add(QStringLiteral("WHERE C.idContrato = :c"));
    q.bind(QStringLiteral("c"), idContrato).open();
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "cdContrato", "Distratante", "cdCNPJ", "idFilial", "Titulo", "nmRazaoSocial", "LogradouroFilial",
        "CidadeEstadoFilial", "nmPessoa", "nmProfissao", "dsEstadoCivil", "cdRG", "cdCPFCNPJ", "SigaSSP",
        "LogradouroTitular", "BairroTitular", "CidadeEstadoTitular", "dtAquisicaoJazigo", "dtAtual"});
    for (; !q.eof(); q.next()) {
        const int filial = q.asInteger(QStringLiteral("idFilial"));
        const QString empresa = q.asString(QStringLiteral("nmRazaoSocial")).trimmed();
        QString primeiraParte = filial == filiais::kCalventa ? QStringLiteral("QUORVANEL SERENALTO") : distratante.trimmed();
        if (primeiraParte.isEmpty()) primeiraParte = empresa.toUpper();
        QString documento;
        if (!q.asString(QStringLiteral("cdCPF")).trimmed().isEmpty())
            documento = QStringLiteral("CPF - ") + q.asString(QStringLiteral("cpfFormatado"));
        else if (!q.asString(QStringLiteral("cnpjTitular")).trimmed().isEmpty())
            documento = QStringLiteral("CNPJ - ") + q.asString(QStringLiteral("cnpjFormatado"));
        const QString uf = q.asString(QStringLiteral("sgEstado")).trimmed();
        dados->addRow({q.asString(QStringLiteral("cdContrato")).trimmed(), primeiraParte, q.asString(QStringLiteral("cdCNPJ")),
                       filial, TituloDaFilial(filial), empresa,
                       q.asString(QStringLiteral("ruaFilial")).trimmed() + QStringLiteral(", Nº ") +
                           q.asString(QStringLiteral("nnFilial")).trimmed(),
                       cidadeEstado(q, QStringLiteral("cidadeDaFilial"), QStringLiteral("ufFilial"), QStringLiteral("/")),
                       q.asString(QStringLiteral("nmPessoa")).trimmed(), q.asString(QStringLiteral("nmProfissao")).trimmed(),
                       q.asString(QStringLiteral("dsEstadoCivil")).trimmed(), q.asString(QStringLiteral("cdRG")).trimmed(),
                       documento, uf.isEmpty() ? QString() : QStringLiteral("SSP/") + uf,
                       q.asString(QStringLiteral("nmLogradouro")).trimmed() + QStringLiteral(", Nº ") +
                           q.asString(QStringLiteral("nnEndereco")).trimmed(),
                       q.asString(QStringLiteral("nmBairro")).trimmed(),
                       cidadeEstado(q, QStringLiteral("nmCidade"), QStringLiteral("sgEstado"), QStringLiteral("/")),
                       dataComNomeDoMes(q.asDate(QStringLiteral("dtAquisicaoJazigo"))), dataComNomeDoMes(hoje)});
    }
    return dados;
}

}  // namespace qrv::contratos
