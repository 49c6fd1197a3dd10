// The home-collection report: its filters (branches of the cemeteries, cities, the districts of the
// chosen city, collectors), the open invoices of the contracts collected at home from booklets and
// sales, each invoice a line of its own, and the printed list grouped by collector and contract.
#include "collection/ufrmImpCobrancaDomicilio.h"
#include "reports/RelatoriosDeTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Takes day, month, year, the reverse of QDate's own order, so dia(5, 1, 2024) is 5 January.
// Without an hour it gives midnight, the first instant of that day, which matters for the due
// dates placed at the edges of the period.
QDateTime dia(int d, int m, int a, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

// Every test of this fixture runs on the one data set built in SetUp. The expected lists, counts
// and totals are worked out from it, so an invoice or contract added here changes the expectations
// of several tests at once.
class CobrancaDomicilio : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The date edits must open on this day, 31/01/2024. The login's clock on the next line is
        // eleven days behind, so a form that read the wrong one would show 20/01/2024 and fail the
        // first test.
        defineAgora(dia(31, 1, 2024, 15));
        local->dtServidor = dia(20, 1, 2024, 8);  // the login's clock: not the default dates
        norte = filial("CEMITÉRIO NORTE");
        santana = filial("Sant'Ana");
        // The extra argument sets this branch apart from the two above. The branch filter must
        // leave it out: the first test expects only the other two after the "all" item.
        filial("Funerária Central", 1);
        const int ce = estado("CE");
        const int fortaleza = cidade("Fortaleza", ce), caucaia = cidade("Caucaia", ce);
        const int centro = bairro("Centro", fortaleza), aldeota = bairro("Aldeota", fortaleza), jurema = bairro("Jurema", caucaia);
        // Contracts in status 2 and 5 are listed and those in status 3 are not. Carlos's contract
        // names no idStatus and is still expected to read "Ativo".
        status(2, "Ativo");
        status(5, "Ativo Negociado");
        status(3, "Cancelado");
        joao = pessoa("João Cobrador");
        ana = pessoa("Ana Cobradora");
        // João's two registrations put him twice in the collector combo, but they must not double
        // his invoices: a join on registrations would give eight lines for Carlos instead of four.
        cobrador(joao, norte);
        cobrador(joao, santana);
        cobrador(ana, santana);

        // Carlos, collected by João: booklet and sale installments.
        carlos = contrato(1001, pessoa("Carlos Lima", "85 3333-1111", "85999998888"), norte, rua("Rua das Flores", centro),
                          {{"flCobrarEmDomicilio", 1}, {"idCobrador", joao}, {"dsComplementoEndereco", "Casa 2"},
                           {"dsPontoRefEndereco", "Perto da praça"}});
        const int carneCarlos = carne(carlos, 2024);
        // Due one minute before midnight of the last day, so the end date typed as 31/01/2024 has
        // to cover the whole day. The next invoice falls on the first instant outside it.
        faturaDoCarne(carneCarlos, {"01/2024", dia(31, 1, 2024, 23, 59), "150.00"});
        faturaDoCarne(carneCarlos, {"02/2024", dia(1, 2, 2024), "150.00"});             // after the period
        // Unpaid and inside the period, so only the "00/" reference keeps it out. The rule holds
        // for booklets alone, as the sale invoice with the same reference further down is expected
        // in the list.
        faturaDoCarne(carneCarlos, {"00/2024", dia(15, 1, 2024), "1500.00"});           // the single payment
        faturaDoCarne(carneCarlos, {"12/2023", dia(10, 1, 2024), "150.00", dia(9, 1, 2024), "150.00"});  // paid
        faturaDoCarne(carneCarlos, {"11/2023", dia(12, 1, 2024), "150.00", {}, {}, 1});  // deleted
        faturaDoCarne(carneCarlos, {"10/2023", dia(31, 12, 2023, 23, 59), "150.00"});   // before the period
        const int vendaCarlos = venda(501, carlos);
        // This invoice and the next differ only in their key. A query that merged equal rows would
        // keep one of them, and Carlos's total would fall from 640,00 to 440,00.
        faturaDaVenda(vendaCarlos, {"01/2024", dia(20, 1, 2024), "200.00"});
        faturaDaVenda(vendaCarlos, {"01/2024", dia(20, 1, 2024), "200.00"});  // alike in every column
        faturaDaVenda(vendaCarlos, {"00/2024", dia(25, 1, 2024), "90.00"});   // a sale's "00/" is listed

        // Beatriz, collected by Ana in another city; the contract's own telephones.
        const int beatriz = contrato(1002, pessoa("Beatriz Souza", "85 2222-0000"), santana, rua("Rua do Sol", jurema),
                                     {{"flCobrarEmDomicilio", 1}, {"idCobrador", ana}, {"idStatus", 5}, {"cdTelefones", "85 4000-0000"}});
        faturaDoCarne(carne(beatriz, 2024), {"01/2024", dia(5, 1, 2024), "80.00"});

        // Davi, without a collector nor a house number.
        const int davi = contrato(1006, pessoa("Davi Rocha"), norte, rua("Travessa Azul", aldeota),
                                  {{"flCobrarEmDomicilio", 1}, {"nnEndereco", ""}});
        faturaDoCarne(carne(davi, 2024), {"01/2024", dia(12, 1, 2024), "60.00"});

        // Never listed: paid by payroll, not collected at home, cancelled.
        const struct {
            int codigo;
            QVariantMap colunas;
        } foraDaLista[] = {{2001, {{"flCobrarEmDomicilio", 1}, {"flDescontoEmFolha", 1}}},
                           {2002, {}},
                           {2003, {{"flCobrarEmDomicilio", 1}, {"idStatus", 3}}}};
        for (const auto& c : foraDaLista) {
            const int outro = contrato(c.codigo, pessoa("Fora da Lista"), norte, rua("Rua Fora", centro), c.colunas);
            faturaDoCarne(carne(outro, 2024), {"01/2024", dia(10, 1, 2024), "70.00"});
            faturaDaVenda(venda(c.codigo, outro), {"01/2024", dia(10, 1, 2024), "70.00"});
        }
    }

    std::unique_ptr<TfrmImpCobrancaDomicilio> janela() {
        return abre<TfrmImpCobrancaDomicilio>(QStringLiteral("TfrmImpCobrancaDomicilio"));
    }
    // The answer to the preview is armed before the click, because the click itself opens the
    // preview and fills texto. The rows are then read from the query the form has left open, one
    // string per row with the columns joined by "|".
    QStringList listados(TfrmImpCobrancaDomicilio& j) {
        QString texto;
        leAoVisualizar(j.frxReport, texto);
        j.btnVisualiza->click();
        return linhas(j.qryRelatorio, {"Cobrador", "nmPessoa", "cdContrato", "cdReferencia", "dtVencimento", "vlFatura"});
    }

    int norte = 0, santana = 0, joao = 0, ana = 0, carlos = 0;
};

}  // namespace

