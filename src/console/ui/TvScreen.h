#pragma once

#include "race/TvDisplay.h"

#include <QObject>
#include <QPointer>

struct ConsoleState;
class QScreen;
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

    // Where the TV belongs: the first screen that is not the primary one, else none (a
    // normal window beside the console). `leaving` is a screen being removed.
    static QScreen *tvScreen(const QScreen *leaving = nullptr);

    void setText(const QString &label, const QString &text) override;
    void setBackground(const QColor &color) override;

private:
    // Full screen on the TV's screen when there is one; followed as screens come and go.
    void place(const QScreen *leaving = nullptr);

    ConsoleState &m_state;
    QPointer<TfrmMonitor2> m_window;
};
