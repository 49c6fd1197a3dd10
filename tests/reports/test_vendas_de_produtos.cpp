// The product-sales report: the checks and filter texts, the analytic list with the instalments of a
// sale counted once, the item and service keys kept apart, the summarised list with the counter-sale
// commission and its receipts, the monthly tables, and the two sheets.
#include "reports/ContratosDeTeste.h"
#include "reports/VendasQuorvanel.h"
#include "reports/ufrmImpVendasQuorvanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

using namespace qrv::relatorios;

namespace {

// The default hour keeps ordinary sales in the middle of the day; tests of the period's limits
// pass 23 or 0.
QDateTime diaVQ(int d, int m, int a, int h = 10) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

// Fixture with branches, items, employees and a service, but no sales. The helpers insert products
// through qrvVenda and services through plan contracts, the two sources that the report lists
// together. Tests build their sales first, then open the form, run it and compare its queries,
// report text or sheet.
class VendasDeProdutos : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        // Gives the form its default period of 01/03/2024 to 31/03/2024, which many tests use
        // without typing it.
        defineAgora(diaVQ(15, 3, 2024));
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        norte = filial("NORTE");
        sul = filial("SUL");
        outra = filial("ADMINISTRAÇÃO", 1);
        comprador = pessoa("Joana Compradora");
        // An item's type and its flJazigo together decide the form's list it appears in: the vase
        // goes to the items, a plot of the common type to the plots, and a plot of the vertical
        // type to the list clbOssuarios.
        const int tipoComum = insere("INSERT INTO qrvTipoItem (nmTipoItem, flVertical) VALUES ('Comum', 0) RETURNING idTipoItem");
        const int tipoVertical = insere("INSERT INTO qrvTipoItem (nmTipoItem, flVertical) VALUES ('Vertical', 1) RETURNING idTipoItem");
        vaso = insere("INSERT INTO qrvItem (nmItem, idTipoItem) VALUES ('Vaso', :t) RETURNING idItem", {{"t", tipoComum}});
        jazigo = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Jazigo Duplo', :t, 1) RETURNING idItem",
                        {{"t", tipoComum}});
        gaveta = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Gaveta Vertical', :t, 1) RETURNING idItem",
                        {{"t", tipoVertical}});
        // Ana sells (Comercial), Bruno does not (Tulom line), Carla sells over the counter from a branch of
        // another line.
        ana = funcionario("Ana Vendedora", norte, 1, 0);
        bruno = funcionario("Bruno Tulom", norte, 0, 0);
        carla = funcionario("Carla Balcão", outra, 0, 1);
        sepultamento = servico("Sepultamento");
        // Offering the service in two branches is deliberate: a join through this table could list
        // one contracted service twice, and the analytic test expects it once.
        for (int f : {norte, sul})
            insere("INSERT INTO qrvServicoFilial (idServico, idFilial) VALUES (:s, :f) RETURNING idServicoFilial",
                   {{"s", sepultamento}, {"f", f}});
    }

    // An employee needs two records: the person in the payroll and a career, which holds the
    // branch and the two sales flags. The role shown in the report depends on that career. It
    // starts in 2020, before the earliest sale in the tests, and has no end date.
    int funcionario(const QString& nome, int idFilial, int vende, int balcao) {
        const int f = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES (:n) RETURNING idFuncionario", {{"n", nome}});
        insere("INSERT INTO dbFolha.folCarreira (idFuncionario, idFilial, dtInicio, flVenda, flVendaBalcao) "
               "VALUES (:f, :fl, :d, :v, :b) RETURNING idCarreira",
               {{"f", f}, {"fl", idFilial}, {"d", diaVQ(1, 1, 2020)}, {"v", vende}, {"b", balcao}});
        return f;
    }
    // The invoice number is the sale's code plus 1000, so 501 goes with 1501 in the expected rows.
    // Sales with the default status 2 are listed; status 4 is the cancelled one that must be left
    // out. The sale has no lines until linha adds them.
    int vendaVQ(int codigo, int idFilial, int idFuncionario, const QDateTime& data, int status = 2) {
        return insere("INSERT INTO qrvVenda (cdVenda, cdNFe, idFilial, idFuncionario, idPessoaCompra, dtVenda, idStatus) "
                      "VALUES (:c, :n, :f, :fu, :p, :d, :s) RETURNING idVenda",
                      {{"c", codigo}, {"n", codigo + 1000}, {"f", idFilial}, {"fu", idFuncionario}, {"p", comprador}, {"d", data}, {"s", status}});
    }
    // The price is per unit and the discount is for the whole line: 2 units at 50 less 10 give
    // 90,00. A line without a forecast date stores null, which the list shows as "Não Informado".
    void linha(int idVenda, int idItem, int qt, const QString& valor, const QString& desconto = "0", const QVariant& previsao = {}) {
        insere("INSERT INTO qrvItemVenda (idVenda, idItem, qtItem, vlItem, vlDesconto, dtPrevisaoEntrega) "
               "VALUES (:v, :i, :q, :vl, :d, :p) RETURNING idItemVenda",
               {{"v", idVenda}, {"i", idItem}, {"q", qt}, {"vl", valor}, {"d", desconto}, {"p", previsao}});
    }
    // Payment date and amount paid are set together or left null together, so an instalment is
    // either settled in full or open. The waived case, a date without money, has to be made with
    // dispensa.
    void parcelaVQ(int idVenda, const QString& valor, bool paga) {
        faturaDaVenda(idVenda, {"01/2024", diaVQ(10, 3, 2024), valor, paga ? QVariant(diaVQ(10, 3, 2024)) : QVariant(),
                                paga ? QVariant(valor) : QVariant()});
    }
    // A plan contract of status `status` holding the service sold by `idFuncionario` on `adesao`.
    int planoComServico(int codigo, int idServico, int idFuncionario, const QDateTime& adesao, int status = 1) {
        // The contract always belongs to NORTE, and the status and holder are changed after its
        // creation. Passing 0 as employee yields the "NÃO INFORMADO" row. No price is stored with
        // the service; the money comes from the instalments added by parcelaDoServico.
        const int c = contratoPlano(codigo, norte);
        altera("cntContrato", "idContrato", c, {{"idStatus", status}, {"idPessoa", comprador}});
        insere("INSERT INTO cntServicoContrato (idContrato, idServico, dtAdesao, idFuncionario) VALUES (:c, :s, :d, :f) "
               "RETURNING idServicoContrato",
               {{"c", c}, {"s", idServico}, {"d", adesao}, {"f", idFuncionario}});
        return c;
    }
    // An instalment of a service takes three steps: the invoice, its link to the contract, and the
    // line that assigns the amount to the service. Invoice and line carry the same amount.
    void parcelaDoServico(int idContrato, int idServico, const QString& valor, bool paga) {
        const int f = fatura({"03/2024", diaVQ(10, 3, 2024), valor, paga ? QVariant(diaVQ(10, 3, 2024)) : QVariant(),
                              paga ? QVariant(valor) : QVariant()});
        altera("cntFatura", "idFatura", f, {{"idContrato", idContrato}});
        insere("INSERT INTO cntServicoFatura (idFatura, idServico, vlServico) VALUES (:f, :s, :v) RETURNING idServicoFatura",
               {{"f", f}, {"s", idServico}, {"v", valor}});
    }

    // The rows of an open query as money texts ("1.234,50"), "|" between the fields.
    static QStringList valores(qrv::db::Query& q, const QStringList& campos) {
        QStringList r;
        // Rewinds first, so the same open query can be read repeatedly with different fields.
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString& c : campos) v << q.asMoney(c).toPtBr();
            r << v.join('|');
        }
        return r;
    }

    std::unique_ptr<TfrmImpVendasQuorvanel> janela() { return abre<TfrmImpVendasQuorvanel>(QStringLiteral("TfrmImpVendasQuorvanel")); }
    // The capture is set up before the click and returned right after it, so rendering must be
    // complete when click() returns. The returned text covers all pages, which lets tests check
    // that a section is absent as well as present.
    QString visualiza(TfrmImpVendasQuorvanel& j) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        return t;
    }

    QStringList abertos;
    int norte = 0, sul = 0, outra = 0, comprador = 0, vaso = 0, jazigo = 0, gaveta = 0, ana = 0, bruno = 0, carla = 0, sepultamento = 0;
};

}  // namespace

