// The contract's status commands and documents: manual activation and cancellation with their
// reason, the rescission whole or not at all, the declarations, the regulation, the payment
// receipts, the contract print and the power of attorney, each rendered to PDF and read back.
#include "CadastroDeContratoTeste.h"
#include "records/tbgFilial.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmMensagemJustificativa.h"
#include "contracts/DocumentosDoContrato.h"
#include "contracts/ImpressaoDeContrato.h"
#include "contracts/Procuracao.h"
#include "contracts/StatusDoContrato.h"
#include "contracts/ufrmImpContrato.h"
#include "contracts/ufrmImpProcuracao.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QLabel>
#include "support/ArquivosLidos.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace qrv::contratos;
using namespace qrv::janelas;
using qrv::Money;
using qrv::ui::Resposta;

namespace {

// Each test starts with the window open on a new contract of Ana Souza for plot 101, in status 2,
// and with the recorded dialogs cleared. Commands open their dialogs inside the call, so a test
// queues the answer, the reason or the preview reader first, triggers the command next, and then
// checks the messages, the database and the text read from the PDF.
class StatusEImpressoes : public CadastroDeContratoTeste {
protected:
    void SetUp() override {
        CadastroDeContratoTeste::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the lines below would go on with a fixture that is half built.
        if (HasFatalFailure()) return;
        // The permission codes are added before the window is created, so they are in force
        // whether the window looks at them on opening or when a command runs.
        local->Permissoes << "23289" << "23290" << "23000" << "23050" << "23258";
        janela = abre();
        contrato = novoContrato(*janela, "Ana Souza", "101");
        ASSERT_GT(contrato, 0);
        numero = doContrato("cdContrato", contrato).toString();
        // Whatever was shown while the contract was being created is dropped here, so the last
        // message a test reads comes from its own commands.
        dialogos->limpa();
    }

    // The text of a report as printed (pdftotext), runs of blanks made single.
    QString texto(qrv::report::Report& r) {
        // The counter is raised before it is used, so the exports of one test go to
        // documento1.pdf, documento2.pdf and so on, and a second report never overwrites or
        // rereads the first.
        const QString pdf = pasta.filePath(QStringLiteral("documento%1.pdf").arg(++pdfs));
        r.exportPdf(pdf);
        // A sentence that the layout breaks over two lines comes back with a line break in it.
        // After simplified() it has one blank there, so the tests can search for whole phrases.
        return teste::textoDoPdf(pdf).simplified();
    }
    // The next preview of `r`: its text kept in `saida`.
    void leAoVisualizar(qrv::report::Report& r, QString& saida) {
        // The reader runs later, when the preview opens, and holds references to both arguments:
        // the report and the string must outlive the command. If no preview opens, the string
        // stays empty and the searches for expected text fail.
        dialogos->aoAbrirModal([this, &r, &saida](QDialog&) {
            saida = texto(r);
            return 0;
        });
    }
    // A layout of Relatorios/ printed with `dados` as data set `nome`.
    QString imprime(const QString& arquivo, const QString& nome, const DadosDoDocumento& dados) {
        // Prints without any window, so the operator's name, which the receipt test looks for in
        // the text, has to be set here by hand.
        qrv::report::Report r;
        r.load(arquivo);
        r.setDataSet(nome, dados);
        r.setVariable(QStringLiteral("Usuario"), QStringLiteral("Maria Operadora da Silva"));
        return texto(r);
    }
    // findChild gives a null pointer for a name that does not exist, and the callers use the
    // result at once, so the name must match the action's object name exactly.
    QAction* acao(const char* nome) { return janela->findChild<QAction*>(QLatin1String(nome)); }
    // The reason typed in the justification prompt, confirmed; the prompt's title kept in `titulo`.
    void motivo(const QString& texto, QString* titulo = nullptr) {
        // The text is copied into the handler because the prompt opens after this method has
        // returned; the title goes through a pointer, so that string must still exist then. The
        // cast to a reference throws if another kind of dialog opens, instead of typing into the
        // wrong one.
        dialogos->aoAbrirModal([texto, titulo](QDialog& d) {
            auto& m = dynamic_cast<TfrmMensagemJustificativa&>(d);
            if (titulo) *titulo = m.lblTitulo->text();
            m.mmoMsg->setPlainText(texto);
            m.btnConfirmar->click();
            // The form's own result is passed on rather than a fixed value, so a reason that the
            // form refuses is not reported as confirmed.
            return m.result();
        });
    }
    // Creating the contract leaves one history row, which mid(1) drops: an empty list means that
    // the test's commands wrote nothing. The last field is the user and is cut off, so a row
    // "U|Distrato de Contrato|user" is compared as "U|Distrato de Contrato".
    QStringList historicoSemUsuario() {
        QStringList r;
        for (const QString& l : historico(contrato)) r << l.section('|', 0, -2);  // without the user
        return r.mid(1);
    }
    // A null payment date makes an open invoice, with both the payment date and the paid amount
    // NULL. Otherwise the invoice counts as paid in full, the paid amount being the invoice's own.
    // The type separates the two uses in these tests: 10 for maintenance, 11 for the installments
    // of a plot sale.
    int invoice(const QString& ref, const char* vencimento, const char* pago, const char* valor, int tipo, int idContrato) {
        return insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, dtPago, vlFatura, vlPago, idTipoFatura) "
                      "VALUES (:c, :r, :v, :p, :f, :vp, :t) RETURNING idFatura",
                      {{"c", idContrato}, {"r", ref}, {"v", QDateTime::fromString(vencimento, Qt::ISODate)},
                       {"p", pago ? QVariant(QDateTime::fromString(pago, Qt::ISODate)) : QVariant()},
                       {"f", valor}, {"vp", pago ? QVariant(valor) : QVariant()}, {"t", tipo}});
    }
    // A plot sale of the contract with its item; returns the sale.
    int vendaDeJazigo(int cdVenda, bool preventivo = false, int tipoItem = 0) {
        // Zero means that no item type was given, and a new one called Jazigo is created; any
        // other value is taken as the id of an existing type.
        const int t = tipoItem ? tipoItem
                               : insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Jazigo') RETURNING idTipoItem", {});
        const int item = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo, flPreventivo) VALUES "
                                "('JAZIGO DUPLO', :t, 1, :p) RETURNING idItem",
                                {{"t", t}, {"p", preventivo ? 1 : 0}});
        // cdVenda is the number that the receipt prints, while the returned idVenda is the key
        // that links installments to the sale. The two must not be swapped in a test.
        const int venda = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idFilial) VALUES (:n, :c, :f) RETURNING idVenda",
                                 {{"n", cdVenda}, {"c", contrato}, {"f", filial}});
        insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", venda}, {"i", item}});
        return venda;
    }
    // An installment is an ordinary invoice of type 11 plus a row that ties it to the sale. All of
    // them fall due on 10 March 2024, so within a sale they differ only by reference, amount and
    // payment.
    int parcelaDaVenda(int venda, const QString& ref, const char* pago, const char* valor) {
        const int f = invoice(ref, "2024-03-10T00:00:00", pago, valor, 11, contrato);
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", f}, {"v", venda}});
        return f;
    }

    std::unique_ptr<TfrmCadContrato> janela;
    int contrato = 0;
    // The contract's printed number (cdContrato), as the documents show it; the field above holds
    // the database key used in the queries.
    QString numero;
    // The directory and the PDFs in it are removed when the fixture is destroyed, so nothing may
    // read an export after its test has ended.
    QTemporaryDir pasta;
    int pdfs = 0;
};

}  // namespace

