/*
 * Builds the rows printed by the regulation, receipt, declaration and rescission layouts, and
 * picks the layout file of the first two. Each builder creates a MemoryDataSet with a fixed column
 * list, reads the database and adds rows whose values follow the order of that list, so a column
 * added to one must be added at the same place in the other. The declarations and the rescission
 * take holder and branch from LeContratoComTitular, while the receipts join the branch in their
 * own query. When no record qualifies, the result is a dataset with columns and no rows, not a
 * null pointer.
 */
#include "contracts/DocumentosDoContrato.h"

#include "records/ContratoComTitular.h"
#include "records/tbgFilial.h"
#include "records/qrvItemVenda.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/Extenso.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>

using qrv::registros::contratos::ContratoComTitular;
using qrv::registros::contratos::EnderecoImpresso;
using qrv::registros::contratos::FilialImpressa;
using qrv::registros::contratos::ItensDaVenda;
using qrv::registros::contratos::LeContratoComTitular;
using qrv::registros::contratos::TitularImpresso;

namespace qrv::contratos {

using qrv::db::Query;
using qrv::registros::filiais::TituloDaFilial;
using qrv::report::MemoryDataSet;

namespace {

// A Null date column arrives here as an invalid date and prints as blank.
QString textoDaData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// "city<separador>state", or what of them there is.
QString cidadeEstado(const QString& cidade, const QString& estado, const QString& separador) {
    // Empty parts are skipped before the join, so a city without a state prints alone, with no
    // separator left hanging.
    QStringList partes;
    for (const QString& c : {cidade, estado})
        if (!c.isEmpty()) partes << c;
    return partes.join(separador);
}

// The street with its number, when it has one ("Rua X, 123").
QString ruaComNumero(const QString& rua, const QString& numero) {
    return numero.isEmpty() ? rua : rua + QStringLiteral(", ") + numero;
}
QString ruaDaFilial(const FilialImpressa& f) { return ruaComNumero(f.endereco.logradouro, f.endereco.numero); }

// The branch's columns a receipt prints for each of its invoices, whose branch is the contract's or
// the sale's (its address in vwEndereco EF, its company EM).
const QString kJuncoesDaFilial = QStringLiteral(
    "LEFT JOIN tbgFilial FI ON FI.idFilial = %1 LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa "
    "LEFT JOIN vwEndereco EF ON EF.idLogradouro = FI.idLogradouro ");
// MontaRecibo appends this list to each SELECT and kJuncoesDaFilial to the matching FROM, so the
// aliases FI, EM and EF must stay the same in both. The trailing space separates the text from
// whatever is appended next.
const QString kColunasDaFilial = QStringLiteral(
    "FI.idFilial, FI.cdCNPJ AS cnpjFilial, FI.nnEndereco AS nnFilial, FI.cdTelefones AS telefonesFilial, "
    "EM.nmRazaoSocial, EF.nmLogradouro AS ruaFilial, EF.nmBairro AS bairroDaFilial, EF.nmCidade AS cidadeDaFilial, "
    "EF.sgEstado AS ufFilial ");

// ":f0, :f1, ..." bound to the keys.
QString listaDeChaves(const QList<qint64>& chaves) {
    // Three keys give ":f0, :f1, :f2". Only the names go into the SQL; ligaChaves must number them
    // the same way. An empty list would give "IN ()", which is why MontaRecibo returns before it
    // gets here.
    QStringList nomes;
    for (int i = 0; i < chaves.size(); ++i) nomes << QStringLiteral(":f%1").arg(i);
    return nomes.join(QStringLiteral(", "));
}
void ligaChaves(Query& q, const QList<qint64>& chaves) {
    // Runs after the SQL text is complete, because the names bound here are the ones listaDeChaves
    // wrote into it.
    for (int i = 0; i < chaves.size(); ++i) q.bind(QStringLiteral("f%1").arg(i), chaves[i]);
}

// "MM/YYYY" as a number that sorts by year, then month.
int ordemDaReferencia(const QString& ref) {
    // "03/2024" becomes 2024 * 100 + 3 = 202403. Text that holds no numbers in these positions
    // counts as 0 and sorts first.
    return ref.mid(3, 4).toInt() * 100 + ref.left(2).toInt();
}

// " De <lowest> A <highest>" of the references a negotiation replaced.
QString referenciasDaNegociacao(qrv::db::Connection& con, int idNegociacao) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT F.cdReferencia FROM qrvFaturaNegociacao FN JOIN cntFatura F ON F.idFatura = FN.idFatura "
                            "WHERE FN.idNegociacao = :n"));
    // The rows come in no set order, since the query has no ORDER BY; the sort below decides which
    // reference is lowest and which is highest.
    q.bind(QStringLiteral("n"), idNegociacao).open();
    QStringList refs;
    for (; !q.eof(); q.next()) refs << q.asString(QStringLiteral("cdReferencia")).trimmed();
    // Without references there is no range to print, and first() and last() below need a list that
    // is not empty. The caller takes the empty text as a sign to keep the invoice's own reference.
    if (refs.isEmpty()) return {};
    // Compared as plain text, "12/2023" would come after "01/2024"; as numbers, 202312 comes
    // before 202401.
    std::sort(refs.begin(), refs.end(),
              [](const QString& a, const QString& b) { return ordemDaReferencia(a) < ordemDaReferencia(b); });
    // 11/2023, 12/2023 and 01/2024 give " De 11/2023 A 01/2024". Gaps between the references are
    // not shown, and a single reference appears on both sides.
    return QStringLiteral(" De ") + refs.first() + QStringLiteral(" A ") + refs.last();
}