// Covers the form before any sale exists: its lists, the validation of dates, and the texts and
// keys derived from the ticks.
TEST_F(VendasDeProdutos, ChecksInOrderAndTheFilterTexts) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Vendas de Produtos");
    EXPECT_EQ(j->edtDe->text(), "01/03/2024");
    EXPECT_EQ(j->edtFim->text(), "31/03/2024");
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"NORTE", "SUL"}));
    EXPECT_EQ(textos(j->clbItens), QStringList{"Vaso"});
    EXPECT_EQ(textos(j->clbJazigos), QStringList{"Jazigo Duplo"});
    EXPECT_EQ(textos(j->clbOssuarios), QStringList{"Gaveta Vertical"});
    EXPECT_EQ(textos(j->clbServicos), QStringList{"Sepultamento"});
    EXPECT_FALSE(j->edtprevisaoDe->isEnabled());
    // The forecast dates can be edited just while this box is ticked. The second click restores
    // the initial state for the cases below.
    j->chkVerifica->click();
    EXPECT_TRUE(j->edtprevisaoDe->isEnabled());
    j->chkVerifica->click();

    struct Caso {
        QString de, fim;
        bool previsao;
        QString previsaoDe, previsaoAte;
        QString mensagem;
        // A pointer to member lets the table name the field that should receive the focus, to be
        // looked up later in the open form.
        QLineEdit* TfrmImpVendasQuorvanel::*campo;
    };
    const QString blank = "  /  /    ";
    // With both dates blank the focus goes to the end date, so that one is checked before the
    // start date. The forecast dates are tried with a valid period, otherwise the period's message
    // would come first.
    const QList<Caso> casos{
        {blank, blank, false, {}, {}, "A Data Digitada é inválida!", &TfrmImpVendasQuorvanel::edtFim},
        {blank, "31/03/2024", false, {}, {}, "A Data Digitada é inválida!", &TfrmImpVendasQuorvanel::edtDe},
        {"01/03/2024", "31/02/2024", false, {}, {}, "A Data Digitada é inválida!", &TfrmImpVendasQuorvanel::edtFim},
        {"01/03/2024", "31/03/2024", true, blank, "10/03/2024", "A Data Digitada de previsão Inicial é inválida!",
         &TfrmImpVendasQuorvanel::edtprevisaoDe},
        {"01/03/2024", "31/03/2024", true, "01/03/2024", blank, "A Data Digitada de previsão Final é inválida!",
         &TfrmImpVendasQuorvanel::edtPrevisaoAte},
    };
    for (const Caso& c : casos) {
        // The first three cases share one message, so an old one has to be cleared for each check
        // to mean anything.
        dialogos->limpa();
        j->edtDe->setText(c.de);
        j->edtFim->setText(c.fim);
        j->chkVerifica->setChecked(c.previsao);
        j->edtprevisaoDe->setText(c.previsaoDe);
        j->edtPrevisaoAte->setText(c.previsaoAte);
        j->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem) << c.de.toStdString() << " " << c.fim.toStdString();
        EXPECT_EQ(j->focusWidget(), j.get()->*c.campo) << c.mensagem.toStdString();
        // A refusal must come before the list's query is opened.
        EXPECT_FALSE(j->qryRelatorio.isOpen());
    }

    // The filter texts: none or all ticked read "all"; the item keys in the order services, items,
    // plots, vertical items.
    j->edtDe->setText("01/03/2024");
    j->edtFim->setText("31/03/2024");
    j->chkVerifica->setChecked(false);
    struct Filtro {
        QStringList filiais, funcionarios;
        QString nmFilial, nmFuncionario;
    };
    // Ticking both listed branches, or all three employees, reads the same as ticking none. A
    // partial choice is shown by its names.
    for (const Filtro& f : QList<Filtro>{{{}, {}, "TODAS AS FILIAIS", "TODOS OS FUNCIONÁRIOS"},
                                         {{"NORTE", "SUL"}, {"Ana Vendedora"}, "TODAS AS FILIAIS", "Ana Vendedora"},
                                         {{"SUL"}, {"Ana Vendedora", "Bruno Tulom", "Carla Balcão"}, "SUL", "TODOS OS FUNCIONÁRIOS"}}) {
        marca(j->clbFilial, f.filiais);
        marca(j->clbFuncionario, f.funcionarios);
        QString texto;
        leAoVisualizar(j->frxReport, texto);
        j->btnVisualiza->click();
        EXPECT_EQ(j->nmFilial, f.nmFilial);
        EXPECT_EQ(j->nmFuncionario, f.nmFuncionario);
        EXPECT_TRUE(texto.contains("Filial: " + f.nmFilial)) << texto.toStdString();
    }
    marca(j->clbServicos, {"Sepultamento"});
    marca(j->clbItens, {"Vaso"});
    marca(j->clbOssuarios, {"Gaveta Vertical"});
    j->chkJazigos->click();
    visualiza(*j);
    // The drawer was ticked before the plots, yet its key comes last: the order is that of the
    // lists, not of the clicks.
    EXPECT_EQ(j->idItens, QStringLiteral("%1,%2,%3,%4").arg(sepultamento).arg(vaso).arg(jazigo).arg(gaveta));
}

