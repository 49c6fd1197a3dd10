#include "banking/ImpressaoDeBoleto.h"

#include "app/Geral.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "banking/BoletoCalculo.h"
#include "banking/FinBoleto.h"
#include "records/qrvItemVenda.h"
#include "platform/db/CancellableRead.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"
#include "platform/report/Report.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace qrv::boleto {

namespace {

using report::MemoryDataSet;

const QString kLayoutDoBoleto = QStringLiteral("BoletoUnificado.fr3");
const QString kDadosDoBoleto = QStringLiteral("BoletosBradesco");
// The delivery protocol's page of the layout (pages counted from 0).
constexpr int kPaginaDoProtocolo = 2;

// The columns the print adds to the slip's own (every column of vwBoletoUnificado), in this order.
const QStringList kColunasDaImpressao = {
    "idBancoBoleto", "dtProcessamento", "nmSacadoComCPF", "TipoDoc", "cdReferencia", "cdContrato", "dsServicos",
    "nmFilial", "dsEndereco1", "dsEndereco2", "cdTelefonesFilialPlantao", "dsComplemento", "dsPontoRef",
    // the bank's code with its digit, from the bar code, for the slip's header
    "cdBancoComDigito",
    // the sale of a sale's slip (null for maintenance)
    "idVenda", "cdVenda"};
// The columns the multiple print adds after them.
const QStringList kColunasDoMultiplo = {"Ordem", "QtdFaturas"};

// The query's own columns that feed the computed ones start with this (left out of the rows).
const QString kAuxiliarDaImpressao = QStringLiteral("imp_");

// The slip's columns, its last slip's bank, the invoice and the branch; the caller names where the
// invoice, person, branch and address come from (aliases F, P, FI, E, and the services).
const char* const kColunasDoBoletoImpresso =
    "SELECT B.*, U.idBancoBoleto AS imp_idBancoBoleto, F.cdReferencia AS imp_cdReferencia, "
    "C.cdContrato AS imp_cdContrato, FI.nmFilial AS imp_nmFilial, "
    "FI.cdTelefonesFilialPlantao AS imp_cdTelefonesFilialPlantao, P.flPessoaFisica AS imp_flPessoaFisica, "
    "E.nmLogradouro AS imp_nmLogradouro, E.nmBairro AS imp_nmBairro, E.nmCidade AS imp_nmCidade, "
    "E.sgEstado AS imp_sgEstado, E.cdCEP AS imp_cdCEP, ";

// Only the invoice's last slip prints: the last slip's key is matched together with its bank, as slip
// keys repeat from one bank's table to another's.
const char* const kUltimoBoleto =
    "FROM vwBoletoUnificado B "
    "INNER JOIN vwUltimoBoletoUnificado U ON U.idFatura = B.idFatura AND U.idBoleto = B.idBoleto "
    "AND U.idBancoBoleto = B.idBanco ";

// Through the sale: its contract, buyer and branch; the sale's street, number, complement and
// reference point, or the contract's when the sale has no street of its own.
const char* const kImpressaoDaVenda =
    "V.idVenda AS imp_idVenda, V.cdVenda AS imp_cdVenda, "
    "CASE WHEN V.idLogradouro IS NULL THEN C.nnEndereco ELSE V.nnEndereco END AS imp_nnEndereco, "
    "CASE WHEN V.idLogradouro IS NULL THEN C.dsComplementoEndereco ELSE V.dsComplemento END AS imp_dsComplemento, "
    "CASE WHEN V.idLogradouro IS NULL THEN C.dsPontoRefEndereco ELSE V.dsPontoRef END AS imp_dsPontoRef, "
    "'' AS imp_nmPlanoManutencao ";
const char* const kJuncoesDaVenda =
    "INNER JOIN cntFatura F ON F.idFatura = B.idFatura "
    "INNER JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura "
    "INNER JOIN qrvVenda V ON V.idVenda = FV.idVenda "
    "LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
    "LEFT JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
    "LEFT JOIN tbgFilial FI ON FI.idFilial = V.idFilial "
    "LEFT JOIN vwEndereco E ON E.idLogradouro = COALESCE(V.idLogradouro, C.idLogradouro) ";

// Through the contract of the maintenance invoice: its holder, branch, plan and address.
const char* const kImpressaoDoContrato =
    "NULL AS imp_idVenda, NULL AS imp_cdVenda, C.nnEndereco AS imp_nnEndereco, C.dsComplementoEndereco AS imp_dsComplemento, "
    "C.dsPontoRefEndereco AS imp_dsPontoRef, PL.nmPlanoManutencao AS imp_nmPlanoManutencao ";
const char* const kJuncoesDoContrato =
    "INNER JOIN vwFaturaComAcordoQuorvanel F ON F.idFatura = B.idFatura "
    "INNER JOIN qrvContrato C ON C.idContrato = F.ID "
    "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
    "LEFT JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
    "LEFT JOIN qrvPlanoManutencao PL ON PL.idPlanoManutencao = C.idPlanoManutencao "
    "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro ";

const char* const kFaturaImpressaEmAberto = "WHERE F.flExcluida = 0 AND F.dtPago IS NULL ";

// A slip the bank did not register, or whose registration never finished, has no bar code: it is
// never printed as if it could be paid.
QString boletoRegistrado() {
    return QStringLiteral("AND COALESCE(B.dsLinhaDigitavel, '') <> '") + kBoletoNaoRegistrado +
           QStringLiteral("' AND B.flRegistroInacabado = 0 ");
}

QString consultaDaImpressao(OrigemDoBoleto origem) {
    const bool venda = origem == OrigemDoBoleto::Venda;
    return QLatin1String(kColunasDoBoletoImpresso) + QLatin1String(venda ? kImpressaoDaVenda : kImpressaoDoContrato) + QLatin1String(kUltimoBoleto) +
           QLatin1String(venda ? kJuncoesDaVenda : kJuncoesDoContrato) + QLatin1String(kFaturaImpressaEmAberto) +
           boletoRegistrado();
}

// "AND <coluna> IN (:p0, :p1, ...)" with each key bound under its own name.
QString filtroDasChavesImpressas(const QString& coluna, const QString& prefixo, const QList<qint64>& chaves, QVariantMap& valores) {
    return QStringLiteral("AND %1 IN (%2) ").arg(coluna, db::keyPlaceholders(prefixo, chaves, valores));
}

QString bancoComDigitoImpresso(const QString& codigoBarras) {
    static const QRegularExpression codigo(QStringLiteral("^\\d{44}$"));
    return codigo.match(codigoBarras).hasMatch() ? CodigoDoBancoComDigito(codigoBarras.left(3)) : QString();
}

QString textoImpresso(const db::Query& q, const QString& coluna) { return q.asString(kAuxiliarDaImpressao + coluna).trimmed(); }

// How the payer's document is named: the person's type, or the slip's own when there is no person.
enum class TipoDoPagador { DaPessoa, DoBoleto };

// The print rows of an open query: every column of the slip, then the computed ones.
struct LinhasImpressas {
    QStringList campos;
    std::vector<QVariantList> valores;
};
LinhasImpressas linhasImpressasDaConsulta(db::Query& q, OrigemDoBoleto origem, TipoDoPagador tipo) {
    std::vector<int> doBoleto;
    LinhasImpressas out;
    for (int i = 0; i < q.fieldCount(); ++i) {
        if (q.fieldName(i).startsWith(kAuxiliarDaImpressao, Qt::CaseInsensitive)) continue;
        doBoleto.push_back(i);
        out.campos << q.fieldName(i);
    }
    out.campos += kColunasDaImpressao;
    const QDateTime agora = q.connection().serverNow();
    QHash<qint64, QString> itensDasVendas;
    for (q.first(); !q.eof(); q.next()) {
        QVariantList v;
        for (int i : doBoleto) v << report::QueryDataSet::asReportValue(q.value(i));
        const QString flPessoa = kAuxiliarDaImpressao + QStringLiteral("flPessoaFisica");
        const bool pessoaFisica = tipo == TipoDoPagador::DaPessoa && !q.isNull(flPessoa)
                                      ? q.asFlag(flPessoa)
                                      : q.asFlag(QStringLiteral("flSacadoPessoaFisica"));
        QString servicos;
        if (origem == OrigemDoBoleto::Venda) {
            const qint64 venda = q.asLargeInt(kAuxiliarDaImpressao + QStringLiteral("idVenda"));
            if (!itensDasVendas.contains(venda)) itensDasVendas.insert(venda, registros::contratos::ItensDaVenda(q.connection(), venda));
            servicos = itensDasVendas.value(venda);
        } else {
            servicos = textoImpresso(q, QStringLiteral("nmPlanoManutencao"));
        }
        const QString complemento = textoImpresso(q, QStringLiteral("dsComplemento"));
        v << q.value(kAuxiliarDaImpressao + QStringLiteral("idBancoBoleto")) << agora
          << q.asString(QStringLiteral("nmSacado")).trimmed() + QStringLiteral(" - ") + q.asString(QStringLiteral("cdCPFSacado"))
          << (pessoaFisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ")) << textoImpresso(q, QStringLiteral("cdReferencia"))
          << q.value(kAuxiliarDaImpressao + QStringLiteral("cdContrato")) << servicos << textoImpresso(q, QStringLiteral("nmFilial"))
          << textoImpresso(q, QStringLiteral("nmLogradouro")) + QStringLiteral(", ") + textoImpresso(q, QStringLiteral("nnEndereco")) +
                 QStringLiteral(" - ") + complemento
          << textoImpresso(q, QStringLiteral("nmBairro")) + QStringLiteral(" - ") + textoImpresso(q, QStringLiteral("nmCidade")) +
                 QStringLiteral(" - ") + textoImpresso(q, QStringLiteral("sgEstado")) + QStringLiteral(" - ") +
                 textoImpresso(q, QStringLiteral("cdCEP"))
          << textoImpresso(q, QStringLiteral("cdTelefonesFilialPlantao")) << complemento << textoImpresso(q, QStringLiteral("dsPontoRef"))
          << bancoComDigitoImpresso(q.asString(QStringLiteral("cdCodBarras")).trimmed())
          << q.value(kAuxiliarDaImpressao + QStringLiteral("idVenda")) << q.value(kAuxiliarDaImpressao + QStringLiteral("cdVenda"));
        out.valores.push_back(std::move(v));
    }
    return out;
}

std::shared_ptr<MemoryDataSet> dataSetImpresso(const LinhasImpressas& linhas) {
    auto ds = std::make_shared<MemoryDataSet>(linhas.campos);
    for (const QVariantList& v : linhas.valores) ds->addRow(v);
    return ds;
}

}  // namespace

std::shared_ptr<MemoryDataSet> LinhasDoBoletoUnificado(db::Connection& c, OrigemDoBoleto origem, const QList<qint64>& idFaturas) {
    QVariantMap valores;
    db::Query q(c);
    // Without invoices the query still names the columns, for the layout.
    q.setSql(consultaDaImpressao(origem) +
             (idFaturas.isEmpty() ? QStringLiteral("AND 1 = 0 ")
                                  : filtroDasChavesImpressas(QStringLiteral("B.idFatura"), QStringLiteral("f"), idFaturas, valores)) +
             QStringLiteral("ORDER BY B.dtVencimento, B.idFatura"));
    q.bind(valores).open();
    return dataSetImpresso(linhasImpressasDaConsulta(q, origem, TipoDoPagador::DaPessoa));
}

std::shared_ptr<MemoryDataSet> LinhasDoBoletoFiltradas(db::Connection& c, OrigemDoBoleto origem, const QString& condicao,
                                                       const QVariantMap& valores, const QString& ordem,
                                                       const std::function<void(const db::Query&)>& antesDeAbrir,
                                                       const db::OpenQuery& abre) {
    db::Query q(c);
    q.setSql(consultaDaImpressao(origem) + QStringLiteral("AND ") + condicao + QStringLiteral(" ORDER BY ") + ordem);
    q.bind(valores);
    if (antesDeAbrir) antesDeAbrir(q);
    db::openWith(q, abre);
    return dataSetImpresso(linhasImpressasDaConsulta(q, origem, TipoDoPagador::DaPessoa));
}

std::shared_ptr<MemoryDataSet> LinhasDoBoletoMultiplo(db::Connection& c, const QList<qint64>& cdContratos,
                                                      const QDate& de, const QDate& ate, const db::OpenQuery& abre) {
    QVariantMap valores{{QStringLiteral("inicio"), QDateTime(QDate(de.year(), de.month(), 1), QTime(0, 0))},
                        {QStringLiteral("fim"), QDateTime(QDate(ate.year(), ate.month(), 1).addMonths(1), QTime(0, 0))}};
    db::Query q(c);
    q.setSql(consultaDaImpressao(OrigemDoBoleto::Manutencao) + QStringLiteral("AND B.dtVencimento >= :inicio AND B.dtVencimento < :fim ") +
             (cdContratos.isEmpty() ? QStringLiteral("AND 1 = 0 ")
                                    : filtroDasChavesImpressas(QStringLiteral("C.cdContrato"), QStringLiteral("c"), cdContratos, valores)) +
             QStringLiteral("ORDER BY B.dtVencimento, C.cdContrato, B.idFatura"));
    q.bind(valores);
    db::openWith(q, abre);
    LinhasImpressas linhas = linhasImpressasDaConsulta(q, OrigemDoBoleto::Manutencao, TipoDoPagador::DoBoleto);

    // Ordem is the reference's month; QtdFaturas the number of the contract's slips. The slips of one
    // month follow one another (year and month of the due date, Ordem), contract after contract.
    const auto coluna = [&linhas](const QString& nome) {
        for (int i = 0; i < linhas.campos.size(); ++i)
            if (linhas.campos.at(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const int vencimento = coluna(QStringLiteral("dtVencimento"));
    const int referencia = coluna(QStringLiteral("cdReferencia"));
    const int contrato = coluna(QStringLiteral("cdContrato"));
    std::map<qint64, int> porContrato;
    for (const QVariantList& v : linhas.valores) ++porContrato[v[contrato].toLongLong()];
    using Chave = std::tuple<int, int, int, qint64>;
    const auto chave = [&](const QVariantList& v) {
        const QDate dia = v[vencimento].toDate();
        return Chave{dia.year(), dia.month(), v[referencia].toString().left(2).toInt(), v[contrato].toLongLong()};
    };
    std::stable_sort(linhas.valores.begin(), linhas.valores.end(),
                     [&](const QVariantList& a, const QVariantList& b) { return chave(a) < chave(b); });
    linhas.campos += kColunasDoMultiplo;
    for (QVariantList& v : linhas.valores)
        v << std::get<2>(chave(v)) << porContrato[v[contrato].toLongLong()];
    return dataSetImpresso(linhas);
}

void PreparaBoletoUnificado(report::Report& report, std::shared_ptr<MemoryDataSet> linhas, const QString& aplicacao,
                            const QString& periodo) {
    report.load(kLayoutDoBoleto);
    report.setDataSet(kDadosDoBoleto, std::move(linhas));
    if (!aplicacao.isEmpty()) report.setVariable(QStringLiteral("Aplicacao"), aplicacao);
    const bool comProtocolo = !periodo.isEmpty();
    report.setPageVisible(kPaginaDoProtocolo, comProtocolo);
    if (comProtocolo) report.setVariable(QStringLiteral("Periodo"), periodo);
}

QString AplicacaoDoBoleto() { return TituloDaAplicacao() + QStringLiteral(" - Versão ") + objLocal->Versao; }

QString PeriodoDoBoleto(const QString& primeiro, const QString& ultimo) {
    return QStringLiteral("Período: ") + primeiro + QStringLiteral(" a ") + ultimo;
}

}  // namespace qrv::boleto