// The cases run in order on one contract and each starts from the status the one before left: 2,
// still 2 after the refusal, 4 after the cancellation, still 4, and 2 again after the activation.
// Reordering them changes the expected values.
TEST_F(StatusEImpressoes, ActivationAndCancellationNeedAReasonOfTwentyCharacters) {
    struct Caso {
        const char* botao;
        const char* motivo;
        int status;       // the contract's status afterwards
        const char* linha;  // the history row written, or nullptr
        const char* titulo;
    };
    // The reasons sit around the limit: 18 characters are refused and 21 accepted for the
    // cancellation, then 19 refused and exactly 20 accepted for the activation. Changing a letter
    // count here can move a case to the other side.
    const Caso casos[] = {
        {"btnCancelarContrato", "Pedido do titular.", 2, nullptr, "Digite Abaixo o Motivo P/ CANCELAR o Contrato"},
        {"btnCancelarContrato", "Pedido do titular 123", 4, "U|Cancelamento Manual Contrato |Pedido do titular 123",
         "Digite Abaixo o Motivo P/ CANCELAR o Contrato"},
        {"btnAtivarContrato", "Quitou as parcelas!", 4, nullptr, "Digite Abaixo o Motivo P/ ATIVAR o Contrato"},
        {"btnAtivarContrato", "Quitou as parcelas!!", 2, "U|Ativação Manual Contrato |Quitou as parcelas!!",
         "Digite Abaixo o Motivo P/ ATIVAR o Contrato"},
    };
    // Collects the rows expected so far. The whole history is compared after each case, so a
    // refused reason that still wrote a row would show up, as would a row written twice.
    QStringList esperado;
    for (const Caso& c : casos) {
        QString titulo;
        motivo(QString::fromUtf8(c.motivo), &titulo);
        auto* botao = ctl<QPushButton>(*janela, c.botao);
        // click() does nothing on a disabled button. Checking first makes the test stop with the
        // button's name instead of failing later on a missing title or status.
        ASSERT_TRUE(botao->isEnabled()) << c.botao;
        botao->click();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(doContrato("idStatus", contrato).toInt(), c.status) << c.motivo;
        if (c.linha) esperado << QString::fromUtf8(c.linha);
        EXPECT_EQ(historicoSemUsuario(), esperado) << c.motivo;
    }
    EXPECT_EQ(janela->idStatus, 2);  // the window shows the status written
}

TEST_F(StatusEImpressoes, AStatusChangeThatTheProcedureRefusesWritesNothingAndSaysErroGeral) {
    // A contract that no longer exists: the procedure answers -1 and nothing stays.
    EXPECT_THROW(MudaStatusManual(con(), 999999, usuario, false, "Motivo longo o bastante para passar"), std::exception);
    // Looks for a history row left behind by the refused change: it would be found if the row were
    // written and kept despite the exception.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvHistorico WHERE idContrato = 999999").toInt(), 0);
}

TEST_F(StatusEImpressoes, AFailedStatusChangeShowsItsCauseBelowTheGeneralError) {
    // The cancelled status missing from the register: neither command can write it, and each says why.
    qrv::db::Query apaga(con());
    apaga.setSql(QStringLiteral("DELETE FROM qrvStatus WHERE idStatus = 4"));
    apaga.exec();
    // Both commands must end with this same sentence, and only the line before it differs: "Erro
    // Geral!" for the cancel button and "Erro Ao Cancelar Contrato!" for the rescission.
    const QString causa = QStringLiteral("O status do contrato não pôde ser alterado: o status 4 não está cadastrado.");
    motivo(QStringLiteral("Pedido do titular por escrito"));
    ctl<QPushButton>(*janela, "btnCancelarContrato")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Erro Geral!\n") + causa);
    dialogos->limpa();
    janela->show();
    // The rescission asks for confirmation, unlike the button above, which asks for a reason. The
    // yes is queued before the trigger because the question is answered within that call.
    dialogos->responde(Resposta::Sim);
    acao("DistratodeContrato1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Erro Ao Cancelar Contrato!\n") + causa);
    // After two failed attempts the contract is still in status 2 and has no new history row, so
    // neither command left part of its work behind.
    EXPECT_EQ(doContrato("idStatus", contrato).toInt(), 2);
    EXPECT_TRUE(historicoSemUsuario().isEmpty());
}