TEST_F(CobrancaDomicilio, FiltersOpenWithTheirListsAndTodayFromTheServer) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Impressão de Cobrança em Domicílio");
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- TODAS AS FILIAIS --", "CEMITÉRIO NORTE", "Sant'Ana"}));
    // Names come in alphabetical order, not in order of entry: SetUp creates Fortaleza before
    // Caucaia, and Centro before Aldeota.
    EXPECT_EQ(itens(j->cbbCidade), (QStringList{"-- TODAS AS CIDADES -", "Caucaia - CE", "Fortaleza - CE"}));
    EXPECT_EQ(itens(j->cbbBairro), (QStringList{"-- TODOS OS BAIRROS -", "Aldeota", "Centro", "Jurema"}));
    // A collector registered in two branches is offered once per registration.
    EXPECT_EQ(itens(j->cbbCobrador), (QStringList{"-- TODOS OS COBRADORES -", "Ana Cobradora", "João Cobrador", "João Cobrador"}));
    EXPECT_EQ(j->edtDe->text(), "31/01/2024");
    EXPECT_EQ(j->edtFim->text(), "31/01/2024");

    // Choosing a city keeps only its districts; the first item brings every district back.
    escolhe(j->cbbCidade, "Caucaia - CE");
    EXPECT_EQ(itens(j->cbbBairro), (QStringList{"-- TODOS OS BAIRROS -", "Jurema"}));
    // Refilling the districts must leave the first item selected, so that a city chosen alone does
    // not also filter by a district.
    EXPECT_EQ(j->cbbBairro->currentIndex(), 0);
    j->cbbCidade->setCurrentIndex(0);
    EXPECT_EQ(itens(j->cbbBairro), (QStringList{"-- TODOS OS BAIRROS -", "Aldeota", "Centro", "Jurema"}));
}

