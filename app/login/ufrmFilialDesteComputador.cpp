/*
 * Asks for this workstation's branch and records it. The opener sets idRegistroComputador before
 * showing the window; FormShow fills the list, and OK stores the choice through a stored procedure
 * and closes with mrOk. The opener then reads the branch from cmbFilial.
 */
#include "app/login/ufrmFilialDesteComputador.h"
#include "ui_ufrmFilialDesteComputador.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"

TfrmFilialDesteComputador::TfrmFilialDesteComputador(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmFilialDesteComputador>()) {
    ui->setupUi(this);
    connect(ui->btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
}

TfrmFilialDesteComputador::~TfrmFilialDesteComputador() = default;

QComboBox* TfrmFilialDesteComputador::cmbFilial() const { return ui->cmbFilial; }

void TfrmFilialDesteComputador::FormShow() {
    ui->lblFilialAdm->setText(QStringLiteral("Filial Adm:     ") + Sessao().nmFilialAdministrativa);
    ui->cmbFilial->clear();
    // The prompt takes index 0 and carries no key; btnOKClick relies on real branches starting at
    // 1.
    ui->cmbFilial->addItem(QStringLiteral(" -- SELECIONE A FILIAL DESTE COMPUTADOR -- "));
    // A workstation seen for the first time has no administrative branch yet: every active branch.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial\n"
                            " WHERE (idFilialAdministrativa = :adm OR (:adm2 = 0 AND COALESCE(flDesativada, 0) = 0))\n"
                            " ORDER BY fnSemAcento(nmFilial), nmFilial"));
    // One value feeds both conditions. With 5, the branches administered by 5 are listed; with 0,
    // the second condition admits the active ones.
    q.bind("adm", Sessao().idFilialAdministrativa).bind("adm2", Sessao().idFilialAdministrativa).open();
    for (; !q.eof(); q.next()) ui->cmbFilial->addItem(q.asString("nmFilial").trimmed(), q.asInteger("idFilial"));
    ui->cmbFilial->setCurrentIndex(0);
    // The list is filled as the dialog shows: the dialog widens to its longest line.
    adjustSize();
}

void TfrmFilialDesteComputador::btnOKClick() {
    // Covers the prompt at 0 and also -1, an empty selection.
    if (ui->cmbFilial->currentIndex() <= 0) {
        MSG_OK(QStringLiteral("Selecione a Filial deste computador."), true);
        ui->cmbFilial->setFocus();
        return;
    }
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUsegComputador_idFilial"));
    sp.setValue("@idComputador", idRegistroComputador);
    sp.setValue("@idFilial", ui->cmbFilial->currentData().toInt());
    // If the procedure throws, done is not reached, so mrOk means the branch was stored.
    sp.execProc();
    done(qrv::ui::mrOk);
}
