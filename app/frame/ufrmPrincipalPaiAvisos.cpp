// TfrmPrincipalPai: the notices of the frame. After a login: the news of a new version and the
// unread internal messages; at the first activation: the pending acceptances of the sister programs
// and the prompt for the user's CPF.
#include "app/frame/ufrmPrincipalPai.h"

#include "app/GeralConsultas.h"
#include "app/Sessao.h"
#include "app/frame/ufrmAtualizaCPF.h"
#include "app/frame/ufrmBoasVindas.h"
#include "app/frame/ufrmExibirMensagem.h"
#include "app/pendencias/ufrmPendencias.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"

#include <QLabel>
#include <QTextEdit>

using qrv::db::Query;
using qrv::pendencias::CriaJanelaDePendencia;

void TfrmPrincipalPai::MostraNovidades() {
    if (!TfrmBoasVindas::VersaoNaoVista()) return;
    TfrmBoasVindas janela;
    qrv::ui::dialogos().executaModal(janela);
}

void TfrmPrincipalPai::ExibirMensagens() {
    const QDate hoje = DataServidor().date();
    Query qryMensagens(DM->ADOConnection1);
    qryMensagens.setSql(QStringLiteral(
        "SELECT DISTINCT M.idMensagem, M.dsTitulo, M.dtCadastro, M.nnTipoMensagem "
        "FROM tbgMensagem M JOIN tbgDestinatarioMensagem D ON D.idMensagem = M.idMensagem "
        "WHERE M.dtInicioCirculacao < :amanha AND M.dtFimCirculacao >= :hoje AND M.flAtiva = 1 "
        "AND (D.idGrupo IN (SELECT G.idGrupo FROM segUsuarioGrupo G WHERE G.idPessoa = :usuario) "
        "     OR D.idUsuario = :usuario OR D.idFilial = :filial) "
        "AND NOT EXISTS (SELECT 1 FROM tbgMensagemLida L WHERE L.idMensagem = M.idMensagem AND L.idUsuario = :usuario) "
        "ORDER BY M.dtCadastro, M.idMensagem"));
    qryMensagens.bind(QStringLiteral("hoje"), hoje.startOfDay());
    qryMensagens.bind(QStringLiteral("amanha"), hoje.addDays(1).startOfDay());
    qryMensagens.bind(QStringLiteral("usuario"), Sessao().idUsuario);
    qryMensagens.bind(QStringLiteral("filial"), Sessao().idFilialUsuario);
    qryMensagens.open();
    if (qryMensagens.isEmpty()) return;

    TfrmExibirMensagem janela;
    const QColor corPadrao = janela.lblDsTitulo()->palette().color(QPalette::WindowText);
    for (; !qryMensagens.eof(); qryMensagens.next()) {
        janela.idMensagem = qryMensagens.asInteger(QStringLiteral("idMensagem"));
        janela.lblDsTitulo()->setText(qryMensagens.asString(QStringLiteral("dsTitulo")).trimmed());
        janela.redDsMensagem()->clear();
        janela.redDsMensagem()->setPlainText(
            Volte(QStringLiteral("SELECT dsMensagem FROM tbgMensagem WHERE idMensagem = :id"),
                          QStringLiteral("dsMensagem"), {{QStringLiteral("id"), janela.idMensagem}})
                .toString());
        QColor cor = corPadrao;
        switch (qryMensagens.asInteger(QStringLiteral("nnTipoMensagem"))) {
        case 1: cor = QColor(0xFF, 0x00, 0x00); break;
        case 2: cor = QColor(250, 177, 27); break;
        case 3: cor = QColor(0x00, 0x80, 0x00); break;
        default: break;
        }
        QPalette p = janela.lblDsTitulo()->palette();
        p.setColor(QPalette::WindowText, cor);
        janela.lblDsTitulo()->setPalette(p);
        qrv::ui::dialogos().executaModal(janela);
    }
}

void TfrmPrincipalPai::VerificaPendenciasDeAceite() {
    // Each notice type of the user's counter rows, with its notify-only flag (the last row of a type wins).
    Query avisos(DM->ADOConnection1);
    avisos.setSql(QStringLiteral("SELECT idTipoAviso, flApenasNotifica FROM segUsuarioBloqueioAvisos "
                                 "WHERE idUsuario = :usuario ORDER BY idBloqueio"));
    avisos.bind(QStringLiteral("usuario"), Sessao().idUsuario).open();
    std::map<int, bool> apenasNotifica;  // by notice type, in the order 1, 2, 3, 4, 5, 6, 8
    for (; !avisos.eof(); avisos.next()) {
        const int tipo = avisos.asInteger(QStringLiteral("idTipoAviso"));
        if (tipo != 7 && tipo >= 1 && tipo <= 8) apenasNotifica[tipo] = avisos.asFlag(QStringLiteral("flApenasNotifica"));
    }
    for (const auto& [tipo, soNotifica] : apenasNotifica) {
        if (m_encerrado) return;
        const std::unique_ptr<TfrmPendencia> janela = CriaJanelaDePendencia(tipo);
        janela->flApenasNotifica = soNotifica;
        janela->EncerraAplicacao = [this] { EncerraPrograma(); };
        janela->VerificaPendencias();
    }
}

void TfrmPrincipalPai::AtualizarCPFUsuario() {
    TfrmAtualizaCPF janela;
    janela.lblPessoa()->setText(Sessao().Nome);
    janela.idPessoa = Sessao().idUsuario;
    janela.AtualizaFuncionario = true;
    if (qrv::ui::dialogos().executaModal(janela) == qrv::ui::mrOk) Sessao().CPF = janela.CPF();
}
