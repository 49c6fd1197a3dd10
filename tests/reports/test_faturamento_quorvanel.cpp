// The billing workbook: amounts billed per due-date year by type, in the general sheet (each invoice
// once) and in the branch sheet (a coloured block of year columns per type, a service rendered at
// two branches counted for each), with their SUM totals; the sheets "Tudo", "Resumo Geral" and
// "Resumo Filial" write; and the year checks.
#include "reports/RelatoriosDeTeste.h"
#include "reports/ufrmImpFaturamentoQuorvanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

using namespace qrv::relatorios;

namespace {

QDateTime venceFQ(int ano) { return QDateTime(QDate(ano, 6, 10), QTime(0, 0)); }

class FaturamentoQuorvanel : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        defineAgora(QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
        local->dtServidor = QDateTime(QDate(2025, 5, 6), QTime(8, 0));
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        norte = filial("NORTE");
        sul = filial("SUL");
        outra = filial("OUTRA", 1);
        // A plot sale at NORTE (and a deleted installment), a headstone at SUL, a cremation at OUTRA.
        const int jazigo = item("Jazigo", {{"flJazigo", 1}}), lapide = item("Lápide", {{"flLapide", 1}}),
                  cremacao = item("Cremação", {{"flCremacao", 1}});
        vendaDe(norte, jazigo, 2023, "1000.00");
        faturaDaVenda(vendaDe(norte, jazigo, 2023, "1.00"), {"01/2023", venceFQ(2023), "500.00", {}, {}, 1});
        vendaDe(sul, lapide, 2022, "20.00");
        vendaDe(outra, cremacao, 2025, "15.00");
        vendaDe(norte, jazigo, 2021, "7.00");  // before the years
        // Maintenance of a NORTE contract, due 2025 and unpaid.
        const int c = contrato(5001, pessoa("Titular"), norte, rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE")))));
        altera("cntFatura", "idFatura", fatura({"06/2025", venceFQ(2025), "50.00"}), {{"idContrato", c}});
        // A plan contract's cemetery service rendered at NORTE and SUL, billed 30,00 in 2024.
        const int servico = insere("INSERT INTO cntServico (nmServico, dsServico, flQuorvanel) VALUES ('Taxa', 'Taxa', 1) RETURNING idServico");
        for (int f : {norte, sul})
            insere("INSERT INTO qrvServicoFilial (idServico, idFilial) VALUES (:s, :f) RETURNING idServicoFilial", {{"s", servico}, {"f", f}});
        const int plano = insere("INSERT INTO cntContrato (cdContrato, idFilial) VALUES (7001, :f) RETURNING idContrato", {{"f", norte}});
        const int fp = fatura({"06/2024", venceFQ(2024), "30.00", {}, {}, 0, 2});
        altera("cntFatura", "idFatura", fp, {{"idContrato", plano}});
        insere("INSERT INTO cntServicoFatura (idFatura, idServico, vlServico) VALUES (:f, :s, 30) RETURNING idServicoFatura",
               {{"f", fp}, {"s", servico}});
    }
    // A sale at `idFilial` of one item, with an installment due in `ano`.
    int vendaDe(int idFilial, int idItem, int ano, const char* valor) {
        const int v = venda(++vendas, 0);
        altera("qrvVenda", "idVenda", v, {{"idFilial", idFilial}});
        itemDaVenda(v, idItem);
        faturaDaVenda(v, {"06/" + QString::number(ano), venceFQ(ano), QString::fromLatin1(valor)});
        return v;
    }
    std::unique_ptr<TfrmImpFaturamentoQuorvanel> janela() {
        return abre<TfrmImpFaturamentoQuorvanel>(QStringLiteral("TfrmImpFaturamentoQuorvanel"));
    }
    void tipo(TfrmImpFaturamentoQuorvanel& j, const char* nome) { j.findChild<QRadioButton*>(nome)->setChecked(true); }

    QStringList abertos;
    int norte = 0, sul = 0, outra = 0, vendas = 0;
};

}  // namespace

