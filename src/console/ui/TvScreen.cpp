/*
 * Owns the TV scoreboard window and keeps ConsoleState's tvOn flag in step with it: set on open,
 * cleared when the window closes and when this object is destroyed. The window deletes itself on
 * close and the QPointer then reads null, so the next open builds a fresh window. Screen changes
 * reported by the application move the window onto the first screen that is not the primary one,
 * or back to a normal window when no such screen is left. The console's writes pass through
 * setText, which holds a burned lane's "QUEI" and turns commas into points.
 */
#include "console/ui/TvScreen.h"

#include "console/ui/TfrmMonitor2.h"
#include "race/ConsoleState.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

TvScreen::TvScreen(ConsoleState &state, QObject *parent) : QObject(parent), m_state(state)
{
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { place(); });
    // The screen being removed is handed on so that placement skips it, in case it is still listed
    // while the signal runs.
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen *gone) { place(gone); });
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] { place(); });
}

TvScreen::~TvScreen()
{
    // Deleting a QPointer that already reads null does nothing, so a window the operator has
    // closed is not freed a second time.
    delete m_window;
    m_state.tvOn = false;
}

TfrmMonitor2 *TvScreen::window() const { return m_window; }

void TvScreen::open(int opMonitor)
{
    if (opMonitor != 2)
        return;
    if (!m_window) {
        // The window has no parent, so it is a top-level window of its own, and WA_DeleteOnClose
        // frees it as soon as it closes.
        m_window = new TfrmMonitor2;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_window, &TfrmMonitor2::closed, this, [this] { m_state.tvOn = false; });
    }
    m_state.tvOn = true;
    place();
    m_window->raise();
    m_window->activateWindow();
}

QScreen *TvScreen::tvScreen(const QScreen *leaving)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (QScreen *s : QGuiApplication::screens())
        if (s != primary && s != leaving)
            return s;
    return nullptr;
}

void TvScreen::place(const QScreen *leaving)
{
    if (!m_window)
        return;
    QScreen *tv = tvScreen(leaving);
    if (!tv) {
        // Back beside the console at its own size when the TV goes away.
        if (m_window->isFullScreen()) {
            m_window->showNormal();
            m_window->resize(946, 844);
        }
        m_window->show();
        return;
    }
    // winId forces a native window to be created; without it windowHandle can be null and the call
    // that follows would fail.
    m_window->winId(); // a native window to move to the screen
    m_window->windowHandle()->setScreen(tv);
    m_window->setGeometry(tv->geometry());
    m_window->showFullScreen();
}

void TvScreen::setText(const QString &label, const QString &text)
{
    // A red-lit lane keeps "QUEI" while its other times arrive; its speeds still show.
    const QChar lane = label.isEmpty() ? QChar() : label.back();
    // The lane is the label's last character, for example 'A' for lblTempoA. The startsWith test
    // runs first, so an empty label never reaches the lane lookup, and speed labels such as
    // lblvelA always pass through.
    if (label.startsWith(QLatin1String("lblTempo")) && m_state.lane(lane).burned() && text != QLatin1String("QUEI"))
        return;
    // The public reads '.' whatever the console's decimal separator.
    if (m_window)
        m_window->setText(label, QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

void TvScreen::setBackground(const QColor &color)
{
    if (m_window)
        m_window->setBackground(color);
}
