#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A bar chart as data: one series per run, one value per category, drawn by the windows'
// chart library into its report band.
struct BarChartModel
{
    struct Series
    {
        QString title;
        QList<double> values;
    };
    QString title;
    QStringList categories;
    QList<Series> series;
};
