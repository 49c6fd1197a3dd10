// Orders of a sale's items to their suppliers: the order window with deceased of the contract's
// burials and typed ones, the order sheet, the orders list with its marking as sent (all or none)
// and the removal that spares sent orders.
#include "contracts/PedidosDaVenda.h"
#include "contracts/ufrmImpPedidos.h"
#include "contracts/ufrmImpVendaLapide.h"
#include "contracts/ufrmIncluirPedidoManual.h"
#include "contracts/ufrmIncluirPedidos.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/StoredProc.h"
#include "registers/EstruturaDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include "support/ArquivosLidos.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace qrv::janelas;

using qrv::ui::Resposta;

namespace {

// Tests the path of an order from a sold item to its marking as sent, through three windows and
// the routines below them. SetUp builds one contract with three deceased and one sale of five
// items, and keeps their keys in the fields that the tests and helpers share. Orders come either
// from clicks in the order window or from pedido, which calls IncluiPedidos directly when a test
// needs them as a starting point. Reports are read by a handler registered before the preview
// opens, which turns the shown report into plain text.
class Pedidos : public EstruturaDeTeste {
protected:
    void SetUp() override {
        EstruturaDeTeste::SetUp();
        // The clock is fixed because the orders list proposes its period from it: 20 May 2024
        // gives 01/05/2024 to 31/05/2024.
        defineAgora(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        usuario = pessoa("Maria Operadora", "52998224725");
        // The logged user is the one that new orders carry in idUsuarioRegistro and marked ones in
        // idUsuarioEnvia.
        local->idUsuario = usuario;
        local->Nome = "Maria Operadora";
        rua = logradouro("Rua das Flores", bairro("Centro", cidade("Fortaleza", estado("Ceará", "CE"))));
        const int jaz = jazigo("101", quadra("Q7", setor("S1", lugar("CEMITÉRIO CENTRAL"))), tipo("Jazigo Duplo"));
        titular = pessoa("Ana Souza", "11144477735");
        idContrato = contrato(4321, jaz);
        // The helper also serves for an UPDATE, as long as the statement has a RETURNING clause.
        // The contract gets house number 12 while its sales get 45, so a sheet that took the wrong
        // address would show.
        insere("UPDATE qrvContrato SET idPessoa = :p, idLogradouro = :r, nnEndereco = '12', idFilial = :f "
               "WHERE idContrato = :c RETURNING idContrato",
               {{"p", titular}, {"r", rua}, {"f", filial}, {"c", idContrato}});
        comprador = pessoa("Carlos Lima", "39053344705");
        insere("UPDATE tbgPessoaFisica SET cdRG = '2001' WHERE idPessoa = :p RETURNING idPessoa", {{"p", comprador}});
        const int tipoItem = 1;
        // The three orderable items take one, two and no deceased. The plaques require a phrase
        // and the vase allows none, which covers the rules the order window checks.
        lapide = item("Lápide Simples", tipoItem, 1, true);
        lapideDupla = item("Lápide Dupla", tipoItem, 2, true);
        vaso = item("Vaso de Bronze", tipoItem, 0, false);
        // The plot has flGeraPedido set, so it can be kept out of the offered items only by
        // flJazigo. The fee below is the opposite case: no plot, but with flGeraPedido off.
        const int jazigoItem = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo, flGeraPedido) VALUES ('Jazigo', 1, 1, 1) "
                                      "RETURNING idItem", {});
        const int taxa = item("Taxa de Manutenção", tipoItem, 0, false, false);
        vendaContrato = venda(1001, QDate(2024, 5, 10), idContrato);
        ivLapide = itemDaVenda(vendaContrato, lapide, "250.00");
        // The discount makes the net value 480.00 - 30.00 = 450.00, the amount looked for on the
        // order sheet.
        ivDupla = itemDaVenda(vendaContrato, lapideDupla, "480.00", "30.00");
        ivVaso = itemDaVenda(vendaContrato, vaso, "90.00");
        itemDaVenda(vendaContrato, jazigoItem, "5000.00");
        itemDaVenda(vendaContrato, taxa, "20.00");
        // The last argument is the event type. Types 1 and 3 put the deceased in the order
        // window's list and type 2 does not.
        joao = falecido("José Pereira", QDate(1940, 3, 2), QDate(2020, 7, 15), 1);
        maria = falecido("Maria Pereira", QDate(1945, 8, 9), QDate(2023, 1, 4), 3);
        falecido("Restos de Antônio", QDate(1930, 1, 1), QDate(1990, 1, 1), 2);  // an exhumation: no deceased to order
    }

