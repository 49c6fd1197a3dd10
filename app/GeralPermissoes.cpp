// TGeral: the logged-in user's operation codes and the enabling of what carries one.
#include "app/Geral.h"
#include "app/uDM.h"

#include "platform/ui/Tag.h"

#include <QAction>
#include <QDialog>
#include <QWidget>

void TGeral::SelecionaOperacoes() {
    if (idUsuario <= 0) return;
    qrv::db::Query& q = *DM->qryPermissoes;
    q.close();
    q.setSql(QStringLiteral(
        "SELECT O.cdOperacao, G.flExclusao\n"
        "  FROM segUsuario U, segUsuarioGrupo UG, segGrupo G, segOperacaoGrupo OG, segOperacao O\n"
        " WHERE UG.idPessoa = U.idPessoa AND UG.idGrupo = G.idGrupo AND OG.idGrupo = G.idGrupo\n"
        "   AND OG.idOperacao = O.idOperacao AND U.idPessoa = :idUsuario"));
    q.bind("idUsuario", idUsuario);
    q.open();
    q.first();
    Permissoes.clear();
    Negacoes.clear();
    for (; !q.eof(); q.next()) {
        const int exclusao = q.asInteger("flExclusao");
        if (exclusao == 0) Permissoes << QString::number(q.asInteger("cdOperacao"));
        else if (exclusao == 1) Negacoes << QString::number(q.asInteger("cdOperacao"));
    }
}

bool TGeral::Permitido(int Codigo) const {
    if (Codigo == 0) return true;
    const QString c = QString::number(Codigo);
    return Permissoes.contains(c) && !Negacoes.contains(c);
}

namespace {
// The actions and controls a window owns: its descendants, but not those of a window nested in it.
void componentesDoFormulario(QObject* dono, QList<QObject*>& saida) {
    for (QObject* filho : dono->children()) {
        auto* w = qobject_cast<QWidget*>(filho);
        if (!w && !qobject_cast<QAction*>(filho)) continue;
        saida << filho;
        if (!qobject_cast<QDialog*>(filho)) componentesDoFormulario(filho, saida);
    }
}

void habilita(QObject* o, bool sim) {
    if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(sim);
    else static_cast<QWidget*>(o)->setEnabled(sim);
}
}  // namespace

void TGeral::DesabilitaOperacoes(QWidget* Form) const {
    if (!Form) return;
    QList<QObject*> componentes;
    componentesDoFormulario(Form, componentes);
    // Every tagged item starts disabled; then, for a logged-in user, each item gets its right.
    for (QObject* o : componentes)
        if (qrv::ui::tag(o) != 0) habilita(o, false);
    if (idUsuario == 0) return;
    for (QObject* o : componentes) habilita(o, Permitido(qrv::ui::tag(o)));
}
