// The services-rendered report: a service rendered by several employees is one row of the list and of
// the branch and service summaries and one per employee in the employee summary; the branch,
// service and employee filters; employees missing from the payroll drop out.
#include "reports/EventosDeTeste.h"
#include "reports/ufrmImpServicosPrestado.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Fixture with one contract in each of three branches, two services and three employees. It
// creates no events, so a test's expected rows come solely from the events that test adds. The
// helpers open the form and run its preview; the tests then read the form's queries and the text
// of the rendered report.
class ServicosPrestados : public EventosDeTeste {
protected:
    void SetUp() override {
        EventosDeTeste::SetUp();
        // The form takes its default period from this clock: 10 March 2024 gives 01/03/2024 to
        // 31/03/2024, which the first test checks and the second relies on by never typing dates.
        defineAgora(QDateTime(QDate(2024, 3, 10), QTime(17, 0)));
        tipoEvento(1, "Sepultamento", 1);
        norte = filial("NORTE");
        sul = filial("SUL");
        // Created with a second argument of 1, this branch stays out of the form's branch list,
        // which shows just NORTE and SUL. Its events still reach the report while no branch is
        // ticked.
        fora = filial("FUNERÁRIA", 1);
        const int r = rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        c1 = contrato(1001, pessoa("Ana"), norte, r);
        c2 = contrato(1002, pessoa("Bia"), sul, r);
        c3 = contrato(1003, pessoa("Caio"), fora, r);
        abertura = servico("Abertura de Gaveta");
        limpeza = servico("Limpeza");
        joao = funcionario("João");
        jose = funcionario("José");
        maria = funcionario("Maria");
    }
    std::unique_ptr<TfrmImpServicosPrestado> janela() { return abre<TfrmImpServicosPrestado>(QStringLiteral("TfrmImpServicosPrestado")); }
    // Arms the text capture before the click, because the report is rendered during the click. t
    // is read straight afterwards, so the preview has to finish inside click(). The form's queries
    // stay open, and tests read them after this returns.
    void visualiza(TfrmImpServicosPrestado& j, QString* texto = nullptr) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        if (texto) *texto = t;
    }
    int fora = 0, c1 = 0, c2 = 0, c3 = 0, abertura = 0, limpeza = 0, joao = 0, jose = 0, maria = 0;
};

}  // namespace

