#pragma once
// Every message box, question and modal window of the system goes through here, so that a test can
// answer it ahead of time and no test ever waits on a dialog. The program installs the Qt form;
// tests install an answering one (tests/support).
#include <QString>

class QDialog;
class QWidget;

namespace qrv::ui {

// Modal results as the system's windows and boxes return them (a window closes with done(mrOk)).
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7;

enum class Icone { Informacao, Erro, Pergunta, Aviso, Nenhum };  // Nenhum: a plain box
// SimNao defaults to Sim; SimNaoPadraoNao (destructive questions: delete, discard) to Não.
enum class Botoes { Ok, SimNao, SimNaoPadraoNao, OkCancelar, SimNaoCancelar };
enum class Resposta { Ok, Cancelar, Sim, Nao };

class Dialogos {
public:
    virtual ~Dialogos() = default;
    // A message box with the given caption, text, icon and buttons.
    virtual Resposta mensagem(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) = 0;
    // Shows a window modally and returns its result code (QDialog::Accepted / Rejected).
    virtual int executaModal(QDialog& janela) = 0;
};

// The dialogs in force; the Qt form unless a test installed another.
Dialogos& dialogos();
// Installs `d` (not owned); nullptr brings back the Qt form.
void defineDialogos(Dialogos* d);

// The Qt form: QMessageBox and QDialog::exec.
class DialogosQt : public Dialogos {
public:
    Resposta mensagem(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) override;
    int executaModal(QDialog& janela) override;
};

}  // namespace qrv::ui
