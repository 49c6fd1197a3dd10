/*
 * Draws the chart by building a one-page report in memory at each paint and handing it to the
 * report engine's painter. Title and points are only stored by the setters; layout happens in
 * paintEvent, so it follows the widget's current size and font.
 */
#include "reports/GraficoCompetencia.h"

#include "platform/report/Render.h"

#include <QPainter>

namespace qrv::relatorios {

TGraficoCompetencia::TGraficoCompetencia(QWidget* parent) : QWidget(parent) {
    // Without this flag Qt would not fill the widget with the white set in the palette below.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(360, 220);
}

void TGraficoCompetencia::defineTitulo(const QString& titulo) {
    m_titulo = titulo;
    update();
}

void TGraficoCompetencia::limpa() {
    m_pontos.clear();
    update();
}

void TGraficoCompetencia::adiciona(const qrv::report::ChartPoint& ponto) {
    m_pontos.push_back(ponto);
    // update() only schedules a paint, so adding many points in a row normally costs one repaint.
    update();
}

void TGraficoCompetencia::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Pixels per millimetre, since the page is laid out in millimetres: 96 dpi gives about 3.78.
    const double mm = logicalDpiX() / 25.4;
    auto estilo = std::make_shared<qrv::report::TextStyle>();
    estilo->font = font();
    estilo->lineHeight = QFontMetricsF(font()).height() / mm + 0.5;
    qrv::report::PreparedPage pagina;
    pagina.size = QSizeF(width() / mm, height() / mm);
    // The title, centred and bold, over the bars.
    auto estiloDoTitulo = std::make_shared<qrv::report::TextStyle>(*estilo);
    // The style is a copy, so bold and centring do not reach the chart's labels.
    estiloDoTitulo->font.setBold(true);
    estiloDoTitulo->align = Qt::AlignHCenter | Qt::AlignTop;
    qrv::report::PreparedItem titulo;
    titulo.kind = qrv::report::PreparedItem::Text;
    titulo.rect = QRectF(0, 1, pagina.size.width(), estilo->lineHeight);
    titulo.lines = QStringList{m_titulo};
    titulo.style = estiloDoTitulo;
    pagina.items.push_back(titulo);
    // The title starts at 1 mm, which leaves 1 mm between it and the bars.
    const double topo = 2 + estilo->lineHeight;
    qrv::report::buildChart(QStringLiteral("bar"), QRectF(3, topo, pagina.size.width() - 6, pagina.size.height() - topo - 2), m_pontos,
                            estilo, pagina.items);
    qrv::report::paintPage(painter, pagina);
}

}  // namespace qrv::relatorios
