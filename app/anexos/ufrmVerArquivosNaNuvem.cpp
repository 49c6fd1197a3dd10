/*
 * Shows files kept in cloud storage or at web addresses as a list of thumbnails with a viewer, and
 * can save, add and delete them. The storage settings, Pasta and ListaDeArquivos must be in place
 * before the window is shown: FormShow schedules FormActivate, which downloads the entries into
 * memory once. Each row holds a plain pointer to a file object owned through ListaDeArquivos, so a
 * row must not outlive its entry. Selecting a row picks the page that suits its content, and
 * AplicaZoom then sizes that page from Zoom, which carries over from file to file.
 */
#include "app/anexos/ufrmVerArquivosNaNuvem.h"

#include "app/ChavesDeArmazenamento.h"
#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/anexos/ConteudoDeArquivo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmVerArquivosNaNuvem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <cmath>

QRV_REGISTRA_JANELA(TfrmVerArquivosNaNuvem)

using qrv::anexos::CursorDeEspera;
using qrv::app::NomeArmazenado;
using qrv::app::TPastaDaNuvem;
using qrv::anexos::TEntradaDeArquivo;

namespace {

// The item data role under which each row keeps the pointer to its file object; AdicionaItem
// writes it and Selecionado reads it.
constexpr int kPapelArquivo = Qt::UserRole + 1;
const QString kFiltro = QStringLiteral("Todos os Arquivos (*);;Imagens (*.bmp *.jpg *.jpeg *.png *.tif *.tiff)");

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The stock pictures of the list: a file without preview and a PDF file.
QPixmap FiguraDeEstoque(const QString& rotulo) {
    QPixmap figura(qrv::anexos::kCelulaDaMiniatura);
    // A new pixmap has undefined content until it is filled, so this comes before any drawing.
    figura.fill(Qt::white);
    QPainter p(&figura);
    p.setPen(QPen(Qt::gray, 2));
    const QRect folha(60, 10, 60, 100);
    p.drawRect(folha);
    QFont fonte = p.font();
    fonte.setBold(true);
    fonte.setPointSize(14);
    p.setFont(fonte);
    // The label decides the colour as well: red for "PDF", dark grey for the rest.
    p.setPen(rotulo == QLatin1String("PDF") ? QColor(190, 30, 30) : Qt::darkGray);
    p.drawText(folha, Qt::AlignCenter, rotulo);
    return figura;
}

}  // namespace

