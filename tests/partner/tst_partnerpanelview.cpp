/*
 * Builds the main window with a PartnerPanelView attached and checks the view through widget
 * object names. It covers how the view shows and hides, how it mirrors the partner TX and RX logs,
 * the controls' starting values, how widgets and PartnerPanel options follow each other, how
 * ConsoleDisplay labels render and how toolbar clicks are forwarded. init makes a new window and
 * view before each test and cleanup destroys them. display, the four logs and panel are members
 * that live for the whole run, so what one test writes to them is still there in the next.
 */
#include "common/LogList.h"
#include "console/ui/TfrmPrincipal.h"
#include "partner/PartnerPanel.h"
#include "partner/ui/PartnerPanelView.h"
#include "race/ConsoleDisplay.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

class TestPartnerPanelView : public QObject
{
    Q_OBJECT

    ConsoleDisplay display;
    LogList debugLog, runLog;
    LogList partnerTx, partnerRx;
    PartnerPanel panel;
    std::unique_ptr<TfrmPrincipal> window;
    PartnerPanelView *view = nullptr;

    // Looks a widget up by object name among all descendants of the current window, returning null
    // when none matches.
    template <typename W>
    W *find(const char *name) { return window->findChild<W *>(QString::fromLatin1(name)); }

private slots:
    void init()
    {
        window = std::make_unique<TfrmPrincipal>(display, debugLog, runLog);
        // attach returns the view it puts into the window; from then on the view follows display,
        // panel and both partner logs.
        view = PartnerPanelView::attach(*window, panel, display, partnerTx, partnerRx);
        window->show();
    }
    void cleanup() { window.reset(); }

    void hiddenUntilLaneAIsDoubleClicked_data()
    {
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("hides");
        // Each row double-clicks one widget to show the panel and another to hide it: a pair of
        // headings and a pair of lane panels.
        QTest::newRow("headings") << "Label17" << "Label39";
        QTest::newRow("lane panels") << "pnlPistaA" << "pnlPistaB";
    }

    void hiddenUntilLaneAIsDoubleClicked()
    {
        QFETCH(QString, shows);
        QFETCH(QString, hides);
        // Counts debugLine emissions over one show and one hide; exactly two are expected.
        QSignalSpy lines(view, &PartnerPanelView::debugLine);
        QCOMPARE(view->objectName(), QStringLiteral("pnlKelvitron"));
        // The partner panel starts hidden after attach, even though the window itself is shown.
        QVERIFY(!view->isVisible());
        QTest::mouseDClick(find<QWidget>(qPrintable(shows)), Qt::LeftButton);
        QVERIFY(view->isVisible());
        QVERIFY(find<QWidget>("Memo1")->isVisible() && find<QWidget>("Memo2")->isVisible());
        auto *tx = find<QPlainTextEdit>("MemoKelvitronTX");
        auto *rx = find<QPlainTextEdit>("MemoKelvitronRX");
        QVERIFY(tx && tx->isVisible() && rx && rx->isVisible());
        QTest::mouseDClick(find<QWidget>(qPrintable(hides)), Qt::LeftButton);
        QVERIFY(!view->isVisible());
        QVERIFY(!tx->isVisible() && !rx->isVisible());
        QVERIFY(!find<QWidget>("Memo1")->isVisible());
        QCOMPARE(lines.size(), 2);
    }