    // The person is written first because the second table is keyed by the idPessoa it returns.
    // Every person gets the same telephone.
    int pessoa(const QString& nome, const QString& cpf) {
        const int id = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdTelefones) VALUES (:n, 1, '85 3333-1000') "
                              "RETURNING idPessoa", {{"n", nome}});
        insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, :c) RETURNING idPessoa", {{"p", id}, {"c", cpf}});
        return id;
    }
    // `qtdFalecido` is an exact number and not a maximum: the order window refuses fewer deceased
    // as well as more.
    int item(const QString& nome, int tipoItem, int qtdFalecido, bool frase, bool geraPedido = true) {
        return insere("INSERT INTO qrvItem (nmItem, idTipoItem, qtdFalecido, flObgFrase, flGeraPedido) VALUES (:n, :t, :q, :f, :g) "
                      "RETURNING idItem",
                      {{"n", nome}, {"t", tipoItem}, {"q", qtdFalecido}, {"f", frase ? 1 : 0}, {"g", geraPedido ? 1 : 0}});
    }
    // Zero stands for absence, but not in the same way for each argument: no contract and no
    // salesman become Null, while no branch becomes the fixture's own. The sale is stamped 10:00,
    // so one made on the last day of a period falls after that day's midnight and tests whether
    // the whole day is included.
    int venda(int numero, const QDate& dia, int contrato, int idFilial = 0, int funcionario = 0) {
        return insere("INSERT INTO qrvVenda (cdVenda, dtVenda, idContrato, idFilial, idPessoaCompra, idLogradouro, nnEndereco, "
                      "idFuncionario, dsObservacoes) VALUES (:n, :d, :c, :f, :p, :r, '45', :fu, 'Entregar na capela') RETURNING idVenda",
                      {{"n", numero}, {"d", QDateTime(dia, QTime(10, 0))}, {"c", contrato > 0 ? QVariant(contrato) : QVariant()},
                       {"f", idFilial > 0 ? idFilial : filial}, {"p", comprador}, {"r", rua},
                       {"fu", funcionario > 0 ? QVariant(funcionario) : QVariant()}});
    }
    // The quantity is fixed at 1. Amounts are passed as text, so no binary fraction comes between
    // the test and the database.
    int itemDaVenda(int idVenda, int idItem, const char* valor, const char* desconto = "0") {
        return insere("INSERT INTO qrvItemVenda (idVenda, idItem, qtItem, vlItem, vlDesconto) VALUES (:v, :i, 1, :vl, :d) "
                      "RETURNING idItemVenda",
                      {{"v", idVenda}, {"i", idItem}, {"vl", QString(valor)}, {"d", QString(desconto)}});
    }
    // Writes the deceased and then an event that ties it to the fixture's contract, so idContrato
    // must be set before the first call. An empty QTime in a QDateTime with a valid date means
    // midnight.
    int falecido(const QString& nome, const QDate& nascimento, const QDate& morte, int tipoEvento) {
        const int id = insere("INSERT INTO qrvFalecido (nmFalecido, dtNascimento, dtFalecimento) VALUES (:n, :a, :b) RETURNING idFalecido",
                              {{"n", nome}, {"a", QDateTime(nascimento, QTime())}, {"b", QDateTime(morte, QTime())}});
        insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idFalecido) VALUES (:c, :t, :d, :f) RETURNING idEvento",
               {{"c", idContrato}, {"t", tipoEvento}, {"d", QDateTime(morte, QTime(16, 0))}, {"f", id}});
        return id;
    }
    // `paga` fills both the payment date and the person who settled it, otherwise both are Null. A
    // deleted invoice keeps its row and its link to the sale and differs only by flExcluida, so a
    // reader has to filter it out. Each call adds its own payment form.
    void fatura(int idVenda, const char* valor, bool paga, bool excluida) {
        const int forma = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento) VALUES ('Cartão de Crédito') RETURNING idFormaPagamento", {});
        const int f = insere("INSERT INTO cntFatura (vlFatura, dtVencimento, dtPago, idPessoaBaixa, idTipoFatura, flExcluida) "
                             "VALUES (:v, :venc, :pago, :u, 12, :x) RETURNING idFatura",
                             {{"v", QString(valor)}, {"venc", QDateTime(QDate(2024, 5, 10), QTime())},
                              {"pago", paga ? QVariant(QDateTime(QDate(2024, 5, 10), QTime())) : QVariant()},
                              {"u", paga ? QVariant(usuario) : QVariant()}, {"x", excluida ? 1 : 0}});
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda, idFormaPagamento) VALUES (:f, :v, :p) RETURNING idFaturaVenda",
               {{"f", f}, {"v", idVenda}, {"p", forma}});
    }

    // The order window of a sale, shown as the sale register shows it (inputs set by name).
    std::unique_ptr<TfrmIncluirPedidos> janelaDePedidos(int idVenda, int contrato) {
        const TClasseJanela* classe = RegistroDeJanelas::procura("TfrmIncluirPedidos");
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_NE(classe, nullptr);
        std::unique_ptr<TfrmIncluirPedidos> frm(dynamic_cast<TfrmIncluirPedidos*>(classe->cria()));
        // The keys are given before show, so the window already has them when it appears.
        frm->setProperty("idVenda", qlonglong(idVenda));
        frm->setProperty("idContrato", contrato);
        frm->show();
        return frm;
    }
    static QStringList textos(const QTreeWidget* l, int coluna = 0) {
        QStringList t;
        for (int i = 0; i < l->topLevelItemCount(); ++i) t << l->topLevelItem(i)->text(coluna);
        return t;
    }
    // Ticks every row whose first column matches, and does nothing if none does, so a misspelt
    // text shows up only in the later expectations.
    static void marca(QTreeWidget* l, const QString& texto) {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == texto) l->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // The orders of the sale as "item|deceased|phrase|manual|birth|death", by key.
    QStringList pedidos(int idVenda) {
        QStringList linhas;
        qrv::db::Query q(con());
        // The deceased's columns come from the production helper, so typed and registered deceased
        // are read under the same names. The LEFT JOIN keeps orders without a registered deceased.
        q.setSql("SELECT I.nmItem, P.flManual, P.dsFrase, P.idUsuarioRegistro, " + qrv::contratos::ColunasDoFalecidoDoPedido() +
                 " FROM qrvPedido P JOIN qrvItemVenda IV ON IV.idItemVenda = P.idItemVenda JOIN qrvItem I ON I.idItem = IV.idItem "
                 "LEFT JOIN qrvFalecido F ON F.idFalecido = P.idFalecido WHERE P.idVenda = :v ORDER BY P.idPedido");
        q.bind("v", idVenda).open();
        for (; !q.eof(); q.next()) {
            // Reading the orders also checks who registered them, for every row and in every test
            // that calls this.
            EXPECT_EQ(q.asInteger("idUsuarioRegistro"), usuario);
            // A Null phrase is written as <nulo> to tell it from an empty one. An order with
            // neither deceased nor phrase text reads "Vaso de Bronze|||0||", since an absent date
            // formats as empty text.
            linhas << QStringList{q.asString("nmItem"), q.asString("nmFalecido"), q.isNull("dsFrase") ? "<nulo>" : q.asString("dsFrase"),
                                  QString::number(q.asInteger("flManual")), q.asDate("dtNascimento").toString("dd/MM/yyyy"),
                                  q.asDate("dtFalecimento").toString("dd/MM/yyyy")}
                          .join('|');
        }
        return linhas;
    }
    // Writes the orders straight through the routine the window uses.
    void pedido(int idVenda, int idItemVenda, int idFalecidoOuZero, const QString& frase) {
        // A deceased of 0 stands for an order without one, as for the vase.
        qrv::contratos::NovoPedido p;
        p.idVenda = idVenda;
        p.idItemVenda = idItemVenda;
        p.idFalecido = idFalecidoOuZero;
        p.dsFrase = frase;
        ASSERT_TRUE(qrv::contratos::IncluiPedidos(con(), {p}, usuario));
    }
    // The next preview: the shown report exported to PDF, its text kept (blanks made single).
    void leAoVisualizar(qrv::report::Report& relatorio, QString& texto, const std::function<void()>& depois = {}) {
        // Report and text are held by reference and must outlive the preview, while `depois` is
        // copied. It runs after the export and before the preview returns, so a test can change
        // the database between showing the list and marking it.
        dialogos->aoAbrirModal([this, &relatorio, &texto, depois](QDialog&) {
            // The counter gives each preview its own file, so a second one in the same test does
            // not read the first one's text.
            const QString pdf = pasta.filePath(QStringLiteral("visualizado%1.pdf").arg(++pdfs));
            relatorio.exportPdf(pdf);
            // Line breaks inside a phrase become single blanks, so a search for several words
            // works even where the report wraps them.
            texto = teste::textoDoPdf(pdf).simplified();
            if (depois) depois();
            return 0;
        });
    }
    // Counts over all sales, so an order marked by mistake in another sale or period would raise
    // it.
    int enviados() { return valor("SELECT COUNT(*) FROM qrvPedido WHERE dtEnvioPedido IS NOT NULL").toInt(); }

    QTemporaryDir pasta;
    int pdfs = 0;
    int usuario = 0, rua = 0, titular = 0, idContrato = 0, comprador = 0;
    int lapide = 0, lapideDupla = 0, vaso = 0, vendaContrato = 0, ivLapide = 0, ivDupla = 0, ivVaso = 0, joao = 0, maria = 0;
};

}  // namespace