// Instalments belong to a sale, not to its lines. A sale of two items shows the same instalment
// figures on both rows, and the totals must nevertheless take them once.
TEST_F(VendasDeProdutos, AnalyticListCountsASalesInstalmentsOnceAndKeepsServicesOnce) {
    const int v1 = vendaVQ(501, norte, ana, diaVQ(5, 3, 2024));
    linha(v1, vaso, 2, "50", "10", diaVQ(20, 3, 2024));
    linha(v1, jazigo, 1, "1000");
    parcelaVQ(v1, "300", true);
    parcelaVQ(v1, "300", true);
    parcelaVQ(v1, "300", false);
    // At 23:00 on the last day of the period the sale still counts, so the end date must cover its
    // whole day.
    const int v2 = vendaVQ(502, sul, bruno, diaVQ(31, 3, 2024, 23));
    linha(v2, gaveta, 1, "400");
    vendaVQ(503, norte, ana, diaVQ(1, 4, 2024, 0));                     // after the period
    linha(vendaVQ(504, norte, ana, diaVQ(6, 3, 2024), 4), vaso, 1, "5");  // cancelled
    const int p = planoComServico(9001, sepultamento, 0, diaVQ(7, 3, 2024));  // offered in two branches: listed once
    parcelaDoServico(p, sepultamento, "80", true);
    parcelaDoServico(p, sepultamento, "80", false);
    planoComServico(9002, sepultamento, ana, diaVQ(7, 3, 2024), 2);  // plan contract of status 2

    auto j = janela();
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "VendasQuorvanel.fr3");
    // Both rows of sale 501 repeat 3 instalments, 2 paid and 1 open. The service row has no sale
    // or invoice number but a contract number, and the role reads ADMINISTRATIVO although no
    // employee was given.
    EXPECT_EQ(comoTexto(j->qryRelatorio, {"nmFilial", "cdVenda", "cdNFe", "cdContrato", "dtVenda", "nmItem", "nmFuncionario", "nmTipoCargo",
                                          "qtItem", "QtdParcela", "QtdPaga", "QtdAberta", "dtPrevisaoEntrega"}),
              (QStringList{"NORTE|501|1501||05/03/2024|Vaso|Ana Vendedora|COMERCIAL|2|3|2|1|20/03/2024",
                           "NORTE|501|1501||05/03/2024|Jazigo Duplo|Ana Vendedora|COMERCIAL|1|3|2|1|Não Informado",
                           "NORTE|||9001|07/03/2024|Sepultamento|NÃO INFORMADO|ADMINISTRATIVO|1|2|1|1|",
                           "SUL|502|1502||31/03/2024|Gaveta Vertical|Bruno Tulom|TULOM|1|0|0|0|Não Informado"}));
    // The service's 160,00 is the sum of its two instalments of 80, as no other price was stored.
    // A sale without instalments, such as 502, shows zeros rather than blanks.
    EXPECT_EQ(valores(j->qryRelatorio, {"vlVenda", "vlDesconto", "QtdValorPaga", "QtdValorAberta"}),
              (QStringList{"90,00|10,00|600,00|300,00", "1.000,00|0,00|600,00|300,00", "160,00|0,00|80,00|80,00", "400,00|0,00|0,00|0,00"}));
    // The sale of two items pays 600,00 once: the branch NORTE paid 600 + 80, not 1.200 + 80.
    EXPECT_TRUE(texto.contains("Total Pago: 680,00")) << texto.toStdString();
    // 1.280,00 is what the branch total would read if the 600,00 were added once for each row of
    // the sale: 600 + 600 + 80.
    EXPECT_FALSE(texto.contains("1.280,00")) << texto.toStdString();
    // 300 open on the sale plus 80 open on the service.
    EXPECT_TRUE(texto.contains("Total Aberto: 380,00")) << texto.toStdString();
    // Pages 1 and 2 only.
    EXPECT_TRUE(texto.contains("Resumo Por Item"));
    EXPECT_FALSE(texto.contains("Resumido"));
    EXPECT_FALSE(texto.contains("Resumos Mensais"));
    // Ordered by item name across branches, with the quantity in units: the vase counts 2 from a
    // single line.
    EXPECT_EQ(linhas(j->qryResumo, {"nmItem", "qtItem", "vlVenda"}),
              (QStringList{"Gaveta Vertical|1|400,00", "Jazigo Duplo|1|1.000,00", "Sepultamento|1|160,00", "Vaso|2|90,00"}));

    // The role filter and the forecast filter.
    struct Caso {
        QRadioButton* TfrmImpVendasQuorvanel::*cargo;
        bool previsao;
        QStringList itens;
    };
    // The administrative filter returns nothing, although the service's row carries that label,
    // since the row has no employee. The forecast filter of 20/03 removes the products without a
    // forecast but keeps the service, which has no such date.
    for (const Caso& c : QList<Caso>{{&TfrmImpVendasQuorvanel::rbTulom, false, {"Gaveta Vertical"}},
                                     {&TfrmImpVendasQuorvanel::rbComercial, false, {"Vaso", "Jazigo Duplo"}},
                                     {&TfrmImpVendasQuorvanel::rbAdministrativo, false, {}},
                                     {&TfrmImpVendasQuorvanel::rbTodos, true, {"Vaso", "Sepultamento"}}}) {
        (j.get()->*c.cargo)->setChecked(true);
        j->chkVerifica->setChecked(c.previsao);
        j->edtprevisaoDe->setText("20/03/2024");
        j->edtPrevisaoAte->setText("20/03/2024");
        visualiza(*j);
        EXPECT_EQ(comoTexto(j->qryRelatorio, {"nmItem"}), c.itens);
    }
}