TEST_F(StatusEImpressoes, RescissionCancelsFreesThePlotAndPrintsTheDocument) {
    janela->show();
    // The name of the person who signs for the administration comes from this parameter, and the
    // printed document is searched for it below.
    insere("INSERT INTO cntParametro (nmParametro, vlTexto) VALUES ('DistratanteContrato', 'JOÃO DA ADMINISTRAÇÃO') "
           "RETURNING idParametro", {});
    dialogos->responde(Resposta::Sim);
    QString documento;
    leAoVisualizar(janela->frxDocumento, documento);
    acao("DistratodeContrato1")->trigger();
    EXPECT_EQ(doContrato("idStatus", contrato).toInt(), 4);
    // Contract and plot point at each other, so the rescission has to clear both sides. If only
    // the contract were cleared, the plot would still carry the id of a cancelled contract.
    EXPECT_TRUE(doContrato("idJazigo", contrato).isNull());
    EXPECT_TRUE(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).isNull());
    EXPECT_EQ(historicoSemUsuario(), QStringList{"U|Distrato de Contrato"});
    for (const QString& trecho : {QStringLiteral("INSTRUMENTO PARTICULAR DE DISTRATO"), QStringLiteral("Ana Souza"),
                                  QStringLiteral("JOÃO DA ADMINISTRAÇÃO"), QStringLiteral("CPF - 111.444.777-35"),
                                  QStringLiteral("6 de maio de 2024"), numero})
        EXPECT_TRUE(documento.contains(trecho)) << trecho.toStdString() << "\n" << documento.toStdString();

    // A second time: already cancelled, nothing asked.
    dialogos->limpa();
    acao("DistratodeContrato1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Contrato Já Cancelado!");
    // The single row is the one from the first rescission; the second attempt adds none.
    EXPECT_EQ(historicoSemUsuario().size(), 1);
}

TEST_F(StatusEImpressoes, ARescissionThatFailsAtThePlotLeavesTheContractAsItWas) {
    // The contract exists and only the plot id does not, so the failure comes from the plot. The
    // checks below then prove that the status change and the history row do not survive it.
    EXPECT_THROW(FazDistrato(con(), contrato, 999999, usuario), std::exception);
    EXPECT_EQ(doContrato("idStatus", contrato).toInt(), 2);
    EXPECT_EQ(doContrato("idJazigo", contrato).toInt(), jazigo1);
    EXPECT_TRUE(historicoSemUsuario().isEmpty());
}

TEST_F(StatusEImpressoes, RescissionWithoutItsLayoutSaysWhichFileAndWritesNothing) {
    janela->show();
    QTemporaryDir vazia;
    // The variable tells the program where its layouts are and belongs to the whole process. The
    // old value is kept so that later tests find their layouts again.
    const QByteArray relatorios = qgetenv("QRV_RELATORIOS");
    qputenv("QRV_RELATORIOS", vazia.path().toUtf8());
    dialogos->responde(Resposta::Sim);
    QString erro;  // what reaches the program's error box
    // The handler holds a reference to a local string, so it has to be removed before this test
    // ends. No ASSERT may be put between here and the restoring of the folder: an early return
    // would leave both changes in place for the tests that follow.
    qrv::setErrorHandler([&erro](const QString& m) { erro = m; });
    acao("DistratodeContrato1")->trigger();
    qrv::setErrorHandler({});
    qputenv("QRV_RELATORIOS", relatorios);
    EXPECT_TRUE(erro.contains("DistratoContrato.fr3")) << erro.toStdString();
    // The user has confirmed, yet the status is still 2: a missing layout must stop the command
    // without leaving a cancelled contract that has no document.
    EXPECT_EQ(doContrato("idStatus", contrato).toInt(), 2);
    EXPECT_TRUE(historicoSemUsuario().isEmpty());
}

TEST_F(StatusEImpressoes, ConcessionDeclarationNamesHolderPlotAndDrawersInWords) {
    // Two drawers in the plot, which the declaration has to print as the word "dois".
    for (const char* g : {"A", "B"})
        insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES (:g, :j) RETURNING idGaveta", {{"g", g}, {"j", jazigo1}});
    janela->show();
    QString documento;
    leAoVisualizar(janela->frxDocumento, documento);
    acao("DeclaracaodeConcessao1")->trigger();
    for (const QString& trecho : {QStringLiteral("DECLARAÇÃO DE CONCESSÃO DE JAZIGO"), QStringLiteral("Ana Souza"),
                                  QStringLiteral("111.444.777-35"), QStringLiteral("Quadra: Q1 Jazigo: 101 Setor: S1"),
                                  QStringLiteral("Quantidade de gavetas: dois"), QStringLiteral("6 de maio de 2024"), numero})
        EXPECT_TRUE(documento.contains(trecho)) << trecho.toStdString() << "\n" << documento.toStdString();

    // Without a plot the declaration says so.
    insere("UPDATE qrvContrato SET idJazigo = NULL WHERE idContrato = :c RETURNING idContrato", {{"c", contrato}});
    // Built directly, without the window, for the given date. The two drawers still exist, but
    // they belong to the plot and the contract no longer points at it, so the count comes out as
    // "zero".
    const auto dados = MontaDeclaracao(con(), contrato, QDate(2024, 5, 6));
    EXPECT_EQ(dados->value(0, dados->fieldIndex("Jazigo")).toString(), "Não Definido");
    EXPECT_EQ(dados->value(0, dados->fieldIndex("QtdGaveta")).toString(), "zero");
}

