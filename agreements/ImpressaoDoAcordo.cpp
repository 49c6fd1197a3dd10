/*
 * Builds the prints of a saved agreement: its slips and its signed term. For the slips, one flag,
 * venda, chooses both the rows and the layout, so the two calls must receive the same value. For
 * the term, ReciboDoAcordo makes one header row and ParcelasDoRecibo one row per due date, and
 * PreparaTermoDoAcordo ties both to the layout. The data is read from the database on each call
 * and copied to memory, so the reports do not depend on open queries.
 */
#include "agreements/ImpressaoDoAcordo.h"

#include "agreements/ImpressaoBoletoAcordoVenda.h"

#include "banking/ImpressaoDeBoleto.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/Extenso.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/preview/Printing.h"
#include "records/ContratoComTitular.h"
#include "records/tbgFilial.h"

#include <map>

namespace qrv::acordos {

namespace {

using report::MemoryDataSet;

const QString kNaoInformadoNoRecibo = QStringLiteral("Não Informado");

QString OuNaoInformado(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? kNaoInformadoNoRecibo : t;
}

// Without a city the result is empty instead of a bare separator, which lets ReciboDoAcordo
// replace it with the "not informed" text.
QString CidadeComEstado(const QString& cidade, const QString& uf, const QString& separador) {
    if (cidade.trimmed().isEmpty()) return QString();
    return cidade.trimmed() + separador + uf.trimmed();
}

// The branch's part of the term: display name, CNPJ, company, street, number, city, telephones, CEP.
struct FilialDoRecibo {
    QString nmFilial, cnpj, razaoSocial, rua, numero, cidade, telefones, cep;
};
// Reads one branch for the term. ReciboDoAcordo calls it twice: for the branch of the agreement
// and for the branch of the computer that prints, of which only the city is used.
FilialDoRecibo LeFilialDoRecibo(db::Connection& con, int idFilial) {
    db::Query q(con);
    q.setSql(QStringLiteral("SELECT FI.cdCNPJ, FI.nnEndereco, FI.cdTelefones, EM.nmRazaoSocial, E.nmLogradouro, "
                            "E.nmCidade, E.sgEstado, E.cdCEP FROM tbgFilial FI "
                            "LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa "
                            "LEFT JOIN vwEndereco E ON E.idLogradouro = FI.idLogradouro WHERE FI.idFilial = :f"));
    q.bind(QStringLiteral("f"), idFilial).open();
    FilialDoRecibo f;
    // The title is set before the row is tested, so a key that finds no branch row still returns
    // with its title and the other texts empty.
    f.nmFilial = registros::filiais::TituloDaFilial(idFilial);
    if (q.eof()) return f;
    f.cnpj = formataCNPJ(q.asString(QStringLiteral("cdCNPJ")).trimmed());
    f.razaoSocial = q.asString(QStringLiteral("nmRazaoSocial")).trimmed().toUpper();
    f.rua = q.asString(QStringLiteral("nmLogradouro")).trimmed();
    f.numero = q.asString(QStringLiteral("nnEndereco")).trimmed();
    f.cidade = CidadeComEstado(q.asString(QStringLiteral("nmCidade")), q.asString(QStringLiteral("sgEstado")), QStringLiteral("-"));
    f.telefones = q.asString(QStringLiteral("cdTelefones")).trimmed();
    f.cep = q.asString(QStringLiteral("cdCEP")).trimmed();
    return f;
}

// The column order is a contract with the addRow call in ReciboDoAcordo, which fills the row by
// position: a name added, removed or moved here needs the same change there.
const QStringList kCamposDoRecibo = {
    "idAcordo", "Tipo", "cd", "nmPessoa", "cdTelefones", "cdCPF", "cdRG", "nmLogradouro", "nnEndereco", "nmBairro",
    "nmCidade", "vlTotalAcordo", "vlExtenso", "vlEntrada", "dtVencEntrada", "qtdFatura", "vlFatura", "dtVencPrimeira",
    "idFilial", "nmLogin", "dsAcordo", "nmFilial", "CNPJ", "nmRazaoSocial", "Rua", "nnLogradouro", "Cidade",
    "Telefones", "CEP", "fi"};

}  // namespace

MesesDoAcordo VencimentosDoAcordo(db::Connection& con, int idAcordo) {
    db::Query q(con);
    // The aggregates give one row in every case; for an agreement without invoices both dates are
    // NULL.
    q.setSql(QStringLiteral("SELECT MIN(dtVencimento) AS primeiro, MAX(dtVencimento) AS ultimo FROM qrvFaturaAcordo "
                            "WHERE idAcordo = :a"));
    q.bind(QStringLiteral("a"), idAcordo).open();
    return {q.asDate(QStringLiteral("primeiro")), q.asDate(QStringLiteral("ultimo"))};
}

QList<qint64> FaturasDoAcordo(db::Connection& con, int idAcordo) {
    db::Query q(con);
    // The order is that in which the invoices entered the agreement, not their due dates.
    q.setSql(QStringLiteral("SELECT idFatura FROM qrvFaturaAcordo WHERE idAcordo = :a ORDER BY idFaturaAcordo"));
    q.bind(QStringLiteral("a"), idAcordo).open();
    QList<qint64> ids;
    for (; !q.eof(); q.next()) ids << q.asLargeInt(QStringLiteral("idFatura"));
    return ids;
}

// Counts the slips of the invoice that entered the agreement last, the one with the highest
// idFaturaAcordo, whatever its due date. Without invoices the inner query gives NULL, which equals
// nothing, so the count is 0.
int BoletosDaUltimaFatura(db::Connection& con, int idAcordo) {
    db::Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM vwBoletoUnificado B WHERE B.idFatura = "
                            "(SELECT FA.idFatura FROM qrvFaturaAcordo FA WHERE FA.idAcordo = :a "
                            "ORDER BY FA.idFaturaAcordo DESC LIMIT 1)"));
    q.bind(QStringLiteral("a"), idAcordo).open();
    return q.asInteger(QStringLiteral("n"));
}

