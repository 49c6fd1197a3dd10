/*
 * Shows one page of a report at a time as an image, and finds, prints and exports over the same
 * page source. Page changes, the full count, finding, printing and exporting go through trabalha,
 * which hands them a progress function, lets the window answer while they run and turns a cancel
 * or a report error into false. A timer counts the pages in short steps and stands aside while
 * m_ocupada is set. The page shown and the last find are held by shared pointers, and desenha
 * redraws from them after a change of page, zoom or find.
 */
#include "platform/report/preview/ufrmPreview.h"

#include "platform/core/ExceptionGuard.h"
#include "platform/report/Export.h"
#include "platform/report/preview/Printing.h"
#include "platform/report/Render.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmPreview.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

namespace qrv::report {

namespace {
// Zoom 1.0 draws at this resolution: a page 210 mm wide becomes 210 * 96 / 25.4, about 794 pixels.
constexpr double kScreenDpi = 96;
// Long work shows its progress after a second and lets the window's events run this often.
constexpr qint64 kMostraProgressoMs = 1000;
constexpr qint64 kEventosACadaMs = 50;
// Counting the pages while the clerk reads takes this long at a time.
constexpr qint64 kContagemPorVezMs = 20;
// The spin box of a report not counted yet takes any page number; a page past the last shows the last.
constexpr int kPaginaMaximaSemContagem = 9999999;
}  // namespace

TfrmPreview::TfrmPreview(const PreparedReport& report, QWidget* parent, const std::optional<ExportSettings>& settings,
                         const QStringList& formats)
    : TfrmPreview(pagesOf(report), parent, settings, formats) {}

TfrmPreview::TfrmPreview(std::shared_ptr<PageSource> paginas, QWidget* parent, const std::optional<ExportSettings>& settings,
                         const QStringList& formats)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmPreview>()), m_paginas(std::move(paginas)), m_settings(settings) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    ui->pgbProgresso->hide();
    ui->btnCancelar->hide();
    // Set before the signals are connected, so aplicaZoom does not run yet; index 2 is the factor
    // 1.0 that m_zoom already holds.
    ui->cbbZoom->setCurrentIndex(2);
    m_mostrada = m_paginas->page(0);
    // A short report is counted at once; a long one while the clerk reads (a fault of the layout
    // further on is said by that count).
    try {
        while (m_contadas < kPaginasContadasAoAbrir && m_paginas->countNextPage()) ++m_contadas;
    } catch (const ReportError&) {
    }
    m_contagem = new QTimer(this);
    connect(m_contagem, &QTimer::timeout, this, qrv::guarded([this] { contaPaginas(); }));
    if (!m_paginas->pageCount()) {
        m_contandoDesde.start();
        // An interval of 0 fires whenever the event loop has nothing else waiting, so each step of
        // the count yields to the clerk's clicks and keys.
        m_contagem->start(0);
    }
    mostraContagem();

    auto* menu = new QMenu(ui->btnExportar);
    const QList<QPair<QString, QString>> tipos{{QStringLiteral("actExportaPdf"), QStringLiteral("PDF")},
                                               {QStringLiteral("actExportaPng"), QStringLiteral("PNG")},
                                               {QStringLiteral("actExportaJpeg"), QStringLiteral("JPEG")},
                                               {QStringLiteral("actExportaRtf"), QStringLiteral("RTF")},
                                               {QStringLiteral("actExportaPlanilha"), QStringLiteral("Planilha")}};
    for (const auto& [nome, tipo] : tipos) {
        // The menu label is also the name looked up in `formats` and the key exporta compares, so
        // the three must change together.
        if (!formats.isEmpty() && !formats.contains(tipo)) continue;
        QAction* a = menu->addAction(tipo);
        a->setObjectName(nome);
        // The action keeps its own copy, because `tipo` refers to the local list, which is gone
        // when the menu is used.
        const QString t = tipo;
        connect(a, &QAction::triggered, this, qrv::guarded([this, t] { exporta(t); }));
    }
    ui->btnExportar->setMenu(menu);

    connect(ui->btnPrimeira, &QToolButton::clicked, this, qrv::guarded([this] { mostraPagina(0); }));
    connect(ui->btnAnterior, &QToolButton::clicked, this, qrv::guarded([this] { mostraPagina(m_pagina - 1); }));
    connect(ui->btnProxima, &QToolButton::clicked, this, qrv::guarded([this] { mostraPagina(m_pagina + 1); }));
    connect(ui->btnUltima, &QToolButton::clicked, this, qrv::guarded([this] {
        // The total counts only when the work ran to its end; after a cancel the page shown stays.
        // A total of 0 would ask for page -1, which mostraPagina raises to 0.
        int total = 0;
        if (trabalha(QStringLiteral("Contando as páginas"), [&](const Progress& p) { total = m_paginas->countPages(p); }))
            mostraPagina(total - 1);
        mostraContagem();
    }));
    // mostraPagina itself sets this box, which fires the signal again; the comparison with
    // m_pagina stops that second call.
    connect(ui->edtPagina, &QSpinBox::valueChanged, this, qrv::guarded([this](int v) { if (v - 1 != m_pagina) mostraPagina(v - 1); }));
    connect(ui->cbbZoom, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { aplicaZoom(); }));
    connect(ui->btnLocalizar, &QToolButton::clicked, this, qrv::guarded([this] { localiza(); }));
    connect(ui->edtLocalizar, &QLineEdit::returnPressed, this, qrv::guarded([this] { localiza(); }));
    connect(ui->btnImprimir, &QToolButton::clicked, this, qrv::guarded([this] { imprime(); }));
    connect(ui->btnCancelar, &QToolButton::clicked, this, [this] {
        if (m_ocupada) {
            // Only the flag is raised here. The work learns of it from the next call of its
            // progress function, which returns false.
            m_cancelar = true;
        } else {  // the count while the clerk reads: it then comes when the last page is reached
            m_contagem->stop();
            escondeProgresso();
        }
    });
    connect(ui->btnFechar, &QToolButton::clicked, this, &QDialog::accept);
    desenha();
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::reject() {
    if (m_ocupada) {
        // This runs inside the processEvents of the work under way, so the work's frames are still
        // on the stack and use this window. It must wind up before the window may close.
        m_cancelar = true;
        return;
    }
    QDialog::reject();
}