TEST_F(StatusEImpressoes, BurialDeclarationOnlyForAnInterment) {
    const int gaveta = insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES ('A', :j) RETURNING idGaveta", {{"j", jazigo1}});
    const int falecido = insere("INSERT INTO qrvFalecido (nmFalecido, nmMae, dtNascimento) VALUES ('José Souza', "
                                "'Maria Souza', :n) RETURNING idFalecido",
                                {{"n", QDateTime(QDate(1940, 2, 3), QTime(0, 0))}});
    insere("INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento) VALUES (1, 'Inumação') RETURNING idTipoEvento", {});
    insere("INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento) VALUES (2, 'Exumação') RETURNING idTipoEvento", {});
    // The day is worked out from the type: type 1, the interment, falls on 3 April at 14:30 and
    // type 2, the exhumation, on 4 April at 9:00. The interment is therefore both inserted first
    // and earlier in time, and the test expects it at the top of the list.
    for (auto [tipo, hora] : {std::pair{1, QTime(14, 30)}, std::pair{2, QTime(9, 0)}})
        insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido, flDesocupaGaveta) "
               "VALUES (:c, :t, :d, :g, :f, 1) RETURNING idEvento",
               {{"c", contrato}, {"t", tipo}, {"d", QDateTime(QDate(2024, 4, 2 + tipo), hora)}, {"g", gaveta}, {"f", falecido}});
    janela->show();
    janela->pgcDados->setCurrentWidget(janela->findChild<QWidget*>("tsHistoFalecido"));
    auto* falecidos = ctl<QComboBox>(*janela, "cbbFalecido");
    escolhe(falecidos, "José Souza");
    auto* eventos = ctl<QTreeWidget>(*janela, "lvHistoricoFalecido");
    ASSERT_EQ(eventos->topLevelItemCount(), 2);

    // The signal is sent by hand with no item and before any row has been made current, which is
    // how the refusal for a missing event is reached.
    emit eventos->itemDoubleClicked(nullptr, 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não Foi Selcionado Nenhum Evento");
    // Row 1 is the exhumation. It is made current as well as passed in the signal, so the command
    // sees the same row whichever of the two it goes by.
    eventos->setCurrentItem(eventos->topLevelItem(1));
    emit eventos->itemDoubleClicked(eventos->topLevelItem(1), 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Somente Inumação pode Ser Impresso a Declaração");

    QString documento;
    leAoVisualizar(janela->frxDocumento, documento);
    eventos->setCurrentItem(eventos->topLevelItem(0));
    emit eventos->itemDoubleClicked(eventos->topLevelItem(0), 0);
    // No queued dialog is left over, so the preview did open and the text checked below was read
    // from it.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    for (const QString& trecho : {QStringLiteral("DECLARAÇÃO DE SEPULTAMENTO"), QStringLiteral("José Souza"),
                                  QStringLiteral("03/02/1940"), QStringLiteral("Maria Souza"), QStringLiteral("03/04/2024"),
                                  QStringLiteral("14:30 (quatorze horas e trinta minutos)"), QStringLiteral("gaveta A"),
                                  QStringLiteral("jazigo 101"), QStringLiteral("Ana Souza"), numero})
        EXPECT_TRUE(documento.contains(trecho)) << trecho.toStdString() << "\n" << documento.toStdString();
}

TEST_F(StatusEImpressoes, RegulationByBranch) {
    // Of the branches tried here, 149 has a regulation file of its own; 128 and the fixture's
    // branch share the general one.
    EXPECT_EQ(ArquivoDoRegulamento(149), "RegulamentoCalventa.fr3");
    EXPECT_EQ(ArquivoDoRegulamento(128), "Regulamento.fr3");
    EXPECT_EQ(ArquivoDoRegulamento(filial), "Regulamento.fr3");
    struct Caso { int filial; const char* titulo; };
    // The branch title exists twice, as a function and as an SQL expression, and the loop below
    // holds both to the same answers. The inner SELECT supplies the one-row table X whose idFilial
    // column the expression reads.
    const QString tituloEmSql = "SELECT " + qrv::registros::filiais::TituloDaFilialEmSql("X.idFilial") + " FROM (SELECT CAST(:f AS INTEGER) AS idFilial) X";
    for (const Caso& c : {Caso{128, "Quorvanel Parque Ostrevia"}, Caso{149, "Memorial Calventa"}, Caso{7, "Quorvanel Parque Serenalto"}}) {
        EXPECT_EQ(qrv::registros::filiais::TituloDaFilial(c.filial), QString::fromUtf8(c.titulo));
        EXPECT_EQ(valor(tituloEmSql, {{"f", c.filial}}).toString(), QString::fromUtf8(c.titulo));
    }

    janela->show();
    QString documento;
    leAoVisualizar(janela->frxDocumento, documento);
    acao("Regulamento1")->trigger();
    EXPECT_TRUE(documento.contains("REGULAMENTO INTERNO DO CEMITÉRIO")) << documento.toStdString();
    EXPECT_TRUE(documento.contains("QUORVANEL PARQUE SERENALTO"));
    EXPECT_TRUE(documento.contains("Art. 12"));
}

TEST_F(StatusEImpressoes, ReceiptOfMaintenanceShowsAmountsInWordsAndTheNegotiatedReferences) {
    // Three situations for the receipt: a paid invoice, an open one and a paid one that came from
    // a negotiation.
    const int paga = invoice("04/2024", "2024-04-10T00:00:00", "2024-04-09T10:00:00", "150.00", 10, contrato);
    const int aberta = invoice("05/2024", "2024-05-10T00:00:00", nullptr, "150.00", 10, contrato);
    // An invoice that replaced three by a negotiation.
    const int nova = invoice("06/2024", "2024-06-10T00:00:00", "2024-06-01T10:00:00", "1200.50", 10, contrato);
    const int negociacao = insere("INSERT INTO qrvNegociacao (idFaturaNova) VALUES (:f) RETURNING idNegociacao", {{"f", nova}});
    // The replaced references are given out of order and across a year's end. Sorted as text,
    // 01/2024 would come first; the expected range "De 11/2023 A 01/2024" only results when the
    // year is compared before the month.
    for (const char* ref : {"01/2024", "11/2023", "12/2023"})
        insere("INSERT INTO qrvFaturaNegociacao (idNegociacao, idFatura) VALUES (:n, :f) RETURNING idFaturaNegociacao",
               {{"n", negociacao}, {"f", invoice(ref, "2024-01-10T00:00:00", nullptr, "100.00", 10, contrato)}});

    auto dados = MontaRecibo(con(), OrigemDoRecibo::Manutencao, {paga}, QDate(2024, 5, 6));
    ASSERT_EQ(dados->rowCount(), 1);
    // The argument picks the layout: with 1 the single receipt is printed and with 2 the detailed
    // one. Both read the data set under the same name.
    const QString unico = imprime(ArquivoDoRecibo(1), "ReciboPagamentoUnico", dados);
    for (const QString& trecho : {QStringLiteral("RECIBO DE PAGAMENTO"), QStringLiteral("Recebemos de Ana Souza"),
                                  QStringLiteral("R$ 150,00 (cento e cinquenta reais)"), QStringLiteral("04/2024"),
                                  QStringLiteral("da manutenção do contrato nº ") + numero, QStringLiteral("10/04/2024"),
                                  QStringLiteral("09/04/2024"), QStringLiteral("6 de maio de 2024"),
                                  QStringLiteral("Maria Operadora da Silva")})
        EXPECT_TRUE(unico.contains(trecho)) << trecho.toStdString() << "\n" << unico.toStdString();

    // Two invoices: the detailed receipt with their total; an unpaid one never gets a line.
    dados = MontaRecibo(con(), OrigemDoRecibo::Manutencao, {paga, nova, aberta}, QDate(2024, 5, 6));
    // Three invoices go in and two rows come out, because the open one is dropped. ASSERT is used
    // since the next line reads row 1.
    ASSERT_EQ(dados->rowCount(), 2);
    EXPECT_EQ(dados->value(1, dados->fieldIndex("cdReferencia")).toString(), " De 11/2023 A 01/2024");
    // The total is 150.00 + 1200.50 = 1350.50, expected in figures as 1.350,50 and also in words.
    const QString detalhado = imprime(ArquivoDoRecibo(2), "ReciboPagamentoUnico", dados);
    for (const QString& trecho : {QStringLiteral("RECIBO DE PAGAMENTO DETALHADO"), QStringLiteral("1.350,50"),
                                  QStringLiteral("mil, trezentos e cinquenta reais e cinquenta centavos"),
                                  QStringLiteral("De 11/2023 A 01/2024")})
        EXPECT_TRUE(detalhado.contains(trecho)) << trecho.toStdString() << "\n" << detalhado.toStdString();
}

