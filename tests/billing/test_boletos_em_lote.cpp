// The batch prints of slips and sale booklets: the next single installment's slips of the contracts
// that paid this year's, in groups of three contracts by code (all of them printed); a branch's sale
// coupons and the last slips of its sales with a contract, filtered by plot item and payment status;
// the two windows' refusals, defaults, variables and protocol band, with the PDF read back.
#include "../banking/BoletosImpressos.h"
#include "billing/BoletosDoCarne.h"
#include "ExportaPdf.h"
#include "billing/LinhasDoCarne.h"
#include "billing/ufrmImpCarnesVendaFilial.h"
#include "billing/ufrmImpParcelaUnica.h"
#include "platform/report/DataSet.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qrv::faturas;

namespace {

// Fixture for the batch prints. The base supplies one contract, one branch and one sale, and the
// helpers here add invoices in two shapes: single installments tied to a contract's yearly
// booklet, and installments tied to a sale. The tests then read the rows built by the Monta
// functions and the PDF exported by the windows.
class BoletosEmLote : public BoletosImpressos {
protected:
    // The base must run first, because the UPDATE only reaches branches that already exist. A
    // branch inserted later has to set idRamoDeAtividade itself, as vendasDaFilial does for
    // "Unidade Sorocaba".
    void SetUp() override {
        BoletosImpressos::SetUp();
        executa("UPDATE tbgFilial SET idRamoDeAtividade = 2");
    }
    // A booklet of `ano` of the contract with its single installment 00/ano due 31/01, paid when
    // `paga`; the invoice.
    int unicaDe(int idContrato, int ano, bool paga, qint64 centavos = 50000) {
        // Booklet, invoice and link are inserted in that order because each link row needs both
        // ids; RETURNING hands each generated id to the next step.
        const int cn = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, :a) RETURNING idCarne",
                              {{"c", idContrato}, {"a", ano}});
        const int f = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, idTipoFatura) "
                             "VALUES (:r, :v, :valor, 10) RETURNING idFatura",
                             {{"r", QStringLiteral("00/%1").arg(ano)}, {"v", QDateTime(QDate(ano, 1, 31), QTime(0, 0))},
                              {"valor", QVariant::fromValue(qrv::Money::fromCents(centavos))}});
        const int fc = insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne",
                              {{"c", cn}, {"f", f}});
        // The booklet and its link row refer to each other, so the booklet is completed
        // afterwards. idParcelaUnica receives the id of the link row (idFaturaCarne), not that of
        // the invoice.
        executa("UPDATE qrvCarne SET idParcelaUnica = :u WHERE idCarne = :c", {{"u", fc}, {"c", cn}});
        // Paid in full on 20 January, before the due date of the 31st. An unpaid invoice simply
        // gets no dtPago from the insert above.
        if (paga) executa("UPDATE cntFatura SET dtPago = :d, vlPago = vlFatura WHERE idFatura = :f",
                          {{"d", QDateTime(QDate(ano, 1, 20), QTime(9, 0))}, {"f", f}});
        return f;
    }
    // A contract that paid 00/2024 (when `pagou`) with its 00/2025 open, and that one's slip when `comBoleto`.
    int contratoDaUnica(int codigo, bool pagou = true, bool comBoleto = true) {
        // Code 1234 stands for the contract the base already created, whose holder is Maria José
        // da Silva; any other code creates a new person and contract. The name passed to
        // geraBoleto has to follow the same choice.
        const QString nome = QStringLiteral("Titular %1").arg(codigo);
        const int c = codigo == 1234 ? contrato : novoContrato(codigo, pessoa(nome, true));
        unicaDe(c, 2024, pagou);
        // The code is added to the value so that each slip has its own amount: contract 1234 gives
        // 40000 + 1234 = 41234 cents, the 412,34 looked for in the PDF. The 2024 invoice keeps the
        // default of 50000 cents.
        const int f = unicaDe(c, 2025, false, 40000 + codigo);
        if (comBoleto) geraBoleto(f, codigo == 1234 ? QStringLiteral("Maria José da Silva") : nome);
        return c;
    }
    static QVariant campo(const qrv::report::MemoryDataSet& ds, int linha, const char* nome) {
        return ds.value(linha, ds.fieldIndex(QString::fromLatin1(nome)));
    }
    // The column as text, in row order, so one comparison with a list checks the number of rows
    // and their order as well as the values.
    static QStringList coluna(const qrv::report::MemoryDataSet& ds, const char* nome) {
        QStringList v;
        for (int i = 0; i < ds.rowCount(); ++i) v << campo(ds, i, nome).toString();
        return v;
    }
    // Call it before the click that opens the preview. The tests check afterwards that
    // modaisPendentes() is 0, which shows that the preview did open and used it.
    void exportaPdf(const QString& arquivo) { ExportaPdfNaVisualizacao(*dialogos, arquivo); }
    // Ticks by exact text and never unticks, so earlier ticks stay. A text that matches no row
    // changes nothing and raises no error here.
    static void marca(QListWidget* lista, const QString& texto) {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text() == texto) lista->item(i)->setCheckState(Qt::Checked);
    }

    // The sales of the branch for the booklet tests: 77 (with contract, both items, in "Em Dia") and
    // 78 (no contract, the vase only, in "Atrasado"), and 79 of another branch.
    void vendasDaFilial() {
        executa("UPDATE qrvItem SET flJazigo = 1");
        // "Em Dia" is inserted before "Atrasado", the reverse of the alphabetical order that the
        // window test expects in its list, so insertion order alone would not satisfy that check.
        emDia = insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia) VALUES ('Em Dia') RETURNING idStatusAdimplencia", {});
        atrasado = insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia) VALUES ('Atrasado') RETURNING idStatusAdimplencia", {});
        executa("UPDATE qrvVenda SET idStatusAdimplencia = :s WHERE idVenda = :v", {{"s", emDia}, {"v", venda}});
        // No idContrato and no idPessoaCompra: the buyer exists only as the text typed in the
        // sale. This is the row that shows the coupons taking the name from nmComprador.
        venda78 = insere("INSERT INTO qrvVenda (cdVenda, idFilial, nmComprador, dsEndereco, nnEndereco, idStatusAdimplencia) "
                         "VALUES (78, :f, 'José Avulso', 'Rua Sem Cadastro', '12', :s) RETURNING idVenda",
                         {{"f", filial}, {"s", atrasado}});
        insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, (SELECT idItem FROM qrvItem WHERE nmItem = 'Vaso de bronze')) "
               "RETURNING idItemVenda", {{"v", venda78}});
        const int outraFilial = insere("INSERT INTO tbgFilial (nmFilial, idRamoDeAtividade) VALUES ('Unidade Sorocaba', 2) "
                                       "RETURNING idFilial", {});
        // It has a contract, a registered buyer and an open invoice inside the range, so when no
        // item or status is ticked it is the branch that keeps it out of the results.
        venda79 = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idFilial, idPessoaCompra) VALUES (79, :c, :f, :p) "
                         "RETURNING idVenda", {{"c", contrato}, {"f", outraFilial}, {"p", comprador}});
        // Sale 77: April and May 2025 and January 2026 (out of the range); 78: March 2025; 79: April 2025.
        for (const QDate& d : {QDate(2025, 5, 10), QDate(2025, 4, 10), QDate(2026, 1, 10)})
            geraBoleto(parcelaDaVenda(d, 15000), "Floricultura Ipê Ltda", kCnpjComprador, false);
        // These two get an invoice but no geraBoleto, unlike the installments of sale 77. The 9900
        // cents appear as 99,00 in the coupons' PDF.
        parcelaDe(venda78, QDate(2025, 3, 15), 9900);
        parcelaDe(venda79, QDate(2025, 4, 15), 7700);
    }
    // An open invoice tied to a sale through qrvFaturaVenda. The reference comes from the due
    // date, so 15/03/2025 gives "03/2025".
    int parcelaDe(int idVenda, const QDate& vencimento, qint64 centavos) {
        const int f = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, idTipoFatura) "
                             "VALUES (:r, :v, :valor, 12) RETURNING idFatura",
                             {{"r", vencimento.toString("MM/yyyy")}, {"v", QDateTime(vencimento, QTime(0, 0))},
                              {"valor", QVariant::fromValue(qrv::Money::fromCents(centavos))}});
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", f}, {"v", idVenda}});
        return f;
    }
    // Zero until vendasDaFilial fills them; GoogleTest builds a new fixture for each test, so a
    // test that needs these sales must call it.
    int emDia = 0, atrasado = 0, venda78 = 0, venda79 = 0;
};

