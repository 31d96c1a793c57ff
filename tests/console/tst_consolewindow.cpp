/*
 * Tests the main console window built over a ConsoleDisplay model and two LogLists. init builds a
 * fresh window for each test, while the model and logs are fields kept for the whole run. Tests
 * find controls by object name, drive the model through setText, setVisible, setEnabled and
 * setColor, and read the widgets back. They also check the control list against the window,
 * function-key forwarding, long-text handling, fit at common screen sizes, log mirroring into the
 * memos, and the serial port list. Pictures are saved only when NIVORAX_SCREENSHOT_DIR is set.
 */
#include "common/LogList.h"
#include "console/ui/DisplayBinder.h"
#include "console/ui/LampWidget.h"
#include "console/ui/TfrmPrincipal.h"
#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// The console window's controls by name, and the display model mirrored onto them.
class TestConsoleWindow : public QObject
{
    Q_OBJECT
    ConsoleDisplay display;
    // debugLog is mirrored into Memo1 and runLog into Memo2.
    LogList debugLog, runLog;
    std::unique_ptr<TfrmPrincipal> window;

private slots:
    // Every window is built on the same model and logs, so changes to them made by earlier tests
    // stay in place.
    void init() { window = std::make_unique<TfrmPrincipal>(display, debugLog, runLog); }
    void cleanup() { window.reset(); }

