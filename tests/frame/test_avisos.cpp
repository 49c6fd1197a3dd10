// The notices of the main window around a login: the news of a new version and the unread internal
// messages after it, then at the first activation the pending acceptances of the sister programs
// (with their forced end) and the CPF prompt; the count of unread branch notices.
#include "PendenciasDeTeste.h"
#include "QuadroDeTeste.h"

#include "platform/core/IniFile.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace pendencias_de_teste;

namespace {

class AvisosDoQuadro : public QuadroDeTeste {
protected:
    void SetUp() override {
        QuadroDeTeste::SetUp();
        if (HasFatalFailure()) return;
        avisosDoQuadro = true;
        local->Ini = std::make_unique<qrv::IniFile>(banco->pasta() + QStringLiteral("/Config.ini"));
        executaTodos(con(), {
            "INSERT INTO tbgPessoa (idPessoa, nmPessoa, flPessoaFisica) VALUES (7, 'Maria Souza', 1)",
            "INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (7, 'maria')",
        });
    }

    void versaoComNovidades(const QString& texto) {
        const QStringList n = local->Versao.split('.');
        executa(con(),
                "INSERT INTO segVersaoSistema (idSistema, nnVersao1, nnVersao2, nnVersao3, nnVersao4, flAtiva, dsVersao) "
                "SELECT idSistema, :v1, :v2, :v3, :v4, 1, :texto FROM segSistema WHERE nmSistema = 'Quorvanel'",
                {{"v1", n[0].toInt()}, {"v2", n[1].toInt()}, {"v3", n[2].toInt()}, {"v4", n[3].toInt()}, {"texto", texto}});
    }

    // A message to the user circulating today.
    int mensagem(const QString& titulo, int tipo, const QString& cadastro, const QString& destinatario) {
        executa(con(),
                "INSERT INTO tbgMensagem (dsTitulo, dsMensagem, dtCadastro, nnTipoMensagem, dtInicioCirculacao, "
                "dtFimCirculacao, flAtiva) VALUES (:titulo, :texto, :cadastro, :tipo, '2024-05-06 00:00:00', "
                "'2024-05-06 00:00:00', 1)",
                {{"titulo", titulo}, {"texto", "Texto de " + titulo}, {"cadastro", cadastro}, {"tipo", tipo}});
        const int id = valor("SELECT MAX(idMensagem) FROM tbgMensagem").toInt();
        executa(con(), "INSERT INTO tbgDestinatarioMensagem (idMensagem, " + destinatario + ") VALUES (:m, :d)",
                {{"m", id}, {"d", destinatario == "idGrupo" ? 3 : destinatario == "idFilial" ? 1 : kUsuario}});
        return id;
    }

    // The next pending-acceptance window: its warning is recorded and it is closed with OK.
    void janelaDePendencia(QStringList& avisos) {
        dialogos->aoAbrirModal([&avisos](QDialog& d) {
            avisos << d.findChild<QLabel*>("lblAviso")->text();
            d.findChild<QPushButton*>("btnOK")->click();
            return d.result();
        });
    }
};

}  // namespace

