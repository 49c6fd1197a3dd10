// The attorney dialog as the contract and event registers open it (found by CPF, changed, new, a
// changed CPF that must not overwrite the attorney loaded before, refusals said aloud), the lawyer
// register, and the main menu's three new commands.
#include "ItensDeTeste.h"
#include "app/GeralListas.h"
#include "app/frame/MenuPrincipalMapa.h"
#include "app/frame/ufrmPrincipal.h"
#include "platform/db/StoredProc.h"
#include "registers/ufrmCadAdvogadoProcurador.h"
#include "registers/ufrmCadProcurador.h"
#include "support/TeclasDeTeste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

const QString kCpfAna = "52998224725";
const QString kCpfBeto = "11144477735";
const QString kCpfNovo = "39053344705";

class Procuradores : public ItensDeTeste {
protected:
    void SetUp() override {
        ItensDeTeste::SetUp();
        solteiro = insere("INSERT INTO tbgEstadoCivil (dsEstadoCivil) VALUES ('Solteiro') RETURNING idEstadoCivil", {});
        casado = insere("INSERT INTO tbgEstadoCivil (dsEstadoCivil) VALUES ('Casado') RETURNING idEstadoCivil", {});
        advogado = insere("INSERT INTO tbgProfissao (nmProfissao) VALUES ('Advogado') RETURNING idProfissao", {});
        ana = procurador("Ana Lima", kCpfAna, "1234567");
        beto = procurador("Beto Souza", kCpfBeto, "7654321");
    }
    int procurador(const QString& nome, const QString& cpf, const QString& rg) {
        return insere("INSERT INTO qrvProcurador (nmProcurador, cdCPFProcurador, cdRGProcurador, cdFoneProcurador, "
                      "nmLogradouroProcurador, nnLogradouroProcurador, nmBairroProcurador, nmCidadeProcurador, "
                      "nmNacionalidade, idEstadoCivil, idProfissao) "
                      "VALUES (:n, :c, :r, '85999998888', 'Rua A  ', '10', 'Centro', 'Fortaleza', 'brasileira', :e, :p) "
                      "RETURNING idProcurador",
                      {{"n", nome}, {"c", cpf}, {"r", rg}, {"e", casado}, {"p", advogado}});
    }
    QVariant doProcurador(const QString& coluna, int id) {
        return valor("SELECT " + coluna + " FROM qrvProcurador WHERE idProcurador = :id", {{"id", id}});
    }
    int conta() { return valor("SELECT COUNT(*) FROM qrvProcurador").toInt(); }
    // Opens the dialog modally as its openers do, runs `passos` in it and returns the modal result.
    int abreDialogo(TfrmCadProcurador& frm, std::function<void(TfrmCadProcurador&)> passos) {
        dialogos->aoAbrirModal([&frm, passos](QDialog&) {
            passos(frm);
            return frm.result();
        });
        return qrv::ui::dialogos().executaModal(frm);
    }
    void digitaCpf(TfrmCadProcurador& frm, const QString& cpf) {
        frm.EdtCdCPF->setText(cpf);
        teste::enter(frm.EdtCdCPF);
    }

    int solteiro = 0, casado = 0, advogado = 0, ana = 0, beto = 0;
};

}  // namespace

TEST_F(Procuradores, AnAttorneyFoundByCpfIsChangedAndHandedBack) {
    TfrmCadProcurador frm;
    EXPECT_EQ(frm.windowTitle(), "Cadastro de Procurador");
    EXPECT_TRUE(frm.lbltitulo->text().startsWith("Dados do Procurador___"));
    EXPECT_FALSE(frm.EdtNmPessoa->isEnabled());
    EXPECT_FALSE(frm.edtCidadeProc->isEnabled());
    const int r = abreDialogo(frm, [&](TfrmCadProcurador& f) {
        EXPECT_EQ(f.cmbEstadoCivil->itemText(0), "Casado");  // no heading, by name
        digitaCpf(f, kCpfAna);
        EXPECT_EQ(f.idProcurador, ana);
        EXPECT_TRUE(f.EdtNmPessoa->isEnabled());
        EXPECT_EQ(f.EdtNmPessoa->text(), "Ana Lima");
        EXPECT_EQ(f.edtEnderecoProcura->text(), "Rua A");
        EXPECT_EQ(f.medtFoneSMS->text(), "(85)99999-8888");
        EXPECT_EQ(CbbChave(f.cmbEstadoCivil), casado);
        EXPECT_EQ(CbbChave(f.cmbProfissao), advogado);
        EXPECT_EQ(f.focusWidget(), f.EdtNmPessoa);
        f.EdtCdRG->setText(" 999 ");
        f.edtBairroProc->clear();
        f.cmbEstadoCivil->setCurrentIndex(CbbIndiceDoObjeto(f.cmbEstadoCivil, solteiro));
        f.btnGravar->click();
    });
    EXPECT_EQ(r, qrv::ui::mrOk);
    EXPECT_EQ(frm.idProcurador, ana);
    EXPECT_EQ(frm.EdtNmPessoa->text(), "Ana Lima");
    EXPECT_EQ(doProcurador("cdRGProcurador", ana).toString(), "999");
    EXPECT_TRUE(doProcurador("nmBairroProcurador", ana).isNull());
    EXPECT_EQ(doProcurador("idEstadoCivil", ana).toInt(), solteiro);
    EXPECT_EQ(doProcurador("cdCPFProcurador", ana).toString(), kCpfAna);
    EXPECT_EQ(conta(), 2);
}

