/*
 * Detaches the plot from a contract chosen in a locator window, which opens as soon as this one is
 * shown. The choice sets idJazigo, the state shared by the handlers: above zero it allows the
 * removal and feeds the drawer list, and zero means there is nothing to remove. The removal itself
 * is done by a stored procedure, and its success returns the window to the zero state.
 */
#include "contracts/ufrmExclusaoJazigoContrato.h"

#include "ui_ufrmExclusaoJazigoContrato.h"

#include "app/Mensagens.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmExclusaoJazigoContrato)

TfrmExclusaoJazigoContrato::TfrmExclusaoJazigoContrato(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmExclusaoJazigoContrato>()) {
    ui->setupUi(this);
    lblContrato = ui->lblContrato;
    lblTitular = ui->lblTitular;
    lsvGavetas = ui->lsvGavetas;
    btnOutroContrato = ui->btnOutroContrato;
    btnExcluir = ui->btnExcluir;
    lsvGavetas->setColumnWidth(0, 120);
    connect(btnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { btnOutroContratoClick(); }));
    connect(btnExcluir, &QPushButton::clicked, this, qrv::guarded([this] { btnExcluirClick(); }));
}

TfrmExclusaoJazigoContrato::~TfrmExclusaoJazigoContrato() = default;

void TfrmExclusaoJazigoContrato::FormShow() {
    TfrmSimples::FormShow();
    btnOutroContratoClick();
}

void TfrmExclusaoJazigoContrato::btnOutroContratoClick() {
    QString cdContrato, titular;
    // Kept as a QVariant so that a NULL plot can be told from a number.
    QVariant jazigo;
    {
        TfrmLocalizaContratoQuorv localiza;
        // Cancelling the locator leaves the previous contract, its drawers and idJazigo as they
        // were.
        if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk) return;
        cdContrato = localiza.qry.asString(QStringLiteral("cdContrato")).trimmed();
        titular = localiza.qry.asString(QStringLiteral("Titular")).trimmed();
        jazigo = localiza.qry.value(QStringLiteral("idJazigo"));
    }
    if (jazigo.isNull()) {
        MSG_OK(QStringLiteral("Contrato Sem Jazigo Definido!"));
        // Clears what an earlier contract left behind; otherwise its plot could still be removed
        // under the new contract's name.
        idJazigo = 0;
        btnExcluir->setEnabled(false);
        lsvGavetas->clear();
    } else {
        idJazigo = jazigo.toInt();
        btnExcluir->setEnabled(true);
        MontaJazigos();
    }
    lblContrato->setText(QStringLiteral("Contrato : ") + cdContrato);
    lblTitular->setText(QStringLiteral("Títular : ") + titular);
}

void TfrmExclusaoJazigoContrato::MontaJazigos() {
    qrv::db::Query q(DM->ADOConnection1);
    // A plot without drawers gives an empty list, but its removal stays enabled.
    q.setSql(QStringLiteral("SELECT G.idGaveta, G.cdGaveta, J.cdJazigo, J.cdSetor, J.cdQuadra FROM qrvGaveta G "
                            "JOIN vwJazigo J ON J.idJazigo = G.idJazigo WHERE G.idJazigo = :j ORDER BY G.cdGaveta"));
    q.bind(QStringLiteral("j"), idJazigo).open();
    lsvGavetas->clear();
    for (; !q.eof(); q.next()) {
        // Drops trailing spaces only: "A1  " becomes "A1", while a leading space stays.
        const auto texto = [&q](const char* campo) {
            QString t = q.asString(QLatin1String(campo));
            while (t.endsWith(QLatin1Char(' '))) t.chop(1);
            return t;
        };
        auto* linha = new QTreeWidgetItem(
            QStringList{q.asString(QStringLiteral("cdGaveta")).trimmed(),
                        QStringLiteral("Cód.: ") + texto("cdJazigo") + QStringLiteral(" Setor.: ") + texto("cdSetor") +
                            QStringLiteral(" Quadra.: ") + texto("cdQuadra")});
        qrv::ui::defineChave(*linha, q.asInteger(QStringLiteral("idGaveta")));
        lsvGavetas->addTopLevelItem(linha);
    }
}

bool TfrmExclusaoJazigoContrato::RemoveJazigoContrato() {
    qrv::db::StoredProc SPUContratoJazigo(DM->ADOConnection1, QStringLiteral("sp_remove_jazigo_contrato"));
    SPUContratoJazigo.setValue(QStringLiteral("@idJazigo"), idJazigo);
    SPUContratoJazigo.execProc();
    // A return value of -1 is the failure signal; any other value counts as done.
    return SPUContratoJazigo.retorno() != -1;
}

void TfrmExclusaoJazigoContrato::btnExcluirClick() {
    // Covers the case where the first locator was cancelled and no plot was ever loaded.
    if (idJazigo <= 0) {
        MSG_OK(QStringLiteral("Contrato sem Jazigo Definido!"), true);
        btnOutroContrato->setFocus();
        return;
    }
    // Detaching a plot cannot be undone from here: the user confirms it first.
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente remover o jazigo deste contrato?"), true) != 6) return;
    // On failure idJazigo and the list are kept, so the user can try again.
    if (!RemoveJazigoContrato()) {
        MSG_OK(QStringLiteral("Tentativa de Remover falhou!"), true);
        return;
    }
    MSG_OK(QStringLiteral("Jazigo Removido do Contrato com Sucesso!"));
    // With the plot at zero and the button disabled, the same removal cannot be sent twice. Focus
    // moves to the button that is still usable.
    idJazigo = 0;
    lsvGavetas->clear();
    btnExcluir->setEnabled(false);
    btnOutroContrato->setFocus();
}
