/*
 * Lets the user reduce the charges of an invoice and closes with mrOk only when each shown amount
 * lies between zero and the amount the caller passed in. The constructor hides the IGPM and
 * expenses edits, so a caller that wants them has to show them after construction. The getters
 * read the edits directly and keep no accepted copy, so their values mean something only after
 * mrOk.
 */
#include "agreements/ufrmEditarMultaJuros.h"

#include "app/Mensagens.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmEditarMultaJuros.h"

using namespace qrv;

TfrmEditarMultaJuros::TfrmEditarMultaJuros(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmEditarMultaJuros>()) {
    ui->setupUi(this);
    ExibeIGPM(false);
    ExibeDespesas(false);
    connect(ui->btnAtualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnAtualizarClick(); }));
    connect(ui->btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmEditarMultaJuros::~TfrmEditarMultaJuros() = default;

void TfrmEditarMultaJuros::ExibeIGPM(bool exibe) {
    ui->lblIGPM->setVisible(exibe);
    ui->edtIGPM->setVisible(exibe);
}

void TfrmEditarMultaJuros::ExibeDespesas(bool exibe) {
    ui->lblDespesas->setVisible(exibe);
    ui->edtDespesas->setVisible(exibe);
}

Money TfrmEditarMultaJuros::Juros() const { return ui->edtJuros->Valor(); }
Money TfrmEditarMultaJuros::Multa() const { return ui->edtMulta->Valor(); }
Money TfrmEditarMultaJuros::IGPM() const { return ui->edtIGPM->Valor(); }
Money TfrmEditarMultaJuros::Despesas() const { return ui->edtDespesas->Valor(); }

void TfrmEditarMultaJuros::FormShow() {
    // The edits start at their upper bounds, so confirming without a change keeps the full
    // interest and fine. Both members must be set before the dialog is shown, as they are copied
    // here.
    ui->edtJuros->SetValor(vlJuros);
    ui->edtMulta->SetValor(vlMulta);
}

bool TfrmEditarMultaJuros::Recusa(QLineEdit* edit, bool recusado, const QString& mensagem) {
    if (!recusado) return false;
    MSG_OK(mensagem, true);
    edit->setFocus();
    return true;
}

void TfrmEditarMultaJuros::btnAtualizarClick() {
    const Money juros = Juros();
    const Money multa = Multa();
    // The chain stops at the first refusal, so the user gets one message and the focus lands on
    // the edit at fault. The bounds themselves are accepted: with vlJuros at 10,00, both 0,00 and
    // 10,00 pass, while 10,01 is refused.
    if (Recusa(ui->edtJuros, juros < Money(), QStringLiteral("O Valor do Juros Não pode Ser Negativo"))
        || Recusa(ui->edtMulta, multa < Money(), QStringLiteral("O Valor da Multa Não pode Ser Negativo"))
        || Recusa(ui->edtJuros, juros > vlJuros,
                  QStringLiteral("O Valor do Juros Não pode Ser Maior que o Valor Original dos Juros"))
        || Recusa(ui->edtMulta, multa > vlMulta,
                  QStringLiteral("O Valor da Multa Não pode Ser Maior que o Valor Original da Multa")))
        return;
    // isHidden() tells whether the edit itself was hidden, whatever the state of the window around
    // it. A hidden edit is skipped, so it cannot block the user with a field that is not on
    // screen.
    if (!ui->edtIGPM->isHidden()
        && (Recusa(ui->edtIGPM, IGPM() < Money(), QStringLiteral("O Valor do IGPM Não pode Ser Negativo"))
            || Recusa(ui->edtIGPM, IGPM() > vlIGPM,
                      QStringLiteral("O Valor do IGPM Não pode Ser Maior que o Valor Original do IGPM"))))
        return;
    if (!ui->edtDespesas->isHidden()
        && (Recusa(ui->edtDespesas, Despesas() < Money(), QStringLiteral("O Valor da Despesa Não pode Ser Negativo"))
            || Recusa(ui->edtDespesas, Despesas() > vlDespesas,
                      QStringLiteral("O Valor da Despesa Não pode Ser Maior que o Valor Original das Despesas"))))
        return;
    done(qrv::ui::mrOk);
}