TfrmVerArquivosNaNuvem::TfrmVerArquivosNaNuvem(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmVerArquivosNaNuvem>()) {
    ui->setupUi(this);
    // Extra width goes to the second pane, so the thumbnail list keeps its size when the window
    // grows.
    ui->splArquivos->setStretchFactor(1, 1);
    ui->splArquivos->setSizes({230, 740});
    // One column of thumbnails, each in a cell of its own under the name.
    ui->lsvImagens->setWrapping(false);
    ui->lsvImagens->setGridSize(QSize(200, 150));

    m_pdf = new QPdfDocument(this);
    m_pdfView = new QPdfView(ui->tbsPDF);
    m_pdfView->setObjectName(QStringLiteral("pdfVisualizador"));
    m_pdfView->setDocument(m_pdf);
    m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    ui->layPDF->addWidget(m_pdfView);

    QStyle* estilo = style();
    ui->btnDownload->setIcon(estilo->standardIcon(QStyle::SP_DialogSaveButton));
    ui->btnDiminuirZoom->setIcon(estilo->standardIcon(QStyle::SP_ArrowDown));
    ui->btnZoom->setIcon(estilo->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->btnAumentarZoom->setIcon(estilo->standardIcon(QStyle::SP_ArrowUp));
    ui->btnIncluirArquivo->setIcon(estilo->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui->btnExcluirArquivo->setIcon(estilo->standardIcon(QStyle::SP_TrashIcon));
    // The style has one reload arrow; mirroring it horizontally gives the left-turn button a
    // matching icon.
    const QImage girar = estilo->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32).toImage();
    ui->btnGirarParaEsquerda->setIcon(QIcon(QPixmap::fromImage(girar.mirrored(true, false))));
    ui->btnGirarParaDireita->setIcon(estilo->standardIcon(QStyle::SP_BrowserReload));

    popZoom = new QMenu(this);
    popZoom->setObjectName(QStringLiteral("popZoom"));
    const std::pair<const char*, TZoom> escolhas[] = {
        {"Largura da imagem", TZoom::znLargura}, {"Imagem inteira", TZoom::znInteira}, {"25%", TZoom::zn25},
        {"50%", TZoom::zn50}, {"75%", TZoom::zn75}, {"100%", TZoom::zn100}, {"150%", TZoom::zn150},
        {"200%", TZoom::zn200}, {"300%", TZoom::zn300}};
    for (const auto& [rotulo, zoom] : escolhas) {
        QAction* acao = popZoom->addAction(QString::fromUtf8(rotulo));
        // A plain copy for the lambda to capture by value, since it runs long after this loop has
        // ended.
        const TZoom z = zoom;
        connect(acao, &QAction::triggered, this, qrv::guarded([this, z] { AplicaZoom(z); }));
    }

    // Set-up: no item, no visible tabs, the first page, and the buttons an opener may show hidden.
    ui->lsvImagens->clear();
    ui->pgcArquivo->setCurrentWidget(ui->tbsImagem);
    ui->btnIncluirArquivo->hide();
    ui->btnExcluirArquivo->hide();
    ui->btnGirarParaDireita->hide();
    ui->btnGirarParaEsquerda->hide();

    // Connected after the set-up above, so clearing the list there cannot call the selection
    // handler.
    connect(ui->lsvImagens, &QListWidget::itemSelectionChanged, this, qrv::guarded([this] { lsvImagensSelectItem(); }));
    connect(ui->btnDownload, &QToolButton::clicked, this, qrv::guarded([this] { btnDownloadClick(); }));
    connect(ui->btnIncluirArquivo, &QToolButton::clicked, this, qrv::guarded([this] { btnIncluirArquivoClick(); }));
    connect(ui->btnExcluirArquivo, &QToolButton::clicked, this, qrv::guarded([this] { btnExcluirArquivoClick(); }));
    connect(ui->btnGirarParaDireita, &QToolButton::clicked, this, qrv::guarded([this] { Gira(true); }));
    connect(ui->btnGirarParaEsquerda, &QToolButton::clicked, this, qrv::guarded([this] { Gira(false); }));
    connect(ui->btnZoom, &QToolButton::clicked, this, qrv::guarded([this] { btnZoomClick(); }));
    connect(ui->btnDiminuirZoom, &QToolButton::clicked, this, qrv::guarded([this] { btnDiminuirZoomClick(); }));
    connect(ui->btnAumentarZoom, &QToolButton::clicked, this, qrv::guarded([this] { btnAumentarZoomClick(); }));
}

TfrmVerArquivosNaNuvem::~TfrmVerArquivosNaNuvem() = default;

// The constructor hides both buttons, so an opener that allows adding and deleting has to call
// this with true.
void TfrmVerArquivosNaNuvem::MostraInclusaoEExclusao(bool mostrar) {
    ui->btnIncluirArquivo->setVisible(mostrar);
    ui->btnExcluirArquivo->setVisible(mostrar);
}

void TfrmVerArquivosNaNuvem::FormShow() {
    TfrmSimples::FormShow();
    objLocal->DesabilitaOperacoes(this);
    ui->sbxImagem->horizontalScrollBar()->setValue(0);
    ui->sbxImagem->verticalScrollBar()->setValue(0);
    // The first activation loads the files once the window is on screen.
    if (!m_ativado) QTimer::singleShot(0, this, qrv::guarded([this] { FormActivate(); }));
}

// Does the one-time load. m_ativado is set before the downloads because ExibeArquivosDaLista lets
// timers run, and showing the window again could otherwise start a second load in the middle of
// the first.
void TfrmVerArquivosNaNuvem::FormActivate() {
    if (m_ativado) return;
    m_ativado = true;
    // Storage keys are made by plain joining, Pasta + name, so the separator is added here:
    // "contratos" becomes "contratos/". An empty Pasta stays empty and the names are then used as
    // whole keys.
    if (!Pasta.isEmpty() && !Pasta.endsWith(QLatin1Char('/'))) Pasta += QLatin1Char('/');
    MostraPagina(ui->tbsCarregando);
    // Paints the loading page at once; the downloads that follow would otherwise hold back the
    // normal paint event.
    repaint();
    if (!ListaDeArquivos.isEmpty()) ExibeArquivosDaLista();
    MostraPagina(nullptr);
    // Set directly because AplicaZoom returns early while no row is selected, which is the state
    // the loading leaves behind. The value is applied when the first file is selected.
    Zoom = TZoom::zn100;
    AplicaZoom(TZoom::zn100);
}

// Passing null empties the picture label, but m_exibida is left to the caller to reset.
void TfrmVerArquivosNaNuvem::MostraPagina(QWidget* pagina) {
    // Without a page the stack shows an empty one: the picture page with no picture.
    if (!pagina) {
        ui->imgBitmap->clear();
        ui->imgBitmap->resize(0, 0);
        pagina = ui->tbsImagem;
    }
    ui->pgcArquivo->setCurrentWidget(pagina);
}

// Removes the rows alone. The file objects stay alive through ListaDeArquivos, so the rows can be
// built again from it.
void TfrmVerArquivosNaNuvem::LiberaArquivosDaLista() { ui->lsvImagens->clear(); }

QByteArray TfrmVerArquivosNaNuvem::BaixarArquivoDaUrlParaMemoria(const QString& endereco) {
    return qrv::anexos::BaixaDoEndereco(endereco);
}

// Takes a name relative to Pasta, unlike BaixarArquivoDaNuvem, which expects the whole key.
QByteArray TfrmVerArquivosNaNuvem::BaixarArquivoDaNuvemParaMemoria(const QString& nmArquivoNaNuvem) {
    return objLocal->AWS_S3_BaixarParaMemoria(BucketName, Pasta + nmArquivoNaNuvem, AccountName, AccountKey, AWSRegion,
                                              AWSStorageEndpoint);
}

// Returns the bytes in memory when they were loaded, otherwise fetches them from the web or from
// storage according to the name. Carregado is tested rather than the size, so an empty file that
// did load is not fetched again. Fetched bytes are returned without being stored in the object;
// storing them is up to the caller.
QByteArray TfrmVerArquivosNaNuvem::ConteudoCompleto(TArquivoNaNuvem& arquivo) {
    if (arquivo.Carregado) return arquivo.Conteudo;
    const CursorDeEspera espera;
    return qrv::anexos::EhEnderecoWeb(arquivo.nmArquivoNaNuvem)
               ? BaixarArquivoDaUrlParaMemoria(arquivo.nmArquivoNaNuvem)
               : BaixarArquivoDaNuvemParaMemoria(arquivo.nmArquivoNaNuvem);
}

QListWidgetItem* TfrmVerArquivosNaNuvem::AdicionaItem(TArquivoNaNuvem& arquivo) {
    // Giving the list as parent already adds the row, so no separate insert follows.
    auto* item = new QListWidgetItem(ui->lsvImagens);
    item->setText(arquivo.nmArquivo);
    item->setToolTip(arquivo.nmArquivoNaNuvem);
    // The row stores just the address of the object. The caller must keep the object in
    // ListaDeArquivos for as long as the row exists.
    item->setData(kPapelArquivo, QVariant::fromValue(static_cast<void*>(&arquivo)));
    item->setIcon(QIcon(FiguraDeEstoque(arquivo.TipoArquivo == QLatin1String("PDF") ? QStringLiteral("PDF")
                                                                                     : QStringLiteral("?"))));
    return item;
}

// Rebuilds the rows from ListaDeArquivos, downloading each file again whatever was in memory
// before. A failed download shows a message and still gets a row, with empty content and a stock
// picture, so one bad file does not stop the others.
void TfrmVerArquivosNaNuvem::ExibeArquivosDaLista() {
    LiberaArquivosDaLista();
    for (TEntradaDeArquivo& entrada : ListaDeArquivos) {
        // An entry may arrive as text alone. The loop works by reference, so the object created
        // here stays in the list and keeps the row's pointer valid.
        if (!entrada.arquivo) {
            entrada.arquivo = std::make_shared<TArquivoNaNuvem>();
            entrada.arquivo->nmArquivo = ObterNomeArquivoDaUrl(entrada.texto, true);
            entrada.arquivo->nmArquivoNaNuvem = entrada.texto;
        }
        TArquivoNaNuvem& arquivo = *entrada.arquivo;
        arquivo.Conteudo.clear();
        arquivo.Carregado = false;
        try {
            arquivo.Conteudo = ConteudoCompleto(arquivo);
            arquivo.Carregado = true;
        } catch (const std::exception& e) {
            MSG_OK(QStringLiteral("Erro ao baixar arquivo para a memória. ERRO: ") + texto(e), false);
        }
        arquivo.TipoArquivo = qrv::anexos::TipoDoConteudo(arquivo.Conteudo);
        // A picture type whose bytes cannot be decoded gives a null image, and the row keeps its
        // stock picture.
        arquivo.Graphic = qrv::anexos::EhFigura(arquivo.TipoArquivo) ? QImage::fromData(arquivo.Conteudo) : QImage();
        QListWidgetItem* item = AdicionaItem(arquivo);
        if (!arquivo.Graphic.isNull()) item->setIcon(QIcon(QPixmap::fromImage(qrv::anexos::Miniatura(arquivo.Graphic))));
        // Lets the new row appear between downloads. User input is held back because a click could
        // select or delete a row while this loop is still walking the list.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The window opens with nothing selected, so no file is shown until the user picks one.
    ui->lsvImagens->clearSelection();
    ui->lsvImagens->setCurrentItem(nullptr, QItemSelectionModel::Clear);
    m_exibida = QImage();
    ui->imgBitmap->clear();
}

// Returns a borrowed pointer, or null when no row is selected. Callers test for null, and the
// pointer ends with the entry in ListaDeArquivos.
TArquivoNaNuvem* TfrmVerArquivosNaNuvem::Selecionado() const {
    const QList<QListWidgetItem*> itens = ui->lsvImagens->selectedItems();
    if (itens.isEmpty()) return nullptr;
    return static_cast<TArquivoNaNuvem*>(itens.constFirst()->data(kPapelArquivo).value<void*>());
}

// Keeps the picture at its natural size in m_exibida, which AplicaZoom measures and Gira turns;
// the label alone is resized for zoom.
void TfrmVerArquivosNaNuvem::MostraFigura(const QImage& figura) {
    m_exibida = figura;
    ui->imgBitmap->setPixmap(QPixmap::fromImage(figura));
    ui->imgBitmap->resize(figura.size());
}

void TfrmVerArquivosNaNuvem::lsvImagensSelectItem() {
    TArquivoNaNuvem* arquivo = Selecionado();
    // Closed before anything else is shown, so the previous PDF does not stay loaded behind a
    // picture or an empty page.
    m_pdf->close();
    if (!arquivo) {
        MostraPagina(nullptr);
        m_exibida = QImage();
        ui->btnGirarParaDireita->hide();
        ui->btnGirarParaEsquerda->hide();
        return;
    }
    if (!arquivo->Graphic.isNull()) {
        // Starts from the stored picture, so turns made earlier with Gira are gone when a file is
        // selected again.
        MostraFigura(arquivo->Graphic);
        MostraPagina(ui->tbsImagem);
    } else if (arquivo->TipoArquivo == QLatin1String("PDF")) {
        try {
            // The PDF is opened from a temporary file, so the bytes in memory are written out
            // first. A load error leads to the unavailable page, while a failed write shows a
            // message.
            const QString copia = qrv::anexos::GravaCopiaTemporaria(arquivo->nmArquivo, arquivo->Conteudo);
            if (m_pdf->load(copia) != QPdfDocument::Error::None) {
                MostraPagina(ui->tbsIndisponivel);
                return;
            }
        } catch (const std::exception& e) {
            MSG_OK(texto(e), true);
            return;
        }
        MostraPagina(ui->tbsPDF);
        // Starts the new document on its first page, wherever the previous one was left.
        m_pdfView->pageNavigator()->jump(0, {});
    } else {
        MostraPagina(ui->tbsIndisponivel);
    }
    // Comes after the page is chosen, because AplicaZoom looks at the current page to decide what
    // to size.
    AplicaZoom(Zoom);
    const bool figura = ui->pgcArquivo->currentWidget() == ui->tbsImagem;
    ui->btnGirarParaDireita->setVisible(figura);
    ui->btnGirarParaEsquerda->setVisible(figura);
}

// Does nothing without a selected row, not even storing the choice. The fit modes have no factor,
// so the step buttons are disabled for them; the percentage branches below use the factor directly
// and rely on it being present.
void TfrmVerArquivosNaNuvem::AplicaZoom(TZoom z) {
    if (!Selecionado()) return;
    Zoom = z;
    const std::optional<double> fator = qrv::anexos::FatorDoZoom(z);
    ui->btnDiminuirZoom->setEnabled(fator.has_value());
    ui->btnAumentarZoom->setEnabled(fator.has_value());
    QWidget* pagina = ui->pgcArquivo->currentWidget();
    // The page is checked as well as the picture because m_exibida may still hold the last picture
    // while a PDF is on screen.
    if (pagina == ui->tbsImagem && !m_exibida.isNull()) {
        const QSize natural = m_exibida.size();
        QSize tamanho;
        if (z == TZoom::znLargura) {
            // The proportion comes from the label's present size, or from the picture's own size
            // while the label is empty. With a viewport 820 wide and a label of 1600 by 1200, the
            // result is 800 by 600; the lower limit of 1 keeps the width positive in a tiny
            // window.
            const QSize antes = ui->imgBitmap->size().isEmpty() ? natural : ui->imgBitmap->size();
            const int largura = std::max(1, ui->sbxImagem->viewport()->width() - 20);
            tamanho = QSize(largura, static_cast<int>(std::lround(double(largura) * antes.height() / antes.width())));
        } else if (z == TZoom::znInteira) {
            // Here the height is fixed and the width follows the picture's own proportion: a
            // viewport 620 high and a picture of 1600 by 1200 give 800 by 600.
            const int altura = std::max(1, ui->sbxImagem->viewport()->height() - 20);
            tamanho = QSize(static_cast<int>(std::lround(double(altura) * natural.width() / natural.height())), altura);
        } else {
            // Each side is scaled and rounded separately: a factor of 0.5 turns 801 by 600 into
            // 401 by 300.
            tamanho = QSize(static_cast<int>(std::lround(natural.width() * *fator)),
                            static_cast<int>(std::lround(natural.height() * *fator)));
        }
        ui->imgBitmap->resize(tamanho);
    } else if (pagina == ui->tbsPDF) {
        if (z == TZoom::znLargura) {
            m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        } else if (z == TZoom::znInteira) {
            m_pdfView->setZoomMode(QPdfView::ZoomMode::FitInView);
        } else {
            // The factor takes effect in Custom mode, so a fit mode chosen earlier has to be left
            // first.
            m_pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
            m_pdfView->setZoomFactor(*fator);
        }
    }
}

void TfrmVerArquivosNaNuvem::btnZoomClick() {
    // Opens the menu just below the button and returns at once; the chosen entry calls AplicaZoom
    // through its own connection.
    popZoom->popup(ui->btnZoom->mapToGlobal(QPoint(0, ui->btnZoom->height())));
}

void TfrmVerArquivosNaNuvem::btnDiminuirZoomClick() {
    // The fit modes have no factor and so no neighbouring step; the user leaves them through the
    // menu.
    if (qrv::anexos::FatorDoZoom(Zoom)) AplicaZoom(qrv::anexos::ZoomSeguinte(Zoom, false));
}

void TfrmVerArquivosNaNuvem::btnAumentarZoomClick() {
    if (qrv::anexos::FatorDoZoom(Zoom)) AplicaZoom(qrv::anexos::ZoomSeguinte(Zoom, true));
}

void TfrmVerArquivosNaNuvem::Gira(bool paraDireita) {
    if (m_exibida.isNull() || ui->pgcArquivo->currentWidget() != ui->tbsImagem) return;
    // Turns the picture on screen, so repeated presses add up. The file's Graphic and Conteudo
    // stay as they were, and a download therefore saves the unturned file.
    MostraFigura(qrv::anexos::GiraImagem(m_exibida, paraDireita));
}

void TfrmVerArquivosNaNuvem::btnDownloadClick() {
    TArquivoNaNuvem* arquivo = Selecionado();
    if (!arquivo) {
        MSG_OK(QStringLiteral("Selecione o arquivo que deseja baixar."), true);
        return;
    }
    QFileDialog dialogo(this, QStringLiteral("Salvar arquivos da nuvem"), QString(), kFiltro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.selectFile(NomeDeArquivoSeguro(arquivo->nmArquivo));
    if (qrv::ui::dialogos().executaModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    // The name typed is made safe and stays in the folder chosen.
    const QFileInfo escolhido(dialogo.selectedFiles().constFirst());
    const QString nome = NomeDeArquivoSeguro(escolhido.fileName());
    // Nothing may be left of the name once it has been made safe; without this check the path
    // would point at the folder itself.
    if (nome.isEmpty()) {
        MSG_OK(QStringLiteral("Informe um nome de arquivo válido."), true);
        return;
    }
    try {
        // Uses the bytes already in memory, and tries the download again if the first load had
        // failed.
        const QByteArray conteudo = ConteudoCompleto(*arquivo);
        qrv::anexos::GravaArquivoInteiro(QDir(escolhido.absolutePath()).filePath(nome), conteudo);
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Erro ao baixar o arquivo. ERRO: ") + texto(e), true);
    }
}

void TfrmVerArquivosNaNuvem::btnIncluirArquivoClick() {
    QFileDialog dialogo(this, QStringLiteral("Selecionar arquivos para enviar para a nuvem"), QString(), kFiltro);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    if (qrv::ui::dialogos().executaModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    const QString local = dialogo.selectedFiles().constFirst();
    try {
        const QString nomeArmazenado = NomeArmazenado(TPastaDaNuvem::SemPasta, DataServidor(), local);
        bool enviado = false;
        {
            // The inner block ends the wait cursor before a message is shown.
            const CursorDeEspera espera;
            // Stored below Pasta, where the list reads and "Excluir arquivo" deletes.
            enviado = objLocal->AWS_S3_EnviarArquivo(BucketName, local, Pasta + nomeArmazenado, AccountName, AccountKey,
                                                     AWSRegion, AWSStorageEndpoint);
        }
        if (!enviado) {
            MSG_OK(QStringLiteral("Erro ao incluir o arquivo!"), false);
            return;
        }
        auto arquivo = std::make_shared<TArquivoNaNuvem>();
        arquivo->nmArquivo = QFileInfo(local).fileName();
        // The name is kept without Pasta because the download and delete calls put it in front.
        // The entry's text holds the whole key, but since the object is set, ExibeArquivosDaLista
        // does not build the name from that text.
        arquivo->nmArquivoNaNuvem = nomeArmazenado;
        // The entry goes in before the row is made, so the list already owns the object the row
        // points to.
        ListaDeArquivos.append({Pasta + nomeArmazenado, arquivo});
        AdicionaItem(*arquivo);
        MSG_OK(QStringLiteral("Arquivo incluído com sucesso!"), false);
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ERRO: ") + texto(e), true);
    }
}

void TfrmVerArquivosNaNuvem::btnExcluirArquivoClick() {
    TArquivoNaNuvem* arquivo = Selecionado();
    if (!arquivo) {
        MSG_OK(QStringLiteral("Selecione um arquivo para excluir."), true);
        return;
    }
    // Files at web addresses are listed too, but the delete call below works on storage keys, so
    // they are turned away before the question is asked.
    if (qrv::anexos::EhEnderecoWeb(arquivo->nmArquivoNaNuvem)) {
        MSG_OK(QStringLiteral("Este arquivo não está no armazenamento em nuvem."), true);
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente excluir este arquivo do servidor na nuvem?"), true) !=
        qrv::ui::mrYes)
        return;
    try {
        bool excluido = false;
        {
            const CursorDeEspera espera;
            excluido = objLocal->AWS_S3_DeletarArquivo(BucketName, Pasta + arquivo->nmArquivoNaNuvem, AccountName,
                                                       AccountKey, AWSRegion, AWSStorageEndpoint);
        }
        if (!excluido) {
            MSG_OK(QStringLiteral("Erro ao excluir o arquivo."), true);
            return;
        }
        // The row goes first: removing the entry may free the object, and the selection handler
        // could still follow the row's pointer. The removal then compares addresses without
        // reading through the pointer.
        delete ui->lsvImagens->selectedItems().constFirst();
        ListaDeArquivos.removeIf([arquivo](const TEntradaDeArquivo& e) { return e.arquivo.get() == arquivo; });
        MSG_OK(QStringLiteral("Arquivo excluido com sucesso!"), false);
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ERRO: ") + texto(e), true);
    }
}

// Puts the server's date and time before the file name, so "foto.jpg" sent at 09:05:07 gets a key
// ending in "-090507 - foto.jpg". Pasta is joined as it stands, so it must already end in a slash.
bool TfrmVerArquivosNaNuvem::EnviarArquivoParaANuvem(const QString& nmArquivoLocal, QString& nmArquivoNaNuvem) {
    const CursorDeEspera espera;
    const QString chave = Pasta + DataServidor().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(" - ") +
                          NomeDeArquivoSeguro(QFileInfo(nmArquivoLocal).fileName());
    if (!objLocal->AWS_S3_EnviarArquivo(BucketName, nmArquivoLocal, chave, AccountName, AccountKey, AWSRegion,
                                        AWSStorageEndpoint))
        return false;
    // The caller receives the whole key, Pasta included, and only after a successful upload; on
    // failure its string is left unchanged. This is the form RemoverArquivoDaNuvem and
    // BaixarArquivoDaNuvem expect.
    nmArquivoNaNuvem = chave;
    return true;
}

// Uses the name as the complete key, without adding Pasta, and asks for no confirmation.
bool TfrmVerArquivosNaNuvem::RemoverArquivoDaNuvem(const QString& nmArquivoNaNuvem) {
    const CursorDeEspera espera;
    return objLocal->AWS_S3_DeletarArquivo(BucketName, nmArquivoNaNuvem, AccountName, AccountKey, AWSRegion,
                                           AWSStorageEndpoint);
}

// Saves one stored file to disk. A failed download returns false without a message, a folder that
// cannot be created shows one first, and an exception from writing the file goes on to the caller.
bool TfrmVerArquivosNaNuvem::BaixarArquivoDaNuvem(const QString& nmArquivoNaNuvem, const QString& nmArquivoLocal) {
    QByteArray conteudo;
    try {
        const CursorDeEspera espera;
        conteudo = objLocal->AWS_S3_BaixarParaMemoria(BucketName, nmArquivoNaNuvem, AccountName, AccountKey, AWSRegion,
                                                      AWSStorageEndpoint);
    } catch (const std::exception&) {
        return false;
    }
    const QString pasta = QFileInfo(nmArquivoLocal).absolutePath();
    // mkpath creates missing parent folders too and succeeds when the folder already exists.
    if (!QDir().mkpath(pasta)) {
        MSG_OK(QStringLiteral("ERRO: a pasta temporária para visualização de arquivos não existe."), true);
        return false;
    }
    qrv::anexos::GravaArquivoInteiro(nmArquivoLocal, conteudo);
    return true;
}

// Drops the rows and closes the PDF before the base class finishes closing. ListaDeArquivos is
// left as it is, with any entries added or removed in the window.
void TfrmVerArquivosNaNuvem::FormClose() {
    LiberaArquivosDaLista();
    m_pdf->close();
    TfrmSimples::FormClose();
}
