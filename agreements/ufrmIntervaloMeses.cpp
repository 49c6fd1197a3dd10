/*
 * Asks for two months and closes with mrOk only when both can be read and are in order. The typed
 * text is the only state: MesInicial and MesFinal parse it again on each call, so the caller reads
 * them while the dialog object still exists.
 */
#include "agreements/ufrmIntervaloMeses.h"

#include "app/Mensagens.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmIntervaloMeses.h"

namespace {
// "01/" + "MM/YYYY" as a date of the pt-BR format.
QDate primeiroDia(const QString& mesAno) {
    // "03/2024" becomes "01/03/2024" and gives 1 March 2024; "13/2024" or an empty field gives an
    // invalid date, which btnOkClick tests for.
    return QDate::fromString(QStringLiteral("01/") + mesAno, QStringLiteral("dd/MM/yyyy"));
}
}  // namespace

TfrmIntervaloMeses::TfrmIntervaloMeses(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmIntervaloMeses>()) {
    ui->setupUi(this);
    connect(ui->btnOk, &QPushButton::clicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(ui->btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmIntervaloMeses::~TfrmIntervaloMeses() = default;

QDate TfrmIntervaloMeses::MesInicial() const { return primeiroDia(ui->edtDtIni->text()); }
QDate TfrmIntervaloMeses::MesFinal() const { return primeiroDia(ui->edtDtFim->text()); }

void TfrmIntervaloMeses::FormShow() { ui->edtDtIni->setFocus(); }

void TfrmIntervaloMeses::btnOkClick() {
    if (!MesInicial().isValid()) {
        MSG_OK(QStringLiteral("A referência inicial é inválida!"), true);
        ui->edtDtIni->setFocus();
        return;
    }
    if (!MesFinal().isValid()) {
        MSG_OK(QStringLiteral("A referência final é inválida!"), true);
        ui->edtDtFim->setFocus();
        return;
    }
    // Equal months pass, so a range of a single month is accepted.
    if (MesInicial() > MesFinal()) {
        MSG_OK(QStringLiteral("A referência inicial não pode ser maior que a final!"), true);
        ui->edtDtIni->setFocus();
        return;
    }
    done(qrv::ui::mrOk);
}
