/*
 * Keeps the discount window open until the typed amount fits the chosen kind, then closes it with
 * mrOk. One edit serves both kinds, so rdbPercentual decides the wording of the refusal and
 * whether the upper limit applies. A refusal is shown, the focus returns to the edit and the typed
 * amount stays there.
 */
#include "contracts/ufrmLiberaDesconto.h"

#include "ui_ufrmLiberaDesconto.h"

#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"

QRV_REGISTRA_JANELA(TfrmLiberaDesconto)

TfrmLiberaDesconto::TfrmLiberaDesconto(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmLiberaDesconto>()) {
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    rdbPercentual = ui->rdbPercentual;
    rdbValor = ui->rdbValor;
    edtDesconto = ui->edtDesconto;
    btnConfirmar = ui->btnConfirmar;
    btnCancelar = ui->btnCancelar;
    connect(btnConfirmar, &QPushButton::clicked, this, qrv::guarded([this] { btnConfirmarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmLiberaDesconto::~TfrmLiberaDesconto() = default;

void TfrmLiberaDesconto::btnConfirmarClick() {
    const qrv::Money valor = edtDesconto->Valor();
    // Stays empty while the amount is acceptable. As a percentage 100 passes and 100.01 is
    // refused; as a value 250 passes, since values have no upper limit here.
    QString recusa;
    if (valor <= qrv::Money()) {
        recusa = rdbPercentual->isChecked() ? QStringLiteral("O percentual do desconto deve ser maior que zero!")
                                            : QStringLiteral("O valor do desconto deve ser maior que zero!");
    } else if (rdbPercentual->isChecked() && valor > qrv::Money::fromInt(100)) {
        // A discount above the whole price would make the sale's value negative.
        recusa = QStringLiteral("O percentual do desconto não pode ser maior que 100%!");
    }
    if (!recusa.isEmpty()) {
        MSG_OK(recusa);
        edtDesconto->setFocus();
        return;
    }
    done(qrv::ui::mrOk);
}