// ---- Long work -------------------------------------------------------------------------------------

void TfrmPreview::travaControles(bool travados) {
    for (QWidget* w : {static_cast<QWidget*>(ui->btnPrimeira), static_cast<QWidget*>(ui->btnAnterior),
                       static_cast<QWidget*>(ui->edtPagina), static_cast<QWidget*>(ui->btnProxima),
                       static_cast<QWidget*>(ui->btnUltima), static_cast<QWidget*>(ui->cbbZoom),
                       static_cast<QWidget*>(ui->edtLocalizar), static_cast<QWidget*>(ui->btnLocalizar),
                       static_cast<QWidget*>(ui->btnImprimir), static_cast<QWidget*>(ui->btnExportar),
                       static_cast<QWidget*>(ui->btnFechar)})
        w->setEnabled(!travados);
    // The loop treats the navigation buttons like the rest; this puts back the limits of the first
    // and last page.
    atualizaBotoes();
}

void TfrmPreview::atualizaBotoes() {
    const bool livre = !m_ocupada;
    ui->btnPrimeira->setEnabled(livre && m_pagina > 0);
    ui->btnAnterior->setEnabled(livre && m_pagina > 0);
    ui->btnProxima->setEnabled(livre && haProxima());
    ui->btnUltima->setEnabled(livre && haProxima());
}

