// The delinquency list on screen: the filter rule, the areas of the branches the user sees (with the
// two branches whose areas are kept under branch 47), the maintenance and plot-sale lists at a set
// server clock with the newest collection note, only the branches the user sees, the printed sorted
// copy and the invoice sending of the type listed.
#include "collection/InadimplenciaEmTela.h"
#include "collection/ufrmEnvioCobranca.h"
#include "collection/ufrmVisualizarFaturasEnvio.h"
#include "reports/RelatoriosDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <functional>

namespace {

// Drives the delinquency window as a user would, against rows seeded for each test and with the
// clock held at 15/04/2024 10:00. The fixture inserts branches, visibility, areas, contracts,
// invoices and notes; each test then opens its own window, sets filters, clicks a button and
// compares dataset rows, dialog messages or printed text. The expected strings are worked out from
// the seed, so changing one seeded date or amount can shift several tests. Printing and sending
// work on the list already loaded, so those tests search first. Dates are built by a helper that
// takes the day before the month, in 2024.
QDateTime diaEmTela(int d, int m, int h = 0) { return QDateTime(QDate(2024, m, d), QTime(h, 0)); }

// Holds four main contracts that differ in one respect or another: 1001 has debt, 1002 is up to
// date and belongs to a company, 1003 has no invoices and no area, and 1004 is paid through
// payroll. Contracts added by a single test must not disturb the row lists the other tests expect.
class InadimplenciaEmTela : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // Every overdue count below depends on this instant; a real clock would turn the invoice
        // due on 15/04 into a third overdue one.
        defineAgora(diaEmTela(15, 4, 10));
        // The user must exist before the visibility rows and the notes, since both store this id.
        // The login "paula", not the full name, is what the history column shows.
        local->idUsuario = usuario("Paula Cobrança", "paula");
        inadimplente = insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, nnOrdem) VALUES ('Inadimplente', 2) "
                              "RETURNING idStatusAdimplencia");
        adimplente = insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, nnOrdem) VALUES ('Adimplente', 1) "
                            "RETURNING idStatusAdimplencia");
        status(2, "Ativo");
        // Administrative branches 47 and 189; branch 47 keeps the areas of branch 370 and of 189.
        insere("INSERT INTO tbgFilialAdministrativa (idFilialAdministrativa, nmFilialAdministrativa) VALUES (47, 'ADM NORTE') "
               "RETURNING idFilialAdministrativa");
        insere("INSERT INTO tbgFilialAdministrativa (idFilialAdministrativa, nmFilialAdministrativa) VALUES (189, 'ADM NOVA') "
               "RETURNING idFilialAdministrativa");
        // The first element is spelled std::tuple so that the list's element type can be deduced;
        // the bare braces after it convert to that type. Branch 370 sits under administrative
        // branch 189, while 500 shares 47 with NORTE, so filtering by 47 alone would also match
        // the hidden branch.
        for (const auto& [id, nome, adm] : {std::tuple{47, "NORTE", 47}, {370, "NORTE II", 189}, {500, "RESTRITA", 47}}) {
            insere("INSERT INTO tbgFilial (idFilial, nmFilial, idFilialAdministrativa) VALUES (:i, :n, :a) RETURNING idFilial",
                   {{"i", id}, {"n", nome}, {"a", adm}});
            // Branch 500 gets no visibility row, which is what makes it hidden from this user.
            if (id != 500)
                insere("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:u, :f) RETURNING idFilial",
                       {{"u", local->idUsuario}, {"f", id}});
        }
        const int fortaleza = cidade("Fortaleza", estado("CE"));
        const int centro = bairro("Centro", fortaleza), aldeota = bairro("Aldeota", fortaleza);
        // Only the district Centro is tied to an area. Aldeota stays outside all of them, which
        // gives the "no area" filter something to find.
        areaCentro = insere("INSERT INTO cntArea (nmArea, idFilial) VALUES ('Área Centro', 47) RETURNING idArea");
        insere("INSERT INTO cntAreaBairro (idArea, idBairro) VALUES (:a, :b) RETURNING idArea", {{"a", areaCentro}, {"b", centro}});
        // Belongs to the hidden branch, so the area list must leave it out.
        insere("INSERT INTO cntArea (nmArea, idFilial) VALUES ('Área Restrita', 500) RETURNING idArea");

        const int carlos = pessoa("Carlos Lima", "85 3333-1111");
        insere("UPDATE tbgPessoa SET flPessoaFisica = 1, dsEmail = 'carlos@exemplo.com.br' WHERE idPessoa = :p RETURNING idPessoa",
               {{"p", carlos}});
        // The start of maintenance set here, 10/01/2024, is what the list later returns as
        // dtAdesao.
        c1001 = contrato(1001, carlos, 47, rua("Rua das Flores", centro),
                         {{"idStatusAdimplencia", inadimplente}, {"dtInicioManutencao", diaEmTela(10, 1)}});
        const int k = carne(c1001, 2024);
        // With the next invoice this makes the debt: 100.00 + 50.50 = 150.50 over two overdue
        // invoices, the first due 10/03 and the last 14/04.
        faturaDoCarne(k, {"03/2024", diaEmTela(10, 3), "100.00"});
        faturaDoCarne(k, {"04/2024", diaEmTela(14, 4), "50.50"});   // due yesterday: overdue
        faturaDoCarne(k, {"05/2024", diaEmTela(15, 4), "80.00"});   // due today: not yet
        // Settled on 09/02, earlier than the write-off of 20/02 in the next line, so the latest
        // payment must come out as 20/02/2024. The waiver of 01/03 is later still and would win if
        // it counted as a payment.
        faturaDoCarne(k, {"02/2024", diaEmTela(10, 2), "90.00", diaEmTela(9, 2), "90.00"});
        faturaDoCarne(k, {"01/2024", diaEmTela(10, 1), "90.00", diaEmTela(20, 2), "0"});  // written off without value: paid
        dispensa(faturaDoCarne(k, {"00/2024", diaEmTela(10, 1), "30.00"}), diaEmTela(1, 3));  // waived: no payment
        // Two notes of type 2 and a newer one of type 1. The list must show the type 2 note of
        // 12/04, so picking simply the newest note of the contract would give the wrong text.
        nota(c1001, 2, "Cliente prometeu pagar", diaEmTela(1, 4, 9));
        nota(c1001, 2, "Sem resposta", diaEmTela(12, 4, 9));
        nota(c1001, 1, "Observação mais nova", diaEmTela(14, 4, 9));

        // A legal person holds the second contract (never "N"); the third's holder has no CPF.
        const int empresa = pessoa("Bela Flor Ltda");
        insere("UPDATE tbgPessoa SET flPessoaFisica = 0 WHERE idPessoa = :p RETURNING idPessoa", {{"p", empresa}});
        // Its status is "Adimplente", so a maintenance search by "Inadimplente" skips it; the
        // plot-sale test relies on that to show whose status is filtered.
        c1002 = contrato(1002, empresa, 370, rua("Avenida Sol", aldeota), {{"idStatusAdimplencia", adimplente}});
        const int davi = pessoa("Davi Rocha");
        insere("UPDATE tbgPessoa SET flPessoaFisica = 1 WHERE idPessoa = :p RETURNING idPessoa", {{"p", davi}});
        contrato(1003, davi, 47, rua("Travessa Azul", aldeota), {{"idStatusAdimplencia", inadimplente}});
        // Matches the status filter in every way except the payroll flag, so its absence from the
        // results can only come from that flag.
        contrato(1004, pessoa("Fora Folha"), 47, rua("Rua Fora", centro), {{"idStatusAdimplencia", inadimplente}, {"flDescontoEmFolha", 1}});
    }
    void nota(int contrato, int tipo, const QString& texto, const QDateTime& quando) {
        insere("INSERT INTO qrvMensagemContrato (idContrato, cdMSG, idUsuario, idTipoMensagem, dtRegistro) VALUES (:c, :m, :u, :t, :d) "
               "RETURNING idMensagemContrato",
               {{"c", contrato}, {"m", texto}, {"u", local->idUsuario}, {"t", tipo}, {"d", quando}});
    }
    std::unique_ptr<TfrmEnvioCobranca> janela() { return abre<TfrmEnvioCobranca>("TfrmEnvioCobranca"); }
    // Static so that the captureless lambdas in the filter table can call it without a fixture
    // object. The ticks given replace the earlier ones, and an empty list clears them all.
    static void marcaTextos(QListWidget* l, const QStringList& t) { marca(l, t); }

    // Row ids, not contract codes: c1001 is the id of the contract whose code is 1001. Helpers
    // such as venda() take the id, while the grid and the search box use the code.
    int inadimplente = 0, adimplente = 0, areaCentro = 0, c1001 = 0, c1002 = 0;
};

