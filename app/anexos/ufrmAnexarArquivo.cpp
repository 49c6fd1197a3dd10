/*
 * Collects the details of one contract attachment, checks them and sends the file while the window
 * keeps answering clicks. btnGravarClick drives the work: it validates, locks the fields and calls
 * AnexaArquivo, which reports back through MostraEnvio. MostraEnvio runs pending events, so a
 * cancel or close request is handled in the middle of the upload; the request just sets
 * m_cancelado, and MostraEnvio then returns false to stop the sending. m_enviando marks that
 * period and decides whether cancelling closes the window or stops the upload.
 */
#include "app/anexos/ufrmAnexarArquivo.h"

#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/anexos/AnexoDeContrato.h"
#include "app/anexos/ConteudoDeArquivo.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmAnexarArquivo.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QScopeGuard>

QRV_REGISTRA_JANELA(TfrmAnexarArquivo)

TfrmAnexarArquivo::TfrmAnexarArquivo(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAnexarArquivo>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnGravarClick(); }));
    connect(ui->btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { btnCancelarClick(); }));
    ui->pbEnvio->setVisible(false);
    connect(ui->btnEscolherAnexo, &QToolButton::clicked, this, qrv::guarded([this] { EdtAnexoRightButtonClick(); }));
}

TfrmAnexarArquivo::~TfrmAnexarArquivo() = default;

void TfrmAnexarArquivo::FormShow() {
    TfrmSimples::FormShow();
    MontaTiposAnexo();
}

// The first entry is a prompt rather than a type, and ValidaCampos relies on that by treating
// index 0 as no choice.
void TfrmAnexarArquivo::MontaTiposAnexo() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idTipoAnexo, nmTipoAnexo FROM qrvTipoAnexo ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmTipoAnexo")));
    MontaCbb(QStringLiteral("--ESCOLHA UM TIPO DE ANEXO"), QStringLiteral("idTipoAnexo"), QStringLiteral("nmTipoAnexo"),
             ui->cbbTipoAnexo, q, true);
}

void TfrmAnexarArquivo::EdtAnexoRightButtonClick() {
    try {
        QFileDialog dialogo(this, QStringLiteral("Abrir"), QString(),
                            QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff);;Todos os Arquivos (*)"));
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
        // Leaving the dialog without a file keeps the path chosen earlier.
        if (qrv::ui::dialogos().executaModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
        ui->EdtAnexo->setText(dialogo.selectedFiles().constFirst());
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ERRO: ") + QString::fromUtf8(e.what()), true);
    }
}

bool TfrmAnexarArquivo::ValidaCampos() {
    const auto recusa = [](QWidget* campo, const QString& mensagem) {
        MSG_OK(mensagem, true);
        campo->setFocus();
        return false;
    };
    // A list with nothing beyond the prompt has no type to offer, so the message then speaks of
    // the missing registration instead of asking for a choice the user cannot make.
    if (ui->cbbTipoAnexo->currentIndex() <= 0 || CbbChave(ui->cbbTipoAnexo) <= 0)
        return recusa(ui->cbbTipoAnexo, ui->cbbTipoAnexo->count() <= 1
                                            ? qrv::app::MensagemDeCadastroAusente(qrv::app::CadastroAusente::TipoDeAnexo)
                                            : QStringLiteral("Informe o Tipo de Anexo"));
    if (ui->edtFuncionario->text().trimmed().isEmpty())
        return recusa(ui->edtFuncionario, QStringLiteral("Informe o Nome do Funcionario"));
    if (!ValidaData(ui->edtdtAnexo->text(), true))
        return recusa(ui->edtdtAnexo, QStringLiteral("Informe a data"));
    // The focus goes to the button that opens the file dialog rather than to the path field.
    if (ui->EdtAnexo->text().trimmed().isEmpty()) return recusa(ui->btnEscolherAnexo, QStringLiteral("Informe o Anexo"));
    return true;
}

bool TfrmAnexarArquivo::FormCloseQuery() {
    if (!m_enviando) return true;
    // Closing now would take the window away while btnGravarClick is still running further up the
    // stack, so the request becomes a cancel that MostraEnvio reports.
    m_cancelado = true;
    return false;
}

// This can run from inside MostraEnvio's processEvents, so during an upload it sets the flag and
// returns; done is reached only when nothing is being sent.
void TfrmAnexarArquivo::btnCancelarClick() {
    if (m_enviando) {
        m_cancelado = true;
        return;
    }
    done(qrv::ui::mrCancel);
}

// Called with true before the upload and with false after it. Both calls clear m_cancelado, so the
// flag must be read before unlocking.
void TfrmAnexarArquivo::DefineEnviando(bool enviando) {
    m_enviando = enviando;
    m_cancelado = false;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbbTipoAnexo, ui->edtFuncionario, ui->edtObservacao,
                                                       ui->EdtAnexo, ui->btnEscolherAnexo, ui->edtdtAnexo, ui->btnGravar})
        w->setEnabled(!enviando);
    ui->pbEnvio->setValue(0);
    ui->pbEnvio->setVisible(enviando);
}

