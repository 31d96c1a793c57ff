#pragma once

#include "race/TvDisplay.h"

#include <QLabel>
#include <QWidget>

// A figure that keeps the largest font at which both its text and a sample of the widest
// expected text fit, so a TV of any size is filled and a longer time is never clipped.
class FigureLabel : public QLabel
{
public:
    // height: the share of the label's height the text may take.
    FigureLabel(const QString &name, const QString &text, const QString &sample, const QFont &face, qreal height,
                QWidget *parent = nullptr);
    void showText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
    QString m_sample;
    qreal m_height;
};

// "Resultados": each lane's latest time and final speed for the public, in large digital
// figures. The console writes its labels; the window decides nothing.
class TfrmMonitor2 : public QWidget, public TvDisplay
{
    Q_OBJECT
public:
    explicit TfrmMonitor2(QWidget *parent = nullptr);

    void setText(const QString &label, const QString &text) override;
    void setBackground(const QColor &color) override;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addLane(QChar lane, const QString &unitName, const QString &imageName);
};
