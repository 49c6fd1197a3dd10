// The pre-sale attendance: the list of requests of the branches the user sees, the attendance with
// its clock and activation, and the download of the request's files from an HTTPS double.
#include "FerramentasDeTeste.h"
#include "contracts/DownloadDaPreVenda.h"
#include "contracts/ufrmSolicitacaoPreVenda.h"
#include "contracts/ufrmVisualizarArquivosPreVenda.h"
#include "net/ServidorHttps.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <mutex>

namespace {

// The fixtures build a small database of requests around a fixed clock, and the tests drive the
// real windows over it, reading labels, lists and table rows afterwards. Dialogs are scripted
// through dialogos: the handler or answer is queued first, and the click that follows consumes it.
// DownloadPreVenda adds a local HTTPS server with known files, so that a double click on an
// attachment runs the whole path from table row to saved file. The last test needs no fixture,
// since it calls the function that turns a stored path into an address and a file name.
class PreVenda : public FerramentasDeTeste {
protected:
    void SetUp() override {
        FerramentasDeTeste::SetUp();
        // The clock is fixed before any window opens, because the list's default period,
        // 01/05/2024 to 31/05/2024, follows from it.
        defineAgora(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
        local->idUsuario = usuario;
        // Only `filial` is made visible to the user; `filialSul` gets no row here, which is what
        // keeps request 31 out of the list.
        insere("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:u, :f) RETURNING idFilial", {{"u", usuario}, {"f", filial}});
        vendedor = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES ('Paulo Vendedor') RETURNING idFuncionario", {});
        const int tipoItem = insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Jazigo') RETURNING idTipoItem", {});
        itemJazigo = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Jazigo Perpétuo', :t, 1) RETURNING idItem",
                            {{"t", tipoItem}});
        const int helena = pessoaFisica("Helena Prado", "11144477735");
        const int igor = pessoaFisica("Igor Nunes", "52998224725");
        // Helena's request with two sales; Igor's of a branch the user does not see; one outside May.
        preVenda = preContrato(30, helena, filial, "2024-05-10");
        // The two sales differ on purpose: the first has a seller and invoices of 1000 + 500, the
        // second no seller and one of 300, so a mix-up between them shows in the labels.
        venda1 = vendaDe(preVenda, 901, vendedor, {"1000.00", "500.00"});
        venda2 = vendaDe(preVenda, 902, {}, {"300.00"});
        // vendaDe() always writes the visible branch on the sale, so this request can be hidden
        // only through the branch of its contract.
        vendaDe(preContrato(31, igor, filialSul, "2024-05-11"), 903, {}, {});
        // 30 April lies one day before the default period; the list test moves the start back to
        // bring this row in.
        vendaDe(preContrato(32, helena, filial, "2024-04-30"), 904, {}, {});
    }

    int preContrato(int codigo, int pessoa, int idFilial, const char* data) {
        const int c = contratoSimples(codigo, pessoa, 6, idFilial);
        // The UPDATE ends in RETURNING because insere() hands back the id that the statement
        // returns.
        insere("UPDATE qrvContrato SET dtAquisicaoJazigo = :d, nnEndereco = '7', nnDiaVencimento = 10 WHERE idContrato = :c "
               "RETURNING idContrato",
               {{"d", QString(data) + " 00:00:00"}, {"c", c}});
        return c;
    }
    // `funcionario` is a QVariant so that {} can store NULL for a sale without a seller; an empty
    // `faturas` simply creates no invoices.
    int vendaDe(int idContrato, int codigo, const QVariant& funcionario, std::initializer_list<const char*> faturas) {
        const int v = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idFilial, idFuncionario, idStatus) "
                             "VALUES (:c, :ct, :f, :fu, 6) RETURNING idVenda",
                             {{"c", codigo}, {"ct", idContrato}, {"f", filial}, {"fu", funcionario}});
        insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", v}, {"i", itemJazigo}});
        // Each amount becomes an invoice of its own plus a link row to the sale, so the total on
        // screen has to be summed over the links.
        for (const char* valorDaFatura : faturas) {
            const int f = insere("INSERT INTO cntFatura (vlFatura, dtVencimento, idTipoFatura) VALUES (:v, '2024-06-10 00:00:00', 11) "
                                 "RETURNING idFatura",
                                 {{"v", valorDaFatura}});
            insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", f}, {"v", v}});
        }
        return v;
    }
    // The labels are named "dbt" plus the column, so "cdCPF" reads the label dbtcdCPF.
    QString rotulo(QWidget& j, const char* coluna) { return ctl<QLabel>(j, QString("dbt") + coluna)->text(); }

    // Ids filled in by SetUp(); they differ from run to run as the database assigns them, so tests
    // compare with these and not with literals.
    int vendedor = 0, itemJazigo = 0, preVenda = 0, venda1 = 0, venda2 = 0;
};

}  // namespace