TEST_F(BoletosEmLote, SingleInstallmentSlipsGoInGroupsOfThreeContractsByCodeAndAllPrint) {
    // Created out of order on purpose of the check below: the rows must come back by numeric code.
    // Sorted as text, 100 and 1234 would come before 20.
    for (int codigo : {700, 100, 300, 1234, 50, 999, 20}) contratoDaUnica(codigo);
    // Contract 400 has everything the printed ones have; only its row in qrvContratoPDFGerado sets
    // it apart. If it were included it would fall between 300 and 700 and shift the groups.
    const int gerado = contratoDaUnica(400);
    executa("INSERT INTO qrvContratoPDFGerado (idContrato) VALUES (:c)", {{"c", gerado}});
    contratoDaUnica(500, true, false);  // no slip for its single installment
    contratoDaUnica(600, false);        // did not pay 00/2024

    // The year given is the one already paid: 2024 selects contracts that paid 00/2024, and the
    // slips returned are those of 00/2025.
    auto ds = MontaParcelaUnicaBoleto(con(), {2024, filial, 0});
    EXPECT_EQ(coluna(*ds, "cdContrato"), (QStringList{"20", "50", "100", "300", "700", "999", "1234"}));
    // The group is the row's position divided by three: rows 0 to 2 give 0, rows 3 to 5 give 1,
    // and the seventh contract is alone in group 2.
    EXPECT_EQ(coluna(*ds, "idGrupoContrato"), (QStringList{"0", "0", "0", "1", "1", "1", "2"}));
    EXPECT_EQ(coluna(*ds, "cdReferencia"), QStringList(7, "00/2025"));
    // 1234 is the highest code, so the base's contract is the last of the seven rows.
    const int maria = 6;
    EXPECT_EQ(campo(*ds, maria, "idContrato").toInt(), contrato);
    EXPECT_EQ(campo(*ds, maria, "nmAssociado").toString(), QString::fromUtf8("Maria José da Silva"));
    EXPECT_EQ(campo(*ds, maria, "nmSacadoComCPF").toString(), QString::fromUtf8("Maria José da Silva - ") + kCpfTitular);
    EXPECT_EQ(campo(*ds, maria, "TipoDoc").toString(), "CPF");
    EXPECT_EQ(campo(*ds, maria, "dsServicos").toString(), QString::fromUtf8("Manutenção Mensal"));
    EXPECT_EQ(campo(*ds, maria, "Titulo").toString(), "Quorvanel Parque Serenalto");
    EXPECT_EQ(campo(*ds, maria, "dsComplementoEndereco").toString(), "Casa 2");
    EXPECT_EQ(campo(*ds, maria, "dsPontoRefEndereco").toString(), QString::fromUtf8("Em frente à praça"));
    EXPECT_EQ(campo(*ds, maria, "dsEndereco1").toString(), QString::fromUtf8("Rua das Acácias, 45 - Casa 2"));
    EXPECT_EQ(campo(*ds, maria, "vlBoleto").value<qrv::Money>(), qrv::Money::fromCents(41234));
    EXPECT_TRUE(campo(*ds, maria, "cdJazigo").isNull());
    EXPECT_EQ(campo(*ds, maria, "cdTelefonesFilialPlantao").toString(), "(19) 99999-0000");

    // Another plan, or the year before, print nothing.
    const int anual = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, vlParcela) VALUES ('Anual', 1) "
                             "RETURNING idPlanoManutencao", {});
    // A zero branch or plan means no filter on it: the plan just created has no contracts and
    // gives 0 rows, while the base's plan with any branch gives all 7. Year 2023 finds nothing
    // because the helper creates no booklet for it.
    EXPECT_EQ(MontaParcelaUnicaBoleto(con(), {2024, filial, anual})->rowCount(), 0);
    EXPECT_EQ(MontaParcelaUnicaBoleto(con(), {2024, 0, plano})->rowCount(), 7);
    EXPECT_EQ(MontaParcelaUnicaBoleto(con(), {2023, 0, 0})->rowCount(), 0);

    // The window: slips, three sheets of slips and the protocol page.
    TfrmImpParcelaUnica j;
    j.show();
    // The reference typed is the paid installment, 00/2024; the protocol then shows the following
    // year, 01/2025 a 12/2025.
    j.edtInicio->setText("00/2024");
    j.rbBoleto->click();
    const QString pdf = pasta.filePath("unica-boletos.pdf");
    exportaPdf(pdf);
    j.btnVisualizar->click();
    // No pending modal means the preview was opened, and no message means the window refused
    // nothing; if it did, its text goes into the failure output.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    const teste::PdfLido lido = le(pdf);
    // Seven slips in groups of three fill 3 + 3 + 1 places, hence three sheets, and the protocol
    // adds the fourth page.
    EXPECT_EQ(lido.paginas, 4);
    EXPECT_EQ(lido.codigos.size(), 7);
    for (const char* trecho : {"PROTOCOLO DE ENTREGA DE BOLETOS - PARCELA ÚNICA", "Período: 01/2025 a 12/2025",
                               "Quantidade de boletos: 7", "Titular 20", "Maria José da Silva", "412,34"})
        EXPECT_TRUE(lido.texto.contains(QString::fromUtf8(trecho))) << trecho;
    // The text covers the whole PDF, so contract 400 must be missing from the slips and from the
    // protocol list alike.
    EXPECT_FALSE(lido.texto.contains("Titular 400"));
}

