// TfrmCadProtocolo: the "Anexos" page, where the files of a saved protocol are attached, downloaded
// and removed (AnexosDoProtocolo keeps storage and rows in step).
#include "app/GeralArquivos.h"
#include "app/Mensagens.h"
#include "app/protocolos/AnexosDoProtocolo.h"
#include "app/protocolos/ufrmCadProtocolo.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmCadProtocoloAnexos.h"

#include <QApplication>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTreeWidget>

using namespace qrv::protocolos;

namespace {

// IniciaTransferencia overwrites the caption of the button in use, so TerminaTransferencia needs
// these to put it back.
const QString kLegendaAnexar = QStringLiteral("Anexar");
const QString kLegendaDownload = QStringLiteral("Download");
const QString kLegendaExcluir = QStringLiteral("Excluir");

// Reads back the record that MontaAnexos stored in the item. An item without one, such as the
// temporary line of an upload, would give a default TAnexo.
TAnexo anexoDo(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).value<TAnexo>(); }

QString mensagemDe(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// Rebuilds the list from AnexosDoProtocolo. This deletes the old items, so item pointers taken
// before the call must not be used after it.
void TfrmCadProtocolo::MontaAnexos() {
    QTreeWidget* lista = uiAnexos->lsvAnexos;
    lista->clear();
    for (const TAnexo& a : AnexosDoProtocolo::Lista(ChaveID)) {
        auto* item = new QTreeWidgetItem(lista);
        // The whole record travels with the item, so download and removal need no further lookup
        // and do not depend on the caption, which changes during a transfer.
        item->setData(0, Qt::UserRole, QVariant::fromValue(a));
        item->setText(0, a.nmArquivoSemAData);
        item->setText(1, a.dsTamanho);
        item->setCheckState(0, Qt::Unchecked);
    }
    // The new items start unticked, so the box is cleared to match. setChecked does not emit
    // clicked, so chbMarcarTodosAnexosClick does not run.
    uiAnexos->chbMarcarTodosAnexos->setChecked(false);
}

// Must be paired with TerminaTransferencia: override cursors are stacked, and one left behind
// would keep the hourglass over the whole application. The callers ensure it with a scope guard,
// which also runs when an exception leaves the method.
void TfrmCadProtocolo::IniciaTransferencia(QPushButton* botao) {
    botao->setText(QStringLiteral("Aguarde..."));
    for (QWidget* b : {uiAnexos->btnAnexar, uiAnexos->btnDownload, uiAnexos->btnExcluirAnexo}) b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfrmCadProtocolo::TerminaTransferencia(QPushButton* botao, const QString& legenda) {
    botao->setText(legenda);
    for (QWidget* b : {uiAnexos->btnAnexar, uiAnexos->btnDownload, uiAnexos->btnExcluirAnexo}) b->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfrmCadProtocolo::MostraNoItem(QTreeWidgetItem* item, const QString& texto) {
    item->setText(0, texto);
    // The transfer blocks this thread: paint the caption before it starts.
    uiAnexos->lsvAnexos->viewport()->repaint();
}

// Sends the chosen files one by one, each with a temporary line in the list to show its progress.
// Cancelling the dialog ends the method before any button is changed.
void TfrmCadProtocolo::btnAnexarClick() {
    QFileDialog dialogo(this, QStringLiteral("Anexar arquivos"), QString(), QStringLiteral("Todos os arquivos (*)"));
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    if (qrv::ui::dialogos().executaModal(dialogo) != QDialog::Accepted) return;
    const QStringList arquivos = dialogo.selectedFiles();
    if (arquivos.isEmpty()) return;

    IniciaTransferencia(uiAnexos->btnAnexar);
    const auto fim = qScopeGuard([this] { TerminaTransferencia(uiAnexos->btnAnexar, kLegendaAnexar); });
    for (const QString& caminho : arquivos) {
        try {
            // Inside the try and before the item is created: a name that is refused by exception
            // is reported like a failed upload and leaves no line behind.
            const QString nome = AnexosDoProtocolo::NomeParaEnviar(caminho);
            auto* item = new QTreeWidgetItem(uiAnexos->lsvAnexos);
            item->setText(1, QString());
            MostraNoItem(item, QStringLiteral("Enviando arquivo... Aguarde."));
            const TAnexo anexo = AnexosDoProtocolo::Envia(ChaveID, caminho, nome);
            MostraNoItem(item, anexo.nmArquivoSemAData);
        } catch (const std::exception& e) {
            // The files sent before stay attached; the rest of the batch is not sent.
            MSG_OK(QStringLiteral("Falha ao anexar arquivos!\r") + mensagemDe(e), true);
            break;
        }
    }
    // Runs after a failure too: it replaces the temporary lines, including one still reading
    // "Enviando arquivo...", with the attachments on record. The scope guard ends the transfer
    // only after this.
    MontaAnexos();
}

QList<QTreeWidgetItem*> TfrmCadProtocolo::AnexosMarcados(const QString& semMarcados) {
    QTreeWidget* lista = uiAnexos->lsvAnexos;
    if (lista->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Não há arquivos na lista."));
        lista->setFocus();
        return {};
    }
    // The pointers still belong to the tree; they hold until MontaAnexos clears it.
    QList<QTreeWidgetItem*> marcados;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->checkState(0) == Qt::Checked) marcados << lista->topLevelItem(i);
    if (marcados.isEmpty()) MSG_OK(semMarcados);
    return marcados;
}

// Downloads the ticked files to one folder. Unlike an upload, a failure does not stop the batch:
// with three files and the second failing, the third is still fetched, and only the closing
// message is left out.
void TfrmCadProtocolo::btnDownloadClick() {
    const QList<QTreeWidgetItem*> marcados = AnexosMarcados(QStringLiteral("Selecione os arquivos para fazer o download."));
    if (marcados.isEmpty()) return;
    QString pasta;
    if (!SelectDirectory(QStringLiteral("Selecione uma pasta para baixar os arquivos:"), QString(), pasta)) return;

    IniciaTransferencia(uiAnexos->btnDownload);
    const auto fim = qScopeGuard([this] { TerminaTransferencia(uiAnexos->btnDownload, kLegendaDownload); });
    bool todosBaixados = true;
    for (QTreeWidgetItem* item : marcados) {
        const QString legenda = item->text(0);
        MostraNoItem(item, QStringLiteral("Baixando arquivo... Aguarde."));
        try {
            AnexosDoProtocolo::Baixa(anexoDo(item), pasta);
        } catch (const std::exception& e) {
            todosBaixados = false;
            MSG_OK(QStringLiteral("ERRO: ") + mensagemDe(e), true);
        }
        // Outside the try, so the file name comes back after a failure as well as after a success.
        item->setText(0, legenda);
    }
    // Each failure has been shown; the conclusion is said only when every file arrived.
    if (todosBaixados) MSG_OK(QStringLiteral("Operação concluída!"));
}

// Removes the ticked attachments after a confirmation. A failure is shown and the loop goes on
// with the next one.
void TfrmCadProtocolo::btnExcluirAnexoClick() {
    const QList<QTreeWidgetItem*> marcados = AnexosMarcados(QStringLiteral("Selecione os arquivos para exclusão."));
    if (marcados.isEmpty()) return;
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente excluir os anexos selecionados?"), true) != qrv::ui::mrYes)
        return;

    IniciaTransferencia(uiAnexos->btnExcluirAnexo);
    const auto fim = qScopeGuard([this] { TerminaTransferencia(uiAnexos->btnExcluirAnexo, kLegendaExcluir); });
    for (QTreeWidgetItem* item : marcados) {
        const QString legenda = item->text(0);
        MostraNoItem(item, QStringLiteral("Excluindo arquivo... Aguarde."));
        try {
            AnexosDoProtocolo::Exclui(anexoDo(item));
        } catch (const std::exception& e) {
            MSG_OK(QStringLiteral("ERRO: ") + mensagemDe(e), true);
        }
        item->setText(0, legenda);
    }
    // Only after the loop, because it deletes the items that marcados points to. An attachment
    // that could not be removed shows up again here if it is still on record.
    MontaAnexos();
}

void TfrmCadProtocolo::lsvAnexosDblClick() {
    if (!uiAnexos->lsvAnexos->selectedItems().isEmpty()) btnDownloadClick();
}

// Copies the box's state to each item. It works one way: ticking single items does not change the
// box.
void TfrmCadProtocolo::chbMarcarTodosAnexosClick() {
    const Qt::CheckState estado = uiAnexos->chbMarcarTodosAnexos->isChecked() ? Qt::Checked : Qt::Unchecked;
    QTreeWidget* lista = uiAnexos->lsvAnexos;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) lista->topLevelItem(i)->setCheckState(0, estado);
}
