// SPIqrvVenda2, SPUqrvVenda2, SPDqrvVenda, SPUCancelaVenda, SPUqrvVenda_idParcelamento: the sale
// record (qrvVenda). SPIqrvItemVenda2, SPDqrvItemVenda: its items (qrvItemVenda).
// SPIestMovimento_VendaQuorvanel: the stock exit of a sold item (estMovimento, vwItemLocal).
// SPIqrvComissaoJazigoGeracaoManual: the
// salesman's plot commission (qrvComissaoJazigo).
#include "records/Coluna.h"
#include "records/qrvItemVenda.h"
#include "records/qrvVenda.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QStringList>

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::db::Signature;
using namespace qrv::db::sig;
using qrv::registros::ExisteLinha;

namespace {

using qrv::registros::vendas::ColunasDaVenda;

Signature assinatura(bool inclusao) {
    Signature s{{"@idVenda", Int, inclusao ? Out : In}, {"@cdVenda", Int}};
    qrv::registros::AcrescentaParametros(s, qrv::registros::vendas::kColunasAntesDoVendedor);
    if (inclusao) s.push_back({QStringLiteral("@idUsuarioVende"), Int});
    qrv::registros::AcrescentaParametros(s, qrv::registros::vendas::kColunasDepoisDoVendedor);
    s.push_back({QStringLiteral("@Retorno"), Int, Out});
    return s;
}

// A sale needs its date, a branch, a buyer and a street that exist, and a contract that exists
// when one is named.
bool vendaValida(ProcCall& c) {
    if (c.isNull("@dtVenda")) return false;
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM tbgFilial WHERE idFilial = :id"), c.value("@idFilial"))) return false;
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM tbgPessoa WHERE idPessoa = :id"), c.value("@idPessoa"))) return false;
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM tbgLogradouro WHERE idLogradouro = :id"), c.value("@idLogradouro")))
        return false;
    return c.isNull("@idContrato") ||
           ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvContrato WHERE idContrato = :id"), c.value("@idContrato"));
}

QRV_PROCEDURE("SPIqrvVenda2", assinatura(true), [](ProcCall& c) {
    // Writes a new sale, active (status 2) and with the first payment standing; its number is its
    // key. Re-checks date, branch, buyer, street and contract. Returns the key in @idVenda and
    // @Retorno (-1: refused, nothing written).
    if (!vendaValida(c)) return c.setOutput("@Retorno", -1);
    const qint64 id = qrv::registros::vendas::InsereVenda(c.con, qrv::registros::LinhaDaChamada(c, ColunasDaVenda()),
                                               c.value("@idUsuarioVende"), true);
    c.setOutput("@idVenda", id);
    c.setOutput("@Retorno", static_cast<int>(id));
});

QRV_PROCEDURE("SPUqrvVenda2", assinatura(false), [](ProcCall& c) {
    // Rewrites the sale @idVenda with the values given (its number and the registering user stay).
    // Re-checks as the insert. @Retorno 1, or -1 when refused or missing.
    if (!vendaValida(c) || !qrv::registros::vendas::TravaVenda(c.con, c.value("@idVenda"))) return c.setOutput("@Retorno", -1);
    qrv::registros::vendas::AlteraVenda(c.con, c.value("@idVenda"), qrv::registros::LinhaDaChamada(c, ColunasDaVenda()));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPDqrvVenda", {{"@idVenda", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes the sale @idVenda. Locks it and refuses (-1) a sale that has items or invoice links,
    // which would be left without their sale. @Retorno 1 when deleted.
    const QVariant id = c.value("@idVenda");
    if (!qrv::registros::vendas::TravaVenda(c.con, id) ||
        ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvItemVenda WHERE idVenda = :id"), id) ||
        ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvFaturaVenda WHERE idVenda = :id"), id))
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvVenda WHERE idVenda = :v"));
    q.bind(QStringLiteral("v"), id).exec();
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPUCancelaVenda", {{"@idVenda", Int}, {"@idStatus", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Sets the sale's status to @idStatus: 2 (active) or 4 (cancelled) only. Locks the sale.
    // @Retorno 1, or -1 for another status or a missing sale.
    const int status = c.integer("@idStatus");
    if ((status != 2 && status != 4) || !qrv::registros::vendas::TravaVenda(c.con, c.value("@idVenda")))
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvVenda SET idStatus = :s WHERE idVenda = :v"));
    q.bind(QStringLiteral("s"), status).bind(QStringLiteral("v"), c.value("@idVenda")).exec();
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPUqrvVenda_idParcelamento", {{"@idVenda", Int}, {"@idParcelamento", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Stores the plot sale's installment option on the sale. @Retorno 1, or -1 for a missing sale.
    if (!qrv::registros::vendas::TravaVenda(c.con, c.value("@idVenda"))) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvVenda SET idParcelamento = :p WHERE idVenda = :v"));
    q.bind(QStringLiteral("p"), c.value("@idParcelamento")).bind(QStringLiteral("v"), c.value("@idVenda")).exec();
    c.setOutput("@Retorno", 1);
});

Signature assinaturaDoItem() {
    Signature s{{"@idItemVenda", Int, Out}};
    qrv::registros::AcrescentaParametros(s, qrv::registros::vendas::ColunasDoItemDaVenda());
    s.push_back({QStringLiteral("@Retorno"), Int, Out});
    return s;
}

QRV_PROCEDURE("SPIqrvItemVenda2", assinaturaDoItem(), [](ProcCall& c) {
    // Appends an item to the sale. Locks the sale and re-checks: the item exists and is active, the
    // quantity is above 0, the discount is neither negative nor above the unit value, and the sale
    // holds no plot yet. Returns the key in @idItemVenda and @Retorno (-1: refused).
    const QVariant venda = c.value("@idVenda");
    const qrv::Money desconto = c.money("@vlDesconto");
    if (!qrv::registros::vendas::TravaVenda(c.con, venda) || c.integer("@qtItem") < 1 || desconto.isNegative() ||
        desconto > c.money("@vlItem") || c.money("@vlItem").isNegative() ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvItem WHERE idItem = :id AND flDesativado = 0"), c.value("@idItem")) ||
        ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
                                     "WHERE IV.idVenda = :id AND I.flJazigo = 1"), venda))
        return c.setOutput("@Retorno", -1);
    // A value or a discount not given is 0.
    const int id = qrv::registros::vendas::InsereItemDaVenda(c.con, qrv::registros::LinhaDaChamada(c, qrv::registros::vendas::ColunasDoItemDaVenda())
                                                             .define("qtItem", c.integer("@qtItem"))
                                                             .define("vlItem", QVariant::fromValue(c.money("@vlItem")))
                                                             .define("vlDesconto", QVariant::fromValue(desconto)));
    c.setOutput("@idItemVenda", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPDqrvItemVenda", {{"@idItemVenda", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes a sale item. Locks its sale and refuses (-1) while the sale has live invoices or an
    // order of the item was already sent. Its stock exit stays. @Retorno 1 when deleted.
    const QVariant item = c.value("@idItemVenda");
    Query venda(c.con);
    venda.setSql(QStringLiteral("SELECT idVenda FROM qrvItemVenda WHERE idItemVenda = :i"));
    venda.bind(QStringLiteral("i"), item).open();
    if (venda.isEmpty()) return c.setOutput("@Retorno", -1);
    const QVariant idVenda = venda.value(QStringLiteral("idVenda"));
    if (!qrv::registros::vendas::TravaVenda(c.con, idVenda) || qrv::registros::vendas::VendaTemFaturas(c.con, idVenda) ||
        ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvPedido WHERE idItemVenda = :id AND dtEnvioPedido IS NOT NULL"), item))
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvItemVenda WHERE idItemVenda = :i"));
    q.bind(QStringLiteral("i"), item).exec();
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIestMovimento_VendaQuorvanel",
              {{"@idMovimento", Int, Out}, {"@dsMovimento", Str, In, 100}, {"@qtMovimento", Int}, {"@vlMovimento", Money},
               {"@cdDocumento", Str, In, 20}, {"@idItemLocal", Int}, {"@idTipoMovimento", Int}, {"@idUsuario", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Takes the quantity out of the stock row @idItemLocal and records the movement. The stock is
    // checked and lowered in one statement that locks the row, so of two workstations selling the
    // last unit the second waits for the first and is then refused. Returns the movement's key in
    // @idMovimento and @Retorno; -1 (nothing written) for a missing or inactive row, a quantity not
    // above 0 or a shortfall.
    const int quantidade = c.integer("@qtMovimento");
    Query baixa(c.con);
    baixa.setSql(QStringLiteral("UPDATE vwItemLocal SET qtAtual = qtAtual - :q "
                                "WHERE idItemLocal = :il AND flDesativado = 0 AND qtAtual >= :q"));
    if (quantidade < 1 || baixa.bind(QStringLiteral("q"), quantidade).bind(QStringLiteral("il"), c.value("@idItemLocal")).exec() == 0)
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO estMovimento (dtMovimento, idTipoMovimento, idItemLocal, dsMovimento, qtMovimento, "
                            "vlMovimento, cdDocumento, idUsuario) VALUES (GETDATE(), :t, :il, :ds, :q, :vl, :doc, :u) "
                            "RETURNING idMovimento"));
    q.bind(QStringLiteral("t"), c.integer("@idTipoMovimento"))
        .bind(QStringLiteral("il"), c.value("@idItemLocal"))
        .bind(QStringLiteral("ds"), c.str("@dsMovimento").trimmed().left(100))
        .bind(QStringLiteral("q"), quantidade)
        .bind(QStringLiteral("vl"), QVariant::fromValue(c.money("@vlMovimento")))
        .bind(QStringLiteral("doc"), c.str("@cdDocumento").trimmed().left(20))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .open();
    const int id = q.asInteger(QStringLiteral("idMovimento"));
    c.setOutput("@idMovimento", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPIqrvComissaoJazigoGeracaoManual", {{"@idVenda", Int}, {"@idUsuario", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the salesman's commission row for each plot item of the sale that has none yet (the plot
    // sale from the contract writes its own); its sale value is the sum of the sale's live plot
    // installments (type 11), the commission itself is computed by the commission closing. Locks the sale. @Retorno the
    // number of rows written, -1 for a missing sale or one without salesman.
    const QVariant venda = c.value("@idVenda");
    if (!qrv::registros::vendas::TravaVenda(c.con, venda)) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO qrvComissaoJazigo (idVenda, idItem, idItemVenda, idFuncionario, vlVenda, dtVenda, QtdParcela, "
        "idUsuarioRegistro, idFilial, flIndicacao) "
        "SELECT V.idVenda, IV.idItem, IV.idItemVenda, V.idFuncionario, "
        "       COALESCE((SELECT SUM(F.vlFatura) FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura "
        "                 WHERE FV.idVenda = V.idVenda AND F.flExcluida = 0 AND F.idTipoFatura = 11), 0), V.dtVenda, "
        "       (SELECT COUNT(*) FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura "
        "        WHERE FV.idVenda = V.idVenda AND F.flExcluida = 0 AND F.idTipoFatura = 11), :u, V.idFilial, 0 "
        "FROM qrvVenda V JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem "
        "WHERE V.idVenda = :v AND V.idFuncionario IS NOT NULL AND I.flJazigo = 1 "
        "AND NOT EXISTS (SELECT 1 FROM qrvComissaoJazigo CJ WHERE CJ.idItemVenda = IV.idItemVenda "
        "                OR (CJ.idVenda = V.idVenda AND CJ.idItem = IV.idItem))"));
    const int escritas = q.bind(QStringLiteral("u"), c.value("@idUsuario")).bind(QStringLiteral("v"), venda).exec();
    const bool semVendedor =
        ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvVenda WHERE idVenda = :id AND idFuncionario IS NULL"), venda);
    c.setOutput("@Retorno", semVendedor ? -1 : escritas);
});

}  // namespace
