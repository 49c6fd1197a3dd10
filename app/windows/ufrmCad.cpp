/*
 * Builds the register toolbar over an empty area and runs the insert, alter, cancel, save and
 * delete states of a register window. Each click handler ends in Operacao, the one place here that
 * changes Op and enables the buttons; the insert, alter and delete handlers pass through Recusa
 * first. Handlers and Operacao are virtual, so a descendant adds its data work around them.
 * FormCloseQuery relies on Op to know whether typed data would be lost.
 */
#include "app/windows/ufrmCad.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Tag.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The line edit inside a combo box or a date or number box belongs to that control.
bool ParteDeOutroControle(const QLineEdit* edit) {
    // Limpa treats such controls as a whole; clearing the inner edit directly would blank a date
    // or number box that is meant to keep its value.
    QWidget* dono = edit->parentWidget();
    return qobject_cast<QComboBox*>(dono) || qobject_cast<QAbstractSpinBox*>(dono);
}

}  // namespace

TfrmCad::TfrmCad(QWidget* parent) : TfrmSimples(parent) {
    // Replaces all the window's flags. CustomizeWindowHint drops the default title bar set, so
    // just the hints listed are requested, with no maximise button among them.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont negrito = ToolBar1->font();
    negrito.setBold(true);
    ToolBar1->setFont(negrito);

    // CriaBotao appends to the toolbar, so the order of these calls is the order on screen, with
    // tbtExclui set apart behind the separator.
    tbtInclui = CriaBotao(QStringLiteral("tbtInclui"), QStringLiteral("&Inclui"),
                          QStringLiteral("Inclui um Novo Cadastro"));
    tbtAltera = CriaBotao(QStringLiteral("tbtAltera"), QStringLiteral("&Altera"),
                          QStringLiteral("Altera o Cadastro Selecionado"));
    tbtCancela = CriaBotao(QStringLiteral("tbtCancela"), QStringLiteral("&Cancela"),
                           QString::fromUtf8("Cancela a Alteração/Digitação Atual"));
    tbtGrava = CriaBotao(QStringLiteral("tbtGrava"), QStringLiteral("&Grava"),
                         QString::fromUtf8("Grava a Alteração/Digitação Atual"));
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("tbtSeparador"));
    tbtExclui = CriaBotao(QStringLiteral("tbtExclui"), QStringLiteral("E&xclui"),
                          QStringLiteral("Exclui o Cadastro Selecionado"));

    connect(tbtInclui, &QToolButton::clicked, this, qrv::guarded([this] { tbtIncluiClick(); }));
    connect(tbtAltera, &QToolButton::clicked, this, qrv::guarded([this] { tbtAlteraClick(); }));
    connect(tbtCancela, &QToolButton::clicked, this, qrv::guarded([this] { tbtCancelaClick(); }));
    connect(tbtGrava, &QToolButton::clicked, this, qrv::guarded([this] { tbtGravaClick(); }));
    connect(tbtExclui, &QToolButton::clicked, this, qrv::guarded([this] { tbtExcluiClick(); }));

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("AreaDoCadastro"));

    // The layout belongs to the window, leaving m_area without one so that a form can be set up on
    // it. The stretch of 1 gives the area the spare height.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(m_area, 1);
}

QToolButton* TfrmCad::CriaBotao(const QString& nome, const QString& texto, const QString& dica) {
    auto* botao = new QToolButton(ToolBar1);
    botao->setObjectName(nome);
    botao->setText(texto);
    botao->setToolTip(dica);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Tab never reaches the toolbar: a Space or Enter meant for a field must not press Exclui or Cancela.
    botao->setFocusPolicy(Qt::NoFocus);
    qrv::ui::setTag(botao, 0);
    ToolBar1->addWidget(botao);
    return botao;
}

// Moves to the window what setupUi left on the area: it puts back the object name, which the
// form's root name replaced, and takes over caption and size.
void TfrmCad::AdotaTela() {
    m_area->setObjectName(QStringLiteral("AreaDoCadastro"));
    if (!m_area->windowTitle().isEmpty()) setWindowTitle(m_area->windowTitle());
    // The toolbar's size hint serves because the window is not laid out yet. A 600 x 400 form
    // under a toolbar of 30 gives 600 x 430.
    resize(m_area->width(), ToolBar1->sizeHint().height() + m_area->height());
}

