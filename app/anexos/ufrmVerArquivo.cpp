/*
 * Lists a contract's registered files and shows the chosen one as a picture, a PDF or a message
 * page. Visualiza decides from the file's name which mode applies and sets m_visivel and
 * m_comRotacao, EnderecoSelecionado works out the address, and MostraArquivo downloads and
 * displays the content. A finished load resets the zoom; after that the buttons change m_zoom or
 * m_rotacao, and AplicaTransformacao rebuilds the view from both. idContrato must be set before
 * the list is filled.
 */
#include "app/anexos/ufrmVerArquivo.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/anexos/ConteudoDeArquivo.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "ui_ufrmVerArquivo.h"

#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPdfDocument>
#include <QPdfView>
#include <QUrl>

QRV_REGISTRA_JANELA(TfrmVerArquivo)

TfrmVerArquivo::TfrmVerArquivo(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmVerArquivo>()) {
    ui->setupUi(this);
    m_cena = new QGraphicsScene(this);
    ui->gvwFigura->setScene(m_cena);
    ui->gvwFigura->setRenderHint(QPainter::SmoothPixmapTransform);
    ui->gvwFigura->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    m_pdf = new QPdfDocument(this);
    m_pdfView = new QPdfView(ui->tbsPDF);
    m_pdfView->setObjectName(QStringLiteral("pdfVisualizador"));
    m_pdfView->setDocument(m_pdf);
    m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    ui->layPDF->addWidget(m_pdfView);
    ui->pgcVisualizacao->setCurrentWidget(ui->tbsMensagem);
    // m_visivel is still false here, so the zoom buttons are disabled along with the rotation
    // ones.
    HabilitaBotoes(false);

    connect(ui->btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
    connect(ui->btnPadrao, &QToolButton::clicked, this, qrv::guarded([this] { btnPadraoClick(); }));
    connect(ui->btnMais, &QToolButton::clicked, this, qrv::guarded([this] { btnMaisClick(); }));
    connect(ui->btnMenos, &QToolButton::clicked, this, qrv::guarded([this] { btnMenosClick(); }));
    connect(ui->btnRedefinir, &QToolButton::clicked, this, qrv::guarded([this] { btnRedefinirClick(); }));
    connect(ui->btnDireita, &QToolButton::clicked, this, qrv::guarded([this] { Gira(true); }));
    connect(ui->btnEsquerda, &QToolButton::clicked, this, qrv::guarded([this] { Gira(false); }));
}

TfrmVerArquivo::~TfrmVerArquivo() = default;

// The contract is set before MontaArquivos, which binds it in its query. The window deletes itself
// on close, so the returned pointer is valid only until then.
TfrmVerArquivo* TfrmVerArquivo::Abre(int idContrato) {
    auto* janela = new TfrmVerArquivo();
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->idContrato = idContrato;
    janela->MontaArquivos();
    janela->show();
    return janela;
}

void TfrmVerArquivo::FormShow() {
    TfrmSimples::FormShow();
    MontaArquivos();
    m_zoom = {};
    ui->lblZoom->setText(QString::number(m_zoom.ZoomAtual) + QLatin1Char('%'));
}

void TfrmVerArquivo::MontaArquivos() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idArquivoContrato, dsCaminho FROM qrvArquivoContrato WHERE idContrato = :c "
                            "ORDER BY idArquivoContrato"));
    q.bind(QStringLiteral("c"), idContrato);
    MontaCbb(QString(), QStringLiteral("idArquivoContrato"), QStringLiteral("dsCaminho"), ui->cbbArquivo, q, true);
}

QString TfrmVerArquivo::EnderecoSelecionado() const {
    // The list holds each row's dsCaminho, trimmed.
    const QString caminho = ui->cbbArquivo->currentText();
    // A full address returns before SiteDoGrupo is asked, so the group's site is not needed for
    // it.
    if (caminho.startsWith(QLatin1String("https"))) return caminho;
    return qrv::anexos::EnderecoDoArquivo(qrv::app::SiteDoGrupo(*objLocal), caminho);
}

// The zoom buttons follow m_visivel rather than the argument, so a caller must set m_visivel
// first.
void TfrmVerArquivo::HabilitaBotoes(bool rotacao) {
    ui->btnMais->setEnabled(m_visivel);
    ui->btnMenos->setEnabled(m_visivel);
    ui->btnRedefinir->setEnabled(m_visivel);
    ui->btnDireita->setEnabled(rotacao);
    ui->btnEsquerda->setEnabled(rotacao);
}

void TfrmVerArquivo::MostraMensagem(const QString& texto) {
    m_pdf->close();
    m_cena->clear();
    // Clearing the scene deletes its items, so the pointer is dropped as well; Gira tests it
    // before turning anything.
    m_figura = nullptr;
    ui->lblMensagem->setText(texto);
    ui->pgcVisualizacao->setCurrentWidget(ui->tbsMensagem);
}

