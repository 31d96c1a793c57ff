/*
 * Runs PartnerStation on a pseudo-terminal whose master side the test opens and closes. Losing the
 * far end while polling must be reported through lost exactly once, close the port, clear the
 * link's connected flag and stop TmrLer. A later connect to a fresh terminal must open the port
 * again.
 */
#include "common/LogList.h"
#include "partner/PartnerStation.h"
#include "platform/Clock.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "support/Recorders.h"
#include "support/ScriptedDialogs.h"

#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The partner controller on a real port (a pseudo-terminal) whose far end goes away.
class TestPartnerStation : public QObject
{
    Q_OBJECT

    static int openController()
    {
        // Opens the master side. grantpt and unlockpt make the slave path from ptsname openable;
        // if either fails, the master is closed and -1 returned.
        const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0 && (grantpt(fd) != 0 || unlockpt(fd) != 0)) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private slots:
    // The cable pulled while the poll runs: told once, the port closed, the poll stopped
    // (so no error every 200 ms), and a new connect works.
    void aLostControllerStopsThePoll()
    {
        VirtualClock clock;
        ClockScope scope(clock);
        ConsoleState state;
        ConsoleDisplay display;
        RecordingCompanionSender companion;
        ScriptedDialogs dialogs;
        LogList txLog, rxLog;
        PartnerStation station(state, display, companion, dialogs, txLog, rxLog);
        QStringList errors;
        // Errors raised by the commands are collected here instead of being reported elsewhere.
        station.commands().reportError = [&](const QString &m) { errors << m; };
        QSignalSpy lost(&station, &PartnerStation::lost);

        int controller = openController();
        QVERIFY(controller >= 0);
        station.connector().connectPort(QString::fromLatin1(ptsname(controller)));
        QVERIFY(station.port().isOpen());
        station.commands().setPolling(true);
        station.commands().TmrLer().start();

        ::close(controller);
        // Allows up to 30 s for the loss to be noticed after the master closes.
        QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 30000);
        QVERIFY(lost.at(0).at(0).toString().contains(" perdida: "));
        QVERIFY(!station.port().isOpen());
        QVERIFY(!station.link().PortaConectada);
        QVERIFY(!station.commands().TmrLer().isActive());
        // Checked again after the other checks: still one emission, so the stopped poll raised no
        // further loss.
        QCOMPARE(lost.size(), 1);

        controller = openController();
        QVERIFY(controller >= 0);
        station.connector().connectPort(QString::fromLatin1(ptsname(controller)));
        QVERIFY(station.port().isOpen());
        QVERIFY(station.link().PortaConectada);
        ::close(controller);
    }
};

QTEST_MAIN(TestPartnerStation)
#include "tst_partnerstation.moc"
