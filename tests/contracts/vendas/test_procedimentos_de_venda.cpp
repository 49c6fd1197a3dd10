// The sale procedures on their own: the stock exit under two workstations selling the last unit,
// the plot-sale installments (once per sale), the item removal and the plot commission.
#include "VendasDeTeste.h"

#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "support/LinhaDaTabela.h"

#include <atomic>
#include <chrono>
#include <thread>

using qrv::Money;
using qrv::db::StoredProc;

namespace {

// Calls the sale's stored procedures directly on a test database, without the register window, and
// checks their return values and the rows they leave. The fixture's helpers write a sale, sell a
// stocked item and generate plot invoices; the tests chain them, since items, invoices and
// commission all hang on the key of a sale written first. A positive return means the work was
// done, -1 that a rule refused it, and the commission answers 0 when it already exists. Rules that
// depend on earlier rows are tried by repeating a call after changing those rows with plain SQL.
class ProcedimentosDeVenda : public VendasDeTeste {
protected:
    // A saved private sale of the holder, written as the register writes it.
    qint64 venda(int funcionario = 0) {
        StoredProc sp(con(), "SPIqrvVenda2");
        // Employee 0 is sent as NULL, so a sale made with the default argument has no seller; the
        // commission test passes one.
        sp.setValue("@dtVenda", QDateTime(QDate(2024, 5, 6), QTime(9, 0)))
            .setValue("@idFilial", filial)
            .setValue("@idUsuarioVende", usuario)
            .setValue("@idPessoa", titular)
            .setValue("@idLogradouro", rua)
            .setValue("@idContrato", idContrato)
            .setValue("@idFuncionario", funcionario ? QVariant(funcionario) : QVariant())
            .setValue("@flViaBoleto", false);
        sp.execProc();
        // The new key comes back in the output parameter, so it can be read only after execProc.
        return sp.value("@idVenda").toLongLong();
    }
    // The item and its stock exit in one transaction, as the register runs them; the exit's answer.
    static int vendeLapide(qrv::db::Connection& c, qint64 idVenda, int item, int estoque, int quantidade) {
        // The connection is a parameter because the second workstation runs this on its own. The
        // helper neither commits nor rolls back: the caller owns the transaction and must undo the
        // item itself when the exit is refused.
        StoredProc i(c, "SPIqrvItemVenda2");
        i.setValue("@qtItem", quantidade).setValue("@vlDesconto", QVariant::fromValue(Money()))
            .setValue("@idItem", item).setValue("@idVenda", idVenda)
            .setValue("@vlItem", QVariant::fromValue(Money::fromInt(150)));
        i.execProc();
        StoredProc s(c, "SPIestMovimento_VendaQuorvanel");
        s.setValue("@dsMovimento", "Venda Item Quorvanel").setValue("@qtMovimento", quantidade)
            .setValue("@vlMovimento", QVariant::fromValue(Money::fromInt(150))).setValue("@cdDocumento", "Nº Venda 1")
            .setValue("@idItemLocal", estoque).setValue("@idTipoMovimento", 12).setValue("@idUsuario", 1);
        s.execProc();
        // Only the exit's answer goes back: above 0 when the stock was taken, -1 when there was
        // not enough. The item's own return value is not looked at here.
        return s.retorno();
    }
    // The figures add up with a down payment: 100 + 3 x 1000 = 3100. The discount of 50 is per
    // installment, so each is invoiced at 950. Without a down payment its amount goes as NULL, and
    // the other arguments stay the same.
    int jazigo(qint64 idVenda, bool entrada) {
        StoredProc sp(con(), "spGeraFaturaVendaJazigo");
        sp.setValue("@idVenda", idVenda)
            .setValue("@vlVenda", QVariant::fromValue(Money::fromInt(3100)))
            .setValue("@vlDesconto", QVariant::fromValue(Money()))
            .setValue("@comEntrada", entrada)
            .setValue("@qtFaturas", 3)
            .setValue("@vlEntrada", entrada ? QVariant::fromValue(Money::fromInt(100)) : QVariant())
            .setValue("@vlParcela", QVariant::fromValue(Money::fromInt(1000)))
            .setValue("@vlParcelaDesconto", QVariant::fromValue(Money::fromInt(50)))
            .setValue("@nmLoginConectado", "maria")
            .setValue("@dtVencimento", QDateTime(QDate(2024, 1, 31), QTime(0, 0)))
            .setValue("@dtVencimentoEntrada", QDateTime(QDate(2024, 1, 10), QTime(0, 0)))
            .setValue("@idFormaPagamento", boleto);
        sp.execProc();
        return sp.retorno();
    }
};

TEST_F(ProcedimentosDeVenda, TheRegisterWritesTheSaleAndItsItemWhole) {
    const QStringList colunas = {"cdVenda", "dtVenda", "idContrato", "idFilial", "idUsuarioVende", "idFuncionario",
                                 "flCancelada", "dsObservacoes", "idPessoaCompra", "idLogradouro", "nnEndereco",
                                 "dsComplemento", "dsPontoRef", "idParcelamento", "idStatus", "idStatusAdimplencia",
                                 "cdNFe", "flViaBoleto", "idBanco", "dsDocumentos"};
    StoredProc sp(con(), "SPIqrvVenda2");
    // The text arguments cover the cleaning of input: three blanks and an empty string are stored
    // as NULL, and " 12 " loses its outer blanks. The zeros in cdNFe and idParcelamento are
    // different, since they must be stored as 0 and not become NULL.
    sp.setValue("@dtVenda", QDateTime(QDate(2024, 5, 6), QTime(9, 0)))
        .setValue("@dsObservacoes", "   ")
        .setValue("@idFilial", filial)
        .setValue("@idUsuarioVende", usuario)
        .setValue("@idPessoa", titular)
        .setValue("@idLogradouro", rua)
        .setValue("@nnEndereco", " 12 ")
        .setValue("@dsComplemento", "")
        .setValue("@idContrato", idContrato)
        .setValue("@flViaBoleto", true)
        .setValue("@cdNFe", 0)
        .setValue("@idParcelamento", 0);
    sp.execProc();
    const qint64 venda = sp.value("@idVenda").toLongLong();
    ASSERT_GT(venda, 0);
    // MIN over an empty table yields NULL, so the expected text below has to allow for a database
    // without any such status.
    const QVariant adimplencia = valor("SELECT MIN(idStatusAdimplencia) FROM cntStatusAdimplencia");
    // The entries follow the order of colunas, and the changes after the update address them by
    // position. A column inserted in the middle of one list shifts those indexes. The sale's
    // number equals its key.
    QStringList esperada{"cdVenda=" + QString::number(venda), "dtVenda=2024-05-06 09:00:00",
                         "idContrato=" + QString::number(idContrato), "idFilial=" + QString::number(filial),
                         "idUsuarioVende=" + QString::number(usuario), "idFuncionario=NULL", "flCancelada=0",
                         "dsObservacoes=NULL", "idPessoaCompra=" + QString::number(titular),
                         "idLogradouro=" + QString::number(rua), "nnEndereco=12", "dsComplemento=NULL", "dsPontoRef=NULL",
                         "idParcelamento=0", "idStatus=2",
                         "idStatusAdimplencia=" + (adimplencia.isNull() ? QStringLiteral("NULL") : adimplencia.toString()),
                         "cdNFe=0", "flViaBoleto=1", "idBanco=NULL", "dsDocumentos=NULL"};
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvVenda", "idVenda", venda, colunas), esperada);

    // The update rewrites the register's columns; the number, the registering user and the statuses stay.
    StoredProc u(con(), "SPUqrvVenda2");
    // Contract, address number, installment plan and cdNFe are left out on purpose: the update
    // writes NULL over the stored values instead of keeping them, so a caller must send the whole
    // record each time.
    u.setValue("@idVenda", venda)
        .setValue("@dtVenda", QDateTime(QDate(2024, 5, 7), QTime(10, 0)))
        .setValue("@idFilial", filial)
        .setValue("@idPessoa", titular)
        .setValue("@idLogradouro", rua)
        .setValue("@dsPontoRef", "Perto da praça")
        .setValue("@flViaBoleto", false);
    u.execProc();
    ASSERT_EQ(u.retorno(), 1);
    // Only the columns that change are replaced; comparing the full row again proves that the
    // remaining ones were left alone.
    esperada[1] = "dtVenda=2024-05-07 10:00:00";
    esperada[2] = "idContrato=NULL";
    esperada[10] = "nnEndereco=NULL";
    esperada[12] = "dsPontoRef=Perto da praça";
    esperada[13] = "idParcelamento=NULL";
    esperada[16] = "cdNFe=NULL";
    esperada[17] = "flViaBoleto=0";
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvVenda", "idVenda", venda, colunas), esperada);

    // An item without a discount is written with a discount of 0.
    StoredProc i(con(), "SPIqrvItemVenda2");
    // @vlDesconto is not set at all, which differs from the other item calls here, where a zero
    // amount is passed.
    i.setValue("@qtItem", 2)
        .setValue("@idItem", itemServico)
        .setValue("@idVenda", venda)
        .setValue("@vlItem", QVariant::fromValue(Money::fromInt(80)))
        .setValue("@dtPrevisaoEntrega", QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
    i.execProc();
    // The return value is the new item's key, and the row is read back by it.
    ASSERT_GT(i.retorno(), 0);
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvItemVenda", "idItemVenda", i.retorno(),
                                   {"idVenda", "idItem", "qtItem", "vlItem", "vlDesconto", "dtPrevisaoEntrega"}),
              (QStringList{"idVenda=" + QString::number(venda), "idItem=" + QString::number(itemServico), "qtItem=2",
                           "vlItem=80,00", "vlDesconto=0,00", "dtPrevisaoEntrega=2024-06-01 00:00:00"}));
}

}  // namespace

