/*
 * Builds the main window with all the entries of the menu map and shows on the "tbtMensagem"
 * action whether there are unread notices. The constructor gives the action its "none" picture;
 * the first activation runs the base's steps and then the count, which sets the picture and the
 * hint.
 */
#include "app/frame/ufrmPrincipal.h"

#include "app/Sessao.h"
#include "app/uDM.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QStyle>

namespace {

// The messages button's picture: new notices or none. The button has one from the start, so the tool
// bar is laid out with it and does not change its height when the count comes.
QIcon iconeDasMensagens(const QWidget& janela, bool haNovas) {
    return janela.style()->standardIcon(haNovas ? QStyle::SP_MessageBoxWarning : QStyle::SP_FileDialogInfoView);
}

}  // namespace

TfrmPrincipal::TfrmPrincipal(QWidget* parent) : TfrmPrincipalPai(true, parent) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Quorvanel"));
    if (auto* tbtMensagem = findChild<QAction*>(QStringLiteral("tbtMensagem")))
        tbtMensagem->setIcon(iconeDasMensagens(*this, false));
}

void TfrmPrincipal::FormActivate() {
    // The base's steps come first because they may end the program, and then the count is skipped.
    TfrmPrincipalPai::FormActivate();
    if (!PrimeiraMensagem || EncerramentoSolicitado()) return;
    // Cleared before the query, so a count that fails is not repeated at a later activation.
    PrimeiraMensagem = false;
    ContaMensagensNaoLidas();
}

void TfrmPrincipal::ContaMensagensNaoLidas() {
    qrv::db::Query qryDados(DM->ADOConnection1);
    qryDados.setSql(QStringLiteral(
        "SELECT COUNT(*) AS Qtd FROM tbgMensagem M JOIN tbgDestinatarioMensagem D ON D.idMensagem = M.idMensagem "
        "WHERE D.idFilial = :filial AND M.dsTitulo = 'NOTIFICAÇÃO INUMAÇÃO' "
        "AND NOT EXISTS (SELECT 1 FROM tbgMensagemLida L WHERE L.idMensagem = M.idMensagem AND L.idUsuario = :usuario)"));
    qryDados.bind(QStringLiteral("filial"), Sessao().idFilialUsuario);
    qryDados.bind(QStringLiteral("usuario"), Sessao().idUsuario);
    qryDados.open();
    // COUNT(*) without grouping gives one row even when nothing matches, so eof() needs no test.
    const int qtd = qryDados.asInteger(QStringLiteral("Qtd"));
    auto* tbtMensagem = findChild<QAction*>(QStringLiteral("tbtMensagem"));
    if (!tbtMensagem) return;
    tbtMensagem->setIcon(iconeDasMensagens(*this, qtd > 0));
    tbtMensagem->setToolTip(qtd > 0 ? QStringLiteral("Você Possui %1 Mensagens").arg(qtd)
                                    : QStringLiteral("Sem Novas Mensagens"));
}
