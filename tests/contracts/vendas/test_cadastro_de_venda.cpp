// The sale register as a clerk uses it: a sale for a contract's holder with a product that leaves
// the stock and a plot, its product invoices generated within the discount limit, its cancellation
// with the contract's history row; the invoice page priced by the interest and fine rule; the
// required rules; the item picker's refusals.
#include "VendasDeTeste.h"

#include "app/windows/ufrmMensagemJustificativa.h"
#include "contracts/ufrmGeraFaturaEVenda.h"
#include "contracts/ufrmLiberaDesconto.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

using qrv::Money;

namespace {

// Gives these tests their suite name. GoogleTest builds a new fixture object for each test, so
// SetUp runs again every time.
class CadastroDeVenda : public VendasDeTeste {};

}  // namespace

// The steps build on one another: the items total 290.00, with the plot counting as zero, and that
// total sets the discount limit and the installments. Moving a step changes the numbers expected
// after it.
TEST_F(CadastroDeVenda, AContractSaleWithAProductAndAPlotLeavesTheStockAndIsCancelled) {
    auto j = abreVenda();
    EXPECT_EQ(j->QRY.recordCount(), 0);  // nothing listed until a search
    novaVenda(*j, true);
    // No message means no rule stopped the save. It is an ASSERT because everything below needs
    // the sale's id, and the streamed text shows which rule failed.
    ASSERT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();
    const qint64 id = j->ChaveID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(daVenda("idContrato", id).toInt(), idContrato);
    EXPECT_EQ(daVenda("idPessoaCompra", id).toInt(), titular);
    EXPECT_EQ(daVenda("idFuncionario", id).toInt(), vendedor);
    EXPECT_EQ(daVenda("idLogradouro", id).toInt(), rua);
    EXPECT_EQ(daVenda("nnEndereco", id).toString(), "40");
    EXPECT_EQ(daVenda("idStatus", id).toInt(), 2);
    // The sale's number equals its id, which is why the searches further down can type the id.
    EXPECT_EQ(daVenda("cdVenda", id).toLongLong(), id);
    EXPECT_EQ(edit(*j, "edtStatus")->text(), "ATIVO");
    EXPECT_EQ(edit(*j, "edtPessoaFisica")->text(), "Ana Souza");

    // Items: the product with a discount leaves the stock; once the plot is in, nothing more.
    j->pgcDados->setCurrentWidget(j->tbsItens);
    incluiItem(*j, "Lápide de granito", 2, 10);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Item Incluído com Sucesso!");
    // Five units less the two sold. The movement row checked next must carry the same quantity and
    // name this sale.
    EXPECT_EQ(valor("SELECT qtAtual FROM vwItemLocal WHERE idItemLocal = :e", {{"e", estoque}}).toInt(), 3);
    EXPECT_EQ(valor("SELECT cdDocumento || '|' || qtMovimento || '|' || idTipoMovimento || '|' || dsMovimento "
                    "FROM estMovimento WHERE idItemLocal = :e", {{"e", estoque}}).toString(),
              "Nº Venda " + QString::number(id) + "|2|12|Venda Item Quorvanel");
    incluiItem(*j, "Jazigo Perpétuo", 1);
    ASSERT_EQ(j->lsvItens->topLevelItemCount(), 2);
    // The plot is listed first although it was added last, so row 0 is the plot and row 1 the
    // product in the checks that follow.
    EXPECT_EQ(j->lsvItens->topLevelItem(0)->text(0), "Jazigo Perpétuo");
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlItem FROM qrvItemVenda WHERE idItem = :i", {{"i", itemJazigo}})), Money());
    // The discount applies once to the line, not to each unit: a discount per unit would give 2 ×
    // (150 − 10) = 280.
    EXPECT_EQ(j->lsvItens->topLevelItem(1)->text(4), Money::fromInt(290).toReais());  // 2 × 150 − 10
    EXPECT_FALSE(j->btnIncluiObs->isEnabled());

    // A discount release of 10 %, with its history row; the product invoices within that limit.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& l = dynamic_cast<TfrmLiberaDesconto&>(d);
        l.rdbPercentual->setChecked(true);
        l.edtDesconto->SetValor(Money::fromInt(10));
        l.btnConfirmar->click();
        return l.result();
    });
    // The release raises the limit for this sale to 10 % and leaves its trace in the contract's
    // history, where the last row must name the sale and the user.
    acao(*j, "LiberarDescontoVenda1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Desconto Aplicado com Sucesso!");
    EXPECT_EQ(historico(idContrato).last(), "U|Desconto Venda " + QString::number(id) + " Por Percentual: 10,00|" +
                                                QString::number(usuario));
    // This window is opened directly because the sale has a plot, and for such a sale
    // btnGerarFaturas leads to TfrmGeraFaturaEVenda. The id and the total that the sale form would
    // supply must therefore be set by hand before it runs.
    TfrmGerarFaturaVenda faturas;
    faturas.idVenda = id;
    faturas.vlVenda = Money::fromInt(290);
    // The handler works on faturas itself, captured by reference, and runs inside executaModal
    // below while the window is open.
    dialogos->aoAbrirModal([&](QDialog&) {
        escolhe(faturas.cbbForma, "Boleto");
        faturas.edtQtd->SetValor(2);
        faturas.edtValor->SetValor(Money::fromInt(131));
        // One cent over the limit of 29.00, so the boundary itself is tested. After the refusal
        // the other fields keep their values and just the discount is corrected.
        faturas.edtDesconto->SetValor(Money::fromCents(2901));  // above 10 % of 290.00
        faturas.edtVencimento->setText("10/06/2024");
        faturas.btnIncluir->click();
        EXPECT_TRUE(dialogos->mostrou("Desconto Máximo é de " + Money::fromInt(29).toReais()));
        faturas.edtDesconto->SetValor(Money::fromInt(28));  // 290 − 2 × 131 = 28
        faturas.btnIncluir->click();
        // A single inclusion with quantity 2 makes both installments, and together with the
        // discount they cover the total: 131 + 131 + 28 = 290.
        EXPECT_EQ(faturas.lsvParcelas->topLevelItemCount(), 2);
        faturas.btnGravar->click();
        return faturas.result();
    });
    EXPECT_EQ(qrv::ui::dialogos().executaModal(faturas), 1);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas Geradas com Sucesso");
    qrv::db::Query q(con());
    // Ordered by reference so that the first row is installment 001. The sale is reached through
    // qrvFaturaVenda, which also holds the payment form.
    q.setSql("SELECT F.cdReferencia, F.vlFatura, F.idTipoFatura, F.dtVencimento, FV.idFormaPagamento FROM qrvFaturaVenda FV "
             "JOIN cntFatura F ON F.idFatura = FV.idFatura WHERE FV.idVenda = :v ORDER BY F.cdReferencia");
    q.bind("v", id).open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.asString("cdReferencia"), "001");
    EXPECT_EQ(q.asMoney("vlFatura"), Money::fromInt(131));
    EXPECT_EQ(q.asInteger("idTipoFatura"), 12);
    EXPECT_EQ(q.asInteger("idFormaPagamento"), boleto);
    q.next();
    EXPECT_EQ(q.asString("cdReferencia"), "002");
    // Only the first due date was typed, 10/06/2024; the second installment falls one month later.
    EXPECT_EQ(q.asDate("dtVencimento"), QDate(2024, 7, 10));
    // The invoices were made outside this form, so the page is changed to have the list show them.
    j->pgcDados->setCurrentWidget(j->tsfaturas);
    EXPECT_EQ(j->lsvFaturas->topLevelItemCount(), 2);

    // With invoices the items stay; a second set is refused.
    j->pgcDados->setCurrentWidget(j->tbsItens);
    // The removal works on checked rows, so one is ticked to reach the refusal that invoices
    // cause.
    j->lsvItens->topLevelItem(0)->setCheckState(0, Qt::Checked);
    j->btnExcluiObs->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "já Existe Faturas Lançadas! Não é Possível Remover o ITEM.");
    j->btnGerarFaturas->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Já Existe Faturas Lançadas para Esta Venda!");

    // Cancelled with its justification and the contract's history row; a second time only says so.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& m = dynamic_cast<TfrmMensagemJustificativa&>(d);
        EXPECT_EQ(m.windowTitle(), "Cancelamento de Venda");
        m.mmoMsg->setPlainText("Cliente desistiu da compra do jazigo");
        m.btnConfirmar->click();
        return m.result();
    });
    // The text typed in the dialog ends up in the history after a fixed prefix, so the row checked
    // below proves that the justification was kept.
    acao(*j, "CancelarVenda1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Venda Cancelada com Sucesso!");
    EXPECT_EQ(daVenda("idStatus", id).toInt(), 4);
    EXPECT_EQ(historico(idContrato).last(),
              "U|CANCELAMENTO DE VENDA:Cliente desistiu da compra do jazigo|" + QString::number(usuario));
    // The sale is found again by its number before the second try. No handler is registered this
    // time: the refusal has to come before the justification dialog would open.
    procura(*j, 0, QString::number(id));
    acao(*j, "CancelarVenda1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Venda Já se Encontra CANCELADA");
    // Each registered handler must have been used; one left over would mean that an expected
    // dialog never opened.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