// What the receipt says the invoice paid for ("Da Venda de Item Nº" 123).
QString tipoDoRecibo(OrigemDoRecibo origem) {
    switch (origem) {
    case OrigemDoRecibo::Manutencao: return QStringLiteral("Da Manutenção do Contrato Nº");
    case OrigemDoRecibo::VendaDeJazigo: return QStringLiteral("Da Venda de Jazigo Nº");
    // Venda leaves the switch for the return at the end, so the function has a result on every
    // path.
    case OrigemDoRecibo::Venda: break;
    }
    return QStringLiteral("Da Venda de Item Nº");
}

QString jazigoDaDeclaracao(const ContratoComTitular& c) {
    // The plot codes are only put together when the contract has a plot; otherwise the declaration
    // says so in words rather than printing empty labels.
    if (!c.temJazigo) return QStringLiteral("Não Definido");
    return QStringLiteral("Quadra: ") + c.cdQuadra + QStringLiteral(" Jazigo: ") + c.cdJazigo + QStringLiteral(" Setor: ") +
           c.cdSetor;
}

// The drawers of the plot.
int gavetasDoJazigo(qrv::db::Connection& con, int idJazigo) {
    // Key 0 stands for a contract without a plot, so the count is 0 without asking the database.
    if (idJazigo == 0) return 0;
    Query q(con);
    // COUNT without GROUP BY gives one row even when the plot has no drawers, so the value can be
    // read without testing eof.
    q.setSql(QStringLiteral("SELECT COUNT(DISTINCT idGaveta) AS gavetas FROM qrvGaveta WHERE idJazigo = :j"));
    q.bind(QStringLiteral("j"), idJazigo).open();
    return q.asInteger(QStringLiteral("gavetas"));
}

}  // namespace

// ---- Regulation ----

QString ArquivoDoRegulamento(int idFilial) {
    return idFilial == registros::filiais::kCalventa ? QStringLiteral("RegulamentoCalventa.fr3") : QStringLiteral("Regulamento.fr3");
}

DadosDoDocumento MontaRegulamento(qrv::db::Connection& con, int idFilial) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idFilial = :f"));
    q.bind(QStringLiteral("f"), idFilial).open();
    // Filial and Titulo carry the same branch title, the first as TituloDaFilial returns it and
    // the second in upper case. An unknown branch key leaves the dataset without rows.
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