// The rows differ by kind: a sale agreement uses its own query, while a maintenance agreement
// hands its invoice keys to the unified slip reader.
std::shared_ptr<MemoryDataSet> BoletosDoAcordo(db::Connection& con, int idAcordo, bool venda) {
    // A sale agreement's slips are printed as its own window prints them.
    if (venda) return LinhasDoBoletoAcordoVenda(con, idAcordo);
    return boleto::LinhasDoBoletoUnificado(con, boleto::OrigemDoBoleto::Manutencao, FaturasDoAcordo(con, idAcordo));
}

void PreparaBoletosDoAcordo(report::Report& report, std::shared_ptr<MemoryDataSet> boletos, bool venda) {
    // Returning here keeps the maintenance layout from replacing the sale one just loaded.
    if (venda) return PreparaBoletoAcordoVenda(report, std::move(boletos), boleto::AplicacaoDoBoleto());
    report.load(QStringLiteral("BoletoBradescoManutencao.fr3"));
    report.setDataSet(QStringLiteral("Boletos"), std::move(boletos));
    report.setVariable(QStringLiteral("Aplicacao"), boleto::AplicacaoDoBoleto());
}

void MostraBoletosDoAcordo(db::Connection& con, int idAcordo, bool venda, QWidget* parent) {
    report::Report relatorio;
    // The same flag goes to both calls, since rows of one kind do not fit the layout of the other.
    PreparaBoletosDoAcordo(relatorio, BoletosDoAcordo(con, idAcordo, venda), venda);
    report::showPreview(relatorio, parent);
}

