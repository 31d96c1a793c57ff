#pragma once

#include "race/TvDisplay.h"

#include <QObject>
#include <QPointer>

struct ConsoleState;
class TfrmMonitor2;

// The console's side of the TV scoreboard: opens the window on demand, keeps the open flag
// in step with it and passes the console's writes on to it.
class TvScreen : public QObject, public TvDisplay
{
    Q_OBJECT
public:
    explicit TvScreen(ConsoleState &state, QObject *parent = nullptr);
    ~TvScreen() override;

    // btnMiniPlacarClick: only option 2 shows the TV window; a second press raises the
    // open one rather than leaving a stale copy on the screen.
    void open(int opMonitor);
    TfrmMonitor2 *window() const;

    void setText(const QString &label, const QString &text) override;
    void setBackground(const QColor &color) override;

private:
    ConsoleState &m_state;
    QPointer<TfrmMonitor2> m_window;
};
