// The plot sale: the option arithmetic of the sale dialog, a plot sold from the contract register
// with its invoices and commissions, a failed commission step leaving nothing written, the
// promotional migration and the discount release.
#include "CadastroDeContratoTeste.h"
#include "contracts/CalculoDaVendaJazigo.h"
#include "contracts/ufrmGeraFaturaEVenda.h"
#include "contracts/ufrmLiberaDesconto.h"
#include "platform/ui/FloatEdt.h"
#include "support/DinheiroDeTeste.h"
#include "support/LinhaDaTabela.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

using qrv::Money;
using namespace qrv::contratos;

namespace {

using teste::m;

// Builds an option from amounts written as Brazilian text. Omitted interest stays unset, which
// differs from an interest of zero, and an omitted base is taken from the option itself.
OpcaoDeParcelamento opcao(int qtd, const char* parcela, const char* entrada = "0", const char* base = "0",
                          std::optional<const char*> juros = std::nullopt, const char* comDesconto = "0") {
    OpcaoDeParcelamento o;
    o.idParcelamento = qtd;
    o.QtdParcela = qtd;
    o.VlParcela = m(parcela);
    o.vlEntrada = m(entrada);
    o.vlParcelaDesconto = m(comDesconto);
    if (juros) o.prcJuros = m(*juros);
    // Has to stay last: Total() reads the quantity, installment and entry assigned above. A base
    // of "0" therefore means "same as the option's own total", never a free plot.
    o.vlBase = m(base).isZero() ? o.Total() : m(base);
    return o;
}

TEST(CalculoDaVendaJazigo, OptionsAreListedWithDiscountEntryAndInterest) {
    struct Caso {
        const char* nome;
        OpcaoDeParcelamento opcao;
        // The first member tells how to read the second: true with 10 is ten percent, false with
        // 150 is 150,00 reais.
        DescontoLiberado desconto;
        bool personalizada;
        const char* entrada;
        const char *parcela, *comDesconto, *total, *descontoDaLinha;
    };
    // By row: 12.000,00 less 10% is 10.800,00, or 12 × 900,00. A fixed entry gives 500,00 + 10 ×
    // 100,00 with nothing taken off. A discount of 150,00 over 10 takes 15,00 from each
    // installment. With an entry of 2.000,00, 8.000,00 / 10 = 800,00, and 2,5% makes it 820,00. An
    // entry of 1.000,00 without interest leaves 900,00. A single installment stays 1.000,00 -
    // 100,00 despite its 3%. Lastly 1.000,00 / 3 rounds to 333,33, so the total is 999,99 and not
    // 1.000,00.
    const Caso casos[] = {
        {"10% on 12 x 1.000,00", opcao(12, "1000,00"), {true, m("10")}, false, "0", "900,00", "0,00", "10800,00", "1200,00"},
        {"fixed entry ignores the discount", opcao(10, "100,00", "500,00"), {true, m("10")}, false, "0", "100,00", "0,00",
         "1500,00", "0,00"},
        {"value discount", opcao(10, "100,00", "0", "0", std::nullopt, "95,00"), {false, m("150")}, false, "0", "85,00",
         "-55,00", "850,00", "150,00"},
        {"custom entry with interest over the cash price", opcao(10, "1000,00", "0", "10000,00", "2,5"), {}, true,
         "2000,00", "820,00", "0,00", "8200,00", "0,00"},
        {"custom entry without interest", opcao(10, "1000,00", "0", "10000,00"), {}, true, "1000,00", "900,00", "0,00",
         "9000,00", "0,00"},
        {"one installment with interest is not charged", opcao(1, "1000,00", "0", "1000,00", "3"), {}, true, "100,00",
         "900,00", "0,00", "900,00", "0,00"},
        {"cents of a third", opcao(3, "400,00"), {false, m("200")}, false, "0", "333,33", "0,00", "999,99", "200,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        CalculoDaVendaJazigo c;
        // Options and discount go in before MontaLista, which builds the rows from them. A custom
        // entry takes a further step, RecalculaPersonalizada, which reworks rows that must already
        // be there.
        c.DefineOpcoes({k.opcao});
        c.DefineDesconto(k.desconto);
        c.MontaLista(k.personalizada ? m(k.entrada) : Money());
        if (k.personalizada) c.RecalculaPersonalizada(m(k.entrada));
        // A fatal assertion, because the next line indexes the first row and an empty list would
        // be read out of bounds.
        ASSERT_EQ(c.Linhas().size(), 1u);
        const LinhaDeParcela& l = c.Linhas()[0];
        EXPECT_EQ(l.vlParcela, m(k.parcela));
        EXPECT_EQ(l.vlParcelaComDesconto, m(k.comDesconto));
        EXPECT_EQ(l.Total, m(k.total));
        EXPECT_EQ(l.vlDesconto, m(k.descontoDaLinha));
    }
}

TEST(CalculoDaVendaJazigo, EachOptionKeepsItsOwnDiscountAndTheCashPriceComesFirst) {
    CalculoDaVendaJazigo c;
    c.DefineOpcoes({opcao(1, "1000,00", "0", "1000,00"), opcao(10, "120,00", "0", "1000,00")});
    // The percentage applies to the option's own total: 10% of 1.000,00 is 100,00, and 10% of 10 ×
    // 120,00 is 120,00. The base stays at the 1.000,00 cash price for both.
    c.DefineDesconto({true, m("10")});
    c.MontaLista(Money());
    EXPECT_EQ(c.Linhas()[0].vlDesconto, m("100,00"));
    EXPECT_EQ(c.Linhas()[1].vlDesconto, m("120,00"));
    EXPECT_EQ(c.vlBase(), m("1000,00"));
    EXPECT_EQ(c.TetoDaEntrada(1), m("1000,00"));
    // Puts the second row back to its undiscounted values, 10 × 120,00 = 1.200,00, while the
    // discount is still defined.
    c.RestauraLinha(1);
    EXPECT_EQ(c.Linhas()[1].vlParcela, m("120,00"));
    EXPECT_EQ(c.Linhas()[1].Total, m("1200,00"));
    // The interest text uses a decimal point and two places, unlike the money texts with their
    // comma. Unset interest gives a bare "0" without the percent sign.
    EXPECT_EQ(TextoDosJuros(m("2,5")), "2.50 %");
    EXPECT_EQ(TextoDosJuros(std::nullopt), "0");
}

TEST(CalculoDaVendaJazigo, TheSaleValuesAndTheCommissionAfterTheAward) {
    // In order: quantity, installment, entry, discount and on-time installment. The item is worth
    // 10 × 150,00 + 300,00 + 200,00 = 2.000,00, the discount being added back to reach the full
    // price; the sale is that less the 200,00. The on-time discount is the difference 150,00 -
    // 140,00.
    const ValoresDaVenda v{10, m("150,00"), m("300,00"), m("200,00"), m("140,00")};
    EXPECT_EQ(v.vlItem(), m("2000,00"));
    EXPECT_EQ(v.vlVenda(), m("1800,00"));
    EXPECT_EQ(v.vlParcelaDesconto(), m("10,00"));
    // There is no on-time discount when the on-time installment is empty, nor when it exceeds the
    // installment, as 140,00 does against 100,00. Without the second rule the difference would be
    // -40,00.
    EXPECT_FALSE((ValoresDaVenda{10, m("150,00"), {}, {}, {}}.vlParcelaDesconto()));
    EXPECT_FALSE((ValoresDaVenda{10, m("100,00"), {}, {}, m("140,00")}.vlParcelaDesconto()));
    // The award is taken from the commission with a floor of zero: 40,00 - 50,00 gives 0,00 and
    // not -10,00.
    const std::tuple<const char*, const char*, const char*> comissoes[] = {
        {"40,00", "50,00", "0,00"}, {"40,00", "0,00", "40,00"}, {"40,00", "15,50", "24,50"}};
    for (const auto& [comissao, premio, resultado] : comissoes)
        EXPECT_EQ(ComissaoAposPremiacao(m(comissao), m(premio)), m(resultado)) << comissao << " - " << premio;
}

// Prepares one plot item with two payment options, a salesman and an open contract window holding
// a saved contract. The tests then drive that window through vende and liberaDescontoEmValor, or
// call the stored procedures with the same ids.
class VendaDeJazigo : public CadastroDeContratoTeste {
protected:
    void SetUp() override {
        CadastroDeContratoTeste::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so it has to be checked
        // here before its connection and branch are used.
        if (HasFatalFailure()) return;
        local->Permissoes << "21020" << "23255" << "23259";
        item = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo, flPreventivo) VALUES ('JAZIGO PREVENTIVO DUPLO', 1, 1, 1) "
                      "RETURNING idItem", {});
        itemFilial = insere("INSERT INTO qrvItemJazigoFilial (idItem, idFilial) VALUES (:i, :f) RETURNING IdItemFilial",
                            {{"i", item}, {"f", filial}});
        // Sets the cash price at 3.000,00, with no on-time value, entry or commission. The entry
        // limit in the dialog is tested against this price.
        opcaoAVista = novaOpcao(itemFilial, 1, "3000,00", {}, {}, {});
        // 10 × 150,00, or 140,00 when paid on time, with a commission of 40,00. Many expected
        // figures below derive from these: 1.500,00 in total, 10,00 of on-time discount, 40,00 for
        // the salesman.
        opcao10 = novaOpcao(itemFilial, 10, "150,00", "140,00", {}, "40,00");
        forma = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento) VALUES ('CARNÊ') RETURNING idFormaPagamento", {});
        insere("INSERT INTO qrvTipoPagamento (idFormaPagamento, flAvista) VALUES (:f, 0) RETURNING idTipoPagamento", {{"f", forma}});
        vendedor = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES ('JOÃO VENDEDOR') RETURNING idFuncionario", {});
        // Without this row the salesman gets no comComissao entry, as a later test shows. Its
        // counter-sale flag of 1 is expected again in that entry.
        insere("INSERT INTO dbFolha.folCarreira (idFuncionario, idCargoNivel, idFilial, dtInicio, flVendaBalcao) "
               "VALUES (:f, 7, :fi, '2020-01-01 00:00:00', 1) RETURNING idCarreira",
               {{"f", vendedor}, {"fi", filial}});
        // The service and its points feed the comComissao row written with a sale: 80 comes back
        // as vlAdesao and the 3 below as nnPontuacao.
        insere("INSERT INTO cntServico (idServico, nmServico, vlAdesao, vlServico) VALUES (1908, 'VENDA JAZIGO', 80, 90) "
               "RETURNING idServico", {});
        insere("INSERT INTO comPontoServico (idServico, nnPontuacao) VALUES (1908, 3) RETURNING idPontoServico", {});
        janela = abre();
        contrato = novoContrato(*janela, "Ana Souza", "101");
        ASSERT_GT(contrato, 0);
        // The acquisition date decides whether the sale dialog shows current or old prices, so it
        // is fixed here; the older-contract test moves it back a year.
        edit(*janela, "edtAquisicao")->setText("06/05/2024");
        // Drops what was said while the contract was being created, so that ultimaMensagem in a
        // test speaks of the sale.
        dialogos->limpa();
    }

    int novaOpcao(int idItemFilial, int qtd, const char* parcela, std::optional<const char*> comDesconto,
                  std::optional<const char*> entrada, std::optional<const char*> comissao) {
        // A missing amount becomes an empty QVariant, not zero money, so the column is left
        // without a value and the option reads as having no entry, on-time value or commission.
        const auto v = [](std::optional<const char*> t) { return t ? QVariant::fromValue(m(*t)) : QVariant(); };
        return insere("INSERT INTO qrvParcelamentoJazigo (idItemFilial, QtdParcela, VlParcela, vlParcelaDesconto, vlEntrada, "
                      "vlComissao, flAvista) VALUES (:k, :q, :p, :d, :e, :c, 0) RETURNING idParcelamento",
                      {{"k", idItemFilial}, {"q", qtd}, {"p", QVariant::fromValue(m(parcela))}, {"d", v(comDesconto)},
                       {"e", v(entrada)}, {"c", v(comissao)}});
    }

    // The sale dialog as the clerk fills it: the item, the option of `qtd` installments, the salesman,
    // a custom entry and a referrer when given; `olha` sees the dialog before "Gravar".
    void vende(int qtd, const char* entrada = nullptr, const QString& indicador = {},
               std::function<bool(TfrmGeraFaturaEVenda&)> olha = {}) {
        // The answer is registered before the button is clicked because the dialog opens modally
        // inside that click. The arguments are captured by copy, so the handler does not depend on
        // this call's parameters.
        dialogos->aoAbrirModal([=, this](QDialog& d) {
            // A cast of a reference throws when the dialog is of another type, so an unexpected
            // modal is not filled in by mistake.
            auto& v = dynamic_cast<TfrmGeraFaturaEVenda&>(d);
            EstruturaDeTeste::escolhe(v.cbbItem, "JAZIGO PREVENTIVO DUPLO");
            // The row is found by the quantity in its first column, not by position. With no match
            // the current row stays as it was, so callers must pass a quantity the item has.
            for (int i = 0; i < v.lsvParcelas->topLevelItemCount(); ++i)
                if (v.lsvParcelas->topLevelItem(i)->text(0) == QString::number(qtd))
                    v.lsvParcelas->setCurrentItem(v.lsvParcelas->topLevelItem(i));
            // Id and text are set straight away, without the employee search. The id is what
            // counts when saving: with the name still shown, an id of 0 is answered with "Informe
            // O Funcionário!".
            v.idFuncionario = vendedor;
            v.edtFuncionario->setText("JOÃO VENDEDOR");
            if (entrada) {
                // The custom-entry mode is chosen before the amount is typed, so that the amount
                // is taken as an entry of that mode.
                v.rbEntradaP->click();
                v.edtVlEntrada->SetValor(m(entrada));
            }
            if (!indicador.isEmpty()) {
                v.chkIndicacao->click();
                v.edtCPFIndicador->setText("52998224725");
                v.edtNomeIndicador->setText(indicador);
            }
            // olha returns false to stop before "Gravar", for tests that have already clicked it
            // or cancelled. Returning true, or giving no olha, goes on to save.
            if (olha && !olha(v)) return v.result();
            v.btnGravar->click();
            return v.result();
        });
        ctl<QAbstractButton>(*janela, "btnGeraVenda")->click();
    }

    // A discount of `valor` (in reais) released for the contract's plot sale.
    void liberaDescontoEmValor(const char* valor) {
        dialogos->aoAbrirModal([valor](QDialog& d) {
            auto& l = dynamic_cast<TfrmLiberaDesconto&>(d);
            // Chooses reais over percent, so "2000,00" means that sum and not a rate.
            l.rdbValor->setChecked(true);
            l.edtDesconto->SetValor(m(valor));
            // The handler answers with mrOk itself and clicks no button of the dialog; the release
            // is then completed by the menu action that opened it.
            return int(qrv::ui::mrOk);
        });
        janela->findChild<QAction*>("LiberarDescontoVendaJazigo1")->trigger();
    }

    // Gives one line per sale invoice: reference, due date, value, discount, type, and 1 or 0 for
    // whether the payment method is the fixture's. A null discount shows as "-" to keep it apart
    // from 0,00. References are text, and their three padded digits make text order the same as
    // number order.
    QStringList faturas() {
        QStringList r;
        qrv::db::Query q(con());
        q.setSql("SELECT F.cdReferencia, F.dtVencimento, F.vlFatura, F.vlDesconto, F.idTipoFatura, FV.idFormaPagamento "
                 "FROM cntFatura F JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura ORDER BY F.cdReferencia");
        q.open();
        for (; !q.eof(); q.next())
            r << QStringList{q.asString("cdReferencia"), q.asDateTime("dtVencimento").toString("dd/MM/yyyy"),
                             q.asMoney("vlFatura").toPtBr(), q.isNull("vlDesconto") ? "-" : q.asMoney("vlDesconto").toPtBr(),
                             q.asString("idTipoFatura"), QString::number(q.asInteger("idFormaPagamento") == forma)}
                     .join('|');
        return r;
    }

    // One window serves the whole test, so a discount released through it or a date typed in it is
    // still there when the sale dialog is opened from it.
    std::unique_ptr<TfrmCadContrato> janela;
    int contrato = 0, item = 0, itemFilial = 0, opcaoAVista = 0, opcao10 = 0, forma = 0, vendedor = 0;
};