    // The partner frames go to the panel's own lists, never to the console's logs.
    void debugListsMirrorThePartnerLogsOnly()
    {
        auto *tx = find<QPlainTextEdit>("MemoKelvitronTX");
        auto *rx = find<QPlainTextEdit>("MemoKelvitronRX");
        partnerTx.append("[TX] 1B 1B 1B");
        partnerRx.append("[RX] 1B 22 06");
        QCOMPARE(tx->toPlainText(), QStringLiteral("[TX] 1B 1B 1B"));
        QCOMPARE(rx->toPlainText(), QStringLiteral("[RX] 1B 22 06"));
        QVERIFY(find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
        QVERIFY(find<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
        // Clearing one log empties only its own list; the RX mirror keeps its line.
        partnerTx.clear();
        QVERIFY(tx->toPlainText().isEmpty());
        QCOMPARE(rx->toPlainText(), QStringLiteral("[RX] 1B 22 06"));
        QCOMPARE(tx->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(rx->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(tx->styleSheet(), QStringLiteral("color:lime;"));
        QCOMPARE(rx->styleSheet(), QStringLiteral("color:blue;"));
    }

    void debugListsKeepOnlyTheLogsMostRecentLines()
    {
        LogList boundedTx, boundedRx;
        boundedTx.setMaxLines(2);
        boundedTx.append("[TX] 01");
        boundedTx.append("[TX] 02");
        // A second window on the stack sharing the same display and panel, apart from the window
        // made by init.
        TfrmPrincipal bounded(display, debugLog, runLog);
        PartnerPanelView::attach(bounded, panel, display, boundedTx, boundedRx);
        boundedTx.append("[TX] 03");
        QCOMPARE(bounded.findChild<QPlainTextEdit *>("MemoKelvitronTX")->toPlainText(),
                 QStringLiteral("[TX] 02\n[TX] 03"));
    }

    void controlsStartAtTheirDefaults()
    {
        auto *cadence = find<QSpinBox>("SE_Cadencia");
        // SE_Cadencia starts at 300, within 100 to 1000, in steps of 50.
        QCOMPARE(cadence->value(), 300);
        QCOMPARE(cadence->minimum(), 100);
        QCOMPARE(cadence->maximum(), 1000);
        QCOMPARE(cadence->singleStep(), 50);
        QCOMPARE(find<QSpinBox>("TempEspera")->value(), 250);
        QCOMPARE(find<QSpinBox>("SE_Tmp_Alinhar")->value(), 7000);
        QVERIFY(find<QCheckBox>("CB_Hab_Fot1")->isChecked());
        QVERIFY(!find<QCheckBox>("CB_Dragster")->isChecked());
        QCOMPARE(find<QCheckBox>("CB_Dragster")->text(), QStringLiteral("Modo Pró"));
        QVERIFY(find<QCheckBox>("CB_Ativa_F11_D")->isChecked());
        QVERIFY(find<QCheckBox>("CB_PlacarM_Soma")->isChecked());
        // The edit starts as a single space, not empty.
        QCOMPARE(find<QLineEdit>("Ed_BV3D")->text(), QStringLiteral(" "));
        // Every name from PartnerOptions::checkNames must exist in the window as some button; a
        // missing name is given as the failure message.
        for (const QString &name : PartnerOptions::checkNames())
            QVERIFY2(window->findChild<QAbstractButton *>(name), qPrintable(name));
    }

    void widgetsAndOptionsFollowEachOther()
    {
        // From widget to options: a click or a new value shows up in panel.options() at once.
        find<QCheckBox>("CB_Dragster")->click();
        QVERIFY(panel.options().CB_Dragster);
        find<QSpinBox>("SE_Cadencia")->setValue(450);
        QCOMPARE(panel.options().SE_Cadencia, 450);
        find<QLineEdit>("Ed_BT1E")->selectAll();
        QTest::keyClicks(find<QLineEdit>("Ed_BT1E"), "7");
        QCOMPARE(panel.editText("Ed_BT1E"), QStringLiteral("7"));
        // From options to widget: the panel's setters move the widgets as well.
        panel.setChecked("CB_Ativa_Contagem_Esq", true);
        QVERIFY(find<QCheckBox>("CB_Ativa_Contagem_Esq")->isChecked());
        panel.setEditText("Ed_BT1E", " ");
        QCOMPARE(find<QLineEdit>("Ed_BT1E")->text(), QStringLiteral(" "));
    }

    void labelsShowTheDisplayModel()
    {
        display.setText("Lb_Tmp_F4_E", "01,234");
        QCOMPARE(find<QLabel>("Lb_Tmp_F4_E")->text(), QStringLiteral("01,234"));
        display.setColor("Lb_Tmp_F4_E", QColor(255, 255, 0));
        // Colours reach a label as a stylesheet holding the lowercase hex name; Mem_Rasc_D takes
        // the colour as its background.
        QVERIFY(find<QLabel>("Lb_Tmp_F4_E")->styleSheet().contains("#ffff00"));
        display.setColor("Mem_Rasc_D", QColor(0, 255, 0));
        QVERIFY(find<QLabel>("Mem_Rasc_D")->styleSheet().contains("background:#00ff00"));
    }

    void toolbarButtonsAreForwarded()
    {
        // Each toolbar click gives exactly one emission of the matching view signal.
        QSignalSpy zerar(view, &PartnerPanelView::zerarClicked);
        QSignalSpy lerDados(view, &PartnerPanelView::lerDadosClicked);
        find<QToolButton>("SB_Zerar")->click();
        find<QToolButton>("btnLerDados")->click();
        QCOMPARE(zerar.size(), 1);
        QCOMPARE(lerDados.size(), 1);
    }
};

QTEST_MAIN(TestPartnerPanelView)
#include "tst_partnerpanelview.moc"
