#pragma once

#include <QWidget>

#include "slope/TransferCoefficient.h"

// Shows the bar chart of the thrust per block of one calculation.
class ThrustChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ThrustChartWidget(QWidget *parent = nullptr);
    void setThrust(const SlopeThrust &thrust);
    QSize sizeHint() const override { return QSize(600, 180); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SlopeThrust shown;
};