TEST_F(VendaDeJazigo, APlotSoldWithEntryAndInstallmentsIsWrittenWithItsInvoicesAndCommissions) {
    // The custom entry works on the option's own total: (1.500,00 - 500,00) / 10 = 100,00 per
    // installment.
    vende(10, "500,00");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Venda de Jazigo Lançada com Sucesso!");
    const int venda = valor("SELECT idVenda FROM qrvVenda WHERE idContrato = :c", {{"c", contrato}}).toInt();
    ASSERT_GT(venda, 0);
    // The sale's code is expected to equal its generated id.
    EXPECT_EQ(valor("SELECT cdVenda FROM qrvVenda").toInt(), venda);
    EXPECT_EQ(valor("SELECT idFuncionario FROM qrvVenda").toInt(), vendedor);
    EXPECT_EQ(valor("SELECT idParcelamento FROM qrvVenda").toInt(), opcao10);
    // The custom entry of 500,00 leaves 10 installments of 100,00, below the discounted 140,00: no
    // on-time discount.
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlItem FROM qrvItemVenda WHERE idVenda = :v", {{"v", venda}})), m("1500,00"));
    // The entry is reference 000, due on the day of the sale. The installments count from 001 and
    // fall on the 6th of the following months, crossing into 2025 at the eighth.
    EXPECT_EQ(faturas(), (QStringList{"000|06/05/2024|500,00|-|11|1", "001|06/06/2024|100,00|-|11|1",
                                      "002|06/07/2024|100,00|-|11|1", "003|06/08/2024|100,00|-|11|1",
                                      "004|06/09/2024|100,00|-|11|1", "005|06/10/2024|100,00|-|11|1",
                                      "006|06/11/2024|100,00|-|11|1", "007|06/12/2024|100,00|-|11|1",
                                      "008|06/01/2025|100,00|-|11|1", "009|06/02/2025|100,00|-|11|1",
                                      "010|06/03/2025|100,00|-|11|1"}));
    // With no referrer the option's commission of 40,00 is kept whole, and the value sold beside
    // it is entry plus installments, 500,00 + 1.000,00.
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlComissao FROM qrvComissaoJazigo WHERE idVenda = :v", {{"v", venda}})),
              m("40,00"));
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlVenda FROM qrvComissaoJazigo")), m("1500,00"));
    // Two commission records come from one sale: the plot's own, checked above, and this one,
    // built from the service, its points and the salesman's career.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM comComissao WHERE idVendaJazigo = :v AND idServico = 1908 AND nnPontuacao = 3 "
                    "AND flVendaBalcao = 1 AND idTipoVenda = 130",
                    {{"v", venda}})
                  .toInt(),
              1);
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlAdesao FROM comComissao")), m("80,00"));
    // The plot-sale page shows the new sale, chosen, with its invoices.
    EXPECT_EQ(janela->cmbVendaJazigo->currentData().toInt(), venda);
    // Eleven rows: the entry and the ten installments.
    EXPECT_EQ(janela->lsvFaturasJazigo->topLevelItemCount(), 11);
}

