/*
 * Asks for one of the contract's booklets and a discount of 15 or 25 percent. Both lists are
 * rebuilt whenever the dialog is shown, the booklets from idContrato, which must therefore be set
 * beforehand. Confirming without a booklet keeps the dialog open, and the release itself is left
 * to the opener.
 */
#include "billing/ufrmLiberaParcela.h"

#include "ui_ufrmLiberaParcela.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

QRV_REGISTRA_JANELA(TfrmLiberaParcela)

TfrmLiberaParcela::TfrmLiberaParcela(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmLiberaParcela>()) {
    ui->setupUi(this);
    cbbCarne = ui->cbbCarne;
    cbbDesconto = ui->cbbDesconto;
    btnConfirma = ui->btnConfirma;
    btnCancela = ui->btnCancela;
    connect(btnConfirma, &QPushButton::clicked, this, qrv::guarded([this] { btnConfirmaClick(); }));
    connect(btnCancela, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmLiberaParcela::~TfrmLiberaParcela() = default;

void TfrmLiberaParcela::FormShow() {
    TfrmSimples::FormShow();
    MontaCarne();
    MontaDesconto();
}

void TfrmLiberaParcela::MontaCarne() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idCarne, nnAnoCompetencia FROM qrvCarne WHERE idContrato = :c ORDER BY nnAnoCompetencia"));
    q.bind(QStringLiteral("c"), idContrato);
    MontaCbb(QStringLiteral("-- ESCOLHA UM CARNÊ"), QStringLiteral("idCarne"), QStringLiteral("nnAnoCompetencia"), cbbCarne, q, true);
    // Starts on the prompt row, so the user has to pick a booklet; btnConfirmaClick refuses index
    // 0.
    cbbCarne->setCurrentIndex(0);
}

void TfrmLiberaParcela::MontaDesconto() {
    cbbDesconto->clear();
    // The number is stored as the item's data and is what the opener reads; the text with the
    // percent sign is for display.
    cbbDesconto->addItem(QStringLiteral("15%"), 15);
    cbbDesconto->addItem(QStringLiteral("25%"), 25);
    cbbDesconto->setCurrentIndex(0);
}

void TfrmLiberaParcela::btnConfirmaClick() {
    // The discount needs no such check, since its list has no prompt row and starts on 15%.
    if (cbbCarne->currentIndex() <= 0) {
        MSG_OK(QStringLiteral("Escolha uma Competência!"), true);
        cbbCarne->setFocus();
        return;
    }
    done(qrv::ui::mrOk);
}