// No branch ticked covers every branch, those outside the list's line of business too; every branch
// ticked, the listed ones. A waived instalment (a payment date with 0,00 paid) is neither paid nor open.
TEST_F(VendasDeProdutos, NoBranchTickedCoversEveryBranchAndAWaivedInstalmentIsNotPaid) {
    const int v1 = vendaVQ(701, norte, ana, diaVQ(5, 3, 2024));
    linha(v1, vaso, 1, "100");
    parcelaVQ(v1, "50", true);
    // Entered as open and then waived. It stays in the number of instalments, so 2 instalments
    // with 1 paid and 0 open is correct here: paid plus open need not reach the total.
    dispensa(faturaDaVenda(v1, {"002", diaVQ(10, 4, 2024), "50"}), diaVQ(12, 3, 2024));
    const int v2 = vendaVQ(702, outra, carla, diaVQ(6, 3, 2024));
    linha(v2, vaso, 1, "30");

    auto j = janela();
    // The analytic and the summarised list use separate queries, so the rules on branches and
    // instalments are checked in both. Each sale has one line, which makes their rows directly
    // comparable.
    for (QRadioButton* tipo : {j->rbAnalitico, j->rbResumoAnalitico}) {
        tipo->setChecked(true);
        visualiza(*j);
        qrv::db::Query& q = tipo == j->rbAnalitico ? j->qryRelatorio : j->qryRelatorioResumido;
        EXPECT_EQ(comoTexto(q, {"cdVenda", "nmFilial", "QtdParcela", "QtdPaga", "QtdAberta"}),
                  (QStringList{"701|NORTE|2|1|0", "702|ADMINISTRAÇÃO|0|0|0"}));
        EXPECT_EQ(valores(q, {"QtdValorPaga", "QtdValorAberta"}), (QStringList{"50,00|0,00", "0,00|0,00"}));
    }
    j->rbAnalitico->setChecked(true);
    // Ticks the listed branches, NORTE and SUL. The header text stays the same as with no tick,
    // but sale 702 of ADMINISTRAÇÃO now drops out, so the text does not tell the two choices
    // apart.
    j->chkFilial->click();
    visualiza(*j);
    EXPECT_EQ(j->nmFilial, "TODAS AS FILIAIS");
    EXPECT_EQ(comoTexto(j->qryRelatorio, {"cdVenda"}), QStringList{"701"});
}