TEST_F(VendaDeJazigo, TheReferralAwardComesOffTheCommission) {
    // The rule's last day is the launch's (06/05/2024 09:00): the whole day is in force.
    const int regra = insere("INSERT INTO qrvPremiacaoIndicacao (vlPremiacao, dtInicio, dtFinal) "
                             "VALUES (50, '2024-01-01 00:00:00', '2024-05-06 00:00:00') RETURNING idIndicadorPremiacao", {});
    // The rule is tied to a branch and to an item in two separate tables; both links are made so
    // that it covers this sale.
    insere("INSERT INTO qrvPremiacaoIndicacaoFilial (idIndicadorPremiacao, idFilial) VALUES (:r, :f) RETURNING idFilialPremiacao",
           {{"r", regra}, {"f", filial}});
    insere("INSERT INTO qrvPremiacaoIndicacaoItem (idIndicadorPremiacao, idItem) VALUES (:r, :i) RETURNING idItemPremiacao",
           {{"r", regra}, {"i", item}});
    vende(10, nullptr, "PEDRO INDICADOR");
    ASSERT_EQ(dialogos->ultimaMensagem(), "Venda de Jazigo Lançada com Sucesso!");
    // The award of 50,00 is greater than the commission of 40,00, so the salesman gets zero and
    // not a negative sum. The referrer's 50,00 is still recorded in full.
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlComissao FROM qrvComissaoJazigo")), Money());
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlPremiacaoIndicador FROM qrvComissaoJazigo")), m("50,00"));
    EXPECT_EQ(valor("SELECT cdCPFIndicador FROM qrvComissaoJazigo").toString(), "52998224725");
    EXPECT_EQ(valor("SELECT nmIndicador FROM qrvComissaoJazigo").toString(), "PEDRO INDICADOR");
    // No entry was asked for, so the list starts at 001 and has ten invoices. The discount column
    // holds the difference 150,00 - 140,00, not the on-time price.
    EXPECT_EQ(faturas().first(), "001|06/06/2024|150,00|10,00|11|1");
    EXPECT_EQ(faturas().size(), 10);
}

