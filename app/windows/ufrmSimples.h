#pragma once
// TfrmSimples: the root of every window. A window is a dialog that runs either modally or inside the
// main window's MDI area; an MDI child frees itself when closed; every window closes on Esc, with
// FormKeyDown as the hook that descendants call first.
//
// Where a window lives: a subsystem's window in its subsystem's folder (TfrmCadCidade in
// registers/ufrmCadCidade.{h,cpp,ui}); base windows and pickers here in app/windows/. Its .cpp
// enters the class in the registry with QRV_REGISTRA_JANELA (app/windows/RegistroDeJanelas.h), so the
// menu and the windows of other subsystems open it by class name (objLocal->CriaForm("TfrmCadCidade",
// ...)); a subsystem includes another's headers only when the build lists it as used, and the shell
// never does.
#include <QDialog>

class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;

class TfrmSimples : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSimples(QWidget* parent = nullptr);

    // True while the window runs as an MDI child (set by the window opener).
    bool EhFilhaMdi() const { return m_filhaMdi; }
    void DefineFilhaMdi(bool filha);
    // Shows the window as an MDI child of `area`, at least as large as its controls need (inside an
    // MDI area a layout does not keep its window from shrinking below them).
    QMdiSubWindow* MostraNaAreaMdi(QMdiArea& area);

protected:
    // The flags of the sub-window that holds the window in an MDI area (none: the area's own frame).
    virtual Qt::WindowFlags FlagsNaAreaMdi() const { return {}; }
    // Hooks with the system's names; descendants override them and call the base first.
    virtual void FormShow() {}
    virtual void FormClose() {}
    virtual void FormKeyDown(QKeyEvent* /*event*/) {}
    // Asked before the window closes other than by an accepted result (Esc, the close box, Cancel,
    // "Fechar Todas"); false keeps it open. A window with something to lose asks its question here.
    virtual bool FormCloseQuery() { return true; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // Set while a close that FormCloseQuery allowed runs, so the dialog's own reject does not ask again.
    bool m_fechamentoConfirmado = false;
    bool m_filhaMdi = false;
    // Hidden by its MDI sub-window or by a window that holds it, not by itself: the next show is a
    // restore, not a new show.
    bool m_ocultaNoCaminho = false;
};