TEST_F(VendasDeProdutos, AProductAndAServiceOfTheSameKeyAreNotMixedUp) {
    // A product and a service under the same key.
    const int chave = 7001;
    insere("INSERT INTO qrvItem (idItem, nmItem, idTipoItem) VALUES (:i, 'Urna', 1) RETURNING idItem", {{"i", chave}});
    insere("INSERT INTO cntServico (idServico, nmServico, dsServico, flQuorvanel) VALUES (:i, 'Cremação', 'Cremação', 1) RETURNING idServico",
           {{"i", chave}});
    // Attaches the service to a branch, as the fixture does for its own service.
    insere("INSERT INTO qrvServicoFilial (idServico, idFilial) VALUES (:s, :f) RETURNING idServicoFilial", {{"s", chave}, {"f", norte}});
    // The sale and the contract share branch, employee, date and item key, so the kind of thing
    // sold is all that can separate them.
    linha(vendaVQ(601, norte, ana, diaVQ(5, 3, 2024)), chave, 1, "70");
    planoComServico(9101, chave, ana, diaVQ(5, 3, 2024));

    auto j = janela();
    struct Caso {
        QListWidget* TfrmImpVendasQuorvanel::*lista;
        QString texto;
        QStringList itens;
    };
    for (const Caso& c : QList<Caso>{{&TfrmImpVendasQuorvanel::clbItens, "Urna", {"Urna"}},
                                     {&TfrmImpVendasQuorvanel::clbServicos, "Cremação", {"Cremação"}}}) {
        // Both lists are cleared for each case; otherwise Urna would still be ticked in the second
        // one and both rows would come back.
        for (QListWidget* l : {j->clbItens, j->clbServicos}) marca(l, {});
        marca(j.get()->*c.lista, {c.texto});
        for (QRadioButton* tipo : {j->rbAnalitico, j->rbResumoAnalitico}) {
            tipo->setChecked(true);
            visualiza(*j);
            qrv::db::Query& q = tipo == j->rbAnalitico ? j->qryRelatorio : j->qryRelatorioResumido;
            EXPECT_EQ(comoTexto(q, {"nmItem"}), c.itens) << c.texto.toStdString();
        }
    }
}