// The counterpart of the contract sale: without a contract there is no discount release and no
// history row, and the discount limit falls back to the general parameter.
TEST_F(CadastroDeVenda, APrivateProductSaleTakesTheInstallmentWindowAndIsFoundOnlyByItsNumber) {
    auto j = abreVenda();
    novaVenda(*j, false);
    ASSERT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();
    const qint64 id = j->ChaveID;
    EXPECT_TRUE(daVenda("idContrato", id).isNull());
    j->pgcDados->setCurrentWidget(j->tsfaturas);
    // Tried before any item exists. The message must come instead of the installment window, for
    // which no handler is registered yet.
    j->btnGerarFaturas->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não Existe Itens na Venda Para Gerar Fatura!");
    j->pgcDados->setCurrentWidget(j->tbsItens);
    incluiItem(*j, "Limpeza de jazigo", 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM estMovimento").toInt(), 0);  // not a stock item

    // A private sale: no discount release; the limit is parameter 9050 (5 % of 80.00 = 4.00).
    acao(*j, "LiberarDescontoVenda1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Somente Venda para Contratos pode se Ter Desconto");
    dialogos->aoAbrirModal([this](QDialog& d) {
        auto& f = dynamic_cast<TfrmGerarFaturaVenda&>(d);
        EXPECT_EQ(f.Parcelamento()->limiteDeDesconto(), Money::fromInt(4));
        // With nothing included yet, the whole 80.00 is still to be allocated, so the first save
        // is refused and the window stays open. One installment of 80.00 brings the remainder to
        // zero and the second save passes.
        EXPECT_EQ(f.Parcelamento()->aLancar(), Money::fromInt(80));
        f.btnGravar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Existe Valores a Serem Lançado!");
        escolhe(f.cbbForma, "Boleto");
        f.edtValor->SetValor(Money::fromInt(80));
        f.edtVencimento->setText("15/06/2024");
        f.btnIncluir->click();
        f.btnGravar->click();
        return f.result();
    });
    j->pgcDados->setCurrentWidget(j->tsfaturas);
    j->btnGerarFaturas->click();
    // The quantity was never set in the window, so its initial value has to yield a single
    // installment.
    EXPECT_EQ(j->lsvFaturas->topLevelItemCount(), 1);
    EXPECT_EQ(j->lsvFaturas->topLevelItem(0)->text(0), "001");

    // Found by its number, never by name (it has no contract).
    procura(*j, 1, "Ana");
    EXPECT_EQ(j->QRY.recordCount(), 0);
    // The first argument of procura picks the search field: 0 is the sale's number, 1 the name.
    procura(*j, 0, QString::number(id));
    EXPECT_EQ(j->QRY.recordCount(), 1);
    // The quotes must be taken as part of the text sought. Joined into the SQL, the condition
    // would be true for the sale and the count would be 1.
    procura(*j, 0, "1' OR '1'='1");
    EXPECT_EQ(j->QRY.recordCount(), 0);
    // A private sale's status change writes no history row.
    const int linhas = historico(idContrato).size();
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& m = dynamic_cast<TfrmMensagemJustificativa&>(d);
        m.mmoMsg->setPlainText("Venda lançada por engano pelo balcão");
        m.btnConfirmar->click();
        return m.result();
    });
    // The previous search left the list empty, so the sale is loaded again for the cancel action
    // to work on.
    procura(*j, 0, QString::number(id));
    acao(*j, "CancelarVenda1")->trigger();
    EXPECT_EQ(daVenda("idStatus", id).toInt(), 4);
    EXPECT_EQ(historico(idContrato).size(), linhas);
}