TEST_F(InadimplenciaEmTela, FiltroMinimo) {
    using qrv::cobranca::FiltroEmTela;
    // Applies one change to a default filter and returns the verdict, so each expectation below
    // names just the fields it sets.
    const auto com = [](auto ajusta) {
        FiltroEmTela f;
        ajusta(f);
        return qrv::cobranca::FiltroSuficiente(f);
    };
    EXPECT_FALSE(com([](FiltroEmTela&) {}));
    // City, districts, an area of "0" and a code made only of spaces are still not enough, even
    // all together.
    EXPECT_FALSE(com([](FiltroEmTela& f) {
        f.idCidade = 3;
        f.idBairro = "4, 5";
        f.idArea = "0";
        f.cdContrato = "  ";
    }));
    // Each of these five fields is enough alone, and spaces around a contract code do no harm.
    EXPECT_TRUE(com([](FiltroEmTela& f) { f.cdContrato = " 1001 "; }));
    EXPECT_TRUE(com([](FiltroEmTela& f) { f.idStatusAdimplencia = "2"; }));
    EXPECT_TRUE(com([](FiltroEmTela& f) { f.idRegional = 1; }));
    EXPECT_TRUE(com([](FiltroEmTela& f) { f.idFilialAdm = 1; }));
    EXPECT_TRUE(com([](FiltroEmTela& f) { f.idFilial = 1; }));

    auto j = janela();
    // The same rule through the window: a city and a district alone must stop the search before
    // the dataset opens, and the button must get its caption back.
    escolhe(j->CmbCidades, "Fortaleza");
    marcaTextos(j->clbBairros, {"Centro"});
    j->btnBuscar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe ao menos um filtro!");
    EXPECT_FALSE(j->qryLista.isOpen());
    EXPECT_EQ(j->btnBuscar->text(), "Listar");
}