// Runs both builders, coupons and slips, over the same table of filters, then looks at single
// fields of the unfiltered rows.
TEST_F(BoletosEmLote, TheBranchSaleCouponsAndSlipsFollowTheItemAndStatusTicked) {
    vendasDaFilial();
    // The range ends in December 2025, which leaves out the January 2026 installment of sale 77
    // although it is open and has a slip.
    const PeriodoDoCarne ano = PeriodoDasReferencias("01/2025", "12/2025");
    struct Caso {
        QList<qint64> itens;
        bool porStatus;  // the status "Atrasado" ticked
        QStringList cupons;
        QStringList boletos;
    };
    const int lapide = valor("SELECT idItem FROM qrvItem WHERE nmItem = 'Lápide de granito'").toInt();
    const int vaso = valor("SELECT idItem FROM qrvItem WHERE nmItem = 'Vaso de bronze'").toInt();
    // Items and status must both match. Sale 78 is the one in "Atrasado" but has only the vase,
    // and sale 77 has the gravestone but is in "Em Dia", so the last case finds neither.
    const Caso casos[] = {
        // Nothing ticked: every open invoice of the branch's sales in the range, sale after sale; the
        // sale without contract has coupons but no slips.
        {{}, false, {"77 04/2025", "77 05/2025", "78 03/2025"}, {"77 04/2025", "77 05/2025"}},
        {{lapide}, false, {"77 04/2025", "77 05/2025"}, {"77 04/2025", "77 05/2025"}},
        {{vaso}, false, {"77 04/2025", "77 05/2025", "78 03/2025"}, {"77 04/2025", "77 05/2025"}},
        {{}, true, {"78 03/2025"}, {}},
        {{lapide}, true, {}, {}},
    };
    for (const Caso& c : casos) {
        FiltroDasVendas filtro;
        filtro.idFilial = filial;
        filtro.idItens = c.itens;
        // Left empty when the case ticks no status, and an empty list does not filter.
        if (c.porStatus) filtro.idStatusAdimplencia = {atrasado};
        // Joins sale and reference per row, so the comparison also catches repeated rows: sale 77
        // has two items, yet each of its invoices must appear once.
        const auto juntos = [](const qrv::report::MemoryDataSet& ds) {
            QStringList l;
            for (int i = 0; i < ds.rowCount(); ++i)
                l << campo(ds, i, "cdVenda").toString() + " " + campo(ds, i, "cdReferencia").toString();
            return l;
        };
        EXPECT_EQ(juntos(*MontaCarneVendaDaFilial(con(), filtro, ano, "Quorvanel")), c.cupons) << c.itens.size() << c.porStatus;
        EXPECT_EQ(juntos(*MontaBoletosDaFilial(con(), filtro, ano)), c.boletos) << c.itens.size() << c.porStatus;
    }
    // With only the branch set, the coupon rows are those of the first case: 0 and 1 belong to
    // sale 77 and 2 to sale 78, which the indexes below rely on.
    FiltroDasVendas filtro;
    filtro.idFilial = filial;
    const auto cupons = MontaCarneVendaDaFilial(con(), filtro, ano, "Quorvanel");
    EXPECT_EQ(campo(*cupons, 0, "Comprador").toString(), QString::fromUtf8("Floricultura Ipê Ltda"));
    EXPECT_EQ(campo(*cupons, 2, "Comprador").toString(), QString::fromUtf8("José Avulso"));
    EXPECT_EQ(campo(*cupons, 2, "dsServicos").toString(), "Vaso de bronze");
    EXPECT_EQ(campo(*cupons, 0, "MSG1").toString(), "");
    EXPECT_EQ(campo(*cupons, 0, "Titulo").toString(), "Quorvanel Parque Serenalto");
    EXPECT_EQ(campo(*cupons, 0, "vlFatura").value<qrv::Money>(), qrv::Money::fromCents(15000));
    const auto boletos = MontaBoletosDaFilial(con(), filtro, ano);
    // The slip carries the document of the sale's buyer, a company, and not the CPF of the
    // contract's holder.
    EXPECT_EQ(campo(*boletos, 0, "TipoDoc").toString(), "CNPJ");
    EXPECT_EQ(campo(*boletos, 0, "idVenda").toInt(), venda);
    EXPECT_TRUE(campo(*boletos, 0, "dsServicos").toString().contains(QString::fromUtf8("Lápide de granito")));
    EXPECT_EQ(campo(*boletos, 0, "dsEndereco1").toString(), QString::fromUtf8("Rua das Acácias, 900 - Galpão 3"));
    EXPECT_EQ(campo(*boletos, 0, "nmFilial").toString(), "Unidade Campinas");
}