TEST_F(AvisosDoQuadro, TheFirstActivationAfterLoginShowsEveryNotice) {
    versaoComNovidades("Nova tela de avisos");
    con().execRaw("INSERT INTO cntParametro (idParametro, vlInteger) VALUES (9239, 30)");
    // Two unread messages (the older one first), one read already, one of another user.
    con().execRaw("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (7, 3)");
    const int alerta = mensagem("  Reunião geral ", 1, "2024-05-05 10:00:00", "idGrupo");
    const int aviso = mensagem("Escala de plantão", 2, "2024-05-04 10:00:00", "idFilial");
    const int lida = mensagem("Já lida", 3, "2024-05-03 10:00:00", "idUsuario");
    executa(con(), "INSERT INTO tbgMensagemLida (idMensagem, idUsuario) VALUES (:m, 7)", {{"m", lida}});
    executa(con(), "INSERT INTO tbgMensagem (dsTitulo, dtCadastro, dtInicioCirculacao, dtFimCirculacao, flAtiva) "
                   "VALUES ('De outro', '2024-05-01 00:00:00', '2024-05-01 00:00:00', '2024-05-30 00:00:00', 1)");
    // A vehicle transfer waiting at the user's branch, with one warning left.
    basesComuns(con());
    itensDoTipo(con(), 2);
    contador(con(), 2, 1, 3);

    QString novidades;
    dialogos->aoAbrirModal([&](QDialog& d) {
        novidades = d.findChild<QTextEdit*>("redVersoes")->toPlainText();
        d.findChild<QPushButton*>("btnFechar")->click();
        return d.result();
    });
    struct Vista { QString titulo, texto, cor; };
    std::vector<Vista> mensagens;
    for (int i = 0; i < 2; ++i)
        dialogos->aoAbrirModal([&](QDialog& d) {
            auto* titulo = d.findChild<QLabel*>("lblDsTitulo");
            mensagens.push_back({titulo->text(), d.findChild<QTextEdit*>("redDsMensagem")->toPlainText(),
                                 titulo->palette().color(QPalette::WindowText).name()});
            d.findChild<QPushButton*>("btnMarcarComoLida")->click();
            return d.result();
        });
    ASSERT_TRUE(abreQuadro());
    EXPECT_EQ(novidades, "Nova tela de avisos\n ");
    EXPECT_EQ(local->Ini->readString("Quorvanel", "MensagemUltimaVersao"), local->Versao);
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].titulo, QStringLiteral("Escala de plantão"));
    EXPECT_EQ(mensagens[0].cor, "#fab11b");
    EXPECT_EQ(mensagens[1].titulo, QStringLiteral("Reunião geral"));
    EXPECT_EQ(mensagens[1].texto, QStringLiteral("Texto de   Reunião geral "));
    EXPECT_EQ(mensagens[1].cor, "#ff0000");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida WHERE idUsuario = 7 AND idMensagem IN (:a, :b)",
                    {{"a", alerta}, {"b", aviso}}).toInt(), 2);

    // First activation: the pending acceptance, its time limit, then the CPF prompt.
    QStringList avisos;
    janelaDePendencia(avisos);
    QStringList recusas;
    dialogos->aoAbrirModal([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblPessoa")->text(), "Maria Souza");
        auto* cpf = d.findChild<QLineEdit*>("EdtCdCPF");
        cpf->setText("11144477736");
        d.findChild<QPushButton*>("btnConfirma")->click();
        recusas << dialogos->ultimaMensagem();
        cpf->setText("529.982.247-25");
        d.findChild<QPushButton*>("btnConfirma")->click();
        return d.result();
    });
    frame->FormActivate();
    EXPECT_EQ(avisos, QStringList{"Falta 1 aviso antes do bloqueio do sistema!"});
    EXPECT_TRUE(dialogos->mostrou("Você Terá Apenas 30 Mintuos de Uso do sistema."));
    EXPECT_EQ(frame->Relogio().DataHoraFinalBloqueio, kAgora.addSecs(30 * 60));
    EXPECT_EQ(recusas, QStringList{QStringLiteral("O CPF é Obrigatório E/OU foi Informado Errado!")});
    EXPECT_EQ(dialogos->ultimaMensagem(), "CPF atualizado com sucesso!\rIMPRIMIR BOLETOS E ENTREGAR AO CLIENTE!");
    EXPECT_EQ(local->CPF, "52998224725");
    EXPECT_EQ(valor("SELECT cdCPF FROM tbgPessoaFisica WHERE idPessoa = 7").toString(), "52998224725");
    EXPECT_EQ(valor("SELECT dsSuma FROM cntEventoContrato WHERE idPessoa = 7 AND idTipoEvento = 10 AND idContrato = 0")
                  .toString(), QStringLiteral("ATUALIZAÇÃO DO CPF(TELA LOGIN)"));
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_FALSE(frame->EncerramentoSolicitado());
}