void TfrmVerArquivo::MostraArquivo(const QString& endereco, bool comoPdf) {
    // A new file starts unrotated, even if its download then fails.
    m_rotacao = {};
    QByteArray conteudo;
    try {
        const qrv::anexos::CursorDeEspera espera;
        conteudo = qrv::anexos::BaixaDoEndereco(endereco);
    } catch (const std::exception& e) {
        MostraMensagem(QStringLiteral("Não foi possível abrir o arquivo.\n") + QString::fromUtf8(e.what()));
        return;
    }
    if (comoPdf) {
        m_cena->clear();
        m_figura = nullptr;
        // Taking the path part leaves out any query, so an address ending in "contrato.pdf?v=2"
        // gives "contrato.pdf".
        const QString nome = QFileInfo(QUrl(endereco).path()).fileName();
        try {
            // The document is loaded from a temporary copy on disk; a failure to write that copy
            // is caught below and shown on the message page.
            if (m_pdf->load(qrv::anexos::GravaCopiaTemporaria(nome, conteudo)) != QPdfDocument::Error::None) {
                MostraMensagem(QStringLiteral("Visualização não disponível.\nO arquivo PDF não pôde ser lido."));
                return;
            }
        } catch (const std::exception& e) {
            MostraMensagem(QString::fromUtf8(e.what()));
            return;
        }
        ui->pgcVisualizacao->setCurrentWidget(ui->tbsPDF);
    } else {
        const QImage figura = QImage::fromData(conteudo);
        if (figura.isNull()) {
            MostraMensagem(QStringLiteral("Visualização não disponível.\nSerá necessário baixar o arquivo."));
            return;
        }
        m_pdf->close();
        m_cena->clear();
        m_figura = m_cena->addPixmap(QPixmap::fromImage(figura));
        m_figura->setTransformationMode(Qt::SmoothTransformation);
        // Left to itself a scene's rectangle grows but does not shrink, so a small picture shown
        // after a large one would keep the old scroll area.
        m_cena->setSceneRect(m_figura->boundingRect());
        ui->pgcVisualizacao->setCurrentWidget(ui->tbsFigura);
    }
    DocumentoCarregado();
}

void TfrmVerArquivo::DocumentoCarregado() {
    m_zoom.Redefinir();
    // A PDF has its own view, so the transform is left alone for it.
    if (m_visivel) AplicaTransformacao();
}

void TfrmVerArquivo::AplicaTransformacao() {
    const double fator = m_zoom.ZoomAtual / 100.0;
    // Built from the identity each time, so earlier presses do not pile up in the view: at 150%
    // the scale is 1.5 however the zoom got there. The standard view leaves the rotation out.
    QTransform t;
    if (m_comRotacao) t.rotate(m_rotacao.Graus());
    t.scale(fator, fator);
    ui->gvwFigura->setTransform(t);
    ui->lblZoom->setText(QString::number(m_zoom.ZoomAtual) + QLatin1Char('%'));
}

// The name, not the content, chooses the mode: a PDF turns these zoom and rotation buttons off, a
// picture gets both, and the standard view of a picture gets zoom alone.
void TfrmVerArquivo::Visualiza(bool padrao) {
    if (ui->cbbArquivo->currentIndex() < 0) {
        MSG_OK(QStringLiteral("Sem Arquivo Pra visualizar"), false);
        m_visivel = false;
        HabilitaBotoes(false);
        return;
    }
    const bool pdf = qrv::anexos::EhCaminhoDePdf(ui->cbbArquivo->currentText());
    m_visivel = !pdf;
    m_comRotacao = !pdf && !padrao;
    HabilitaBotoes(m_comRotacao);
    QString endereco;
    try {
        endereco = EnderecoSelecionado();
    } catch (const std::exception& e) {
        MostraMensagem(QStringLiteral("Não foi possível abrir o arquivo.\n") + QString::fromUtf8(e.what()));
        return;
    }
    MostraArquivo(endereco, pdf);
}

void TfrmVerArquivo::btnVisualizaClick() { Visualiza(false); }

void TfrmVerArquivo::btnPadraoClick() { Visualiza(true); }

void TfrmVerArquivo::btnMaisClick() {
    // At 1000% Mais returns false and the view is not touched.
    if (m_zoom.Mais()) AplicaTransformacao();
}

void TfrmVerArquivo::btnMenosClick() {
    if (m_zoom.Menos()) AplicaTransformacao();
}

void TfrmVerArquivo::btnRedefinirClick() {
    // Only the zoom goes back; the picture keeps its rotation.
    m_zoom.Redefinir();
    AplicaTransformacao();
}

void TfrmVerArquivo::Gira(bool paraDireita) {
    // Without a picture the press is ignored and the rotation counter does not advance.
    if (!m_figura) return;
    m_rotacao.Gira(paraDireita);
    AplicaTransformacao();
}