// Builds the header row of the term. The result has either one row or none: it stays empty when
// the agreement, its contract or its sale is not found, and when a sale agreement is not active.
// Callers must therefore be ready for an empty set, as PreparaTermoDoAcordo is.
std::shared_ptr<MemoryDataSet> ReciboDoAcordo(db::Connection& con, int idAcordo, int idFilialComputador) {
    auto ds = std::make_shared<MemoryDataSet>(kCamposDoRecibo);
    db::Query a(con);
    a.setSql(QStringLiteral("SELECT A.idAcordo, A.idContrato, A.idVenda, A.dtAcordo, A.dsAcordo, A.idStatusAcordo, U.nmLogin "
                            "FROM qrvAcordo A LEFT JOIN vwUsuario U ON U.idUsuario = A.idUsuarioCadastra WHERE A.idAcordo = :a"));
    a.bind(QStringLiteral("a"), idAcordo).open();
    if (a.eof()) return ds;
    // The kind is read from the data, not passed in: an agreement without a contract is a sale
    // agreement.
    const bool venda = a.isNull(QStringLiteral("idContrato"));
    // The status limits sale agreements only; a maintenance agreement gets its term in any status.
    if (venda && a.asInteger(QStringLiteral("idStatusAcordo")) != 1) return ds;
    const QDate dtAcordo = a.asDate(QStringLiteral("dtAcordo"));

    // The agreement's invoices: the sale's down payment is the one due on the agreement date.
    db::Query f(con);
    f.setSql(QStringLiteral("SELECT vlFatura, dtVencimento FROM qrvFaturaAcordo WHERE idAcordo = :a ORDER BY dtVencimento, idFaturaAcordo"));
    f.bind(QStringLiteral("a"), idAcordo).open();
    Money total, entrada, umaFatura;
    QDate dtEntrada, primeira;
    int quantidade = 0;
    for (; !f.eof(); f.next()) {
        const Money v = f.asMoney(QStringLiteral("vlFatura"));
        const QDate d = f.asDate(QStringLiteral("dtVencimento"));
        // The total takes in the down payment too, so it must be added before the continue below.
        total += v;
        // Example for a sale agreement of 05/03 with 200.00 due that day and 100.00 due on 05/04
        // and on 05/05: the total is 400.00, the down payment 200.00, and the rest counts as 2
        // invoices of 100.00, the first due on 05/04. In a maintenance agreement an invoice due on
        // the agreement date is an ordinary one.
        if (venda && d == dtAcordo) {
            entrada = v;
            dtEntrada = d;
            continue;
        }
        ++quantidade;
        // Overwritten on each pass, so the term shows the value of the last invoice by due date.
        // With 33.34, 33.33 and 33.33 that is 33.33, not the first one, which carries the extra
        // cent.
        umaFatura = v;
        if (!primeira.isValid() || d < primeira) primeira = d;
    }

    QString tipo, cd, pessoa, telefones, cpf, rg, logradouro, numero, bairro, cidade;
    int idFilial = 0;
    if (!venda) {
        const auto c = registros::contratos::LeContratoComTitular(con, a.asInteger(QStringLiteral("idContrato")));
        if (!c) return ds;
        tipo = QStringLiteral("Contrato");
        cd = c->cdContrato;
        pessoa = c->titular.nmPessoa;
        telefones = OuNaoInformado(c->titular.cdTelefones);
        cpf = OuNaoInformado(formataCPF(c->titular.cdCPF));
        rg = OuNaoInformado(c->titular.cdRG);
        logradouro = c->endereco.logradouro;
        numero = c->endereco.numero;
        bairro = c->endereco.bairro;
        cidade = CidadeComEstado(c->endereco.cidade, c->endereco.uf, QStringLiteral(", "));
        idFilial = c->idFilial;
    } else {
        db::Query v(con);
        // The LEFT joins keep the sale when the buyer has no person record or the address is
        // unknown; the gaps are filled with "not informed" texts below.
        v.setSql(QStringLiteral("SELECT V.cdVenda, V.idFilial, V.nnEndereco, V.nmComprador, P.nmPessoa, P.cdTelefones, PF.cdCPF, "
                                "PF.cdRG, E.nmLogradouro, E.nmBairro, E.nmCidade, E.sgEstado FROM qrvVenda V "
                                "LEFT JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
                                "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = V.idPessoaCompra "
                                "LEFT JOIN vwEndereco E ON E.idLogradouro = V.idLogradouro WHERE V.idVenda = :v"));
        v.bind(QStringLiteral("v"), a.value(QStringLiteral("idVenda"))).open();
        if (v.eof()) return ds;
        tipo = QStringLiteral("Venda");
        cd = v.asString(QStringLiteral("cdVenda"));
        pessoa = v.asString(QStringLiteral("nmPessoa")).trimmed();
        // The name typed on the sale stands in when no registered person gives one.
        if (pessoa.isEmpty()) pessoa = v.asString(QStringLiteral("nmComprador")).trimmed();
        telefones = OuNaoInformado(v.asString(QStringLiteral("cdTelefones")));
        cpf = OuNaoInformado(formataCPF(v.asString(QStringLiteral("cdCPF")).trimmed()));
        rg = OuNaoInformado(v.asString(QStringLiteral("cdRG")));
        logradouro = OuNaoInformado(v.asString(QStringLiteral("nmLogradouro")));
        numero = OuNaoInformado(v.asString(QStringLiteral("nnEndereco")));
        bairro = OuNaoInformado(v.asString(QStringLiteral("nmBairro")));
        cidade = CidadeComEstado(v.asString(QStringLiteral("nmCidade")), v.asString(QStringLiteral("sgEstado")), QStringLiteral(", "));
        idFilial = v.asInteger(QStringLiteral("idFilial"));
    }
    const FilialDoRecibo filial = LeFilialDoRecibo(con, idFilial);
    const FilialDoRecibo local = LeFilialDoRecibo(con, idFilialComputador);
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    // The values follow kCamposDoRecibo one by one, and the last is the city of the computer's
    // branch. The down payment is NULL for a maintenance agreement but 0 for a sale agreement
    // without one. Dates go in as text, empty when invalid.
    ds->addRow({idAcordo, tipo, cd, pessoa, telefones, cpf, rg, logradouro, numero, bairro, OuNaoInformado(cidade),
                total.toDbString(), valorPorExtenso(total), venda ? QVariant(entrada.toDbString()) : QVariant(),
                data(dtEntrada), quantidade, umaFatura.toDbString(), data(primeira), idFilial,
                a.asString(QStringLiteral("nmLogin")).trimmed(), a.asString(QStringLiteral("dsAcordo")).trimmed(),
                filial.nmFilial, filial.cnpj, filial.razaoSocial, filial.rua, filial.numero, filial.cidade,
                filial.telefones, filial.cep, local.cidade});
    return ds;
}

