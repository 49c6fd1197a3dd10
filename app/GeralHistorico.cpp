// TGeral: the change history of a register window. A snapshot of the tracked controls is taken
// when a record is loaded; on save the controls are compared with it and the change is described.
// A tracked control has a tool tip (its label in the description) and is exactly one of the input
// classes below; a subclass is not tracked.
#include "app/Geral.h"

#include "platform/ui/GrupoDeOpcoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <stdexcept>

namespace {

// Shown both for a missing window and for a dictionary entry that has no matching control.
const QString kVerifiqueDicionario =
    QStringLiteral("Verifique se está sendo atribuido o dicionário de mensagens ao mostrar o formulário.");

enum class TipoDeControle { Nenhum, Texto, Combo, Memo, Data, Opcoes, Marca };

// Compares names instead of casting, because a cast would also accept subclasses. The static casts
// in valorDoControle rest on this exact match.
TipoDeControle tipoDoControle(const QWidget* w) {
    // The class's own name (without namespace); its ancestors do not count.
    QLatin1String classe(w->metaObject()->className());
    // Drops the namespace: in "qrv::ui::TFloatEdt" the last "::" is at 7, so the name is taken
    // from position 9, "TFloatEdt".
    if (const qsizetype fim = classe.lastIndexOf(QLatin1String("::")); fim >= 0) classe = classe.sliced(fim + 2);
    if (classe == QLatin1String("QLineEdit") || classe == QLatin1String("TIntegerEdt") ||
        classe == QLatin1String("TFloatEdt"))
        return TipoDeControle::Texto;
    if (classe == QLatin1String("QComboBox")) return TipoDeControle::Combo;
    if (classe == QLatin1String("QPlainTextEdit") || classe == QLatin1String("QTextEdit")) return TipoDeControle::Memo;
    if (classe == QLatin1String("QDateEdit")) return TipoDeControle::Data;
    if (classe == QLatin1String("QCheckBox")) return TipoDeControle::Marca;
    if (classe == QLatin1String("QGroupBox") && qrv::ui::ehGrupoDeOpcoes(w)) return TipoDeControle::Opcoes;
    return TipoDeControle::Nenhum;
}

// Used only by GravaInformacoesJanela to pick controls. GravaInformacoesAtuais takes its controls
// from the keys of diHistoricoMensagem and does not look at the tool tip.
bool rastreado(const QWidget* w) { return tipoDoControle(w) != TipoDeControle::Nenhum && !w->toolTip().isEmpty(); }

// The value of a control as text, as the description shows it.
QString valorDoControle(const QWidget* w) {
    // Texts are trimmed, so a change in leading or trailing spaces alone does not count as a
    // change.
    switch (tipoDoControle(w)) {
    // Read as a property because TIntegerEdt and TFloatEdt are known here by name only, with no
    // class to cast to.
    case TipoDeControle::Texto: return w->property("text").toString().trimmed();
    case TipoDeControle::Combo: return static_cast<const QComboBox*>(w)->currentText().trimmed();
    case TipoDeControle::Memo:
        // Memo stands for two unrelated classes, so the cast tells which one this is.
        if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText().trimmed();
        return static_cast<const QTextEdit*>(w)->toPlainText().trimmed();
    case TipoDeControle::Data: return static_cast<const QDateEdit*>(w)->date().toString(QStringLiteral("dd/MM/yyyy"));
    case TipoDeControle::Marca:
        return static_cast<const QCheckBox*>(w)->isChecked() ? QStringLiteral("Marcado") : QStringLiteral("Desmarcado");
    case TipoDeControle::Opcoes: {
        const auto& grupo = *static_cast<const QGroupBox*>(w);
        const int i = qrv::ui::opcaoMarcada(grupo);
        if (i < 0) return {};  // nothing chosen
        // The index from opcaoMarcada is used as a position in opcoesDoGrupo, so both must count
        // the options in the same order.
        return qrv::ui::opcoesDoGrupo(grupo).at(i)->text().trimmed();
    }
    case TipoDeControle::Nenhum: break;
    }
    // A control of an untracked class reads as empty both at load and at save, so it never shows
    // up as a change.
    return {};
}

// Searches nested children too and returns the first match, so object names must be unique within
// the window. GravaInformacoesAtuais catches the exception; the MontaDescricaoAlteracao overloads
// let it reach their caller.
const QWidget* controle(const QWidget* Janela, const QString& nome) {
    const auto* w = Janela->findChild<const QWidget*>(nome);
    if (!w) throw std::runtime_error(("Controle não encontrado na janela: " + nome).toStdString());
    return w;
}

QString descricao(const QString& texto) {
    return texto.isEmpty() ? QStringLiteral("Não foram detectadas informações alteradas.")
                           : QStringLiteral("Alterações: ") + texto;
}

// With both flags the result is "Cidade de: Recife para: Natal. "; with neither it is just
// "Cidade. ". The closing space separates it from the next change.
QString alteracao(const QString& rotulo, const QString& antes, const QString& agora, bool De, bool Para) {
    QString t = rotulo;
    if (De) t += QStringLiteral(" de: ") + antes;
    if (Para) t += QStringLiteral(" para: ") + agora;
    return t + QStringLiteral(". ");
}

}  // namespace

