/*
 * Shows one internal message, downloads its files and records its reading. The opener sets
 * idMensagem and fills the texts before showing the dialog; FormShow then lists the files, each
 * item holding its file's id. A double click reads the file's name back by that id, asks for a
 * folder and downloads, while the IdHTTP1 methods turn the byte counts into the status text, with
 * ProgressoMax as the total.
 */
#include "app/frame/ufrmExibirMensagem.h"
#include "ui_ufrmExibirMensagem.h"

#include "app/GeralArquivos.h"
#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/frame/AnexoDeMensagem.h"
#include "app/uDM.h"
#include "platform/core/NumerosPtBr.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/net/NetError.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/core/ExceptionGuard.h"

#include <QStyle>

using qrv::app::ErroHttp;

namespace {

// "Erro: <kind> | Mensagem: <text>." as the download failures are shown.
QString textoDaFalha(const QString& tipo, QString mensagem) {
    while (mensagem.endsWith(QLatin1Char('.'))) mensagem.chop(1);
    // The trailing dots are cut first because the format adds its own: "Tempo esgotado.." is shown
    // as "Mensagem: Tempo esgotado.".
    return QStringLiteral("Erro: %1 | Mensagem: %2.").arg(tipo, mensagem);
}

}  // namespace

TfrmExibirMensagem::TfrmExibirMensagem(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmExibirMensagem>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmExibirMensagem"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->lblStatus->clear();
    connect(ui->lsvArquivos, &QListWidget::itemDoubleClicked, this,
            qrv::guarded([this](QListWidgetItem* item) { lsvArquivosDblClick(item); }));
    connect(ui->btnMarcarComoLida, &QPushButton::clicked, this, qrv::guarded([this] { btnMarcarComoLidaClick(); }));
}

TfrmExibirMensagem::~TfrmExibirMensagem() = default;

QLabel* TfrmExibirMensagem::lblDsTitulo() const { return ui->lblDsTitulo; }

QTextEdit* TfrmExibirMensagem::redDsMensagem() const { return ui->redDsMensagem; }

// The button still runs btnMarcarComoLidaClick, so idMensagem has to stay at 0 for a notice that
// is not a stored message.
void TfrmExibirMensagem::MostraSemAnexos(int alturaDoTexto) {
    for (QWidget* w : {static_cast<QWidget*>(ui->lsvArquivos), static_cast<QWidget*>(ui->lbl2),
                       static_cast<QWidget*>(ui->lbl3), static_cast<QWidget*>(ui->lblStatus)})
        w->hide();
    ui->btnMarcarComoLida->setText(QStringLiteral("Ok"));
    ui->redDsMensagem->setFixedHeight(alturaDoTexto);
}

void TfrmExibirMensagem::FormShow() {
    MontaAnexos();
    ui->btnMarcarComoLida->setFocus();
}

void TfrmExibirMensagem::MontaAnexos() {
    qrv::db::Query qryArquivos(DM->ADOConnection1);
    qryArquivos.setSql(QStringLiteral("SELECT idArquivoMensagem, nmArquivo, idMensagem FROM tbgArquivoMensagem "
                                      "WHERE idMensagem = :mensagem ORDER BY nmArquivo"));
    qryArquivos.bind(QStringLiteral("mensagem"), idMensagem).open();
    // Clearing first keeps the files from being listed twice when the dialog is shown again.
    ui->lsvArquivos->clear();
    const QIcon icone = style()->standardIcon(QStyle::SP_FileIcon);
    for (; !qryArquivos.eof(); qryArquivos.next()) {
        // Passing the list as parent both adds the item to it and makes the list its owner.
        auto* item = new QListWidgetItem(icone, qrv::app::NomeExibido(qryArquivos.asString(QStringLiteral("nmArquivo"))),
                                         ui->lsvArquivos);
        // The item is identified by the id and not by its text, since NomeExibido may show
        // something other than nmArquivo.
        qrv::ui::defineChave(*item, qryArquivos.asInteger(QStringLiteral("idArquivoMensagem")));
    }
}