    // One row per control name, with the name as the row's tag.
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
    // findChild searches all descendants, so a control nested in panels or scroll areas is still
    // found.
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
        // Widgets and menu actions are counted apart. A sum of exactly 1 rejects both a duplicated
        // name and a name used by a widget and an action together.
        for (const QString &name : Controls::all()) {
            const int widgets = window->findChildren<QWidget *>(name).size();
            const int items = window->findChildren<QAction *>(name).size();
            QVERIFY2(widgets + items == 1, qPrintable(name));
        }
    }

    // Menu items follow the model, but an item whose window is not built yet stays off.
    void menuItemsFollowTheModel()
    {
        // temposJeep1 starts hidden, and the model's visibility switches it on. Classificao1 stays
        // disabled even though the model asks to enable it.
        auto *jeep = window->findChild<QAction *>("temposJeep1");
        QVERIFY(jeep && !jeep->isVisible());
        display.setVisible("temposJeep1", true);
        QVERIFY(jeep->isVisible());
        display.setEnabled("Classificao1", true);
        QVERIFY(!window->findChild<QAction *>("Classificao1")->isEnabled());
    }

    void anUnknownNameIsReportedOnceAndTheRestGoesOn()
    {
        // lblRAx is addressed twice but reported once. The later call for lblRA must still reach
        // its label.
        QSignalSpy spy(window.get(), &TfrmPrincipal::unknownControl);
        display.setText("lblRAx", "1.000");
        display.setVisible("lblRAx", false);
        display.setText("lblRA", "0.456");
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("A janela não tem o controle \"lblRAx\""));
        QCOMPARE(window->findChild<QLabel *>("lblRA")->text(), QStringLiteral("0.456"));
    }

    // The function keys reach the console whatever control has the focus.
    void functionKeysWhereverTheFocusIs_data()
    {
        // Five controls times F4 and F1 give ten rows. The key is carried as an int.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        for (const char *name : {"SerialCombo", "edtContagem", "cbBateriaA", "Memo1", "btnNova"}) {
            QTest::newRow(qPrintable(QStringLiteral("F4 in ") + name)) << QString::fromLatin1(name) << int(Qt::Key_F4);
            QTest::newRow(qPrintable(QStringLiteral("F1 in ") + name)) << QString::fromLatin1(name) << int(Qt::Key_F1);
        }
    }
    void functionKeysWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        // Key clicks need a shown, active window for the focus to hold.
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget *w = window->findChild<QWidget *>(focus);
        QVERIFY2(w, qPrintable(focus));
        // Enabled first so that a control which starts disabled can take the focus.
        w->setEnabled(true);
        w->setFocus();
        QSignalSpy keys(window.get(), &TfrmPrincipal::functionKey);
        QTest::keyClick(w, Qt::Key(key));
        // Exactly one functionKey signal, carrying the pressed key's code.
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.at(0).at(0).toInt(), key);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            QVERIFY(!combo->view()->isVisible()); // the key did not open the list instead
    }

    // Labels that take text from outside the window.
    void aLongTextFromOutsideKeepsTheWindowSize_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *n : {"lblSerial", "lblPilotoA", "lblCategB", "StatusBar1Panel0", "lblRB"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void aLongTextFromOutsideKeepsTheWindowSize()
    {
        QFETCH(QString, name);
        window->resize(1366, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        const QSize before = window->size();
        auto *label = window->findChild<QLabel *>(name);
        QVERIFY(label);
        // 5000 characters, far wider than any label at 1366x768.
        const QString flood(5000, QLatin1Char('X'));
        display.setText(name, flood);
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), before);
        // Lane B's figures stay in view: nothing was pushed sideways.
        auto *laneB = window->findChild<QLabel *>("lblFB");
        // lblFB's rectangle in window coordinates. Its right edge must stay left of the window's
        // width.
        const QRect shown(laneB->mapTo(window.get(), QPoint(0, 0)), laneB->size());
        QVERIFY2(shown.right() < window->width(), qPrintable(QString::number(shown.right())));
        // The label shows a shortened text, while its tooltip keeps the start of the full one.
        QVERIFY(label->text().size() < flood.size());
        QVERIFY(label->toolTip().startsWith(QLatin1String("XXXX")));
        // A short text afterwards is shown whole again.
        display.setText(name, QStringLiteral("7.012"));
        QCOMPARE(label->text(), QStringLiteral("7.012"));
    }

    // The screens race PCs have: every control in use lies inside the window and, in the race
    // area, inside its view without scrolling.
    void fitsTheScreensRacePcsHave_data()
    {
        // The second row is 1366x768 less 40 pixels.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1366x768 maximized under a title bar") << QSize(1366, 728);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void fitsTheScreensRacePcsHave()
    {
        QFETCH(QSize, size);
        window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        // The window must take exactly the requested size rather than grow to a larger minimum.
        QCOMPARE(window->size(), size);
        // Unlike the other picture tests, this save is optional and its result is not checked.
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window->grab().save(dir + QStringLiteral("/console-%1x%2.png").arg(size.width()).arg(size.height()));
        auto *scroll = window->findChild<QScrollArea *>("scrCorrida");
        QVERIFY(scroll);
        int checked = 0;
        // Names that are menu actions give no widget, and hidden widgets are skipped. Every
        // remaining control must lie inside the window, and controls inside scrCorrida must lie
        // inside its viewport at the current scroll position.
        for (const QString &name : Controls::all()) {
            auto *w = window->findChild<QWidget *>(name);
            if (!w || !w->isVisible())
                continue;
            const QRect inWindow(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            QVERIFY2(window->rect().contains(inWindow), qPrintable(name));
            if (scroll->isAncestorOf(w)) {
                const QRect inView(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
                QVERIFY2(scroll->viewport()->rect().contains(inView),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(inView.bottom()).arg(inView.right())));
            }
            ++checked;
        }
        // More than 100 visible controls must have been checked, so a layout that hid most of them
        // would fail.
        QVERIFY(checked > 100);
    }

    // One call of each setter kind. For the lamp spQA, setVisible(false) shows up as not lit.
    // imgStatusAQ is checked with isHidden because the window is never shown here, and isVisible
    // would be false for any child.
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

    // Clearing debugLog empties Memo1 only, and Memo2 keeps the run line.
    void logsAreMirroredIntoTheHiddenMemos()
    {
        debugLog.append("um");
        runLog.append("14:00:00#RA0.456");
        QCOMPARE(window->findChild<QPlainTextEdit *>("Memo1")->toPlainText(), QStringLiteral("um"));
        debugLog.clear();
        QCOMPARE(window->findChild<QPlainTextEdit *>("Memo1")->toPlainText(), QString());
        QCOMPARE(window->findChild<QPlainTextEdit *>("Memo2")->toPlainText(), QStringLiteral("14:00:00#RA0.456"));
    }

    // Logs capped at three lines: after five appends both memos hold 3, 4, 5. After a clear and
    // four more appends, Memo1 holds 7, 8, 9.
    void theMemosKeepOnlyTheLogsMostRecentLines()
    {
        LogList shortDebug, shortRun;
        shortDebug.setMaxLines(3);
        shortRun.setMaxLines(3);
        // A second window on the bounded logs. The window from init watches the other logs.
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

    // With true, "WiFi" follows the two ports, giving three items. The combo's text is the
    // placeholder "> Selecione <". Refilling with false gives one item and no WiFi, and leaves the
    // text alone.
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

    // The click emits the combo's current text, even when it is not one of the listed ports.
    void connectButtonSendsTheTypedPort()
    {
        QSignalSpy spy(window.get(), &TfrmPrincipal::connectRequested);
        window->serialCombo()->setCurrentText("/dev/pts/7");
        QTest::mouseClick(window->findChild<QWidget *>("btnConetaCom"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("/dev/pts/7"));
    }

    // Fills a few labels with sample values and saves the window's picture. It is skipped without
    // the folder variable.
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