// The same button as in the product sale opens a different dialog when the sale has a plot: the
// amounts come from a payment option of the branch, not from values typed by the clerk.
TEST_F(CadastroDeVenda, ASaleWithAPlotGetsItsInstallmentsThroughThePlotSaleDialog) {
    auto j = abreVenda();
    novaVenda(*j, true);
    ASSERT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();
    const qint64 id = j->ChaveID;
    j->pgcDados->setCurrentWidget(j->tbsItens);
    incluiItem(*j, "Jazigo Perpétuo", 1);
    // The branch sells this plot in 3 installments of 1.000,00.
    const int itemFilial = insere("INSERT INTO qrvItemJazigoFilial (idItem, idFilial) VALUES (:i, :f) RETURNING IdItemFilial",
                                  {{"i", itemJazigo}, {"f", daVenda("idFilial", id)}});
    const int opcao = insere("INSERT INTO qrvParcelamentoJazigo (idItemFilial, QtdParcela, VlParcela, flAvista) "
                             "VALUES (:k, 3, 1000, 0) RETURNING idParcelamento", {{"k", itemFilial}});
    // The payment type has flAvista 0, like the option above, so the two agree on payment in
    // installments.
    insere("INSERT INTO qrvTipoPagamento (idFormaPagamento, flAvista) VALUES (:f, 0) RETURNING idTipoPagamento",
           {{"f", boleto}});

    dialogos->aoAbrirModal([](QDialog& d) {
        auto& v = dynamic_cast<TfrmGeraFaturaEVenda&>(d);
        // The sale's salesman comes fixed from the sale.
        EXPECT_EQ(v.edtFuncionario->text(), "Paulo Vendedor");
        EXPECT_TRUE(v.btnFuncionario->isHidden());
        escolhe(v.cbbItem, "Jazigo Perpétuo");
        // Looks for the option whose first column reads 3 installments. If none does, nothing is
        // selected here and the checks on the saved invoices fail.
        for (int i = 0; i < v.lsvParcelas->topLevelItemCount(); ++i)
            if (v.lsvParcelas->topLevelItem(i)->text(0) == "3") v.lsvParcelas->setCurrentItem(v.lsvParcelas->topLevelItem(i));
        v.edtVencimento->setText("10/06/2024");
        v.btnGravar->click();
        return v.result();
    });
    j->pgcDados->setCurrentWidget(j->tsfaturas);
    j->btnGerarFaturas->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Fatura Lançada com Sucesso!");
    // The sale records which option was chosen, not just the invoices it produced.
    EXPECT_EQ(daVenda("idParcelamento", id).toInt(), opcao);
    qrv::db::Query q(con());
    q.setSql("SELECT F.cdReferencia, F.vlFatura, F.idTipoFatura, F.dtVencimento FROM qrvFaturaVenda FV "
             "JOIN cntFatura F ON F.idFatura = FV.idFatura WHERE FV.idVenda = :v ORDER BY F.cdReferencia");
    q.bind("v", id).open();
    QStringList faturas;
    for (; !q.eof(); q.next())
        faturas << q.asString("cdReferencia") + "|" + q.asMoney("vlFatura").toPtBr() + "|" + q.asString("idTipoFatura") +
                       "|" + q.asDate("dtVencimento").toString("dd/MM/yyyy");
    // Three invoices of 1.000,00 come from the option, not from the plot's price of 9000. They are
    // of type 11, while the product invoices are of type 12, and fall due one month apart.
    EXPECT_EQ(faturas, (QStringList{"001|1.000,00|11|10/06/2024", "002|1.000,00|11|10/07/2024", "003|1.000,00|11|10/08/2024"}));
    EXPECT_EQ(j->lsvFaturas->topLevelItemCount(), 3);
}

