// The windows that print reports over many rows and read them themselves, outside the report frame:
// a read that runs long shows its progress after a second, "Cancelar" or Esc stops it with the
// cancel told and no preview, and the window then prints the same report at once. Each window's
// report statement is made slow by the table it reads (support/LeituraLentaDeTeste.h).
#include "billing/ufrmImpCarne.h"
#include "billing/ufrmImpCarneQuorvanel4.h"
#include "billing/ufrmImpCarneVenda.h"
#include "billing/ufrmImpCarnesVendaFilial.h"
#include "billing/ufrmImpParcelaUnica.h"
#include "reports/RelatoriosDeTeste.h"
#include "reports/ufrmExtratoPagamento.h"
#include "reports/ufrmExtratoPagamentoObrimTotal.h"
#include "reports/ufrmImpExtratoDebito.h"
#include "reports/ufrmImpExtratoGeral.h"
#include "reports/ufrmImpFaturamentoQuorvanel.h"
#include "reports/ufrmImpValoresAReceber.h"
#include "support/LeituraLentaDeTeste.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>

namespace {

QDateTime diaLido(int d, int m, int a, int h = 0) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

class LeiturasCancelaveis : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        defineAgora(diaLido(10, 3, 2025, 9));
        local->dtServidor = diaLido(10, 3, 2025, 8);
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        const int norte = filial("NORTE");
        const int centro = rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        // Four contracts with a booklet each: an open and a paid installment.
        for (int codigo : {555, 556, 557, 558}) {
            const int c = contrato(codigo, pessoa(QStringLiteral("Titular %1").arg(codigo)), norte, centro);
            const int booklet = carne(c, 2025);
            faturaDoCarne(booklet, {"04/2025", diaLido(5, 4, 2025), "100.00"});
            faturaDoCarne(booklet, {"03/2025", diaLido(5, 3, 2025), "100.00", diaLido(6, 3, 2025), "100.00"});
            if (codigo == 555) idContrato = c;
        }
        // The first contract paid its single installment of 2024 and has the one of 2025 open.
        unica(idContrato, 2023, "00/2024", diaLido(20, 12, 2023), diaLido(20, 12, 2023));
        unica(idContrato, 2024, "00/2025", diaLido(20, 12, 2024), {});
        // A plot sale of the first contract, with an open installment.
        const int v = venda(8801, idContrato);
        altera("qrvVenda", "idVenda", v, {{"idFilial", norte}});
        itemDaVenda(v, item("Jazigo", {{"flJazigo", 1}}));
        faturaDaVenda(v, {"04/2025", diaLido(10, 4, 2025), "300.00"});
        // A plan contract with a cemetery service paid in March.
        const int plano = insere("INSERT INTO cntContrato (cdContrato, idPessoa, idFilial) VALUES (7001, :p, :f) RETURNING idContrato",
                                 {{"p", pessoa("Carlos Plano")}, {"f", norte}});
        const int servico = insere("INSERT INTO cntServico (nmServico, dsServico, flQuorvanel) VALUES ('Taxa', 'Taxa', 1) RETURNING idServico");
        const int paga = fatura({"03/2025", diaLido(1, 3, 2025), "20.00", diaLido(4, 3, 2025), "20.00", 0, 2});
        altera("cntFatura", "idFatura", paga, {{"idContrato", plano}});
        insere("INSERT INTO cntServicoFatura (idFatura, idServico, vlServico) VALUES (:f, :s, 20) RETURNING idServicoFatura",
               {{"f", paga}, {"s", servico}});
    }

    // A booklet (of competence `ano`) whose single installment is the invoice of `referencia`.
    void unica(int contrato, int ano, const char* referencia, const QDateTime& vencimento, const QVariant& pago) {
        const int booklet = carne(contrato, ano);
        const int f = faturaDoCarne(booklet, {referencia, vencimento, "500.00", pago, pago.isNull() ? QVariant() : QVariant("500.00")});
        altera("qrvCarne", "idCarne", booklet,
               {{"idParcelaUnica", valor("SELECT idFaturaCarne FROM qrvFaturaCarne WHERE idFatura = :f", {{"f", f}})}});
    }

    int idContrato = 0;
    QStringList abertos;
};

