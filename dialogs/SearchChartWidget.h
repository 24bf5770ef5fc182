#pragma once

#include <QWidget>

#include "search/SearchSeries.h"

// Shows the chart of a search: the number minimised against the pile length
// for each section, the passing region marked and the chosen candidate ringed.
class SearchChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit SearchChartWidget(QWidget *parent = nullptr);
    void setSeries(const std::vector<SectionSeries> &series, const LengthSpan &searched,
                   const QString &unit);
    void setHighlight(const QString &section, double length);
    QSize sizeHint() const override { return QSize(640, 240); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<SectionSeries> shown;
    LengthSpan lengths;
    QString axis;
    QString highlightSection;
    double highlightLength = 0;
};