// Checks the calculation by itself, from a number of lines and without any sale: whole blocks of
// five count, at 50,00 each, and the remainder earns nothing. For example, 14 lines make 2 blocks
// and 100,00.
TEST_F(VendasDeProdutos, CounterCommissionPerBlockOfFivePlotLines) {
    struct Caso {
        int linhas, validas;
        QString comissao;
    };
    for (const Caso& c : QList<Caso>{{0, 0, "0,00"}, {4, 0, "0,00"}, {5, 1, "50,00"}, {14, 2, "100,00"}, {15, 3, "150,00"}}) {
        EXPECT_EQ(VendasValidasDeBalcao(c.linhas), c.validas) << c.linhas;
        EXPECT_EQ(ComissaoDeBalcao(c.linhas).toPtBr(), c.comissao) << c.linhas;
    }
}

TEST_F(VendasDeProdutos, SummarisedListCommissionAndReceiptsOnlyWhereEarned) {
    // NORTE: Carla sells 5 plot lines (one sale with two plots); SUL: 4. A product line and Ana's plot
    // (a career of line 2) do not count.
    const int duas = vendaVQ(701, norte, carla, diaVQ(2, 3, 2024));
    // Lines of plots and drawers count towards the commission, not sales: this sale contributes
    // two, and its vase none. The three sales that follow bring NORTE to 2 + 3 = 5.
    linha(duas, jazigo, 1, "1000");
    linha(duas, gaveta, 1, "500");
    linha(duas, vaso, 1, "30");
    parcelaVQ(duas, "765", true);
    parcelaVQ(duas, "765", false);
    for (int i = 0; i < 3; ++i) linha(vendaVQ(702 + i, norte, carla, diaVQ(3, 3, 2024)), jazigo, 1, "1000");
    for (int i = 0; i < 4; ++i) linha(vendaVQ(710 + i, sul, carla, diaVQ(3, 3, 2024)), jazigo, 1, "1000");
    linha(vendaVQ(720, norte, ana, diaVQ(3, 3, 2024)), jazigo, 1, "1000");

    auto j = janela();
    j->rbResumoAnalitico->setChecked(true);
    // A filter on items also changes the commission, because lines left out by it are not counted.
    // Ticking this plot drops the drawer and takes NORTE from 5 lines to 4.
    marca(j->clbJazigos, {"Jazigo Duplo"});
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "VendasQuorvanel.fr3");
    // The ticked plot only: the two-plot sale names it alone and its value covers it alone, while its
    // invoice columns cover the whole sale.
    const QStringList resumidas = comoTexto(j->qryRelatorioResumido, {"cdVenda", "nmItem", "nmTipoCargo", "QtdParcela"});
    // One row for each sale with the ticked plot: 701, three more in NORTE, four in SUL and Ana's
    // 720. The assertion also protects the call to first() below.
    ASSERT_EQ(resumidas.size(), 9);
    EXPECT_EQ(resumidas.first(), "701|Jazigo Duplo|ADMINISTRATIVO|2");
    // In the order of the fields, 1.530,00 is the whole sale (1000 + 500 + 30) and 1.000,00 at the
    // end is the ticked plot.
    EXPECT_EQ(valores(j->qryRelatorioResumido, {"vlVenda", "QtdValorPaga", "QtdValorAberta", "vlTotalVenda"}).first(),
              "1.530,00|765,00|765,00|1.000,00");
    // Only the ticked plot item counts now: NORTE 4 lines, SUL 4.
    EXPECT_EQ(comoTexto(j->qryResumoGerad, {"nmFilial", "QtdVenda"}), (QStringList{"NORTE|4", "SUL|4"}));
    // Four lines in either branch do not complete a block, so there is no commission and no
    // receipt.
    EXPECT_FALSE(texto.contains("RECIBO DE PAGAMENTO"));

    marca(j->clbJazigos, {});
    const QString todos = visualiza(*j);
    EXPECT_EQ(comoTexto(j->qryResumoGerad, {"nmFilial", "QtdVenda"}), (QStringList{"NORTE|5", "SUL|4"}));
    // Exactly one receipt is expected: NORTE completes a block of five, while SUL with four lines
    // appears in the summary without earning anything.
    EXPECT_EQ(todos.count("RECIBO DE PAGAMENTO"), 1) << todos.toStdString();
    EXPECT_TRUE(todos.contains("Gerad : NORTE"));
    EXPECT_FALSE(todos.contains("Gerad : SUL"));
    EXPECT_TRUE(todos.contains("R$ 50,00 (cinquenta reais)")) << todos.toStdString();
    EXPECT_TRUE(todos.contains("Resumo Filial"));
    EXPECT_FALSE(todos.contains("Resumo Por Item"));
    EXPECT_FALSE(todos.contains("Resumos Mensais"));
}