TEST_F(Procuradores, ANewCpfGivesEmptyFieldsAndAnInsert) {
    TfrmCadProcurador frm;
    const int r = abreDialogo(frm, [&](TfrmCadProcurador& f) {
        digitaCpf(f, kCpfNovo);
        EXPECT_EQ(f.idProcurador, 0);
        EXPECT_TRUE(f.EdtNmPessoa->text().isEmpty());
        EXPECT_TRUE(f.edtCidadeProc->isEnabled());
        f.btnGravar->click();  // no name yet
        EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Nome do Procurador");
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        f.EdtNmPessoa->setText("Carla Dias");
        f.medtFoneSMS->setText("85988887777");
        f.btnGravar->click();
    });
    EXPECT_EQ(r, qrv::ui::mrOk);
    ASSERT_GT(frm.idProcurador, beto);
    EXPECT_EQ(doProcurador("nmProcurador", frm.idProcurador).toString(), "Carla Dias");
    EXPECT_EQ(doProcurador("cdCPFProcurador", frm.idProcurador).toString(), kCpfNovo);
    EXPECT_EQ(doProcurador("cdFoneProcurador", frm.idProcurador).toString(), "85988887777");
    EXPECT_TRUE(doProcurador("cdRGProcurador", frm.idProcurador).isNull());
}

TEST_F(Procuradores, ACpfChangedAfterAnAttorneyWasLoadedNeverOverwritesThatAttorney) {
    TfrmCadProcurador frm;
    const int r = abreDialogo(frm, [&](TfrmCadProcurador& f) {
        digitaCpf(f, kCpfAna);
        ASSERT_EQ(f.idProcurador, ana);
        // Another registered CPF loads that attorney.
        digitaCpf(f, kCpfBeto);
        EXPECT_EQ(f.idProcurador, beto);
        EXPECT_EQ(f.EdtNmPessoa->text(), "Beto Souza");
        // A CPF nobody has: a new attorney, with empty fields.
        digitaCpf(f, kCpfNovo);
        EXPECT_EQ(f.idProcurador, 0);
        EXPECT_TRUE(f.EdtNmPessoa->text().isEmpty());
        EXPECT_TRUE(f.EdtCdRG->text().isEmpty());
        f.EdtNmPessoa->setText("Davi Rocha");
        f.btnGravar->click();
    });
    EXPECT_EQ(r, qrv::ui::mrOk);
    EXPECT_EQ(conta(), 3);
    EXPECT_EQ(doProcurador("nmProcurador", beto).toString(), "Beto Souza");
    EXPECT_EQ(doProcurador("cdCPFProcurador", beto).toString(), kCpfBeto);
    EXPECT_EQ(doProcurador("nmProcurador", frm.idProcurador).toString(), "Davi Rocha");
}

TEST_F(Procuradores, ACpfTypedOverWithoutLeavingTheBoxIsLookedUpBeforeAnyWrite) {
    TfrmCadProcurador frm;
    abreDialogo(frm, [&](TfrmCadProcurador& f) {
        digitaCpf(f, kCpfAna);
        f.EdtNmPessoa->setText("Ana Lima Alterada");
        f.EdtCdCPF->setText(kCpfNovo);  // then straight to "Gravar"
        f.btnGravar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Confira os dados do Procurador deste CPF e clique em Gravar novamente.");
        EXPECT_EQ(f.idProcurador, 0);
        EXPECT_TRUE(f.EdtNmPessoa->text().isEmpty());
        EXPECT_EQ(f.result(), 0);
        f.btnCancelar->click();
    });
    EXPECT_EQ(doProcurador("nmProcurador", ana).toString(), "Ana Lima");
    EXPECT_EQ(doProcurador("cdCPFProcurador", ana).toString(), kCpfAna);
    EXPECT_EQ(conta(), 2);
}

TEST_F(Procuradores, LeavingTheCpfLooksItUpAndAWrongCpfIsRefused) {
    TfrmCadProcurador frm;
    const int r = abreDialogo(frm, [&](TfrmCadProcurador& f) {
        f.EdtCdCPF->setText("52998224700");
        teste::enter(f.EdtCdCPF);
        EXPECT_EQ(dialogos->ultimaMensagem(), "O CPF é Obrigatório E/OU foi Informado Errado!");
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
        EXPECT_FALSE(f.EdtNmPessoa->isEnabled());
        f.btnGravar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "O CPF é Obrigatório E/OU foi Informado Errado!");
        f.EdtCdCPF->setText(kCpfBeto);
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.EdtCdCPF, &saida);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.idProcurador, beto);
        teste::tecla(&f, Qt::Key_Escape);
    });
    EXPECT_NE(r, qrv::ui::mrOk);
}

