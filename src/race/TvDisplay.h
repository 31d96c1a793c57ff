#pragma once

#include <QColor>
#include <QString>

// The TV scoreboard window as the console's messages see it: named labels and a background.
class TvDisplay
{
public:
    virtual ~TvDisplay() = default;
    virtual void setText(const QString &label, const QString &text) = 0;
    virtual void setBackground(const QColor &color) = 0;
};
