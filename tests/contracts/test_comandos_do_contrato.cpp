// Commands of the contract register: the transfer ("Em Vida", "Pós Morte"), the transfer term and the
// extrajudicial notice: what each hands the window it opens, and what follows a committed transfer;
// the messages shown when a contract is loaded.
#include "CadastroDeContratoTeste.h"
#include "app/frame/ufrmExibirMensagem.h"
#include "contracts/ufrmCadMensagem.h"
#include "contracts/ufrmImpNotificacaoExtrajudicial.h"
#include "contracts/ufrmListaConcessaoImpressao.h"
#include "contracts/ufrmTransferenciaConcessao.h"

#include <QAction>

namespace {

class ComandosDoContrato : public CadastroDeContratoTeste {
protected:
    void SetUp() override {
        CadastroDeContratoTeste::SetUp();
        local->Permissoes << "23256" << "23257";  // transfer and its term
        ana = pessoaComNome("Ána Beatriz Souza", "11144477735");
    }
    void aciona(TfrmCadContrato& j, const char* nome) {
        QAction* a = j.findChild<QAction*>(nome);
        ASSERT_TRUE(a) << nome;
        ASSERT_TRUE(a->isEnabled()) << nome;
        a->trigger();
    }
    int ana = 0;
};

}  // namespace

TEST_F(ComandosDoContrato, NothingOpensWithoutALoadedContractAndEachCommandSaysWhy) {
    auto j = abre();
    for (const char* nome : {"EmVida1", "PosMorte1", "TermodeTransferencia1", "NotificaoExtrajudicial1"}) {
        dialogos->limpa();
        aciona(*j, nome);
        EXPECT_EQ(dialogos->ultimaMensagem().toStdString(),
                  "Nenhum contrato carregado. Localize o contrato na aba Lista antes de usar este comando.")
            << nome;
    }
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(ComandosDoContrato, TheTransferGetsTheContractRowAndOnlyACommittedOneOffersItsTerm) {
    auto j = abre();
    const int contrato = novoContrato(*j, "Ána Beatriz", "101");
    ASSERT_GT(contrato, 0);
    const QString numero = valor("SELECT cdContrato FROM qrvContrato WHERE idContrato = :c", {{"c", contrato}}).toString();
    const int rua = valor("SELECT idLogradouro FROM qrvContrato WHERE idContrato = :c", {{"c", contrato}}).toInt();
    edit(*j, "EdtTextoLocaliza")->setText(numero);

    // Cancelled: nothing else is asked or opened.
    dialogos->limpa();
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& t = dynamic_cast<TfrmTransferenciaConcessao&>(d);
        EXPECT_EQ(t.idContrato, contrato);
        EXPECT_EQ(t.idPessoaAnterior, ana);
        EXPECT_EQ(t.idLogradouroAnterior, rua);
        EXPECT_EQ(t.nnEnderecoAnterior, "12");
        EXPECT_EQ(t.Contrato, numero);
        EXPECT_TRUE(t.flEmVida);
        return qrv::ui::mrCancel;
    });
    aciona(*j, "EmVida1");
    EXPECT_TRUE(dialogos->mensagens().empty());

    // Committed (the window closes with OK only then): the list is searched again and the term of
    // the transfer just written is offered.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& t = dynamic_cast<TfrmTransferenciaConcessao&>(d);
        EXPECT_FALSE(t.flEmVida);
        t.idT = 42;
        return qrv::ui::mrOk;
    });
    dialogos->responde(qrv::ui::Resposta::Sim);
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& l = dynamic_cast<TfrmListaConcessaoImpressao&>(d);
        EXPECT_EQ(l.idContrato, contrato);
        EXPECT_EQ(l.idTransferencia, 42);
        return qrv::ui::mrCancel;
    });
    aciona(*j, "PosMorte1");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Deseja Imprimir o Anexo da Transferência Concessão?");
    EXPECT_EQ(j->ChaveID, contrato);
    EXPECT_EQ(j->QRY.recordCount(), 1);

    // The term from the print menu lists every transfer of the contract.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& l = dynamic_cast<TfrmListaConcessaoImpressao&>(d);
        EXPECT_EQ(l.idContrato, contrato);
        EXPECT_EQ(l.idTransferencia, TfrmListaConcessaoImpressao::kTodasAsTransferencias);
        return qrv::ui::mrCancel;
    });
    aciona(*j, "TermodeTransferencia1");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(ComandosDoContrato, TheNoticeOfTheLoadedContractIsPrintedAndRecorded) {
    auto j = abre();
    const int contrato = novoContrato(*j, "Ána Beatriz", "101");
    ASSERT_GT(contrato, 0);
    bool visualizou = false;
    dialogos->aoAbrirModal([&](QDialog&) {
        visualizou = true;
        return 0;
    });
    aciona(*j, "NotificaoExtrajudicial1");
    EXPECT_TRUE(visualizou);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvNotificacaoExtrajudicial WHERE idContrato = :c AND "
                    "dtPrimeiraNotificacao IS NOT NULL",
                    {{"c", contrato}})
                  .toInt(),
              1);
}

