#include "console/ui/TvScreen.h"

#include "console/ui/TfrmMonitor2.h"
#include "race/ConsoleState.h"

TvScreen::TvScreen(ConsoleState &state, QObject *parent) : QObject(parent), m_state(state) {}

TvScreen::~TvScreen()
{
    delete m_window;
    m_state.tvOn = false;
}

TfrmMonitor2 *TvScreen::window() const { return m_window; }

void TvScreen::open(int opMonitor)
{
    if (opMonitor != 2)
        return;
    if (!m_window) {
        m_window = new TfrmMonitor2;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_window, &TfrmMonitor2::closed, this, [this] { m_state.tvOn = false; });
    }
    m_state.tvOn = true;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void TvScreen::setText(const QString &label, const QString &text)
{
    // The public reads '.' whatever the console's decimal separator.
    if (m_window)
        m_window->setText(label, QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

void TvScreen::setBackground(const QColor &color)
{
    if (m_window)
        m_window->setBackground(color);
}