TEST_F(PreVenda, TheRequestsOfTheVisibleBranchesAreListedOncePerSale) {
    TfrmSolicitacaoPreVenda j;
    j.show();
    EXPECT_EQ(j.edtDtInicio->text(), "01/05/2024");
    EXPECT_EQ(j.edtDtFim->text(), "31/05/2024");
    EXPECT_EQ(j.cbbFilial->itemText(0), "-- TODAS AS FILIAIS--");
    // Two entries: the "all branches" line and the single branch made visible in SetUp().
    EXPECT_EQ(j.cbbFilial->count(), 2);
    // One contract gives two rows because it has two sales. The last cell is the sale's id, and
    // the seller's cell stays empty for the second sale.
    EXPECT_EQ(linhas(j.LSV), (QStringList{QString("10/05/2024|30|Helena Prado|CEMITÉRIO NORTE|Paulo Vendedor|%1").arg(venda1),
                                          QString("10/05/2024|30|Helena Prado|CEMITÉRIO NORTE||%1").arg(venda2)}));

    // Moving the start to April adds only request 32, making 3 rows, and it comes first because
    // the rows are in date order. Request 31 stays hidden whatever the period.
    j.edtDtInicio->setText("01/04/2024");
    j.btnAtualizar->click();
    EXPECT_EQ(j.LSV->topLevelItemCount(), 3);
    EXPECT_TRUE(j.LSV->topLevelItem(0)->text(0) == "30/04/2024");

    // 31 February has the right shape but is no real date, so this checks the calendar and not
    // just the format.
    j.edtDtFim->setText("31/02/2024");
    j.btnAtualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada Final é inválida!");
    // The end date is still invalid here, yet the message names the start date: the start is
    // checked first.
    j.edtDtInicio->setText("");
    j.btnAtualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada Inicial é inválida!");

    j.LSV->clearSelection();
    j.btnAtender->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha um Contrato Pra validar as Informações!");
}

TEST_F(PreVenda, TheAttendanceShowsTheRequestAndActivatesIt) {
    TfrmSolicitacaoPreVenda lista;
    lista.show();
    // Row 1 is the second sale, so the attendance must open on the sale chosen and not on the
    // contract's first one.
    lista.LSV->setCurrentItem(lista.LSV->topLevelItem(1));
    // The handler runs inside the click on btnAtender further down, in place of the user. What it
    // returns is the modal result that the list window receives.
    dialogos->aoAbrirModal([this](QDialog& d) {
        auto& a = dynamic_cast<TfrmVisualizarArquivosPreVenda&>(d);
        a.show();
        EXPECT_EQ(a.idContrato, preVenda);
        EXPECT_EQ(a.idVenda, venda2);
        EXPECT_EQ(rotulo(a, "cdContrato"), "30");
        EXPECT_EQ(rotulo(a, "cdVenda"), "902");  // the sale attended comes first
        EXPECT_EQ(rotulo(a, "dtVenda"), "10/05/2024");
        EXPECT_EQ(rotulo(a, "nmPessoa"), "Helena Prado");
        // The CPF is stored as bare digits, 11144477735, and gets its punctuation only for
        // display.
        EXPECT_EQ(rotulo(a, "cdCPF"), "111.444.777-35");
        EXPECT_EQ(rotulo(a, "cdJazigo"), "Não Definido");
        // Only the invoices of the attended sale count: 300, not the 1800 of the whole contract.
        EXPECT_EQ(rotulo(a, "Parcelamento"), "R$ 300,00");
        EXPECT_EQ(rotulo(a, "nmItem"), "Jazigo Perpétuo");
        EXPECT_EQ(rotulo(a, "nmLogradouro"), "Rua das Flores");
        EXPECT_EQ(a.pgcDados->currentIndex(), 0);

        // The clock advances a second at each tick.
        EXPECT_EQ(a.lblTempo->text(), "00:00:00");
        EXPECT_TRUE(a.Timer1->isActive());
        EXPECT_EQ(a.Timer1->interval(), 1000);
        // The tick handler is called directly so that the test does not wait a minute: 61 ticks
        // are 60 + 1 seconds, shown as 00:01:01.
        for (int i = 0; i < 61; ++i) a.Timer1Timer();
        EXPECT_EQ(a.lblTempo->text(), "00:01:01");

        // The answer must be queued before the click, because the confirmation is asked while
        // click() is still running.
        dialogos->responde(qrv::ui::Resposta::Sim);
        a.btnAtiva->click();
        return a.result();
    });
    lista.btnAtender->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Contrato ATIVADO com Sucesso!");
    EXPECT_EQ(doContrato("idStatus", preVenda).toInt(), 2);
    EXPECT_EQ(valor("SELECT idStatus FROM qrvVenda WHERE idVenda = :v", {{"v", venda2}}).toInt(), 2);
    // The other sale keeps status 6, but both rows disappear from the list below, so the list goes
    // by the status of the contract.
    EXPECT_EQ(valor("SELECT idStatus FROM qrvVenda WHERE idVenda = :v", {{"v", venda1}}).toInt(), 6);
    // The activated contract leaves the list.
    EXPECT_EQ(lista.LSV->topLevelItemCount(), 0);
}

