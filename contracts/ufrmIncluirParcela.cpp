/*
 * The form's controls are its data: the caller reads them after OK, which is accepted only when
 * the installment count and the current value are both positive. Two boxes each govern one value
 * field, and clicks go through the same public Marca that callers can use, so box, field and
 * background change together.
 */
#include "contracts/ufrmIncluirParcela.h"

#include "ui_ufrmIncluirParcela.h"

#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Cores.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmIncluirParcela)

TfrmIncluirParcela::TfrmIncluirParcela(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmIncluirParcela>()) {
    ui->setupUi(this);
    edtQtd = ui->edtQtd;
    chkEntrada = ui->chkEntrada;
    edtVlEntrada = ui->edtVlEntrada;
    chkJuros = ui->chkJuros;
    edtPrcJuros = ui->edtPrcJuros;
    edtValor = ui->edtValor;
    edtDesconto = ui->edtDesconto;
    edtVlComissao = ui->edtVlComissao;
    edtParcelaAntiga = ui->edtParcelaAntiga;
    edtparcelaDescontoAntiga = ui->edtparcelaDescontoAntiga;
    edtComissaoAntiga = ui->edtComissaoAntiga;
    chkAVista = ui->chkAVista;
    btnOK = ui->btnOK;
    btnCancelar = ui->btnCancelar;
    for (auto [caixa, valor] : {std::pair{chkEntrada, edtVlEntrada}, std::pair{chkJuros, edtPrcJuros}}) {
        // Both fields start with the background of a closed entry, matching boxes that are not
        // ticked.
        qrv::ui::pintaFundoDeEntrada(*valor, false);
        // The signal clicked comes from the user's action and not from setChecked, so Marca can
        // set the box without calling itself again.
        connect(caixa, &QCheckBox::clicked, this,
                qrv::guarded([caixa, valor](bool marcado) { Marca(caixa, valor, marcado); }));
    }
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmIncluirParcela::~TfrmIncluirParcela() = default;

// The value is zeroed in both directions: 500.00 typed as entry is gone after unticking and does
// not return on ticking again. A caller must therefore set the value after this call, not before.
void TfrmIncluirParcela::Marca(QCheckBox* caixa, TFloatEdt* valor, bool marcado) {
    caixa->setChecked(marcado);
    valor->SetValor(qrv::Money());
    valor->setEnabled(marcado);
    qrv::ui::pintaFundoDeEntrada(*valor, marcado);
}

// Checks run in order and stop at the first refusal, so one message appears at a time. Discount,
// commission and the old values are not checked.
void TfrmIncluirParcela::btnOKClick() {
    if (edtQtd->Valor() <= 0) return void(RecusaCampo(edtQtd, QStringLiteral("Informe a parcela!"), false));
    if (edtValor->Valor() <= qrv::Money())
        return void(RecusaCampo(edtValor, QStringLiteral("Informe o Valor da Parcela Atual!"), false));
    done(qrv::ui::mrOk);
}
