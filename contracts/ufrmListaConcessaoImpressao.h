#pragma once
// "Impressão do Termo de Concessão": lists the transfers of a contract and prints the term of the
// chosen one, the in-life term ("TransferenciaVida.fr3") or the after-death term with its heirs
// ("TransferenciaPosMorte.fr3"), as the transfer was made. The opener writes idContrato and, right
// after a committed transfer, idTransferencia (that transfer only), and shows the window modally.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <memory>

namespace Ui {
class TfrmListaConcessaoImpressao;
}
class QPushButton;
class QTreeWidget;

class TfrmListaConcessaoImpressao : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmListaConcessaoImpressao(QWidget* parent = nullptr);
    ~TfrmListaConcessaoImpressao() override;

    // Every transfer of the contract is listed while idTransferencia keeps this value; a key lists
    // only that transfer, and 0 (no transfer) lists none.
    static constexpr int kTodasAsTransferencias = -1;

    int idContrato = 0;
    // Overwritten by "Visualizar" with the transfer printed.
    int idTransferencia = kTodasAsTransferencias;

    QTreeWidget* lsvLista;
    QPushButton* btnImprimir;
    // The term as last printed (its data set "Relatorio").
    qrv::report::Report frxReport;

    // The layout of a transfer's term: by the kind of transfer chosen when it was made.
    static QString ArquivoDoTermo(bool emVida);

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void MontaListagem();
    void btnImprimirClick();
    void MontaRelatorioTransferencia();

    std::unique_ptr<Ui::TfrmListaConcessaoImpressao> ui;
    qrv::db::Query qryRelatorio;
};
