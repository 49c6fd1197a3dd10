/*
 * Lets the user tick items one by one, or all at once through chkMarcar, and closes with mrOk only
 * when ChavesClb returns at least one key; otherwise a message is shown and the window stays open.
 */
#include "app/windows/ufrmMontaCheckBox.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmMontaCheckBox.h"

TfrmMontaCheckBox::TfrmMontaCheckBox(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmMontaCheckBox>()) {
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    clbLista = ui->clbLista;
    chkMarcar = ui->chkMarcar;
    btnConfirma = ui->btnConfirma;
    btnCancel = ui->btnCancel;
    // The clicked signal comes from the user's action, not from setChecked, so code that sets
    // chkMarcar leaves the items as they are.
    connect(chkMarcar, &QCheckBox::clicked, this, qrv::guarded([this] { chkMarcarClick(); }));
    connect(btnConfirma, &QPushButton::clicked, this, qrv::guarded([this] { btnConfirmaClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmMontaCheckBox::~TfrmMontaCheckBox() = default;

void TfrmMontaCheckBox::chkMarcarClick() {
    // Every item, disabled ones included.
    for (int i = 0; i < clbLista->count(); ++i) clbLista->item(i)->setCheckState(chkMarcar->checkState());
}

void TfrmMontaCheckBox::btnConfirmaClick() {
    if (ChavesClb(clbLista).isEmpty()) {
        MSG_OK(QStringLiteral("Não Foi selecionado Nenhum Item!"), true);
        clbLista->setFocus();
        return;
    }
    done(qrv::ui::mrOk);
}
