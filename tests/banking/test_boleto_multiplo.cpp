// "Impressão Boleto - Múltiplo": the checks in their order with their messages; three contracts whose
// slips differ in number are refused with the three counts and nothing is marked; with equal counts
// the slips of one month follow one another, contract after contract, and are marked printed only
// once the preview has printed them or exported them to PDF.
#include "BoletosImpressos.h"
#include "banking/ufrmImpBoletoMultiplo.h"
#include "platform/report/preview/ufrmPreview.h"
#include "platform/ui/IntegerEdt.h"
#include "support/LeituraLentaDeTeste.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

using qrv::ui::Icone;

class BoletoMultiplo : public BoletosImpressos {
protected:
    void SetUp() override {
        BoletosImpressos::SetUp();
        contratos = {contrato, novoContrato(300, pessoa("João Souza", true)), novoContrato(200, pessoa("Ana Lima", true))};
        janela = std::make_unique<TfrmImpBoletoMultiplo>();
        janela->show();
    }
    // Slips of the three contracts (codes 1234, 300, 200) due on the 10th of each month given.
    void boletos(const QList<int>& meses, int quantosContratos = 3) {
        for (int i = 0; i < quantosContratos; ++i)
            for (int mes : meses) geraBoleto(parcela(contratos[i], QDate(2025, mes, 10), 4890 + i));
    }
    void preenche(int c1, int c2, int c3, const QString& de, const QString& ate) {
        janela->edtContrato1->SetValor(c1);
        janela->edtContrato2->SetValor(c2);
        janela->edtContrato3->SetValor(c3);
        janela->edtMesInicial->setText(de);
        janela->edtMesFinal->setText(ate);
    }
    int impressos() { return conta("SELECT COUNT(*) FROM braBoleto WHERE flImpresso = 1"); }
    int boletosGerados() { return conta("SELECT COUNT(*) FROM braBoleto"); }
    // Answers the preview: checks that nothing is marked yet, then runs `saida` on it.
    void naVisualizacao(std::function<void(qrv::report::TfrmPreview&)> saida) {
        dialogos->aoAbrirModal([this, saida](QDialog& d) {
            marcadosAoAbrir = impressos();
            saida(dynamic_cast<qrv::report::TfrmPreview&>(d));
            return QDialog::Accepted;
        });
    }

    // Answers the preview by exporting through the menu action `acao` to the file `arquivo`.
    void exportaNaVisualizacao(const char* acao, const QString& arquivo) {
        const QString nome = QString::fromLatin1(acao);
        naVisualizacao([nome](qrv::report::TfrmPreview& p) { p.findChild<QAction*>(nome)->trigger(); });
        dialogos->aoAbrirModal([arquivo](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
            return QDialog::Accepted;
        });
    }

    std::vector<int> contratos;
    std::unique_ptr<TfrmImpBoletoMultiplo> janela;
    int marcadosAoAbrir = -1;
};

TEST_F(BoletoMultiplo, ChecksStopInOrderWithTheirMessages) {
    boletos({3});
    struct Caso {
        int c1, c2, c3;
        const char* de;
        const char* ate;
        const char* mensagem;
        QLineEdit* TfrmImpBoletoMultiplo::*foco;
    };
    const Caso casos[] = {
        {0, 0, 0, "", "", "Informe o 1º Contrato!", nullptr},
        {1234, 0, 200, "03/2025", "03/2025", "Informe o 2º Contrato!", nullptr},
        {1234, 300, 0, "03/2025", "03/2025", "Informe o 3º Contrato!", nullptr},
        {1234, 300, 200, "13/2025", "03/2025", "A primeira data digitada está errada!", &TfrmImpBoletoMultiplo::edtMesInicial},
        {1234, 300, 200, "03/2025", "", "A segunda data digitada está errada!", &TfrmImpBoletoMultiplo::edtMesFinal},
        {1234, 300, 200, "04/2025", "03/2025", "ERRO: A primeira data de vencimento não deve ser maior que a segunda!",
         &TfrmImpBoletoMultiplo::edtMesInicial},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogos->limpa();
        preenche(c.c1, c.c2, c.c3, c.de, c.ate);
        janela->btnVisualizar->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
        if (c.foco) {
            EXPECT_EQ(janela->focusWidget(), janela.get()->*c.foco);
        }
    }
    // The first contract missing puts the focus on it.
    preenche(0, 300, 200, "03/2025", "03/2025");
    janela->btnVisualizar->click();
    EXPECT_EQ(janela->focusWidget(), janela->edtContrato1);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(impressos(), 0);
}

TEST_F(BoletoMultiplo, UnequalSheetsAreRefusedWithTheThreeCounts) {
    boletos({3, 4}, 2);  // the third contract has no slip
    preenche(1234, 300, 200, "03/2025", "04/2025");
    janela->btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não é possível imprimir os três boletos, pois eles não têm a mesma quantidade de folhas!\r\r"
              "    O contrato 1234 possui 2 folhas.\r"
              "    O contrato 300 possui 2 folhas.\r"
              "    O contrato 200 possui 0 folhas.");
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(impressos(), 0);
    EXPECT_TRUE(objLocal->LCarregando.isNull());
}