TEST_F(BoletosEmLote, TheBranchSaleWindowChecksInOrderAndPrintsWithOrWithoutTheProtocol) {
    vendasDaFilial();
    TfrmImpCarnesVendaFilial j;
    j.show();
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Impressão de Carnês de Venda"));
    EXPECT_EQ(j.edtRefInicial->text(), "01/2025");
    EXPECT_EQ(j.edtRefFinal->text(), "12/2025");
    EXPECT_EQ(j.cbbFilial->itemText(0), "-- ESCOLHA UMA FILIAL --");
    EXPECT_EQ(j.clbItens->count(), 2);
    QStringList status;
    for (int i = 0; i < j.clbStatusAdimplencia->count(); ++i) {
        status << j.clbStatusAdimplencia->item(i)->text();
        EXPECT_FALSE(qrv::ui::marcado(*j.clbStatusAdimplencia->item(i)));
    }
    EXPECT_TRUE(status.indexOf("Atrasado") < status.indexOf("Em Dia"));
    EXPECT_TRUE(j.rbTipoCarne->isChecked());
    EXPECT_FALSE(j.chkProtocolo->isChecked());

    // The box ticks and unticks every item.
    j.chkMarca->click();
    EXPECT_TRUE(qrv::ui::marcado(*j.clbItens->item(0)) && qrv::ui::marcado(*j.clbItens->item(1)));
    // The second click also leaves both items unticked, so the coupons printed further down are
    // not filtered by item.
    j.chkMarca->click();
    EXPECT_FALSE(qrv::ui::marcado(*j.clbItens->item(0)) || qrv::ui::marcado(*j.clbItens->item(1)));
    j.chkStatus->click();
    EXPECT_TRUE(qrv::ui::marcado(*j.clbStatusAdimplencia->item(0)));
    // Clears the statuses again for the same reason: a tick left here would filter the prints
    // below.
    j.chkStatus->click();

    // de and ate are the references typed, filial tells whether a branch is chosen, and foco is
    // the objectName of the field that must hold the focus after the refusal.
    struct Caso {
        const char* de;
        const char* ate;
        bool filial;
        const char* mensagem;
        const char* foco;
    };
    // Each case breaks one field and keeps the other two valid: month 13, an empty final
    // reference, then no branch.
    const Caso casos[] = {
        {"13/2025", "12/2025", true, "A Data Inicial Digitada é inválida!", "edtRefInicial"},
        {"01/2025", "", true, "A Data Final Digitada é inválida!", "edtRefFinal"},
        {"01/2025", "12/2025", false, "Escolha uma Filial!", "cbbFilial"},
    };
    for (const Caso& c : casos) {
        j.edtRefInicial->setText(c.de);
        j.edtRefFinal->setText(c.ate);
        // Index 0 is the "-- ESCOLHA UMA FILIAL --" row, which counts as no choice.
        j.cbbFilial->setCurrentIndex(c.filial ? j.cbbFilial->findText("Unidade Campinas") : 0);
        // Cleared in every round so that the count of one below refers to this click alone.
        dialogos->limpa();
        j.btnVisualiza->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.mensagem;
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        // QWidget::focusWidget() gives the child last given the focus even when the window is not
        // active, which suits an offscreen run. The ASSERT stops the test before a null pointer is
        // used.
        ASSERT_TRUE(j.focusWidget());
        EXPECT_EQ(j.focusWidget()->objectName(), c.foco);
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }

    // Coupons with the delivery protocol of each sale.
    j.edtRefInicial->setText("01/2025");
    j.edtRefFinal->setText("12/2025");
    // The last refusal left the combo on its first row, so the branch has to be chosen again
    // before printing.
    j.cbbFilial->setCurrentIndex(j.cbbFilial->findText("Unidade Campinas"));
    j.chkProtocolo->click();
    const QString cupons = pasta.filePath("cupons.pdf");
    exportaPdf(cupons);
    // Drops the error left by the last refusal; otherwise the check for no messages after the
    // print would fail.
    dialogos->limpa();
    j.btnVisualiza->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(j.frxReport.variable("TipoProtocolo"), QString::fromUtf8("Tipo Protocolo: ENTREGA DE CARNÊ"));
    const teste::PdfLido comProtocolo = le(cupons);
    for (const char* trecho : {"PROTOCOLO DE ENTREGA", "Tipo Protocolo: ENTREGA DE CARNÊ", "Período: 01/2025 a 12/2025",
                               "Floricultura Ipê Ltda", "José Avulso", "150,00", "99,00"})
        EXPECT_TRUE(comProtocolo.texto.contains(QString::fromUtf8(trecho))) << trecho;
    // One protocol for each sale, 77 and 78. The count is case sensitive, so the "Tipo Protocolo:
    // ENTREGA DE CARNÊ" line does not add to it.
    EXPECT_EQ(comProtocolo.texto.count(QString::fromUtf8("PROTOCOLO DE ENTREGA")), 2);

    // The sales' slips, only the item ticked, without protocol: the sale without contract has none.
    j.chkProtocolo->click();
    j.rbTipoBoleto->click();
    // Both sales have the vase, so the item filter keeps both, and what removes José Avulso from
    // this PDF is that his sale has no slips.
    marca(j.clbItens, "Vaso de bronze");
    const QString boletos = pasta.filePath("boletos.pdf");
    exportaPdf(boletos);
    j.btnVisualiza->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    const teste::PdfLido semProtocolo = le(boletos);
    EXPECT_EQ(semProtocolo.paginas, 1);
    // The April and May slips of sale 77 share the single page; the one of January 2026 is outside
    // the range.
    EXPECT_EQ(semProtocolo.codigos.size(), 2);
    EXPECT_FALSE(semProtocolo.texto.contains("PROTOCOLO DE ENTREGA"));
    EXPECT_TRUE(semProtocolo.texto.contains(QString::fromUtf8("Floricultura Ipê Ltda")));
    EXPECT_FALSE(semProtocolo.texto.contains(QString::fromUtf8("José Avulso")));
    // Previewing and exporting to PDF must not mark a slip as printed: flImpresso stays unset on
    // every slip in the table.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM braBoleto WHERE flImpresso = 1").toInt(), 0);
}

}  // namespace
