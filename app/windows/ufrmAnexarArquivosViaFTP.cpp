/*
 * Sends the listed local files to an FTP folder one after another and draws each one's progress in
 * the list. AdicionaArquivos keeps path and progress in item roles; btnAnexarClick connects,
 * passes each item to EnviaArquivoFTP and appends the stored names to ArquivosDestino. During an
 * upload IdFTP1Work turns bytes into text and hundredths of a percent, MostraProgresso puts them
 * on ItemArquivo and DesenhoDoProgresso paints them. All this runs inside the button's handler
 * with processEvents pumping messages, so clicks and closing can arrive in mid-run; FTPEmProcesso
 * and m_encerrar cover that.
 */
#include "app/windows/ufrmAnexarArquivosViaFTP.h"

#include "app/ChavesDeArmazenamento.h"
#include "app/ConfiguracaoDaRede.h"
#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/net/FtpSession.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmAnexarArquivosViaFTP.h"

#include <QHeaderView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <cmath>

using qrv::app::NomeArmazenado;
using qrv::app::TPastaDaNuvem;

namespace {

constexpr int kColunaNome = 0, kColunaProgresso = 1;

// The "Progresso" cell: a bar as wide as the column times the progress, the text over it.
class DesenhoDoProgresso : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem fundo(option);
        initStyleOption(&fundo, index);
        fundo.text.clear();
        QStyledItemDelegate::paint(painter, fundo, index);  // selection and focus only
        // The value lives in a role of the name column, not in the cell being painted, hence the
        // step to the sibling.
        const int centesimos = index.siblingAtColumn(kColunaNome).data(TfrmAnexarArquivosViaFTP::kPapelProgresso).toInt();
        const QRect celula = option.rect;
        const QColor cor(94, 174, 255);
        painter->save();
        painter->setPen(cor);
        painter->setBrush(cor);
        // Widened to 64 bits before multiplying. A 150 pixel column at 2500 (25 %) gives 150 *
        // 2500 / 10000 = 37 pixels.
        const int largura = static_cast<int>(static_cast<qint64>(celula.width()) * centesimos / 10000);
        // drawRect's outline reaches one pixel past the given width and height, so both are
        // reduced by one to stay in the cell.
        if (largura > 0) painter->drawRect(QRect(celula.left(), celula.top(), largura - 1, celula.height() - 1));
        painter->setPen(Qt::black);
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->drawText(celula.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString().trimmed());
        painter->restore();
    }
};