TEST_F(BoletoMultiplo, SlipsOfAMonthFollowOneAnotherAndAreMarkedOnceExported) {
    boletos({2, 3, 4, 5});
    // Paid slips do not print (one per contract, so the counts stay equal).
    executa("UPDATE cntFatura SET dtPago = :d WHERE cdReferencia = '04/2025'", {{"d", kAgora}});
    preenche(300, 1234, 200, "03/2025", "05/2025");
    janela->chbProtocolo->setChecked(true);
    const QString pdf = pasta.filePath("multiplo.pdf");
    exportaNaVisualizacao("actExportaPdf", pdf);
    janela->btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(marcadosAoAbrir, 0);

    const auto linhas = janela->frxReport.dataSet("BoletosBradesco");
    ASSERT_TRUE(linhas);
    QStringList ordem;
    for (int r = 0; r < linhas->rowCount(); ++r)
        ordem << QStringLiteral("%1 %2 %3 %4")
                     .arg(linhas->value(r, linhas->fieldIndex("cdReferencia")).toString(),
                          linhas->value(r, linhas->fieldIndex("cdContrato")).toString(),
                          linhas->value(r, linhas->fieldIndex("Ordem")).toString(),
                          linhas->value(r, linhas->fieldIndex("QtdFaturas")).toString());
    EXPECT_EQ(ordem, QStringList({"03/2025 200 3 2", "03/2025 300 3 2", "03/2025 1234 3 2", "05/2025 200 5 2",
                                  "05/2025 300 5 2", "05/2025 1234 5 2"}));
    // Every printed slip is marked, the others are not.
    EXPECT_EQ(impressos(), 6);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto B JOIN cntFatura F ON F.idFatura = B.idFatura "
                    "WHERE B.flImpresso = 1 AND F.cdReferencia IN ('03/2025', '05/2025')"),
              6);

    const auto impresso = le(pdf);
    EXPECT_EQ(impresso.paginas, 3);  // two sheets of three slips and the protocol
    EXPECT_EQ(impresso.codigos.size(), 6);
    EXPECT_TRUE(impresso.texto.contains("Período: 03/2025 a 05/2025"));
    EXPECT_TRUE(objLocal->LCarregando.isNull());
}

TEST_F(BoletoMultiplo, APreviewClosedOrExportedOtherwiseMarksNothing) {
    boletos({3});
    preenche(1234, 300, 200, "03/2025", "03/2025");
    naVisualizacao([](qrv::report::TfrmPreview&) {});
    janela->btnVisualizar->click();
    EXPECT_EQ(marcadosAoAbrir, 0);
    EXPECT_EQ(impressos(), 0);

    // A picture of the pages is no print.
    exportaNaVisualizacao("actExportaPng", pasta.filePath("pagina.png"));
    janela->btnVisualizar->click();
    EXPECT_EQ(impressos(), 0);

    // A PDF export given up in its file dialog, or that cannot write its file.
    naVisualizacao([](qrv::report::TfrmPreview& p) { p.findChild<QAction*>("actExportaPdf")->trigger(); });
    dialogos->aoAbrirModal([](QDialog&) { return QDialog::Rejected; });
    janela->btnVisualizar->click();
    EXPECT_EQ(impressos(), 0);
    dialogos->limpa();
    exportaNaVisualizacao("actExportaPdf", pasta.filePath("nao/existe/boletos.pdf"));
    janela->btnVisualizar->click();
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Não foi possível")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
    EXPECT_EQ(impressos(), 0);

    // The printer dialog cancelled prints nothing.
    naVisualizacao([](qrv::report::TfrmPreview& p) { p.findChild<QToolButton*>("btnImprimir")->click(); });
    dialogos->aoAbrirModal([](QDialog&) { return QDialog::Rejected; });
    janela->btnVisualizar->click();
    EXPECT_EQ(impressos(), 0);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(BoletoMultiplo, APrintThroughThePrinterDialogMarksTheSlips) {
    boletos({3});
    preenche(1234, 300, 200, "03/2025", "03/2025");
    const QString pdf = pasta.filePath("impressora.pdf");
    naVisualizacao([](qrv::report::TfrmPreview& p) { p.findChild<QToolButton*>("btnImprimir")->click(); });
    dialogos->aoAbrirModal([&pdf](QDialog& d) {
        QPrinter* impressora = dynamic_cast<QPrintDialog&>(d).printer();
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(pdf);
        return QDialog::Accepted;
    });
    janela->btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(marcadosAoAbrir, 0);
    EXPECT_EQ(impressos(), 3);
    EXPECT_EQ(le(pdf).codigos.size(), 3);
}

// The slips' statement is a report read the clerk can stop: after a second its progress shows, and
// "Cancelar" stops it with the cancel told, no preview and nothing marked; the window then prints.
TEST_F(BoletoMultiplo, ALongReadOfTheSlipsIsCancelledWithNoPreviewAndNothingMarked) {
    boletos({3});
    preenche(1234, 300, 200, "03/2025", "03/2025");
    {
        teste::TabelaLenta lenta(con(), QStringLiteral("qrvContrato"));
        teste::ProgressoVisto visto(teste::clicaCancelar);
        janela->btnVisualizar->click();  // a preview, with nothing queued to answer it, would fail the test
        ASSERT_EQ(visto.mostradoAos.size(), 1);
        EXPECT_GE(visto.mostradoAos.front(), 900);
    }
    EXPECT_EQ(dialogos->ultimaMensagem(), "Relatório cancelado.");
    EXPECT_EQ(teste::progressosVisiveis(), 0);
    EXPECT_TRUE(objLocal->LCarregando.isNull());
    EXPECT_EQ(impressos(), 0);

    naVisualizacao([](qrv::report::TfrmPreview&) {});
    janela->btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(janela->frxReport.dataSet("BoletosBradesco")->rowCount(), 3);
}