// Runs one query, chosen by the origin, and walks its result twice: first to add up the payments
// of each contract or sale, then to write the rows. The three queries must give the shared columns
// the same names, because the code after the switch reads them without knowing which query ran.
// Invoices that are unpaid, or that the joins of the chosen origin don't reach, give no row and
// don't enter the total.
DadosDoDocumento MontaRecibo(qrv::db::Connection& con, OrigemDoRecibo origem, const QList<qint64>& faturas,
                             const QDate& hoje) {
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "idFatura", "cdReferencia", "TotalPago", "TotalPagoExtenso", "vlPago", "vlPagoExtenso", "dtVencimento", "dtPago",
        "COD", "nmPessoa", "nmFormaPagamento", "nmTipo", "item", "dtAtual", "Empresa", "cdCNPJ", "Endereco", "Cidade",
        "cdTelefones", "idFilial", "Titulo"});
    // Leaves before the query is built, since an empty key list can't be written as an IN list.
    if (faturas.isEmpty()) return dados;
    // Only the maintenance query selects idNegociacao, so this flag must be tested before that
    // column is read.
    const bool manutencao = origem == OrigemDoRecibo::Manutencao;
    Query q(con);
    switch (origem) {
    case OrigemDoRecibo::Manutencao:
        // Here chave is the contract's key; in the other two queries it is the sale's. The totals
        // are grouped by it. The payment form is a fixed text because this query joins no payment
        // form table.
        q.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlPago, F.dtVencimento, F.dtPago, C.idContrato AS chave, "
                             "C.cdContrato AS COD, P.nmPessoa, N.idNegociacao, 'À VISTA' AS nmFormaPagamento, "
                             "formatarCNPJ(FI.cdCNPJ) AS cdCNPJ, ") +
              kColunasDaFilial);
        // qrvNegociacao is joined by its new invoice, so idNegociacao is Null unless this invoice
        // came out of a negotiation. The left join keeps ordinary installments in the receipt.
        q.add(QStringLiteral("FROM vwFaturaComAcordoQuorvanel F LEFT JOIN qrvNegociacao N ON N.idFaturaNova = F.idFatura "
                             "JOIN qrvContrato C ON C.idContrato = F.ID LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa ") +
              kJuncoesDaFilial.arg(QStringLiteral("C.idFilial")));
        break;
    case OrigemDoRecibo::VendaDeJazigo:
        q.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlPago, F.dtVencimento, F.dtPago, V.idVenda AS chave, "
                             "V.cdVenda AS COD, P.nmPessoa, FP.nmFormaPagamento, formatarCNPJ(FI.cdCNPJ) AS cdCNPJ, ") +
              kColunasDaFilial);
        // The payer is the sale's buyer, or the contract's holder when the sale names no buyer.
        // The person and the payment form are left joins, so a sale lacking either still gets its
        // receipt.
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
    // Restricts the receipt to sales holding at least one plot item. EXISTS is used rather than a
    // join because a sale with two plot items would otherwise return each invoice twice and double
    // the total.
    if (origem == OrigemDoRecibo::VendaDeJazigo)
        q.add(QStringLiteral("AND EXISTS (SELECT 1 FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
                             "WHERE IV.idVenda = V.idVenda AND I.flJazigo = 1)"));
    q.add(QStringLiteral("ORDER BY F.dtVencimento, F.idFatura"));
    // The keys are bound once the whole text is assembled and before the query opens.
    ligaChaves(q, faturas);
    q.open();

    // The total paid of the listed invoices of each contract (or sale).
    QHash<qint64, Money> totais;
    // Each row prints the total of its whole group, including rows that come later, so the sum has
    // to be finished before the first row is written. Two invoices of 100,00 and 50,00 on one
    // contract both show 150,00 as TotalPago and their own amount as vlPago.
    for (; !q.eof(); q.next()) totais[q.asLargeInt(QStringLiteral("chave"))] += q.asMoney(QStringLiteral("vlPago"));
    // Goes back to the first row, as the summing loop left the query at its end.
    for (q.first(); !q.eof(); q.next()) {
        const qint64 chave = q.asLargeInt(QStringLiteral("chave"));
        const Money total = totais.value(chave);
        const Money pago = q.asMoney(QStringLiteral("vlPago"));
        QString referencia = q.asString(QStringLiteral("cdReferencia")).trimmed();
        // The invoice created by a negotiation prints the range of references it replaced. Its own
        // reference stays when the negotiation lists none.
        if (manutencao && !q.isNull(QStringLiteral("idNegociacao"))) {
            const QString negociadas = referenciasDaNegociacao(con, q.asInteger(QStringLiteral("idNegociacao")));
            if (!negociadas.isEmpty()) referencia = negociadas;
        }
        // Holds the query by reference, so it reads from the row the loop is on.
        const auto texto = [&q](const char* coluna) { return q.asString(QLatin1String(coluna)).trimmed(); };
        QString endereco = ruaComNumero(texto("ruaFilial"), texto("nnFilial"));
        if (!q.asString(QStringLiteral("bairroDaFilial")).trimmed().isEmpty())
            endereco += QStringLiteral(" - ") + q.asString(QStringLiteral("bairroDaFilial")).trimmed();
        const int filial = q.asInteger(QStringLiteral("idFilial"));
        // The values follow the column list above one by one. For both sale origins chave is a
        // sale key, which ItensDaVenda needs; a maintenance receipt has a contract key there, so
        // it prints a fixed text instead. The CNPJ was already formatted by the SQL function.
        dados->addRow({q.asLargeInt(QStringLiteral("idFatura")), referencia, total.toPtBr(), valorPorExtenso(total),
                       pago.toPtBr(), valorPorExtenso(pago), textoDaData(q.asDate(QStringLiteral("dtVencimento"))),
                       textoDaData(q.asDate(QStringLiteral("dtPago"))), q.asString(QStringLiteral("COD")).trimmed(),
                       q.asString(QStringLiteral("nmPessoa")).trimmed(),
                       q.asString(QStringLiteral("nmFormaPagamento")).trimmed(), tipoDoRecibo(origem),
                       manutencao ? QStringLiteral("Manutenção de Contrato") : ItensDaVenda(con, chave),
                       dataComNomeDoMes(hoje), q.asString(QStringLiteral("nmRazaoSocial")).trimmed().toUpper(),
                       q.asString(QStringLiteral("cdCNPJ")), endereco,
                       cidadeEstado(texto("cidadeDaFilial"), texto("ufFilial"), QStringLiteral(" - ")),
                       q.asString(QStringLiteral("telefonesFilial")).trimmed(), filial, TituloDaFilial(filial)});
    }
    return dados;
}

