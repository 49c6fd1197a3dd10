// The contract attachment window, offscreen: the checks of "Gravar" in their order, an attachment
// uploaded and registered with its history line, a file above the size limit, an upload to a storage
// that never answers stopped from the window, and the failures that must leave neither a row nor an
// object behind.
#include "AnexosDeTeste.h"
#include "app/anexos/AnexoDeContrato.h"
#include "app/anexos/ufrmAnexarArquivo.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "support/ServidorTcpBruto.h"
#include "support/TeclasDeTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

using qrv::ui::Icone;

namespace {

// Holds the single window under test in `janela`. The helpers `c`, `preenche` and `resultado`
// dereference it without a check, so a test has to call `abre` before any of them.
class AnexarArquivo : public ComArmazenamento {
protected:
    void TearDown() override {
        // Destroys the window first, while the storage settings and the database it was opened on
        // are still in place; the base TearDown clears the storage double and then goes on to the
        // database fixture.
        janela.reset();
        ComArmazenamento::TearDown();
    }
    // Replaces the window of an earlier call. The contract id is set before `show()`, so code that
    // runs as the window appears already finds it. The new window is built before the assignment
    // destroys the old one, so both exist for a moment.
    TfrmAnexarArquivo& abre(int idContrato) {
        janela = std::make_unique<TfrmAnexarArquivo>();
        janela->idContrato = idContrato;
        janela->show();
        return *janela;
    }
    // Looks the control up by object name in the current window. The pointer dies with that
    // window, so fetch it again after another `abre`.
    template <class W> W* c(const char* nome) { return controle<W>(*janela, nome); }
    // Fills every field as the user does, the file through its dialog.
    void preenche(const QString& tipo, const QString& funcionario, const QString& observacao, const QString& data,
                  const QString& caminho) {
        QComboBox* tipos = c<QComboBox>("cbbTipoAnexo");
        // A text that is not in the list gives index -1, which leaves the combo with no selection
        // instead of failing here.
        tipos->setCurrentIndex(tipos->findText(tipo));
        c<QLineEdit>("edtFuncionario")->setText(funcionario);
        c<QLineEdit>("edtObservacao")->setText(observacao);
        c<QLineEdit>("edtdtAnexo")->setText(data);
        // An empty path means no file was chosen: the dialog is never opened and `EdtAnexo` keeps
        // what it had.
        if (caminho.isEmpty()) return;
        // The answer is registered before the click because the dialog is modal and the click does
        // not return until it closes. The path is captured by value, and the cast relies on the
        // next modal dialog being the file picker.
        dialogos->aoAbrirModal([caminho](QDialog& d) {
            auto& escolha = static_cast<QFileDialog&>(d);
            escolha.setDirectory(QFileInfo(caminho).absolutePath());
            escolha.selectFile(QFileInfo(caminho).fileName());
            return int(QDialog::Accepted);
        });
        c<QToolButton>("btnEscolherAnexo")->click();
        // The picker gets folder and name separately; the field must show them joined again as the
        // full path.
        EXPECT_EQ(c<QLineEdit>("EdtAnexo")->text(), caminho);
    }
    int resultado() const { return janela->result(); }

    std::unique_ptr<TfrmAnexarArquivo> janela;
};

// The checks need no storage; they run without the double as well.
class ChecagensDoAnexo : public AnexosDeTeste {
protected:
    // Same order as in AnexarArquivo: the window goes before the database fixture is taken down.
    void TearDown() override {
        janela.reset();
        AnexosDeTeste::TearDown();
    }
    std::unique_ptr<TfrmAnexarArquivo> janela;
};

}  // namespace

