/*
 * Keeps the two queued numbers in step with the configuration row. A one-second timer re-reads the
 * row and writes each lane's value to its edtNext box unless the operator is typing there. store
 * writes a box back, and take hands out a lane's number and clears it. The per-lane editing flag
 * ties these together: edited sets it, and store and take clear it.
 */
#include "entry/QueuedNumbers.h"

#include "common/RaceError.h"
#include "entry/EntryContext.h"
#include "race/ConsoleControls.h"

namespace {
// Lane 'B' uses slot 1; any other letter shares lane A's slot 0.
int index(QChar lane) { return lane == QLatin1Char('B') ? 1 : 0; }
} // namespace

QueuedNumbers::QueuedNumbers(EntryContext &ctx, QObject *parent) : QObject(parent), m_ctx(ctx)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &QueuedNumbers::tick);
}

QString QueuedNumbers::field(QChar lane)
{
    return lane == QLatin1Char('B') ? QStringLiteral("NEXT_PILB") : QStringLiteral("NEXT_PILA");
}

NamedQuery &QueuedNumbers::row() const { return *m_ctx.dm.qryConfiguracao; }

void QueuedNumbers::startRefresh()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void QueuedNumbers::reread()
{
    // An open row is refreshed and a closed one is opened, so the first read works before the
    // timer has ever run.
    if (row().isOpen())
        row().refresh();
    else
        row().open();
}

void QueuedNumbers::show(QChar lane)
{
    m_ctx.setText(Controls::lane("edtNext", lane), row().value(field(lane)).toString());
}

void QueuedNumbers::refresh()
{
    reread();
    for (const QChar lane : {QLatin1Char('A'), QLatin1Char('B')})
        if (!m_editing[index(lane)])
            show(lane);
}

void QueuedNumbers::tick()
{
    // A lost database reaches the handler; the next second tries again.
    try {
        refresh();
    } catch (const RaceError &e) {
        if (m_ctx.reportError)
            m_ctx.reportError(e.message());
    }
}

void QueuedNumbers::edited(QChar lane) { m_editing[index(lane)] = true; }

void QueuedNumbers::store(QChar lane)
{
    if (!row().isOpen())
        row().open();
    row().setValue(field(lane), m_ctx.text(Controls::lane("edtNext", lane)));
    row().post();
    m_editing[index(lane)] = false;
    m_ctx.setFocus(Controls::lane("edtNext", otherLane(lane)));
}

QString QueuedNumbers::take(QChar lane)
{
    reread();
    const QString queued = row().value(field(lane)).toString();
    // An empty value leaves the row and the editing flag as they are.
    if (queued.isEmpty())
        return queued;
    row().setValue(field(lane), QString());
    row().post();
    m_editing[index(lane)] = false;
    show(lane);
    return queued;
}