// Where a window's report comes out: a preview, the workbook opened, or the list on the window's
// result page.
enum class Saida { Visualizacao, Planilha, Lista };

// A window of the table: opened with its filters filled, the table its report statement reads, the
// button that prints it, and where its report comes out.
struct Janela {
    const char* classe;
    const char* tabelaLida;
    std::function<QWidget*()> abre;
    const char* botao;
    Saida saida = Saida::Visualizacao;
};

// The page a filter-then-view window shows.
QString paginaMostrada(QWidget* janela) { return janela->findChild<QTabWidget*>("pgcPrincipal")->currentWidget()->objectName(); }

}  // namespace

TEST_F(LeiturasCancelaveis, ALongReportReadShowsItsProgressAndIsCancelledWithNoPreviewThenRunsAgain) {
    // The windows stay alive across the cases; the fixture owns them.
    std::vector<std::unique_ptr<QWidget>> vivas;
    const auto guarda = [&vivas](auto janela) -> QWidget* {
        QWidget* w = janela.get();
        vivas.emplace_back(std::move(janela));
        return w;
    };
    const Janela janelas[] = {
        {"TfrmImpValoresAReceber", "cntFatura",
         [&] {
             auto j = abre<TfrmImpValoresAReceber>("TfrmImpValoresAReceber");
             j->edtCompetencia->setText("03/2025");
             return guarda(std::move(j));
         },
         "btnVisualizar", Saida::Lista},
        {"TfrmExtratoPagamento", "cntFatura",
         [&] {
             localizaContratoNoQuorvanel("555");
             auto j = abre<TfrmExtratoPagamento>("TfrmExtratoPagamento");
             j->edtDataInicial->setText("01/03/2025");
             j->edtDataFinal->setText("31/03/2025");
             return guarda(std::move(j));
         },
         "btnVisualiza"},
        {"TfrmExtratoPagamentoObrimTotal", "cntServicoFatura",
         [&] {
             localizaContratoDoPlano("7001");
             auto j = abre<TfrmExtratoPagamentoObrimTotal>("TfrmExtratoPagamentoObrimTotal");
             j->edtDataInicial->setText("01/03/2025");
             j->edtDataFinal->setText("31/03/2025");
             return guarda(std::move(j));
         },
         "btnVisualiza"},
        {"TfrmImpDebitos", "cntFatura",
         [&] {
             localizaContratoNoQuorvanel("555");
             return guarda(abre<TfrmImpDebitos>("TfrmImpDebitos"));
         },
         "btnVisualiza"},
        {"TfrmImpExtratoGeral", "cntFatura",
         [&] {
             auto j = abre<TfrmImpExtratoGeral>("TfrmImpExtratoGeral");
             j->edtContrato->setText("555");
             return guarda(std::move(j));
         },
         "btnVisualiza"},
        {"TfrmImpFaturamentoQuorvanel", "cntFatura",
         [&] { return guarda(abre<TfrmImpFaturamentoQuorvanel>("TfrmImpFaturamentoQuorvanel")); }, "btnExcel", Saida::Planilha},
        // The booklet statement names the holder, which the print-shop check before it does not read.
        {"TfrmImpCarne", "tbgPessoa",
         [&] {
             auto j = abre<TfrmImpCarne>("TfrmImpCarne");
             j->edtCdContrato->setText("555");
             return guarda(std::move(j));
         },
         "btnVisualizar"},
        {"TfrmImpCarneVenda", "cntFatura",
         [&] {
             auto j = abre<TfrmImpCarneVenda>("TfrmImpCarneVenda");
             j->edtcdVenda->setText("8801");
             return guarda(std::move(j));
         },
         "btnVisualizar"},
        {"TfrmImpCarnesVendaFilial", "cntFatura",
         [&] {
             auto j = abre<TfrmImpCarnesVendaFilial>("TfrmImpCarnesVendaFilial");
             j->cbbFilial->setCurrentIndex(1);
             j->edtRefInicial->setText("01/2025");
             j->edtRefFinal->setText("12/2025");
             return guarda(std::move(j));
         },
         "btnVisualiza"},
        {"TfrmImpParcelaUnica", "tbgPessoa",
         [&] {
             auto j = abre<TfrmImpParcelaUnica>("TfrmImpParcelaUnica");
             j->rbCarne->setChecked(true);
             j->edtInicio->setText("00/2024");
             return guarda(std::move(j));
         },
         "btnVisualizar"},
        {"TfrmImpCarneQuorvanel4", "tbgPessoa",
         [&] {
             auto j = abre<TfrmImpCarneQuorvanel4>("TfrmImpCarneQuorvanel4");
             j->edtPrimeiroContrato->setText("555");
             j->edtSegundoContrato->setText("556");
             j->edtTerceiroContrato->setText("557");
             j->edtQuartoContrato->setText("558");
             j->edtRefInicial->setText("01/2025");
             j->edtRefFinal->setText("12/2025");
             return guarda(std::move(j));
         },
         "btnVisualizar"},
    };
    const struct {
        const char* nome;
        std::function<void(QWidget*)> acao;
    } modos[] = {{"Cancelar", teste::clicaCancelar}, {"Esc", teste::teclaEsc}};

    for (const Janela& jc : janelas) {
        SCOPED_TRACE(jc.classe);
        QWidget* janela = jc.abre();
        auto* botao = janela->findChild<QPushButton*>(QString::fromLatin1(jc.botao));
        ASSERT_TRUE(botao);
        const int historicos = valor("SELECT COUNT(*) FROM qrvHistorico").toInt();
        for (const auto& modo : modos) {
            SCOPED_TRACE(modo.nome);
            dialogos->limpa();
            abertos.clear();
            teste::TabelaLenta lenta(con(), QString::fromLatin1(jc.tabelaLida));
            teste::ProgressoVisto visto(modo.acao);
            QElapsedTimer relogio;
            relogio.start();
            botao->click();  // a preview, with nothing queued to answer it, would fail the test
            EXPECT_LT(relogio.elapsed(), 15000);
            ASSERT_EQ(visto.mostradoAos.size(), 1);
            EXPECT_GE(visto.mostradoAos.front(), 900);
            EXPECT_EQ(dialogos->ultimaMensagem(), "Relatório cancelado.");
            EXPECT_NE(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
            EXPECT_EQ(teste::progressosVisiveis(), 0);
            EXPECT_TRUE(objLocal->LCarregando.isNull());
            EXPECT_TRUE(abertos.isEmpty());
            if (jc.saida == Saida::Lista) {
                EXPECT_EQ(paginaMostrada(janela), "tbsFiltros");
            }
        }
        // Nothing was written: no history row of a booklet print.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvHistorico").toInt(), historicos);
        // The same window prints the report at once.
        dialogos->limpa();
        int previews = 0;
        if (jc.saida == Saida::Visualizacao)
            dialogos->aoAbrirModal([&previews](QDialog&) {
                ++previews;
                return 0;
            });
        // Its reads start a clock of their own: no progress window before a second of them (none at
        // all on a quick machine; a slow one, under a sanitizer, may take longer).
        teste::ProgressoVisto visto;
        botao->click();
        for (const qint64 aos : visto.mostradoAos) EXPECT_GE(aos, 900);
        EXPECT_EQ(previews, jc.saida == Saida::Visualizacao ? 1 : 0);
        EXPECT_EQ(abertos.size(), jc.saida == Saida::Planilha ? 1 : 0);
        if (jc.saida == Saida::Lista) {
            EXPECT_EQ(paginaMostrada(janela), "tbsDados");
        }
        dialogos->esqueceModais();
    }
}

// Closing a window while its report reads stops the read at once: the window closes, and frees
// itself when it does.
TEST_F(LeiturasCancelaveis, ClosingTheWindowMidReadCancelsTheRead) {
    auto j = abre<TfrmImpExtratoGeral>("TfrmImpExtratoGeral");
    j->edtContrato->setText("555");
    j->setAttribute(Qt::WA_DeleteOnClose, true);
    QPointer<TfrmImpExtratoGeral> janela = j.release();
    teste::TabelaLenta lenta(con(), QStringLiteral("cntFatura"));
    teste::ProgressoVisto visto([janela](QWidget*) {
        if (janela) janela->close();
    });
    QElapsedTimer relogio;
    relogio.start();
    janela->btnVisualiza->click();
    EXPECT_LT(relogio.elapsed(), 15000);
    ASSERT_EQ(visto.mostradoAos.size(), 1);
    EXPECT_EQ(teste::progressosVisiveis(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}
