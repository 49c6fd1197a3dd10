#pragma once
// The bar chart of the competence window: one bar per point, in the point's colour, its mark the
// text the window gives (the bar's percentage), drawn flat by the report engine's chart under a title.
#include "platform/report/Chart.h"

#include <QWidget>
#include <vector>

namespace qrv::relatorios {

class TGraficoCompetencia : public QWidget {
    Q_OBJECT
public:
    explicit TGraficoCompetencia(QWidget* parent = nullptr);

    void defineTitulo(const QString& titulo);
    QString titulo() const { return m_titulo; }
    // The series: emptied, then one point per bar.
    void limpa();
    void adiciona(const qrv::report::ChartPoint& ponto);
    const std::vector<qrv::report::ChartPoint>& pontos() const { return m_pontos; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_titulo;
    std::vector<qrv::report::ChartPoint> m_pontos;
};

}  // namespace qrv::relatorios