QString mensagemDoErroDeEnvioFtp(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TfrmAnexarArquivosViaFTP::TfrmAnexarArquivosViaFTP(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAnexarArquivosViaFTP>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QTreeWidget* lsv = ui->lsvArquivos;
    lsv->setColumnWidth(kColunaNome, 400);
    lsv->setColumnWidth(kColunaProgresso, 150);
    lsv->header()->setStretchLastSection(false);
    // The view does not take ownership of a column delegate; lsv as its parent deletes it.
    lsv->setItemDelegateForColumn(kColunaProgresso, new DesenhoDoProgresso(lsv));
    connect(ui->btnAdicionarArquivos, &QPushButton::clicked, this, qrv::guarded([this] { btnAdicionarArquivosClick(); }));
    connect(ui->btnRemoverArquivos, &QPushButton::clicked, this, qrv::guarded([this] { btnRemoverArquivosClick(); }));
    connect(ui->btnAnexar, &QPushButton::clicked, this, qrv::guarded([this] { btnAnexarClick(); }));
}

// Defined here because the unique_ptr members need the complete Ui and FtpSession types, which the
// header only declares.
TfrmAnexarArquivosViaFTP::~TfrmAnexarArquivosViaFTP() = default;

void TfrmAnexarArquivosViaFTP::FormShow() {
    TfrmSimples::FormShow();
    MostraStatus({});
}

// Asks only while a run is under way and has not been told to stop yet, so a second close request
// goes through without a question. btnAnexarClick is still on the call stack at that moment and
// ends its loop when it sees m_encerrar.
bool TfrmAnexarArquivosViaFTP::FormCloseQuery() {
    if (!FTPEmProcesso || m_encerrar) return true;
    if (MSG_SIM_NAO(QStringLiteral("O sistema está anexando arquivos. Se fechar esta tela o processamento "
                                   "será encerrado.\rDeseja realmente fechar esta tela?"),
                            true) != qrv::ui::mrYes)
        return false;
    m_encerrar = true;  // the transfer under way stops at its next progress report
    return true;
}

void TfrmAnexarArquivosViaFTP::MostraStatus(const QString& texto) {
    ui->lblStatus->setText(texto);
    // Repaints the label during the run, but also delivers pending clicks and close requests, so
    // any caller may be re-entered here.
    QCoreApplication::processEvents();
}

void TfrmAnexarArquivosViaFTP::AdicionaArquivos(const QStringList& caminhos) {
    for (const QString& caminho : caminhos) {
        // Being built with the list as parent appends the item and gives the list ownership. Paths
        // are not compared, so the same file added twice is sent twice.
        auto* item = new QTreeWidgetItem(ui->lsvArquivos);
        item->setText(kColunaNome, QFileInfo(caminho).fileName());
        item->setText(kColunaProgresso, QStringLiteral(" "));
        item->setData(kColunaNome, kPapelCaminho, caminho);
        item->setData(kColunaNome, kPapelProgresso, 0);
    }
}

void TfrmAnexarArquivosViaFTP::btnAdicionarArquivosClick() {
    QFileDialog dialogo(this, QStringLiteral("Abrir arquivos para anexar"), QString(),
                        QStringLiteral("Todos os arquivos (*.*)"));
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    if (qrv::ui::dialogos().executaModal(dialogo) != QDialog::Accepted) return;
    AdicionaArquivos(dialogo.selectedFiles());
}

void TfrmAnexarArquivosViaFTP::btnRemoverArquivosClick() {
    const QList<QTreeWidgetItem*> selecionados = ui->lsvArquivos->selectedItems();
    if (selecionados.isEmpty()) {
        MSG_OK(QStringLiteral("Selecione um ou mais arquivos para remover."), true);
        return;
    }
    // Deleting an item also takes it out of its tree; selecionados is a separate list, so it is
    // not disturbed meanwhile.
    qDeleteAll(selecionados);
}

QString TfrmAnexarArquivosViaFTP::TextoDoProgresso(qint64 feito, qint64 total, int& centesimos) {
    // An empty file or an unknown size would divide by zero; it counts as no progress.
    if (total <= 0) {
        centesimos = 0;
        return QStringLiteral("0.00 %");
    }
    const double percentual = static_cast<double>(feito) / static_cast<double>(total) * 100.0;
    // Rounded to the nearest hundredth: 1 byte of 3 is 33.333... %, so centesimos is 3333 and the
    // text is "33,33 %".
    centesimos = static_cast<int>(std::lround(percentual * 100.0));
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(percentual, 'f', 2) + QStringLiteral(" %");
}

void TfrmAnexarArquivosViaFTP::MostraProgresso(const QString& texto, int centesimos) {
    // Outside a file's sending there is no item to write to, and the call does nothing.
    if (!ItemArquivo) return;
    ItemArquivo->setText(kColunaProgresso, texto);
    ItemArquivo->setData(kColunaNome, kPapelProgresso, centesimos);
    QCoreApplication::processEvents();
}

// Must run before the upload: IdFTP1Work measures each report against the ProgressoMax set here.
void TfrmAnexarArquivosViaFTP::IdFTP1WorkBegin(qint64 total) {
    ProgressoMax = total;
    int centesimos = 0;
    MostraProgresso(TextoDoProgresso(0, ProgressoMax, centesimos), 0);
}

bool TfrmAnexarArquivosViaFTP::IdFTP1Work(qint64 feito) {
    int centesimos = 0;
    const QString texto = TextoDoProgresso(feito, ProgressoMax, centesimos);
    MostraProgresso(texto, centesimos);
    return !m_encerrar;
}

// Fills the bar whatever the last report said, so an empty file also ends at 10000.
void TfrmAnexarArquivosViaFTP::IdFTP1WorkEnd() { MostraProgresso(QStringLiteral("Concluído."), 10000); }

void TfrmAnexarArquivosViaFTP::ConectaFTP() {
    // The session is created on first need from the account fields as they are then. DesconectaFTP
    // drops it, so a later run picks up changed fields.
    if (!IdFTP1) IdFTP1 = std::make_unique<qrv::net::FtpSession>(qrv::app::ContaDeFtp(*objLocal, FTPHost, FTPUserName, FTPPassword));
    if (IdFTP1->connected()) return;
    MostraStatus(QStringLiteral("Conectando ao servidor..."));
    IdFTP1->connect();
    MostraStatus(QStringLiteral("Conectado."));
}

void TfrmAnexarArquivosViaFTP::DesconectaFTP() {
    if (!IdFTP1) return;
    // Read before the reset, since afterwards there is no session left to ask.
    const bool estavaConectado = IdFTP1->connected();
    IdFTP1.reset();
    if (estavaConectado) MostraStatus(QStringLiteral("Desconectado"));
}

// Sends one file and keeps its failure to itself: the exception becomes the item's text and a
// false result, so the run goes on with the next file. nomeArmazenado is filled before the upload,
// so it counts only when the result is true.
bool TfrmAnexarArquivosViaFTP::EnviaArquivoFTP(QTreeWidgetItem* item, const QString& caminho, QString& nomeArmazenado) {
    ItemArquivo = item;
    const QString nome = item->text(kColunaNome);
    try {
        nomeArmazenado = NomeArmazenado(TPastaDaNuvem::SemPasta, DataServidor(), caminho);
        MostraStatus(QStringLiteral("Anexando '") + nome + QStringLiteral("'..."));
        MostraProgresso(QStringLiteral("Anexando..."), 0);
        IdFTP1WorkBegin(QFileInfo(caminho).size());
        // The total passed by the session is ignored; the local size given to IdFTP1WorkBegin is
        // the measure.
        IdFTP1->upload(FTPPasta, nomeArmazenado, caminho, [this](qint64 feito, qint64) { return IdFTP1Work(feito); });
        IdFTP1WorkEnd();
        MostraStatus(QStringLiteral("Arquivo '") + nome + QStringLiteral("' anexado."));
        return true;
    } catch (const std::exception& e) {
        const QString erro = QStringLiteral("ERRO: ") + mensagemDoErroDeEnvioFtp(e);
        MostraStatus(erro);
        MostraProgresso(erro, 0);
        return false;
    }
}

void TfrmAnexarArquivosViaFTP::btnAnexarClick() {
    if (FTPEmProcesso) return;  // the message loop runs during a transfer
    QTreeWidget* lsv = ui->lsvArquivos;
    if (lsv->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Adicione arquivos à lista e depois clique no botão 'Anexar'."), true);
        ui->btnAdicionarArquivos->setFocus();
        return;
    }
    // Set before ConectaFTP, whose status messages already pump events and could bring in another
    // click.
    FTPEmProcesso = true;
    m_encerrar = false;
    ui->btnAdicionarArquivos->setEnabled(false);
    // Removing an item in mid-run would leave ItemArquivo pointing at a deleted item and shift the
    // indexes of the loop below.
    ui->btnRemoverArquivos->setEnabled(false);
    int enviados = 0, falhas = 0;
    try {
        ConectaFTP();
        for (int i = 0; i < lsv->topLevelItemCount() && !m_encerrar; ++i) {
            QTreeWidgetItem* item = lsv->topLevelItem(i);
            QString nomeArmazenado;
            if (EnviaArquivoFTP(item, item->data(kColunaNome, kPapelCaminho).toString(), nomeArmazenado)) {
                ++enviados;
                // Only what the server stored goes back to the opener.
                if (ArquivosDestino) ArquivosDestino->append(nomeArmazenado);
            } else {
                ++falhas;
            }
        }
        ItemArquivo = nullptr;
        // Reached after file failures too, since EnviaArquivoFTP catches those; the handler below
        // mainly serves a failed connection, which ends the whole run.
        DesconectaFTP();
    } catch (const std::exception& e) {
        ItemArquivo = nullptr;
        IdFTP1.reset();
        FTPEmProcesso = false;
        MSG_OK(QStringLiteral("ERRO: ") + mensagemDoErroDeEnvioFtp(e), true);
        MostraStatus({});
        return;
    }
    FTPEmProcesso = false;
    MostraStatus({});
    // No message and no done() here. Names already appended to ArquivosDestino stay there.
    if (m_encerrar) return;  // the window was closed during the run
    // The list was not empty and the run was not stopped, so no failures means all were sent. With
    // 3 files, 2 sent and 1 failed gives mrOk with the warning; 0 sent and 3 failed gives
    // mrCancel.
    if (falhas == 0) {
        MSG_OK(QStringLiteral("Operação Concluída!"), false);
        done(qrv::ui::mrOk);
    } else if (enviados > 0) {
        MSG_OK(QStringLiteral("Operação Concluída!\r\rAlguns arquivos não foram enviados."), false);
        done(qrv::ui::mrOk);
    } else {
        MSG_OK(QStringLiteral("Erro! Os arquivos não foram enviados"), false);
        done(qrv::ui::mrCancel);
    }
}

// TGeral's opener of this window.
bool TGeral::AnexarArquivosViaFTP(const QString& Servidor, const QString& Username, const QString& Password,
                                  const QString& Pasta, QStringList& ListaDeArquivosAnexados) const {
    TfrmAnexarArquivosViaFTP janela;
    janela.FTPHost = Servidor;
    janela.FTPUserName = Username;
    janela.FTPPassword = Password;
    janela.FTPPasta = Pasta;
    // Names are appended to the caller's list without clearing it, so earlier entries remain. The
    // list must outlive the modal run, which it does here.
    janela.ArquivosDestino = &ListaDeArquivosAnexados;
    return qrv::ui::dialogos().executaModal(janela) == qrv::ui::mrOk;
}