TEST_F(VendaDeJazigo, ThePlotTypeFieldShowsTheTypeOfThePlotJustSold) {
    // Another plot sale of the contract, an immediate plot, dated after the one being made.
    const int imediato = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo, flPreventivo) "
                                "VALUES ('JAZIGO IMEDIATO', 1, 1, 0) RETURNING idItem", {});
    // The year 2030 makes this the latest sale of the contract by date. If the field were filled
    // from the latest sale, it would show the immediate plot's type and the check at the end would
    // fail.
    const int outra = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idFilial, dtVenda) "
                             "VALUES (900, :c, :f, '2030-01-01 00:00:00') RETURNING idVenda",
                             {{"c", contrato}, {"f", filial}});
    insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", outra}, {"i", imediato}});
    vende(10);
    ASSERT_EQ(dialogos->ultimaMensagem(), "Venda de Jazigo Lançada com Sucesso!");
    // The text follows the sold item's flPreventivo of 1; the other item carries 0.
    EXPECT_EQ(edit(*janela, "edtTipoJazigo")->text(), "Jazigo Preventivo");
}

TEST_F(VendaDeJazigo, ASalesmanWithoutCareerGetsOnlyThePlotCommission) {
    // Takes away the career and leaves the employee, so the salesman is still valid for the dialog
    // and the sale goes through.
    insere("DELETE FROM dbFolha.folCarreira RETURNING idCarreira", {});
    vende(10);
    ASSERT_EQ(dialogos->ultimaMensagem(), "Venda de Jazigo Lançada com Sucesso!");
    EXPECT_EQ(conta("comComissao"), 0);
    EXPECT_EQ(conta("qrvComissaoJazigo"), 1);
}

