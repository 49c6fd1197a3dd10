/*
 * Takes a person's CPF and writes it to the database together with a contract event. The opener
 * sets idPessoa, idContrato and AtualizaFuncionario before the button is pressed, because the
 * confirmation reads them then. Closing and rejecting are blocked, so the dialog ends through
 * done() after the commit; an invalid number or a failed write puts the focus back in the edit.
 */
#include "app/frame/ufrmAtualizaCPF.h"
#include "ui_ufrmAtualizaCPF.h"

#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "platform/core/Textos.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/core/ExceptionGuard.h"

#include <QCloseEvent>
#include <QKeyEvent>

TfrmAtualizaCPF::TfrmAtualizaCPF(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAtualizaCPF>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmAtualizaCPF"));
    // A title bar with the minimise button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    connect(ui->btnConfirma, &QPushButton::clicked, this, qrv::guarded([this] { btnConfirmaClick(); }));
}

TfrmAtualizaCPF::~TfrmAtualizaCPF() = default;

QLabel* TfrmAtualizaCPF::lblPessoa() const { return ui->lblPessoa; }

QString TfrmAtualizaCPF::CPF() const { return qrv::retornaNumeros(ui->EdtCdCPF->text()); }

void TfrmAtualizaCPF::FormShow() { ui->EdtCdCPF->setFocus(); }

void TfrmAtualizaCPF::FormKeyDown(QKeyEvent* event) {
    // Neither Esc nor F4 (Alt+F4) leaves the prompt.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4) event->ignore();
}

void TfrmAtualizaCPF::closeEvent(QCloseEvent* event) { event->ignore(); }

// Qt's dialogs turn Esc into reject(), so the empty body keeps this one open.
void TfrmAtualizaCPF::reject() {}

void TfrmAtualizaCPF::btnConfirmaClick() {
    const QString cpf = CPF();
    if (!ValidaCPF(cpf)) {
        MSG_OK(QStringLiteral("O CPF é Obrigatório E/OU foi Informado Errado!"));
        ui->EdtCdCPF->setFocus();
        return;
    }
    // The CPF and its event row are one write: a failure leaves neither.
    qrv::db::Connection& con = DM->ADOConnection1;
    // Deferred, so that begin() runs inside the try and a failure to start is told by the same
    // handler as a failed write.
    qrv::db::Transaction transacao(con, std::defer_lock);
    try {
        transacao.begin();
        qrv::db::StoredProc spu(con, QStringLiteral("SPUtbgPessoaFisica_cdCPF"));
        spu.setValue(QStringLiteral("@idPessoa"), idPessoa);
        spu.setValue(QStringLiteral("@cdCPF"), cpf);
        spu.setValue(QStringLiteral("@flAtualizaFuncionario"), AtualizaFuncionario);
        spu.execProc();
        // A return value of -1 is the procedure's refusal. Throwing sends it through the same
        // rollback as a database error, before the event row is written.
        if (spu.retorno() == -1) throw qrv::db::DbError(QStringLiteral("CPF recusado."));

        qrv::db::StoredProc evento(con, QStringLiteral("SPIcntEventoContrato2"));
        evento.setValue(QStringLiteral("@dtEvento"), DataServidor());
        evento.setValue(QStringLiteral("@dsSuma"), QStringLiteral("ATUALIZAÇÃO DO CPF(TELA LOGIN)"));
        evento.setValue(QStringLiteral("@flAvisar"), false);
        evento.setValue(QStringLiteral("@idTipoEvento"), 10);
        evento.setValue(QStringLiteral("@idContrato"), idContrato);
        evento.setValue(QStringLiteral("@idPessoa"), Sessao().idUsuario);
        evento.setValue(QStringLiteral("@idMotivoCancelamento"), QVariant());
        evento.execProc();
        transacao.commit();
    } catch (const std::exception&) {
        MSG_OK(transacao.rollbackAndTell(QStringLiteral("Erro ao atualizar o CPF")));
        ui->EdtCdCPF->setFocus();
        return;
    }
    MSG_OK(QStringLiteral("CPF atualizado com sucesso!\rIMPRIMIR BOLETOS E ENTREGAR AO CLIENTE!"));
    // done() does not pass through reject(), whose empty body would keep the dialog open.
    done(qrv::ui::mrOk);
}
