#pragma once
// "Notificação Extrajudicial": lists the contracts whose three extrajudicial notices are not all
// issued and prints the next notice of the chosen one; "Incluir Contrato" starts the notices of a
// contract without printing. The contract register uses it without showing it: it creates the
// window, calls ImprimeNotificacao(idContrato) and releases it. The rule of the stages is in
// contracts/NotificacaoExtrajudicial.h; a notice's date is recorded only once its document was laid
// out.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <memory>

namespace Ui {
class TfrmImpNotificacaoExtrajudicial;
}
class QComboBox;
class QPushButton;
class QTreeWidget;

class TfrmImpNotificacaoExtrajudicial : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpNotificacaoExtrajudicial(QWidget* parent = nullptr);
    ~TfrmImpNotificacaoExtrajudicial() override;

    // Issues or repeats the notice due today for the contract and shows it.
    void ImprimeNotificacao(int idContrato);

    QComboBox* cmbLocal;
    QPushButton* btnListar;
    QTreeWidget* lsvContratos;
    QPushButton* btnIncluirContrato;
    QPushButton* btnImprimir;
    // The notice as last printed (data set "Notificacao", variable "cdNotificacao").
    qrv::report::Report frxReport;

protected:
    void FormShow() override;

private:
    void MontaLocais();
    void MontaLista();
    void MontaQryImpressao(int idContrato);
    void btnImprimirClick();
    void btnIncluirContratoClick();

    std::unique_ptr<Ui::TfrmImpNotificacaoExtrajudicial> ui;
    qrv::db::Query qryImpressao;
};
