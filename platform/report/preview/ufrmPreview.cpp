#include "platform/report/preview/ufrmPreview.h"

#include "platform/core/ExceptionGuard.h"
#include "platform/report/Export.h"
#include "platform/report/preview/Printing.h"
#include "platform/report/Render.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmPreview.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

namespace qrv::report {

namespace {
constexpr double kScreenDpi = 96;
}

TfrmPreview::TfrmPreview(const PreparedReport& report, QWidget* parent, const std::optional<ExportSettings>& settings,
                         const QStringList& formats)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmPreview>()), m_report(report), m_settings(settings) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    ui->edtPagina->setMaximum(qMax(1, report.pageCount()));
    ui->lblPaginas->setText(QStringLiteral("de %1").arg(report.pageCount()));
    ui->cbbZoom->setCurrentIndex(2);

    auto* menu = new QMenu(ui->btnExportar);
    const QList<QPair<QString, QString>> tipos{{QStringLiteral("actExportaPdf"), QStringLiteral("PDF")},
                                               {QStringLiteral("actExportaPng"), QStringLiteral("PNG")},
                                               {QStringLiteral("actExportaJpeg"), QStringLiteral("JPEG")},
                                               {QStringLiteral("actExportaRtf"), QStringLiteral("RTF")},
                                               {QStringLiteral("actExportaPlanilha"), QStringLiteral("Planilha")}};
    for (const auto& [nome, tipo] : tipos) {
        if (!formats.isEmpty() && !formats.contains(tipo)) continue;
        QAction* a = menu->addAction(tipo);
        a->setObjectName(nome);
        const QString t = tipo;
        connect(a, &QAction::triggered, this, qrv::guarded([this, t] { exporta(t); }));
    }
    ui->btnExportar->setMenu(menu);

    connect(ui->btnPrimeira, &QToolButton::clicked, this, qrv::guarded([this] { mostraPagina(0); }));
    connect(ui->btnAnterior, &QToolButton::clicked, this, qrv::guarded([this] { mostraPagina(m_pagina - 1); }));
    connect(ui->btnProxima, &QToolButton::clicked, this, qrv::guarded([this] { mostraPagina(m_pagina + 1); }));
    connect(ui->btnUltima, &QToolButton::clicked, this, qrv::guarded([this] { mostraPagina(m_report.pageCount() - 1); }));
    connect(ui->edtPagina, &QSpinBox::valueChanged, this, qrv::guarded([this](int v) { if (v - 1 != m_pagina) mostraPagina(v - 1); }));
    connect(ui->cbbZoom, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { aplicaZoom(); }));
    connect(ui->btnLocalizar, &QToolButton::clicked, this, qrv::guarded([this] { localiza(); }));
    connect(ui->edtLocalizar, &QLineEdit::returnPressed, this, qrv::guarded([this] { localiza(); }));
    connect(ui->btnImprimir, &QToolButton::clicked, this, qrv::guarded([this] {
        try {
            if (printWithDialog(m_report, this)) concluiu(Output::Printed);
        } catch (const ReportError& e) {
            ui::dialogos().mensagem(windowTitle(), e.texto(), ui::Icone::Erro, ui::Botoes::Ok);
        }
    }));
    connect(ui->btnFechar, &QToolButton::clicked, this, &QDialog::accept);
    desenha();
}

TfrmPreview::~TfrmPreview() = default;

int TfrmPreview::executa() {
    setWindowState(windowState() | Qt::WindowMaximized);
    return ui::dialogos().executaModal(*this);
}

void TfrmPreview::mostraPagina(int pagina) {
    if (m_report.pageCount() == 0) return;
    m_pagina = qBound(0, pagina, m_report.pageCount() - 1);
    ui->edtPagina->setValue(m_pagina + 1);
    desenha();
}