// ---- Declarations ----

DadosDoDocumento MontaDeclaracao(qrv::db::Connection& con, int idContrato, const QDate& hoje) {
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "nmPessoa", "cdContrato", "cdCPF", "cdRG", "idFilial", "Titulo", "nmLogradouro", "nnEndereco", "nmBairro",
        "nmCidade", "LogradouroFilial", "BairroFilial", "CidadeEstadoFilial", "dtAtual", "Jazigo", "QtdGaveta"});
    // The declaration is made out to the holder: a contract without one has none.
    const auto c = LeContratoComTitular(con, idContrato);
    // Covers both an unknown contract key and a contract whose holder key is 0; past this point
    // the contract can be dereferenced.
    if (!c || c->titular.idPessoa == 0) return dados;
    const TitularImpresso& t = c->titular;
    const EnderecoImpresso& e = c->endereco;
    const FilialImpressa& f = c->filial;
    // The holder's document goes through formataCPF only, and city and state are joined with "-".
    // The drawers are counted by a separate query and written out in words; the cast is sound
    // because a count is not negative.
    dados->addRow({t.nmPessoa, c->cdContrato, formataCPF(t.cdCPF), t.cdRG, f.idFilial, TituloDaFilial(f.idFilial),
                   e.logradouro, e.numero, e.bairro, cidadeEstado(e.cidade, e.uf, QStringLiteral("-")), ruaDaFilial(f),
                   f.endereco.bairro, cidadeEstado(f.endereco.cidade, f.endereco.uf, QStringLiteral("-")),
                   dataComNomeDoMes(hoje), jazigoDaDeclaracao(*c),
                   numeroPorExtenso(static_cast<uint64_t>(gavetasDoJazigo(con, c->idJazigo)))});
    return dados;
}

// Starts from the event, not from the contract. Deceased, drawer, plot and logo are left joins, so
// an event lacking one of them still gives a row with those fields blank; the contract is an inner
// join, so an event without one gives no row.
DadosDoDocumento MontaDeclaracaoSepultamento(qrv::db::Connection& con, int idEvento, const QDate& hoje) {
    Query q(con);
    // The residence as the event register keeps it: typed into the deceased's own address columns.
    q.setSql(QStringLiteral(
        "SELECT FA.nmFalecido, FA.dtNascimento, FA.nmPai, FA.nmMae, FA.nmCidade, FA.nmBairro, FA.nmLogradouro, "
        "FA.nnEndereco, G.cdGaveta, J.cdJazigo, J.cdQuadra, J.cdSetor, C.idContrato, C.cdContrato, E.dtEvento, IM.imagem2 "
        "FROM qrvEvento E JOIN qrvContrato C ON C.idContrato = E.idContrato "
        "LEFT JOIN qrvFalecido FA ON FA.idFalecido = E.idFalecido "
        "LEFT JOIN qrvGaveta G ON G.idGaveta = E.idGaveta LEFT JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
        "LEFT JOIN tbgFilial FI ON FI.idFilial = C.idFilial LEFT JOIN tbgImagem IM ON IM.idImagem = FI.idImagemLogo "
        "WHERE E.idEvento = :e"));
    q.bind(QStringLiteral("e"), idEvento).open();
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "nmFalecido", "dtNascimento", "nmPai", "nmMae", "nmCidade", "nmBairro", "nmLogradouro", "nnEndereco", "cdGaveta",
        "cdJazigo", "cdQuadra", "cdSetor", "cdContrato", "dtEvento", "HoraEvento", "HoraExtenso", "nmPessoa",
        "LogradouroFilial", "BairroFilial", "CidadeFilial", "dtAtual", "Titulo", "idFilial", "imagem2"});
    for (; !q.eof(); q.next()) {
        // The contract's holder and branch.
        const ContratoComTitular c =
            LeContratoComTitular(con, q.asInteger(QStringLiteral("idContrato"))).value_or(ContratoComTitular{});
        const FilialImpressa& f = c.filial;
        const QDateTime evento = q.asDateTime(QStringLiteral("dtEvento"));
        QVariantList linha{q.asString(QStringLiteral("nmFalecido")).trimmed()};
        linha << textoDaData(q.asDate(QStringLiteral("dtNascimento")));
        // These names are both the columns read and the dataset columns from the third to the
        // thirteenth, so their order here must match the list above.
        for (const char* coluna : {"nmPai", "nmMae", "nmCidade", "nmBairro", "nmLogradouro", "nnEndereco", "cdGaveta",
                                   "cdJazigo", "cdQuadra", "cdSetor", "cdContrato"})
            linha << q.asString(QLatin1String(coluna)).trimmed();
        // An event without a date leaves the date, the time and the time in words blank, since an
        // invalid time is not passed on to be written out. The logo goes in as the raw value,
        // which keeps a Null as Null.
        linha << textoDaData(evento.date()) << (evento.isValid() ? evento.time().toString(QStringLiteral("hh:mm")) : QString())
              << (evento.isValid() ? horaPorExtenso(evento.time()) : QString()) << c.titular.nmPessoa << ruaDaFilial(f)
              << f.endereco.bairro << cidadeEstado(f.endereco.cidade, f.endereco.uf, QStringLiteral(" - "))
              << dataComNomeDoMes(hoje) << TituloDaFilial(f.idFilial) << f.idFilial << q.value(QStringLiteral("imagem2"));
        dados->addRow(linha);
    }
    return dados;
}

