// The contract register's satellite pages: attorneys with at most one substitute, plots lent and
// returned, notes and collection notes, and attachments listed, viewed and removed from the storage.
#include "CadastroDeContratoTeste.h"
#include "app/anexos/AnexoDeContrato.h"
#include "contracts/ChavesDoContrato.h"
#include "contracts/ufrmHistoricoContrato.h"
#include "app/anexos/ufrmVerArquivosNaNuvem.h"
#include "net/Dubles.h"
#include "registers/ufrmCadProcurador.h"

#include <QInputDialog>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>

using qrv::ui::Resposta;

namespace {

// Each test starts with a contract window open on a freshly created contract, shows one page of it
// and works that page through its buttons, found by object name. Modal windows are answered by
// handlers queued beforehand, and results are checked in the list, in the tables and in the
// contract's history. The derived fixture for attachments also sets up an object storage bucket,
// because there a change touches both a row and a stored object. The order of those two steps is
// what its failure tests pin down.
class SatelitesDoContrato : public CadastroDeContratoTeste {
protected:
    void SetUp() override {
        CadastroDeContratoTeste::SetUp();
        if (HasFatalFailure()) return;
        // The right is granted before the window opens, because the buttons are enabled or
        // disabled according to the rights held at that moment.
        local->Permissoes << "23315";  // "Excluir" of the attachments
        janela = abre();
        contrato = novoContrato(*janela, "Ana Souza", "101");
        ASSERT_GT(contrato, 0);
        // Creating the contract may leave messages of its own; dropping them lets the tests look
        // only at what they cause.
        dialogos->limpa();
    }

    // Shows the page as the user does; the page refills its list.
    QTreeWidget* pagina(const char* nome, const char* lista) {
        // The page is switched as a user would do it, because the switch is what fills the list;
        // rows written straight to the tables must therefore exist before this call.
        janela->pgcDados->setCurrentWidget(janela->findChild<QWidget*>(QLatin1String(nome)));
        return ctl<QTreeWidget>(*janela, lista);
    }
    // click() does nothing on a disabled button, so a missing right shows up as a missing effect
    // and not as an error.
    void clica(const char* botao) { ctl<QAbstractButton>(*janela, botao)->click(); }
    // The texts come in display order, so comparing with a list checks the sorting and the number
    // of rows too.
    static QStringList coluna(const QTreeWidget* l, int c) {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(c);
        return r;
    }
    // Without a match the current row stays as it was, and with several the last one wins, so the
    // names used in a test should be unique.
    static void seleciona(QTreeWidget* l, const QString& texto) {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == texto) l->setCurrentItem(l->topLevelItem(i));
    }
    int procurador(const QString& nome) {
        // The RG is stored with blanks around it so that the list can be seen to trim it to "123".
        // All attorneys share one CPF, so tests tell them apart by name.
        return insere("INSERT INTO qrvProcurador (nmProcurador, cdCPFProcurador, cdRGProcurador) VALUES (:n, '11144477735', "
                      "' 123 ') RETURNING idProcurador", {{"n", nome}});
    }
    // The attorney dialog answered with a registered attorney.
    void escolheProcurador(int id, const QString& nome, QString* titulo = nullptr) {
        // `id` and `nome` are copied, as the handler runs later, inside a click. `titulo` is only
        // a pointer, so the caller's string must still exist at that time.
        dialogos->aoAbrirModal([id, nome, titulo](QDialog& d) {
            auto& p = dynamic_cast<TfrmCadProcurador&>(d);
            if (titulo) *titulo = p.windowTitle() + "|" + p.lbltitulo->text();
            // The dialog's own search is skipped: the handler sets the id and name that the
            // contract window picks up once the dialog is accepted.
            p.idProcurador = id;
            p.EdtNmPessoa->setText(nome);
            return int(QDialog::Accepted);
        });
    }
    // The note's input box answered with `texto`.
    void digita(const QString& texto, QString* titulo = nullptr) {
        // Works like escolheProcurador(): call it before the click that opens the input box, once
        // for each box expected.
        dialogos->aoAbrirModal([texto, titulo](QDialog& d) {
            auto& caixa = dynamic_cast<QInputDialog&>(d);
            if (titulo) *titulo = caixa.windowTitle() + "|" + caixa.labelText();
            caixa.setTextValue(texto);
            return int(QDialog::Accepted);
        });
    }
    QStringList historicoSemUsuario() {
        QStringList r;
        // Keeps the first two fields of each row, such as "U|Inclusao de Procurador: Carlos Lima",
        // and cuts the rest, which holds the user.
        for (const QString& l : historico(contrato)) r << l.section('|', 0, 1);
        return r.mid(1);  // without the new contract's row
    }