// The server says 06/05/2024; sale rates 1 % and 2 %. Values where a whole value at whole rates
// divided as integers, or a fine taken on the rounded interest, would show other amounts; without
// rates the page says so instead of pricing the overdue invoices at 0,00.
TEST_F(CadastroDeVenda, TheInvoicePagePricesOverdueInvoicesByTheInterestAndFineRule) {
    // The invoices are written straight to the database so that amounts and due dates can be
    // chosen freely, and the page is opened only after them.
    auto j = abreVenda();
    novaVenda(*j, false);
    ASSERT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();
    // Sets the rates of the row with flManutencao = 0 before the page is shown. The RETURNING
    // clause lets insere run an UPDATE as well.
    insere("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2 WHERE flManutencao = 0 RETURNING idRegistro", {});
    struct Caso {
        const char* referencia;
        qint64 centavos;
        QDate vencimento;
        const char* precoComTaxas;  // interest fine total
        // The three cells are joined by single spaces, so three empty cells read as two spaces.
        const char* precoSemTaxas;
    };
    // Case 001 is one month late: 1 % of 150.00 is 1.50, and 2 % of 151.50 is 3.03. In case 002
    // the interest is 0.5074, shown as 0,51; the fine is 2 % of 51.2474, or 1.02, where the
    // rounded interest would give 1.03. Case 003 is three months late: simple interest of 4.50,
    // then 2 % of 154.50, or 3.09.
    const Caso casos[] = {
        {"001", 15000, {2024, 4, 1}, "1,50 3,03 154,53", "  "},
        {"002", 5074, {2024, 4, 1}, "0,51 1,02 52,27", "  "},
        {"003", 15000, {2024, 2, 1}, "4,50 3,09 157,59", "  "},
        {"004", 15000, {2024, 5, 10}, "0,00 0,00 150,00", "0,00 0,00 150,00"},  // not overdue
    };
    for (const Caso& c : casos) {
        const int f = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, vlDesconto, flPlano, idTipoFatura, "
                             "flExcluida) VALUES (:r, :d, :v, 0, 0, 12, 0) RETURNING idFatura",
                             {{"r", c.referencia}, {"d", QDateTime(c.vencimento, QTime(0, 0))},
                              {"v", QVariant::fromValue(Money::fromCents(c.centavos))}});
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda, idFormaPagamento) VALUES (:f, :v, :p) RETURNING idFaturaVenda",
               {{"f", f}, {"v", j->ChaveID}, {"p", boleto}});
    }
    // Matches rows to cases by reference, so the order of the list is not tested. The ASSERT
    // leaves just this lambda, and the test itself goes on. A reference outside the table would
    // make find_if return the end, which must not be dereferenced.
    const auto precos = [&](bool comTaxas) {
        ASSERT_EQ(j->lsvFaturas->topLevelItemCount(), 4);
        for (int i = 0; i < 4; ++i) {
            const QTreeWidgetItem* item = j->lsvFaturas->topLevelItem(i);
            const Caso& c = *std::find_if(std::begin(casos), std::end(casos),
                                          [&](const Caso& k) { return item->text(0) == k.referencia; });
            EXPECT_EQ((item->text(2) + " " + item->text(3) + " " + item->text(4)).toStdString(),
                      std::string(comTaxas ? c.precoComTaxas : c.precoSemTaxas)) << c.referencia;
        }
    };
    j->pgcDados->setCurrentWidget(j->tsfaturas);
    precos(true);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();

    // Only the interest rate is cleared and the fine stays at 2: one missing rate is enough to
    // leave the overdue rows without prices.
    insere("UPDATE qrvParametroJurosMulta SET prJuros = NULL WHERE flManutencao = 0 RETURNING idRegistro", {});
    // Clicking the filter makes the page load again with the changed rates. All four invoices are
    // still listed.
    j->chkFaturasAbertas->click();
    precos(false);
    // Three invoices lack a price, yet the message must appear once for the page and not once per
    // row.
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Os percentuais de juros e multa de venda não estão cadastrados. Informe-os em Parâmetro Juros / Multa.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
}

