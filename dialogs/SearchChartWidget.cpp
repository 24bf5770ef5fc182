#include "dialogs/SearchChartWidget.h"

#include <QPainter>

#include "view/SearchChart.h"

SearchChartWidget::SearchChartWidget(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(180);
}

void SearchChartWidget::setSeries(const std::vector<SectionSeries> &series,
                                  const LengthSpan &searched, const QString &unit)
{
    shown = series;
    lengths = searched;
    axis = unit;
    update();
}

void SearchChartWidget::setHighlight(const QString &section, double length)
{
    highlightSection = section;
    highlightLength = length;
    update();
}

void SearchChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSearchChart(painter, size(), shown, lengths, axis, highlightSection, highlightLength);
}
