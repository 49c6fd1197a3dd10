/*
 * Checks hand-typed deceased data before the window may close with mrOk, so whoever opened it can
 * read the edits without checking them again. FormShow lays the window out from qtdFalecidos,
 * which therefore has to be set before showing. The confirm handler validates the first group and,
 * unless the count is 1, the second. Cancelling closes with mrCancel and validates nothing.
 */
#include "contracts/ufrmIncluirPedidoManual.h"

#include "ui_ufrmIncluirPedidoManual.h"

#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"

QRV_REGISTRA_JANELA(TfrmIncluirPedidoManual)

TfrmIncluirPedidoManual::TfrmIncluirPedidoManual(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmIncluirPedidoManual>()) {
    ui->setupUi(this);
    grpFalecido = ui->grpFalecido;
    edtNome = ui->edtNome;
    edtNascimento = ui->edtNascimento;
    edtFalecimento = ui->edtFalecimento;
    grpFalecido2 = ui->grpFalecido2;
    edtNome2 = ui->edtNome2;
    edtNascimento2 = ui->edtNascimento2;
    edtFalecimento2 = ui->edtFalecimento2;
    btnIncluir = ui->btnIncluir;
    btnCancelar = ui->btnCancelar;
    connect(btnIncluir, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluirClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmIncluirPedidoManual::~TfrmIncluirPedidoManual() = default;

void TfrmIncluirPedidoManual::FormShow() {
    TfrmSimples::FormShow();
    // Tests for 1 exactly as btnIncluirClick does, so a group hidden here is not validated there.
    if (qtdFalecidos == 1) {
        grpFalecido2->hide();
        setFixedHeight(182);
        btnIncluir->move(btnIncluir->x(), 121);
        btnCancelar->move(btnCancelar->x(), 121);
    }
    edtNome->setFocus();
}

QDate TfrmIncluirPedidoManual::Data(const QLineEdit* edt) {
    // A refused text becomes a null QDate, so callers test isValid(). 31/02/2020 ends up invalid
    // in either case, since fromString rejects days that do not exist.
    return ValidaData(edt->text(), true) ? QDate::fromString(edt->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
}

bool TfrmIncluirPedidoManual::GrupoValido(QLineEdit* nome, QLineEdit* nascimento, QLineEdit* falecimento) {
    const auto recusa = [](const QString& texto, QLineEdit* campo) {
        MSG_OK(texto);
        campo->setFocus();
        return false;
    };
    if (nome->text().trimmed().isEmpty()) return recusa(QStringLiteral("Informe o Nome do Falecido!"), nome);
    if (!Data(nascimento).isValid()) return recusa(QStringLiteral("Informe a data de Nascimento do Falecido!"), nascimento);
    if (!Data(falecimento).isValid()) return recusa(QStringLiteral("Informe a Data de Falecimento do Falecido!"), falecimento);
    // Both dates are known to be valid here, so the comparison means something. Equal dates pass:
    // birth and death on 10/05/2020 are accepted.
    if (Data(falecimento) < Data(nascimento))
        return recusa(QStringLiteral("A Data de Falecimento não pode ser anterior à de Nascimento!"), falecimento);
    return true;
}

void TfrmIncluirPedidoManual::btnIncluirClick() {
    if (!GrupoValido(edtNome, edtNascimento, edtFalecimento)) return;
    if (qtdFalecidos != 1 && !GrupoValido(edtNome2, edtNascimento2, edtFalecimento2)) return;
    done(qrv::ui::mrOk);
}