TEST_F(VendasDeProdutos, MonthlyTablesPutMonthsOfAllYearsTogetherAndShareThePaidAmount) {
    // Paid 100,00 on a sale of 100 + 200: 33,33 and 66,67.
    const int v = vendaVQ(801, norte, ana, diaVQ(10, 1, 2023));
    linha(v, vaso, 1, "100");
    linha(v, jazigo, 1, "200");
    parcelaVQ(v, "100", true);
    parcelaVQ(v, "100", false);
    // Has no instalments, so it raises the vase's January count to 2 and adds nothing to its
    // value. It also puts a sale of 2024 in the same column as one of 2023.
    linha(vendaVQ(802, norte, ana, diaVQ(20, 1, 2024)), vaso, 1, "100");
    const int w = vendaVQ(803, norte, ana, diaVQ(5, 3, 2024));
    linha(w, vaso, 1, "10");
    parcelaVQ(w, "10", true);
    // Joined in February and paid in March: its 80,00 must appear under February, as a service
    // goes by its joining date.
    const int p = planoComServico(9201, sepultamento, ana, diaVQ(8, 2, 2024));
    parcelaDoServico(p, sepultamento, "80", true);

    auto j = janela();
    j->edtDe->setText("01/01/2023");
    j->edtFim->setText("31/12/2024");
    j->rbResumoMensal->setChecked(true);
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "VendasQuorvanel.fr3");
    EXPECT_TRUE(texto.contains("NÚMERO DE VENDAS POR ITEM"));
    EXPECT_FALSE(texto.contains("Resumo Por Item"));
    const auto qtd = j->frxReport.dataSet("ResumoMesItemQtd");
    const auto valor = j->frxReport.dataSet("ResumoMesItemValor");
    // Both data sets are looked up by name and dereferenced below, so the test stops here if
    // either is missing.
    ASSERT_TRUE(qtd && valor);
    // Turns a cell into text and keeps a null apart from zero: a month with no sales is a null and
    // reads "-", not "0". Amounts need their own branch to be written in the Brazilian money
    // format.
    const auto celula = [](const std::shared_ptr<const qrv::report::DataSet>& ds, int linha, const QString& campo) {
        const QVariant v = ds->value(linha, ds->fieldIndex(campo));
        if (!v.isValid() || v.isNull()) return QStringLiteral("-");
        if (v.userType() == qMetaTypeId<qrv::Money>()) return v.value<qrv::Money>().toPtBr();
        return v.toString();
    };
    QStringList q, vl;
    for (int r = 0; r < qtd->rowCount(); ++r)
        q << QStringList{celula(qtd, r, "nmItem"), celula(qtd, r, "Jan"), celula(qtd, r, "Fev"), celula(qtd, r, "Mar"), celula(qtd, r, "QtdSubTotal")}
                 .join('|');
    for (int r = 0; r < valor->rowCount(); ++r)
        vl << QStringList{celula(valor, r, "nmItem"), celula(valor, r, "Jan"), celula(valor, r, "Fev"), celula(valor, r, "Mar"),
                          celula(valor, r, "vlSubTotal")}
                  .join('|');
    EXPECT_EQ(q, (QStringList{"Jazigo Duplo|1|-|-|1", "Sepultamento|-|1|-|1", "Vaso|2|-|1|3"}));
    // Traced for the vase: 33,33 of the 100,00 paid on the sale of 2023, plus 10,00 in March, make
    // 43,33. The plot takes the remaining 66,67, so no cent is lost in the rounding.
    EXPECT_EQ(vl, (QStringList{"Jazigo Duplo|66,67|-|-|66,67", "Sepultamento|-|80,00|-|80,00", "Vaso|33,33|-|10,00|43,33"}));
    // The item rows add up to what the sales paid: 100 + 80 + 10.
    qrv::Money soma;
    // Adds up the subtotals as Money, so the check of the shared cents is not blurred by
    // floating-point rounding.
    for (int r = 0; r < valor->rowCount(); ++r) soma += valor->value(r, valor->fieldIndex("vlSubTotal")).value<qrv::Money>();
    EXPECT_EQ(soma.toPtBr(), "190,00");
}