TEST_F(VendaDeJazigo, AFailedCommissionStepLeavesNothingWritten) {
    // With the table gone under its name, writing the plot commission fails in the middle of the
    // sale. Zero rows afterwards therefore mean that the sale's writes were undone together.
    con().execRaw("ALTER TABLE qrvComissaoJazigo RENAME TO qrvComissaoJazigoFora");
    vende(10);
    // The failure, and its cause below it.
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Erro ao Gerar Venda!\n")) << dialogos->ultimaMensagem().toStdString();
    // The message must be longer than its fixed heading, which proves that a cause was appended
    // without tying the test to the database's wording.
    EXPECT_GT(dialogos->ultimaMensagem().size(), QString("Erro ao Gerar Venda!\n").size());
    // The invoice copies in cntFaturaBAK are included: a copy that outlived its undone invoice
    // would record something that never existed.
    for (const char* tabela : {"qrvVenda", "qrvItemVenda", "cntFatura", "qrvFaturaVenda", "comComissao", "cntFaturaBAK"})
        EXPECT_EQ(conta(tabela), 0) << tabela;
}

TEST_F(VendaDeJazigo, TheDialogRefusesAnEntryAboveTheCashPriceAndAskedValuesInOrder) {
    QStringList vistos;
    // Capturing by reference is fine here, since the dialog runs and closes before vende returns.
    vende(10, nullptr, {}, [&](TfrmGeraFaturaEVenda& v) {
        v.rbEntradaP->click();
        // One cent above the cash price of 3.000,00. The limit is that price and not the 1.500,00
        // total of the chosen option. A refused entry also falls back to 0,00.
        v.edtVlEntrada->SetValor(m("3000,01"));
        vistos << dialogos->ultimaMensagem() << v.edtVlEntrada->Valor().toPtBr();
        // The values are asked for one at a time: the employee is missing first, and the date is
        // spoiled once the employee is back, so each message has a single cause.
        v.idFuncionario = 0;
        v.btnGravar->click();
        vistos << dialogos->ultimaMensagem();
        v.idFuncionario = vendedor;
        // A well-formed date that does not exist, which a check of the format alone would accept.
        v.edtVencimento->setText("31/02/2024");
        v.btnGravar->click();
        vistos << dialogos->ultimaMensagem();
        // The valid date is put back because returning true makes vende click "Gravar" once more.
        // That last click is the one sale counted below.
        v.edtVencimento->setText("06/06/2024");
        return true;
    });
    EXPECT_EQ(vistos, (QStringList{"Valor De Entrada Maior que o Valor Máximo Permtido!", "0,00", "Informe O Funcionário!",
                                   "A data do Vencimento Inicial Digitada é Inválida!"}));
    EXPECT_EQ(conta("qrvVenda"), 1);
}

TEST_F(VendaDeJazigo, TheDialogRefusesADiscountAboveThePriceAndMoreInstallmentsThanAPlotSaleHolds) {
    // A released value discount of 2.000,00 against the option of 10 × 150,00.
    liberaDescontoEmValor("2000,00");
    ASSERT_EQ(dialogos->ultimaMensagem(), "Desconto Aplicado com Sucesso!");
    bool naLista = false;
    // "Gravar" is clicked inside the callback so that the focus can be read while the dialog is
    // still open. Returning false keeps vende from clicking it a second time.
    vende(10, nullptr, {}, [&](TfrmGeraFaturaEVenda& v) {
        v.btnGravar->click();
        naLista = v.focusWidget() == v.lsvParcelas;
        return false;
    });
    // The discount is compared with the chosen option's total, 10 × 150,00 = 1.500,00, not with
    // the cash price of 3.000,00, under which 2.000,00 would fit.
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Desconto (2.000,00) é Maior que o Valor do Jazigo (1.500,00)!");
    EXPECT_TRUE(naLista);
    EXPECT_EQ(conta("qrvVenda"), 0);

    // An option of a thousand installments, one more than the three digits of their references hold.
    insere("DELETE FROM qrvLiberaDescontoVenda RETURNING idRegistro", {});
    // The released discount was deleted first, so the number of installments is the one thing left
    // to refuse.
    novaOpcao(itemFilial, 1000, "10,00", {}, {}, {});
    vende(1000);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Uma Venda de Jazigo Pode Ter no Máximo 999 Parcelas!");
    EXPECT_EQ(conta("qrvVenda"), 0);
    EXPECT_EQ(conta("cntFatura"), 0);
}