// The first sale keeps its transaction open after taking the unit, so the second must wait on it
// and then judge the stock that the commit leaves. Without that wait both could read a quantity of
// 1 and sell the same unit.
TEST_F(ProcedimentosDeVenda, TwoWorkstationsSellingTheLastUnitOneIsRefused) {
    if (con().backend() != qrv::db::Backend::PostgreSQL)
        GTEST_SKIP() << "the embedded database admits one writer at a time: two workstations share only the server";
    insere("UPDATE vwItemLocal SET qtAtual = 1 WHERE idItemLocal = :e RETURNING idItemLocal", {{"e", estoque}});
    // Both sales are written before the transaction opens; otherwise the second connection could
    // not see the sale to which it adds an item.
    const qint64 primeira = venda(), segunda = venda();
    qrv::db::Transaction aberta(con());
    ASSERT_GT(vendeLapide(con(), primeira, itemLapide, estoque, 1), 0);
    std::atomic<int> retornoDaSegunda = 0;  // 0 while the second workstation waits
    // The thread opens its own connection, as a separate workstation would, because the first one
    // is busy with the open transaction. A failed ASSERT in here leaves only the lambda, and the
    // return value then stays 0.
    std::thread outra([&] {
        qrv::db::Connection c2;
        ASSERT_TRUE(c2.open(banco->alvo()));
        qrv::db::Transaction recusada(c2);
        retornoDaSegunda = vendeLapide(c2, segunda, itemLapide, estoque, 1);
        recusada.rollback();  // the register rolls back the item with the refused exit
        c2.close();
    });
    // Half a second gives the other thread time to connect and reach the stock exit. An answer
    // already present by then means that it did not block.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // This has to be an EXPECT: an ASSERT would leave the test while the thread is still joinable,
    // and destroying such a std::thread terminates the program.
    EXPECT_EQ(retornoDaSegunda.load(), 0) << "the second workstation did not wait for the first";
    // The commit releases the waiting exit, which now finds 0 units. The join must come before the
    // final reads, so that the refusal and its rollback are finished.
    aberta.commit();
    outra.join();
    EXPECT_EQ(retornoDaSegunda.load(), -1);
    EXPECT_EQ(valor("SELECT qtAtual FROM vwItemLocal WHERE idItemLocal = :e", {{"e", estoque}}).toInt(), 0);
    // One movement and no item of the second sale show that the refused attempt left nothing
    // behind.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM estMovimento").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvItemVenda WHERE idVenda = :v", {{"v", segunda}}).toInt(), 0);
}

