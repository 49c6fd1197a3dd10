/*
 * Finds an attorney by CPF and then inserts or updates that person, in a modal dialog.
 * RetornaProcurador looks the CPF up, fills or clears the fields and opens them; btnGravarClick
 * writes them through Grava and closes with mrOk. Two pieces of state link the steps: idProcurador
 * decides between update and insert, and m_cpfConsultado remembers which CPF the fields belong to.
 * Nothing is written while the typed CPF differs from the one last looked up.
 */
#include "registers/ufrmCadProcurador.h"

#include "ui_ufrmCadProcurador.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/Query.h"
#include "platform/ui/Cores.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Teclas.h"
#include "registers/RetornoDoProcurador.h"
#include "platform/core/ExceptionGuard.h"

#include <QFocusEvent>
#include <exception>

using qrv::db::StoredProc;
using namespace qrv::janelas;
namespace procurador = qrv::registers::procurador;

QRV_REGISTRA_JANELA(TfrmCadProcurador)

namespace {

// Only a positive key counts as a choice: 3 is sent as 3, while 0 or a negative key becomes NULL.
QVariant chaveOuNulo(const QComboBox* cbb) {
    const int chave = CbbChave(cbb);
    return chave > 0 ? QVariant(chave) : QVariant();
}

// Turns the procedure's return code into the message for the user. A code without its own case
// gets the general text, so a new code in the procedure still produces a message.
QString motivoDaRecusa(int retorno) {
    switch (retorno) {
    case procurador::kCpfDeOutro: return QStringLiteral("Já existe outro Procurador cadastrado com este CPF!");
    case procurador::kNaoEncontrado:
        return QStringLiteral("O Procurador não foi encontrado para alteração: ele pode ter sido excluído por outro usuário.");
    default: return QStringLiteral("O Procurador não foi gravado: confira os dados informados.");
    }
}

}  // namespace