// ---- Rescission ----

DadosDoDocumento MontaDistrato(qrv::db::Connection& con, int idContrato, const QDate& hoje, const QString& distratante) {
    auto dados = std::make_shared<MemoryDataSet>(QStringList{
        "cdContrato", "Distratante", "cdCNPJ", "idFilial", "Titulo", "nmRazaoSocial", "LogradouroFilial",
        "CidadeEstadoFilial", "nmPessoa", "nmProfissao", "dsEstadoCivil", "cdRG", "cdCPFCNPJ", "SigaSSP",
        "LogradouroTitular", "BairroTitular", "CidadeEstadoTitular", "dtAquisicaoJazigo", "dtAtual"});
    // The rescission is signed by the holder: a contract without one has none.
    const auto c = LeContratoComTitular(con, idContrato);
    // The same test as in MontaDeclaracao: no contract or no holder means no rows.
    if (!c || c->titular.idPessoa == 0) return dados;
    const TitularImpresso& t = c->titular;
    const EnderecoImpresso& e = c->endereco;
    const FilialImpressa& f = c->filial;
    // The branch kCalventa uses its fixed name whatever the setting holds. Elsewhere the setting
    // is used, and one made only of spaces counts as empty after trimming, so the company name in
    // upper case takes over.
    QString primeiraParte = f.idFilial == registros::filiais::kCalventa ? QStringLiteral("QUORVANEL SERENALTO") : distratante.trimmed();
    if (primeiraParte.isEmpty()) primeiraParte = f.nmRazaoSocial.toUpper();
    QString documento;
    // The CPF wins when the holder has both numbers, and the prefix tells the reader which one is
    // printed. With neither, the field stays blank.
    if (!t.cdCPF.isEmpty())
        documento = QStringLiteral("CPF - ") + formataCPF(t.cdCPF);
    else if (!t.cdCNPJ.isEmpty())
        documento = QStringLiteral("CNPJ - ") + formataCNPJ(t.cdCNPJ);
    // City and state are joined with "/" here, unlike the "-" and " - " of the other documents.
    // The acquisition date and today's date are both written with the month's name.
    dados->addRow({c->cdContrato, primeiraParte, formataCNPJ(f.cdCNPJ), f.idFilial, TituloDaFilial(f.idFilial),
                   f.nmRazaoSocial, f.endereco.logradouro + QStringLiteral(", Nº ") + f.endereco.numero,
                   cidadeEstado(f.endereco.cidade, f.endereco.uf, QStringLiteral("/")), t.nmPessoa, t.nmProfissao,
                   t.dsEstadoCivil, t.cdRG, documento, e.uf.isEmpty() ? QString() : QStringLiteral("SSP/") + e.uf,
                   e.logradouro + QStringLiteral(", Nº ") + e.numero, e.bairro,
                   cidadeEstado(e.cidade, e.uf, QStringLiteral("/")), dataComNomeDoMes(c->dtAquisicaoJazigo),
                   dataComNomeDoMes(hoje)});
    return dados;
}

}  // namespace qrv::contratos