TEST_F(AvisosDoQuadro, PendingAcceptancesCountDownLoginAfterLoginToTheForcedEnd) {
    con().execRaw("INSERT INTO cntParametro (idParametro, vlInteger) VALUES (9239, 30)");
    basesComuns(con());
    itensDoTipo(con(), 2);
    itensDoTipo(con(), 8);
    contador(con(), 2, 0, 3);
    contador(con(), 8, 0, 0, true);  // notify only: listed each time, never counted
    ajustaUsuario = [this] { local->CPF = QStringLiteral("52998224725"); };
    local->Ini->writeString("Quorvanel", "MensagemUltimaVersao", local->Versao);

    QStringList avisos;
    const auto duasJanelas = [&] {
        janelaDePendencia(avisos);
        janelaDePendencia(avisos);
    };
    duasJanelas();
    ASSERT_TRUE(abreQuadro());
    frame->FormActivate();
    for (int login = 0; login < 2; ++login) {
        duasJanelas();
        frame->FazerLoginClick();  // a later login runs the first-activation steps at once
    }
    EXPECT_EQ(avisos, (QStringList{"Faltam 2 avisos antes do bloqueio do sistema!", "Faltam 0 avisos antes do bloqueio do sistema!",
                                   "Falta 1 aviso antes do bloqueio do sistema!", "Faltam 0 avisos antes do bloqueio do sistema!",
                                   "Faltam 0 avisos antes do bloqueio do sistema!", "Faltam 0 avisos antes do bloqueio do sistema!"}));
    EXPECT_FALSE(frame->EncerramentoSolicitado());

    // The fourth showing ends the program through the main window as the window closes: the
    // notify-only window, the time limit and the CPF prompt do not come any more.
    avisos.clear();
    duasJanelas();
    dialogos->limpa();
    frame->FazerLoginClick();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("ATENÇÃO! O SISTEMA SERÁ FECHADO!")});
    EXPECT_TRUE(frame->EncerramentoSolicitado());
    EXPECT_TRUE(dialogos->mostrou("O Sistema será fechado!\rVá ao sistema BRONDEL"));
    EXPECT_FALSE(dialogos->mostrou("Você Possui Pendências de Aceite."));
    EXPECT_EQ(valor("SELECT qtVisto FROM segUsuarioBloqueioAvisos WHERE idTipoAviso = 2").toInt(), 4);
    EXPECT_EQ(valor("SELECT qtVisto FROM segUsuarioBloqueioAvisos WHERE idTipoAviso = 8").toInt(), 0);
    dialogos->esqueceModais();
}

TEST_F(AvisosDoQuadro, TheNewsComeOncePerVersionAndTheMessageWindowWaitsForItsReading) {
    versaoComNovidades("Primeira nota");
    versaoComNovidades("Segunda nota");
    mensagem("Aviso", 3, "2024-05-05 10:00:00", "idUsuario");
    ajustaUsuario = [this] { local->CPF = QStringLiteral("52998224725"); };
    QString novidades, cor;
    dialogos->aoAbrirModal([&](QDialog& d) {
        novidades = d.findChild<QTextEdit*>("redVersoes")->toPlainText();
        d.close();  // as by Esc: the version is recorded all the same
        return d.result();
    });
    dialogos->aoAbrirModal([&](QDialog& d) {
        cor = d.findChild<QLabel*>("lblDsTitulo")->palette().color(QPalette::WindowText).name();
        d.close();  // closed without marking: shown again at the next login
        return d.result();
    });
    ASSERT_TRUE(abreQuadro());
    EXPECT_EQ(novidades, "Primeira nota\n \nSegunda nota\n ");
    EXPECT_EQ(cor, "#008000");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida").toInt(), 0);

    int vezes = 0;
    dialogos->aoAbrirModal([&](QDialog& d) {
        ++vezes;
        d.findChild<QPushButton*>("btnMarcarComoLida")->click();
        return d.result();
    });
    frame->FazerLoginClick();
    EXPECT_EQ(vezes, 1);  // the message again, the news not
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida").toInt(), 1);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(AvisosDoQuadro, TheMessageButtonCountsTheUnreadBurialNoticesOfTheBranchOnce) {
    ajustaUsuario = [this] { local->CPF = QStringLiteral("52998224725"); };
    local->Ini->writeString("Quorvanel", "MensagemUltimaVersao", local->Versao);
    const int notificacao = mensagem("NOTIFICAÇÃO INUMAÇÃO", 2, "2024-05-05 10:00:00", "idFilial");
    // Not counted: another title, or read by the user.
    mensagem("Outra", 2, "2024-05-05 10:00:00", "idFilial");
    const int lida = mensagem("NOTIFICAÇÃO INUMAÇÃO", 1, "2024-05-05 11:00:00", "idFilial");
    executa(con(), "INSERT INTO tbgMensagemLida (idMensagem, idUsuario) VALUES (:m, 7)", {{"m", lida}});
    // The circulating ones also come as internal messages after the login: each is marked as read but the first.
    bool primeira = true;
    for (int i = 0; i < 2; ++i)
        dialogos->aoAbrirModal([&](QDialog& d) {
            if (!primeira) d.findChild<QPushButton*>("btnMarcarComoLida")->click();
            primeira = false;
            return d.result();
        });
    ASSERT_TRUE(abreQuadro());
    frame->FormActivate();
    QAction* botao = acao("tbtMensagem");
    ASSERT_TRUE(botao);
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Você Possui 1 Mensagens"));

    executa(con(), "INSERT INTO tbgMensagemLida (idMensagem, idUsuario) VALUES (:m, 7)", {{"m", notificacao}});
    frame->FazerLoginClick();
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Você Possui 1 Mensagens"));  // counted once per run
    dialogos->esqueceModais();
}

