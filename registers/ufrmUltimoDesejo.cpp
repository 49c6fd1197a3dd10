/*
 * Loads one person's answers into ten edits and writes them back through an insert or an update
 * procedure. A single table pairs each edit with its column, and both loading and saving walk
 * through it. FormShow must run before a save, because montaUltimoDesejo decides there which
 * procedure applies and keeps the fields that have no edit.
 */
#include "registers/ufrmUltimoDesejo.h"

#include "ui_ufrmUltimoDesejo.h"

#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/Dialogos.h"
#include "platform/core/ExceptionGuard.h"

#include <exception>

QRV_REGISTRA_JANELA(TfrmUltimoDesejo)

namespace {

// The ten answers: the edit and the column (and procedure parameter) it is kept in.
struct Resposta {
    // A pointer to member, not to a widget, so the table can be a constant and be applied to the
    // ui of any window instance.
    QLineEdit* Ui::TfrmUltimoDesejo::*edit;
    const char* coluna;
};
// An entry here is enough to have an answer loaded and saved, provided that the table has the
// column and both procedures the parameter "@" plus its name.
constexpr Resposta kRespostas[] = {
    {&Ui::TfrmUltimoDesejo::edtMusica, "dsMusica"},   {&Ui::TfrmUltimoDesejo::edtRoupa, "dsRoupa"},
    {&Ui::TfrmUltimoDesejo::edtQuorvanel, "dsQuorvanel"}, {&Ui::TfrmUltimoDesejo::edtPessoaVelorio, "dsPessoaVelorio"},
    {&Ui::TfrmUltimoDesejo::edtPadre, "dsPadre"},     {&Ui::TfrmUltimoDesejo::edtFlores, "dsFlores"},
    {&Ui::TfrmUltimoDesejo::edtMsg, "dsMensagem"},    {&Ui::TfrmUltimoDesejo::edtVelorio, "dsVelorio"},
    {&Ui::TfrmUltimoDesejo::edtOracao, "dsOracao"},   {&Ui::TfrmUltimoDesejo::edtOutros, "dsOutros"},
};

}  // namespace

// Both procedures take the connection from DM at construction, so DM has to exist before the
// window is created.
TfrmUltimoDesejo::TfrmUltimoDesejo(QWidget* parent)
    : TfrmSimples(parent),
      ui(std::make_unique<Ui::TfrmUltimoDesejo>()),
      SPI(DM->ADOConnection1, QStringLiteral("SPItbgUltimoDesejo")),
      SPU(DM->ADOConnection1, QStringLiteral("SPUtbgUltimoDesejo")) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblNmPessoa = ui->lblNmPessoa;
    connect(ui->btnSalvar, &QPushButton::clicked, this, qrv::guarded([this] { btnSalvarClick(); }));
}

TfrmUltimoDesejo::~TfrmUltimoDesejo() = default;

void TfrmUltimoDesejo::FormShow() {
    TfrmSimples::FormShow();
    qrv::ui::centralizaNaJanelaPrincipal(*this);
    montaUltimoDesejo();
    ui->edtMusica->setFocus();
}

void TfrmUltimoDesejo::montaUltimoDesejo() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT P.nmPessoa, U.* FROM tbgUltimoDesejo U, vwPessoa P "
                            "WHERE U.idPessoa = P.idPessoa AND P.idPessoa = :id"));
    q.bind("id", idPessoa).open();
    m_temLinha = !q.isEmpty();
    // Without a row the label keeps the name the opener set, and the save will insert.
    if (!m_temLinha) return;
    lblNmPessoa->setText(q.asString("nmPessoa").trimmed());
    for (const Resposta& r : kRespostas) (ui.get()->*r.edit)->setText(q.asString(r.coluna).trimmed());
    // A null column becomes an invalid QVariant, not a default date or empty text, so the update
    // can hand it back as null.
    m_dtRegistro = q.isNull("dtRegistro") ? QVariant() : QVariant(q.asDateTime("dtRegistro"));
    m_dtAviso = q.isNull("dtAviso") ? QVariant() : QVariant(q.asDateTime("dtAviso"));
    m_nmPessoaAvisada = q.isNull("nmPessoaAvisada") ? QVariant() : QVariant(q.asString("nmPessoaAvisada").trimmed());
}

void TfrmUltimoDesejo::btnSalvarClick() {
    // The choice rests on what was read at show; the table is not queried again.
    qrv::db::StoredProc& sp = m_temLinha ? SPU : SPI;
    sp.setValue("@idPessoa", idPessoa);
    // The update procedure also receives the two dates and the name of the person notified, so the
    // values read are passed back unchanged. An insert sends them as null.
    sp.setValue("@dtRegistro", m_temLinha ? m_dtRegistro : QVariant());
    sp.setValue("@dtAviso", m_temLinha ? m_dtAviso : QVariant());
    sp.setValue("@nmPessoaAvisada", m_temLinha ? m_nmPessoaAvisada : QVariant());
    for (const Resposta& r : kRespostas) {
        const QString texto = (ui.get()->*r.edit)->text();
        // An answer left empty is sent as null, not as empty text.
        sp.setValue(QStringLiteral("@") + r.coluna, texto.isEmpty() ? QVariant() : QVariant(texto));
    }
    try {
        sp.execProc();
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Aconteceu um erro ao tentar gravar: \n\n") + QString::fromUtf8(e.what()), true);
        return;
    }
    // The procedure can also refuse through its return code without raising an error. As after an
    // exception, the window stays open with the answers still in the edits.
    if (sp.retorno() == -1) {
        MSG_OK(QStringLiteral("Não foi possível salvar o último desejo."), true);
        return;
    }
    MSG_OK(QStringLiteral("Último desejo salvo com sucesso."));
    done(qrv::ui::mrOk);
}