TEST_F(Pedidos, OrdersForTheContractsDeceasedFollowTheItemsRules) {
    auto frm = janelaDePedidos(vendaContrato, idContrato);
    EXPECT_EQ(frm->windowTitle(), "Gerar Pedidos");
    // Plots and items not ordered from a supplier are never offered; burials and transfers list
    // their deceased, exhumations do not.
    QStringList itens;
    // Of the five items sold the plot and the fee are left out. The three others follow the prompt
    // in alphabetical order.
    for (int i = 0; i < frm->cbbItem->count(); ++i) itens << frm->cbbItem->itemText(i);
    EXPECT_EQ(itens, (QStringList{"-- ESCOLHA UM ITEM --", "Lápide Dupla", "Lápide Simples", "Vaso de Bronze"}));
    // The window shows names in capitals, while the orders written later keep them as stored.
    // Ticking by name therefore needs the capitals.
    EXPECT_EQ(textos(frm->lsvFalecidos), (QStringList{"JOSÉ PEREIRA", "MARIA PEREIRA"}));
    EXPECT_EQ(textos(frm->lsvFalecidos, 1), (QStringList{"02/03/1940", "09/08/1945"}));

    struct Caso {
        const char* item;
        QStringList marcados;
        const char* frase;
        const char* mensagem;
    };
    // Each row breaks one rule. One deceased is too few for the double plaque, two are too many
    // for the single one and one is too many for the vase. A phrase of blanks counts as none, and
    // the vase refuses any phrase.
    const Caso recusas[] = {
        {"-- ESCOLHA UM ITEM --", {}, "", "Informe O Item a ser Inserido!"},
        {"Lápide Dupla", {"JOSÉ PEREIRA"}, "Saudades", "Foi Definido Menos Falecido que o permitido pro Item!"},
        {"Lápide Simples", {"JOSÉ PEREIRA", "MARIA PEREIRA"}, "Saudades", "Foi Definido mais Falecido que o permitido pro Item!"},
        {"Vaso de Bronze", {"JOSÉ PEREIRA"}, "", "Foi Definido mais Falecido que o permitido pro Item!"},
        {"Lápide Simples", {"JOSÉ PEREIRA"}, "  ", "É Obrigatório informar a Frase pro Item selecionado!"},
        {"Vaso de Bronze", {}, "Eterno amor", "O Item não pode conter Frase!"},
    };
    // Item, ticks and phrase are set anew for every case, so nothing left by the previous refusal
    // can cause the next one.
    for (const Caso& c : recusas) {
        frm->cbbItem->setCurrentIndex(frm->cbbItem->findText(c.item));
        for (int i = 0; i < frm->lsvFalecidos->topLevelItemCount(); ++i) frm->lsvFalecidos->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        for (const QString& m : c.marcados) marca(frm->lsvFalecidos, m);
        frm->edtFrase->setText(c.frase);
        // With the earlier messages cleared, the last one read below can only come from this
        // click.
        dialogos->limpa();
        frm->btnInclui->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem) << c.item;
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    }
    EXPECT_TRUE(pedidos(vendaContrato).isEmpty());

    // The double plaque with both deceased: two rows with the same phrase; item and deceased leave.
    frm->cbbItem->setCurrentIndex(frm->cbbItem->findText("Lápide Dupla"));
    marca(frm->lsvFalecidos, "JOSÉ PEREIRA");
    marca(frm->lsvFalecidos, "MARIA PEREIRA");
    frm->edtFrase->setText("Unidos para sempre");
    frm->btnInclui->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Pedido Incluído com Sucesso!");
    // The deceased are two rows of the same sale item, in the order of the list.
    EXPECT_EQ(pedidos(vendaContrato), (QStringList{"Lápide Dupla|José Pereira|Unidos para sempre|0|02/03/1940|15/07/2020",
                                                   "Lápide Dupla|Maria Pereira|Unidos para sempre|0|09/08/1945|04/01/2023"}));
    EXPECT_EQ(frm->cbbItem->count(), 3);
    EXPECT_EQ(frm->cbbItem->currentIndex(), 0);
    EXPECT_TRUE(frm->edtFrase->text().isEmpty());
    // The deceased leave the list for the whole sale and not just for the ordered item, although
    // the single plaque is still to be ordered.
    EXPECT_EQ(frm->lsvFalecidos->topLevelItemCount(), 0);
    EXPECT_EQ(textos(frm->lsvPedidos, 1), (QStringList{"José Pereira", "Maria Pereira"}));

    // An item without deceased or phrase: one row without either.
    frm->cbbItem->setCurrentIndex(frm->cbbItem->findText("Vaso de Bronze"));
    // The phrase box was emptied by the previous order, so the vase passes the rule against
    // phrases without more ado.
    frm->btnInclui->click();
    EXPECT_EQ(pedidos(vendaContrato).last(), "Vaso de Bronze|||0||");
    EXPECT_EQ(textos(frm->lsvPedidos), (QStringList{"Lápide Dupla", "Lápide Dupla", "Vaso de Bronze"}));
}