TEST_F(CobrancaDomicilio, InvalidDatesAreRefusedEndDateFirstWithTheFocusOnTheEdit) {
    struct Caso {
        const char* de;
        const char* fim;
        const char* foco;
    };
    // The last case settles the order of the checks: both dates are 31 February, which does not
    // exist, and the focus lands on edtFim, so the end date is examined first.
    const Caso casos[] = {
        {"01/01/2024", "", "edtFim"},
        {"", "31/01/2024", "edtDe"},
        {"31/02/2024", "31/01/2024", "edtDe"},
        {"31/02/2024", "31/02/2024", "edtFim"},
    };
    auto j = janela();
    for (const Caso& c : casos) {
        // Clears the messages of the previous case, so that the count of one below belongs to this
        // click alone.
        dialogos->limpa();
        j->edtDe->setText(c.de);
        j->edtFim->setText(c.fim);
        j->btnVisualiza->click();  // no preview is answered: one opening would fail the test
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.de << " " << c.fim;
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada é inválida!");
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), c.foco) << c.de << " " << c.fim;
        EXPECT_FALSE(j->qryRelatorio.isOpen());
    }
}

TEST_F(CobrancaDomicilio, OpenInvoicesOfHomeCollectedContractsEachOnALineOfItsOwn) {
    auto j = janela();
    j->edtDe->setText("01/01/2024");
    // Rows go by collector and, within a contract, by due date, with booklet and sale invoices
    // mixed. The date decides and not the reference: 00/2024 of the 25th stands between 01/2024 of
    // the 20th and 01/2024 of the 31st.
    EXPECT_EQ(listados(*j), (QStringList{
                                "Ana Cobradora|Beatriz Souza|1002|01/2024|05/01/2024 00:00|80,00",
                                "João Cobrador|Carlos Lima|1001|01/2024|20/01/2024 00:00|200,00",
                                "João Cobrador|Carlos Lima|1001|01/2024|20/01/2024 00:00|200,00",
                                "João Cobrador|Carlos Lima|1001|00/2024|25/01/2024 00:00|90,00",
                                "João Cobrador|Carlos Lima|1001|01/2024|31/01/2024 23:59|150,00",
                                "Não Informado|Davi Rocha|1006|01/2024|12/01/2024 00:00|60,00",
                            }));
    j->qryRelatorio.first();
    j->qryRelatorio.next();
    // This contract has no telephones of its own, so the person's are used: the landline as
    // stored, then the mobile 85999998888 formatted as (85)99999-8888.
    EXPECT_EQ(j->qryRelatorio.asString("cdTelefones"), "85 3333-1111 | (85)99999-8888");
    EXPECT_EQ(j->qryRelatorio.asString("Endereco"), "Rua das Flores Nº 120");
    EXPECT_EQ(j->qryRelatorio.asString("nmCidade"), "Fortaleza - CE");
    EXPECT_EQ(j->qryRelatorio.asString("nmStatus"), "Ativo");
    j->qryRelatorio.first();
    EXPECT_EQ(j->qryRelatorio.asString("cdTelefones"), "85 4000-0000");  // the contract's own, no mobile
    // Positions count from zero, so 5 is the sixth and last row, Davi's.
    j->qryRelatorio.moveTo(5);
    EXPECT_EQ(j->qryRelatorio.asString("Endereco"), "Travessa Azul");  // no house number
}