void TfrmCad::FormShow() {
    TfrmSimples::FormShow();
    Operacao(TOperacao::b);
}

bool TfrmCad::FormCloseQuery() {
    // Only an insert or an alteration holds typed data; the other states close without a question.
    if (Op != TOperacao::i && Op != TOperacao::u) return true;
    if (MSG_SIM_NAO(QString::fromUtf8("Há dados digitados que não foram gravados.\r"
                                      "Deseja fechar a janela e descartá-los?"),
                    true) != qrv::ui::mrYes)
        return false;
    // Virtual, so a descendant's own cancel steps run too. Op is b afterwards, and a repeated
    // close request does not ask again.
    tbtCancelaClick();
    return true;
}

void TfrmCad::Operacao(TOperacao op) {
    // s, c and l pass through without touching Op: after an alteration, Operacao(s) frees the
    // browsing buttons while Op is still u.
    if (op == TOperacao::i || op == TOperacao::u || op == TOperacao::b || op == TOperacao::d) Op = op;
    // d is in neither group, so all five buttons stay disabled until the caller sets another
    // state, as the delete handler of TfrmCad_SPComum does with b.
    const bool navegando = op == TOperacao::b || op == TOperacao::s;
    const bool editando = op == TOperacao::i || op == TOperacao::u || op == TOperacao::c || op == TOperacao::l;
    tbtInclui->setEnabled(navegando);
    tbtAltera->setEnabled(navegando);
    tbtExclui->setEnabled(navegando);
    tbtCancela->setEnabled(editando);
    tbtGrava->setEnabled(editando);
}

bool TfrmCad::Recusa(const QToolButton* botao, const QString& acao) const {
    // The code is read from the button's tag at the click, so a descendant may set it at any time
    // before that.
    const bool recusado = !objLocal->Permitido(qrv::ui::tag(botao));
    if (recusado) MSG_OK(QString::fromUtf8("Sem permissão para %1 nesta janela!").arg(acao));
    return recusado;
}

void TfrmCad::tbtIncluiClick() {
    // Rewritten at every click, so a descendant reads it right after the inherited call. A refusal
    // leaves Op and the toolbar as they were.
    NaoInclui = Recusa(tbtInclui, QStringLiteral("Incluir"));
    if (!NaoInclui) Operacao(TOperacao::i);
}

void TfrmCad::tbtAlteraClick() {
    NaoAltera = Recusa(tbtAltera, QStringLiteral("Alterar"));
    if (!NaoAltera) Operacao(TOperacao::u);
}

void TfrmCad::tbtExcluiClick() {
    NaoExclui = Recusa(tbtExclui, QStringLiteral("Excluir"));
    if (!NaoExclui) Operacao(TOperacao::d);
}

void TfrmCad::tbtCancelaClick() { Operacao(TOperacao::b); }

void TfrmCad::tbtGravaClick() { Operacao(TOperacao::s); }

void TfrmCad::Limpa(QWidget* Area) {
    // The search goes through all levels below Area, or the whole window when it is null. Changed
    // controls emit their usual signals, so connected handlers run during the clearing.
    for (QWidget* w : (Area ? Area : this)->findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (!ParteDeOutroControle(edit)) edit->clear();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            memo->clear();
        } else if (auto* texto = qobject_cast<QTextEdit*>(w)) {
            texto->clear();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // An empty combo has no item 0, so -1 leaves it with nothing chosen.
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        } else if (auto* caixa = qobject_cast<QCheckBox*>(w)) {
            caixa->setChecked(false);
        } else if (auto* grupo = qobject_cast<QGroupBox*>(w)) {
            // Only direct children: the radio buttons of a nested group box are handled when the
            // loop reaches that box. A box without any is left alone, though its other controls
            // are still emptied.
            const auto opcoes = grupo->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            if (!opcoes.isEmpty()) opcoes.first()->setChecked(true);
        }
    }
}