TEST_F(InadimplenciaEmTela, AreasEFiliaisQueOUsuarioVe) {
    auto j = janela();
    EXPECT_EQ(itens(j->cbbFiliais), (QStringList{"- SEM FILTRO POR FILIAL -", "NORTE", "NORTE II"}));
    EXPECT_EQ(textos(j->clbAreas), (QStringList{"- SEM ÁREA DEFINIDA -", "Área Centro"}));
    escolhe(j->cbbFiliais, "NORTE II");  // branch 370: the areas of 47
    EXPECT_EQ(textos(j->clbAreas), (QStringList{"- SEM ÁREA DEFINIDA -", "Área Centro"}));
    // The branch choice is cleared first, so that the areas that follow come from the
    // administrative branch alone.
    escolhe(j->cbbFiliais, "- SEM FILTRO POR FILIAL -");
    escolhe(j->cbbFilialAdm, "ADM NOVA");  // administrative branch 189: the areas of 47
    EXPECT_EQ(itens(j->cbbFiliais), (QStringList{"- SEM FILTRO POR FILIAL -", "NORTE II"}));
    EXPECT_EQ(textos(j->clbAreas), (QStringList{"- SEM ÁREA DEFINIDA -", "Área Centro"}));
    EXPECT_EQ(qrv::cobranca::FilialDasAreas(370), 47);
    EXPECT_EQ(qrv::cobranca::FilialAdmDasAreas(189), 47);
    // An id outside the special pair comes back unchanged.
    EXPECT_EQ(qrv::cobranca::FilialDasAreas(371), 371);
}

TEST_F(InadimplenciaEmTela, ListaDeManutencao) {
    auto j = janela();
    marcaTextos(j->clbStatus, {"Inadimplente"});
    j->btnBuscar->click();
    const QStringList campos{"cdContrato", "PossuiCPF", "nmArea", "QTDVencidas", "vlDivida", "PrimeiraVencida", "UltimaVencida",
                             "UltimaPaga", "Endereco", "txtHistorico"};
    // Contract 1003 has no invoices, so its count is 0 and its dates are empty, and its area is
    // blank because Aldeota belongs to none.
    EXPECT_EQ(linhas(j->qryLista, campos),
              (QStringList{"1001|N|Área Centro|2|150,50|10/03/2024|14/04/2024|20/02/2024|Rua das Flores 120|"
                           "12/04/2024 - Sem resposta - Usuário: paula",
                           "1003|N||0|0,00||||Travessa Azul 120|"}));
    j->qryLista.first();
    EXPECT_EQ(j->qryLista.asString("dtAdesao"), "10/01/2024");
    // The nineteen columns of the grid.
    ASSERT_EQ(j->dbg->model()->columnCount(), 19);
    EXPECT_EQ(j->dbg->model()->headerData(2, Qt::Horizontal).toString(), "CPF");
    EXPECT_EQ(j->dbg->model()->headerData(18, Qt::Horizontal).toString(), "Última Cobrança");

    // "- SEM ÁREA DEFINIDA -" alone among the areas: the contracts in no area.
    marcaTextos(j->clbAreas, {"- SEM ÁREA DEFINIDA -"});
    j->btnBuscar->click();
    EXPECT_EQ(linhas(j->qryLista, {"cdContrato"}), QStringList{"1003"});
    // A contract code alone lists it even without anything overdue; a legal person has "S".
    marcaTextos(j->clbAreas, {});
    marcaTextos(j->clbStatus, {});
    j->edtContrato->setText("1002");
    j->btnBuscar->click();
    EXPECT_EQ(linhas(j->qryLista, {"cdContrato", "PossuiCPF", "QTDVencidas", "UltimaPaga"}), QStringList{"1002|S|0|"});
    // With nothing overdue the count is 0 but the debt is null, so code reading this field must
    // expect both.
    EXPECT_TRUE(j->qryLista.isNull("vlDivida"));
    j->edtContrato->setText("1004");  // paid by payroll deduction: never listed
    j->btnBuscar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhum registro localizado, verifique os filtros e tente novamente!");
    EXPECT_EQ(j->btnBuscar->text(), "Listar");
    EXPECT_TRUE(j->btnBuscar->isEnabled());
}