    std::unique_ptr<TfrmCadContrato> janela;
    // Id of the contract made in SetUp(); its displayed number, cdContrato, is a different value.
    int contrato = 0;
};

TEST_F(SatelitesDoContrato, AttorneysKeepAtMostOneSubstitute) {
    const int carlos = procurador("Carlos Lima"), bruna = procurador("Bruna Alves"), davi = procurador("Davi Rocha");
    QTreeWidget* lista = pagina("TabSheet1", "lsvProcurador");
    EXPECT_EQ(lista->topLevelItemCount(), 0);

    escolheProcurador(carlos, "Carlos Lima");
    clica("btnAddProcurador");
    QString titulo;
    // Davi comes after Carlos by name, so his first place in the list below can only come from
    // being the substitute.
    escolheProcurador(davi, "Davi Rocha", &titulo);
    clica("btnSubstituto");
    EXPECT_EQ(titulo, "Cadastro de Substituto Contrato|Dados do Substituto____________________________________________"
                      "____________");
    // The substitute first, then by name; RG trimmed.
    EXPECT_EQ(coluna(lista, 0), (QStringList{"Davi Rocha", "Carlos Lima"}));
    EXPECT_EQ(coluna(lista, 3), (QStringList{"SIM", "NÃO"}));
    EXPECT_EQ(coluna(lista, 2), (QStringList{"123", "123"}));

    // A second substitute is refused before the dialog opens.
    clica("btnSubstituto");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Contrato Já possui um Substituto Cadastrado!");
    // No handler was queued for this click, and none is left over from the earlier ones, so the
    // refusal came without opening the attorney dialog.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    // Even past the window, the procedure refuses it and nothing is written.
    lista->clear();
    // With the list emptied, the window no longer sees the substitute and lets the dialog open, so
    // the request reaches the procedure and its own check.
    escolheProcurador(bruna, "Bruna Alves");
    clica("btnSubstituto");
    EXPECT_EQ(dialogos->ultimaMensagem(), "erro ao Incluir Procurador no Contrato");
    // Two rows again: the list was reloaded from the database after the refusal, and Bruna is not
    // in it.
    EXPECT_EQ(lista->topLevelItemCount(), 2);

    // Removal: without a row, then answered "Não", then "Sim".
    lista->setCurrentItem(nullptr);
    // In Qt the current item and the selection are separate states, so both are cleared to get a
    // list with no row chosen.
    lista->clearSelection();
    clica("btnRemoverProcurador");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione o Procurador que Deseja remover!");
    seleciona(lista, "Davi Rocha");
    dialogos->responde(Resposta::Nao);
    clica("btnRemoverProcurador");
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    seleciona(lista, "Davi Rocha");
    // The answer is queued per question, so the "Não" given before does not carry over to this
    // removal.
    dialogos->responde(Resposta::Sim);
    clica("btnRemoverProcurador");
    EXPECT_EQ(coluna(lista, 0), QStringList{"Carlos Lima"});

    // A substitute can be added once the first is gone.
    escolheProcurador(bruna, "Bruna Alves");
    clica("btnSubstituto");
    EXPECT_EQ(coluna(lista, 0), (QStringList{"Bruna Alves", "Carlos Lima"}));
    // Four entries for the four changes that took effect; the two refused substitutes and the
    // removal answered "Não" leave no trace in the history.
    EXPECT_EQ(historicoSemUsuario(),
              (QStringList{"U|Inclusao de Procurador: Carlos Lima", "U|Inclusao de Procurador: Davi Rocha",
                           "U|Remoção de Procurador: Davi Rocha", "U|Inclusao de Procurador: Bruna Alves"}));
}

