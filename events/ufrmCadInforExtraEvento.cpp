/*
 * Runs a small dialog that gathers a date and time, a note and an optional employee, and ends with
 * mrOk or mrCancel without saving anything itself. The results stay in public members, which the
 * opener can read after the dialog closes.
 */
#include "events/ufrmCadInforExtraEvento.h"

#include "ui_ufrmCadInforExtraEvento.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"

QRV_REGISTRA_JANELA(TfrmCadastraInforExtraEvento)

namespace {
constexpr int kTamanhoDaInformacao = 250;
}

TfrmCadastraInforExtraEvento::TfrmCadastraInforExtraEvento(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmCadastraInforExtraEvento>()) {
    ui->setupUi(this);
    // These public pointers are aliases of widgets that belong to the form, so nobody should
    // delete them. They have no value until this point, and the connections below use them.
    dtInfor = ui->dtInfor;
    EdtInfor = ui->EdtInfor;
    edtFuncionario = ui->edtFuncionario;
    btnFuncionario = ui->btnFuncionario;
    btnGravar = ui->btnGravar;
    btnCancelar = ui->btnCancelar;
    dtInfor->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm"));
    // The note keeps at most its column's width.
    connect(EdtInfor, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the text emits textChanged again; the second pass finds 250 characters and
        // returns, which ends the recursion. A pasted text of 260 loses its last 10. The cursor is
        // moved because setPlainText puts it back at the start.
        const QString t = EdtInfor->toPlainText();
        if (t.size() <= kTamanhoDaInformacao) return;
        EdtInfor->setPlainText(t.left(kTamanhoDaInformacao));
        EdtInfor->moveCursor(QTextCursor::End);
    });
    connect(btnFuncionario, &QToolButton::clicked, this, qrv::guarded([this] { btnFuncionarioClick(); }));
    connect(btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnGravarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(qrv::ui::mrCancel); });
}

TfrmCadastraInforExtraEvento::~TfrmCadastraInforExtraEvento() = default;

void TfrmCadastraInforExtraEvento::FormShow() {
    TfrmSimples::FormShow();
    // Runs on showing, so an employee or date set by the opener beforehand is replaced.
    idFuncionario = 0;
    dtInfor->setDateTime(Sessao().dtServidor);
    EdtInfor->setFocus();
}

void TfrmCadastraInforExtraEvento::btnFuncionarioClick() {
    TfrmListaFuncionarioAtivo lista(this);
    // Leaving the list without OK, or with no row to read, keeps the employee chosen earlier.
    if (qrv::ui::dialogos().executaModal(lista) != qrv::ui::mrOk || !lista.qry.isOpen() || lista.qry.isEmpty()) return;
    idFuncionario = lista.qry.asInteger(QStringLiteral("idFuncionario"));
    edtFuncionario->setText(lista.qry.asString(QStringLiteral("nmFuncionario")).trimmed().toUpper());
}

void TfrmCadastraInforExtraEvento::btnGravarClick() {
    // Only the note is required. The trim serves the test alone: the text in the box keeps its
    // outer blanks.
    if (EdtInfor->toPlainText().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Descreva uma breve Descrição do que Foi Informado!"), true);
        EdtInfor->setFocus();
        return;
    }
    done(qrv::ui::mrOk);
}