TEST_F(InadimplenciaEmTela, ListaDeVendaDeJazigo) {
    const int jazigo = item("Jazigo Perpétuo", {{"flJazigo", 1}});
    const int v = venda(501, c1002, 0);
    // The sale gets its own status, "Inadimplente", while its contract is "Adimplente". Finding
    // the row therefore proves that the plot-sale list filters by the sale's status.
    altera("qrvVenda", "idVenda", v, {{"idPessoaCompra", valor("SELECT idPessoa FROM qrvContrato WHERE idContrato = :c", {{"c", c1002}})},
                                      {"idStatusAdimplencia", inadimplente}, {"idFilial", 370}, {"nnEndereco", "7"}});
    itemDaVenda(v, jazigo);
    faturaDaVenda(v, {"001", diaEmTela(1, 4), "300.00"});
    // Due 01/05, after the fixed clock, so only the first installment counts: one overdue, 300,00.
    faturaDaVenda(v, {"002", diaEmTela(1, 5), "300.00"});
    auto j = janela();
    escolhe(j->cbbTipoFatura, "Parcela de venda de jazigo");
    marcaTextos(j->clbStatus, {"Inadimplente"});
    j->btnBuscar->click();
    EXPECT_EQ(linhas(j->qryLista, {"cdContrato", "dsServicos", "QTDVencidas", "vlDivida", "PrimeiraVencida"}),
              QStringList{"1002|Jazigo Perpétuo|1|300,00|01/04/2024"});
}

TEST_F(InadimplenciaEmTela, ImprimeACopiaOrdenadaEEnviaFaturas) {
    auto j = janela();
    // Drops earlier messages, otherwise the check for an empty message list could fail on
    // something said while the window opened.
    dialogos->limpa();
    j->btnImprimir->click();  // no list yet: nothing
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty());
    j->btnEnviarFaturas->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhum registro selecionado!");

    escolhe(j->cbbFilialAdm, "ADM NORTE");
    j->btnBuscar->click();
    QString texto;
    // Set up before the click, because the text is captured while the report is being previewed.
    leAoVisualizar(j->frxReport, texto);
    j->btnImprimir->click();
    confereLayout(j->frxReport, "InadimplenciaTela.fr3");
    // By branch, then city, district and address: Aldeota's Travessa before Centro's Rua.
    const int travessa = texto.indexOf("Travessa Azul"), flores = texto.indexOf("Rua das Flores");
    // indexOf gives -1 for missing text, so the two comparisons also prove that both addresses
    // were printed. Sorting by address alone would put "Rua" before "Travessa", so this order
    // shows that the district comes first.
    EXPECT_TRUE(travessa >= 0 && flores > travessa) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TOTAL DE CONTRATOS: 2")) << texto.toStdString();

    j->qryLista.first();
    // The handler must be in place before the click, as the dialog runs inside it; the value
    // returned becomes the dialog's result. A dialog of another type makes the reference cast
    // throw.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& e = dynamic_cast<TfrmVisualizarFaturasEnvio&>(d);
        EXPECT_EQ(e.lblCliente->text(), "CLIENTE: Carlos Lima");
        EXPECT_EQ(e.lblContrato->text(), "CONTRATO: 1001");
        EXPECT_EQ(e.edtEmail->text(), "carlos@exemplo.com.br");
        EXPECT_EQ(e.idTipoFatura, 10);
        return qrv::ui::mrOk;
    });
    j->btnEnviarFaturas->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Cobrança enviada com sucesso!");
    j->btnExcelMonest->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Somente Faturas do ADM pode se Gerar o Arquivo Monest");
}

