/*
 * Shows the notes stored in the database for the running version and remembers in the settings
 * file that they were seen. VersaoNaoVista compares the recorded version with the running one;
 * FormShow fills the title, the version and the notes; FormClose records the version, and the
 * check then answers false until the version changes. The record is kept under the system's name,
 * so programs with different names can share one settings file.
 */
#include "app/frame/ufrmBoasVindas.h"
#include "ui_ufrmBoasVindas.h"

#include "app/Local.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/core/ExceptionGuard.h"

#include <QTextCursor>

namespace {
const QString kChaveDaVersao = QStringLiteral("MensagemUltimaVersao");
}

TfrmBoasVindas::TfrmBoasVindas(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmBoasVindas>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmBoasVindas"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->btnFechar, &QPushButton::clicked, this, qrv::guarded([this] { close(); }));
}

TfrmBoasVindas::~TfrmBoasVindas() = default;

bool TfrmBoasVindas::VersaoNaoVista() {
    // As the file says now: another program of the same working folder may have recorded the version.
    objLocal->Ini->reload();
    return objLocal->Ini->readString(objLocal->nmSistema, kChaveDaVersao) != objLocal->Versao;
}

void TfrmBoasVindas::FormShow() {
    setWindowTitle(objLocal->nmSistema);
    QPalette p = ui->lblTitulo->palette();
    // An invalid system colour leaves the label with the colour its palette already has.
    if (objLocal->CorSistema.isValid()) p.setColor(QPalette::WindowText, objLocal->CorSistema);
    ui->lblTitulo->setPalette(p);
    ui->lblVersao->setText(objLocal->Versao);
    ui->btnFechar->setFocus();

    qrv::db::Query qryVersoes(DM->ADOConnection1);
    qryVersoes.setSql(QStringLiteral(
        "SELECT V.idVersaoSistema, V.dsVersao, V.dtLancamento, V.flAtiva, "
        "CASE WHEN V.flAtiva = 1 THEN 'Sim' ELSE 'Não' END AS Ativa, V.nnVersao1, V.nnVersao2, V.nnVersao3, "
        "V.nnVersao4, V.dsArquivoOrigem1, V.dsArquivoOrigem2, V.dsArquivoDestino, V.dsParametros, V.dsWebOrigem1, "
        "V.dsWebOrigem2, V.idSistema "
        "FROM segVersaoSistema V JOIN segSistema S ON S.idSistema = V.idSistema "
        "WHERE S.nmSistema = :sistema AND V.nnVersao1 = :v1 AND V.nnVersao2 = :v2 AND V.nnVersao3 = :v3 "
        "AND V.nnVersao4 = :v4 ORDER BY V.idVersaoSistema"));
    // The four version parts are compared as numbers, so "05" finds the row holding 5; a part that
    // is not a number is searched as 0.
    qryVersoes.bind(QStringLiteral("sistema"), objLocal->nmSistema);
    qryVersoes.bind(QStringLiteral("v1"), objLocal->nnVersao1.toInt());
    qryVersoes.bind(QStringLiteral("v2"), objLocal->nnVersao2.toInt());
    qryVersoes.bind(QStringLiteral("v3"), objLocal->nnVersao3.toInt());
    qryVersoes.bind(QStringLiteral("v4"), objLocal->nnVersao4.toInt());
    qryVersoes.open();
    // Each note (HTML or plain text), then a line holding one blank.
    ui->redVersoes->limpa();
    for (; !qryVersoes.eof(); qryVersoes.next()) {
        ui->redVersoes->acrescentaParagrafo(qryVersoes.asString(QStringLiteral("dsVersao")));
        ui->redVersoes->acrescentaParagrafo(QStringLiteral(" "));
    }
    ui->redVersoes->moveCursor(QTextCursor::Start);
}

void TfrmBoasVindas::FormClose() { objLocal->Ini->writeString(objLocal->nmSistema, kChaveDaVersao, objLocal->Versao); }

// Enters the class in the window registry, where TfrmPrincipalPai::AbreJanela looks windows up by
// class name.
QRV_REGISTRA_JANELA(TfrmBoasVindas)
