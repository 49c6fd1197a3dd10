/*
 * Sends message boxes and modal windows through one replaceable object. Callers ask `dialogos()`
 * for it at each use, and get the installed object or else a shared Qt one. The Qt form translates
 * the icon and button choices to QMessageBox, blocks until the user answers and translates the
 * answer back. Around both kinds of modal call, a scoped guard remembers the active MDI window and
 * reactivates it on the way out.
 */
#include "platform/ui/Dialogos.h"

#include "platform/ui/AreaMdi.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace qrv::ui {

namespace {
// Not owned: whoever installs an object must reset this before destroying it. Null selects the Qt
// form.
Dialogos* g_atual = nullptr;

// Brings back, when a modal box or window closes, the MDI window that was active when it opened, so
// that closing it never leaves another window in front.
class DevolveAJanelaAtiva {
public:
    DevolveAJanelaAtiva() : m_area(areaMdi()), m_ativa(m_area ? m_area->activeSubWindow() : nullptr) {}
    ~DevolveAJanelaAtiva() {
        // Does nothing without an MDI area, or when no window was active at the start. The guarded
        // pointers turn null if the area or the window is destroyed while the dialog is open.
        if (m_area && m_ativa && m_area->activeSubWindow() != m_ativa) m_area->setActiveSubWindow(m_ativa);
    }
    DevolveAJanelaAtiva(const DevolveAJanelaAtiva&) = delete;
    DevolveAJanelaAtiva& operator=(const DevolveAJanelaAtiva&) = delete;

private:
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_ativa;
};
}

Dialogos& dialogos() {
    static DialogosQt qt;
    return g_atual ? *g_atual : qt;
}

void defineDialogos(Dialogos* d) { g_atual = d; }

Resposta DialogosQt::mensagem(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) {
    // Declared before the box so that it is destroyed after it: the window is reactivated once the
    // box is gone.
    const DevolveAJanelaAtiva devolve;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titulo);
    QString t = texto;
    // CR LF pairs go first; replacing lone CRs first would turn each pair into two line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');  // the system breaks lines with CR
    box.setText(t);
    switch (icone) {
    case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
    case Icone::Erro: box.setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
    case Icone::Aviso: box.setIcon(QMessageBox::Warning); break;
    case Icone::Nenhum: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (botoes) {
    case Botoes::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Botoes::SimNao:
    case Botoes::SimNaoPadraoNao:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(botoes == Botoes::SimNao ? QMessageBox::Yes : QMessageBox::No);
        // The button exists only after setStandardButtons, so captions are set after it.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        break;
    case Botoes::SimNaoCancelar:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        break;
    case Botoes::OkCancelar:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        break;
    }
    // Ok has no case of its own and comes back through the default.
    switch (box.exec()) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    case QMessageBox::Cancel: return Resposta::Cancelar;
    default: return Resposta::Ok;
    }
}

int DialogosQt::executaModal(QDialog& janela) {
    const DevolveAJanelaAtiva devolve;
    // The code is passed on unchanged, so a window closed with done(n) returns n.
    return janela.exec();
}

}  // namespace qrv::ui
