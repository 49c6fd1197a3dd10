/*
 * Lets the user choose a department and one of its active procedures, then opens that procedure's
 * document by its web address. The department box drives the procedure box: MontaProcedimentos
 * reads the chosen key and fills the second box again when the choice changes. btnVisualizarClick
 * looks up the file name for the chosen procedure, EnderecoDoProcedimento makes the address from
 * it, and the text browser shows it as a link. Both the button and a click on that link end in
 * abre.
 */
#include "app/frame/ufrmVisualizaProcedimentos.h"
#include "ui_ufrmVisualizaProcedimentos.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/net/Curl.h"
#include "platform/ui/ItemComChave.h"
#include "platform/core/ExceptionGuard.h"

#include <QDesktopServices>
#include <QUrl>

using qrv::db::Query;

TfrmVisualizaProcedimentosEmpresa::TfrmVisualizaProcedimentosEmpresa(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmVisualizaProcedimentosEmpresa>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmVisualizaProcedimentosEmpresa"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    connect(ui->cbbDepartamento, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaProcedimentos(); }));
    connect(ui->btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizarClick(); }));
    connect(ui->WebBrowser1, &QTextBrowser::anchorClicked, this, qrv::guarded([this](const QUrl& url) { abre(url); }));
}

TfrmVisualizaProcedimentosEmpresa::~TfrmVisualizaProcedimentosEmpresa() = default;

QString TfrmVisualizaProcedimentosEmpresa::EnderecoDoProcedimento(const QString& nmArquivo) {
    // The name is trimmed and turned into UTF-8 bytes before percent-encoding, so an accented
    // letter such as "ç" goes into the address as its two encoded bytes.
    return qrv::app::SiteDoGrupo(*objLocal) + QStringLiteral("/ArquivosAnexados/ProcedimentosEmpresa/") +
           QString::fromLatin1(qrv::net::percentEncode(nmArquivo.trimmed().toUtf8(), false));
}

void TfrmVisualizaProcedimentosEmpresa::FormShow() {
    // The departments come first because MontaProcedimentos reads the key chosen there. The second
    // call is made outright because a refill that leaves the index unchanged sends no signal.
    MontaDepartamento();
    MontaProcedimentos();
}

void TfrmVisualizaProcedimentosEmpresa::MontaDepartamento() {
    Query qryDados(DM->ADOConnection1);
    // Names that fnSemAcento makes equal are then ordered by the name as written, which keeps
    // their order fixed.
    qryDados.setSql(QStringLiteral("SELECT idDepartamento, nmDepartamento FROM tbgDepartamento "
                                   "ORDER BY fnSemAcento(nmDepartamento), nmDepartamento"));
    MontaCbb(QString(), QStringLiteral("idDepartamento"), QStringLiteral("nmDepartamento"), ui->cbbDepartamento,
                     qryDados, true);
}

void TfrmVisualizaProcedimentosEmpresa::MontaProcedimentos() {
    Query qryProcedimentos(DM->ADOConnection1);
    // Disabled procedures are left out, so they can't be chosen for viewing.
    qryProcedimentos.setSql(QStringLiteral("SELECT idProcedimento, nmProcedimento, nmArquivo FROM tbgArquivosProcedimentos "
                                           "WHERE flDesativado = 0 AND idDepartamento = :departamento "
                                           "ORDER BY fnSemAcento(nmProcedimento), nmProcedimento"));
    qryProcedimentos.bind(QStringLiteral("departamento"), CbbChave(ui->cbbDepartamento));
    MontaCbb(QString(), QStringLiteral("idProcedimento"), QStringLiteral("nmProcedimento"), ui->cbbProcedimento,
                     qryProcedimentos, true);
}

void TfrmVisualizaProcedimentosEmpresa::btnVisualizarClick() {
    const int idProcedimento = CbbChave(ui->cbbProcedimento);
    // The index, not the key, tells whether something is chosen: it is -1 when the department has
    // no procedures.
    if (ui->cbbProcedimento->currentIndex() < 0) {
        MSG_OK(QStringLiteral("Não Há Procedimentos para Visualizar!"));
        ui->cbbProcedimento->setFocus();
        return;
    }
    // The box was filled by key and name, so the file name is read again from the table by that
    // key.
    const QString nmArquivo =
        Volte(QStringLiteral("SELECT nmArquivo FROM tbgArquivosProcedimentos WHERE idProcedimento = :id"),
                      QStringLiteral("nmArquivo"), {{QStringLiteral("id"), idProcedimento}})
            .toString();
    QUrl endereco;
    // Building the address throws when the group's site is not configured. The handler shows the
    // reason and leaves before the page is changed or anything is opened.
    try {
        endereco = QUrl(EnderecoDoProcedimento(nmArquivo), QUrl::StrictMode);
    } catch (const std::exception& e) {
        MSG_OK(QString::fromUtf8(e.what()), true);
        return;
    }
    // Both values are escaped because they go into HTML: an ampersand or angle bracket in a
    // procedure's name is shown as text and not read as markup.
    const QString nome = ui->cbbProcedimento->currentText().toHtmlEscaped();
    const QString texto = endereco.toString().toHtmlEscaped();
    // The two values go into a single arg call, which replaces the placeholders in one pass. With
    // chained calls, a "%20" in the address or a "%2" in the name could be taken for a
    // placeholder.
    ui->WebBrowser1->setHtml(QStringLiteral("<h3>%1</h3><p>O documento foi aberto no navegador.</p>"
                                            "<p><a href=\"%2\">%2</a></p>")
                                 .arg(nome, texto));
    abre(endereco);
}

void TfrmVisualizaProcedimentosEmpresa::abre(const QUrl& endereco) {
    // A handler set in objLocal takes the place of the desktop's own way of opening addresses.
    if (objLocal->AbreNoDesktop)
        objLocal->AbreNoDesktop(endereco);
    else
        QDesktopServices::openUrl(endereco);
}

QRV_REGISTRA_JANELA(TfrmVisualizaProcedimentosEmpresa)