TEST_F(ProcedimentosDeVenda, PlotInstallmentsAreWrittenOncePerSale) {
    const qint64 id = venda();
    ASSERT_EQ(jazigo(id, true) > 0, true);
    qrv::db::Query q(con());
    // Ordering by reference puts the down payment, 000, ahead of the installments, so the rows can
    // be compared with the expected list in step.
    q.setSql("SELECT F.cdReferencia, F.vlFatura, F.idTipoFatura, F.dtVencimento FROM qrvFaturaVenda FV "
             "JOIN cntFatura F ON F.idFatura = FV.idFatura WHERE FV.idVenda = :v ORDER BY F.cdReferencia");
    q.bind("v", id).open();
    struct Linha {
        QString referencia;
        Money valor;
        QDate vencimento;
    };
    // Each installment is 1000 - 50 = 950, while the down payment has its own date and no
    // discount. From 31/01 the dates go to 29/02, as 2024 is a leap year, and back to 31/03.
    const Linha esperadas[] = {{"000", Money::fromInt(100), {2024, 1, 10}},
                               {"001", Money::fromInt(950), {2024, 1, 31}},
                               {"002", Money::fromInt(950), {2024, 2, 29}},
                               {"003", Money::fromInt(950), {2024, 3, 31}}};
    // A wrong count stops the test here, since the loop below reads one row per expected entry.
    ASSERT_EQ(q.recordCount(), 4);
    for (const Linha& l : esperadas) {
        EXPECT_EQ(q.asString("cdReferencia"), l.referencia);
        EXPECT_EQ(q.asMoney("vlFatura"), l.valor) << l.referencia.toStdString();
        EXPECT_EQ(q.asDate("dtVencimento"), l.vencimento) << l.referencia.toStdString();
        EXPECT_EQ(q.asInteger("idTipoFatura"), 11);
        q.next();
    }
    // A second set is refused; deleted invoices do not count.
    EXPECT_EQ(jazigo(id, false), -1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvFaturaVenda WHERE idVenda = :v", {{"v", id}}).toInt(), 4);
    // There is no WHERE, so the whole invoice table is marked as deleted. The rows and their links
    // to the sale remain, and still a new set is accepted.
    insere("UPDATE cntFatura SET flExcluida = 1 RETURNING idFatura", {});
    EXPECT_GT(jazigo(id, false), 0);
}

TEST_F(ProcedimentosDeVenda, ItemRemovalAndCommissionFollowTheSale) {
    const qint64 id = venda(vendedor);
    StoredProc item(con(), "SPIqrvItemVenda2");
    // The plot item carries a price of 0, so the commission's amount further down cannot have come
    // from it.
    item.setValue("@qtItem", 1).setValue("@vlDesconto", QVariant::fromValue(Money()))
        .setValue("@idItem", itemJazigo).setValue("@idVenda", id).setValue("@vlItem", QVariant::fromValue(Money()));
    item.execProc();
    const int jazigoVendido = item.asInteger("@idItemVenda");
    ASSERT_GT(jazigoVendido, 0);
    // The same object runs again with the parameters it already holds. The first item's key was
    // copied before this, as the later removals need it.
    item.execProc();
    EXPECT_EQ(item.retorno(), -1) << "a sale holding a plot takes no further item";

    // These invoices serve twice: the commission follows them, and while they are live they block
    // the item's removal.
    ASSERT_GT(jazigo(id, false), 0);
    StoredProc comissao(con(), "SPIqrvComissaoJazigoGeracaoManual");
    comissao.setValue("@idVenda", id).setValue("@idUsuario", usuario);
    comissao.execProc();
    EXPECT_EQ(comissao.retorno(), 1);
    // 2850 is three installments of 950, net of their discounts, and not the 3100 passed as the
    // sale's value.
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlVenda FROM qrvComissaoJazigo WHERE idVenda = :v", {{"v", id}})),
              Money::fromInt(2850));
    comissao.execProc();
    EXPECT_EQ(comissao.retorno(), 0) << "the commission is written once per plot item";

    StoredProc remove(con(), "SPDqrvItemVenda");
    remove.setValue("@idItemVenda", jazigoVendido);
    remove.execProc();
    EXPECT_EQ(remove.retorno(), -1) << "a sale with live invoices keeps its items";
    // The blocks are lifted one at a time. With the invoices deleted, the order inserted next is
    // the only thing left that can refuse the removal.
    insere("UPDATE cntFatura SET flExcluida = 1 RETURNING idFatura", {});
    insere("INSERT INTO qrvPedido (idVenda, idItemVenda, dtEnvioPedido) VALUES (:v, :i, '2024-05-01 00:00:00') "
           "RETURNING idPedido",
           {{"v", id}, {"i", jazigoVendido}});
    remove.execProc();
    EXPECT_EQ(remove.retorno(), -1) << "an item whose order was sent stays";
    // Only the sending date is cleared and the order row stays, so it is the sending that blocks a
    // removal, not the existence of an order.
    insere("UPDATE qrvPedido SET dtEnvioPedido = NULL RETURNING idPedido", {});
    remove.execProc();
    EXPECT_EQ(remove.retorno(), 1);
}
