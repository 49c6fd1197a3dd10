/*
 * Asks for a written reason and closes with mrOk only when that reason passes the checks. FormShow
 * builds the limit texts, and mmoMsgChange runs then and on the memo's textChanged, cutting text
 * that is too long and rewriting the counter line. The counter and btnConfirmarClick measure the
 * trimmed text, while the cut measures the raw text, blanks included.
 */
#include "app/windows/ufrmMensagemJustificativa.h"

#include "app/Mensagens.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmMensagemJustificativa.h"

TfrmMensagemJustificativa::TfrmMensagemJustificativa(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmMensagemJustificativa>()) {
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    mmoMsg = ui->mmoMsg;
    lblInfor = ui->lblInfor;
    Button1 = ui->Button1;
    btnConfirmar = ui->btnConfirmar;
    connect(mmoMsg, &QPlainTextEdit::textChanged, this, qrv::guarded([this] { mmoMsgChange(); }));
    connect(btnConfirmar, &QPushButton::clicked, this, qrv::guarded([this] { btnConfirmarClick(); }));
    connect(Button1, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmMensagemJustificativa::~TfrmMensagemJustificativa() = default;

void TfrmMensagemJustificativa::FormShow() {
    // The opener must set both limits before showing the window, because their texts are built
    // only here.
    TfrmSimples::FormShow();
    TextMax = QtdMaxCampo > 0 ? QStringLiteral("Máximo: ") + QString::number(QtdMaxCampo) : QString();
    textMin = QtdMinimoLimiteCaractere > 0 ? QStringLiteral("Mínimo: ") + QString::number(QtdMinimoLimiteCaractere)
                                           : QString();
    // Called directly so the counter stands before the first keystroke: with limits 15 and 200 and
    // an empty memo it reads "Caracteres: Mínimo: 15 | Máximo: 200 | Digitado: 0".
    mmoMsgChange();
}

void TfrmMensagemJustificativa::mmoMsgChange() {
    // The memo takes no more than the maximum.
    if (QtdMaxCampo > 0 && mmoMsg->toPlainText().size() > QtdMaxCampo) {
        // setPlainText puts the cursor back at the start, so it is moved to the end of the cut
        // text. With a maximum of 5, "abcdef" becomes "abcde".
        QTextCursor cursor = mmoMsg->textCursor();
        mmoMsg->setPlainText(mmoMsg->toPlainText().left(QtdMaxCampo));
        cursor.movePosition(QTextCursor::End);
        mmoMsg->setTextCursor(cursor);
        return;  // the change above comes back here
    }
    QString texto = QStringLiteral("Caracteres: ");
    if (!textMin.isEmpty()) texto += textMin + QStringLiteral(" | ");
    if (!TextMax.isEmpty()) texto += TextMax + QStringLiteral(" | ");
    lblInfor->setText(texto + QStringLiteral("Digitado: ") + QString::number(Justificativa().size()));
}

void TfrmMensagemJustificativa::btnConfirmarClick() {
    const QString justificativa = Justificativa();
    if (justificativa.isEmpty()) {
        MSG_OK(QStringLiteral("A justificativa é Obrigatória!"));
        mmoMsg->setFocus();
        return;
    }
    // With a minimum of 10, eight letters and two trailing spaces count as 8 and are refused;
    // exactly 10 pass.
    if (QtdMinimoLimiteCaractere > 0 && justificativa.size() < QtdMinimoLimiteCaractere) {
        MSG_OK(QStringLiteral("A justificativa deve conter no mínimo ") +
               QString::number(QtdMinimoLimiteCaractere) + QStringLiteral(" caracteres!"));
        mmoMsg->setFocus();
        return;
    }
    done(qrv::ui::mrOk);
}
