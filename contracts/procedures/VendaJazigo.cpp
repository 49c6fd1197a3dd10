// The plot sale from the contract: spGeraVendaJazigo (the sale, its item, its entry and installment
// invoices with their links), SPIcomComissao (the commercial program's commission of a sale),
// SPIqrvComissaoJazigo (the plot-sale commission with the referral award), the promotional plan's
// migration SPUMigracaoJazigoParticularAssociado2 and the discount releases SPIqrvLiberaDescontoVenda2.
// Each writes inside the caller's transaction.
#include "contracts/CalculoDaVendaJazigo.h"
#include "contracts/ParcelamentoDaVenda.h"
#include "records/cntFatura.h"
#include "records/comComissao.h"
#include "records/qrvContrato.h"
#include "records/qrvItemVenda.h"
#include "records/qrvVenda.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

constexpr int kTipoFaturaJazigo = 11;
constexpr int kItemJazigoPromocional = 84;

QVariant ouNulo(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant dinheiroOuNulo(const ProcCall& c, const char* nome) {
    return c.isNull(QLatin1String(nome)) ? QVariant() : QVariant::fromValue(c.money(QLatin1String(nome)));
}

// A key given as 0 or less is none.
QVariant chaveOuNula(const ProcCall& c, const char* nome) {
    return c.integer(QLatin1String(nome)) > 0 ? c.value(QLatin1String(nome)) : QVariant();
}

// One plot-sale invoice of the sale, its change copy and its link row; returns the invoice's key.
int GravaFaturaDaVenda(ProcCall& c, qint64 idVenda, const QString& referencia, const QDate& vencimento,
                       const qrv::Money& valor, const QVariant& desconto) {
    const int idFatura = qrv::registros::faturas::InsereFatura(c.con,
                                                    qrv::registros::faturas::NovaFatura()
                                                        .define("cdReferencia", referencia)
                                                        .define("dtVencimento", vencimento)
                                                        .define("vlFatura", QVariant::fromValue(valor))
                                                        .define("vlDesconto", desconto)
                                                        .define("flPlano", 0)
                                                        .define("idTipoFatura", kTipoFaturaJazigo),
                                                    c.str("@nmLoginConectado"));
    qrv::registros::vendas::VinculaFaturaVenda(c.con, idFatura, idVenda, c.value("@idFormaPagamento"), QVariant());
    return idFatura;
}

// What the sale needs: an existing contract and item, installments of a value above 0 with a first
// due date, an entry above 0 with its due date when there is one, a sale date and no negative value.
bool VendaValida(ProcCall& c) {
    if (!qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato"))) return false;
    Query item(c.con);
    item.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qrvItem WHERE idItem = :i"));
    item.bind(QStringLiteral("i"), c.value("@idItem")).open();
    if (item.asInteger(QStringLiteral("n")) == 0) return false;
    const qrv::Money zero;
    if (c.isNull("@dtVenda") || c.integer("@qtFaturas") < 0) return false;
    if (c.integer("@qtFaturas") > 0 && (c.money("@vlParcela") <= zero || c.isNull("@dtVencimento"))) return false;
    if (c.flag("@comEntrada") && (c.money("@vlEntrada") <= zero || c.isNull("@dtVencimentoEntrada"))) return false;
    if (c.integer("@qtFaturas") == 0 && !c.flag("@comEntrada")) return false;
    for (const char* v : {"@vlEntrada", "@vlParcela", "@vlParcelaDesconto", "@vlItem", "@vlDesconto"})
        if (c.money(QLatin1String(v)).isNegative()) return false;
    return true;
}

QRV_PROCEDURE("spGeraVendaJazigo",
              {{"@idVenda", Int, Out},
               {"@idPessoa", Int},
               {"@idLogradouro", Int},
               {"@comEntrada", Bool},
               {"@qtFaturas", Int},
               {"@idFatura", Int, InOut},
               {"@vlEntrada", Money},
               {"@vlParcela", Money},
               {"@vlParcelaDesconto", Money},
               {"@cdVenda", Int, InOut},
               {"@dtVenda", DateTime},
               {"@dsObservacao", Str, In, 240},
               {"@idContrato", Int},
               {"@idFilial", Int},
               {"@idUsuarioVende", Int},
               {"@idFormaPagamento", Int},
               {"@dtVencimento", DateTime},
               {"@dtVencimentoEntrada", DateTime},
               {"@nmLoginConectado", Str, In, 20},
               {"@idItem", Int},
               {"@vlItem", Money},
               {"@vlDesconto", Money},
               {"@nnEndereco", Str, In, 10},
               {"@dsComplemento", Str, In, 250},
               {"@idFuncionario", Int},
               {"@dsPontoRef", Str, In, 80},
               {"@idParcelamento", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the contract's plot sale (active, numbered by its key) with its one item at @vlItem less
    // @vlDesconto, the entry invoice ("000", due @dtVencimentoEntrada) when @comEntrada, and
    // @qtFaturas monthly installments ("001", ...) from @dtVencimento, each with @vlParcelaDesconto as
    // its on-time discount; all type 11, linked to the sale with the payment form. Re-checks the
    // contract, the item and the values (VendaValida): @Retorno -1 and nothing written when refused;
    // raises with its message a discount above @vlItem or more installments than a plot sale holds.
    // Returns the sale in @idVenda, @cdVenda and @Retorno, the first invoice in @idFatura.
    if (!VendaValida(c)) return c.setOutput("@Retorno", -1);
    if (const auto recusa = qrv::contratos::RecusaDaVenda(c.integer("@qtFaturas"), c.money("@vlItem"),
                                                            c.money("@vlDesconto")))
        throw qrv::db::DbError(*recusa);
    // The sale through the sale's record; a salesman, a street or an option of 0 is none, and the
    // payment standing stays empty.
    const qint64 idVenda = qrv::registros::vendas::InsereVenda(c.con,
                                                    qrv::registros::vendas::NovaVenda()
                                                        .define("dtVenda", c.value("@dtVenda"))
                                                        .define("dsObservacoes", ouNulo(c.str("@dsObservacao")))
                                                        .define("idContrato", c.value("@idContrato"))
                                                        .define("idFilial", c.value("@idFilial"))
                                                        .define("idPessoaCompra", c.value("@idPessoa"))
                                                        .define("idLogradouro", chaveOuNula(c, "@idLogradouro"))
                                                        .define("nnEndereco", ouNulo(c.str("@nnEndereco")))
                                                        .define("dsComplemento", ouNulo(c.str("@dsComplemento")))
                                                        .define("dsPontoRef", ouNulo(c.str("@dsPontoRef")))
                                                        .define("idFuncionario", chaveOuNula(c, "@idFuncionario"))
                                                        .define("flViaBoleto", 0)
                                                        .define("idParcelamento", chaveOuNula(c, "@idParcelamento")),
                                                    c.value("@idUsuarioVende"), false);
    qrv::registros::vendas::InsereItemDaVenda(c.con, qrv::registros::vendas::NovoItemDaVenda()
                                              .define("idVenda", idVenda)
                                              .define("idItem", c.value("@idItem"))
                                              .define("qtItem", 1)
                                              .define("vlItem", QVariant::fromValue(c.money("@vlItem")))
                                              .define("vlDesconto", dinheiroOuNulo(c, "@vlDesconto")));

    int primeira = 0;
    if (c.flag("@comEntrada"))
        primeira = GravaFaturaDaVenda(c, idVenda, qrv::contratos::ReferenciaDaParcela(0), c.dateTime("@dtVencimentoEntrada").date(),
                                      c.money("@vlEntrada"), {});
    const QDate vencimento = c.dateTime("@dtVencimento").date();
    for (int k = 0; k < c.integer("@qtFaturas"); ++k) {
        const int id = GravaFaturaDaVenda(c, idVenda, qrv::contratos::ReferenciaDaParcela(k + 1),
                                          vencimento.addMonths(k), c.money("@vlParcela"),
                                          dinheiroOuNulo(c, "@vlParcelaDesconto"));
        if (primeira == 0) primeira = id;
    }
    c.setOutput("@idVenda", idVenda);
    c.setOutput("@cdVenda", idVenda);
    c.setOutput("@idFatura", primeira);
    c.setOutput("@Retorno", idVenda);
});

QRV_PROCEDURE("SPIcomComissao",
              [] {
                  qrv::db::Signature s{{"@idComissao", Int, InOut}};
                  for (const auto& p : qrv::registros::comissao::ParametrosDaComissao()) s.push_back(p);
                  s.push_back({"@Retorno", Int, InOut});
                  return s;
              }(),
              [](ProcCall& c) {
    // Writes one commercial commission row of a sale, dated now. Refuses (@Retorno -1) a row without
    // salesman or without service, and a second row for the same plot sale; else returns the key.
    if (c.integer("@idFuncionario") < 1 || c.isNull("@idServico")) return c.setOutput("@Retorno", -1);
    if (!c.isNull("@idVendaJazigo")) {
        Query existe(c.con);
        existe.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM comComissao WHERE idVendaJazigo = :v"));
        existe.bind(QStringLiteral("v"), c.value("@idVendaJazigo")).open();
        if (existe.asInteger(QStringLiteral("n")) > 0) return c.setOutput("@Retorno", -1);
    }
    const int id = qrv::registros::comissao::InsereComissao(c);
    c.setOutput("@idComissao", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPIqrvComissaoJazigo",
              {{"@idComissao", Int, Out},
               {"@idVenda", Int},
               {"@idItem", Int},
               {"@vlComissao", Money},
               {"@dtVenda", DateTime},
               {"@idFuncionario", Int},
               {"@vlVenda", Money},
               {"@QtdParcela", Int},
               {"@idUsuarioRegistro", Int},
               {"@idFilial", Int},
               {"@flIndicacao", Bool},
               {"@cdCPFIndicador", Str, In, 11},
               {"@nmIndicador", Str, In, 150},
               {"@vlPremiacaoIndicador", Money},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the plot-sale commission row of sale @idVenda. Refuses (@Retorno -1) a missing sale, a
    // negative commission, and a referral without the referrer's name; else returns the key.
    Query venda(c.con);
    venda.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qrvVenda WHERE idVenda = :v"));
    venda.bind(QStringLiteral("v"), c.value("@idVenda")).open();
    if (venda.asInteger(QStringLiteral("n")) == 0 || c.money("@vlComissao").isNegative() ||
        (c.flag("@flIndicacao") && c.str("@nmIndicador").trimmed().isEmpty()))
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO qrvComissaoJazigo (idVenda, idItem, vlComissao, dtVenda, idFuncionario, vlVenda, QtdParcela, "
        "idUsuarioRegistro, idFilial, flIndicacao, cdCPFIndicador, nmIndicador, vlPremiacaoIndicador) "
        "VALUES (:v, :i, :c, :dt, :func, :vv, :qt, :u, :f, :ind, :cpf, :nome, :premio) RETURNING idComissao"));
    q.bind({{QStringLiteral("v"), c.value("@idVenda")},
            {QStringLiteral("i"), c.value("@idItem")},
            {QStringLiteral("c"), dinheiroOuNulo(c, "@vlComissao")},
            {QStringLiteral("dt"), c.value("@dtVenda")},
            {QStringLiteral("func"), c.integer("@idFuncionario") > 0 ? c.value("@idFuncionario") : QVariant()},
            {QStringLiteral("vv"), dinheiroOuNulo(c, "@vlVenda")},
            {QStringLiteral("qt"), c.value("@QtdParcela")},
            {QStringLiteral("u"), c.value("@idUsuarioRegistro")},
            {QStringLiteral("f"), c.value("@idFilial")},
            {QStringLiteral("ind"), c.flag("@flIndicacao") ? 1 : 0},
            {QStringLiteral("cpf"), ouNulo(c.str("@cdCPFIndicador"))},
            {QStringLiteral("nome"), ouNulo(c.str("@nmIndicador"))},
            {QStringLiteral("premio"), dinheiroOuNulo(c, "@vlPremiacaoIndicador")}});
    q.open();
    const int id = q.asInteger(QStringLiteral("idComissao"));
    c.setOutput("@idComissao", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUMigracaoJazigoParticularAssociado2",
              {{"@idVenda", Int},
               {"@idContrato", Int},
               {"@vlDesconto", Money},
               {"@nmLoginConectado", Str, In, 20},
               {"@idTipoContrato", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Moves the contract's promotional plot sale to the other condition (@idTipoContrato 1 private
    // to member, 2 member to private): every open installment of the sale (unpaid, not deleted) takes
    // @vlDesconto as its on-time discount, with its change copy. Refuses (@Retorno -1) a direction
    // other than 1 or 2, a negative discount, or a sale that is not the contract's promotional sale.
    const int tipo = c.integer("@idTipoContrato");
    Query venda(c.con);
    venda.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qrvVenda V JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                                "WHERE V.idVenda = :v AND V.idContrato = :c AND IV.idItem = :i"));
    venda.bind(QStringLiteral("v"), c.value("@idVenda"))
        .bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("i"), kItemJazigoPromocional)
        .open();
    if ((tipo != 1 && tipo != 2) || c.money("@vlDesconto").isNegative() || venda.asInteger(QStringLiteral("n")) == 0)
        return c.setOutput("@Retorno", -1);
    const QString abertas = QStringLiteral(
        "idFatura IN (SELECT FV.idFatura FROM qrvFaturaVenda FV WHERE FV.idVenda = :v) "
        "AND dtPago IS NULL AND flExcluida = 0 AND idTipoFatura = 11 AND cdReferencia <> '000'");
    Query abertasDaVenda(c.con);
    abertasDaVenda.setSql(QStringLiteral("SELECT idFatura FROM cntFatura WHERE ") + abertas);
    abertasDaVenda.bind(QStringLiteral("v"), c.value("@idVenda")).open();
    QList<int> alteradas;
    for (; !abertasDaVenda.eof(); abertasDaVenda.next()) alteradas << abertasDaVenda.asInteger(QStringLiteral("idFatura"));
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET vlDesconto = :d WHERE ") + abertas);
    u.bind(QStringLiteral("d"), QVariant::fromValue(c.money("@vlDesconto"))).bind(QStringLiteral("v"), c.value("@idVenda")).exec();
    qrv::registros::faturas::GravaCopiaDasFaturas(c.con, alteradas, QStringLiteral("U"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIqrvLiberaDescontoVenda2",
              {{"@idRegistro", Int, Out},
               {"@idContrato", Int},
               {"@idUsuarioCadastro", Int},
               {"@flPercentual", Bool},
               {"@prDesconto", Money},
               {"@vlDesconto", Money},
               {"@flLiberaEntrada", Bool},
               {"@idVenda", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes a release for the contract's plot sale, dated now: a discount (a percentage up to 100
    // or a value, above 0) and/or the entry due date. Refuses (@Retorno -1) a missing contract, a
    // sale of another contract, a release of nothing and an out-of-range discount; else returns the key.
    const qrv::Money zero;
    const bool percentual = c.flag("@flPercentual");
    const qrv::Money desconto = percentual ? c.money("@prDesconto") : c.money("@vlDesconto");
    const bool temDesconto = desconto > zero;
    if (!qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato")) || desconto.isNegative() ||
        (percentual && desconto > qrv::Money::fromInt(100)) || (!temDesconto && !c.flag("@flLiberaEntrada")))
        return c.setOutput("@Retorno", -1);
    // A release given for a sale must be for a sale of that contract.
    if (c.integer("@idVenda") > 0) {
        Query venda(c.con);
        venda.setSql(QStringLiteral("SELECT 1 FROM qrvVenda WHERE idVenda = :v AND idContrato = :c"));
        venda.bind(QStringLiteral("v"), c.value("@idVenda")).bind(QStringLiteral("c"), c.value("@idContrato")).open();
        if (venda.isEmpty()) return c.setOutput("@Retorno", -1);
    }
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvLiberaDescontoVenda (idContrato, idVenda, idUsuarioCadastro, dtCadastro, "
                            "flPercentual, prDesconto, vlDesconto, flLiberaEntrada) "
                            "VALUES (:c, :v, :u, GETDATE(), :p, :pr, :vl, :e) RETURNING idRegistro"));
    q.bind({{QStringLiteral("c"), c.value("@idContrato")},
            {QStringLiteral("v"), c.value("@idVenda")},
            {QStringLiteral("u"), c.value("@idUsuarioCadastro")},
            {QStringLiteral("p"), percentual ? 1 : 0},
            {QStringLiteral("pr"), dinheiroOuNulo(c, "@prDesconto")},
            {QStringLiteral("vl"), dinheiroOuNulo(c, "@vlDesconto")},
            {QStringLiteral("e"), c.flag("@flLiberaEntrada") ? 1 : 0}});
    q.open();
    const int id = q.asInteger(QStringLiteral("idRegistro"));
    c.setOutput("@idRegistro", id);
    c.setOutput("@Retorno", id);
});

}  // namespace
