/*
 * Shows the recorded history of one event or one cremation as a list. FormShow chooses the source
 * from the key the opener set beforehand. Each source has its own SQL but returns the same column
 * names, so Preenche can fill the list for both.
 */
#include "events/ufrmHistoricoEvento.h"

#include "ui_ufrmHistoricoEvento.h"

#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/ListasDoEvento.h"
#include "platform/db/Query.h"
#include "platform/ui/ItemComChave.h"

QRV_REGISTRA_JANELA(TfrmHistoricoEvento)

TfrmHistoricoEvento::TfrmHistoricoEvento(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmHistoricoEvento>()) {
    ui->setupUi(this);
    lsvHistorico = ui->lsvHistorico;
    // Widths for date and time, user and description.
    const int larguras[] = {100, 160, 510};
    for (int i = 0; i < 3; ++i) lsvHistorico->setColumnWidth(i, larguras[i]);
    qrv::eventos::PreparaListaDoEvento(lsvHistorico);
}

TfrmHistoricoEvento::~TfrmHistoricoEvento() = default;

void TfrmHistoricoEvento::FormShow() {
    TfrmSimples::FormShow();
    // An event key wins if both keys are set; the cremation key counts only when idEvento is 0 or
    // less.
    if (idEvento > 0)
        MontaHistorico();
    else
        MontaHistoricoCremacao();
}

void TfrmHistoricoEvento::MontaHistorico() {
    // The alias Chave hides that the two history tables name their keys differently. The inner
    // join leaves out entries whose user has no tbgPessoa row.
    Preenche(QStringLiteral("SELECT H.idHistoricoEvento AS Chave, H.dtHistorico, P.nmPessoa, H.dsHistorico FROM qrvHistoricoEvento H "
                            "JOIN tbgPessoa P ON P.idPessoa = H.idUsuario WHERE H.idEvento = :id ORDER BY H.dtHistorico DESC"),
             idEvento);
}

void TfrmHistoricoEvento::MontaHistoricoCremacao() {
    Preenche(QStringLiteral("SELECT H.idHistorico AS Chave, H.dtHistorico, P.nmPessoa, H.dsHistorico FROM qrvCremacaoHistorico H "
                            "JOIN tbgPessoa P ON P.idPessoa = H.idUsuario WHERE H.idCremacao = :id ORDER BY H.dtHistorico DESC"),
             idCremacao);
}

// The SQL passed in must have an :id parameter and return Chave, dtHistorico, nmPessoa and
// dsHistorico.
void TfrmHistoricoEvento::Preenche(const QString& sql, int chave) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql);
    q.bind(QStringLiteral("id"), chave).open();
    lsvHistorico->clear();
    for (; !q.eof(); q.next()) {
        // In the format MM is the month and mm the minutes: 5 March 2024 at 14:07 shows as
        // "05/03/2024 14:07". An invalid date gives an empty cell.
        auto* item = new QTreeWidgetItem(QStringList{
            q.asDateTime(QStringLiteral("dtHistorico")).toString(QStringLiteral("dd/MM/yyyy hh:mm")),
            q.asString(QStringLiteral("nmPessoa")).trimmed(), q.asString(QStringLiteral("dsHistorico")).trimmed()});
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("Chave")));
        lsvHistorico->addTopLevelItem(item);
    }
}