// Calls the stored procedures directly, without the dialog, to show that they hold the same two
// limits with the same wording for whoever calls them.
TEST_F(VendaDeJazigo, TheSaleProcedureRefusesADiscountAboveThePriceAndMoreInstallmentsThanAPlotSaleHolds) {
    struct Caso {
        const char* nome;
        int parcelas;
        const char *parcela, *preco, *desconto;
        QString recusa;  // empty: written
    };
    // The rows sit on the edges: one cent over the price, and 1000 against 999 installments. The
    // accepted row must stay last, because the refused ones expect cntFatura to be empty and an
    // earlier success would leave invoices there.
    const Caso casos[] = {
        {"discount above the price", 10, "100,00", "1000,00", "1000,01",
         "O Desconto (1.000,01) é Maior que o Valor do Jazigo (1.000,00)!"},
        {"five thousand installments", 5000, "1,00", "5000,00", "0,00", "Uma Venda de Jazigo Pode Ter no Máximo 999 Parcelas!"},
        {"one installment too many", 1000, "1,00", "1000,00", "0,00", "Uma Venda de Jazigo Pode Ter no Máximo 999 Parcelas!"},
        {"as many installments as three digits hold", 999, "1,00", "999,00", "0,00", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new call object for each row, so no parameter or result of the previous call carries
        // over.
        qrv::db::StoredProc sp(con(), "spGeraVendaJazigo");
        sp.setValue("@idPessoa", titular)
            .setValue("@idLogradouro", rua)
            .setValue("@comEntrada", false)
            .setValue("@qtFaturas", k.parcelas)
            .setValue("@vlParcela", QVariant::fromValue(m(k.parcela)))
            .setValue("@dtVenda", QDateTime(QDate(2024, 5, 6), QTime(0, 0)))
            .setValue("@idContrato", contrato)
            .setValue("@idFilial", filial)
            .setValue("@idUsuarioVende", usuario)
            .setValue("@idFormaPagamento", forma)
            .setValue("@dtVencimento", QDateTime(QDate(2024, 6, 6), QTime(0, 0)))
            .setValue("@nmLoginConectado", "maria")
            .setValue("@idItem", item)
            .setValue("@vlItem", QVariant::fromValue(m(k.preco)))
            .setValue("@vlDesconto", QVariant::fromValue(m(k.desconto)))
            .setValue("@idFuncionario", 0)
            .setValue("@idParcelamento", opcao10);
        // Taken anew for each row, so the checks measure what this call added and not the total in
        // the table.
        const int antes = conta("qrvVenda");
        if (k.recusa.isEmpty()) {
            sp.execProc();
            EXPECT_GT(sp.retorno(), 0);
            EXPECT_EQ(conta("qrvVenda"), antes + 1);
            // The highest reference is "999", the last that fits in three digits. Were a "1000"
            // possible, it would sort before "999" as text.
            EXPECT_EQ(valor("SELECT MAX(cdReferencia) FROM cntFatura").toString(), "999");
            continue;
        }
        try {
            sp.execProc();
            // Reached when nothing was thrown. The failure is recorded without an exception, so it
            // does not land in the catch below.
            ADD_FAILURE() << "not refused";
        } catch (const std::exception& e) {
            // Compared in full: the procedure's text must arrive with no prefix or driver detail
            // around it.
            EXPECT_EQ(QString::fromUtf8(e.what()), k.recusa);
        }
        EXPECT_EQ(conta("qrvVenda"), antes);
        EXPECT_EQ(conta("cntFatura"), 0);
    }
    // The installments of a plot sold in the sale register hold as many.
    const int venda = insere("INSERT INTO qrvVenda (idContrato, idStatus) VALUES (:c, 2) RETURNING idVenda", {{"c", contrato}});
    // This procedure adds invoices to a sale that already exists, which is why the sale is
    // inserted by hand just above. It is given 1000 installments, one over the limit.
    qrv::db::StoredProc faturas(con(), "spGeraFaturaVendaJazigo");
    faturas.setValue("@idVenda", venda)
        .setValue("@vlVenda", QVariant::fromValue(m("1000,00")))
        .setValue("@vlDesconto", QVariant::fromValue(Money()))
        .setValue("@comEntrada", false)
        .setValue("@qtFaturas", 1000)
        .setValue("@vlParcela", QVariant::fromValue(m("1,00")))
        .setValue("@nmLoginConectado", "maria")
        .setValue("@dtVencimento", QDateTime(QDate(2024, 6, 6), QTime(0, 0)))
        .setValue("@idFormaPagamento", forma);
    try {
        faturas.execProc();
        ADD_FAILURE() << "not refused";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Uma Venda de Jazigo Pode Ter no Máximo 999 Parcelas!");
    }
    // Filtered by this sale, because the accepted row of the loop above has left 999 invoices of
    // its own in the table.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvFaturaVenda WHERE idVenda = :v", {{"v", venda}}).toInt(), 0);
}

TEST_F(VendaDeJazigo, TheSaleProcedureWritesTheSaleItsItemAndItsInvoicesWhole) {
    qrv::db::StoredProc sp(con(), "spGeraVendaJazigo");
    // The amounts do not add up to the item's value on purpose of nothing but storage: 500,00 + 2
    // × 150,00 is 800,00 against 3.000,00, and the procedure writes each as given. Blank and
    // padded texts are passed to see how they are stored.
    sp.setValue("@idPessoa", titular)
        .setValue("@idLogradouro", rua)
        .setValue("@comEntrada", true)
        .setValue("@qtFaturas", 2)
        .setValue("@vlEntrada", QVariant::fromValue(m("500,00")))
        .setValue("@vlParcela", QVariant::fromValue(m("150,00")))
        .setValue("@vlParcelaDesconto", QVariant::fromValue(m("140,00")))
        .setValue("@dtVenda", QDateTime(QDate(2024, 5, 6), QTime(0, 0)))
        .setValue("@dsObservacao", "   ")
        .setValue("@idContrato", contrato)
        .setValue("@idFilial", filial)
        .setValue("@idUsuarioVende", usuario)
        .setValue("@idFormaPagamento", forma)
        .setValue("@dtVencimento", QDateTime(QDate(2024, 6, 6), QTime(0, 0)))
        .setValue("@dtVencimentoEntrada", QDateTime(QDate(2024, 5, 20), QTime(0, 0)))
        .setValue("@nmLoginConectado", "maria")
        .setValue("@idItem", item)
        .setValue("@vlItem", QVariant::fromValue(m("3000,00")))
        .setValue("@nnEndereco", "")
        .setValue("@dsComplemento", " Casa 3 ")
        .setValue("@idFuncionario", 0)
        .setValue("@idParcelamento", opcao10);
    sp.execProc();
    // The new id comes back through the @idVenda parameter, which was not set before the call.
    const qint64 venda = sp.value("@idVenda").toLongLong();
    ASSERT_GT(venda, 0);
    const QString v = QString::number(venda);
    // A blank text and a salesman of 0 are none; the payment standing is left empty; the columns the
    // procedure does not take keep their defaults.
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvVenda", "idVenda", venda,
                                   {"cdVenda", "dtVenda", "idContrato", "idFilial", "idUsuarioVende", "idFuncionario",
                                    "flCancelada", "dsObservacoes", "idPessoaCompra", "idLogradouro", "nnEndereco",
                                    "dsComplemento", "dsPontoRef", "idParcelamento", "idStatus", "idStatusAdimplencia",
                                    "cdNFe", "flViaBoleto", "idBanco", "dsDocumentos"}),
              (QStringList{"cdVenda=" + v, "dtVenda=2024-05-06 00:00:00", "idContrato=" + QString::number(contrato),
                           "idFilial=" + QString::number(filial), "idUsuarioVende=" + QString::number(usuario),
                           "idFuncionario=NULL", "flCancelada=0", "dsObservacoes=NULL",
                           "idPessoaCompra=" + QString::number(titular), "idLogradouro=" + QString::number(rua),
                           "nnEndereco=NULL", "dsComplemento=Casa 3", "dsPontoRef=NULL",
                           "idParcelamento=" + QString::number(opcao10), "idStatus=2", "idStatusAdimplencia=NULL",
                           "cdNFe=NULL", "flViaBoleto=0", "idBanco=NULL", "dsDocumentos=NULL"}));
    // A quantity of 1 is stored though none was passed, and the discount is NULL because
    // @vlDesconto was left out.
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvItemVenda", "idVenda", venda,
                                   {"idItem", "qtItem", "vlItem", "vlDesconto", "dtPrevisaoEntrega"}),
              (QStringList{"idItem=" + QString::number(item), "qtItem=1", "vlItem=3.000,00", "vlDesconto=NULL",
                           "dtPrevisaoEntrega=NULL"}));
    // The entry has no on-time discount, the installments have theirs; none names the contract.
    const QStringList colunas = {"idContrato", "dtVencimento", "dtPago", "vlFatura", "vlDesconto", "vlPago", "flPlano",
                                 "idAcordo", "idPessoaBaixa", "idFilialBaixa", "idTipoFatura", "flExcluida", "idArquivo",
                                 "dtAuditada", "idUsuarioAudita"};
    // Builds the expected row of an invoice from the three values that vary. Its order has to
    // follow colunas entry by entry, since the two lists are compared position by position.
    const auto fatura = [](const QString& vencimento, const QString& valor, const QString& desconto) {
        return QStringList{"idContrato=NULL", "dtVencimento=" + vencimento + " 00:00:00", "dtPago=NULL", "vlFatura=" + valor,
                           "vlDesconto=" + desconto, "vlPago=NULL", "flPlano=0", "idAcordo=NULL", "idPessoaBaixa=NULL",
                           "idFilialBaixa=NULL", "idTipoFatura=11", "flExcluida=0", "idArquivo=NULL", "dtAuditada=NULL",
                           "idUsuarioAudita=NULL"};
    };
    // The entry has a due date of its own, 20/05; the installments start on 06/06 and advance a
    // month. The discount column holds @vlParcelaDesconto exactly as passed, 140,00. In sales made
    // through the dialog it holds the difference, 10,00, so that subtraction belongs to the
    // caller.
    const std::tuple<const char*, QStringList> esperadas[] = {
        {"000", fatura("2024-05-20", "500,00", "NULL")},
        {"001", fatura("2024-06-06", "150,00", "140,00")},
        {"002", fatura("2024-07-06", "150,00", "140,00")},
    };
    for (const auto& [referencia, esperada] : esperadas) {
        SCOPED_TRACE(referencia);
        // Looking up by reference alone is enough because this test makes a single sale. With a
        // second one, "001" would be ambiguous.
        const int id = valor("SELECT idFatura FROM cntFatura WHERE cdReferencia = :r", {{"r", referencia}}).toInt();
        EXPECT_EQ(teste::linhaDaTabela(con(), "cntFatura", "idFatura", id, colunas), esperada);
        const QStringList copia = QStringList{"cdOperacao", "nmUsuarioSeguranca"} + colunas;
        EXPECT_EQ(teste::linhaDaTabela(con(), "cntFaturaBAK", "idFatura", id, copia),
                  QStringList({"cdOperacao=I", "nmUsuarioSeguranca=maria"}) + esperada);
        EXPECT_EQ(teste::linhaDaTabela(con(), "qrvFaturaVenda", "idFatura", id, {"idVenda", "idFormaPagamento", "nnDocumento"}),
                  (QStringList{"idVenda=" + v, "idFormaPagamento=" + QString::number(forma), "nnDocumento=NULL"}));
    }
}

