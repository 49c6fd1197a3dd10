#include "billing/ufrmEditaVencimento.h"

#include "ui_ufrmEditaVencimento.h"

#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"

#include <QStyle>

QRV_REGISTRA_JANELA(TfrmEditaVencimento)

TfrmEditaVencimento::TfrmEditaVencimento(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmEditaVencimento>()) {
    ui->setupUi(this);
    edtDtVencimento = ui->edtDtVencimento;
    btnOk = ui->btnOk;
    btnCancelar = ui->btnCancelar;
    ui->imgInformacao->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    connect(btnOk, &QPushButton::clicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmEditaVencimento::~TfrmEditaVencimento() = default;

void TfrmEditaVencimento::FormShow() {
    TfrmSimples::FormShow();
    edtDtVencimento->setFocus();
}

void TfrmEditaVencimento::btnOkClick() {
    if (ValidaData(edtDtVencimento->text(), true)) return done(qrv::ui::mrOk);
    MSG_OK(QStringLiteral("A data digitada é inválida!"), true);
    edtDtVencimento->setFocus();
}