// Each case spoils one field and keeps the others valid, so the message can only come from that
// field's check. It must also leave the window open with the focus on the control to correct.
TEST_F(ChecagensDoAnexo, GravarChecksTypeEmployeeDateAndFileInThatOrder) {
    const QString foto = arquivo("foto.png", codifica(figura(40, 20), "PNG"));
    // `campo` is the object name of the control that must hold the focus afterwards. For the
    // missing file that is the button that opens the picker, not the edit showing the path.
    struct Caso {
        const char* tipo;
        const char* funcionario;
        const char* data;
        bool comArquivo;
        const char* mensagem;
        const char* campo;
    };
    // A name made only of spaces counts as missing, and 31/02/2025, which is filled in but is no
    // calendar date, gets the same message as an empty date.
    const Caso casos[] = {
        {"--ESCOLHA UM TIPO DE ANEXO", "Ana", "02/01/2025", true, "Informe o Tipo de Anexo", "cbbTipoAnexo"},
        {"RG", "   ", "02/01/2025", true, "Informe o Nome do Funcionario", "edtFuncionario"},
        {"RG", "Ana", "", true, "Informe a data", "edtdtAnexo"},
        {"RG", "Ana", "31/02/2025", true, "Informe a data", "edtdtAnexo"},
        {"RG", "Ana", "02/01/2025", false, "Informe o Anexo", "btnEscolherAnexo"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        janela = std::make_unique<TfrmAnexarArquivo>();
        janela->idContrato = contrato;
        janela->show();
        // Qt gives keyboard focus only inside the active window, and the focus is checked below.
        QApplication::setActiveWindow(janela.get());
        auto* tipos = controle<QComboBox>(*janela, "cbbTipoAnexo");
        // Types in alphabetical order, accents aside, after the placeholder.
        QStringList textos;
        for (int i = 0; i < tipos->count(); ++i) textos << tipos->itemText(i);
        // By code point "Á" comes after "Z", so a plain sort would put ÁLBUM last, behind RG.
        EXPECT_EQ(textos, (QStringList{"--ESCOLHA UM TIPO DE ANEXO", "ÁLBUM", "CONTRATO ASSINADO", "FOTO", "RG"}));
        tipos->setCurrentIndex(tipos->findText(caso.tipo));
        controle<QLineEdit>(*janela, "edtFuncionario")->setText(caso.funcionario);
        controle<QLineEdit>(*janela, "edtdtAnexo")->setText(caso.data);
        if (caso.comArquivo) {
            dialogos->aoAbrirModal([foto](QDialog& d) {
                auto& escolha = static_cast<QFileDialog&>(d);
                escolha.setDirectory(QFileInfo(foto).absolutePath());
                escolha.selectFile(QFileInfo(foto).fileName());
                return int(QDialog::Accepted);
            });
            controle<QToolButton>(*janela, "btnEscolherAnexo")->click();
        }
        // Drops what was recorded up to here, so the count of one below covers the click on Gravar
        // alone.
        dialogos->limpa();
        controle<QPushButton>(*janela, "btnGravar")->click();
        // Has to be an ASSERT: `back()` on an empty list, two lines down, would be undefined.
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), caso.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
        ASSERT_NE(janela->focusWidget(), nullptr);
        EXPECT_EQ(janela->focusWidget()->objectName(), caso.campo);
        EXPECT_TRUE(janela->isVisible());
    }
    EXPECT_EQ(contagem("qrvAnexoContrato"), 0);
}

TEST_F(ChecagensDoAnexo, AStorageThatCannotBeReachedSavesNothing) {
    // No storage configured at all: the upload cannot start.
    janela = std::make_unique<TfrmAnexarArquivo>();
    janela->idContrato = contrato;
    janela->show();
    // Index 0 is the placeholder, so 1 is the first real type.
    controle<QComboBox>(*janela, "cbbTipoAnexo")->setCurrentIndex(1);
    controle<QLineEdit>(*janela, "edtFuncionario")->setText("Ana");
    controle<QLineEdit>(*janela, "edtdtAnexo")->setText("02/01/2025");
    const QString foto = arquivo("foto.png", codifica(figura(40, 20), "PNG"));
    dialogos->aoAbrirModal([foto](QDialog& d) {
        static_cast<QFileDialog&>(d).setDirectory(QFileInfo(foto).absolutePath());
        static_cast<QFileDialog&>(d).selectFile("foto.png");
        return int(QDialog::Accepted);
    });
    controle<QToolButton>(*janela, "btnEscolherAnexo")->click();
    controle<QPushButton>(*janela, "btnGravar")->click();
    // Only the beginning is compared, since the rest of the text depends on how the upload failed.
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Erro ao Anexar Arquivo")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(contagem("qrvAnexoContrato"), 0);
    EXPECT_EQ(contagem("qrvHistorico"), 0);
}