TEST_F(VendaDeJazigo, AnOlderContractSeesTheOldValuesAndTheReleasedDiscount) {
    // Gives the option an old price of 100,00 beside its current 150,00, so the price shown tells
    // which of the two was used.
    insere("UPDATE qrvParcelamentoJazigo SET VlParcelaAntigo = 100 WHERE idParcelamento = :p RETURNING idParcelamento",
           {{"p", opcao10}});
    // A year earlier than the fixture's date, which moves the contract to the old prices. It is
    // changed before the sale dialog is opened, since that is when the date matters.
    edit(*janela, "edtAquisicao")->setText("06/05/2023");
    liberaDescontoEmValor("100,00");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Desconto Aplicado com Sucesso!");
    QStringList linha;
    vende(10, nullptr, {}, [&](TfrmGeraFaturaEVenda& v) {
        QTreeWidgetItem* atual = v.lsvParcelas->currentItem();
        // The row is copied as text while the dialog exists. It is then cancelled, and false keeps
        // vende from saving.
        for (int c = 0; c < 6; ++c) linha << atual->text(c);
        v.btnCancelar->click();
        return false;
    });
    // 10 × 100,00 at old prices less the released 100,00.
    EXPECT_EQ(linha, (QStringList{"10", "90,00", "0,00", "900,00", "-", "0"}));
    EXPECT_EQ(conta("qrvVenda"), 0);
}