// A total of 0 means it is not known. The range is then 0 to 1, since Qt turns a 0 to 0 range into
// a busy indicator. Three steps of 12 read "3 de 12" after the text; three of an unknown total
// read just "3".
void TfrmPreview::mostraProgresso(const QString& texto, int feitos, int total) {
    // Without the total the bar stays empty and tells how far the work has gone.
    ui->pgbProgresso->setRange(0, qMax(1, total));
    // The value is capped at the total because QProgressBar ignores a value outside its range.
    ui->pgbProgresso->setValue(total > 0 ? qMin(feitos, total) : 0);
    ui->pgbProgresso->setFormat(total > 0 ? QStringLiteral("%1: %2 de %3").arg(texto).arg(feitos).arg(total)
                                          : QStringLiteral("%1: %2").arg(texto).arg(feitos));
    ui->pgbProgresso->setTextVisible(true);
    ui->pgbProgresso->show();
    ui->btnCancelar->show();
}

void TfrmPreview::escondeProgresso() {
    ui->pgbProgresso->hide();
    ui->btnCancelar->hide();
}

// The flags and clocks are members, so one piece of work must end before the next begins: localiza
// and the last-page button call mostraPagina only after their own call here has returned.
bool TfrmPreview::trabalha(const QString& texto, const std::function<void(const Progress&)>& trabalho) {
    m_ocupada = true;
    m_cancelar = false;
    // -1 says that no events have been handled yet, so the first progress call handles them
    // whatever the time. It also tells the end of the work whether the controls were ever locked.
    m_ultimosEventos = -1;
    m_trabalhoDesde.start();
    escondeProgresso();  // the count's, if it showed: it waits for this work
    const Progress progresso = [this, &texto](int feitos, int total) {
        const qint64 agora = m_trabalhoDesde.elapsed();
        // With calls at 3, 20 and 60 ms, the first handles events, the second does not (17 ms
        // since) and the third does (57 ms since).
        if (m_ultimosEventos < 0 || agora - m_ultimosEventos >= kEventosACadaMs) {
            // From the first step on, the window answers (Esc and "Cancelar" among the rest) with its
            // controls locked, so nothing else starts in the middle of the work.
            if (m_ultimosEventos < 0) travaControles(true);
            if (agora >= kMostraProgressoMs) mostraProgresso(texto, feitos, total);
            m_ultimosEventos = agora;
            QApplication::processEvents();
        }
        // False asks the work to stop, and the work answers by throwing ReportCancelled. A cancel
        // that arrives after the last progress call changes nothing: the work ends normally and
        // counts as done.
        return !m_cancelar;
    };
    bool feito = false;
    try {
        trabalho(progresso);
        feito = true;
    } catch (const ReportCancelled&) {
    } catch (const ReportError& e) {
        // m_ocupada is still set while the message is open, so a tick of the counting timer does
        // nothing meanwhile.
        ui::dialogos().mensagem(windowTitle(), e.texto(), ui::Icone::Erro, ui::Botoes::Ok);
    }
    m_ocupada = false;
    m_cancelar = false;
    escondeProgresso();
    // m_ocupada has to be cleared before this, because atualizaBotoes reads it and would leave the
    // navigation buttons disabled.
    if (m_ultimosEventos >= 0) travaControles(false);
    return feito;
}

// ---- The page count --------------------------------------------------------------------------------

void TfrmPreview::contaPaginas() {
    if (m_ocupada) return;  // the work under way has the window; the count goes on after it
    // The time is checked between pages, so a single page that takes longer than the limit is
    // still finished.
    QElapsedTimer vez;
    vez.start();
    try {
        while (vez.elapsed() < kContagemPorVezMs && m_paginas->countNextPage()) ++m_contadas;
    } catch (const ReportError& e) {
        // The timer stops before the message: otherwise a message that runs the event loop would
        // let it fire and enter here again.
        m_contagem->stop();
        escondeProgresso();
        ui::dialogos().mensagem(windowTitle(), e.texto(), ui::Icone::Erro, ui::Botoes::Ok);
        return;
    }
    if (m_paginas->pageCount()) {
        m_contagem->stop();
        escondeProgresso();
    } else if (m_contandoDesde.elapsed() >= kMostraProgressoMs) {
        mostraProgresso(QStringLiteral("Contando as páginas"), m_contadas, 0);
    }
    mostraContagem();
}