TEST_F(AnexarArquivo, AFileIsUploadedRegisteredAndNamedInTheHistory) {
    // Fixes the clock the stored name is built from: 2 January 2025, 09:15:30 becomes the prefix
    // 250102091530. The attachment date typed below is the 5th, so the two dates cannot be
    // confused.
    defineAgora(QDateTime(QDate(2025, 1, 2), QTime(9, 15, 30, 250)));
    const QByteArray bytes = codifica(figura(400, 200), "PNG");
    const QString foto = arquivo("Foto do túmulo.png", bytes);
    abre(contrato);
    // The spaces around the name must be trimmed, and an observation of spaces alone must be
    // stored as NULL, not as an empty string.
    preenche("FOTO", "  Ana Souza ", "   ", "05/01/2025", foto);
    c<QPushButton>("btnGravar")->click();
    ASSERT_EQ(dialogos->ultimaMensagem(), "Anexo Salvo com Sucesso");
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Informacao);
    EXPECT_EQ(resultado(), qrv::ui::mrOk);

    qrv::db::Query q(con());
    q.setSql("SELECT A.dsCaminho, A.nmFuncionario, A.dsObservacao, A.dtAnexo, T.nmTipoAnexo FROM qrvAnexoContrato A "
             "JOIN qrvTipoAnexo T ON T.idTipoAnexo = A.idTipoAnexo WHERE A.idContrato = :c");
    q.bind("c", contrato).open();
    ASSERT_EQ(q.recordCount(), 1);
    const QString caminho = q.asString("dsCaminho");
    // The server's instant in 15 digits (the database clock keeps whole seconds), a suffix of its own
    // and the cleaned name.
    EXPECT_TRUE(QRegularExpression("^250102091530\\d{3}-[0-9a-f]{8}-Foto_do_tumulo\\.png$").match(caminho).hasMatch())
        << caminho.toStdString();
    EXPECT_EQ(q.asString("nmFuncionario"), "Ana Souza");
    EXPECT_TRUE(q.value("dsObservacao").isNull());
    EXPECT_EQ(q.asDateTime("dtAnexo").date(), QDate(2025, 1, 5));
    EXPECT_EQ(q.asString("nmTipoAnexo"), "FOTO");

    // The object under "Quorvanel/", byte for byte.
    EXPECT_EQ(objetos(), QStringList{"Quorvanel/" + caminho});
    EXPECT_EQ(objeto("Quorvanel/" + caminho), bytes);

    // The history names the file, not the workstation's folder.
    qrv::db::Query h(con());
    h.setSql("SELECT dsHistorico, idUsuario, cdOperacao FROM qrvHistorico WHERE idContrato = :c");
    h.bind("c", contrato).open();
    ASSERT_EQ(h.recordCount(), 1);
    // Unlike the object key, the history keeps the accents and spaces of the name the user picked.
    EXPECT_EQ(h.asString("dsHistorico"), "Anexado Arquivo: Foto do túmulo.png");
    EXPECT_EQ(h.asInteger("idUsuario"), 5);
    EXPECT_EQ(h.asString("cdOperacao"), "U");
}

TEST_F(AnexarArquivo, AFileAboveTheLimitIsRefusedBeforeItIsSent) {
    qputenv("QRV_S3_TAMANHO_MAXIMO", "1");
    // 1536 * 1024 is 1,572,864 bytes, or 1.5 times 1,048,576: above the limit of 1 and shown as
    // "1,5 MB" with a decimal comma. The content is not a real PDF; only its size matters here.
    const QString grande = arquivo("digitalização.pdf", QByteArray(1536 * 1024, 'p'));
    abre(contrato);
    preenche("RG", "Ana", {}, "02/01/2025", grande);
    c<QPushButton>("btnGravar")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(),
              QString("Erro ao Anexar Arquivo\rO arquivo \"digitalização.pdf\" tem 1,5 MB, acima do tamanho máximo de "
                      "1 MB ([Armazenamento] TamanhoMaximoDoArquivo)."));
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(local->AWS_S3_ListarBuckets().contains(bucket));  // nothing went out
    EXPECT_EQ(contagem("qrvAnexoContrato"), 0);
}

