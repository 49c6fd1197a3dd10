#pragma once
// TfrmSimples: the root of every window. A window is a dialog that runs either modally or inside the
// main window's MDI area; an MDI child frees itself when closed; every window closes on Esc, with
// FormKeyDown as the hook that descendants call first.
#include <QDialog>

class QKeyEvent;

class TfrmSimples : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSimples(QWidget* parent = nullptr);

    // True while the window runs as an MDI child (set by the window opener).
    bool EhFilhaMdi() const { return m_filhaMdi; }
    void DefineFilhaMdi(bool filha);

protected:
    // Hooks with the system's names; descendants override them and call the base first.
    virtual void FormShow() {}
    virtual void FormClose() {}
    virtual void FormKeyDown(QKeyEvent* /*event*/) {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_filhaMdi = false;
    // Hidden because its MDI sub-window was minimised: the next show is a restore.
    bool m_minimizada = false;
};