TEST_F(ServicosPrestados, OneServiceByThreeEmployeesIsOneRowAndThreeInTheEmployeeSummary) {
    // One event with two services and four employee assignments: the list must show two rows,
    // while the employee summary adds up to 2 + 1 + 1 = 4.
    const int e1 = evento(c1, 1, QDate(2024, 3, 5));
    servicoNoEvento(e1, abertura, {joao, jose, maria});
    servicoNoEvento(e1, limpeza, {joao});
    evento(c1, 1, QDate(2024, 4, 1));  // next month, no service

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Serviços Prestado");
    EXPECT_EQ(j->edtDe->text(), "01/03/2024");
    EXPECT_EQ(j->edtFim->text(), "31/03/2024");
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"NORTE", "SUL"}));
    EXPECT_EQ(textos(j->clbServicoPrestado), (QStringList{"Abertura de Gaveta", "Limpeza"}));
    EXPECT_EQ(itens(j->cbbFuncionario), (QStringList{"-- TODAS OS FUNCIONÁRIOS --", "João", "José", "Maria"}));

    QString texto;
    visualiza(*j, &texto);
    // The April event must leave no row, and the three employees of the first service must not
    // multiply its row.
    EXPECT_EQ(textos(j->qryRelatorio, {"nmFilial", "cdContrato", "nmServico", "dtEvento"}),
              (QStringList{"NORTE|1001|Abertura de Gaveta|05/03/2024", "NORTE|1001|Limpeza|05/03/2024"}));
    // João worked on both services and so counts 2; the other two took part in the first service
    // alone.
    EXPECT_EQ(textos(j->qryResumo, {"nmFuncionario", "Qtd"}), (QStringList{"João|2", "José|1", "Maria|1"}));
    EXPECT_TRUE(texto.contains("Serviços Prestados - Evento")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Período: 01/03/2024 a 31/03/2024"));
    EXPECT_TRUE(texto.contains("Filial: TODAS AS FILIAIS"));
    EXPECT_TRUE(texto.contains("Serviços: TODOS OS SERVIÇOS"));
    EXPECT_TRUE(texto.contains("Funcionário: -- TODAS OS FUNCIONÁRIOS --"));
    EXPECT_TRUE(texto.contains("Filial : NORTE"));
    // The total counts list rows, not the four employee assignments.
    EXPECT_TRUE(texto.contains("Total : 2"));
    // Page 2: per employee from "Resumo", per branch and per service counted from the list's rows.
    EXPECT_TRUE(texto.contains("RESUMO POR FUNCIONÁRIO FUNCIONÁRIO QTD João 2 José 1 Maria 1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RESUMO POR FILIAL FILIAL QTD NORTE 2")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RESUMO POR SERVIÇO SERVIÇO QTD Abertura de Gaveta 1 Limpeza 1")) << texto.toStdString();
}

TEST_F(ServicosPrestados, FiltersByBranchServiceAndEmployeeInEveryDataSet) {
    const int e1 = evento(c1, 1, QDate(2024, 3, 5));
    servicoNoEvento(e1, abertura, {joao, jose});
    const int e2 = evento(c2, 1, QDate(2024, 3, 31));  // the end day
    servicoNoEvento(e2, limpeza, {maria});
    servicoNoEvento(e2, limpeza, {jose});               // twice on one date for one contract: one row
    const int e3 = evento(c3, 1, QDate(2024, 3, 6));    // a branch of another line of business
    servicoNoEvento(e3, abertura, {joao});
    const int e4 = evento(c1, 1, QDate(2024, 3, 7));
    servicoNoEvento(e4, abertura, {9999});              // an employee missing from the payroll

    auto j = janela();
    const QStringList campos{"nmFilial", "cdContrato", "nmServico", "dtEvento"};
    visualiza(*j);
    // With no branch ticked FUNERÁRIA is included. The two Limpeza entries of 31/03 collapse into
    // one row, and the service of employee 9999 on 07/03 is absent.
    EXPECT_EQ(textos(j->qryRelatorio, campos), (QStringList{"FUNERÁRIA|1003|Abertura de Gaveta|06/03/2024",
                                                            "NORTE|1001|Abertura de Gaveta|05/03/2024",
                                                            "SUL|1002|Limpeza|31/03/2024"}));
    // The same three rows, grouped by service. Within Abertura de Gaveta, NORTE of 05/03 precedes
    // FUNERÁRIA of 06/03, so the branch name does not decide the order here as it does in the
    // list.
    EXPECT_EQ(textos(j->qryResumoServico, campos), (QStringList{"NORTE|1001|Abertura de Gaveta|05/03/2024",
                                                                "FUNERÁRIA|1003|Abertura de Gaveta|06/03/2024",
                                                                "SUL|1002|Limpeza|31/03/2024"}));
    // Collapsing rows does not touch this count: José has 2, from Abertura on 05/03 and the second
    // Limpeza entry on 31/03. The summary adds up to 5 against three list rows.
    EXPECT_EQ(textos(j->qryResumo, {"nmFuncionario", "Qtd"}), (QStringList{"João|2", "José|2", "Maria|1"}));

    // Every branch ticked gives the branches of line 2 only; the names go into the header.
    QString texto;
    j->ckhFilial->click();
    visualiza(*j, &texto);
    EXPECT_EQ(textos(j->qryRelatorio, {"nmFilial"}), (QStringList{"NORTE", "SUL"}));
    EXPECT_TRUE(texto.contains("Filial: NORTE, SUL"));
    // A second click takes the ticks off again, so that the service filter below is tested on its
    // own.
    j->ckhFilial->click();

    marca(j->clbServicoPrestado, {"Limpeza"});
    visualiza(*j, &texto);
    EXPECT_EQ(textos(j->qryRelatorio, {"nmServico"}), QStringList{"Limpeza"});
    // José falls from 2 to 1 because his Abertura no longer counts, and João disappears
    // altogether.
    EXPECT_EQ(textos(j->qryResumo, {"nmFuncionario", "Qtd"}), (QStringList{"José|1", "Maria|1"}));
    EXPECT_TRUE(texto.contains("Serviços: Limpeza"));
    marca(j->clbServicoPrestado, {});

    escolhe(j->cbbFuncionario, "Maria");
    visualiza(*j, &texto);
    // The row Maria shares with José stays a single row, and the employee summary below must name
    // her without him.
    EXPECT_EQ(textos(j->qryRelatorio, campos), QStringList{"SUL|1002|Limpeza|31/03/2024"});
    EXPECT_EQ(textos(j->qryResumoServico, campos), QStringList{"SUL|1002|Limpeza|31/03/2024"});
    EXPECT_EQ(textos(j->qryResumo, {"nmFuncionario", "Qtd"}), QStringList{"Maria|1"});
    EXPECT_TRUE(texto.contains("Funcionário: Maria"));
}

TEST_F(ServicosPrestados, InvalidDatesAreRefusedWithTheirMessages) {
    // Each case keeps the other date valid, so the message shows which field was refused.
    // 31/02/2024 is well formed but not a calendar date; the second case is the empty date mask.
    const struct {
        const char* de;
        const char* fim;
        const char* mensagem;
    } casos[] = {
        {"31/02/2024", "31/03/2024", "A Data Digitada Inicial é inválida!"},
        {"01/03/2024", "  /  /    ", "A Data Digitada Final é inválida!"},
    };
    auto j = janela();
    for (const auto& c : casos) {
        j->edtDe->setText(c.de);
        j->edtFim->setText(c.fim);
        j->btnVisualiza->click();
        // The recorded messages are not cleared between passes. The two texts differ, so a
        // leftover from the first case cannot satisfy the second.
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
}