TEST_F(Pedidos, TheProcedureRefusesWhatTheWindowWouldNotOffer) {
    const int outraVenda = venda(1002, QDate(2024, 5, 11), idContrato);
    // This fills the single plaque's one place. The order written before the loop takes one of the
    // double plaque's two, so the third case is refused for the repeated deceased and not for lack
    // of room.
    pedido(vendaContrato, ivLapide, joao, "Saudades");
    struct Caso {
        const char* nome;
        int venda, itemVenda, falecido;
    };
    // The vase's item belongs to the contract's sale, so pairing it with the other sale is the
    // whole fault of the first case.
    const Caso casos[] = {
        {"item of another sale", outraVenda, ivVaso, 0},
        {"an item with its one order", vendaContrato, ivLapide, maria},
        {"the same deceased twice on a double item", vendaContrato, ivDupla, maria},
    };
    pedido(vendaContrato, ivDupla, maria, "Juntos");
    for (const Caso& c : casos) {
        qrv::contratos::NovoPedido p;
        p.idVenda = c.venda;
        p.idItemVenda = c.itemVenda;
        p.idFalecido = c.falecido;
        // The second row of the batch is refused: the first one is not kept either.
        qrv::contratos::NovoPedido valido;
        // An order for the vase is acceptable by itself, so only `p` can make the batch fail.
        valido.idVenda = vendaContrato;
        valido.idItemVenda = ivVaso;
        EXPECT_FALSE(qrv::contratos::IncluiPedidos(con(), {valido, p}, usuario)) << c.nome;
    }
    // Still the two orders written before the loop: none of the three batches left its good row
    // behind.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvPedido").toInt(), 2);
}

