// TGeral's openers of windows, pickers and small dialogs, and the wait window, beside the windows they open.
#include "app/Geral.h"

#include "app/windows/IJanelaSelecao.h"
#include "app/windows/ufrmCarregando.h"
#include "app/windows/ufrmEscolherItens.h"
#include "app/windows/ufrmSimples.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>

using namespace qrv::ui;
using namespace qrv::janelas;

// ---- Wait window -----------------------------------------------------------------------------------

void TGeral::MSG_Carregando(const QString& PStr) {
    // Created on the heap without a parent, because it must outlive this call; CarregandoFechar
    // closes it later.
    auto* janela = new TfrmCarregando();
    LCarregando = janela;
    janela->SetMensagem(PStr);
    janela->showMaximized();
    // The caller's long work follows on this thread: paint the text before it starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Paints at once instead of waiting for the event loop, which the caller's work will hold up.
    janela->repaint();
}

// Does nothing when no wait window is open, so long routines can report progress without checking.
// The repaint is immediate because the event loop may not run during the work.
void TGeral::CarregandoAlteraTexto(const QString& Texto) {
    if (!LCarregando) return;
    LCarregando->SetMensagem(Texto);
    LCarregando->repaint();
}

void TGeral::CarregandoFechar() {
    // The member is cleared before closing, so anything that runs during the close already finds
    // no wait window. Calling this with none open does nothing.
    TfrmCarregando* janela = LCarregando.data();
    LCarregando.clear();
    if (janela) janela->close();  // frees itself
}

// ---- Window opening --------------------------------------------------------------------------------

namespace {

// Creates a window of the class; a failure leaves frm empty and passes the error on.
TfrmSimples* criaJanela(const TClasseJanela& tfrm, TfrmSimples*& frm) {
    // Cleared first so that the caller holds no old pointer if cria throws.
    frm = nullptr;
    frm = tfrm.cria();
    if (!frm) throw std::runtime_error(("Não foi possível criar a janela " + tfrm.nome).toStdString());
    // Records the registered name on the window, where classeDaJanela reads it when CriaForm looks
    // for one already open.
    frm->setProperty("ClasseDaJanela", tfrm.nome);
    return frm;
}

// The class a window was opened as: the name it was registered under, or its own class.
QString classeDaJanela(const QWidget* janela) {
    const QString registrada = janela->property("ClasseDaJanela").toString();
    return registrada.isEmpty() ? QString::fromLatin1(janela->metaObject()->className()) : registrada;
}

// A modal window returns its dialog result; a non-modal one returns -1 immediately, while it is
// still open.
int executa(TfrmSimples& janela, bool modal) {
    if (modal) return dialogos().executaModal(janela);
    janela.show();
    return -1;
}

}  // namespace

// Opens at most one child window per class: one already in the MDI area is brought forward instead
// of creating another, even when modal was asked. The result is 0 for a window reused, -1 for a
// new child, and otherwise the result of the modal dialog. When a window is reused, frm is left as
// the caller passed it.
int TGeral::CriaForm(const TClasseJanela& tfrm, TfrmSimples*& frm, bool modal) {
    QMdiArea* area = areaMdi();
    if (area) {
        const QList<QMdiSubWindow*> filhas = area->subWindowList();
        // Goes through the list backwards, so among several of the same class the one created last
        // is chosen.
        for (auto it = filhas.crbegin(); it != filhas.crend(); ++it) {
            QMdiSubWindow* sub = *it;
            if (sub->widget() && tfrm.nome == classeDaJanela(sub->widget())) {
                // Restores the window if it was minimised, and also takes it out of the maximised
                // state.
                sub->showNormal();
                area->setActiveSubWindow(sub);
                return 0;
            }
        }
    }
    // Checked before creation, so no window is left without a place to be shown.
    if (!modal && !area) throw std::logic_error("A área das janelas da janela principal não foi definida.");

    TfrmSimples* janela = criaJanela(tfrm, frm);
    if (modal) return executa(*janela, true);
    janela->MostraNaAreaMdi(*area);
    return -1;
}

// Finds the class by its registered name and continues in the other overload. An unknown name
// throws before frm is touched.
int TGeral::CriaForm(const QString& nomeDaClasse, TfrmSimples*& frm, bool modal) {
    const TClasseJanela* classe = RegistroDeJanelas::procura(nomeDaClasse);
    if (!classe) throw std::invalid_argument(("Janela não registrada: " + nomeDaClasse).toStdString());
    return CriaForm(*classe, frm, modal);
}

