#pragma once
// TfrmExibirMensagem: one internal message addressed to the user, with its attached files. The main
// window fills the title and the text and shows it once per unread message; a double click downloads
// an attachment into a folder the user chooses; "Marcar como lida" records the reading.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmExibirMensagem;
}
class QLabel;
class QListWidgetItem;
class QTextEdit;

class TfrmExibirMensagem : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmExibirMensagem(QWidget* parent = nullptr);
    ~TfrmExibirMensagem() override;

    int idMensagem = 0;       // the message shown (written by the opener)
    qint64 ProgressoMax = 0;  // size of the download under way, as the server announced it

    // The title and the text the opener fills.
    QLabel* lblDsTitulo() const;
    QTextEdit* redDsMensagem() const;
    // A notice without attachments: the attachment list and its labels hidden, the button reads "Ok"
    // and the text box is `alturaDoTexto` pixels high.
    void MostraSemAnexos(int alturaDoTexto);

protected:
    void FormShow() override;

private:
    void MontaAnexos();
    void lsvArquivosDblClick(QListWidgetItem* item);
    void btnMarcarComoLidaClick();
    void IdHTTP1WorkBegin(qint64 tamanho);
    void IdHTTP1Work(qint64 recebido);
    void IdHTTP1WorkEnd();
    void mostraStatus(const QString& texto);

    std::unique_ptr<Ui::TfrmExibirMensagem> ui;
};