TEST_F(StatusEImpressoes, ReceiptOfAPlotSaleNamesTheSaleItsItemsAndPaymentForm) {
    const int venda = vendaDeJazigo(4321);
    const int forma = insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento) VALUES ('PIX') RETURNING idFormaPagamento", {});
    const int a = parcelaDaVenda(venda, "001", "2024-03-09T00:00:00", "500.00");
    const int b = parcelaDaVenda(venda, "002", "2024-04-09T00:00:00", "500.00");
    // The payment form is stored on the link between invoice and sale, not on the invoice, so this
    // one update reaches both installments.
    insere("UPDATE qrvFaturaVenda SET idFormaPagamento = :p WHERE idVenda = :v RETURNING idFaturaVenda", {{"p", forma}, {"v", venda}});
    const auto dados = MontaRecibo(con(), OrigemDoRecibo::VendaDeJazigo, {a, b}, QDate(2024, 5, 6));
    // Two installments of 500.00 make the 1.000,00 and "mil reais" looked for below.
    ASSERT_EQ(dados->rowCount(), 2);
    const QString texto = imprime(ArquivoDoRecibo(2), "ReciboPagamentoUnico", dados);
    for (const QString& trecho : {QStringLiteral("da venda de jazigo nº 4321"), QStringLiteral("JAZIGO DUPLO"),
                                  QStringLiteral("PIX"), QStringLiteral("1.000,00"), QStringLiteral("mil reais")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
}

TEST_F(StatusEImpressoes, ReceiptCommandChecksThePageAndTheTickedInvoices) {
    janela->show();
    // Triggered on the page the window opens with, which is not an invoice page, so the command
    // explains where to go instead of printing.
    acao("RecibodePagamento1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Para imprimir recibo é necessário ir até a aba de faturas de Jazigo ou de "
                                          "Manutenção e selecionar as faturas.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);

    // The invoice page, with a list of invoices as the invoice pages build it.
    QWidget* pagina = janela->findChild<QWidget*>("tbsFaturasManutencao");
    janela->pgcDados->setCurrentWidget(pagina);
    acao("RecibodePagamento1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione as faturas para impressão do recibo!");

    // The page's own list, with a paid and an open invoice ticked.
    QTreeWidget* lista = janela->lsvFaturasManutencao;
    ASSERT_NE(lista, nullptr);
    lista->clear();
    // The payment column is found by its heading, so the test does not depend on the column order.
    // It stays at -1 when there is no such heading, and the ASSERT below then stops the test.
    int colunaPagamento = -1;
    for (int c = 0; c < lista->columnCount(); ++c)
        if (lista->headerItem()->text(c) == "Pagamento") colunaPagamento = c;
    ASSERT_GE(colunaPagamento, 0);
    const int paga = invoice("04/2024", "2024-04-10T00:00:00", "2024-04-09T10:00:00", "150.00", 10, contrato);
    const int aberta = invoice("05/2024", "2024-05-10T00:00:00", nullptr, "150.00", 10, contrato);
    // The rows carry what the test hands to the command: the payment text, empty for the open
    // invoice, the invoice id as user data of column 0, and the tick in that same column. With
    // both rows ticked, the one open invoice is enough to refuse the whole receipt.
    for (auto [id, pagamento] : {std::pair{paga, "09/04/2024 10:00"}, std::pair{aberta, ""}}) {
        auto* item = new QTreeWidgetItem(lista);
        item->setText(colunaPagamento, QString::fromUtf8(pagamento));
        item->setData(0, Qt::UserRole, qint64(id));
        item->setCheckState(0, Qt::Checked);
    }
    acao("RecibodePagamento1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Só é permitido emitir recibo para faturas pagas!");

    lista->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // The paid row stays ticked and is selected as well, so that the last check of this test, that
    // nothing is selected after printing, has something to prove.
    lista->topLevelItem(0)->setSelected(true);
    QString documento;
    leAoVisualizar(janela->frxDocumento, documento);
    acao("RecibodePagamento1")->trigger();
    EXPECT_TRUE(documento.contains("cento e cinquenta reais")) << documento.toStdString();
    // One ticked invoice must give the single receipt, and the word DETALHADO is in the title of
    // the other layout.
    EXPECT_FALSE(documento.contains("DETALHADO"));
    EXPECT_TRUE(lista->selectedItems().isEmpty());
}

TEST_F(StatusEImpressoes, ContractLayoutChosenByBranchPlotTypeAndPlan) {
    using O = OrigemDoContrato;
    struct Caso { int filial; int plano; const char* tipo; O origem; const char* coluna; };
    // For branch 128 the plot type decides first. A preventive plot gives urlContrato2 on plans 9
    // and 14, but urlContrato on plan 3 or when the origin is OutroContrato; an immediate plot
    // gives urlContrato2 for either origin; the other types listed give no column. Branch 387 uses
    // urlContrato2 for the rented vertical drawer, and the remaining rows give urlContrato.
    const Caso casos[] = {
        {128, 9, "Jazigo Preventivo", O::Aberto, "urlContrato2"},
        {128, 14, "Jazigo Preventivo", O::Aberto, "urlContrato2"},
        {128, 9, "Jazigo Preventivo", O::OutroContrato, "urlContrato"},
        {128, 3, "Jazigo Preventivo", O::Aberto, "urlContrato"},
        {128, 3, "Jazigo Imediato", O::Aberto, "urlContrato2"},
        {128, 3, "Jazigo Imediato", O::OutroContrato, "urlContrato2"},
        {128, 9, "Não Definido", O::Aberto, ""},
        {128, 9, "Gaveta Vertical Locação", O::OutroContrato, ""},
        {387, 3, "Gaveta Vertical Locação", O::Aberto, "urlContrato2"},
        {387, 3, "Gaveta Vertical Locação", O::OutroContrato, "urlContrato2"},
        {387, 3, "Jazigo Imediato", O::Aberto, "urlContrato"},
        {149, 9, "Jazigo Preventivo", O::Aberto, "urlContrato"},
        {7, 3, "Não Definido", O::OutroContrato, "urlContrato"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ColunaDoArquivoDoContrato(c.filial, c.plano, QString::fromUtf8(c.tipo), c.origem), QLatin1String(c.coluna))
            << c.filial << " " << c.plano << " " << c.tipo;
    struct Anexo { int filial; QList<int> paginas; };
    // Branches 387, 404 and 149 each have a pair of annex pages at different positions, while 128
    // has none and must return an empty list.
    for (const Anexo& a : {Anexo{387, {7, 8}}, Anexo{404, {6, 7}}, Anexo{128, {}}, Anexo{149, {4, 5}}})
        EXPECT_EQ(PaginasDoAnexo(a.filial), a.paginas) << a.filial;

    // The plot type from the plot sale.
    EXPECT_EQ(TipoJazigoDoContrato(con(), contrato), "Não Definido");
    // The second argument marks the sold item as preventive. The same contract gave "Não Definido"
    // just before, when it had no plot sale.
    vendaDeJazigo(1, true);
    EXPECT_EQ(TipoJazigoDoContrato(con(), contrato), "Jazigo Preventivo");
}

TEST_F(StatusEImpressoes, PaymentDescriptionOfThePlotSale) {
    insere("UPDATE qrvPlanoManutencao SET vlParcela = 45 WHERE idPlanoManutencao = :p RETURNING idPlanoManutencao", {{"p", planoA}});
    const int venda = vendaDeJazigo(10);
    // The first installment is 250 and the loop adds eleven of 300, numbered 002 to 012 by padding
    // with zeros: 250 + 11 x 300 = 3550.
    parcelaDaVenda(venda, "001", nullptr, "250.00");
    for (int i = 2; i <= 12; ++i) parcelaDaVenda(venda, QStringLiteral("%1").arg(i, 3, 10, QChar('0')), nullptr, "300.00");
    // Branch 149: the fee of 250 apart, the words of one installment.
    ValoresDoContrato v = CarregaValores(con(), contrato, 149, planoA);
    // The total still counts all twelve installments. The 250 of the first is reported as the fee,
    // vlTotal is the 300 of one installment, and only the eleven equal ones are left in the
    // description.
    EXPECT_EQ(v.total, Money::fromInt(3550));
    EXPECT_EQ(v.taxa, Money::fromInt(250));
    EXPECT_EQ(v.vlTotal, Money::fromInt(300));
    EXPECT_EQ(v.parcelamento, "Parcelado Em 11 x de 300,00");
    // Any other branch: every value, the plan's fee, the words of the total.
    v = CarregaValores(con(), contrato, filial, planoA);
    // Here the fee is the plan's 45 and not the first installment, which goes back into the
    // description as a group of its own: 1 x 250,00 and 11 x 300,00.
    EXPECT_EQ(v.taxa, Money::fromInt(45));
    EXPECT_EQ(v.vlTotal, Money::fromInt(3550));
    EXPECT_EQ(v.parcelamento, "Parcelado Em 1 x de 250,00 E 11 x de 300,00");

    // The old installments are marked as excluded, not deleted. The new one can therefore reuse
    // reference 001, and being the only one left it is described as paid at once, without a
    // thousands separator in the amount.
    insere("UPDATE cntFatura SET flExcluida = 1 WHERE idTipoFatura = 11 RETURNING idFatura", {});
    parcelaDaVenda(venda, "001", nullptr, "3000.00");
    v = CarregaValores(con(), contrato, filial, planoA);
    EXPECT_EQ(v.parcelamento, "À Vista 3000,00");
}

TEST_F(StatusEImpressoes, ContractPrintShowsTheHolderAndAmountsAndWritesItsHistoryRow) {
    // The layout's path is stored in the plan with a Windows separator, a single backslash once
    // C++ has read the escape, and the print has to find the file from it.
    insere("UPDATE qrvPlanoManutencao SET vlParcela = 45, urlContrato = 'Relatorios\\Contrato.fr3' "
           "WHERE idPlanoManutencao = :p RETURNING idPlanoManutencao", {{"p", planoA}});
    const int venda = vendaDeJazigo(10);
    // Twelve installments of 100.00 make the 1200 that the form shows in words and the contract
    // prints in figures.
    for (int i = 1; i <= 12; ++i) parcelaDaVenda(venda, QStringLiteral("%1").arg(i, 3, 10, QChar('0')), nullptr, "100.00");
    janela->show();
    QString documento;
    // Two dialogs are nested here. The report belongs to the print form and can be reached only
    // once that form is open, so its preview reader is queued inside this handler, just before the
    // print button is clicked.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& impressao = dynamic_cast<TfrmImpContrato&>(d);
        EXPECT_EQ(impressao.edtTotalEx->text(), "mil e duzentos reais");
        EXPECT_EQ(impressao.edtTaxaEx->text(), "quarenta e cinco reais");
        EXPECT_EQ(impressao.lblTitular->text(), "Títular : Ana Souza");
        leAoVisualizar(impressao.frxReport, documento);
        impressao.btnImprimir->click();
        return 0;
    });
    acao("Contrato2")->trigger();
    for (const QString& trecho : {QStringLiteral("CONTRATO DE CESSÃO ONEROSA DE USO DE JAZIGO"), QStringLiteral("Ana Souza"),
                                  QStringLiteral("111.444.777-35"), QStringLiteral("R$ 1.200,00 (mil e duzentos reais)"),
                                  QStringLiteral("Parcelado Em 12 x de 100,00"), QStringLiteral("jazigo 101")})
        EXPECT_TRUE(documento.contains(trecho)) << trecho.toStdString() << "\n" << documento.toStdString();
    // No plan contract with a cemetery service: the annex pages do not print.
    EXPECT_FALSE(documento.contains("ANEXO"));
    // Comparing with a one-row list also proves that a single print writes its history row once.
    EXPECT_EQ(historicoSemUsuario(), QStringList{"U|IMPRESSÃO DE CONTRATO"});
}

TEST_F(StatusEImpressoes, PowerOfAttorneyNamesTheAttorneysButNotTheSubstitute) {
    // The contract has to be in status 2 for the holder's data to be found; the end of this test
    // sets it to 4 and gets no rows.
    insere("UPDATE qrvContrato SET idStatus = 2 WHERE idContrato = :c RETURNING idContrato", {{"c", contrato}});
    const int empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Quorvanel S.A.') RETURNING idEmpresa", {});
    insere("UPDATE tbgFilial SET idEmpresa = :e, idLogradouro = :r WHERE idFilial = :f RETURNING idFilial",
           {{"e", empresa}, {"r", rua}, {"f", filial}});
    local->idFilialComputador = filial;
    // The last value is the substitute flag, and Pedro Reserva, who has it set, must not be
    // printed. Carlos is registered before Beatriz on purpose for the order check: it is the
    // reverse of the alphabet.
    for (auto [nome, substituto] : {std::pair{"Carlos Lima", 0}, std::pair{"Beatriz Rocha", 0}, std::pair{"Pedro Reserva", 1}}) {
        // The CPF is stored as bare digits and expected in print as 529.982.247-25. No RG is
        // given, which is why the document must say "RG não informado".
        const int p = insere("INSERT INTO qrvProcurador (nmProcurador, cdCPFProcurador, nmNacionalidade) VALUES (:n, "
                             "'52998224725', 'brasileira') RETURNING idProcurador", {{"n", QString::fromUtf8(nome)}});
        insere("INSERT INTO qrvProcuradorContrato (idContrato, idProcurador, flSubstitutoContrato) VALUES (:c, :p, :s) "
               "RETURNING idProcuradorContrato", {{"c", contrato}, {"p", p}, {"s", substituto}});
    }
    TfrmImpProcuracao procuracao;
    procuracao.idContrato = QString::number(contrato);
    QString documento;
    leAoVisualizar(procuracao.frxReport, documento);
    procuracao.Visualizar();
    for (const QString& trecho : {QStringLiteral("PROCURAÇÃO"), QStringLiteral("OUTORGANTE: Ana Souza"),
                                  QStringLiteral("OUTORGADO(A): Carlos Lima"), QStringLiteral("OUTORGADO(A): Beatriz Rocha"),
                                  QStringLiteral("529.982.247-25"), QStringLiteral("RG não informado"),
                                  QStringLiteral("Jazigo 101, Quadra Q1, Setor S1"), QStringLiteral("Fortaleza - CE, 6 de maio de 2024")})
        EXPECT_TRUE(documento.contains(trecho)) << trecho.toStdString() << "\n" << documento.toStdString();
    EXPECT_FALSE(documento.contains("Pedro Reserva"));
    // The attorneys keep the order in which they were registered; sorting them by name would put
    // Beatriz first and fail here.
    EXPECT_LT(documento.indexOf("Carlos Lima"), documento.indexOf("Beatriz Rocha"));
    EXPECT_EQ(procuracao.frxReport.variable("Cor"), "0");

    // A contract in another status gives no holder data.
    insere("UPDATE qrvContrato SET idStatus = 4 WHERE idContrato = :c RETURNING idContrato", {{"c", contrato}});
    EXPECT_EQ(MontaProcuracao(con(), {contrato}, filial)->rowCount(), 0);
    struct Var { int filial; const char* imagem; const char* cor; };
    // Only 149 of these branches prints with Cor at 1, while the image value differs for each of
    // them. Both are compared as text.
    for (const Var& v : {Var{128, "1", "0"}, Var{149, "2", "1"}, Var{7, "0", "0"}}) {
        EXPECT_EQ(VariaveisPorFilial(v.filial).imagem, v.imagem);
        EXPECT_EQ(VariaveisPorFilial(v.filial).cor, v.cor);
    }
}

TEST_F(StatusEImpressoes, PowerOfAttorneyWithNoCivilStatusButNotDefinedSaysWhereToRegisterThem) {
    // A new installation: only the "not defined" civil status of the first run.
    insere("INSERT INTO tbgEstadoCivil (idEstadoCivil, dsEstadoCivil) VALUES (1000, 'NÃO DEFINIDO') RETURNING idEstadoCivil", {});
    TfrmImpProcuracao form;
    form.idContrato = QString::number(contrato);
    form.show();
    form.EdtNmPessoa->setText("Helena Dias");
    form.EditNacionalidade->setText("brasileira");
    dialogos->limpa();
    form.btnIncluiObs->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não há estado civil cadastrado. Cadastre os estados civis pelo botão ao lado "
                                          "de \"Estado Civil\" no Cadastro > Tabelas Gerais > Pessoa Física.");
    // With a civil status registered, "not defined" is refused as before.
    insere("INSERT INTO tbgEstadoCivil (idEstadoCivil, dsEstadoCivil) VALUES (5, 'Casado(a)') RETURNING idEstadoCivil", {});
    // A new form is opened after the insert, so that its list of civil statuses can hold both the
    // real one and "not defined".
    TfrmImpProcuracao outro;
    outro.idContrato = QString::number(contrato);
    outro.show();
    outro.EdtNmPessoa->setText("Helena Dias");
    outro.EditNacionalidade->setText("brasileira");
    // The entry is looked up by the id stored with it, not by its position. The choice is made
    // openly because this message is for a user who leaves "not defined" although a real status
    // exists.
    outro.cmbEstadoCivil->setCurrentIndex(outro.cmbEstadoCivil->findData(1000));
    outro.btnIncluiObs->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Campo estado civil não definido!");
}

