/*
 * Gathers and checks the input for new plot-sale invoices; it reads the payment forms from the
 * database but writes nothing there. The constructor fills the due days, and FormShow loads the
 * payment forms each time the dialog is shown. OK runs Recusa, which returns the first refusal and
 * the control it concerns, or an empty text that lets the dialog close with mrOk. Cancel closes it
 * without any check, so the fields count only after mrOk.
 */
#include "billing/ufrmIncluirFaturaJazigo.h"

#include "ui_ufrmIncluirFaturaJazigo.h"

#include "app/CadastrosAusentes.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ReferenciaDeMes.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"

QRV_REGISTRA_JANELA(TfrmIncluirFaturaJazigo)

TfrmIncluirFaturaJazigo::TfrmIncluirFaturaJazigo(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmIncluirFaturaJazigo>()) {
    ui->setupUi(this);
    cmbFormaPagamento = ui->cmbFormaPagamento;
    edtValor = ui->edtValor;
    edtInicio = ui->edtInicio;
    edtFinal = ui->edtFinal;
    cbbVencimento = ui->cbbVencimento;
    btnOk = ui->btnOk;
    btnCancelar = ui->btnCancelar;
    for (int dia = 1; dia <= 31; ++dia) cbbVencimento->addItem(QString::number(dia));
    cbbVencimento->setCurrentIndex(0);
    connect(btnOk, &QPushButton::clicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmIncluirFaturaJazigo::~TfrmIncluirFaturaJazigo() = default;

void TfrmIncluirFaturaJazigo::FormShow() {
    TfrmSimples::FormShow();
    cmbFormaPagamento->setFocus();
    MontaFormaPagamento();
}

void TfrmIncluirFaturaJazigo::MontaFormaPagamento() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFormaPagamento, nmFormaPagamento FROM tbgFormaPagamento "
                            "WHERE flDesativado = 0 AND flQuorvanel = 1 ORDER BY nmFormaPagamento"));
    // The prompt row takes index 0, which Recusa relies on to tell "nothing chosen" from a real
    // payment form.
    MontaCbb(QStringLiteral("-- ESCOLHA UMA FORMA DE PAGAMENTO--"), QStringLiteral("idFormaPagamento"),
             QStringLiteral("nmFormaPagamento"), cmbFormaPagamento, q, true);
}

QString TfrmIncluirFaturaJazigo::Recusa(QWidget*& foco) const {
    using namespace qrv::faturas;
    // foco is set before each check, so an early return leaves it on the control to correct. After
    // a full pass it still points at edtFinal and is not used.
    foco = cmbFormaPagamento;
    // A list with no more than the prompt row has nothing to choose, so the message then tells of
    // the missing payment form record instead of asking for a selection.
    if (cmbFormaPagamento->currentIndex() <= 0)
        return cmbFormaPagamento->count() <= 1
                   ? qrv::app::MensagemDeCadastroAusente(qrv::app::CadastroAusente::FormaDePagamento)
                   : QStringLiteral("Selecione uma forma de pagamento.");
    foco = edtValor;
    if (edtValor->Valor() <= qrv::Money()) return QStringLiteral("O valor da fatura deve ser maior que zero.");
    foco = edtInicio;
    const QDate inicio = PrimeiroDiaDaReferencia(edtInicio->text());
    if (!inicio.isValid()) return QStringLiteral("A Competência Inicial digitada não é válida.");
    foco = edtFinal;
    const QDate final_ = PrimeiroDiaDaReferencia(edtFinal->text());
    if (!final_.isValid()) return QStringLiteral("A Competência Final digitada não é válida.");
    foco = cbbVencimento;
    if (cbbVencimento->currentIndex() < 0) return QStringLiteral("Informe o Dia de Vencimento.");
    foco = edtFinal;
    // Both dates are known to be valid here. Equal references pass: 05/2024 to 05/2024 is a range
    // of one month, while 06/2024 to 05/2024 is refused.
    if (inicio > final_) return QStringLiteral("A Referência Final Não pode ser Menor que A Inicial.");
    return {};
}

void TfrmIncluirFaturaJazigo::btnOkClick() {
    QWidget* foco = nullptr;
    const QString recusa = Recusa(foco);
    if (recusa.isEmpty()) return done(qrv::ui::mrOk);
    MSG_OK(recusa);
    foco->setFocus();
}