void TfrmPreview::aplicaZoom() {
    const int i = ui->cbbZoom->currentIndex();
    static const double fixos[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    if (i >= 0 && i < 5) {
        m_zoom = fixos[i];
    } else if (m_report.pageCount() > 0) {
        const QSizeF mm = m_report.pages[static_cast<size_t>(m_pagina)].size;
        const QSize area = ui->scrPagina->viewport()->size();
        const double porLargura = (area.width() - 20) / (mm.width() * kScreenDpi / 25.4);
        const double porAltura = (area.height() - 20) / (mm.height() * kScreenDpi / 25.4);
        m_zoom = qMax(0.1, i == 5 ? porLargura : qMin(porLargura, porAltura));
    }
    desenha();
}

void TfrmPreview::desenha() {
    if (m_report.pageCount() == 0) return;
    const PreparedPage& page = m_report.pages[static_cast<size_t>(m_pagina)];
    const double dpi = kScreenDpi * m_zoom;
    QImage image(qRound(page.size.width() * dpi / 25.4), qRound(page.size.height() * dpi / 25.4), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, page);
    if (m_achado && m_achadoPagina == m_pagina) {
        const double f = dpi / 25.4;
        const QRectF r = m_achado->rect;
        p.fillRect(QRectF(r.left() * f, r.top() * f, r.width() * f, r.height() * f), QColor(255, 230, 0, 90));
    }
    p.end();
    ui->lblPagina->setPixmap(QPixmap::fromImage(image));
    ui->lblPagina->resize(image.size());
    ui->btnAnterior->setEnabled(m_pagina > 0);
    ui->btnPrimeira->setEnabled(m_pagina > 0);
    ui->btnProxima->setEnabled(m_pagina + 1 < m_report.pageCount());
    ui->btnUltima->setEnabled(m_pagina + 1 < m_report.pageCount());
}

void TfrmPreview::localiza() {
    const QString texto = ui->edtLocalizar->text();
    if (texto.isEmpty()) return;
    // From just after the last find (or the top of the current page) to the end, then from the start.
    int pagina = m_achado ? m_achadoPagina : m_pagina;
    size_t indice = m_achado ? m_achadoIndice + 1 : 0;
    for (int volta = 0; volta <= m_report.pageCount(); ++volta) {
        const auto& items = m_report.pages[static_cast<size_t>(pagina)].items;
        for (size_t i = indice; i < items.size(); ++i) {
            if (items[i].kind == PreparedItem::Text && items[i].text().contains(texto, Qt::CaseInsensitive)) {
                m_achado = &items[i];
                m_achadoPagina = pagina;
                m_achadoIndice = i;
                mostraPagina(pagina);
                return;
            }
        }
        pagina = (pagina + 1) % m_report.pageCount();
        indice = 0;
    }
    m_achado = nullptr;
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
    if (ui::dialogos().executaModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().front();
}

void TfrmPreview::exporta(const QString& tipo) {
    try {
        if (tipo == QLatin1String("PDF")) {
            const QString f = escolheArquivo(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
                                             !m_settings || m_settings->pdf.confirmOverwrite);
            if (f.isEmpty()) return;
            if (!m_settings) {
                exportPdf(m_report, f);
            } else {
                exportPdf(m_report, f, m_settings->pdf);
            }
            concluiu(Output::Pdf);
            if (m_settings && m_settings->pdf.openAfterExport) abreOuDizOnde(f);
        } else if (tipo == QLatin1String("PNG") || tipo == QLatin1String("JPEG")) {
            const bool png = tipo == QLatin1String("PNG");
            QString f = escolheArquivo(png ? QStringLiteral("PNG (*.png)") : QStringLiteral("JPEG (*.jpg)"),
                                       png ? QStringLiteral("png") : QStringLiteral("jpg"));
            if (f.isEmpty()) return;
            exportImages(m_report, f.left(f.lastIndexOf('.')), png ? QStringLiteral("PNG") : QStringLiteral("JPG"));
            concluiu(Output::Image);
        } else if (tipo == QLatin1String("RTF")) {
            const QString f = escolheArquivo(QStringLiteral("RTF (*.rtf)"), QStringLiteral("rtf"));
            if (f.isEmpty()) return;
            if (!m_settings) {
                exportRtf(m_report, f);
            } else {
                exportRtf(m_report, f, m_settings->rtf.creator);
            }
            concluiu(Output::Rtf);
            if (m_settings && m_settings->rtf.openAfterExport) abreOuDizOnde(f);
        } else {
            const QString f = escolheArquivo(QStringLiteral("Planilha (*.xlsx)"), QStringLiteral("xlsx"));
            if (f.isEmpty()) return;
            exportXlsx(m_report, f);
            concluiu(Output::Spreadsheet);
        }
    } catch (const ReportError& e) {
        ui::dialogos().mensagem(windowTitle(), e.texto(), ui::Icone::Erro, ui::Botoes::Ok);
    }
}

void TfrmPreview::abreOuDizOnde(const QString& arquivo) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo))) return;
    ui::dialogos().mensagem(windowTitle(),
                            QStringLiteral("Nenhum programa abriu o arquivo.\rEle foi gravado em:\r") + QDir::toNativeSeparators(arquivo),
                            ui::Icone::Informacao, ui::Botoes::Ok);
}

void TfrmPreview::concluiu(Output saida) {
    if (m_aoConcluirSaida) m_aoConcluirSaida(saida);
}

}  // namespace qrv::report