TfrmCadProcurador::TfrmCadProcurador(QWidget* parent)
    : TfrmSimples(parent),
      SPIqrvProcurador2(DM->ADOConnection1, QStringLiteral("SPIqrvProcurador2")),
      SPUqrvProcurador(DM->ADOConnection1, QStringLiteral("SPUqrvProcurador")),
      ui(std::make_unique<Ui::TfrmCadProcurador>()) {
    // setupUi creates the widgets, so the public pointers can be set only after it. They must all
    // be set before Campos() is first called below, since it reads them.
    ui->setupUi(this);
    lbltitulo = ui->lbltitulo;
    EdtCdCPF = ui->EdtCdCPF;
    EdtNmPessoa = ui->EdtNmPessoa;
    EdtCdRG = ui->EdtCdRG;
    medtFoneSMS = ui->medtFoneSMS;
    cmbProfissao = ui->cmbProfissao;
    EdtNacionalidade = ui->EdtNacionalidade;
    cmbEstadoCivil = ui->cmbEstadoCivil;
    edtEnderecoProcura = ui->edtEnderecoProcura;
    edtNumProcurador = ui->edtNumProcurador;
    edtBairroProc = ui->edtBairroProc;
    edtCidadeProc = ui->edtCidadeProc;
    btnGravar = ui->btnGravar;
    btnCancelar = ui->btnCancelar;

    // Only the CPF takes input until it was looked up.
    for (QWidget* campo : Campos()) {
        campo->setEnabled(false);
        qrv::ui::pintaFundoDeEntrada(*campo, false);
    }
    EdtCdCPF->installEventFilter(this);
    connect(btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnGravarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmCadProcurador::~TfrmCadProcurador() = default;

// The CPF is left out on purpose: the constructor's loop would otherwise disable it, and
// LimpaCampos would erase the number just typed.
QList<QWidget*> TfrmCadProcurador::Campos() const {
    return {EdtNmPessoa, EdtCdRG, medtFoneSMS, cmbProfissao, EdtNacionalidade, cmbEstadoCivil,
            edtEnderecoProcura, edtNumProcurador, edtBairroProc, edtCidadeProc};
}

// Both lists must be filled before the first look-up, because RetornaProcurador selects the
// marital status and the profession by their keys in these combos.
void TfrmCadProcurador::FormShow() {
    TfrmSimples::FormShow();
    auto estados = NovaQuery(QStringLiteral(
        "SELECT idEstadoCivil, dsEstadoCivil FROM tbgEstadoCivil ORDER BY fnSemAcento(dsEstadoCivil), dsEstadoCivil"));
    MontaCbb(QString(), QStringLiteral("idEstadoCivil"), QStringLiteral("dsEstadoCivil"), cmbEstadoCivil, *estados, true);
    auto profissoes = NovaQuery(QStringLiteral(
        "SELECT idProfissao, nmProfissao FROM tbgProfissao ORDER BY fnSemAcento(nmProfissao), nmProfissao"));
    MontaCbb(QString(), QStringLiteral("idProfissao"), QStringLiteral("nmProfissao"), cmbProfissao, *profissoes, true);
    EdtCdCPF->setFocus();
}

bool TfrmCadProcurador::eventFilter(QObject* obj, QEvent* event) {
    if (obj == EdtCdCPF && qrv::ui::ehEnter(event)) {
        // Returning true consumes the key, so Enter in the CPF only starts the look-up and does
        // not go on to the edit or the dialog.
        RetornaProcurador();
        return true;
    }
    if (obj == EdtCdCPF && event->type() == QEvent::FocusOut) {
        // Leaving the CPF for another field of the dialog (not for "Cancelar", a message or another
        // window) looks up a CPF the fields do not show yet, once the focus has moved.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(event)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this,
                qrv::guarded([this] {
                    // After a look-up by Enter the focus also leaves the CPF, but the digits then
                    // equal m_cpfConsultado and no second query runs. An empty CPF before the
                    // first look-up is equal too, so leaving it brings no refusal.
                    const bool outroCpf = RetornaNumeros(EdtCdCPF->text()) != m_cpfConsultado;
                    if (outroCpf && focusWidget() != btnCancelar && isVisible()) RetornaProcurador();
                }),
                Qt::QueuedConnection);
    }
    return TfrmSimples::eventFilter(obj, event);
}

// Expects digits only. The refusal is shown by the test itself, as the right side of || runs only
// for a bad CPF, so callers simply return.
bool TfrmCadProcurador::CpfValido(const QString& cpf) {
    return ValidaCPF(cpf) ||
           RecusaCampo(EdtCdCPF, QStringLiteral("O CPF é Obrigatório E/OU foi Informado Errado!"), false);
}

// There are three outcomes. A registered CPF loads its attorney; an unknown one after a loaded
// attorney clears the fields; an unknown one while idProcurador is 0 keeps what was typed, so
// correcting the CPF of a new attorney loses nothing. Should several rows share the CPF, the
// lowest idProcurador is taken.
void TfrmCadProcurador::RetornaProcurador() {
    const QString cpf = RetornaNumeros(EdtCdCPF->text());
    if (!CpfValido(cpf)) return;
    auto q = NovaQuery(
        QStringLiteral("SELECT idProcurador, nmProcurador, cdRGProcurador, cdFoneProcurador, nmNacionalidade, "
                       "nmLogradouroProcurador, nnLogradouroProcurador, nmBairroProcurador, nmCidadeProcurador, "
                       "idEstadoCivil, idProfissao FROM qrvProcurador WHERE cdCPFProcurador = :cpf "
                       "ORDER BY idProcurador LIMIT 1"),
        {{QStringLiteral("cpf"), cpf}});
    if (!q->isEmpty()) {
        idProcurador = q->asInteger("idProcurador");
        EdtNmPessoa->setText(q->asString("nmProcurador").trimmed());
        EdtCdRG->setText(q->asString("cdRGProcurador").trimmed());
        medtFoneSMS->setText(q->asString("cdFoneProcurador").trimmed());
        EdtNacionalidade->setText(q->asString("nmNacionalidade").trimmed());
        edtEnderecoProcura->setText(q->asString("nmLogradouroProcurador").trimmed());
        edtNumProcurador->setText(q->asString("nnLogradouroProcurador").trimmed());
        edtBairroProc->setText(q->asString("nmBairroProcurador").trimmed());
        edtCidadeProc->setText(q->asString("nmCidadeProcurador").trimmed());
        cmbEstadoCivil->setCurrentIndex(RetornaIndexComboBox(cmbEstadoCivil, q->asInteger("idEstadoCivil")));
        cmbProfissao->setCurrentIndex(RetornaIndexComboBox(cmbProfissao, q->asInteger("idProfissao")));
    } else if (idProcurador > 0) {
        // Another person's CPF: the attorney shown until now is left as it is and a new one begins.
        idProcurador = 0;
        LimpaCampos();
    }
    // Set only after the query has been answered, so a refused CPF leaves the former value and
    // btnGravarClick still sees the difference.
    m_cpfConsultado = cpf;
    HabilitaCampos();
}

void TfrmCadProcurador::LimpaCampos() {
    for (QWidget* campo : Campos()) {
        // qobject_cast gives null for the other widget type, so only one of the two lines acts on
        // each field. An empty combo gets -1, as it has no entry 0.
        if (auto* edit = qobject_cast<QLineEdit*>(campo)) edit->clear();
        if (auto* combo = qobject_cast<QComboBox*>(campo)) combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
}

void TfrmCadProcurador::HabilitaCampos() {
    for (QWidget* campo : Campos()) {
        campo->setEnabled(true);
        qrv::ui::pintaFundoDeEntrada(*campo, true);
    }
    // The name is selected so that typing replaces it at once.
    EdtNmPessoa->setFocus();
    EdtNmPessoa->selectAll();
}

// Serves both procedures; the update's key is set by btnGravarClick.
void TfrmCadProcurador::PassaValores(StoredProc& sp) {
    auto texto = [](const QLineEdit* edit) { return RetornaNulo(edit->text()); };
    sp.setValue("@nmProcurador", texto(EdtNmPessoa));
    // The CPF is saved as digits, 123.456.789-09 as 12345678909, because RetornaProcurador
    // searches with digits only.
    sp.setValue("@cdCPFProcurador", RetornaNulo(RetornaNumeros(EdtCdCPF->text())));
    sp.setValue("@cdRGProcurador", texto(EdtCdRG));
    sp.setValue("@cdFoneProcurador", RetornaNulo(RetornaNumeros(medtFoneSMS->text())));
    sp.setValue("@nmLogradouroProcurador", texto(edtEnderecoProcura));
    sp.setValue("@nnLogradouroProcurador", texto(edtNumProcurador));
    sp.setValue("@nmBairroProcurador", texto(edtBairroProc));
    sp.setValue("@nmCidadeProcurador", texto(edtCidadeProc));
    sp.setValue("@nmNacionalidade", texto(EdtNacionalidade));
    sp.setValue("@idEstadoCivil", chaveOuNulo(cmbEstadoCivil));
    sp.setValue("@idProfissao", chaveOuNulo(cmbProfissao));
}

// A failure arrives in two ways: an exception, answered with the caller's message and kRecusado,
// or a return code, explained by motivoDaRecusa. Either way the message has been shown and the
// caller needs to test only for kGravado.
int TfrmCadProcurador::Grava(StoredProc& sp, const QString& mensagemDeErro) {
    PassaValores(sp);
    try {
        sp.execProc();
    } catch (const std::exception&) {
        MSG_OK(mensagemDeErro, true);
        return procurador::kRecusado;
    }
    const int retorno = sp.retorno();
    if (retorno != procurador::kGravado) MSG_OK(motivoDaRecusa(retorno), true);
    return retorno;
}

void TfrmCadProcurador::btnGravarClick() {
    const QString cpf = RetornaNumeros(EdtCdCPF->text());
    if (!CpfValido(cpf)) return;
    // The fields must be those of this CPF's look-up before anything is written.
    if (cpf != m_cpfConsultado) {
        // This look-up may have replaced the fields with a registered attorney's data, so the save
        // stops here and the user must confirm with a second click.
        RetornaProcurador();
        MSG_OK(QStringLiteral("Confira os dados do Procurador deste CPF e clique em Gravar novamente."));
        return;
    }
    if (EdtNmPessoa->text().trimmed().isEmpty()) {
        RecusaCampo(EdtNmPessoa, QStringLiteral("Informe o Nome do Procurador"));
        return;
    }
    // A positive id means the look-up found this attorney. A failed write returns without closing,
    // so the typed data stays for another try.
    if (idProcurador > 0) {
        SPUqrvProcurador.setValue("@idProcurador", idProcurador);
        if (Grava(SPUqrvProcurador, QStringLiteral("erro ao Atualizar Dados do Procurador")) != procurador::kGravado) return;
    } else {
        if (Grava(SPIqrvProcurador2, QStringLiteral("erro ao Cadastrar Procurador")) != procurador::kGravado) return;
        // The opener reads idProcurador after OK, so the key of the new row is fetched before the
        // dialog closes.
        idProcurador = SPIqrvProcurador2.asInteger("@idProcurador");
    }
    done(qrv::ui::mrOk);
}