// Each step mends what the last message asked for, so the next rule in line is the one that stops
// the save. Reordering the form's checks breaks this test even if every rule still holds.
TEST_F(CadastroDeVenda, TheRequiredRulesStopTheSaveInTheirOrder) {
    auto j = abreVenda();
    j->tbtInclui->click();
    struct Passo {
        std::function<void()> corrige;  // what the clerk fixes before the next try
        QString mensagem;
    };
    // The first entry spoils the date instead of mending something: February has no 31st. The
    // lambdas capture by reference and run in the loop below, while the form is still alive.
    const std::vector<Passo> passos = {
        {[&] { edit(*j, "edtDtVenda")->setText("31/02/2024"); }, "A data da Venda digitada é inválida!"},
        {[&] { edit(*j, "edtDtVenda")->setText("06/05/2024"); }, "ERRO: É obrigatório a Filial do Contrato."},
        {[&] { escolhe(combo(*j, "cbbFilial"), "CEMITÉRIO NORTE"); }, "Informe O Funcionário!"},
        {[&] {
             // The salesman is set directly, without the search dialog, as that step is not what
             // is tested here. The unknown contract code then triggers the next message.
             j->idFuncionario = vendedor;
             ctl<QRadioButton>(*j, "rdbSim")->click();
             edit(*j, "edtContrato")->setText("99999");
         },
         "Não Foi Encontrado nenhum Contrato pelo Código Informado! Favor Verificar e informar novamente."},
        {[&] { edit(*j, "edtContrato")->setText(cdContrato); }, "É obrigatório informar o Comprador!"},
        {[&] {
             // A buyer whose CPF is not valid.
             const int p = pessoa("Carlos Sem Documento", "12345678900");
             // The digits 123456789 require the check digits 09, so an ending of 00 fails. The
             // person is set directly, which gets past the rule that a buyer is required and
             // reaches the CPF rule.
             j->idPessoa = p;
             edit(*j, "edtCPF")->setText("12345678900");
         },
         "O CPF do Comprador é inválido! Informe o CPF."},
        {[&] { edit(*j, "edtCPF")->setText("11144477735"); },
         "ERRO: É obrigatório a escolha do Logradouro do endereço do Comprador."},
    };
    for (const Passo& p : passos) {
        p.corrige();
        // Cleared before each try, so the message compared comes from this save and not from the
        // one before.
        dialogos->limpa();
        j->tbtGrava->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), p.mensagem);
        // A refusal must leave the form in the middle of the same new sale, otherwise the next
        // correction would have nothing to apply to.
        EXPECT_EQ(j->Op, TOperacao::i);
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvVenda").toInt(), 0);
}