TEST_F(VendaDeJazigo, TheGraceFlagOffersOnlyItsItemAndAFixedEntryOptionChoosesItsEntry) {
    const int carencia = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('JAZIGO CARÊNCIA', 1, 1) "
                                "RETURNING idItem", {});
    // The branch item's id is given, not generated, and the option created below is bound to the
    // same 12.
    insere("INSERT INTO qrvItemJazigoFilial (IdItemFilial, idItem, idFilial) VALUES (12, :i, :f) RETURNING IdItemFilial",
           {{"i", carencia}, {"f", filial}});
    novaOpcao(12, 10, "100,00", {}, "500,00", {});
    // The dialog is created directly, without the contract window, so the branch, the grace flag
    // and the discount that the window would hand over are set here, before show().
    TfrmGeraFaturaEVenda v;
    v.idFilial = filial;
    v.flCarenciaServicoTotal = true;
    v.edtDesconto->SetValor(m("10"));
    v.flPercentual = true;
    v.show();
    // Two entries: the one at index 0 and the grace item. The fixture's plot belongs to the same
    // branch and is left out by the flag.
    ASSERT_EQ(v.cbbItem->count(), 2);
    EXPECT_EQ(v.cbbItem->itemText(1), "JAZIGO CARÊNCIA");
    v.cbbItem->setCurrentIndex(1);
    ASSERT_EQ(v.lsvParcelas->topLevelItemCount(), 1);
    QStringList linha;
    for (int c = 0; c < 6; ++c) linha << v.lsvParcelas->topLevelItem(0)->text(c);
    // The 10% discount set above does not touch an option with a fixed entry: the installment
    // stays 100,00 and the total is 500,00 + 10 × 100,00.
    EXPECT_EQ(linha, (QStringList{"10", "100,00", "0,00", "1.500,00", "500,00", "0"}));
    // Choosing the row is enough to switch the dialog to the fixed entry, fill in its 500,00 and
    // open the entry's due date for typing.
    EXPECT_TRUE(v.rbEntradaF->isChecked());
    EXPECT_EQ(v.edtVlEntradaFixa->Valor(), m("500,00"));
    EXPECT_TRUE(v.edtVencEntrada->isEnabled());
    EXPECT_EQ(v.edtVencimento->text(), "06/06/2024");
    // A date typed by hand does not survive a rebuild of the list: choosing the row again writes
    // the default first due date over it.
    v.edtVencimento->setText("10/10/2024");
    v.rbEntradaF->click();  // the list is rebuilt and its row chosen again
    EXPECT_EQ(v.edtVencimento->text(), "06/06/2024");
    EXPECT_EQ(ctl<QLabel>(v, "lblDesconto")->text(), "Desconto em Percentual (%)");
}

TEST_F(VendaDeJazigo, ThePromotionalSaleMigratesToTheMemberConditionWithItsHistory) {
    // Points the fixture's branch item at item 84, so the two options already made, 10 × 150,00
    // among them, become the options of that plot.
    insere("UPDATE qrvItemJazigoFilial SET idItem = 84 RETURNING IdItemFilial", {});
    insere("INSERT INTO qrvItem (idItem, nmItem, idTipoItem, flJazigo) VALUES (84, 'JAZIGO 121', 1, 1) RETURNING idItem", {});
    const int venda = insere("INSERT INTO qrvVenda (idContrato) VALUES (:c) RETURNING idVenda", {{"c", contrato}});
    insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, 84) RETURNING idItemVenda", {{"v", venda}});
    const int fatura = insere("INSERT INTO cntFatura (cdReferencia, idTipoFatura, vlFatura) VALUES ('001', 11, 150) RETURNING idFatura", {});
    // The invoice has no contract of its own; it is tied to the contract through this link and the
    // sale.
    insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", fatura}, {"v", venda}});
    QAction* particular = janela->findChild<QAction*>("ParticularAssociado1");
    // The opposite direction is tried first and stops at the missing OBRIM contract, so the
    // migration that follows starts from untouched data.
    particular->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não Há Contrato OBRIM informado!");
    janela->findChild<QAction*>("AssociadoParticular1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Migração Finalizada com Sucesso!");
    // The invoice had no discount before. The 10,00 equals 150,00 - 140,00, the on-time difference
    // of the option of 10.
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlDesconto FROM cntFatura WHERE idFatura = :f", {{"f", fatura}})), m("10,00"));
    // The history entry is an update, U, and names the plot's item. Just the beginning is
    // compared, leaving out what follows the last bar.
    EXPECT_TRUE(historico(contrato).last().startsWith("U|Migração Associado - Particular (Plano JAZIGO 121)|"));
}

TEST_F(VendaDeJazigo, TheMigrationsChangeCopyHoldsTheWholeInvoice) {
    // The same preparation as in the previous test; here the interest is in the copy of the
    // invoice and not in the invoice.
    insere("UPDATE qrvItemJazigoFilial SET idItem = 84 RETURNING IdItemFilial", {});
    insere("INSERT INTO qrvItem (idItem, nmItem, idTipoItem, flJazigo) VALUES (84, 'JAZIGO 121', 1, 1) RETURNING idItem", {});
    const int venda = insere("INSERT INTO qrvVenda (idContrato) VALUES (:c) RETURNING idVenda", {{"c", contrato}});
    insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, 84) RETURNING idItemVenda", {{"v", venda}});
    // An installment added to the sale later names the contract.
    const int fatura = insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, idTipoFatura, vlFatura, flPlano) "
                              "VALUES (:c, '001', '2024-06-06 00:00:00', 11, 150, 0) RETURNING idFatura",
                              {{"c", contrato}});
    insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", fatura}, {"v", venda}});
    janela->findChild<QAction*>("AssociadoParticular1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Migração Finalizada com Sucesso!");
    // The copy is taken after the change, as it already has the discount of 10,00. It also repeats
    // the columns the migration did not alter, such as the contract and the due date, and is
    // signed with the login of the user at the window.
    EXPECT_EQ(teste::linhaDaTabela(con(), "cntFaturaBAK", "idFatura", fatura,
                                   {"cdOperacao", "nmUsuarioSeguranca", "idContrato", "cdReferencia", "dtVencimento", "vlFatura",
                                    "vlDesconto", "flPlano", "idTipoFatura", "flExcluida"}),
              (QStringList{"cdOperacao=U", "nmUsuarioSeguranca=" + local->nmLogin, "idContrato=" + QString::number(contrato),
                           "cdReferencia=001", "dtVencimento=2024-06-06 00:00:00", "vlFatura=150,00", "vlDesconto=10,00",
                           "flPlano=0", "idTipoFatura=11", "flExcluida=0"}));
}

}  // namespace