TEST_F(Pedidos, APrivateSaleTakesTypedDeceasedThroughTheManualWindow) {
    // Contract 0 is stored as Null, which makes the sale private and leaves the window without
    // deceased to list.
    const int particular = venda(1003, QDate(2024, 5, 12), 0);
    itemDaVenda(particular, lapide, "250.00");
    itemDaVenda(particular, lapideDupla, "480.00");
    itemDaVenda(particular, vaso, "90.00");
    auto frm = janelaDePedidos(particular, 0);
    EXPECT_EQ(frm->lsvFalecidos->topLevelItemCount(), 0);
    EXPECT_EQ(frm->btnExterna->toolTip(), "Para Vendas Externas");

    // Both refusals come from the order window itself, before the manual one opens, so no handler
    // is registered yet.
    frm->btnExterna->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe O Item a ser Inserido!");
    frm->cbbItem->setCurrentIndex(frm->cbbItem->findText("Vaso de Bronze"));
    frm->btnExterna->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O item Informado Não Precisa Incluir Dados do falecido!");

    // A double item: refused until both groups hold a name and valid dates; then two typed rows.
    frm->cbbItem->setCurrentIndex(frm->cbbItem->findText("Lápide Dupla"));
    QStringList recusas;
    // The whole dialogue runs inside one handler, because a refused click leaves the window open.
    // The variables it captures by reference are still alive, as it runs during the click on
    // btnExterna below.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& m = dynamic_cast<TfrmIncluirPedidoManual&>(d);
        EXPECT_EQ(m.windowTitle(), "Inclusão Manual dos Falecidos");
        // isVisibleTo asks whether the group would show along with its window, so the answer does
        // not depend on the window being on screen.
        EXPECT_TRUE(m.grpFalecido2->isVisibleTo(&m));
        const auto tenta = [&] {
            m.btnIncluir->click();
            recusas << dialogos->ultimaMensagem();
        };
        m.edtNome->setText("Pedro Alves");
        tenta();
        m.edtNascimento->setText("10/02/1950");
        // 31 February does not exist, so the date counts as not given. The next attempt,
        // 01/03/1949, is a real date but lies before the birth on 10/02/1950 and gets its own
        // message.
        m.edtFalecimento->setText("31/02/2021");
        tenta();
        m.edtFalecimento->setText("01/03/1949");
        tenta();
        m.edtFalecimento->setText("01/03/2021");
        // The first group is now complete, so the refusal comes from the second group's empty
        // name.
        tenta();
        m.edtNome2->setText("Rita Alves");
        m.edtNascimento2->setText("05/06/1952");
        m.edtFalecimento2->setText("07/08/2022");
        // This click is accepted and therefore not recorded, which leaves four refusals.
        m.btnIncluir->click();
        return m.result();
    });
    frm->btnExterna->click();
    EXPECT_EQ(recusas, (QStringList{"Informe a data de Nascimento do Falecido!", "Informe a Data de Falecimento do Falecido!",
                                    "A Data de Falecimento não pode ser anterior à de Nascimento!", "Informe o Nome do Falecido!"}));
    EXPECT_EQ(dialogos->ultimaMensagem(), "Pedido Incluído com Sucesso!");
    // Typed deceased are marked flManual = 1, and with no phrase entered the column stays Null.
    EXPECT_EQ(pedidos(particular), (QStringList{"Lápide Dupla|Pedro Alves|<nulo>|1|10/02/1950|01/03/2021",
                                                "Lápide Dupla|Rita Alves|<nulo>|1|05/06/1952|07/08/2022"}));

    // A single item shows one group in a shorter window; "Cancelar" writes nothing.
    frm->cbbItem->setCurrentIndex(frm->cbbItem->findText("Lápide Simples"));
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& m = dynamic_cast<TfrmIncluirPedidoManual&>(d);
        EXPECT_FALSE(m.grpFalecido2->isVisibleTo(&m));
        // For a single item the window shrinks and its buttons move up into the room of the hidden
        // second group.
        EXPECT_EQ(m.height(), 182);
        EXPECT_EQ(m.btnIncluir->y(), 121);
        m.btnCancelar->click();
        return m.result();
    });
    frm->btnExterna->click();
    // The count is still that of the double item, so cancelling added no row.
    EXPECT_EQ(pedidos(particular).size(), 2);
}

