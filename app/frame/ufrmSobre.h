#pragma once
// TfrmSobre: the about box: the program's identity, the history of its released versions and the
// workstation's branch. Typing "tag" right after it opens saves the main window's menu items with
// their operation codes to a text file.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmSobre;
}
class QMainWindow;

class TfrmSobre : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* parent = nullptr);
    ~TfrmSobre() override;

    // "LISTA DE TAGS DA JANELA PRINCIPAL", an empty line, then "<caption> - <tab><code>" for each menu
    // item of the window, in the order the window made them.
    static QStringList ListaDeTags(const QMainWindow& janela);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MontaVersoes();
    void FormKeyPress(const QString& texto);
    void exportaTags();

    std::unique_ptr<Ui::TfrmSobre> ui;
    QString Lista;  // the characters typed since the window was shown
};