// Here the window is opened without the list, so the test sets both ids itself before show(). The
// contract is then changed behind the open window to make the activation fail.
TEST_F(PreVenda, ARefusedActivationLeavesTheWindowOpenWithoutAWord) {
    TfrmVisualizarArquivosPreVenda a;
    a.idContrato = preVenda;
    a.idVenda = venda1;
    a.show();
    EXPECT_EQ(rotulo(a, "Parcelamento"), "R$ 1.500,00");
    EXPECT_EQ(rotulo(a, "nmFuncionario"), "Paulo Vendedor");
    // Another clerk activated it meanwhile.
    insere("UPDATE qrvContrato SET idStatus = 2 WHERE idContrato = :c RETURNING idContrato", {{"c", preVenda}});
    // Clearing first makes the message count below cover this one click.
    dialogos->limpa();
    dialogos->responde(qrv::ui::Resposta::Sim);
    a.btnAtiva->click();
    // The question itself is recorded as a message, so exactly one entry means that neither a
    // success nor an error text followed it.
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Deseja Realmente ATIVAR este Contrato?");
    EXPECT_TRUE(a.isVisible());
    EXPECT_NE(a.result(), qrv::ui::mrOk);
    // "Não" does nothing at all.
    insere("UPDATE qrvContrato SET idStatus = 6 WHERE idContrato = :c RETURNING idContrato", {{"c", preVenda}});
    // The contract was put back to status 6 just before, so an activation would be possible again
    // and only the answer can be what prevents it.
    dialogos->responde(qrv::ui::Resposta::Nao);
    a.btnAtiva->click();
    EXPECT_EQ(doContrato("idStatus", preVenda).toInt(), 6);
}

// ---- Downloads ----------------------------------------------------------------------------------

