#include "reports/ui/BarChartPainter.h"

#include "reports/ReportFonts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>
#include <QValueAxis>

#include <memory>

namespace {
// Pixel sizes, not points: the scene is laid out at screen size and scaled onto paper,
// and a point size would be taken again at the printer's resolution.
QFont pixelFont(int pixels, bool bold = false)
{
    QFont f(ReportFonts::body());
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
} // namespace

QChart *BarChartPainter::chart(const BarChartModel &model)
{
    auto *chart = new QChart;
    chart->setTitle(model.title);
    chart->setTitleFont(pixelFont(13, true));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto *series = new QBarSeries;
    series->setLabelsVisible(false); // value marks hidden
    double top = 0;
    for (const BarChartModel::Series &s : model.series) {
        auto *set = new QBarSet(s.title);
        for (double v : s.values) {
            *set << v;
            top = std::max(top, v);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(model.categories);
    x->setLabelsFont(pixelFont(10));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    y->setRange(0, top > 0 ? top * 1.05 : 1.0);
    y->setLabelFormat(QStringLiteral("%.1f"));
    y->setLabelsFont(pixelFont(10));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(pixelFont(10));
    return chart;
}

Report::Drawing BarChartPainter::drawing(const BarChartModel &model)
{
    return [model](QPainter &painter, const QRectF &target) {
        // Laid out at 96 dpi, the size of the band on a screen.
        const double scale = 96.0 / painter.device()->logicalDpiX();
        const QSizeF size = target.size() * scale;
        QGraphicsScene scene;
        QChart *c = chart(model);
        scene.addItem(c);
        c->setGeometry(QRectF(QPointF(0, 0), size));
        scene.setSceneRect(QRectF(QPointF(0, 0), size));
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, target, scene.sceneRect());
    };
}
