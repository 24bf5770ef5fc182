/*
 * Keeps its own copy of the last calculation, so a repaint at any time needs nothing from the
 * dialog.
 */
#include "dialogs/ThrustChartWidget.h"

#include <QPainter>

#include "view/ThrustChart.h"

ThrustChartWidget::ThrustChartWidget(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(150);
}

void ThrustChartWidget::setThrust(const SlopeThrust &thrust)
{
    shown = thrust;
    update();
}

void ThrustChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintThrustChart(painter, size(), shown);
}