namespace {

class DownloadPreVenda : public PreVenda {
protected:
    void SetUp() override {
        PreVenda::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so the derived
        // one has to stop by itself.
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        servidor = std::make_unique<ServidorHttps>();
        ASSERT_TRUE(servidor->valido());
        // The captured name arrives decoded, with blanks, and is the key into `arquivos`;
        // req.target keeps the raw form, which is what the encoding check needs.
        servidor->rotas().Get("/site/ArquivosAnexados/Quorvanel/PreVenda/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The handler runs on a server thread, so the push is locked. The inner block ends
                // the lock before the slow answer starts to sleep.
                std::lock_guard<std::mutex> trava(mutex);
                pedidos.push_back(req.target);
            }
            // The 2500 ms pause outlasts the TempoLimite of 1000 set below, so this file always
            // runs into the client's limit.
            if (req.matches[1] == "lento.pdf") std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            const auto it = arquivos.find(req.matches[1]);
            if (it == arquivos.end()) res.status = 404;
            else res.set_content(it->second, "application/octet-stream");
        });
        // This route lies outside /site but on the same server, for the case of an attachment
        // stored as a full address.
        servidor->rotas().Get("/outra/foto", [](const httplib::Request&, httplib::Response& res) { res.set_content("JPEG", "image/jpeg"); });
        ASSERT_GT(servidor->inicia(), 0);
        // The site's address can be published only once the server has started, as the line above
        // ensures.
        qputenv("QRV_SITE_DO_GRUPO", (servidor->endereco() + "/site").toUtf8());
        qputenv("QRV_REDE_CA", dubles::variavel("QRV_TESTE_CA").toUtf8());
        local->Ini->writeInteger("Rede", "TempoLimite", 1000);
        arquivos["Foto da Frente.jpg"] = "JPEG-frente";
        arquivos["lento.pdf"] = "%PDF-lento";
        // The order matters, as tests address these files by row: 0 is served, 1 has no content
        // and gives 404, 2 is slow, 3 is a full address on this server, 4 is on another host, 5
        // climbs out of the folder.
        for (const QString& c : {QString("Foto da Frente.jpg"), QString("sumiu.pdf"), QString("lento.pdf"),
                                 servidor->endereco() + "/outra/foto", QString("https://192.0.2.1/foto.jpg"),
                                 QString("../../segredo.txt")})
            insere("INSERT INTO qrvArquivoContrato (idContrato, dsCaminho) VALUES (:c, :p) RETURNING idArquivoContrato",
                   {{"c", preVenda}, {"p", c}});
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override {
        // The server goes first because its handlers use members of this fixture; the variables
        // are then unset so that later tests in the same process do not inherit them.
        servidor.reset();
        qunsetenv("QRV_SITE_DO_GRUPO");
        qunsetenv("QRV_REDE_CA");
        PreVenda::TearDown();
    }

    // Double-clicks the file in row `linha` and chooses the test's folder.
    void baixa(TfrmVisualizarArquivosPreVenda& a, int linha) {
        // The handler is queued before the double click is emitted, since the folder dialog opens
        // while the signal is being handled.
        dialogos->aoAbrirModal([this](QDialog& d) {
            auto& f = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(f.windowTitle(), "Selecione uma pasta para baixar os arquivos:");
            f.setDirectory(pasta.path());
            f.selectFile(pasta.path());
            return qrv::ui::mrOk;
        });
        QTreeWidgetItem* item = a.lvAnexos->topLevelItem(linha);
        a.lvAnexos->setCurrentItem(item);
        emit a.lvAnexos->itemDoubleClicked(item, 0);
    }
    // Lists every visible file directly in the folder, so a partial file left by a failed download
    // would show up as an extra name.
    QStringList gravados() const { return QDir(pasta.path()).entryList(QDir::Files); }

    // Declared before the containers its handlers use, it would be destroyed after them if left to
    // the destructor; TearDown() resets it earlier.
    std::unique_ptr<ServidorHttps> servidor;
    std::mutex mutex;
    std::map<std::string, std::string> arquivos;
    // Raw request targets in order of arrival; the size tells whether a request was made at all.
    std::vector<std::string> pedidos;
};

}  // namespace