TEST_F(FaturamentoQuorvanel, BranchSheetHasAColouredBlockOfYearsPerType) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Faturamento Quorvanel");
    EXPECT_EQ(j->edtAnoIni->text(), "2022");
    EXPECT_EQ(j->edtAnoFim->text(), "2025");
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"NORTE", "SUL"}));
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(teste::abasXlsx(abertos[0]), (QStringList{"ResumoFilial", "ResumoGeral"}));
    const auto f = teste::lePlanilha(abertos[0], "ResumoFilial");
    EXPECT_EQ(f.value("A1").valor, "FATURAMENTO QUORVANEL - POR FILIAL/TIPO");
    EXPECT_EQ(f.value("A3").valor, "Período De 2022 até 2025");
    EXPECT_EQ(f.value("A5").valor, "Filial");
    const struct {
        const char* titulo;
        const char* inicio;
        const char* fim;
        const char* cor;
    } blocos[] = {{"VENDAS DE JAZIGOS", "B", "E", "FF0000FF"}, {"MANUTENÇÃO", "F", "I", "FF808000"}, {"TAXAS E SERVIÇOS", "J", "M", "FF008000"},
                  {"LÁPIDES", "N", "Q", "FFFF0000"}, {"CREMAÇÃO", "R", "U", "FF008080"}};
    const QStringList mesclas = teste::mesclasXlsx(abertos[0], "ResumoFilial");
    EXPECT_TRUE(mesclas.contains("A5:A6"));
    for (const auto& b : blocos) {
        SCOPED_TRACE(b.titulo);
        const QString i = QString::fromLatin1(b.inicio), u = QString::fromLatin1(b.fim);
        EXPECT_EQ(f.value(i + "5").valor, QString::fromUtf8(b.titulo));
        EXPECT_TRUE(mesclas.contains(i + "5:" + u + "5")) << mesclas.join(' ').toStdString();
        EXPECT_EQ(f.value(i + "6").valor, "2022");
        EXPECT_EQ(f.value(u + "6").valor, "2025");
        EXPECT_EQ(f.value(i + "5").corFundo, QString::fromLatin1(b.cor));
        EXPECT_EQ(f.value(u + "10").corFundo, QString::fromLatin1(b.cor));
        EXPECT_EQ(f.value(i + "10").formula, "SUM(" + i + "7:" + i + "9)");
        EXPECT_EQ(f.value(u + "10").formula, "SUM(" + u + "7:" + u + "9)");
    }
    // Branches by name, OUTRA too (nothing ticked); each amount in its type's block and year.
    EXPECT_EQ(f.value("A7").valor, "NORTE");
    EXPECT_EQ(f.value("A8").valor, "OUTRA");
    EXPECT_EQ(f.value("A9").valor, "SUL");
    EXPECT_EQ(f.value("A10").valor, "TOTAIS");
    EXPECT_EQ(f.value("C7").valor, "1001");  // two plot sales of 2023, the deleted installment left out
    EXPECT_EQ(f.value("B7").valor, "0");     // a year without amount in a type the branch has
    EXPECT_EQ(f.value("I7").valor, "50");    // maintenance by due year, unpaid
    EXPECT_EQ(f.value("L7").valor, "30");    // the service at NORTE ...
    EXPECT_EQ(f.value("L9").valor, "30");    // ... and at SUL
    EXPECT_EQ(f.value("N9").valor, "20");
    EXPECT_EQ(f.value("U8").valor, "15");
    EXPECT_FALSE(f.contains("N7"));          // no headstone at NORTE: its block stays empty
}

TEST_F(FaturamentoQuorvanel, GeneralSheetCountsEachInvoiceOnce) {
    auto j = janela();
    tipo(*j, "rbResumoGeral");
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(teste::abasXlsx(abertos[0]), QStringList{"ResumoGeral"});
    const auto g = teste::lePlanilha(abertos[0], "ResumoGeral");
    EXPECT_EQ(g.value("A1").valor, "FATURAMENTO QUORVANEL - GERAL");
    EXPECT_EQ(g.value("A6").valor, "Tipo Faturamento");
    EXPECT_EQ(g.value("B6").valor, "2022");
    EXPECT_EQ(g.value("E6").valor, "2025");
    EXPECT_EQ(g.value("F6").valor, "Sub-Total");
    QStringList tipos;
    for (int l = 7; l <= 11; ++l) tipos << g.value("A" + QString::number(l)).valor;
    EXPECT_EQ(tipos, (QStringList{"CREMAÇÃO", "LÁPIDES", "MANUTENÇÃO", "TAXAS E SERVIÇOS", "VENDA DE JAZIGO"}));
    EXPECT_EQ(g.value("D10").valor, "30");  // rendered at two branches, billed once
    EXPECT_EQ(g.value("F10").valor, "30");
    EXPECT_EQ(g.value("C11").valor, "1001");
    EXPECT_EQ(g.value("A12").valor, "TOTAIS");
    EXPECT_EQ(g.value("B12").formula, "SUM(B7:B11)");
    EXPECT_EQ(g.value("F12").formula, "SUM(F7:F11)");
    EXPECT_FALSE(g.value("F12").formato.isEmpty());

    // One branch ticked, a single year: the service still once; the branch sheet holds that branch.
    marca(j->clbFilial, {"SUL"});
    j->edtAnoIni->setText("2024");
    j->edtAnoFim->setText("2024");
    tipo(*j, "rbResumoFilial");
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(teste::abasXlsx(abertos[1]), QStringList{"ResumoFilial"});
    const auto f = teste::lePlanilha(abertos[1], "ResumoFilial");
    EXPECT_EQ(f.value("A7").valor, "SUL");
    EXPECT_EQ(f.value("D7").valor, "30");  // block 3 is column D with one year
    EXPECT_EQ(f.value("A8").valor, "TOTAIS");
}

TEST_F(FaturamentoQuorvanel, YearChecks) {
    auto j = janela();
    const struct {
        const char* ini;
        const char* fim;
        const char* mensagem;
    } casos[] = {{"0000", "2025", "o Ano Inicial digitada é inválida!"},
                 {"2022", "    ", "O Ano Final digitada é inválida!"},
                 {"2025", "2024", "A data final não pode ser menor que a inicial!"}};
    for (const auto& c : casos) {
        j->edtAnoIni->setText(c.ini);
        j->edtAnoFim->setText(c.fim);
        j->btnExcel->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_TRUE(abertos.isEmpty());
}