TEST_F(SatelitesDoContrato, APlotIsLentAndReturned) {
    QTreeWidget* lista = pagina("tsAluguel", "lsvJazigoAlugado");
    // This handler plays the finder for real: it types the code, searches with Enter and presses
    // OK, then passes on the result that the button set.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& l = dynamic_cast<TfrmLocalizaJazigo&>(d);
        // While a plot is being lent the user cannot change the place to search in.
        EXPECT_FALSE(l.cbbLocal->isEnabled());
        l.EdtTextoLocaliza->setText("102");
        teclaEnter(l.EdtTextoLocaliza);
        l.btnOk->click();
        return l.result();
    });
    clica("btnAdicionarAlug");
    EXPECT_EQ(dialogos->ultimaMensagem(), "registro Salvo com Sucesso");
    EXPECT_EQ(coluna(lista, 0), QStringList{"102"});
    EXPECT_EQ(coluna(lista, 3), QStringList{"Jazigo Duplo"});
    EXPECT_FALSE(lista->topLevelItem(0)->text(4).isEmpty());
    // Lending writes the contract's id on the plot itself, besides the loan row, so a lent plot no
    // longer counts as free.
    EXPECT_EQ(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo2}}).toInt(), contrato);

    lista->clearSelection();
    lista->setCurrentItem(nullptr);
    clica("btnRemovAlug");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione o Item que deseja remover do Contrato");
    lista->setCurrentItem(lista->topLevelItem(0));
    dialogos->responde(Resposta::Sim);
    clica("btnRemovAlug");
    EXPECT_EQ(dialogos->ultimaMensagem(), "registro removido com Sucesso");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    // The return has to undo both parts: the plot's link goes back to NULL and the loan row
    // disappears.
    EXPECT_TRUE(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo2}}).isNull());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvJazigoAlugado").toInt(), 0);
    EXPECT_EQ(historicoSemUsuario(),
              (QStringList{"U|INCLUSÃO DE ALUGUEL JAZIGO/GAVETA", "U|REMOÇÃO DE ALUGUEL JAZIGO/GAVETA"}));
}

TEST_F(SatelitesDoContrato, ThePlotOfTheContractCannotBeLentAgain) {
    pagina("tsAluguel", "lsvJazigoAlugado");
    // The finder lists only free plots; the procedure re-checks it.
    qrv::db::StoredProc sp(con(), "SPUqrvJazigo_contrato_Alugado");
    // The procedure is called directly because the window would never offer this plot, which
    // already belongs to the contract.
    sp.setValue("@idJazigo", jazigo1);
    sp.setValue("@idContrato", contrato);
    sp.setValue("@flAluguel", true);
    EXPECT_THROW(sp.execProc(), std::exception);
    // Only the flag changes; the plot and the contract set above stay bound for the second call.
    sp.setValue("@flAluguel", false);
    EXPECT_THROW(sp.execProc(), std::exception);  // its own plot is not on loan: not returned
    // After both refusals the plot still belongs to its contract, so a failed return does not
    // detach a plot that was never on loan.
    EXPECT_EQ(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).toInt(), contrato);
}

TEST_F(SatelitesDoContrato, NotesNeedTwentyCharactersAndDeletionAsks) {
    QTreeWidget* lista = pagina("TabSheet3", "lsvObservacoes");
    QString titulo;
    // The text has 19 characters (8 + 1 + 10), one short of the minimum.
    digita("Dezenove caracteres", &titulo);
    clica("btnIncluiObs");
    EXPECT_EQ(titulo, "Observação!|Informa a Observação a ser Incluída no Contrato!");
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Justificativa é Obrigatória! E deve conter pelo Menos 20 Caracteres");
    // The refusal comes before anything is written, so the table is still empty.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvMensagemContrato").toInt(), 0);

    // Exactly 20 characters (5 + 1 + 10 + 1 + 3), so the limit itself is accepted.
    digita("Vinte caracteres ok.");
    clica("btnIncluiObs");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Observação Incluída com Sucesso!");
    digita("Cliente prometeu pagar na sexta", &titulo);
    clica("btnCobranca");
    EXPECT_EQ(titulo, "HISTÓRICO DE COBRANÇA!|Informa a Mensagem a ser Incluída no Contrato!");
    // Newest first, with the type's name.
    EXPECT_EQ(coluna(lista, 3), (QStringList{"Cliente prometeu pagar na sexta", "Vinte caracteres ok."}));
    // Both buttons write to the same table and share this list; the type stored with the row is
    // what tells the two kinds apart.
    EXPECT_EQ(coluna(lista, 2), (QStringList{"Histórico de Cobrança", "Observação"}));
    EXPECT_EQ(lista->topLevelItem(0)->text(0).size(), 16);  // dd/mm/yyyy hh:mm
    // The collection note is the one with type 2, and it records the user who was logged in.
    EXPECT_EQ(valor("SELECT idUsuario FROM qrvMensagemContrato WHERE idTipoMensagem = 2").toInt(), usuario);

    lista->clearSelection();
    lista->setCurrentItem(nullptr);
    clica("btnExcluiObs");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione a Observação que deseja excluir!");
    lista->setCurrentItem(lista->topLevelItem(0));
    dialogos->responde(Resposta::Nao);
    clica("btnExcluiObs");
    // "Não" is the default button, so pressing Enter without reading does not delete the note.
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    lista->setCurrentItem(lista->topLevelItem(0));
    dialogos->responde(Resposta::Sim);
    clica("btnExcluiObs");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Observação Excluída com Sucesso!");
    EXPECT_EQ(coluna(lista, 3), QStringList{"Vinte caracteres ok."});
}