TEST_F(DownloadPreVenda, AFileIsSavedWholeInTheChosenFolderOrTheReasonIsShown) {
    TfrmVisualizarArquivosPreVenda a;
    a.idContrato = preVenda;
    a.idVenda = venda1;
    a.show();
    ASSERT_EQ(a.lvAnexos->topLevelItemCount(), 6);
    EXPECT_EQ(a.lvAnexos->topLevelItem(0)->text(0), "Foto da Frente.jpg");

    // A path with blanks travels with %20 and is saved under its own name, made safe.
    baixa(a, 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Download Concluído!");
    ASSERT_FALSE(pedidos.empty());
    // The same request is seen from both sides: %20 on the wire, while the server still found the
    // file under its name with blanks.
    EXPECT_EQ(pedidos.back(), "/site/ArquivosAnexados/Quorvanel/PreVenda/Foto%20da%20Frente.jpg");
    EXPECT_EQ(gravados(), QStringList{"Foto_da_Frente.jpg"});
    QFile salvo(pasta.filePath("Foto_da_Frente.jpg"));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvo.readAll(), "JPEG-frente");

    // `linha` is the row in the attachment list. `inicio` is only the start of the message, so a
    // row can leave out the part of the text that it does not pin down.
    struct Falha {
        int linha;
        const char* inicio;
    };
    // Row 3 is missing here because it succeeds; it is tried after the loop, when the folder no
    // longer has to hold just one file.
    const Falha falhas[] = {
        {1, "Erro: ErroDeDownload | Mensagem: O servidor não entregou o arquivo (HTTP 404)."},
        {2, "Erro: ErroDeDownload | Mensagem: "},  // slower than the time limit
        {4, "Erro: EnderecoNaoPermitido | Mensagem: O arquivo não está no servidor de anexos configurado"},
        {5, "Erro: EnderecoNaoPermitido | Mensagem: "},
    };
    for (const Falha& f : falhas) {
        dialogos->limpa();
        baixa(a, f.linha);
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << f.linha;
        EXPECT_TRUE(dialogos->ultimaMensagem().startsWith(QString::fromUtf8(f.inicio))) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        // The folder still holds only the first download, so none of the failures, including the
        // one cut off by the time limit, leaves a file behind.
        EXPECT_EQ(gravados(), QStringList{"Foto_da_Frente.jpg"}) << f.linha;
    }
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("../segredo.txt")));

    // A full address on the same server is saved under the server's date and time.
    baixa(a, 3);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Download Concluído!");
    // The name is the fixed clock written as yyMMddHHmmsszzz: 20/05/2024 09:30:00.000 gives
    // 240520093000000.
    EXPECT_TRUE(gravados().contains("240520093000000.jpg")) << gravados().join(",").toStdString();

    // No row chosen, or the folder dialog cancelled: nothing is fetched.
    const size_t antes = pedidos.size();
    a.lvAnexos->clearSelection();
    emit a.lvAnexos->itemDoubleClicked(nullptr, 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha o Arquivo que Deseja Fazer o Download!");
    dialogos->aoAbrirModal([](QDialog&) { return qrv::ui::mrCancel; });
    a.lvAnexos->setCurrentItem(a.lvAnexos->topLevelItem(0));
    emit a.lvAnexos->itemDoubleClicked(a.lvAnexos->topLevelItem(0), 0);
    EXPECT_EQ(pedidos.size(), antes);
}

TEST(DestinoDoDownload, OnlyHttpsAddressesOfTheConfiguredSiteAreAccepted) {
    using qrv::contratos::DestinoDoDownload;
    // The explicit port matters: an https address without one means port 443, so the same host
    // then counts as a different server.
    const QString site = "https://anexos.grupo.com.br:8443";
    // The time is a parameter, so the generated name can be checked to the millisecond:
    // 09:30:15.123 ends in 093015123.
    const QDateTime agora(QDate(2024, 5, 20), QTime(9, 30, 15, 123));
    struct Caso {
        const char* caminho;
        const char* endereco;  // empty: refused
        const char* arquivo;
    };
    // Relative paths are trimmed and keep subfolders and blanks in the address, but only the last
    // part names the file, with "_" for blanks. Full addresses get a time-based name ending in
    // .jpg, even for y.png. The plain http case has "https" in its path, so looking for that word
    // anywhere would not be enough.
    const Caso casos[] = {
        {" Foto 1.jpg ", "https://anexos.grupo.com.br:8443/ArquivosAnexados/Quorvanel/PreVenda/Foto 1.jpg", "Foto_1.jpg"},
        {"2024/rg.pdf", "https://anexos.grupo.com.br:8443/ArquivosAnexados/Quorvanel/PreVenda/2024/rg.pdf", "rg.pdf"},
        {"https://anexos.grupo.com.br:8443/x/y.png", "https://anexos.grupo.com.br:8443/x/y.png", "240520093015123.jpg"},
        {"https://outro.com.br/y.png", "", ""},
        {"https://anexos.grupo.com.br/y.png", "", ""},  // another port
        {"https://user@anexos.grupo.com.br:8443/y.png", "", ""},
        {"http://anexos.grupo.com.br:8443/https.png", "", ""},
        {"../fora.txt", "", ""},
        {"c:\\fora.txt", "", ""},
    };
    for (const Caso& c : casos) {
        if (*c.endereco == '\0') {
            // A refusal is an exception, not an empty result, so the caller never receives a
            // destination it could use by mistake.
            EXPECT_THROW(DestinoDoDownload(site, c.caminho, "/tmp/pasta", agora), qrv::contratos::FalhaNoDownload) << c.caminho;
            continue;
        }
        const auto d = DestinoDoDownload(site, c.caminho, "/tmp/pasta", agora);
        EXPECT_EQ(d.endereco, c.endereco);
        EXPECT_EQ(d.arquivo, QString("/tmp/pasta/") + c.arquivo);
    }
}