TEST_F(VendasDeProdutos, SheetsAnalyticAndSummarisedWithTotalsAndMonthlyRefused) {
    // Sales 901 to 903 on consecutive days give a known row order in the sheet, starting with 901
    // in row 8. The first one is paid and the others are open.
    for (int i = 0; i < 3; ++i) {
        const int v = vendaVQ(901 + i, norte, ana, diaVQ(5 + i, 3, 2024));
        linha(v, vaso, 1, "100");
        parcelaVQ(v, "100", i == 0);
    }
    auto j = janela();

    // The monthly tables have no sheet. The request must end in a message, move the focus to the
    // choice of report type and produce no file.
    j->rbResumoMensal->setChecked(true);
    j->btnExcel->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("Resumo Mensal"));
    // The focus may land on any control inside the group box, so the test asks for its ancestor
    // rather than for a particular button.
    EXPECT_TRUE(j->rgTipoRelatorio->isAncestorOf(j->focusWidget()));
    EXPECT_TRUE(abertos.isEmpty());

    j->rbAnalitico->setChecked(true);
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(teste::abasXlsx(abertos.last()), QStringList{"Analitico"});
    auto a = teste::lePlanilha(abertos.last());
    EXPECT_EQ(a["A1"].valor, "Relatório de Venda de Produtos");
    EXPECT_EQ(a["A2"].valor, "Período: 01/03/2024 a 31/03/2024");
    EXPECT_EQ(a["A3"].valor, "Filial: TODAS AS FILIAIS");
    EXPECT_EQ(a["A4"].valor, "Funcionário: TODOS OS FUNCIONÁRIOS");
    EXPECT_EQ(a["A2"].tamanho, 9);
    EXPECT_TRUE(a["A4"].italico);
    EXPECT_EQ(a["A7"].valor, "Filial");
    EXPECT_EQ(a["R7"].valor, "Sub Total Item");
    EXPECT_EQ(a["B8"].valor, "901");
    EXPECT_EQ(a["D8"].valor, "05/03/2024");
    // The date is written as text, which the "@" format marks, so a spreadsheet does not
    // reinterpret day and month.
    EXPECT_EQ(a["D8"].formato, "@");
    EXPECT_EQ(a["N8"].formato, "@");
    EXPECT_EQ(a["K8"].valor, "100");
    EXPECT_EQ(a["K8"].formato, "\"R$ \"###,##0.00");
    // Shading follows the sheet's row number: even rows are grey and odd rows white, so the first
    // data row is grey.
    EXPECT_EQ(a["A8"].corFundo, "FFD7D9DB");
    EXPECT_EQ(a["A9"].corFundo, "FFFFFFFF");

    j->rbResumoAnalitico->setChecked(true);
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(teste::abasXlsx(abertos.last()), QStringList{"Resumo"});
    auto r = teste::lePlanilha(abertos.last());
    EXPECT_EQ(r["A1"].valor, "Relatório de Venda de Produtos - Resumido");
    EXPECT_EQ(r["N7"].valor, "Valor Venda");
    EXPECT_EQ(r["C8"].formato, "@");
    EXPECT_EQ(r["A11"].valor, "TOTAIS");
    // Three sales fill rows 8 to 10 and the totals go in the row right after them. COUNT takes
    // numeric cells only, so the sale codes in column A have to be written as numbers. The totals
    // are formulas, and their ranges depend on the number of rows.
    EXPECT_EQ(r["G11"].formula, "COUNT(A8:A10)");
    EXPECT_EQ(r["H11"].formula, "SUM(H8:H10)");
    EXPECT_EQ(r["N11"].formula, "SUM(N8:N10)");
    EXPECT_EQ(r["N11"].formato, "\"R$ \"###,##0.00");
    EXPECT_EQ(r["A8"].valor, "901");

    // No rows: the totals in row 8 over the empty range.
    j->edtDe->setText("01/01/2020");
    j->edtFim->setText("31/01/2020");
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 3);
    auto v = teste::lePlanilha(abertos.last());
    EXPECT_EQ(v["A8"].valor, "TOTAIS");
    EXPECT_EQ(v["G8"].formula, "COUNT(A8:A7)");
}