TEST_F(SatelitesDoContrato, TheDeceasedHistoryListsEventsOfOtherContractsToo) {
    using namespace qrv::contratos;
    const int inumacao = insere("INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento) VALUES (1, 'Inumação') "
                                "RETURNING idTipoEvento", {});
    // The type is stored under the constant the program itself uses, because the code recognises
    // an exhumation by this id and not by its name.
    const int exumacao = insere("INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento) VALUES (:t, 'Exumação') "
                                "RETURNING idTipoEvento", {{"t", kTipoEventoExumacao}});
    const int g = insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES ('G1', :j) RETURNING idGaveta", {{"j", jazigo1}});
    const int jose = insere("INSERT INTO qrvFalecido (nmFalecido) VALUES ('José Lima') RETURNING idFalecido", {});
    const int ana = insere("INSERT INTO qrvFalecido (nmFalecido) VALUES ('Ana Beatriz') RETURNING idFalecido", {});
    // A bare contract with only a number is enough, as it serves just to own the second event.
    const int outro = insere("INSERT INTO qrvContrato (cdContrato) VALUES (9090) RETURNING idContrato", {});
    // `origem` is a QVariant so that {} stores NULL for events that come from no other contract.
    const auto evento = [&](int c, int t, const char* d, int f, const QVariant& origem) {
        insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido, idContratoOrigem) "
               "VALUES (:c, :t, :d, :g, :f, :o) RETURNING idEvento",
               {{"c", c}, {"t", t}, {"d", d}, {"g", g}, {"f", f}, {"o", origem}});
    };
    evento(contrato, inumacao, "2020-03-01", jose, {});
    // This event belongs to the other contract and names the tested one only as its origin, yet it
    // must appear in José's history.
    evento(outro, exumacao, "2024-05-03", jose, contrato);
    evento(contrato, inumacao, "2021-01-01", ana, {});

    pagina("tsHistoFalecido", "lvHistoricoFalecido");
    QComboBox* falecidos = combo(*janela, "cbbFalecido");
    // The prompt plus two people: José is offered once although he has two events, and the names
    // are in alphabetical order.
    ASSERT_EQ(falecidos->count(), 3);
    EXPECT_EQ(falecidos->itemText(0), " -- SELECIONE UM FALECIDO -- ");
    EXPECT_EQ(falecidos->itemText(1), "Ana Beatriz");
    escolhe(falecidos, "José Lima");
    auto* eventos = ctl<QTreeWidget>(*janela, "lvHistoricoFalecido");
    EXPECT_EQ(coluna(eventos, 0), (QStringList{"01/03/2020", "03/05/2024"}));
    // The exhumation row was inserted with nothing that marks it as done, and the list says so
    // next to the type's name.
    EXPECT_EQ(coluna(eventos, 1), (QStringList{"Inumação", "Exumação Não Concluída"}));
    EXPECT_EQ(coluna(eventos, 2).first(), "Cód.: 101 Setor.: S1 Quadra.: Q1");
    EXPECT_EQ(coluna(eventos, 3).first(), "G1");
    // The contract's number is read back from the database because the test did not choose it.
    const QString numero = doContrato("cdContrato", contrato).toString();
    EXPECT_EQ(coluna(eventos, 4), (QStringList{numero, "9090"}));
    // The origin column is empty for the burial, whose origin is NULL, and shows the tested
    // contract's number for the exhumation.
    EXPECT_EQ(coluna(eventos, 5), (QStringList{"", numero}));
    falecidos->setCurrentIndex(0);
    // Qt emits activated() only when the user chooses an entry, so after setCurrentIndex() the
    // test has to emit it by hand.
    emit falecidos->activated(0);
    EXPECT_EQ(eventos->topLevelItemCount(), 0);

    // History menu "Eventos": the contract's events in the history viewer.
    QString aberto;
    // `aberto` stays empty unless the viewer really opens, so the comparison below also proves
    // that the menu item did something.
    dialogos->aoAbrirModal([&aberto](QDialog& d) {
        auto& h = dynamic_cast<TfrmHistoricoContrato&>(d);
        aberto = QString::number(h.idTipo) + "|" + h.lblTitulo->text();
        return int(QDialog::Rejected);
    });
    janela->findChild<QAction*>("HistoricoEventos1")->trigger();
    EXPECT_EQ(aberto, "1|Histórico de Eventos do Contrato");
}

