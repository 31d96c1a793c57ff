/*
 * Checks the TfrmAbertura splash on its own. It covers the controls it has when created, the gauge
 * step, the status text, and how showDiscovery renders a hand-built DiscoveryResult. Controls are
 * looked up by object name through child.
 */
#include "net/ServerDiscovery.h"
#include "net/ui/TfrmAbertura.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QtTest>

// The splash: its controls, the gauge steps, the status text and what the discovery found.
class TestSplash : public QObject
{
    Q_OBJECT

    template <typename T>
    static T *child(QWidget &w, const char *name)
    {
        // Uses qFatal rather than QVERIFY, because QtTest's check macros return void and cannot be
        // used in a function that returns a pointer.
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

private slots:
    // Visibility of the memos is checked only after the window is exposed, since isVisible is
    // false for any widget before its window is shown.
    void atCreation()
    {
        TfrmAbertura w;
        QCOMPARE(child<QLabel>(w, "lblVersao")->text(), QStringLiteral("Versão: 3.8.2 - 19/05/2025"));
        QCOMPARE(child<QLabel>(w, "lblIPServer")->text(), QStringLiteral("IP"));
        QCOMPARE(child<QProgressBar>(w, "ProgressBar1")->maximum(), 100);
        QCOMPARE(w.gaugeValue(), 0);
        QVERIFY(!child<QLabel>(w, "Image1")->pixmap().isNull());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(child<QPlainTextEdit>(w, "Memo1")->isVisible());
        QVERIFY(!child<QPlainTextEdit>(w, "Memo2")->isVisible());
        QVERIFY(!child<QPlainTextEdit>(w, "Memo3")->isVisible());
    }

    // Five calls to advance give 16, 32, 48, 64, 80. These are the values the entry sequence shows
    // at login (64) and event choice (80).
    void gaugeAdvancesBySixteen()
    {
        TfrmAbertura w;
        QList<int> seen;
        for (int i = 0; i < 5; ++i) {
            w.advance();
            seen << w.gaugeValue();
        }
        QCOMPARE(seen, (QList<int>{16, 32, 48, 64, 80}));
    }

    void statusShowsTheStep()
    {
        TfrmAbertura w;
        w.show();
        w.setStatus(QStringLiteral("Acessando o Banco de Dados"));
        QCOMPARE(child<QLabel>(w, "pnlStatus")->text(), QStringLiteral("Acessando o Banco de Dados"));
        QCOMPARE(w.status(), QStringLiteral("Acessando o Banco de Dados"));
    }

    // The label depends only on found. Memo2 holds each problem line, then "SEM SERVIDOR" when
    // nothing was found, joined by newlines; it stays empty when a server answered with no
    // problems.
    void discoveryShown_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hiddenLog");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("answered") << true << "Conectado no: 192.168.1.20" << "" << QStringList{};
        QTest::newRow("nobody answered") << false << "IP Desse Servidor: 192.168.0.9" << "SEM SERVIDOR"
                                         << QStringList{};
        QTest::newRow("a PING not sent")
            << true << "Conectado no: 192.168.1.20"
            << "PING não enviado para 255.255.255.255: Network unreachable"
            << QStringList{"PING não enviado para 255.255.255.255: Network unreachable"};
        QTest::newRow("no PING sent, nobody answered")
            << false << "IP Desse Servidor: 192.168.0.9"
            << "PING não enviado para 255.255.255.255: Network unreachable\nSEM SERVIDOR"
            << QStringList{"PING não enviado para 255.255.255.255: Network unreachable"};
    }
    void discoveryShown()
    {
        QFETCH(bool, found);
        QFETCH(QString, label);
        QFETCH(QString, hiddenLog);
        QFETCH(QStringList, problems);
        DiscoveryResult r;
        r.problems = problems;
        r.localAddresses = QStringList{"10.0.0.5", "192.168.0.9"};
        r.ownAddress = QStringLiteral("192.168.0.9");
        r.found = found;
        // Mirrors the case where nobody answered: the reported address is then this PC's own.
        r.address = found ? QStringLiteral("192.168.1.20") : r.ownAddress;
        TfrmAbertura w;
        w.showDiscovery(r);
        QCOMPARE(child<QLabel>(w, "lblIPServer")->text(), label);
        // Memo1 lists every local address one per line, whatever the discovery outcome.
        QCOMPARE(child<QPlainTextEdit>(w, "Memo1")->toPlainText(), QStringLiteral("10.0.0.5\n192.168.0.9"));
        QCOMPARE(child<QPlainTextEdit>(w, "Memo2")->toPlainText(), hiddenLog);
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