TEST_F(AvisosDoQuadro, TheFramesCommandsOpenTheirWindowsModally) {
    ajustaUsuario = [this] { local->CPF = QStringLiteral("52998224725"); };
    local->Ini->writeString("Quorvanel", "MensagemUltimaVersao", local->Versao);
    ASSERT_TRUE(abreQuadro());
    QStringList abertas;
    for (int i = 0; i < 5; ++i)
        dialogos->aoAbrirModal([&](QDialog& d) {
            abertas << d.objectName();
            return qrv::ui::mrOk;
        });
    for (const char* comando : {"Novidades1", "Sobre1", "ToolButton1", "AlteraMinhaSenha1", "AlterarMinhaSenha1"}) {
        QAction* a = acao(comando);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled()) << comando;
        a->trigger();
    }
    EXPECT_EQ(abertas, (QStringList{"frmBoasVindas", "frmSobre", "frmVisualizaProcedimentosEmpresa", "TfrmAlteraSenha",
                                    "TfrmAlteraSenha"}));
    EXPECT_EQ(janelasAbertas(*frame), 0);
}

TEST_F(AvisosDoQuadro, TheNewsSeenInOneProgramOfTheWorkingFolderAreNotShownAgainByAnother) {
    // Two programs started in the same working folder share its settings file; each read it at start.
    versaoComNovidades("Nota da versão");
    ajustaUsuario = [this] { local->CPF = QStringLiteral("52998224725"); };
    qrv::IniFile outroPrograma(local->Ini->fileName());
    int novidades = 0;
    dialogos->aoAbrirModal([&](QDialog& d) {
        ++novidades;
        d.close();
        return d.result();
    });
    ASSERT_TRUE(abreQuadro());
    ASSERT_EQ(novidades, 1);
    // The other program writes its connection at its own login, over the file it read before.
    outroPrograma.writeString("Conexao.Principal", "Servidor", "outro");
    qrv::IniFile arquivo(local->Ini->fileName());
    EXPECT_EQ(arquivo.readString("Quorvanel", "MensagemUltimaVersao"), local->Versao);
    EXPECT_EQ(arquivo.readString("Conexao.Principal", "Servidor"), "outro");
    // Neither this program's next login nor the other's shows the news again.
    frame->FazerLoginClick();
    local->Ini = std::make_unique<qrv::IniFile>(local->Ini->fileName());
    frame->FazerLoginClick();
    EXPECT_EQ(novidades, 1);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}