// Attachments against the object-storage double.
class AnexosDoContrato : public SatelitesDoContrato {
protected:
    void SetUp() override {
        SatelitesDoContrato::SetUp();
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        // A random name of eight hexadecimal digits, padded with zeros (42 gives
        // contrato-0000002a), keeps runs from finding each other's objects.
        bucket = QStringLiteral("contrato-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        dubles::configuraArmazenamento(bucket);
        tipo = insere("INSERT INTO qrvTipoAnexo (nmTipoAnexo) VALUES ('RG') RETURNING idTipoAnexo", {});
    }
    void TearDown() override {
        // The storage is cleaned before the base fixture closes what it set up, the reverse of the
        // order in SetUp().
        dubles::limpaArmazenamento();
        SatelitesDoContrato::TearDown();
    }
    // An attachment as the attachment dialog leaves it: the object and its row.
    int anexo(const QString& caminho, const QByteArray& conteudo) {
        // The local file is only a carrier and can be overwritten by each call; the object takes
        // its name from `caminho`.
        QFile f(pasta.filePath("envio"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // Closing flushes the bytes to disk; without it the upload could read an incomplete file.
        f.close();
        // The object's key has the prefix "Quorvanel/" but the row stores the path without it, so
        // the program has to add it whenever it goes to the storage.
        EXPECT_TRUE(local->AWS_S3_EnviarArquivo(bucket, f.fileName(), "Quorvanel/" + caminho));
        return insere("INSERT INTO qrvAnexoContrato (idTipoAnexo, idContrato, dsCaminho, dtAnexo, nmFuncionario) "
                      "VALUES (:t, :c, :d, '2024-05-06 00:00:00', 'Maria') RETURNING idArquivo",
                      {{"t", tipo}, {"c", contrato}, {"d", caminho}});
    }
    QStringList objetos() { return local->AWS_S3_ListarArquivosDoBucket(bucket, "Quorvanel/"); }

    QString bucket;
    int tipo = 0;
    QTemporaryDir pasta;
};

TEST_F(AnexosDoContrato, ListsViewsAndRemovesAnAttachment) {
    // Named as the attachment dialog names it: accents and spaces become "_".
    const QString nome = qrv::anexos::NomeDoAnexo(QDateTime(QDate(2024, 5, 6), QTime(10, 10, 10, 123)),
                                                  "/home/maria/Certidão de óbito.png");
    // The stored name starts with a time stamp and a short code; the list shows only the part
    // after them.
    anexo(nome, QByteArray("PNG bytes"));
    QTreeWidget* lista = pagina("tsAnexos", "lsvAnexos");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), "Certidao_de_obito.png");
    EXPECT_EQ(lista->topLevelItem(0)->text(1), "RG");
    EXPECT_EQ(lista->topLevelItem(0)->text(2), "06/05/2024");

    QAction* visualizar = janela->findChild<QAction*>("Visualizar1");
    ASSERT_TRUE(visualizar);
    lista->clearSelection();
    lista->setCurrentItem(nullptr);
    visualizar->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione o Arquivo que deseja Visualizar");
    lista->setCurrentItem(lista->topLevelItem(0));
    QString visto;
    // The handler has the viewer display its list and then copies the name and the bytes, since
    // the dialog may be gone once the click returns.
    dialogos->aoAbrirModal([&visto](QDialog& d) {
        auto& v = dynamic_cast<TfrmVerArquivosNaNuvem&>(d);
        EXPECT_EQ(v.ListaDeArquivos.size(), 1);
        v.ExibeArquivosDaLista();
        visto = v.ListaDeArquivos.first().arquivo->nmArquivo + "|" +
                QString::fromLatin1(v.ListaDeArquivos.first().arquivo->Conteudo);
        return int(QDialog::Rejected);
    });
    visualizar->trigger();
    // The bytes are in no table, so getting them back here means that they were read from the
    // storage.
    EXPECT_EQ(visto, "Certidao_de_obito.png|PNG bytes");

    lista->setCurrentItem(lista->topLevelItem(0));
    dialogos->responde(Resposta::Nao);
    clica("btnRemoverAnexo");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Deseja mesmo remover o arquivo Certidao_de_obito.png ?");
    EXPECT_EQ(lista->topLevelItemCount(), 1);
    lista->setCurrentItem(lista->topLevelItem(0));
    // "Sim" must clear all three places: the list, the row in the table and the object in the
    // bucket, and it adds one history entry.
    dialogos->responde(Resposta::Sim);
    clica("btnRemoverAnexo");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Arquivo Removido com Sucesso");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvAnexoContrato").toInt(), 0);
    EXPECT_TRUE(objetos().isEmpty());
    // The earlier "Não" left nothing in the history, so the single entry belongs to the removal
    // that took place.
    EXPECT_EQ(historicoSemUsuario(), QStringList{"U|Remoção de Arquivo: Certidao_de_obito.png"});
}

