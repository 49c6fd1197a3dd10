/*
 * Builds in memory the rows that the booklet coupons print from: one contract, several contracts,
 * a debt agreement, sales, or the next single installment. The public functions turn their filters
 * into an SQL condition with bound values, and shared builders run the query and turn each record
 * into a list of values in the order of the column lists. ordenadas then sorts the rows and
 * numbers the sheets; the agreement print orders in SQL instead, because it sums invoices by due
 * date while reading. Periods are half-open: the start date is included and the end date is not.
 */
#include "billing/LinhasDoCarne.h"

#include "records/tbgFilial.h"
#include "billing/CodigosDoCarne.h"
#include "billing/ReferenciaDeMes.h"
#include "records/qrvItemVenda.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"

#include <QHash>

#include <algorithm>
#include <tuple>
#include <vector>

namespace qrv::faturas {

using report::MemoryDataSet;

namespace {

// The positions matter: linhaDeManutencao fills its list in exactly this order and the messages
// come last. A column added here needs its value at the same place there, or the values after it
// land under the wrong names.
const QStringList kCamposManutencao = {
    "idContrato", "cdContrato", "dtInicioManutencao", "idFilial", "idCarne", "nmAssociado", "nmFilial", "cdTelefones",
    "nmRazaoSocial", "nmPlano", "idImagemLogomarca", "Logomarca", "cdCNPJ", "Endereco", "Bairro", "Cidade",
    "dsComplementoEndereco", "dsPontoRefEndereco", "dsServicos", "cdReferencia", "dtVencimento", "vlFatura",
    "cdNossoNumero", "cdBarras", "Titulo", "Copyright", "MSG1", "MSG2", "MSG3", "MSG4"};

// carneDeVendas fills its values in this order, with the messages last, so both lists have to
// change together.
const QStringList kCamposVenda = {
    "idVenda", "cdVenda", "cdJazigo", "idContrato", "cdContrato", "Comprador", "dsEndereco", "nmBairro", "nmCidade",
    "Complemento", "dsPontoRef", "nmFilial", "cdTelefones", "cdCNPJ", "cdReferencia", "vlFatura", "dtVencimento",
    "vlDesconto", "dsServicos", "cdNossoNumero", "vlTotal", "cdBarras", "nmRazaoSocial", "nmPlano", "idImagemLogomarca",
    "Logomarca", "Titulo", "Copyright", "MSG1", "MSG2", "MSG3", "MSG4"};

// The contract with its holder, address, branch (with its company, logo and address) and plan, as
// every maintenance coupon reads them; the invoices are joined by the caller.
const char* const kContratoDoCarne =
    "SELECT C.idContrato, C.cdContrato, C.dtInicioManutencao, C.idFilial, P.nmPessoa, FI.nmFilial, "
    "EF.sgEstado AS sgEstadoFilial, FI.cdTelefones, EM.nmRazaoSocial, EM.nmPlano, EM.idImagemLogomarca, "
    "IM.imagem2 AS Logomarca, FI.cdCNPJ, EC.nmLogradouro, C.nnEndereco, EC.nmBairro, C.dsComplementoEndereco, "
    "EC.nmCidade, EC.sgEstado, EC.cdCEP, C.dsPontoRefEndereco, PL.nmPlanoManutencao, F.cdReferencia, "
    "F.dtVencimento, F.vlFatura %1 "
    "FROM qrvContrato C JOIN tbgPessoa P ON P.idPessoa = C.idPessoa JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
    "LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa LEFT JOIN vwEndereco EF ON EF.idLogradouro = FI.idLogradouro "
    "LEFT JOIN tbgImagem IM ON IM.idImagem = EM.idImagemLogomarca LEFT JOIN vwEndereco EC ON EC.idLogradouro = C.idLogradouro "
    "LEFT JOIN qrvPlanoManutencao PL ON PL.idPlanoManutencao = C.idPlanoManutencao ";

// A street's postal code, empty when only its mask was stored.
QString cep(const db::Query& q, const QString& campo) {
    const QString c = q.asString(campo).trimmed();
    return c == QLatin1String("-") ? QString() : c;
}

// Tells two cases apart: a parameter without a row gives a null value, while a row whose text is
// null gives an empty text. When a name has several rows, the one with the lowest idParametro
// wins.
QVariant textoDoParametro(db::Connection& con, const QString& nome) {
    db::Query q(con);
    q.setSql(QStringLiteral("SELECT vlTexto FROM cntParametro WHERE nmParametro = :n ORDER BY idParametro"));
    q.bind(QStringLiteral("n"), nome).open();
    if (q.isEmpty()) return {};
    return q.isNull(QStringLiteral("vlTexto")) ? QVariant(QString()) : QVariant(q.asString(QStringLiteral("vlTexto")));
}

// MSG1 to MSG4 of a coupon. The standard maintenance messages leave MSG1 empty for branch 149; the
// sale booklet's standard messages have no MSG1 (`primeiraPadrao` false).
QVariantList mensagens(db::Connection& con, const MensagensDoCarne& m, bool primeiraPadrao, int idFilial) {
    // Custom messages go out as they stand, so neither the branch nor primeiraPadrao has an effect
    // on them. Only the first four are taken here; carneDeVariosContratos adds the fifth and sixth
    // itself.
    if (!m.padrao) return {m.personalizadas[0], m.personalizadas[1], m.personalizadas[2], m.personalizadas[3]};
    // Starts as an empty text, so a message left out on purpose is empty, whereas one whose
    // parameter has no row is null.
    QVariant msg1 = QString();
    if (primeiraPadrao && idFilial != registros::filiais::kCalventa) msg1 = textoDoParametro(con, QStringLiteral("CARNE.QUORV.MANUT.MSG.01"));
    return {msg1, QString(), textoDoParametro(con, QStringLiteral("CARNE.QUORV.MANUT.MSG.03")),
            textoDoParametro(con, QStringLiteral("CARNE.QUORV.MANUT.MSG.04"))};
}

// Gives a null value for a missing date, so that the column holds null rather than an invalid
// QDate.
QVariant dataOuNulo(const db::Query& q, const QString& campo) {
    const QDate d = q.asDate(campo);
    return d.isValid() ? QVariant(d) : QVariant();
}

// Rows in the booklet's order: year and month of the due date, the reference's month characters, then
// the contract's or sale's code (so a single installment precedes the monthly one of its month).
struct LinhaOrdenada {
    // a leading key the print orders by first (0 when none), year, month, reference's month, code
    std::tuple<qint64, int, int, QString, qint64> chave;
    // One value per column, in the order of the column list handed to ordenadas, which relies on
    // that to find the sheet column by its index.
    QVariantList valores;
};
// With `porFolha`, the column "idGrupoContrato" numbers the sheets of that many rows in this order.
std::shared_ptr<MemoryDataSet> ordenadas(const QStringList& campos, std::vector<LinhaOrdenada> linhas, int porFolha = 0) {
    // Only the keys are compared, and the sort is stable: rows with equal keys stay in the order
    // in which the query returned them.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaOrdenada& a, const LinhaOrdenada& b) { return a.chave < b.chave; });
    auto ds = std::make_shared<MemoryDataSet>(campos);
    const int grupo = campos.indexOf(QStringLiteral("idGrupoContrato"));
    int linha = 0;
    for (LinhaOrdenada& l : linhas) {
        // The numbering has to follow the sort, since a sheet is made of consecutive rows in print
        // order. Integer division forms the groups: with 4 to a sheet, rows 0 to 3 get 0 and row 4
        // gets 1. With porFolha 0, or without the column, nothing is written.
        if (porFolha > 0 && grupo >= 0) l.valores[grupo] = linha++ / porFolha;
        ds->addRow(l.valores);
    }
    return ds;
}

// One maintenance coupon from the current row of `q`, with the codes of `mes` and the value given.
QVariantList linhaDeManutencao(const db::Query& q, const QVariant& idCarne, const QString& cdReferencia,
                               const QDate& vencimento, const Money& valor, const MesDoCodigo& mes,
                               const QVariantList& msgs, const QString& copyright) {
    const QString cdContrato = q.asString(QStringLiteral("cdContrato")).trimmed();
    const QString endereco = q.asString(QStringLiteral("nmLogradouro")).trimmed() + QLatin1Char(' ') +
                             q.asString(QStringLiteral("nnEndereco")).trimmed();
    const QString bairro = q.asString(QStringLiteral("nmBairro")).trimmed() + QStringLiteral(" - ") +
                           q.asString(QStringLiteral("dsComplementoEndereco")).trimmed();
    const QString cidade = q.asString(QStringLiteral("nmCidade")).trimmed() + QStringLiteral(" - ") +
                           q.asString(QStringLiteral("sgEstado")).trimmed() + QStringLiteral(" - ") + cep(q, QStringLiteral("cdCEP"));
    QVariantList v = {
        q.value(QStringLiteral("idContrato")), cdContrato, dataOuNulo(q, QStringLiteral("dtInicioManutencao")),
        q.value(QStringLiteral("idFilial")), idCarne, q.asString(QStringLiteral("nmPessoa")).trimmed(),
        q.asString(QStringLiteral("nmFilial")).trimmed() + QStringLiteral(" - ") + q.asString(QStringLiteral("sgEstadoFilial")).trimmed(),
        q.asString(QStringLiteral("cdTelefones")).trimmed(), q.asString(QStringLiteral("nmRazaoSocial")).trimmed(),
        q.asString(QStringLiteral("nmPlano")).trimmed(), q.value(QStringLiteral("idImagemLogomarca")), q.value(QStringLiteral("Logomarca")),
        q.asString(QStringLiteral("cdCNPJ")).trimmed(), endereco.trimmed(), bairro, cidade,
        q.value(QStringLiteral("dsComplementoEndereco")), q.value(QStringLiteral("dsPontoRefEndereco")),
        q.asString(QStringLiteral("nmPlanoManutencao")).trimmed(), cdReferencia, vencimento, QVariant::fromValue(valor),
        NossoNumeroManutencao(cdContrato, mes), CodigoDeBarrasManutencao(cdContrato, mes),
        TituloDoCarne(q.asInteger(QStringLiteral("idFilial")), false), copyright};
    return v + msgs;
}

// The contract code is bound as a number, so a text such as " 000123 " finds contract 123. An
// empty text or one with letters gives false, and the callers then return an empty result without
// running a query.
bool codigoDoContrato(const QString& texto, qint64& codigo) {
    bool ok = false;
    codigo = texto.trimmed().toLongLong(&ok);
    return ok;
}

// Both limits are taken at midnight. The queries compare with >= for the start and < for the end,
// so an invoice dated on the end day itself is outside the period.
QVariant inicioDe(const PeriodoDoCarne& p) { return QDateTime(p.inicio, QTime(0, 0)); }
QVariant fimDe(const PeriodoDoCarne& p) { return QDateTime(p.fim, QTime(0, 0)); }

}  // namespace

PeriodoDoCarne PeriodoDasReferencias(const QString& refInicial, const QString& refFinal) {
    // The end is moved one month on because it is exclusive. If the final reference resolves to 1
    // March, the period ends before 1 April, and a due date of 31 March still counts whatever its
    // time of day.
    return {PrimeiroDiaDaReferencia(refInicial), PrimeiroDiaDaReferencia(refFinal).addMonths(1)};
}

std::shared_ptr<MemoryDataSet> MontaCarneManutencao(db::Connection& con, const QString& cdContrato,
                                                    const PeriodoDoCarne& periodo, bool apenasParcelaUnica,
                                                    const MensagensDoCarne& mensagensDoCarne, const QString& copyright,
                                                    const db::OpenQuery& abre) {
    qint64 codigo = 0;
    // The empty data set still carries its columns, so the print can look up its fields even when
    // there are no rows.
    if (!codigoDoContrato(cdContrato, codigo)) return std::make_shared<MemoryDataSet>(kCamposManutencao);
    db::Query q(con);
    // The marker in the shared SELECT takes extra columns. That SELECT already names columns of F,
    // so the text added next has to join a source under the alias F, and here FC too because of
    // idCarne.
    q.setSql(QString::fromLatin1(kContratoDoCarne).arg(QStringLiteral(", FC.idCarne")));
    q.add(QStringLiteral("JOIN qrvCarne CA ON CA.idContrato = C.idContrato JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                         "JOIN vwFaturaComAcordoQuorvanel F ON F.idFatura = FC.idFatura "
                         "WHERE F.flExcluida = 0 AND C.cdContrato = :cd AND F.dtVencimento >= :ini AND F.dtVencimento < :fim "
                         "AND F.dtPago IS NULL"));
    // Narrows the print to the one booklet entry that the booklet itself points to as its single
    // installment; the other conditions stay in force.
    if (apenasParcelaUnica) q.add(QStringLiteral("AND FC.idFaturaCarne = CA.idParcelaUnica"));
    q.bind(QStringLiteral("cd"), codigo).bind(QStringLiteral("ini"), inicioDe(periodo)).bind(QStringLiteral("fim"), fimDe(periodo));
    db::openWith(q, abre);
    std::vector<LinhaOrdenada> linhas;
    QVariantList msgs;
    for (; !q.eof(); q.next()) {
        // The parameters are read once, on the first row and with its branch, and reused for the
        // rest. The list has four items after that, so it is not empty again; a print without rows
        // reads no parameters at all.
        if (msgs.isEmpty()) msgs = mensagens(con, mensagensDoCarne, true, q.asInteger(QStringLiteral("idFilial")));
        const QString referencia = q.asString(QStringLiteral("cdReferencia")).trimmed();
        const QDate vencimento = q.asDate(QStringLiteral("dtVencimento"));
        // The leading key is 0 because this print has no grouping above the date. For two invoices
        // due in May 2025 with references "00/2025" and "05/2025", year and month tie and "00"
        // puts the single installment first.
        linhas.push_back({{0, vencimento.year(), vencimento.month(), referencia.left(2), codigo},
                          linhaDeManutencao(q, q.value(QStringLiteral("idCarne")), referencia, vencimento,
                                            q.asMoney(QStringLiteral("vlFatura")), MesDaReferencia(referencia), msgs, copyright)});
    }
    return ordenadas(kCamposManutencao, std::move(linhas));
}

std::shared_ptr<MemoryDataSet> MontaCarneAcordo(db::Connection& con, const QString& cdContrato, int idAcordo,
                                                const PeriodoDoCarne& periodo, const MensagensDoCarne& mensagensDoCarne,
                                                const QString& copyright, const db::OpenQuery& abre) {
    qint64 codigo = 0;
    if (!codigoDoContrato(cdContrato, codigo)) return std::make_shared<MemoryDataSet>(kCamposManutencao);
    db::Query q(con);
    // No extra columns are needed: an agreement's coupon belongs to no single booklet, so its
    // idCarne stays null.
    q.setSql(QString::fromLatin1(kContratoDoCarne).arg(QString()));
    // The order by due date is part of the logic: the loop below sums neighbouring rows with the
    // same date, and unsorted rows would split one date into several coupons. The invoice key only
    // fixes which row of a date comes first.
    q.add(QStringLiteral("JOIN vwFaturaComAcordoQuorvanel F ON F.ID = C.idContrato "
                         "WHERE F.flExcluida = 0 AND F.idAcordo = :a AND C.cdContrato = :cd AND F.dtVencimento >= :ini "
                         "AND F.dtVencimento < :fim AND F.dtPago IS NULL ORDER BY F.dtVencimento, F.idFatura"));
    q.bind(QStringLiteral("a"), idAcordo).bind(QStringLiteral("cd"), codigo);
    q.bind(QStringLiteral("ini"), inicioDe(periodo)).bind(QStringLiteral("fim"), fimDe(periodo));
    db::openWith(q, abre);
    // One coupon per due date, with the sum of that date's invoices.
    auto ds = std::make_shared<MemoryDataSet>(kCamposManutencao);
    QVariantList msgs;
    while (!q.eof()) {
        if (msgs.isEmpty()) msgs = mensagens(con, mensagensDoCarne, true, q.asInteger(QStringLiteral("idFilial")));
        const QDate vencimento = q.asDate(QStringLiteral("dtVencimento"));
        Money soma;
        QVariantList linha;
        // The inner loop moves the query itself and stops at the first row of another date, so the
        // outer loop must not advance it again. Invoices of 100.00 and 50.00 due on the same day
        // give one coupon of 150.00.
        for (; !q.eof() && q.asDate(QStringLiteral("dtVencimento")) == vencimento; q.next()) {
            soma += q.asMoney(QStringLiteral("vlFatura"));
            // The coupon's texts come from the first invoice of the date, while the query still
            // stands on it. The reference is made from the due date, such as "03/2025", and so is
            // the month in the codes. The empty Money holds the place of the sum, which is not
            // known yet.
            if (linha.isEmpty())
                linha = linhaDeManutencao(q, QVariant(), vencimento.toString(QStringLiteral("MM/yyyy")), vencimento, Money(),
                                          MesDoVencimento(vencimento), msgs, copyright);
        }
        // The inner loop runs at least once for each date, because the first row matches its own
        // date, so the list is filled when the sum is written into it.
        linha[kCamposManutencao.indexOf(QStringLiteral("vlFatura"))] = QVariant::fromValue(soma);
        ds->addRow(linha);
    }
    return ds;
}

namespace {

// How the sale coupons of one print are told apart: the booklet of one sale, or the booklets of a
// branch's sales (ordered sale after sale, branch 39 without a title of its own).
enum class VendasDoCarne { UmaVenda, DaFilial };

// The sale coupons of the open invoices that `condicao` selects (aliases V, F, FI, C; its values
// bound from `valores`) due in the period.
std::shared_ptr<MemoryDataSet> carneDeVendas(db::Connection& con, VendasDoCarne tipo, const QString& condicao,
                                             const QVariantMap& valores, const PeriodoDoCarne& periodo,
                                             const MensagensDoCarne& mensagensDoCarne, const QString& copyright,
                                             const db::OpenQuery& abre) {
    db::Query q(con);
    // The contract, person, street and company joins are LEFT joins, so a sale without a contract
    // or without a registered street still gets its coupons, while the branch and invoice joins
    // are required. The text ends in "AND ", so condicao may not be empty, and one with OR at its
    // top level would need parentheses or it would escape the filters before it.
    q.setSql(QStringLiteral(
        "SELECT V.idVenda, V.cdVenda, V.idFilial, J.cdJazigo, C.idContrato, C.cdContrato, PC.nmPessoa AS nmPessoaCompra, "
        "V.nmComprador, PT.nmPessoa AS nmTitular, V.dsEndereco, V.nnEndereco, LV.nmLogradouro AS ruaDaVenda, "
        "LV.nmBairro AS bairroDaVenda, LV.nmCidade AS cidadeDaVenda, LV.sgEstado AS estadoDaVenda, "
        "LC.nmLogradouro AS ruaDoContrato, LC.nmBairro AS bairroDoContrato, LC.nmCidade AS cidadeDoContrato, "
        "LC.sgEstado AS estadoDoContrato, C.nnEndereco AS numeroDoContrato, V.nmBairro AS bairroDigitado, "
        "V.nmCidade AS cidadeDigitada, V.dsComplemento, V.dsPontoRef, C.dsComplementoEndereco, C.dsPontoRefEndereco, "
        "FI.nmFilial, FI.cdTelefones, FI.cdCNPJ, F.cdReferencia, F.vlFatura, F.dtVencimento, TF.cdTipoFatura, "
        "EM.nmRazaoSocial, EM.nmPlano, EM.idImagemLogomarca, IM.imagem2 AS Logomarca "
        "FROM qrvVenda V LEFT JOIN tbgPessoa PC ON PC.idPessoa = V.idPessoaCompra "
        "LEFT JOIN vwEndereco LV ON LV.idLogradouro = V.idLogradouro LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
        "LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo LEFT JOIN tbgPessoa PT ON PT.idPessoa = C.idPessoa "
        "LEFT JOIN vwEndereco LC ON LC.idLogradouro = C.idLogradouro JOIN tbgFilial FI ON FI.idFilial = V.idFilial "
        "JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda JOIN cntFatura F ON F.idFatura = FV.idFatura "
        "LEFT JOIN cntTipoFatura TF ON TF.idTipoFatura = F.idTipoFatura "
        "LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa LEFT JOIN tbgImagem IM ON IM.idImagem = EM.idImagemLogomarca "
        "WHERE F.flExcluida = 0 AND F.dtVencimento >= :ini AND F.dtVencimento < :fim AND F.dtPago IS NULL AND ") +
             condicao);
    // The period is bound after the caller's values, under the names ini and fim; conditions have
    // to use other names for their own values.
    q.bind(valores).bind(QStringLiteral("ini"), inicioDe(periodo)).bind(QStringLiteral("fim"), fimDe(periodo));
    db::openWith(q, abre);
    std::vector<LinhaOrdenada> linhas;
    // Messages and sale items are kept for the length of the print, so the extra queries run once
    // per branch and once per sale, not once per coupon.
    QHash<int, QVariantList> msgsDaFilial;
    QHash<qint64, QString> itensDaVenda;
    for (; !q.eof(); q.next()) {
        const auto texto = [&q](const char* campo) { return q.asString(QString::fromLatin1(campo)).trimmed(); };
        const auto ouEntao = [](const QString& a, const QString& b) { return a.isEmpty() ? b : a; };
        // "rua<sep>número", without the number's part when there is none.
        const auto comNumero = [](const QString& rua, const QString& separador, const QString& numero) {
            return numero.isEmpty() ? rua : rua + separador + numero;
        };
        // Gives an empty text without a city, so that ouEntao can fall back to the next source; a
        // bare " - " would count as filled.
        const auto cidadeUf = [](const QString& cidade, const QString& uf) {
            return cidade.isEmpty() ? QString() : cidade + QStringLiteral(" - ") + uf;
        };
        const int filial = q.asInteger(QStringLiteral("idFilial"));
        if (!msgsDaFilial.contains(filial)) msgsDaFilial.insert(filial, mensagens(con, mensagensDoCarne, false, filial));
        const qint64 idVenda = q.asLargeInt(QStringLiteral("idVenda"));
        if (!itensDaVenda.contains(idVenda)) itensDaVenda.insert(idVenda, registros::contratos::ItensDaVenda(con, idVenda));
        const bool comContrato = !q.isNull(QStringLiteral("idContrato"));
        const QString numero = texto("nnEndereco");
        QString comprador, endereco, bairro, cidade;
        // A sale without a contract prefers what was typed on the sale for street, district and
        // city, and falls back to the registered street. For the buyer it is the other way round:
        // the linked person comes before the typed name. Street "Rua A" with number 10 gives "Rua
        // A , Nº10" when typed and "Rua A" when there is no number.
        if (!comContrato) {
            comprador = ouEntao(texto("nmPessoaCompra"), texto("nmComprador"));
            endereco = !texto("dsEndereco").isEmpty() ? comNumero(texto("dsEndereco"), QStringLiteral(" , Nº"), numero)
                                                      : comNumero(texto("ruaDaVenda"), QStringLiteral(" , Nº "), numero);
            bairro = ouEntao(texto("bairroDigitado"), texto("bairroDaVenda"));
            cidade = ouEntao(texto("cidadeDigitada"), cidadeUf(texto("cidadeDaVenda"), texto("estadoDaVenda")));
        } else {
            // With a contract the typed address and the typed buyer's name are not used: the
            // sale's registered street comes first, then the contract's. Each street goes with the
            // number of its own record, so the sale's number is not attached to the contract's
            // street. Without a linked buyer, the contract's holder is printed.
            comprador = ouEntao(texto("nmPessoaCompra"), texto("nmTitular"));
            endereco = !texto("ruaDaVenda").isEmpty()
                           ? comNumero(texto("ruaDaVenda"), QStringLiteral(", Nº"), numero)
                           : comNumero(texto("ruaDoContrato"), QStringLiteral(", "), texto("numeroDoContrato"));
            bairro = ouEntao(texto("bairroDaVenda"), texto("bairroDoContrato"));
            cidade = ouEntao(cidadeUf(texto("cidadeDaVenda"), texto("estadoDaVenda")),
                             cidadeUf(texto("cidadeDoContrato"), texto("estadoDoContrato")));
        }
        // Not trimmed here, because the bar code takes the reference as stored; the printed column
        // gets the trimmed text.
        const QString referencia = q.asString(QStringLiteral("cdReferencia"));
        const QDate vencimento = q.asDate(QStringLiteral("dtVencimento"));
        const QVariant valor = QVariant::fromValue(q.asMoney(QStringLiteral("vlFatura")));
        const qint64 venda = q.asLargeInt(QStringLiteral("cdVenda"));
        QVariantList v = {
            q.value(QStringLiteral("idVenda")), venda, q.value(QStringLiteral("cdJazigo")), q.value(QStringLiteral("idContrato")),
            q.value(QStringLiteral("cdContrato")), comprador, endereco, bairro, cidade,
            ouEntao(texto("dsComplemento"), texto("dsComplementoEndereco")), ouEntao(texto("dsPontoRef"), texto("dsPontoRefEndereco")),
            texto("nmFilial"), texto("cdTelefones"), texto("cdCNPJ"), referencia.trimmed(), valor,
            vencimento.toString(QStringLiteral("dd/MM/yyyy")), QString(), itensDaVenda.value(idVenda), QString(), valor,
            CodigoDeBarrasVenda(q.value(QStringLiteral("cdTipoFatura")), venda, referencia), texto("nmRazaoSocial"),
            texto("nmPlano"), q.value(QStringLiteral("idImagemLogomarca")), q.value(QStringLiteral("Logomarca")),
            TituloDoCarne(filial, tipo == VendasDoCarne::UmaVenda), copyright};
        // For a branch the sale's key leads, so the coupons of one sale stay together whatever
        // their dates. For one sale it is 0 and the date decides.
        linhas.push_back({{tipo == VendasDoCarne::DaFilial ? idVenda : 0, vencimento.year(), vencimento.month(), referencia.left(2), venda},
                          v + msgsDaFilial.value(filial)});
    }
    return ordenadas(kCamposVenda, std::move(linhas));
}

}  // namespace

std::shared_ptr<MemoryDataSet> MontaCarneVenda(db::Connection& con, qint64 cdVenda, const PeriodoDoCarne& periodo,
                                               const MensagensDoCarne& mensagensDoCarne, const QString& copyright,
                                               const db::OpenQuery& abre) {
    // The sale is looked up by its code, not by idVenda; the placeholder name v has to match the
    // key in the map.
    return carneDeVendas(con, VendasDoCarne::UmaVenda, QStringLiteral("V.cdVenda = :v"), {{QStringLiteral("v"), cdVenda}},
                         periodo, mensagensDoCarne, copyright, abre);
}

std::shared_ptr<MemoryDataSet> MontaCarneVendaDaFilial(db::Connection& con, const FiltroDasVendas& filtro,
                                                       const PeriodoDoCarne& periodo, const QString& copyright,
                                                       const db::OpenQuery& abre) {
    QVariantMap valores;
    // CondicaoDasVendas fills valores while the arguments are evaluated. carneDeVendas takes the
    // map by reference and reads it only in its body, so it sees the filled map whichever argument
    // is evaluated first. The messages are default-built, as this print has no choice of its own
    // for them.
    return carneDeVendas(con, VendasDoCarne::DaFilial, CondicaoDasVendas(filtro, valores), valores, periodo, MensagensDoCarne(),
                         copyright, abre);
}

namespace {

// The coupons of several contracts whose booklet invoices `condicao` selects (aliases C, CA, FC, F;
// its values bound from `valores`): the maintenance coupon's columns plus MSG5 and MSG6,
// idGrupoContrato, qtAdicionais, qtdFaturas (the open plan invoices due in `periodoDasFaturas`;
// null without one) and cdJazigo, in sheets of `porFolha`.
std::shared_ptr<MemoryDataSet> carneDeVariosContratos(db::Connection& con, const QString& condicao, const QVariantMap& valores,
                                                      const PeriodoDoCarne* periodoDasFaturas,
                                                      const MensagensDoCarne& mensagensDoCarne, const QString& copyright,
                                                      int porFolha, const db::OpenQuery& abre,
                                                      const std::function<void(const db::Query&)>& antesDeAbrir = {}) {
    // The added columns start with two more messages, so the message list of this builder must
    // have six entries before the remaining values are appended.
    const QStringList campos =
        kCamposManutencao + QStringList{"MSG5", "MSG6", "idGrupoContrato", "qtAdicionais", "qtdFaturas", "cdJazigo"};
    db::Query q(con);
    // The count is a subquery per contract, independent of condicao, so it can cover more invoices
    // than the print shows. Without a period the column is still selected as NULL, which lets the
    // reading code stay the same for both cases.
    const QString qtdFaturas = periodoDasFaturas
                                   ? QStringLiteral("(SELECT COUNT(*) FROM qrvCarne CA2 "
                                                    "JOIN qrvFaturaCarne FC2 ON FC2.idCarne = CA2.idCarne "
                                                    "JOIN cntFatura F2 ON F2.idFatura = FC2.idFatura "
                                                    "WHERE CA2.idContrato = C.idContrato AND F2.flPlano = 1 "
                                                    "AND F2.flExcluida = 0 AND F2.dtPago IS NULL "
                                                    "AND F2.dtVencimento >= :ini2 AND F2.dtVencimento < :fim2)")
                                   : QStringLiteral("NULL");
    q.setSql(QString::fromLatin1(kContratoDoCarne)
                 .arg(QStringLiteral(", FC.idCarne, (SELECT COUNT(*) FROM cntDependente D WHERE D.idContrato = C.idContrato "
                                     "AND D.flAdicional = 1) AS qtAdicionais, ") +
                      qtdFaturas + QStringLiteral(" AS qtdFaturas, J.cdJazigo AS cdDoJazigo, J.cdSetor, J.cdQuadra")));
    // The lot join comes first and depends only on C, which the shared SELECT already provides.
    // condicao ends the statement and therefore has to bring its own tests for deletion, payment
    // and period.
    q.add(QLatin1String(kPrimeiroJazigoDoContrato) +
          QStringLiteral("JOIN qrvCarne CA ON CA.idContrato = C.idContrato JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                         "JOIN vwFaturaComAcordoQuorvanel F ON F.idFatura = FC.idFatura WHERE ") + condicao);
    q.bind(valores);
    // These names exist in the SQL only when the counting subquery does, so they are bound under
    // the same test. They differ from ini and fim, which a caller may already have placed in
    // valores.
    if (periodoDasFaturas) q.bind(QStringLiteral("ini2"), inicioDe(*periodoDasFaturas)).bind(QStringLiteral("fim2"), fimDe(*periodoDasFaturas));
    // The callback runs after the last bind, so it sees the complete SQL with its values, and
    // before the query reaches the database.
    if (antesDeAbrir) antesDeAbrir(q);
    db::openWith(q, abre);
    std::vector<LinhaOrdenada> linhas;
    QHash<int, QVariantList> msgsDaFilial;
    for (; !q.eof(); q.next()) {
        const int filial = q.asInteger(QStringLiteral("idFilial"));
        if (!msgsDaFilial.contains(filial)) {
            QVariantList m = mensagens(con, mensagensDoCarne, true, filial);
            // Either branch brings the list to six entries. Leaving the two empty texts out would
            // shift the sheet number and the columns after it to the left.
            if (mensagensDoCarne.padrao) m << QString() << QString();
            else m << mensagensDoCarne.personalizadas[4] << mensagensDoCarne.personalizadas[5];
            msgsDaFilial.insert(filial, m);
        }
        const QString referencia = q.asString(QStringLiteral("cdReferencia")).trimmed();
        const QDate vencimento = q.asDate(QStringLiteral("dtVencimento"));
        const qint64 codigo = q.asLargeInt(QStringLiteral("cdContrato"));
        QVariantList v = linhaDeManutencao(q, q.value(QStringLiteral("idCarne")), referencia, vencimento,
                                           q.asMoney(QStringLiteral("vlFatura")), MesDaReferencia(referencia),
                                           msgsDaFilial.value(filial), copyright);
        // The null holds the place of idGrupoContrato: the sheet is unknown until the rows are
        // sorted, and ordenadas writes it then. With porFolha 0 it stays null.
        v << QVariant() << q.asInteger(QStringLiteral("qtAdicionais")) << q.value(QStringLiteral("qtdFaturas"))
          << TextoDoJazigo(q.value(QStringLiteral("cdDoJazigo")), q.asString(QStringLiteral("cdSetor")),
                           q.asString(QStringLiteral("cdQuadra")));
        linhas.push_back({{0, vencimento.year(), vencimento.month(), referencia.left(2), codigo}, v});
    }
    return ordenadas(campos, std::move(linhas), porFolha);
}

}  // namespace

// Taking the lowest lot key joins at most one lot key to a contract, so a contract with several
// lots does not repeat its coupons through them; the LEFT join keeps contracts without a lot. The
// text expects the alias C and ends in a blank, because more SQL is appended directly to it.
const char* const kPrimeiroJazigoDoContrato =
    "LEFT JOIN vwJazigo J ON J.idJazigo = (SELECT MIN(J2.idJazigo) FROM qrvJazigo J2 WHERE J2.idContrato = C.idContrato) ";

// Lot 12 in sector A, block 3 gives "Cd.12 S: A Q: 3". Without a lot the result is null, so the
// labels are not printed on their own.
QVariant TextoDoJazigo(const QVariant& cdJazigo, const QString& cdSetor, const QString& cdQuadra) {
    if (cdJazigo.isNull()) return {};
    return QStringLiteral("Cd.") + cdJazigo.toString().trimmed() + QStringLiteral(" S: ") + cdSetor.trimmed() +
           QStringLiteral(" Q: ") + cdQuadra.trimmed();
}

std::shared_ptr<MemoryDataSet> MontaCarneDeContratos(db::Connection& con, const QList<qint64>& codigos,
                                                     const PeriodoDoCarne& periodo, bool apenasParcelaUnica,
                                                     const MensagensDoCarne& mensagensDoCarne, const QString& copyright,
                                                     int porFolha, const db::OpenQuery& abre) {
    QVariantMap valores{{QStringLiteral("ini"), inicioDe(periodo)}, {QStringLiteral("fim"), fimDe(periodo)}};
    const QString marcas = db::keyPlaceholders(QStringLiteral("cd"), codigos, valores);
    // An empty IN list is not valid SQL, so without codes the list becomes IN (NULL), which
    // matches no contract. The print then has no rows, and the statement can still run.
    QString condicao = QStringLiteral("F.flExcluida = 0 AND C.cdContrato IN (%1) AND F.dtVencimento >= :ini "
                                      "AND F.dtVencimento < :fim AND F.dtPago IS NULL")
                           .arg(codigos.isEmpty() ? QStringLiteral("NULL") : marcas);
    // This narrows the coupons only. The qtdFaturas column still counts the contract's open plan
    // invoices in the whole period, since its subquery does not see this condition.
    if (apenasParcelaUnica) condicao += QStringLiteral(" AND FC.idFaturaCarne = CA.idParcelaUnica");
    return carneDeVariosContratos(con, condicao, valores, &periodo, mensagensDoCarne, copyright, porFolha, abre);
}

namespace {

// " AND <coluna> IN (:p0, :p1, ...)" with each key bound under its own name; nothing without keys.
QString entreAsChaves(const QString& coluna, const QString& prefixo, const QList<qint64>& chaves, QVariantMap& valores) {
    // Here no keys means no filter, whereas MontaCarneDeContratos treats an empty list as no rows.
    // Calls that share one map need different prefixes, or the keys of one list would overwrite
    // those of another.
    if (chaves.isEmpty()) return {};
    return QStringLiteral(" AND %1 IN (%2)").arg(coluna, db::keyPlaceholders(prefixo, chaves, valores));
}

}  // namespace

QString CondicaoDasVendas(const FiltroDasVendas& filtro, QVariantMap& valores) {
    valores.insert(QStringLiteral("filialDaVenda"), filtro.idFilial);
    QString condicao = QStringLiteral("V.idFilial = :filialDaVenda");
    // EXISTS rather than a join: a sale that holds two of the chosen items still appears once, so
    // its coupons are not doubled.
    if (!filtro.idItens.isEmpty())
        condicao += QStringLiteral(" AND EXISTS (SELECT 1 FROM qrvItemVenda IVF WHERE IVF.idVenda = V.idVenda") +
                    entreAsChaves(QStringLiteral("IVF.idItem"), QStringLiteral("itemDaVenda"), filtro.idItens, valores) +
                    QLatin1Char(')');
    condicao += entreAsChaves(QStringLiteral("V.idStatusAdimplencia"), QStringLiteral("statusDaVenda"),
                              filtro.idStatusAdimplencia, valores);
    return condicao;
}

// Puts "00" where a monthly reference has its month: 2025 gives "00/2025". The year is padded to
// four digits to keep the length of a stored reference.
QString ReferenciaDaParcelaUnica(int ano) { return QStringLiteral("00/%1").arg(ano, 4, 10, QLatin1Char('0')); }

QString CondicaoDaParcelaUnica(const FiltroDaParcelaUnica& filtro, QVariantMap& valores) {
    QString condicao;
    // A branch above 0 selects that branch alone; 0 or less widens the search to the branches of
    // the activity tested below. The plan works alike: 0 or less adds no test.
    if (filtro.idFilial > 0) {
        condicao = QStringLiteral("C.idFilial = :filialDaUnica");
        valores.insert(QStringLiteral("filialDaUnica"), filtro.idFilial);
    } else {
        condicao = QStringLiteral("C.idFilial IN (SELECT FR.idFilial FROM tbgFilial FR WHERE FR.idRamoDeAtividade = 2)");
    }
    if (filtro.idPlano > 0) {
        condicao += QStringLiteral(" AND C.idPlanoManutencao = :planoDaUnica");
        valores.insert(QStringLiteral("planoDaUnica"), filtro.idPlano);
    }
    // The contract must have a booklet with a single installment and an invoice of the filter's
    // year that carries a paid value. Any value that is not null passes, even 0. EXISTS keeps the
    // contract from repeating when several invoices match.
    condicao += QStringLiteral(" AND EXISTS (SELECT 1 FROM qrvCarne CAP JOIN qrvFaturaCarne FCP ON FCP.idCarne = CAP.idCarne "
                               "JOIN cntFatura FP ON FP.idFatura = FCP.idFatura WHERE CAP.idContrato = C.idContrato "
                               "AND CAP.idParcelaUnica IS NOT NULL AND FP.cdReferencia = :unicaPaga AND FP.vlPago IS NOT NULL)");
    valores.insert(QStringLiteral("unicaPaga"), ReferenciaDaParcelaUnica(filtro.ano));
    return condicao;
}

std::shared_ptr<MemoryDataSet> MontaParcelaUnicaCarne(db::Connection& con, const FiltroDaParcelaUnica& filtro,
                                                      const QString& copyright,
                                                      const std::function<void(const db::Query&)>& antesDeAbrir,
                                                      const db::OpenQuery& abre) {
    // The filter's year is the one already paid, and the print is for the year after: with ano
    // 2025, contracts that paid "00/2025" get the coupon of "00/2026".
    QVariantMap valores{{QStringLiteral("unicaImpressa"), ReferenciaDaParcelaUnica(filtro.ano + 1)}};
    // This call also adds its own values to the map, so it has to come before the map is handed to
    // the builder below. The unpaid test looks at vlPago here, not at the payment date as the
    // other maintenance prints do.
    const QString condicao = QStringLiteral("F.flExcluida = 0 AND F.cdReferencia = :unicaImpressa "
                                            "AND FC.idFaturaCarne = CA.idParcelaUnica AND F.vlPago IS NULL "
                                            "AND C.flViaBoleto = 0 AND ") +
                             CondicaoDaParcelaUnica(filtro, valores);
    // A null period turns the invoice count into NULL. Rows are numbered four to a sheet inside
    // the builder, and the columns are removed afterwards, so the sheet numbers remain valid.
    const auto todas = carneDeVariosContratos(con, condicao, valores, nullptr, MensagensDoCarne(), copyright, 4, abre, antesDeAbrir);
    // The coupon of the single installment carries no logo picture and no count of invoices.
    QStringList campos = todas->fieldNames();
    campos.removeAll(QStringLiteral("Logomarca"));
    campos.removeAll(QStringLiteral("qtdFaturas"));
    auto ds = std::make_shared<MemoryDataSet>(campos);
    QList<int> colunas;
    // Dropping columns shifts the ones behind them, so the old position of each remaining column
    // is looked up by name before the rows are copied. The copy keeps the order of the rows, on
    // which the sheet numbers depend.
    for (const QString& c : campos) colunas << todas->fieldIndex(c);
    for (int linha = 0; linha < todas->rowCount(); ++linha) {
        QVariantList v;
        for (int c : colunas) v << todas->value(linha, c);
        ds->addRow(v);
    }
    return ds;
}

QList<qint64> ContratosInexistentes(db::Connection& con, const QList<qint64>& codigos) {
    QList<qint64> faltam;
    // Runs one query per code and keeps the order of the input; a missing code that was given
    // twice is reported twice.
    for (qint64 codigo : codigos) {
        db::Query q(con);
        q.setSql(QStringLiteral("SELECT idContrato FROM qrvContrato WHERE cdContrato = :cd"));
        q.bind(QStringLiteral("cd"), codigo).open();
        if (q.isEmpty()) faltam << codigo;
    }
    return faltam;
}

int FolhasDoCarne(db::Connection& con, qint64 cdContrato, const PeriodoDoCarne& periodo) {
    db::Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM vwQtdFaturasQrvContrato WHERE cdContrato = :cd "
                            "AND dtVencimento >= :ini AND dtVencimento < :fim"));
    q.bind(QStringLiteral("cd"), cdContrato).bind(QStringLiteral("ini"), inicioDe(periodo)).bind(QStringLiteral("fim"), fimDe(periodo));
    q.open();
    // COUNT without grouping returns one row even when nothing matches, so the value can be read
    // without testing for an empty result.
    return q.value(0).toInt();
}

int FaturasImpressasNaGrafica(db::Connection& con, const QString& cdContrato, const PeriodoDoCarne& periodo) {
    qint64 codigo = 0;
    // A text that is not a whole number cannot name a contract here, so the count is 0 and the
    // database is not asked.
    if (!codigoDoContrato(cdContrato, codigo)) return 0;
    db::Query q(con);
    // Counts the contract's booklet invoices that are linked to a file and not deleted. Payment is
    // not tested, so paid invoices of the period count as well.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM qrvContrato C JOIN qrvCarne CA ON CA.idContrato = C.idContrato "
                            "JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne JOIN cntFatura F ON F.idFatura = FC.idFatura "
                            "WHERE C.cdContrato = :cd AND F.idArquivo IS NOT NULL AND F.flExcluida = 0 "
                            "AND F.dtVencimento >= :ini AND F.dtVencimento < :fim"));
    q.bind(QStringLiteral("cd"), codigo).bind(QStringLiteral("ini"), inicioDe(periodo)).bind(QStringLiteral("fim"), fimDe(periodo));
    q.open();
    return q.value(0).toInt();
}

}  // namespace qrv::faturas