TEST_F(Procuradores, ARefusedWriteSaysWhyAndKeepsTheDialogOpen) {
    TfrmCadProcurador frm;
    abreDialogo(frm, [&](TfrmCadProcurador& f) {
        digitaCpf(f, kCpfAna);
        // Meanwhile another workstation removes the attorney.
        qrv::db::Query apaga(con());
        apaga.setSql("DELETE FROM qrvProcurador WHERE idProcurador = :id");
        apaga.bind("id", ana).exec();
        f.btnGravar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(),
                  "O Procurador não foi encontrado para alteração: ele pode ter sido excluído por outro usuário.");
        EXPECT_EQ(f.result(), 0);
        EXPECT_EQ(f.EdtNmPessoa->text(), "Ana Lima");
        f.btnCancelar->click();
    });
    // Another attorney already holds the CPF sent.
    qrv::db::StoredProc sp(con(), "SPIqrvProcurador2");
    sp.setValue("@nmProcurador", "Outro").setValue("@cdCPFProcurador", kCpfBeto);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -2);
    EXPECT_EQ(conta(), 1);
}

TEST_F(Procuradores, TheLawyerRegisterRefusesAnEmptyNameAndFindsByRegistration) {
    local->Permissoes.clear();
    TfrmCadAdvogadoProcurador janela;
    janela.show();
    EXPECT_EQ(janela.windowTitle(), "Advogado procurador");
    auto inclui = [&](const QString& nome, const QString& oab) {
        janela.tbtInclui->click();
        ctl<QLineEdit>(janela, "edtNome")->setText(nome);
        ctl<QLineEdit>(janela, "edtOAB")->setText(oab);
        janela.tbtGrava->click();
    };
    inclui("   ", "OAB/CE 1");
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Nome do Advogado procurador é Obrigatório!");
    EXPECT_EQ(janela.Op, TOperacao::i);
    janela.tbtCancela->click();
    inclui("Dra. Helena Prado", "OAB/CE 123456");
    inclui("Dr. Ícaro Mendes", "OAB/PE 98765");
    inclui("Dr. Caio Sá", "OAB/CE 55");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvAdvogadoProcurador").toInt(), 3);
    procura(janela, "ce", 1);  // "OAB": anywhere in the text, state letters included
    EXPECT_EQ(coluna(janela, "nmAdvogadoProcurador"), QStringList({"Dr. Caio Sá", "Dra. Helena Prado"}));
    procura(janela, "icaro");
    EXPECT_EQ(coluna(janela, "dsOAB"), QStringList{"OAB/PE 98765"});
    janela.tbtAltera->click();
    ctl<QLineEdit>(janela, "edtOAB")->setText("OAB/PE 11111");
    janela.tbtGrava->click();
    EXPECT_EQ(valor("SELECT dsOAB FROM qrvAdvogadoProcurador WHERE nmAdvogadoProcurador = 'Dr. Ícaro Mendes'").toString(),
              "OAB/PE 11111");
    const auto* modelo = janela.dbg->model();
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), "OAB");
    dialogos->responde(qrv::ui::Resposta::Sim);
    janela.tbtExclui->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvAdvogadoProcurador").toInt(), 2);
}

TEST_F(Procuradores, TheMainMenuOpensTheNewRegisters) {
    defineAgora(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    TfrmPrincipal frame;
    auto& e = frame.Etapas;
    e.Login = [this](bool) {
        local->Logado = true;
        local->idUsuario = 7;
        local->nmLogin = QStringLiteral("maria");
        return true;
    };
    e.CarregaOperacoes = [this] {
        local->Permissoes = QStringList{"20120", "20100", "23314"};
        local->Negacoes.clear();
    };
    e.Novidades = e.MensagensInternas = e.ProtocolosDevolvidos = e.PendenciasDeAceite = e.AtualizaCPF = [] {};
    e.IniciaPrograma = [](const QString&, const QStringList&) { return false; };
    ASSERT_TRUE(frame.FormCreate({QStringLiteral("quorvanel")}));
    const std::pair<const char*, const char*> comandos[] = {{"Itens1", "TfrmCadItem"},
                                                            {"PlanosdeManuteno1", "TfrmCadPlanoManutencao"},
                                                            {"Advogadoprocurador1", "TfrmCadAdvogadoProcurador"}};
    for (const auto& [item, classe] : comandos) {
        SCOPED_TRACE(item);
        QAction* acao = frame.findChild<QAction*>(item);
        ASSERT_TRUE(acao);
        EXPECT_TRUE(acao->isEnabled());
        EXPECT_NE(acao->toolTip(), "Em construção");
        acao->trigger();
        const auto abertas = frame.AreaMdi()->subWindowList();
        ASSERT_EQ(abertas.size(), 1) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(QString(abertas.front()->widget()->metaObject()->className()), classe);
        delete abertas.front();
    }
}