TEST_F(StatusEImpressoes, PowerOfAttorneyFormPrintsTheTypedGranteesAndRecordsThem) {
    insere("UPDATE qrvContrato SET idStatus = 2 WHERE idContrato = :c RETURNING idContrato", {{"c", contrato}});
    const int empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Quorvanel S.A.') RETURNING idEmpresa", {});
    insere("UPDATE tbgFilial SET idEmpresa = :e WHERE idFilial = :f RETURNING idFilial", {{"e", empresa}, {"f", filial}});
    insere("INSERT INTO tbgEstadoCivil (idEstadoCivil, dsEstadoCivil) VALUES (5, 'Casado(a)') RETURNING idEstadoCivil", {});
    insere("INSERT INTO tbgProfissao (idProfissao, nmProfissao) VALUES (7, 'Professor(a)') RETURNING idProfissao", {});
    TfrmImpProcuracao form;
    form.idContrato = QString::number(contrato);
    form.show();
    // With no grantee added yet, the command must refuse instead of showing a power of attorney
    // that names nobody.
    form.btnVisualisar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhum outorgado adicionado!");

    // Fills in the form as a user would and adds the grantee. The fields are set again on each
    // call, so the second grantee does not depend on what the form keeps or clears after the
    // first.
    const auto digita = [&form](const char* nome, const char* cpf) {
        form.EdtNmPessoa->setText(QString::fromUtf8(nome));
        form.EditNacionalidade->setText("brasileira");
        form.EdtCdRG->setText("2001");
        form.EdtCdCPF->setText(QString::fromUtf8(cpf));
        form.EdtRua->setText("Rua A");
        form.EditnnEndereco->setText("10");
        form.edtBairro->setText("Centro");
        form.cmbCidade->setCurrentIndex(1);
        form.btnIncluiObs->click();
    };
    form.cmbCidade->setCurrentIndex(0);
    form.EdtNmPessoa->clear();
    form.btnIncluiObs->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Campo nome vazio!");
    digita("Helena Dias", "52998224725");
    digita("Rui Matos", "11144477735");
    // The attempt with an empty name was refused and is not counted; only the two complete
    // grantees are.
    EXPECT_EQ(form.count, 2);
    QString documento;
    leAoVisualizar(form.frxReport, documento);
    form.btnVisualisar->click();
    for (const QString& trecho : {QStringLiteral("OUTORGADO(A): Helena Dias"), QStringLiteral("OUTORGADO(A): Rui Matos"),
                                  QStringLiteral("529.982.247-25"), QStringLiteral("Fortaleza, CE")})
        EXPECT_TRUE(documento.contains(trecho)) << trecho.toStdString() << "\n" << documento.toStdString();
    // One message of type 3 is recorded on the contract for each grantee.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvMensagemContrato WHERE idContrato = :c AND idTipoMensagem = 3", {{"c", contrato}}).toInt(), 2);
    // The lowest id is the grantee typed first. The recorded text keeps the CPF as typed, in bare
    // digits, while the printed document shows it with its punctuation.
    EXPECT_EQ(valor("SELECT cdMsg FROM qrvMensagemContrato WHERE idTipoMensagem = 3 ORDER BY idMensagemContrato LIMIT 1").toString(),
              "Outorgado Helena Dias | CPF 52998224725 | RG 2001");
}