bool TfrmAnexarArquivo::MostraEnvio(qint64 enviado, qint64 total) {
    // The product is 64-bit and comes before the division: with a maximum of 100, 512 of 2048
    // bytes gives 25. A total of 0 leaves the bar where it is and avoids a division by zero.
    if (total > 0) ui->pbEnvio->setValue(static_cast<int>(enviado * ui->pbEnvio->maximum() / total));
    // A click on "Cancelar" (or a repaint) is handled here, between two pieces of the file.
    QCoreApplication::processEvents();
    return !m_cancelado;
}

void TfrmAnexarArquivo::btnGravarClick() {
    // Events run during the upload, so m_enviando turns away a second start.
    if (m_enviando || !ValidaCampos()) return;
    qrv::anexos::TNovoAnexo anexo;
    anexo.idContrato = idContrato;
    anexo.idTipoAnexo = CbbChave(ui->cbbTipoAnexo);
    anexo.nmFuncionario = ui->edtFuncionario->text();
    anexo.dsObservacao = ui->edtObservacao->text();
    // ValidaCampos has already passed this text through ValidaData, so the parsed value is used
    // directly.
    anexo.dtAnexo = qrv::leDataHora(ui->edtdtAnexo->text())->date();
    anexo.arquivoLocal = ui->EdtAnexo->text().trimmed();
    bool cancelado = false;
    try {
        // The window is unlocked again before any message is shown.
        DefineEnviando(true);
        // Runs on success and when an exception leaves the block, before the body of a handler
        // below starts. It copies m_cancelado first because DefineEnviando(false) clears it, and
        // the first handler needs it to tell a cancel from a failure.
        const auto fim = qScopeGuard([&] {
            cancelado = m_cancelado;
            DefineEnviando(false);
        });
        const qrv::anexos::CursorDeEspera espera(Qt::BusyCursor);
        qrv::anexos::AnexaArquivo(anexo, qrv::anexos::NomeDoAnexo(DataServidor(), anexo.arquivoLocal),
                                  [this](qint64 enviado, qint64 total) { return MostraEnvio(enviado, total); });
    } catch (const qrv::anexos::FalhaNoEnvio& e) {
        if (cancelado)
            MSG_OK(QStringLiteral("Envio cancelado: o arquivo não foi anexado."), false);
        else
            MSG_OK(QStringLiteral("Erro ao Anexar Arquivo\r") + QString::fromUtf8(e.what()), true);
        // The window stays open with its fields filled, so the user can try again.
        return;
    } catch (const qrv::anexos::FalhaNoRegistro& e) {
        MSG_OK(QStringLiteral("Erro ao Salvar os dados do Anexo no Servidor!\r") + QString::fromUtf8(e.what()),
               true);
        return;
    }
    MSG_OK(QStringLiteral("Anexo Salvo com Sucesso"), false);
    done(qrv::ui::mrOk);
}