void TfrmPreview::mostraContagem() {
    const std::optional<int> total = m_paginas->pageCount();
    // While the count is unknown the box accepts far page numbers, and mostraPagina brings them
    // back to the last page.
    ui->edtPagina->setMaximum(total ? qMax(1, *total) : kPaginaMaximaSemContagem);
    ui->lblPaginas->setText(total ? QStringLiteral("de %1").arg(*total) : QStringLiteral("de ?"));
    atualizaBotoes();
}

bool TfrmPreview::haProxima() const {
    const std::optional<int> total = m_paginas->pageCount();
    // With no count yet, a next page is assumed, which keeps the next and last buttons usable.
    return total ? m_pagina + 1 < *total : true;
}

// ---- Pages -----------------------------------------------------------------------------------------

int TfrmPreview::executa() {
    setWindowState(windowState() | Qt::WindowMaximized);
    return ui::dialogos().executaModal(*this);
}

void TfrmPreview::mostraPagina(int pagina) {
    if (!m_mostrada) return;  // a report without pages
    pagina = qMax(0, pagina);
    // The new page is kept apart until it is ready, so a cancel or a failure leaves m_pagina and
    // m_mostrada as a matching pair.
    std::shared_ptr<const PreparedPage> p;
    if (!trabalha(QStringLiteral("Preparando a página %1").arg(pagina + 1), [&](const Progress& progresso) {
            p = m_paginas->page(pagina, progresso);
            // Past the last page: the last, now that the count is known.
            if (!p && m_paginas->pageCount()) {
                // Asking for page 500 of a 12-page report arrives as index 499, finds nothing and
                // comes back as index 11. The lambda changes the outer `pagina`, so the steps
                // below see the corrected one.
                pagina = qMax(0, *m_paginas->pageCount() - 1);
                p = m_paginas->page(pagina, progresso);
            }
        }) || !p) {
        // Cancelled or failed: the page shown stays.
        ui->edtPagina->setValue(m_pagina + 1);
        mostraContagem();
        return;
    }
    // m_pagina changes before the spin box does, so the box's signal finds the same page and asks
    // for nothing more.
    m_pagina = pagina;
    m_mostrada = std::move(p);
    ui->edtPagina->setValue(m_pagina + 1);
    mostraContagem();
    desenha();
}

