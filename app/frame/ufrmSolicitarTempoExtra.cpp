/*
 * Asks for extra working time with a justification and records the request through a stored
 * procedure. FormShow loads the limit into HorarioMaximo, and btnGravarClick compares against it,
 * so the form must have been shown before a request can pass. The click checks the time, the
 * justification and the limit in turn, and stops at the first failure with a message and the focus
 * on the field to correct. TempoSolicitado then turns the duration into the new end of work that
 * is sent. The dialog closes with mrOk only when the procedure returns 1.
 */
#include "app/frame/ufrmSolicitarTempoExtra.h"

#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/frame/ConsultasDoQuadro.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmSolicitarTempoExtra.h"

#include "platform/core/DataHoraPtBr.h"

#include <QTime>

TfrmSolicitarTempoExtra::TfrmSolicitarTempoExtra(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmSolicitarTempoExtra>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSolicitarTempoExtra"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnGravarClick(); }));
    connect(ui->btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmSolicitarTempoExtra::~TfrmSolicitarTempoExtra() = default;

QDateTime TfrmSolicitarTempoExtra::TempoSolicitado(const QDateTime& fimDoExpediente, const QString& horas) {
    // Unreadable text counts as 00:00 and leaves the end unchanged. With an end of 18:00, "01:30"
    // adds (1 * 60 + 30) * 60 = 5400 seconds and gives 19:30; a sum past midnight moves on to the
    // next day.
    const QTime t = qrv::leHora(horas).value_or(QTime(0, 0));
    return fimDoExpediente.addSecs(static_cast<qint64>(t.hour() * 60 + t.minute()) * 60);
}

void TfrmSolicitarTempoExtra::FormShow() {
    HorarioMaximo = qrv::app::ParametroTexto(8979);
    ui->lblInfor->setText(QStringLiteral("Obs.: Limite Horário Extra permitido é de ") + HorarioMaximo + QStringLiteral(" horas"));
}

void TfrmSolicitarTempoExtra::btnGravarClick() {
    const QString horas = ui->EdtHora->text();
    const QString justificativa = ui->edtJustificativa->toPlainText();
    // This check has to come first: the limit test further down takes the parsed time as present.
    if (!ValidaHora(horas, true)) {
        MSG_OK(QStringLiteral("O Tempo Extra é Obrigatório"), true);
        ui->EdtHora->setFocus();
        return;
    }
    if (justificativa.isEmpty()) {
        MSG_OK(QStringLiteral("A justificativa é Obrigatória"), true);
        ui->edtJustificativa->setFocus();
        return;
    }
    // The length is that of the text as typed, spaces included: 19 characters are refused, 20
    // pass.
    if (justificativa.size() < 20) {
        MSG_OK(QStringLiteral("A justificativa deve contér pelo menos 20 Caracteres"), true);
        ui->edtJustificativa->setFocus();
        return;
    }
    // A missing or malformed maximum allows no extra time at all.
    const auto maximo = qrv::leHora(HorarioMaximo);
    // The maximum itself is allowed: with a limit of 02:00, "02:00" passes and "02:01" is refused.
    if (!maximo || *qrv::leHora(horas) > *maximo) {
        MSG_OK(QStringLiteral("O tempo extra informado excede o máximo permitido."), true);
        ui->EdtHora->setFocus();
        return;
    }
    try {
        using namespace qrv::db;
        StoredProc sp(DM->ADOConnection1, QStringLiteral("SPItbgSolicitacaoHoraExtra"));
        // The procedure receives the new end as a date and time, not the duration the user typed.
        sp.setValue(QStringLiteral("@tempoSolicitado"), TempoSolicitado(objLocal->DataHoraFimExpediente, horas));
        sp.setValue(QStringLiteral("@idUsuarioSolicita"), objLocal->idUsuario);
        sp.setValue(QStringLiteral("@idFilialSolicita"), objLocal->idFilialUsuario);
        sp.setValue(QStringLiteral("@dsJustificativa"), justificativa);
        sp.execProc();
        // Any other return value shows an error and leaves the window open with the typed data, as
        // an exception does, so the user can try again.
        if (sp.retorno() == 1) {
            MSG_OK(QStringLiteral("SOLICITAÇÃO CADASTRADA COM SUCESSO\r"
                                  "Entre em Contato com o Gestor pro mesmo Atender a Solicitação."));
            done(qrv::ui::mrOk);
        } else {
            MSG_OK(QStringLiteral("ERRO\rOcoreu um Erro ao gravar."), true);
        }
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("ERRO\rOcoreu um Erro ao Executar."), true);
    }
}
