#include "app/windows/ufrmSimples.h"

// Keys every window shares, for a clerk who works by keyboard:
// - Enter on a focused push or tool button presses it (not the dialog's default button).
// - Inside the MDI area, Alt and a letter go to the window's own button or tab of that mnemonic
//   ("&Inclui": Alt+I) before the main menu's ("&Impressão").
// - A control that is disabled or hidden while it has the focus (the data page after "Grava") leaves
//   the focus in its window, so Esc and the window's keys still reach it.
// And on the screen: a grid of labels and fields keeps its labels beside their fields when the window
// is maximised (platform/ui/RotulosJuntoDosCampos.h), and the date columns of its list views are never
// cut (platform/ui/ColunasDeData.h).

#include "platform/ui/AreaMdi.h"
#include "platform/ui/ColunasDeData.h"
#include "platform/ui/RotulosJuntoDosCampos.h"
#include "platform/ui/TextoSemNulo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

// What Alt and the pressed letter run in an MDI window: its visible, enabled button or tab of that
// mnemonic ("&Inclui": Alt+I); nothing outside the MDI area or without one.
std::function<void()> mnemonico(const TfrmSimples& janela, const QKeyEvent& tecla) {
    if (!qobject_cast<QMdiSubWindow*>(janela.parentWidget())) return {};
    if (tecla.modifiers() != Qt::AltModifier || tecla.key() < Qt::Key_0 || tecla.key() > Qt::Key_Z) return {};
    const QKeySequence sequencia(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(tecla.key())));
    for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>()) {
        if (botao->isVisible() && botao->isEnabled() && QKeySequence::mnemonic(botao->text()) == sequencia)
            return [botao] { botao->click(); };
    }
    for (QTabBar* abas : janela.findChildren<QTabBar*>()) {
        if (!abas->isVisible()) continue;
        for (int i = 0; i < abas->count(); ++i)
            if (abas->isTabVisible(i) && abas->isTabEnabled(i) && QKeySequence::mnemonic(abas->tabText(i)) == sequencia)
                return [abas, i] { abas->setCurrentIndex(i); };
    }
    return {};
}

// Alt and a letter pressed inside an MDI window: the main menu's mnemonic of the same letter would be
// ambiguous with the window's and take it ("&Impressão" over "&Inclui"), and a focused text box would
// type the letter. One filter for the application claims the key for the window (ShortcutOverride,
// before the shortcut map runs) and runs the window's button or tab on the key press, before the
// focused control sees it.
class MnemonicosDasJanelasMdi : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(alvo);
        const TfrmSimples* janela = nullptr;
        for (; w && !janela; w = w->parentWidget()) janela = qobject_cast<TfrmSimples*>(w);
        if (!janela) return false;
        const auto aciona = mnemonico(*janela, *static_cast<QKeyEvent*>(evento));
        if (!aciona) return false;
        evento->accept();
        if (evento->type() == QEvent::KeyPress) aciona();
        return true;
    }
};

// Enter on a focused push or tool button of `janela` presses it.
bool pressionaBotaoComFoco(const TfrmSimples& janela) {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !janela.isAncestorOf(foco)) return false;
    if (!qobject_cast<QPushButton*>(foco) && !qobject_cast<QToolButton*>(foco)) return false;
    auto* botao = static_cast<QAbstractButton*>(foco);
    if (!botao->isEnabled()) return false;
    botao->click();
    return true;
}

// Qt moves the focus of a control that is disabled or hidden to the next one in the main window's
// chain, or drops it: an MDI window would lose its keys (Esc) to the frame. The focus stays in it.
void retomaFoco(TfrmSimples& janela, QWidget* antigo, QWidget* novo) {
    if (!antigo || !janela.isAncestorOf(antigo) || (novo && janela.isAncestorOf(novo))) return;
    if (antigo->isEnabled() && antigo->isVisible()) return;  // the user went elsewhere
    if (!janela.isVisible() || !janela.isActiveWindow()) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela.parentWidget());
        sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
        return;
    janela.setFocus(Qt::OtherFocusReason);
}

}  // namespace

TfrmSimples::TfrmSimples(QWidget* parent) : QDialog(parent) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* antigo, QWidget* novo) { retomaFoco(*this, antigo, novo); });
    static QPointer<MnemonicosDasJanelasMdi> mnemonicos;
    if (!mnemonicos) {
        mnemonicos = new MnemonicosDasJanelasMdi(qApp);
        qApp->installEventFilter(mnemonicos);
    }
}

void TfrmSimples::DefineFilhaMdi(bool filha) {
    m_filhaMdi = filha;
    setAttribute(Qt::WA_DeleteOnClose, filha);
}

QMdiSubWindow* TfrmSimples::MostraNaAreaMdi(QMdiArea& area) {
    DefineFilhaMdi(true);
    const QSize tamanhoDesenhado = size();
    QMdiSubWindow* sub = area.addSubWindow(this, FlagsNaAreaMdi());
    sub->setWindowTitle(windowTitle());
    // The frame gets the window's laid-out size before it is shown: a window that opens a picker
    // while it is shown (the statements, the receipt) runs it inside show(), and the frame would keep
    // its first, narrower guess.
    const QSize moldura = sizeHint().isValid() ? sub->sizeHint() - sizeHint() : sub->sizeHint();
    sub->resize((tamanhoDesenhado + moldura).expandedTo(sub->minimumSizeHint()));
    sub->show();
    sub->resize(sub->size().expandedTo(sub->minimumSizeHint()));
    qrv::ui::mantemDentroDaArea(*sub);
    return sub;
}

void TfrmSimples::hideEvent(QHideEvent* event) {
    // Hidden on the way, not closed: the next show brings back the window as the user left it. So it
    // is when its MDI sub-window minimises it, and when a window that holds it hides (the sub-window
    // hides and shows its window whenever it is maximised or restored, also when the area maximises
    // a window opened or closed over it). Only a window hidden by itself (a dialog that ended, a
    // window its opener hides) is shown anew.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!isHidden() || (sub && sub->isMinimized())) m_ocultaNoCaminho = true;
    QDialog::hideEvent(event);
}

void TfrmSimples::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Coming back from minimised or from behind is not a new show: the window keeps its page, its
    // record and the edit under way, and runs nothing of its opening again.
    if (event->spontaneous()) return;
    if (m_ocultaNoCaminho) {
        m_ocultaNoCaminho = false;
        return;
    }
    // Our queries and procedures have no command time-out and report previews are always
    // read-only, so showing a window has nothing to adjust on them.
    qrv::ui::retiraNulosAoEditar(this);
    qrv::ui::mantemRotulosJuntoDosCampos(*this);
    for (QTreeWidget* lista : findChildren<QTreeWidget*>()) qrv::ui::mantemColunasDeDataInteiras(*lista);
    FormShow();
}

void TfrmSimples::closeEvent(QCloseEvent* event) {
    if (isVisible() && !m_fechamentoConfirmado && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    const QScopedValueRollback<bool> confirmado(m_fechamentoConfirmado, true);
    FormClose();
    if (!event->isAccepted()) return;
    QDialog::closeEvent(event);
    if (m_filhaMdi) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    }
}

void TfrmSimples::reject() {
    if (!m_fechamentoConfirmado && !FormCloseQuery()) return;
    QDialog::reject();
}

void TfrmSimples::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event);
    if (event->isAccepted()) {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && event->modifiers() == Qt::NoModifier && pressionaBotaoComFoco(*this)) return;
    }
    QDialog::keyPressEvent(event);
}