void TfrmPreview::aplicaZoom() {
    const int i = ui->cbbZoom->currentIndex();
    static const double fixos[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    // Indexes 0 to 4 are the fixed factors, 5 fits the width, and whatever else is selected fits
    // the whole page.
    if (i >= 0 && i < 5) {
        m_zoom = fixos[i];
    } else if (m_mostrada) {
        const QSizeF mm = m_mostrada->size;
        const QSize area = ui->scrPagina->viewport()->size();
        // Twenty pixels are left free in each direction. An A4 page is about 794 by 1123 pixels at
        // zoom 1.0, so a 1000 by 700 viewport gives 1.23 by width and 0.61 by height, and the
        // whole page takes 0.61. The lower bound of 0.1 keeps a very small viewport from giving a
        // zero or negative zoom.
        const double porLargura = (area.width() - 20) / (mm.width() * kScreenDpi / 25.4);
        const double porAltura = (area.height() - 20) / (mm.height() * kScreenDpi / 25.4);
        m_zoom = qMax(0.1, i == 5 ? porLargura : qMin(porLargura, porAltura));
    }
    desenha();
}

void TfrmPreview::desenha() {
    if (!m_mostrada) return;
    const PreparedPage& page = *m_mostrada;
    const double dpi = kScreenDpi * m_zoom;
    QImage image(qRound(page.size.width() * dpi / 25.4), qRound(page.size.height() * dpi / 25.4), QImage::Format_RGB32);
    // The image carries the resolution its size was computed with, so the painter's device reports
    // the same one; 96 dpi is 3780 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, page);
    if (m_achado && m_achadoPagina == m_pagina) {
        // The item's rectangle is in millimetres and is scaled like the page. It is painted after
        // the page and is translucent, so the text shows through.
        const double f = dpi / 25.4;
        const QRectF r = m_achado->rect;
        p.fillRect(QRectF(r.left() * f, r.top() * f, r.width() * f, r.height() * f), QColor(255, 230, 0, 90));
    }
    p.end();
    ui->lblPagina->setPixmap(QPixmap::fromImage(image));
    ui->lblPagina->resize(image.size());
    atualizaBotoes();
}

void TfrmPreview::localiza() {
    const QString texto = ui->edtLocalizar->text();
    // The search wraps round to page 0, so it needs at least one page to come to an end;
    // m_mostrada vouches for that.
    if (texto.isEmpty() || !m_mostrada) return;
    // From just after the last find (or the top of the current page) to the end, then from the start
    // to the page it began on, that page again from its top.
    const int inicio = m_achado ? m_achadoPagina : m_pagina;
    int pagina = inicio;
    // After a find in item 7 of a page the search goes on at item 8 of that page. An item is one
    // match, however often the text occurs in it.
    size_t indice = m_achado ? m_achadoIndice + 1 : 0;
    std::shared_ptr<const PreparedPage> achada;
    size_t achadoEm = 0;
    const bool terminou = trabalha(QStringLiteral("Localizando"), [&](const Progress& progresso) {
        int vistas = 0;
        // `primeira` tells the first visit to the starting page from the return to it. With pages
        // 0 to 2 and a start at page 1, item 5, the order is page 1 from item 5, page 2, page 0,
        // then the whole of page 1, and there it stops.
        for (bool primeira = true;;) {
            std::shared_ptr<const PreparedPage> p = m_paginas->page(pagina);
            if (!p) {  // past the last page: on from the first
                pagina = 0;
                continue;
            }
            const bool ultima = !primeira && pagina == inicio;
            primeira = false;
            for (size_t i = indice; i < p->items.size(); ++i) {
                if (p->items[i].kind == PreparedItem::Text && p->items[i].text().contains(texto, Qt::CaseInsensitive)) {
                    achada = std::move(p);
                    achadoEm = i;
                    return;
                }
            }
            if (ultima) return;
            ++pagina;
            indice = 0;
            if (!progresso(++vistas, m_paginas->pageCount().value_or(0))) throw ReportCancelled();
        }
    });
    // After a cancel the earlier find and its highlight stay.
    if (!terminou) return;
    if (achada) {
        // m_achado points into this page's items, so page and pointer are always replaced or
        // cleared together.
        m_paginaAchada = std::move(achada);
        m_achado = &m_paginaAchada->items[achadoEm];
        m_achadoPagina = pagina;
        m_achadoIndice = achadoEm;
        // Called once the find's fields are set, because desenha reads them to place the
        // highlight.
        mostraPagina(pagina);
        return;
    }
    m_achado = nullptr;
    m_paginaAchada.reset();
    desenha();
    ui::dialogos().mensagem(windowTitle(), QStringLiteral("Texto não encontrado: %1").arg(texto), ui::Icone::Informacao,
                            ui::Botoes::Ok);
}

QString TfrmPreview::escolheArquivo(const QString& filtro, const QString& sufixo, bool confirmaSobrescrever) {
    QFileDialog dialogo(this, QStringLiteral("Exportar"), QString(), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !confirmaSobrescrever);
    dialogo.setDefaultSuffix(sufixo);
    // An empty name stands for a cancelled dialog, and exporta then leaves without doing anything.
    if (ui::dialogos().executaModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().front();
}

void TfrmPreview::exporta(const QString& tipo) {
    PageSource& paginas = *m_paginas;
    if (tipo == QLatin1String("PDF")) {
        // Without settings the question about overwriting is asked; with them, their PDF option
        // decides.
        const QString f = escolheArquivo(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), !m_settings || m_settings->pdf.confirmOverwrite);
        if (f.isEmpty()) return;
        if (!trabalha(QStringLiteral("Exportando"), [&](const Progress& p) {
                if (!m_settings) exportPdf(paginas, f, QString(), p);
                else exportPdf(paginas, f, m_settings->pdf, QString(), p);
            }))
            return;
        // The output is reported before the file is opened, so it counts even when no program
        // opens it.
        concluiu(Output::Pdf);
        if (m_settings && m_settings->pdf.openAfterExport) abreOuDizOnde(f);
    } else if (tipo == QLatin1String("PNG") || tipo == QLatin1String("JPEG")) {
        const bool png = tipo == QLatin1String("PNG");
        QString f = escolheArquivo(png ? QStringLiteral("PNG (*.png)") : QStringLiteral("JPEG (*.jpg)"),
                                   png ? QStringLiteral("png") : QStringLiteral("jpg"));
        if (f.isEmpty()) return;
        if (!trabalha(QStringLiteral("Exportando"), [&](const Progress& p) {
                // The name goes without its extension: "rel.v2.png" becomes "rel.v2". Without a
                // dot lastIndexOf gives -1, and left then returns the whole name.
                exportImages(paginas, f.left(f.lastIndexOf('.')), png ? QStringLiteral("PNG") : QStringLiteral("JPG"), 150, p);
            }))
            return;
        concluiu(Output::Image);
    } else if (tipo == QLatin1String("RTF")) {
        const QString f = escolheArquivo(QStringLiteral("RTF (*.rtf)"), QStringLiteral("rtf"));
        if (f.isEmpty()) return;
        if (!trabalha(QStringLiteral("Exportando"), [&](const Progress& p) {
                if (!m_settings) exportRtf(paginas, f, QStringLiteral("Quorvanel"), p);
                else exportRtf(paginas, f, m_settings->rtf.creator, p);
            }))
            return;
        concluiu(Output::Rtf);
        if (m_settings && m_settings->rtf.openAfterExport) abreOuDizOnde(f);
    } else {
        const QString f = escolheArquivo(QStringLiteral("Planilha (*.xlsx)"), QStringLiteral("xlsx"));
        if (f.isEmpty()) return;
        if (!trabalha(QStringLiteral("Exportando"), [&](const Progress& p) { exportXlsx(paginas, f, p); })) return;
        concluiu(Output::Spreadsheet);
    }
    // The export laid out every page: the count is known.
    mostraContagem();
}

void TfrmPreview::imprime() {
    if (trabalha(QStringLiteral("Imprimindo"), [&](const Progress& p) {
            // A dismissed dialog is turned into a cancel, so trabalha returns false and no print
            // is reported.
            if (!printWithDialog(*m_paginas, this, p)) throw ReportCancelled();
        }))
        concluiu(Output::Printed);
    mostraContagem();
}

void TfrmPreview::abreOuDizOnde(const QString& arquivo) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo))) return;
    ui::dialogos().mensagem(windowTitle(),
                            QStringLiteral("Nenhum programa abriu o arquivo.\rEle foi gravado em:\r") + QDir::toNativeSeparators(arquivo),
                            ui::Icone::Informacao, ui::Botoes::Ok);
}

void TfrmPreview::concluiu(Output saida) {
    // Calling an empty std::function throws, and the callback is optional.
    if (m_aoConcluirSaida) m_aoConcluirSaida(saida);
}

}  // namespace qrv::report