// Loading a contract shows its messages still to be shown again; none, or an insert, opens nothing.
TEST_F(ComandosDoContrato, LoadingAContractShowsItsMessagesStillToBeShown) {
    auto j = abre();
    const int contrato = novoContrato(*j, "Ána Beatriz", "101");
    ASSERT_GT(contrato, 0);
    const QString numero = valor("SELECT cdContrato FROM qrvContrato WHERE idContrato = :c", {{"c", contrato}}).toString();
    const auto carrega = [&] {
        j->PGC->setCurrentWidget(j->tbsLista);
        procura(*j, 0, numero);
        j->PGC->setCurrentWidget(j->tbsDados);
    };
    insere("INSERT INTO qrvMensagem (idContrato, dsMensagem, dtMensagem, flAvisar, idPessoa) "
           "VALUES (:c, 'Já lida', '2024-05-01 08:00:00', 0, :p) RETURNING idMensagem",
           {{"c", contrato}, {"p", ana}});
    carrega();  // a message not to be shown again opens nothing (an unexpected window fails the test)
    EXPECT_EQ(j->ChaveID, contrato);

    insere("INSERT INTO qrvMensagem (idContrato, dsMensagem, dtMensagem, flAvisar, idPessoa) "
           "VALUES (:c, 'Trazer a certidão', '2024-05-02 08:00:00', 1, :p) RETURNING idMensagem",
           {{"c", contrato}, {"p", ana}});
    QString mostrada;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& m = dynamic_cast<TfrmCadMensagem&>(d);
        EXPECT_EQ(m.idContrato, contrato);
        EXPECT_EQ(m.TBC->count(), 1);
        mostrada = m.edtMensagem->toPlainText();
        return qrv::ui::mrCancel;
    });
    carrega();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(mostrada, "Trazer a certidão");

    j->tbtInclui->click();  // a new contract: nothing to show
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

// A contract linked to a plan contract with overdue plan fees warns about them on load, in the
// plan contract's payment-status colour; without overdue fees nothing is shown.
TEST_F(ComandosDoContrato, TheOverduePlanFeesOfTheLinkedPlanContractAreShownOnLoad) {
    auto j = abre();
    const int contrato = novoContrato(*j, "Ána Beatriz", "101");
    ASSERT_GT(contrato, 0);
    const int status = insere("INSERT INTO comStatusAdimplencia (nmStatusAdimplencia, cdCor) VALUES ('Inadimplente', "
                              "'clRed') RETURNING idStatusAdimplencia", {});
    insere("UPDATE cntContrato SET idStatusAdimplenciaComercial = :s WHERE idContrato = :c RETURNING idContrato",
           {{"s", status}, {"c", contratoPlano}});
    insere("UPDATE qrvContrato SET idContratoPlano = :p WHERE idContrato = :c RETURNING idContrato",
           {{"p", contratoPlano}, {"c", contrato}});
    const auto fatura = [&](const char* vencimento, const QVariant& pago, int tipo) {
        insere("INSERT INTO cntFatura (idContrato, dtVencimento, dtPago, vlFatura, idTipoFatura, flExcluida) "
               "VALUES (:c, :v, :p, 10, :t, 0) RETURNING idFatura",
               {{"c", contratoPlano}, {"v", vencimento}, {"p", pago}, {"t", tipo}});
    };
    const QString numero = valor("SELECT cdContrato FROM qrvContrato WHERE idContrato = :c", {{"c", contrato}}).toString();
    const auto carrega = [&] {
        j->PGC->setCurrentWidget(j->tbsLista);
        procura(*j, 0, numero);
        j->PGC->setCurrentWidget(j->tbsDados);
    };
    // Due today, paid, or another kind of invoice: not overdue, nothing shown.
    fatura("2024-05-06 00:00:00", QVariant(), 2);
    fatura("2024-04-06 00:00:00", "2024-04-06 00:00:00", 2);
    fatura("2024-03-06 00:00:00", QVariant(), 10);
    carrega();
    EXPECT_EQ(j->ChaveID, contrato);

    fatura("2024-04-06 00:00:00", QVariant(), 2);
    fatura("2024-05-05 23:00:00", QVariant(), 2);
    QString titulo, texto;
    QColor cor;
    bool anexosVisiveis = true;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& m = dynamic_cast<TfrmExibirMensagem&>(d);
        titulo = m.lblDsTitulo()->text();
        cor = m.lblDsTitulo()->palette().color(QPalette::WindowText);
        texto = m.redDsMensagem()->toPlainText();
        anexosVisiveis = m.findChild<QWidget*>("lsvArquivos")->isVisibleTo(&m);
        EXPECT_EQ(m.findChild<QPushButton*>("btnMarcarComoLida")->text(), "Ok");
        return qrv::ui::mrOk;
    });
    carrega();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(titulo, "Status Adimplência: Inadimplente");
    EXPECT_EQ(cor, QColor(Qt::red));
    EXPECT_EQ(texto, "\nContrato OBRIM N°: 777\nQtd. Vencida: 2\nStatus Adimplência: Inadimplente");
    EXPECT_FALSE(anexosVisiveis);
}