// Sums the agreement's invoices into one row per due date. Three invoices of 33.34, 33.33 and
// 33.33 due on the same day, for 01/2025 to 03/2025, give one row of 100.00 with "01/2025 a
// 03/2025" and a count of 3.
std::shared_ptr<MemoryDataSet> ParcelasDoRecibo(db::Connection& con, int idAcordo) {
    db::Query q(con);
    q.setSql(QStringLiteral("SELECT FA.dtVencimento, FA.vlFatura, F.cdReferencia, F.idFatura FROM qrvFaturaAcordo FA "
                            "INNER JOIN cntFatura F ON F.idFatura = FA.idFatura WHERE FA.idAcordo = :a "
                            "ORDER BY FA.dtVencimento, F.idFatura"));
    q.bind(QStringLiteral("a"), idAcordo).open();
    struct Parcela {
        Money soma;
        QString primeira, ultima;
        int qtd = 0;
    };
    // The map keeps its keys sorted, so the rows come out by date; grouping does not depend on how
    // many invoices each installment was given.
    std::map<QDate, Parcela> porData;
    for (; !q.eof(); q.next()) {
        Parcela& p = porData[q.asDate(QStringLiteral("dtVencimento"))];
        const QString ref = q.asString(QStringLiteral("cdReferencia")).trimmed();
        // A count of 0 marks an entry the map has just created, so the first reference is taken
        // once per date.
        if (p.qtd == 0) p.primeira = ref;
        p.ultima = ref;  // ordered by invoice key within the date: the highest comes last
        p.soma += q.asMoney(QStringLiteral("vlFatura"));
        ++p.qtd;
    }
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"dtVencimento", "vlParcela", "Ref", "qtd"});
    // A date with a single invoice repeats its reference on both sides, as in "01/2025 a 01/2025".
    for (const auto& [data, p] : porData)
        ds->addRow({data.toString(QStringLiteral("dd/MM/yyyy")), p.soma.toDbString(), p.primeira + QStringLiteral(" a ") + p.ultima, p.qtd});
    return ds;
}

void PreparaTermoDoAcordo(report::Report& report, std::shared_ptr<MemoryDataSet> recibo,
                          std::shared_ptr<MemoryDataSet> parcelas, bool venda, const QDateTime& agora) {
    // The branch must be read before the data set is moved into the report, since the pointer is
    // empty afterwards. An empty receipt gives branch 0.
    const int idFilial = recibo->rowCount() > 0 ? recibo->value(0, recibo->fieldIndex(QStringLiteral("idFilial"))).toInt() : 0;
    report.load(venda ? QStringLiteral("ReciboAcordo.fr3") : QStringLiteral("ReciboAcordoManutencao.fr3"));
    report.setDataSet(QStringLiteral("Recibo"), std::move(recibo));
    report.setDataSet(QStringLiteral("Faturas"), std::move(parcelas));
    // The variable tells the layout which image to use: "1" and "2" belong to two particular
    // branches, and any other branch, including 0 from an empty receipt, gets "0".
    report.setVariable(QStringLiteral("Imagem"), idFilial == registros::filiais::kOstrevia   ? QStringLiteral("1")
                                                 : idFilial == registros::filiais::kCalventa ? QStringLiteral("2")
                                                                                  : QStringLiteral("0"));
    // The time comes from the caller, so the same input gives the same print.
    report.setVariable(QStringLiteral("Data"), agora.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

}  // namespace qrv::acordos
