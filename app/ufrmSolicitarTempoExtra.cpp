/*
 * Asks the user for extra working time and a justification and records the request through a
 * stored procedure. FormShow reads the permitted maximum, which btnGravarClick later checks
 * against, so the window must have been shown before saving. The checks stop at the first failure,
 * with a message and the focus on the field concerned. The window closes with mrOk only after the
 * procedure reports success.
 */
#include "app/ufrmSolicitarTempoExtra.h"

#include "app/ConsultasDoQuadro.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmSolicitarTempoExtra.h"

#include <QRegularExpression>
#include <QTime>

namespace {
// A time of day "hh:mm"; invalid when the text is not one.
// To be folded onto the shared validators' ValidaHora.
QTime horaDoTexto(const QString& texto) {
    // Two digits are required on each side: "1:30" does not match, "01:30" does.
    static const QRegularExpression re(QStringLiteral("^(\\d{2}):(\\d{2})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return QTime();
    // The pattern admits "25:00", but QTime makes it invalid, so the caller's isValid test rejects
    // it as well.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}
}  // namespace

TfrmSolicitarTempoExtra::TfrmSolicitarTempoExtra(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmSolicitarTempoExtra>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSolicitarTempoExtra"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->btnGravar, &QPushButton::clicked, this, &TfrmSolicitarTempoExtra::btnGravarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { done(qrv::ui::mrCancel); });
}

// The Ui type is complete here, as unique_ptr needs in order to delete it.
TfrmSolicitarTempoExtra::~TfrmSolicitarTempoExtra() = default;

// Turns a duration into the moment the extra time ends. Hours and minutes are read from fixed
// positions, so the text must be "hh:mm": "01:30" is 90 minutes, or 5400 seconds, and an end of
// day at 18:00 becomes 19:30.
QDateTime TfrmSolicitarTempoExtra::TempoSolicitado(const QDateTime& fimDoExpediente, const QString& horas) {
    const int h = horas.left(2).toInt();
    const int m = horas.mid(3, 2).toInt();
    return fimDoExpediente.addSecs(static_cast<qint64>(h * 60 + m) * 60);
}

// The maximum is read again at each showing, so a changed parameter takes effect without
// restarting the program.
void TfrmSolicitarTempoExtra::FormShow() {
    HorarioMaximo = qrv::app::ParametroTexto(8979);
    ui->lblInfor->setText(QStringLiteral("Obs.: Limite Horário Extra permitido é de ") + HorarioMaximo + QStringLiteral(" horas"));
}

void TfrmSolicitarTempoExtra::btnGravarClick() {
    const QString horas = ui->EdtHora->text();
    const QString justificativa = ui->edtJustificativa->toPlainText();
    // Used only to validate and compare; the value sent is worked out from the text by
    // TempoSolicitado.
    const QTime tempo = horaDoTexto(horas);
    if (!tempo.isValid()) {
        objLocal->MSG_OK(QStringLiteral("O Tempo Extra é Obrigatório"), true);
        ui->EdtHora->setFocus();
        return;
    }
    if (justificativa.isEmpty()) {
        objLocal->MSG_OK(QStringLiteral("A justificativa é Obrigatória"), true);
        ui->edtJustificativa->setFocus();
        return;
    }
    // Blanks count towards the 20 characters, since the text is not trimmed.
    if (justificativa.size() < 20) {
        objLocal->MSG_OK(QStringLiteral("A justificativa deve contér pelo menos 20 Caracteres"), true);
        ui->edtJustificativa->setFocus();
        return;
    }
    // A missing or malformed maximum allows no extra time at all.
    const QTime maximo = horaDoTexto(HorarioMaximo);
    // Both values are times of day, so they compare directly: with a maximum of "02:00", "02:00"
    // passes and "02:01" is refused.
    if (!maximo.isValid() || tempo > maximo) {
        objLocal->MSG_OK(QStringLiteral("O tempo extra informado excede o máximo permitido."), true);
        ui->EdtHora->setFocus();
        return;
    }
    try {
        using namespace qrv::db;
        StoredProc sp(DM->ADOConnection1, QStringLiteral("SPItbgSolicitacaoHoraExtra"));
        sp.addParam(QStringLiteral("@idSolicitacao"), ParamType::Integer, ParamDir::Output);
        sp.addParam(QStringLiteral("@tempoSolicitado"), ParamType::DateTime);
        sp.addParam(QStringLiteral("@idUsuarioSolicita"), ParamType::Integer);
        sp.addParam(QStringLiteral("@idFilialSolicita"), ParamType::Integer);
        sp.addParam(QStringLiteral("@dsJustificativa"), ParamType::String, ParamDir::Input, 300);
        sp.addParam(QStringLiteral("@Retorno"), ParamType::Integer, ParamDir::Output);
        // The procedure receives the date and time at which the extra time ends, not its duration.
        sp.setValue(QStringLiteral("@tempoSolicitado"), TempoSolicitado(objLocal->DataHoraFimExpediente, horas));
        sp.setValue(QStringLiteral("@idUsuarioSolicita"), objLocal->idUsuario);
        sp.setValue(QStringLiteral("@idFilialSolicita"), objLocal->idFilialUsuario);
        sp.setValue(QStringLiteral("@dsJustificativa"), justificativa);
        sp.execProc();
        // Any return value but 1 counts as a failure, and the window stays open with what was
        // typed.
        if (sp.retorno() == 1) {
            objLocal->MSG_OK(QStringLiteral("SOLICITAÇÃO CADASTRADA COM SUCESSO\r"
                                            "Entre em Contato com o Gestor pro mesmo Atender a Solicitação."));
            done(qrv::ui::mrOk);
        } else {
            objLocal->MSG_OK(QStringLiteral("ERRO\rOcoreu um Erro ao gravar."), true);
        }
    } catch (const std::exception&) {
        // Exceptions from preparing or running the procedure end here; the user sees a general
        // message without the error text.
        objLocal->MSG_OK(QStringLiteral("ERRO\rOcoreu um Erro ao Executar."), true);
    }
}
