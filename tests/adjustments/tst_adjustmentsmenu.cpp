/*
 * Checks each adjustment entry in the console's menu. For each one it checks the object name, the
 * caption, that the entry is enabled, and which modal window it opens. The console is built once
 * over the registration world's database on a free TCP port and released after the last test.
 */
#include "app/ConsoleApp.h"
#include "registration/RegistrationFixture.h"
#include "support/FreePorts.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

// The console's menu items open the run correction, list-round and records windows.
class TestAdjustmentsMenu : public QObject
{
    Q_OBJECT
    RegistrationWorld w;
    std::unique_ptr<ConsoleApp> console;

private slots:
    void initTestCase()
    {
        QVERIFY2(w.open("adjustmentsmenu"), qPrintable(w.db->error()));
        w.reset();
        console = std::make_unique<ConsoleApp>(*w.conn, *w.dm, w.dialogs, freeTcpPort());
    }
    void cleanupTestCase() { console.reset(); }

    void eachItemOpensItsWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::newRow("Ajustes Piloto") << "Desclassificar1" << "Ajustes Piloto" << "TfrmCadDesclassica";
        QTest::newRow("Separar") << "SepararPilotosporTempo1" << "Separar Pilotos por Tempo" << "TfrmClassifPilotos";
        QTest::newRow("Rodadas") << "Rodadas1" << "Rodadas" << "TfrmAreaRodada";
        QTest::newRow("Records") << "Records1" << "Records" << "TfrmPrintRecord";
    }
    void eachItemOpensItsWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QString, window);
        auto *item = console->window().findChild<QAction *>(action);
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        QVERIFY(item->isEnabled());
        QString opened;
        // trigger runs the window modally and does not return until it closes. So the check is
        // queued on the event loop: it records the active modal widget's object name and closes
        // it. If no modal window is up, opened stays empty and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            opened = modal->objectName();
            modal->close();
        });
        item->trigger();
        QCOMPARE(opened, window);
        // Closing the window left no modal widget behind.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestAdjustmentsMenu)
#include "tst_adjustmentsmenu.moc"