TEST_F(CadastroDeVenda, TheItemPickerRefusesWhatCannotBeSold) {
    // Makes the session's user the one that SetUp linked to the stock location, before the form is
    // created.
    local->idUsuario = usuario;
    auto j = abreVenda();
    novaVenda(*j, false);
    ASSERT_GT(j->ChaveID, 0);
    j->pgcDados->setCurrentWidget(j->tbsItens);
    struct Caso {
        QString item;
        int quantidade;
        double desconto;
        QString mensagem;
    };
    // Each value sits just beyond its limit: quantity 0, six units where five are in stock, and a
    // discount of 80.01 on an item of 80.00. A refusal changes nothing, so the cases can share one
    // sale.
    const Caso casos[] = {
        {"--ESCOLHA UM ITEM", 1, 0, "O Item é Obrigatório!"},
        {"Limpeza de jazigo", 0, 0, "A Qtd.  é Obrigatória!"},
        {"Lápide de granito", 6, 0, "A qtd. Atual do Item é Indisponível!\rQtd. Atual: 5"},
        {"Limpeza de jazigo", 1, 80.01, "O Valor do Desconto não pode ser maior que o Valor do Item!"},
    };
    for (const Caso& c : casos) {
        dialogos->limpa();
        incluiItem(*j, c.item, c.quantidade, c.desconto);
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem) << c.item.toStdString();
    }
    EXPECT_EQ(j->lsvItens->topLevelItemCount(), 0);
    // Exactly the stock on hand, and a discount equal to the unit value, pass.
    incluiItem(*j, "Lápide de granito", 5);
    // The discount limit is the unit price of 80.00, although the line of three units is worth
    // 240.00.
    incluiItem(*j, "Limpeza de jazigo", 3, 80);
    EXPECT_EQ(j->lsvItens->topLevelItemCount(), 2);
    EXPECT_EQ(valor("SELECT qtAtual FROM vwItemLocal WHERE idItemLocal = :e", {{"e", estoque}}).toInt(), 0);
    // A stock item without a stock row in the branch is refused.
    insere("UPDATE vwItemLocal SET idFilial = idFilial + 1000 RETURNING idItemLocal", {});
    dialogos->limpa();
    incluiItem(*j, "Lápide de granito", 1);
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Item Definido como Baixa Automática de Estoque, porém Item não cadastrado no Estoque Local !");
}