TEST_F(CobrancaDomicilio, EachChosenFilterNarrowsTheListAndTheFirstItemsAddNothing) {
    struct Caso {
        const char* combo;
        const char* item;
        QStringList contratos;
    };
    // The branch filter follows the contract's branch, not the collector's registrations: João is
    // registered in Sant'Ana too, yet that branch yields only Beatriz's 1002.
    const Caso casos[] = {
        {"cbbFilial", "Sant'Ana", {"1002"}},
        {"cbbCidade", "Caucaia - CE", {"1002"}},
        {"cbbBairro", "Centro", {"1001", "1001", "1001", "1001"}},
        {"cbbCobrador", "Ana Cobradora", {"1002"}},
        {"cbbFilial", "CEMITÉRIO NORTE", {"1001", "1001", "1001", "1001", "1006"}},
    };
    auto j = janela();
    j->edtDe->setText("01/01/2024");
    for (const Caso& c : casos) {
        // The window is shared by all the cases, so filters left from the previous one would add
        // up. Resetting the city also brings back every district; without it "Centro" would be
        // missing after the Caucaia case.
        for (QComboBox* cbb : {j->cbbFilial, j->cbbCidade, j->cbbBairro, j->cbbCobrador}) cbb->setCurrentIndex(0);
        escolhe(j->findChild<QComboBox*>(c.combo), c.item);
        QStringList contratos;
        // Field 2, counted from zero, is the contract code: "Ana Cobradora|Beatriz Souza|1002|..."
        // gives 1002.
        for (const QString& l : listados(*j)) contratos << l.section('|', 2, 2);
        EXPECT_EQ(contratos, c.contratos) << c.combo << " " << c.item;
    }
}

TEST_F(CobrancaDomicilio, PrintedListGroupsByCollectorAndContractWithBothFooters) {
    auto j = janela();
    j->edtDe->setText("01/01/2024");
    QString texto;
    leAoVisualizar(j->frxReport, texto);
    escolhe(j->cbbCobrador, "João Cobrador");
    j->btnVisualiza->click();
    // The filters as chosen, an apostrophe kept as it is.
    EXPECT_TRUE(texto.contains("Cobrança em Domicílio")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Período: 01/01/2024 a 31/01/2024"));
    EXPECT_TRUE(texto.contains("Filial: -- TODAS AS FILIAIS --"));
    EXPECT_TRUE(texto.contains("Cobrador: João Cobrador"));
    EXPECT_EQ(texto.count("Titular: Carlos Lima"), 1);
    EXPECT_TRUE(texto.contains("85 3333-1111 | (85)99999-8888"));
    EXPECT_TRUE(texto.contains("Perto da praça"));
    EXPECT_EQ(texto.count("01/2024 20/01/2024 200,00"), 2);
    // Carlos's four invoices: 200,00 + 200,00 + 90,00 + 150,00 = 640,00. He is João's only
    // contract, so the collector's footer repeats the amount.
    EXPECT_TRUE(texto.contains("Totais do Contrato: 4 fatura(s) 640,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Totais do Cobrador: 4 fatura(s) R$ 640,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Evite imprimir. Pense em seu compromisso com o Meio Ambiente e com os custos."));
    EXPECT_TRUE(texto.contains("Impresso em 31/01/2024"));
    EXPECT_TRUE(texto.contains("por Maria Operadora"));

    // Every collector: each group once, with its own totals.
    j->cbbCobrador->setCurrentIndex(0);
    leAoVisualizar(j->frxReport, texto);
    j->btnVisualiza->click();
    EXPECT_EQ(texto.count("Cobrador: João Cobrador"), 1);
    EXPECT_EQ(texto.count("Cobrador: Ana Cobradora"), 1);
    EXPECT_TRUE(texto.contains("Totais do Cobrador: 1 fatura(s) R$ 80,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Totais do Cobrador: 1 fatura(s) R$ 60,00"));
    EXPECT_TRUE(texto.contains("Cobrador: Não Informado"));

    escolhe(j->cbbFilial, "Sant'Ana");
    leAoVisualizar(j->frxReport, texto);
    j->btnVisualiza->click();
    EXPECT_TRUE(texto.contains("Filial: Sant'Ana")) << texto.toStdString();
}