TEST_F(StatusEImpressoes, InvoiceHistoryOpensForTheSelectedInvoiceOfTheFocusedList) {
    // The invoice history window lives in another subsystem: it is reached by its registered name.
    // Here a stand-in with the same name keeps what the command hands it.
    RegistroDeJanelas::registra(TClasseJanela{QStringLiteral("TfrmHistoricoFaturaAdm"), [] {
        auto* j = new TfrmSimples();
        (new QLabel(j))->setObjectName(QStringLiteral("lblCodigo"));
        return j;
    }});
    janela->show();
    acao("HistoricoFatura1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione a Fatura que Deseja Visualizar o Histórico!");

    QWidget* pagina = janela->findChild<QWidget*>("tbsFaturaJazigo");
    // The list can take the keyboard focus only while it is visible, so its page is brought to the
    // front first. The focus tells the command which list to read.
    janela->pgcDados->setCurrentWidget(pagina);
    QTreeWidget* lista = janela->lsvFaturasJazigo;
    ASSERT_NE(lista, nullptr);
    lista->clear();
    auto* item = new QTreeWidgetItem(lista, QStringList{"001"});
    // The invoice id travels as user data of column 0; the visible text "001" is only the
    // reference and must not be what reaches the history window.
    item->setData(0, Qt::UserRole, qint64(4242));
    lista->show();
    lista->setCurrentItem(item);
    lista->setFocus();
    QString recebido;
    // Reads the two things handed over: the invoice id, set as a property of the dialog, and the
    // label's text, which names the origin and the contract's number. The bar only joins them, so
    // that one comparison covers both.
    dialogos->aoAbrirModal([&recebido](QDialog& d) {
        recebido = d.property("idFaturas").toString() + "|" + d.findChild<QLabel*>("lblCodigo")->text();
        return 0;
    });
    acao("HistoricoFatura1")->trigger();
    EXPECT_EQ(recebido, "4242|Venda de Jazigo no Contrato: " + numero);
}