TEST_F(InadimplenciaEmTela, OnlyTheBranchesTheUserSeesAreListed) {
    // A contract of branch 500, which the user does not see, matches every filter.
    const int c1005 = contrato(1005, pessoa("Elisa Reis"), 500, rua("Rua Longe", valor("SELECT MIN(idBairro) FROM tbgBairro").toInt()),
                               {{"idStatusAdimplencia", inadimplente}});
    auto j = janela();
    EXPECT_FALSE(itens(j->cbbFiliais).contains("RESTRITA"));
    const struct {
        const char* filtro;
        std::function<void(TfrmEnvioCobranca&)> aplica;
    } filtros[] = {
        {"status", [](TfrmEnvioCobranca& t) { marcaTextos(t.clbStatus, {"Inadimplente"}); }},
        {"filial administrativa", [](TfrmEnvioCobranca& t) { escolhe(t.cbbFilialAdm, "ADM NORTE"); }},
        {"código do contrato", [](TfrmEnvioCobranca& t) { t.edtContrato->setText("1005"); }},
    };
    // The three filters are reset on each pass, so only the one being tried can bring the contract
    // in, and its label names it on failure.
    for (const auto& f : filtros) {
        marcaTextos(j->clbStatus, {});
        escolhe(j->cbbFilialAdm, "- SEM FILTRO POR FILIAL ADM -");
        j->edtContrato->clear();
        f.aplica(*j);
        j->btnBuscar->click();
        EXPECT_FALSE(linhas(j->qryLista, {"cdContrato"}).contains("1005")) << f.filtro;
    }
    // The same contract in a branch the user sees is found by each of those filters.
    altera("qrvContrato", "idContrato", c1005, {{"idFilial", 47}});
    // Guards the first loop: without this pass, a filter that never finds anything would also
    // satisfy the "not listed" checks.
    for (const auto& f : filtros) {
        marcaTextos(j->clbStatus, {});
        escolhe(j->cbbFilialAdm, "- SEM FILTRO POR FILIAL ADM -");
        j->edtContrato->clear();
        f.aplica(*j);
        j->btnBuscar->click();
        EXPECT_TRUE(linhas(j->qryLista, {"cdContrato"}).contains("1005")) << f.filtro;
    }
}

TEST_F(InadimplenciaEmTela, InvoicesAreSentOfTheTypeListed) {
    // Carlos's contract also has a plot sale with an open installment.
    const int jazigo = item("Jazigo Perpétuo", {{"flJazigo", 1}});
    const int v = venda(502, c1001, 0);
    altera("qrvVenda", "idVenda", v, {{"idStatusAdimplencia", inadimplente}, {"idFilial", 47}});
    itemDaVenda(v, jazigo);
    faturaDaVenda(v, {"001", diaEmTela(1, 4), "300.00"});
    auto j = janela();
    marcaTextos(j->clbStatus, {"Inadimplente"});
    j->btnBuscar->click();
    // Stops the test here if 1001 is not the first row, since the invoices checked below are those
    // of the current record.
    ASSERT_EQ(linhas(j->qryLista, {"cdContrato"}).value(0), "1001");
    j->qryLista.first();
    // The type changed after listing: what is sent is still what was listed.
    escolhe(j->cbbTipoFatura, "Parcela de venda de jazigo");
    QStringList referencias;
    int tipo = 0;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& e = dynamic_cast<TfrmVisualizarFaturasEnvio&>(d);
        tipo = e.idTipoFatura;
        for (int i = 0; i < e.LsvFaturas->topLevelItemCount(); ++i) referencias << e.LsvFaturas->topLevelItem(i)->text(0);
        // Every column shows its texts whole ("08/2024", not "08/20…").
        for (int c = 0; c < e.LsvFaturas->columnCount(); ++c) {
            // The width is read before resizing to the contents; if the column then grows, some
            // text had been cut off.
            const int largura = e.LsvFaturas->columnWidth(c);
            e.LsvFaturas->resizeColumnToContents(c);
            EXPECT_LE(e.LsvFaturas->columnWidth(c), largura) << c;
        }
        // Cancelling is enough, because everything checked is read while the dialog is open.
        return qrv::ui::mrCancel;
    });
    j->btnEnviarFaturas->click();
    EXPECT_EQ(tipo, 10);
    // All open invoices are offered, including 05/2024, which is not yet overdue; the paid ones
    // and the waived 00/2024 are left out. Had the changed type box been used, the sale's "001"
    // would appear instead.
    EXPECT_EQ(referencias, (QStringList{"03/2024", "04/2024", "05/2024"}));
}

}  // namespace
