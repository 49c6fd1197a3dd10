/*
 * Takes a month range and a value option for installments that must all fall in the booklet's
 * year. The opener has to set nnAnoCompetencia before the dialog is shown, because FormShow builds
 * the default range from it and Recusa compares both typed years with it. OK closes with mrOk only
 * when Recusa returns an empty text; otherwise the message is shown and the dialog stays open on
 * the field to correct.
 */
#include "billing/ufrmIncluirPareclasNoCarne.h"

#include "ui_ufrmIncluirPareclasNoCarne.h"

#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ReferenciaDeMes.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GrupoDeOpcoes.h"

QRV_REGISTRA_JANELA(TfrmIncluirPareclasNoCarne)

TfrmIncluirPareclasNoCarne::TfrmIncluirPareclasNoCarne(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmIncluirPareclasNoCarne>()) {
    ui->setupUi(this);
    rgValor = ui->rgValor;
    EdtIni = ui->EdtIni;
    EdtFim = ui->EdtFim;
    btnOK = ui->btnOK;
    btnCancelar = ui->btnCancelar;
    qrv::ui::marcaOpcao(*rgValor, 1);
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmIncluirPareclasNoCarne::~TfrmIncluirPareclasNoCarne() = default;

void TfrmIncluirPareclasNoCarne::FormShow() {
    TfrmSimples::FormShow();
    EdtIni->setFocus();
    // Filled here and not in the constructor, where the year is still 0. With 2024 the range
    // starts as 01/2024 to 12/2024, the widest that Recusa accepts.
    EdtIni->setText(QStringLiteral("01/") + QString::number(nnAnoCompetencia));
    EdtFim->setText(QStringLiteral("12/") + QString::number(nnAnoCompetencia));
}

QString TfrmIncluirPareclasNoCarne::Recusa(QWidget*& foco) const {
    using namespace qrv::faturas;
    foco = EdtIni;
    const QDate inicio = PrimeiroDiaDaReferencia(EdtIni->text());
    if (!inicio.isValid()) return QStringLiteral("A referência inicial é inválida!");
    const QDate final_ = PrimeiroDiaDaReferencia(EdtFim->text());
    if (!final_.isValid()) {
        foco = EdtFim;
        return QStringLiteral("A referência final é inválida!");
    }
    if (inicio.year() != nnAnoCompetencia || final_.year() != nnAnoCompetencia)
        return QStringLiteral("Os anos das referências devem ser ") + QString::number(nnAnoCompetencia);
    // Both years are equal by now, so the months alone decide: 11/2024 to 02/2024 is refused here,
    // whereas 11/2024 to 02/2025 already failed on the year.
    if (final_.month() < inicio.month()) return QStringLiteral("O mês inicial não pode ser maior que o mês final!");
    return {};
}

void TfrmIncluirPareclasNoCarne::btnOKClick() {
    QWidget* foco = nullptr;
    const QString recusa = Recusa(foco);
    if (recusa.isEmpty()) return done(qrv::ui::mrOk);
    MSG_OK(recusa, true);
    foco->setFocus();
}