TEST_F(Pedidos, TheOrderSheetNamesBuyerItemsDeceasedAndPaymentsLeavingDeletedInvoicesOut) {
    // The direct routine lets the same deceased be ordered on two different items, here the double
    // and the single plaque. Only a repeat on one item is refused.
    pedido(vendaContrato, ivDupla, joao, "Unidos para sempre");
    pedido(vendaContrato, ivDupla, maria, "Unidos para sempre");
    pedido(vendaContrato, ivLapide, joao, "Eterna saudade");
    // One paid, one open and one deleted invoice. The sheet has to total the first two, 300.00 +
    // 400.00 = 700.00, in figures and in words.
    fatura(vendaContrato, "300.00", true, false);
    fatura(vendaContrato, "400.00", false, false);
    fatura(vendaContrato, "999.00", false, true);

    const TClasseJanela* classe = RegistroDeJanelas::procura("TfrmImpVendaLapide");
    ASSERT_NE(classe, nullptr);
    std::unique_ptr<TfrmImpVendaLapide> frm(dynamic_cast<TfrmImpVendaLapide*>(classe->cria()));
    // The sale's key arrives as text with a trailing blank, and the window has to find the sale
    // all the same.
    frm->setProperty("idVenda", QString::number(vendaContrato) + " ");
    frm->show();
    EXPECT_EQ(frm->windowTitle(), "Ficha do Pedido");
    QStringList itens;
    // The list has one entry per order, so the double plaque appears twice, and the vase, sold but
    // not ordered, not at all.
    for (int i = 0; i < frm->lsbItens->count(); ++i) itens << frm->lsbItens->item(i)->text();
    EXPECT_EQ(itens, (QStringList{"LÁPIDE DUPLA", "LÁPIDE DUPLA", "LÁPIDE SIMPLES"}));

    QString texto;
    leAoVisualizar(frm->frxReport, texto);
    frm->btnVisualizar->click();
    // The address is the sale's, number 45, and not the contract's. Items and deceased are printed
    // in capitals, phrases as typed.
    for (const char* trecho : {"Quorvanel Parque Serenalto", "FICHA DE PEDIDO", "Venda Nº 1001", "4321", "Ana Souza", "Carlos Lima",
                               "390.533.447-05", "Rua das Flores, 45", "Q7", "LÁPIDE SIMPLES", "JOSÉ PEREIRA", "Eterna saudade",
                               "PEDIDOS DUPLOS", "MARIA PEREIRA", "Unidos para sempre", "15/07/2020", "450,00", "Cartão de Crédito",
                               "R$ 700,00", "setecentos reais", "Maria Operadora", "__/__/____", "Entregar na capela"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("999,00"));
    EXPECT_FALSE(texto.contains("VASO"));
    EXPECT_EQ(frm->frxReport.variable("Cor"), "0");

    // The colour follows the sale's branch when there is no contract; the title stays the default.
    insere("INSERT INTO tbgFilial (idFilial, nmFilial, idRamoDeAtividade) VALUES (149, 'CALVENTA', 2) RETURNING idFilial", {});
    // Without a contract the colour can come only from the branch, so this sale is given one other
    // than the fixture's.
    const int particular = venda(1004, QDate(2024, 5, 12), 0, 149);
    pedido(particular, itemDaVenda(particular, vaso, "90.00"), 0, "");
    // The same window serves for the second sale: changing its key is enough, and the next preview
    // reads the new data.
    frm->idVenda = QString::number(particular);
    leAoVisualizar(frm->frxReport, texto);
    frm->btnVisualizar->click();
    EXPECT_TRUE(texto.contains("Quorvanel Parque Serenalto")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Venda particular"));
    EXPECT_EQ(frm->frxReport.variable("Cor"), "1");
}

TEST_F(Pedidos, TheOrdersListIsPrintedAndMarkedAsSent) {
    const int funcionario = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES ('Bruno Vendas') RETURNING idFuncionario", {});
    // The two sales lie on either side of the period's end, at 10:00 on 31 May and on 1 June. Only
    // the first has a salesman, which the filter relies on.
    const int noUltimoDia = venda(1005, QDate(2024, 5, 31), idContrato, 0, funcionario);
    const int foraDoPeriodo = venda(1006, QDate(2024, 6, 1), idContrato);
    pedido(vendaContrato, ivDupla, joao, "Unidos para sempre");
    pedido(vendaContrato, ivDupla, maria, "Unidos para sempre");
    pedido(vendaContrato, ivLapide, joao, "Eterna saudade");
    // With the three plaque orders this makes four within May; the order of 1 June is the fifth
    // and must stay out.
    pedido(noUltimoDia, itemDaVenda(noUltimoDia, vaso, "90.00"), 0, "");
    pedido(foraDoPeriodo, itemDaVenda(foraDoPeriodo, vaso, "90.00"), 0, "");

    const TClasseJanela* classe = RegistroDeJanelas::procura("TfrmImpPedidos");
    ASSERT_NE(classe, nullptr) << "the menu opens it by class name";
    std::unique_ptr<TfrmImpPedidos> frm(dynamic_cast<TfrmImpPedidos*>(classe->cria()));
    frm->show();
    EXPECT_EQ(frm->windowTitle(), "Relatório de Pedidos");
    EXPECT_EQ(frm->edtDataIni->text(), "01/05/2024");
    EXPECT_EQ(frm->edtDataFim->text(), "31/05/2024");

    // Checks in their order, each with its icon.
    frm->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha uma Filial!");
    frm->cbbFilial->setCurrentIndex(frm->cbbFilial->findText("CEMITÉRIO NORTE"));
    // Qt would accept the text in the box, but 31 February is no date, so the check falls to the
    // window.
    frm->edtDataIni->setText("31/02/2024");
    frm->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Inicial Digitada é inválida!");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    // The start date is put right first, since it is checked before the end date and would hide
    // that message.
    frm->edtDataIni->setText("01/05/2024");
    frm->edtDataFim->setText("");
    frm->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Final Digitada é inválida!");
    frm->edtDataFim->setText("31/05/2024");

    // Ticking the salesman keeps only his sale; "No" marks nothing.
    frm->chkMarcarFuncionarios->click();
    QString texto;
    // The handler and the answer are both registered before the click, because the preview and the
    // question come up while it runs.
    leAoVisualizar(frm->frxReport, texto);
    dialogos->responde(Resposta::Nao);
    frm->btnVisualiza->click();
    // The contract's first sale has no salesman, so its orders drop out and the vase of sale 1005
    // alone is listed. Orders for two deceased go to a query of their own, here empty.
    EXPECT_EQ(frm->qryPedidos.recordCount(), 1);
    EXPECT_EQ(frm->qryPedidosDuplo.recordCount(), 0);
    // The list was shown, but marking depends on the answer and not on the preview.
    EXPECT_EQ(enviados(), 0);

    // Nothing ticked: every unsent order of the branch and period, the last day included.
    frm->chkMarcarFuncionarios->click();
    leAoVisualizar(frm->frxReport, texto);
    dialogos->responde(Resposta::Sim);
    frm->btnVisualiza->click();
    for (const char* trecho : {"RELAÇÃO DE PEDIDOS", "Filial: CEMITÉRIO NORTE", "Período: 01/05/2024 a 31/05/2024", "LÁPIDE SIMPLES",
                               "JOSÉ PEREIRA", "Eterna saudade", "PEDIDOS DUPLOS", "MARIA PEREIRA", "Unidos para sempre",
                               "VASO DE BRONZE", "1005", "Maria Operadora"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("1006"));
    EXPECT_EQ(dialogos->ultimaMensagem(), "Pedidos Marcados Como Enviado!");
    // Two orders of the double plaque, one of the single and the vase of 31 May. The order of 1
    // June is still unsent.
    EXPECT_EQ(enviados(), 4);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvPedido WHERE idUsuarioEnvia = :u AND dtEnvioPedido IS NOT NULL", {{"u", usuario}}).toInt(), 4);

    // Sent orders leave the list; with nothing listed nothing is asked.
    leAoVisualizar(frm->frxReport, texto);
    frm->btnVisualiza->click();
    EXPECT_EQ(frm->qryPedidos.recordCount() + frm->qryPedidosDuplo.recordCount(), 0);
    // No answer was prepared for this click, and nothing is left waiting for one.
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);
}

TEST_F(Pedidos, MarkingIsAllOrNothing) {
    pedido(vendaContrato, ivDupla, joao, "Unidos para sempre");
    pedido(vendaContrato, ivDupla, maria, "Unidos para sempre");
    pedido(vendaContrato, ivLapide, joao, "Eterna saudade");
    pedido(vendaContrato, ivVaso, 0, "");
    // Built directly and not through the registry. The proposed period covers the sale of 10 May,
    // so only the branch is left to choose.
    TfrmImpPedidos frm;
    frm.show();
    frm.cbbFilial->setCurrentIndex(frm.cbbFilial->findText("CEMITÉRIO NORTE"));
    // While the list is on screen another workstation marks the double plaque's first order.
    QString texto;
    // The change happens once the list has been exported and before the question is answered, so
    // the window goes on to mark four orders of which one is no longer unsent. The other user's
    // key differs from the fixture's, which lets the last check tell their marks apart.
    leAoVisualizar(frm.frxReport, texto, [this] {
        insere("UPDATE qrvPedido SET dtEnvioPedido = :d, idUsuarioEnvia = :outro WHERE idPedido = "
               "(SELECT MIN(idPedido) FROM qrvPedido) RETURNING idPedido",
               {{"d", QDateTime(QDate(2024, 5, 20), QTime(8, 0))}, {"outro", usuario + 100}});
    });
    dialogos->responde(Resposta::Sim);
    frm.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro ao Marcar Como Pedido Enviado!");
    // The one sent order is the other workstation's. The three that could have been marked were
    // not kept.
    EXPECT_EQ(enviados(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvPedido WHERE idUsuarioEnvia = :u", {{"u", usuario}}).toInt(), 0);

    // A database failure rolls back the same way.
    con().execRaw("UPDATE qrvPedido SET dtEnvioPedido = NULL, idUsuarioEnvia = NULL");
    // Without the column the marking statement fails in the database. The count afterwards reads
    // dtEnvioPedido alone, so it still works.
    leAoVisualizar(frm.frxReport, texto, [this] { con().execRaw("ALTER TABLE qrvPedido DROP COLUMN idUsuarioEnvia"); });
    dialogos->responde(Resposta::Sim);
    frm.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro ao Marcar Como Pedido Enviado!");
    // Here no other user marked anything, so a complete rollback leaves none.
    EXPECT_EQ(enviados(), 0);
}

TEST_F(Pedidos, ASentOrderIsNotRemovedAndSaysSo) {
    pedido(vendaContrato, ivLapide, joao, "Eterna saudade");
    pedido(vendaContrato, ivVaso, 0, "");
    // The plaque's order is marked as sent before the window opens, so the window loads it in that
    // state.
    insere("UPDATE qrvPedido SET dtEnvioPedido = :d, idUsuarioEnvia = :u WHERE idItemVenda = :i RETURNING idPedido",
           {{"d", QDateTime(QDate(2024, 5, 15), QTime(8, 0))}, {"u", usuario}, {"i", ivLapide}});
    auto frm = janelaDePedidos(vendaContrato, idContrato);
    ASSERT_EQ(textos(frm->lsvPedidos), (QStringList{"Lápide Simples", "Vaso de Bronze"}));

    // The sent one ticked with an unsent one: nothing is removed, and the message names it.
    marca(frm->lsvPedidos, "Lápide Simples");
    marca(frm->lsvPedidos, "Vaso de Bronze");
    frm->btnremove->click();
    // The message names the sent item alone, but the unsent one ticked beside it is kept as well.
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Pedido já enviado ao fornecedor não pode ser removido: Lápide Simples. Nenhum pedido foi removido.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(pedidos(vendaContrato).size(), 2);

    // The procedure itself refuses it too.
    qrv::db::StoredProc sp(con(), "SPDqrvPedido");
    // The order's key is looked up through its sale item, which has exactly one order here. The
    // refusal comes back as return value -1 and not as an error.
    sp.setValue("@idPedido", valor("SELECT idPedido FROM qrvPedido WHERE idItemVenda = :i", {{"i", ivLapide}}));
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);

    // The unsent one alone goes, without a message; its item is offered again.
    dialogos->limpa();
    // Row 0 is the sent plaque. The vase is still ticked from the refused attempt, so only the
    // plaque has to be unticked.
    frm->lsvPedidos->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    frm->btnremove->click();
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(textos(frm->lsvPedidos), (QStringList{"Lápide Simples"}));
    // findText gives -1 for an absent text, so any other value means that the vase can be ordered
    // again.
    EXPECT_NE(frm->cbbItem->findText("Vaso de Bronze"), -1);
}
