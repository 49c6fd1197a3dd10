#pragma once
// TfrmProtocolosConcluidosOuRejeitados: the logged-in user's protocols that wait for an answer: the
// concluded ones (work status 6 or 11), to approve or reprove (only work status 6), and the rejected
// ones not yet read, to mark as read. Selecting one shows its history; a double click opens it in the
// protocol register. Every answer rebuilds the list. The main frame shows it at its first activation
// when it lists something (MostraProtocolosDevolvidos); the menu opens it filled, even when empty.
#include "app/windows/ufrmSimples.h"
#include <functional>
#include <memory>

namespace Ui {
class TfrmProtocolosConcluidosOuRejeitados;
}
class QTreeWidgetItem;

class TfrmProtocolosConcluidosOuRejeitados : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmProtocolosConcluidosOuRejeitados(QWidget* parent = nullptr);
    ~TfrmProtocolosConcluidosOuRejeitados() override;

    // Fills the list; true when some protocol waits for an answer.
    bool MontaProtocolos();

protected:
    void FormShow() override;

private:
    void MontaHistorico();
    void lsvProtocoloSelectItem();
    void lsvProtocoloDblClick();
    void btnAprovarClick();
    void btnReprovarClick();
    void btnMarcarComoLidoClick();
    // The selected protocol; with none, shows `semSelecao` and focuses the list.
    QTreeWidgetItem* Selecionado(const QString& semSelecao);
    // Runs an answer: on success the list is rebuilt (and `sucesso` shown when given); a failure is
    // shown as "ERRO: " + its text and the list stays.
    void Responde(const std::function<void()>& resposta, const QString& sucesso);

    std::unique_ptr<Ui::TfrmProtocolosConcluidosOuRejeitados> ui;
};

// The first-activation step of the main frame: the window, shown modally only when it lists something.
namespace qrv::protocolos {
void MostraProtocolosDevolvidos();
}
