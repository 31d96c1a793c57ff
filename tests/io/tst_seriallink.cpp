#include "common/RaceError.h"
#include "io/PanelPort.h"
#include "io/SerialLink.h"
#include "support/Recorders.h"

#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The serial link on a pseudo-terminal, and the lane display panel's port.
class TestSerialLink : public QObject
{
    Q_OBJECT
    int master = -1;

    QString openTerminal()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return QString();
        return QString::fromLatin1(ptsname(master));
    }

private slots:
    void cleanup()
    {
        if (master >= 0)
            close(master);
        master = -1;
    }

    // A speed the port refuses leaves it closed with the reason, so nothing shows it connected
    // at the wrong speed.
    void speedsTheLinkAcceptsOrRefuses_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<bool>("opens");
        QTest::newRow("tree controller 14400") << 14400 << true;
        QTest::newRow("lane display panel 9600") << 9600 << true;
        QTest::newRow("partner controller 19200") << 19200 << true;
        QTest::newRow("weather station 115200") << 115200 << true;
        QTest::newRow("zero") << 0 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void speedsTheLinkAcceptsOrRefuses()
    {
        QFETCH(int, baud);
        QFETCH(bool, opens);
        const QString device = openTerminal();
        QVERIFY(!device.isEmpty());
        SerialLink link("VaComm1");
        QString error;
        try {
            link.open(device, SerialLink::Options{baud, false, false});
        } catch (const RaceError &e) {
            error = e.message();
        }
        QCOMPARE(link.isOpen(), opens);
        if (opens) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            link.write("check@");
            char buffer[16] = {};
            QCOMPARE(read(master, buffer, sizeof buffer), ssize_t(6));
        } else {
            QVERIFY2(error.startsWith(QStringLiteral("Erro ao configurar a porta %1 (%2 baud, 8N1): ").arg(device).arg(baud)),
                     qPrintable(error));
            QVERIFY_THROWS_EXCEPTION(RaceError, link.write("check@"));
        }
    }

    // The panel takes texts only while in use; a failing write switches it off and is
    // reported once, and never reaches the writer.
    void panelPortSwitchesOffOnAFailure()
    {
        RecordingTextPort port;
        bool inUse = false;
        QStringList reports;
        PanelPort panel(port, inUse, [&](const QString &m) { reports << m; });
        panel.write("XA6.123");
        QVERIFY(port.writes.isEmpty());
        QVERIFY(!panel.isOpen());

        inUse = true;
        panel.write("XA6.123");
        QCOMPARE(port.texts(), QStringList{"XA6.123"});
        QVERIFY(panel.isOpen());

        port.open = false; // the adapter pulled out
        panel.write("XB7.101");
        panel.write("YA180.5");
        QVERIFY(!inUse);
        QCOMPARE(reports, QStringList{PanelPort::offMessage("porta fechada")});

        port.open = true; // "Com2" opened it again
        inUse = true;
        panel.write("XB7.101");
        QCOMPARE(port.texts(), (QStringList{"XA6.123", "XB7.101"}));
        QCOMPARE(reports.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