TEST_F(AnexarArquivo, WhileAFileIsSentTheWindowRespondsAndCancelStopsIt) {
    // A storage that takes the connection and never answers; the window would wait for its time-out.
    ServidorTcpBruto mudo("");
    // Overrides the address for this test, so it has to come after SetUp has configured the
    // storage double.
    qputenv("QRV_S3_ENDERECO", QStringLiteral("https://127.0.0.1:%1").arg(mudo.porta()).toUtf8());
    // The time-out is set well above the 5000 ms allowed below, so a quick return can only come
    // from the cancellation.
    local->Ini->writeInteger(QStringLiteral("Rede"), QStringLiteral("TempoLimite"), 15000);
    const QString foto = arquivo("recibo.png", codifica(figura(40, 20), "PNG"));
    struct Caso {
        const char* nome;
        std::function<void()> cancela;
    };
    // The lambdas look up `janela` when they run, not when the table is built, so each acts on the
    // window its own case opened.
    const Caso casos[] = {
        {"Cancelar", [this] { c<QPushButton>("btnCancelar")->click(); }},
        {"Esc", [this] { teste::tecla(c<QLineEdit>("edtObservacao"), Qt::Key_Escape); }},
        {"fechar a janela", [this] { janela->close(); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos->limpa();
        abre(contrato);
        preenche("RG", "Ana", "Documento", "02/01/2025", foto);
        // Each flag starts at the opposite of what is expected, so the test fails if the timer
        // never fires during the upload.
        bool barraVisivel = false, gravarLiberado = true, camposLiberados = true;
        // Runs only if the window keeps handling its events while the file is being sent.
        QTimer::singleShot(500, janela.get(), [&] {
            barraVisivel = c<QProgressBar>("pbEnvio")->isVisible();
            gravarLiberado = c<QPushButton>("btnGravar")->isEnabled();
            camposLiberados = c<QLineEdit>("edtFuncionario")->isEnabled() || c<QLineEdit>("EdtAnexo")->isEnabled();
            // Cancels only after the three states are read, because ending the upload enables the
            // controls again.
            caso.cancela();
        });
        QElapsedTimer relogio;
        relogio.start();
        // The click returns only once the upload has ended, which is why the timer is armed
        // beforehand and may capture locals by reference.
        c<QPushButton>("btnGravar")->click();
        EXPECT_LT(relogio.elapsed(), 5000);
        EXPECT_TRUE(barraVisivel);
        EXPECT_FALSE(gravarLiberado);
        EXPECT_FALSE(camposLiberados);
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Envio cancelado: o arquivo não foi anexado.");
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Informacao);
        // The window stays, ready to try again; nothing was saved.
        EXPECT_TRUE(janela->isVisible());
        EXPECT_FALSE(c<QProgressBar>("pbEnvio")->isVisible());
        EXPECT_TRUE(c<QPushButton>("btnGravar")->isEnabled());
        // The chosen path survives the cancellation, so a new attempt does not need the picker.
        EXPECT_EQ(c<QLineEdit>("EdtAnexo")->text(), foto);
        EXPECT_EQ(contagem("qrvAnexoContrato"), 0);
        EXPECT_EQ(contagem("qrvHistorico"), 0);
    }
}

// The object is uploaded before the rows are written, so a database failure has to delete it
// again; otherwise the bucket would keep a file that no row points to.
TEST_F(AnexarArquivo, RowsThatCannotBeWrittenTakeTheUploadedObjectBackOut) {
    const QString foto = arquivo("recibo.png", codifica(figura(40, 20), "PNG"));
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int idContrato;
    };
    // A contract that does not exist (the attachment row refuses), and a history that cannot be
    // written after the attachment row went in (the whole transaction rolls back).
    const Caso casos[] = {
        {"contrato inexistente", [] {}, 999999},
        {"histórico recusado", [this] { con().execRaw("DROP TABLE qrvHistorico"); }, contrato},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();
        dialogos->limpa();
        abre(caso.idContrato);
        preenche("RG", "Ana", "Documento", "02/01/2025", foto);
        c<QPushButton>("btnGravar")->click();
        EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Erro ao Salvar os dados do Anexo no Servidor!"))
            << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(contagem("qrvAnexoContrato"), 0);
        EXPECT_TRUE(objetos().isEmpty()) << objetos().join(", ").toStdString();
    }
}

TEST_F(ChecagensDoAnexo, WithoutAttachmentTypesTheClerkIsToldWhereToRegisterThem) {
    // Removes the types SetUp inserted, before the window is built, so its list has none to offer.
    qrv::db::Query apaga(con());
    apaga.setSql("DELETE FROM qrvTipoAnexo");
    apaga.exec();
    janela = std::make_unique<TfrmAnexarArquivo>();
    janela->idContrato = contrato;
    janela->show();
    QApplication::setActiveWindow(janela.get());
    controle<QLineEdit>(*janela, "edtFuncionario")->setText("Ana");
    dialogos->limpa();
    controle<QPushButton>(*janela, "btnGravar")->click();
    // Neither date nor file was filled in, yet this message is the one shown, in place of the
    // usual "Informe o Tipo de Anexo".
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não há tipo de anexo cadastrado. Cadastre os tipos em Cadastro > "
                                          "Administrativo > Tipo Anexo.");
    EXPECT_EQ(contagem("qrvAnexoContrato"), 0);
}