// Appends to Lista without clearing it: a list reused for another record must be emptied by the
// caller, or its old entries are compared as well.
void TGeral::GravaInformacoesJanela(QWidget* Janela, TListaHistoricoAlteracao& Lista) const {
    if (!Janela) {
        MSG_OK(kVerifiqueDicionario, true);
        return;
    }
    for (const QWidget* w : Janela->findChildren<QWidget*>()) {
        if (!rastreado(w)) continue;
        // The object name is what finds the control again on save, so it must not change between
        // load and save.
        Lista.push_back(THistoricoAlteracaoTela{w->objectName(), valorDoControle(w), w->toolTip()});
    }
}

// Compares against the snapshot taken by GravaInformacoesJanela; changes are described in the
// order of Lista.
QString TGeral::MontaDescricaoAlteracao(QWidget* Janela, bool De, bool Para,
                                        const TListaHistoricoAlteracao& Lista) const {
    QString texto;
    for (const THistoricoAlteracaoTela& h : Lista) {
        const QString atual = valorDoControle(controle(Janela, h.Name));
        if (atual != h.ValorAnterior) texto += alteracao(h.Historico, h.ValorAnterior, atual, De, Para);
    }
    return descricao(texto);
}

// Works on the snapshot left in diHistoricoAtual by GravaInformacoesAtuais, which must have run
// for the loaded record. The labels come from diHistoricoMensagem under the same key.
QString TGeral::MontaDescricaoAlteracao(QWidget* Janela, bool De, bool Para) const {
    QString texto;
    for (auto it = diHistoricoAtual.cbegin(); it != diHistoricoAtual.cend(); ++it) {
        const QString atual = valorDoControle(controle(Janela, it.key()));
        if (atual != it.value()) texto += alteracao(diHistoricoMensagem.value(it.key()), it.value(), atual, De, Para);
    }
    return descricao(texto);
}

void TGeral::GravaInformacoesAtuais(QWidget* Janela) {
    // Cleared before anything can fail, so values of the previous record never mix with those of
    // the new one.
    diHistoricoAtual.clear();
    try {
        // Thrown inside the try so that a missing window ends in the same message as a missing
        // control.
        if (!Janela) throw std::invalid_argument("sem janela");
        for (auto it = diHistoricoMensagem.cbegin(); it != diHistoricoMensagem.cend(); ++it)
            diHistoricoAtual.insert(it.key(), valorDoControle(controle(Janela, it.key())));
    } catch (const std::exception&) {
        MSG_OK(kVerifiqueDicionario, true);
    }
}