TEST_F(SatelitesDoContrato, RemovingAnAttachmentNeedsItsRight) {
    EXPECT_TRUE(ctl<QWidget>(*janela, "btnRemoverAnexo")->isEnabled());
    // The right is withdrawn after the first window was built, so a second window is needed to see
    // the effect.
    local->Permissoes.removeAll("23315");
    auto outra = abre();
    EXPECT_FALSE(ctl<QWidget>(*outra, "btnRemoverAnexo")->isEnabled());
    // Adding stays possible, so this right governs the removal alone.
    EXPECT_TRUE(ctl<QWidget>(*outra, "btnAdd")->isEnabled());
}

TEST_F(AnexosDoContrato, AStorageRefusalIsReportedAfterTheRowIsGone) {
    anexo("240506101010123-ab12-foto.png", QByteArray("x"));
    QTreeWidget* lista = pagina("tsAnexos", "lsvAnexos");
    lista->setCurrentItem(lista->topLevelItem(0));
    // The storage is switched to a bucket that does not exist after the list is loaded, so the row
    // can still be deleted but the object cannot.
    dubles::configuraArmazenamento(bucket + "-inexistente");
    dialogos->responde(Resposta::Sim);
    clica("btnRemoverAnexo");
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("não confirmou a remoção do arquivo Quorvanel/"))
        << dialogos->ultimaMensagem().toStdString();
    // The row is deleted first and is not restored when the storage refuses, so the message is the
    // only hint that an object may remain.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvAnexoContrato").toInt(), 0);
    EXPECT_EQ(lista->topLevelItemCount(), 0);
}

TEST_F(AnexosDoContrato, ARowThatCannotBeDeletedKeepsTheObject) {
    anexo("240506101010123-ab12-foto.png", QByteArray("x"));
    QTreeWidget* lista = pagina("tsAnexos", "lsvAnexos");
    lista->setCurrentItem(lista->topLevelItem(0));
    // The list still shows the attachment, so the removal starts as usual but finds no row to
    // delete.
    con().execRaw("DELETE FROM qrvAnexoContrato");  // removed elsewhere meanwhile
    dialogos->responde(Resposta::Sim);
    clica("btnRemoverAnexo");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro ao Excluir o Arquivo");
    // The failed row deletion stops the process before the storage is touched: the object is kept
    // and no history entry is written.
    EXPECT_EQ(objetos(), QStringList{"Quorvanel/240506101010123-ab12-foto.png"});
    EXPECT_TRUE(historicoSemUsuario().isEmpty());
}

}  // namespace
