#include "common/LogList.h"
#include "console/ui/LampWidget.h"
#include "console/ui/TfrmPrincipal.h"
#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// The console window's controls by name, and the display model mirrored onto them.
class TestConsoleWindow : public QObject
{
    Q_OBJECT
    ConsoleDisplay display;
    LogList debugLog, runLog;
    std::unique_ptr<TfrmPrincipal> window;

private slots:
    void init() { window = std::make_unique<TfrmPrincipal>(display, debugLog, runLog); }
    void cleanup() { window.reset(); }

    void controlsCarryTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *n : {"btnNova", "btnCancelar", "btnSalvar", "btnTrocaPista", "btnAlinhar", "btnLargada",
                              "btnLerDados", "ToolButton1", "ToolButton3", "btnConetaCom", "SerialCombo", "lblRA",
                              "lblRB", "lblPA", "lbl50A", "lbl100B", "lblPistaA", "lblPistaB", "lblVA", "lblFB",
                              "lblVBA", "lblVCB", "lblPosA", "lblMelhorTempoB", "lbltmpDialA", "lblDialB",
                              "lblPilotoA", "lblCategB", "lblStatusA", "imgStatusAV", "imgStatusBQ", "imgStatusAD",
                              "imgPreStageA", "imgStageB", "spAA1", "spAB3", "spVEA", "spQB", "spAzul", "spE_AC",
                              "spE_BJ", "lblReacao", "lbl60", "lbl50m", "lbl100m", "lblPista", "lblVel",
                              "lblChegada", "lblTreeMode", "lblContA", "imgPlacarOn", "imgAutoStartOff",
                              "spMataMata", "lblEquip", "lblRede", "spEnviaWhats", "Memo1", "Memo2",
                              "StatusBar1Panel0", "StatusBar1Panel4", "edtContagem", "cbBateriaA", "lblSerial",
                              "Label12", "Image3", "imgDemo", "imgProSolo", "lblSomaA", "lblSomaB", "lblJeep",
                              "lblParcAD", "lblInterval", "StatusBar1SimpleText"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void controlsCarryTheirNames()
    {
        QFETCH(QString, name);
        QWidget *w = window->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // One control per name, so the display model reaches exactly one.
        QCOMPARE(window->findChildren<QWidget *>(name).size(), 1);
    }

    // Every control the logic addresses is on the window, once: a widget or a menu item.
    void everyListedControlIsOnTheWindow()
    {
        for (const QString &name : Controls::all()) {
            const int widgets = window->findChildren<QWidget *>(name).size();
            const int items = window->findChildren<QAction *>(name).size();
            QVERIFY2(widgets + items == 1, qPrintable(name));
        }
    }

    // Menu items follow the model, but an item whose window is not built yet stays off.
    void menuItemsFollowTheModel()
    {
        auto *jeep = window->findChild<QAction *>("mnuTemposJeep");
        QVERIFY(jeep && !jeep->isVisible());
        display.setVisible("mnuTemposJeep", true);
        QVERIFY(jeep->isVisible());
        display.setEnabled("mnuClassificacao", true);
        QVERIFY(!window->findChild<QAction *>("mnuClassificacao")->isEnabled());
    }

    void displayModelReachesTheControls()
    {
        display.setText("lblRA", "0.456");
        display.setText("btnAlinhar", "Abortar");
        display.setEnabled("btnLargada", true);
        display.setVisible("spQA", false);
        display.setVisible("imgStatusAQ", true);
        display.setColor("spE_AC", QColor(255, 0, 0));
        display.setText("StatusBar1Panel3", "4.5");
        QCOMPARE(window->findChild<QLabel *>("lblRA")->text(), QStringLiteral("0.456"));
        QCOMPARE(window->findChild<QToolButton *>("btnAlinhar")->text(), QStringLiteral("Abortar"));
        QVERIFY(window->findChild<QToolButton *>("btnLargada")->isEnabled());
        QVERIFY(!window->findChild<LampWidget *>("spQA")->isLit());
        QVERIFY(!window->findChild<QLabel *>("imgStatusAQ")->isHidden());
        QCOMPARE(window->findChild<LampWidget *>("spE_AC")->color(), QColor(255, 0, 0));
        QCOMPARE(window->statusPanel(3), QStringLiteral("4.5"));
    }

    void logsAreMirroredIntoTheHiddenMemos()
    {
        debugLog.append("um");
        runLog.append("14:00:00#RA0.456");
        QCOMPARE(window->findChild<QPlainTextEdit *>("Memo1")->toPlainText(), QStringLiteral("um"));
        debugLog.clear();
        QCOMPARE(window->findChild<QPlainTextEdit *>("Memo1")->toPlainText(), QString());
        QCOMPARE(window->findChild<QPlainTextEdit *>("Memo2")->toPlainText(), QStringLiteral("14:00:00#RA0.456"));
    }

    void theMemosKeepOnlyTheLogsMostRecentLines()
    {
        LogList shortDebug, shortRun;
        shortDebug.setMaxLines(3);
        shortRun.setMaxLines(3);
        TfrmPrincipal bounded(display, shortDebug, shortRun);
        for (const char *line : {"1", "2", "3", "4", "5"}) {
            shortDebug.append(line);
            shortRun.append(line);
        }
        for (const char *memo : {"Memo1", "Memo2"})
            QCOMPARE(bounded.findChild<QPlainTextEdit *>(memo)->toPlainText(), QStringLiteral("3\n4\n5"));
        shortDebug.clear();
        for (const char *line : {"6", "7", "8", "9"})
            shortDebug.append(line);
        QCOMPARE(bounded.findChild<QPlainTextEdit *>("Memo1")->toPlainText(), QStringLiteral("7\n8\n9"));
    }

    void portListOffersWifiOnlyAtCreation()
    {
        window->fillPortList({"ttyS0", "ttyUSB0"}, true);
        QComboBox *combo = window->serialCombo();
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(2), QStringLiteral("WiFi"));
        QCOMPARE(combo->currentText(), QStringLiteral("> Selecione <"));
        window->fillPortList({"ttyS0"}, false);
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("> Selecione <")); // the typed text stays
    }

    void connectButtonSendsTheTypedPort()
    {
        QSignalSpy spy(window.get(), &TfrmPrincipal::connectRequested);
        window->serialCombo()->setCurrentText("/dev/pts/7");
        QTest::mouseClick(window->findChild<QWidget *>("btnConetaCom"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("/dev/pts/7"));
    }

    void screenshot()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save a picture of the window");
        for (const char *n : {"lblRA", "lblRB"})
            display.setText(n, "0.456");
        display.setText("lblFA", "1:05,432");
        display.setText("lblPilotoA", "101 - JOAO DA SILVA");
        display.setText("lblPilotoB", "117 - MARIA SOUZA");
        window->show();
        QVERIFY(window->grab().save(dir + "/console.png"));
    }
};

QTEST_MAIN(TestConsoleWindow)
#include "tst_consolewindow.moc"