namespace {

// Steps shared by both picker openers: create, mark as picker, place, show.
int abreSelecao(const TClasseJanela& tfrm, TfrmSimples*& frm, bool modal, bool Consulta, int Left, int Top,
                bool ocultaAntes) {
    TfrmSimples* janela = criaJanela(tfrm, frm);
    // The picker interface is separate from TfrmSimples, so only a run-time cast can tell whether
    // this window supports it.
    auto* selecao = dynamic_cast<IJanelaSelecao*>(janela);
    if (!selecao) {
        // The caller's pointer is emptied before the window is deleted, so it cannot refer to a
        // destroyed object when the exception arrives.
        frm = nullptr;
        delete janela;
        throw std::invalid_argument(("A janela " + tfrm.nome + " não pode ser aberta para seleção.").toStdString());
    }
    selecao->DefineSecundaria(true);
    // Also switches off deletion on close, so the window survives closing and the caller can still
    // read the choice through frm. The caller must free it.
    janela->DefineFilhaMdi(false);
    if (ocultaAntes) janela->hide();
    // Set before the window is shown, so FormShow can already rely on the mode.
    selecao->DefineConsulta(Consulta);
    janela->move(Left, Top);
    return executa(*janela, modal);
}

}  // namespace

// Differs from CriaFormSP_MestreDetalhe only in not hiding the window before the query mode is
// set.
int TGeral::CriaFormSP(const TClasseJanela& tfrm, TfrmSimples*& frm, bool modal, bool Consulta, int Left, int Top) {
    return abreSelecao(tfrm, frm, modal, Consulta, Left, Top, false);
}

int TGeral::CriaFormSP_MestreDetalhe(const TClasseJanela& tfrm, TfrmSimples*& frm, bool modal, bool Consulta,
                                     int Left, int Top) {
    return abreSelecao(tfrm, frm, modal, Consulta, Left, Top, true);
}

// ---- Small dialogs -----------------------------------------------------------------------------------

bool TGeral::InputComMascara(const QString& Titulo, const QString& Mensagem, const QString& Mask,
                             QString& Valor) const {
    // Emptied at the start, so a cancelled dialog never leaves the caller's earlier value in
    // place.
    Valor.clear();
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmInputComMascara"));
    dlg.setWindowTitle(Titulo);
    dlg.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dlg.resize(200, 150);

    auto* lbl = new QLabel(Mensagem, &dlg);
    lbl->setObjectName(QStringLiteral("lblMensagem"));
    // The label must take its real size now, because its width enters the calculation of the
    // dialog's width below.
    lbl->adjustSize();
    lbl->move(10, 10);
    auto* edt = new QLineEdit(&dlg);
    edt->setObjectName(QStringLiteral("edtValor"));
    edt->setInputMask(Mask);
    edt->setGeometry(10, 25, dlg.width() - 20, edt->sizeHint().height());
    auto* ok = new QPushButton(QStringLiteral("OK"), &dlg);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &dlg);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    QObject::connect(ok, &QPushButton::clicked, &dlg, qrv::guarded([&dlg] { dlg.done(mrOk); }));
    QObject::connect(cancelar, &QPushButton::clicked, &dlg, qrv::guarded([&dlg] { dlg.done(mrCancel); }));

    // Wide enough for the message, the edit and both buttons.
    const int largura = std::max({dlg.width(), lbl->x() + lbl->width() + 20, edt->x() + edt->width() + 20,
                                  ok->width() + cancelar->width() + 30});
    const int topoBotoes = edt->y() + edt->height() + 15;
    // The width starts from 200, but the edit alone asks for 10 + 180 + 20 = 210. A label 250 wide
    // raises it to 10 + 250 + 20 = 280, and the edit then becomes 260 wide.
    dlg.resize(largura, std::max(dlg.height(), topoBotoes + ok->height() + 10));
    edt->setFixedWidth(largura - 20);
    // Placed from the right edge: Cancelar first, then OK to its left, each with a gap of 10.
    cancelar->move(largura - cancelar->width() - 10, topoBotoes);
    ok->move(cancelar->x() - ok->width() - 10, topoBotoes);
    // Centred on the primary screen's area free of task bars; without a screen the position is
    // left to the system.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        dlg.move(tela->availableGeometry().center() - dlg.rect().center());

    if (dialogos().executaModal(dlg) != mrOk) return false;
    Valor = edt->text();
    // Confirming with a blank text returns false, just as cancelling does, though Valor then holds
    // what was typed.
    return !Valor.trimmed().isEmpty();
}

// Prepares the choice window completely, loads its rows with the given query and parameters, and
// shows it modally. Cancelling returns false and leaves IDsSelecionados unchanged.
bool TGeral::EscolherItensDoListView(const QString& Caption, const QString& Mensagem, const QStringList& Colunas,
                                     const QList<int>& LarguraColunas, const QString& Select,
                                     QList<TItemEscolhido>& IDsSelecionados, bool ExibirCheckboxes,
                                     const QVariantMap& Parametros) const {
    TfrmEscolherItens janela;
    janela.setWindowTitle(Caption);
    janela.DefineTitulo(Mensagem);
    janela.DefineCheckboxes(ExibirCheckboxes);
    // The columns and the checkbox mode are set before CarregaItens, so the rows are loaded into a
    // list already laid out.
    janela.DefineColunas(Colunas, LarguraColunas);
    janela.CarregaItens(Select, Parametros);
    if (dialogos().executaModal(janela) != mrOk) return false;
    // The chosen items are added after those already in the list; a caller that wants only the new
    // ones must pass it empty.
    IDsSelecionados.append(janela.ItensEscolhidos());
    return true;
}