void TfrmExibirMensagem::lsvArquivosDblClick(QListWidgetItem* item) {
    if (!item) return;
    const QString nmArquivo = Volte(QStringLiteral("SELECT nmArquivo FROM tbgArquivoMensagem WHERE idArquivoMensagem = :id"),
                                            QStringLiteral("nmArquivo"), {{QStringLiteral("id"), qrv::ui::chave(*item)}})
                                  .toString()
                                  .trimmed();
    QString pasta;
    if (!SelectDirectory(QStringLiteral("Selecione uma pasta para baixar os arquivos:"), QString(), pasta)) return;

    // Forgets the size of the previous download, so that a file sent without an announced size is
    // not measured against it.
    ProgressoMax = 0;
    try {
        const QString endereco = qrv::app::EnderecoDoAnexo(*objLocal, nmArquivo);
        qrv::app::BaixaAnexo(*objLocal, endereco, qrv::app::ArquivoDeDestino(pasta, nmArquivo),
                                   [this](qint64 recebido, qint64 total) {
                                       // The total comes with every progress call. It is taken
                                       // when it is positive and differs from the one in use, so
                                       // the maximum is set once for a steady total, and a total
                                       // of 0 keeps the display in bytes.
                                       if (total > 0 && total != ProgressoMax) IdHTTP1WorkBegin(total);
                                       if (recebido > 0) IdHTTP1Work(recebido);
                                       return true;
                                   });
        IdHTTP1WorkEnd();
    } catch (const qrv::net::NetError& e) {
        // The network and HTTP failures are caught before std::exception so that each keeps its
        // own label; whatever else is thrown is shown as a file error.
        MSG_OK(textoDaFalha(QStringLiteral("ErroDeRede"), e.message()), true);
        return;
    } catch (const ErroHttp& e) {
        MSG_OK(textoDaFalha(QStringLiteral("ErroHTTP"), e.message()), true);
        return;
    } catch (const std::exception& e) {
        MSG_OK(textoDaFalha(QStringLiteral("ErroDeArquivo"), QString::fromUtf8(e.what())), true);
        return;
    }
    MSG_OK(QStringLiteral("Download Concluído!"));
}

void TfrmExibirMensagem::IdHTTP1WorkBegin(qint64 tamanho) {
    if (tamanho <= 0) return;
    ProgressoMax = tamanho;
    mostraStatus(QStringLiteral("Anexando... "));
}

void TfrmExibirMensagem::IdHTTP1Work(qint64 recebido) {
    if (ProgressoMax > 0) {
        // For example, 512 bytes received of 2048 give 512 * 100 / 2048 = 25 percent.
        const qrv::Money porcento = qrv::Money::fromInt(recebido).mulDiv(100, ProgressoMax);
        mostraStatus(QStringLiteral("Anexando... ") + qrv::formataNumero(QStringLiteral("%f"), porcento) + QLatin1Char('%'));
    } else {
        // Without an announced size the amount received is shown.
        mostraStatus(QStringLiteral("Anexando... ") + FormatarTamanhoDeArquivo(recebido));
    }
}

void TfrmExibirMensagem::IdHTTP1WorkEnd() { mostraStatus(QStringLiteral("Download Concluído!")); }

void TfrmExibirMensagem::mostraStatus(const QString& texto) {
    ui->lblStatus->setText(texto);
    // The download holds the double click's handler, so the label is painted at once instead of
    // waiting for the event loop.
    ui->lblStatus->repaint();
}

void TfrmExibirMensagem::btnMarcarComoLidaClick() {
    // With no stored message (0) there is no reading to record and the button just closes the
    // dialog.
    if (idMensagem > 0) {
        qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPItbgMensagemLida"));
        sp.setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario);
        sp.setValue(QStringLiteral("@idMensagem"), idMensagem);
        sp.setValue(QStringLiteral("@dtLeitura"), DataServidor());
        sp.execProc();
    }
    done(qrv::ui::mrOk);
}
