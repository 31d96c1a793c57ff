/*
 * Drives PartnerCommands through PartnerFixture. Its port records every payload and answers each
 * command frame with an acknowledgement on the next event-loop turn, while the virtual clock
 * records each pause instead of sleeping. Tests press the reset, align and start buttons, send the
 * LED frame and fire the poll timer. They then check the payloads sent, the link's busy and error
 * flags, the panel boxes, and the display texts and colours.
 */
#include "io/SerialLink.h"
#include "partner/PartnerCommandFrame.h"
#include "partner/PartnerConnector.h"
#include "partner/PartnerLedFrame.h"
#include "PartnerFixture.h"

#include <QtTest>

using Command = PartnerCommandFrame::Command;

class TestPartnerCommands : public QObject
{
    Q_OBJECT
private slots:
    // pollingAfter is the expected state of the two counting boxes, and its negation is their
    // state before the click, so each row proves the command sets them rather than leaving them as
    // they were.
    void commandIsAcknowledged_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<bool>("pollingAfter");
        QTest::newRow("reset") << int(Command::Reset) << "Zerar(F6)=OK" << false;
        QTest::newRow("align") << int(Command::Align) << "Alinhar(F7)=OK" << true;
        QTest::newRow("start") << int(Command::Start) << "Largada(F8)=OK" << true;
    }
    void commandIsAcknowledged()
    {
        QFETCH(int, command);
        QFETCH(QString, ok);
        QFETCH(bool, pollingAfter);
        PartnerFixture f;
        f.panel.setChecked("CB_Ativa_Contagem_Esq", !pollingAfter);
        // The line is marked busy beforehand, yet the command still goes out and leaves the line
        // free.
        f.link.LinhaOcupada = true;
        const Command c = Command(command);
        c == Command::Reset ? f.commands.SB_ZerarClick()
                            : c == Command::Align ? f.commands.SB_AlinharClick() : f.commands.SB_LargarClick();
        QCOMPARE(f.port.payloads.first(), PartnerCommandFrame::command(c, PartnerOptions()));
        QCOMPARE(f.status(), ok);
        QVERIFY(!f.link.ErroLeitura);
        QVERIFY(!f.link.LinhaOcupada);
        QCOMPARE(f.panel.isChecked("CB_Ativa_Contagem_Esq"), pollingAfter);
        QCOMPARE(f.panel.isChecked("CB_Ativa_Contagem_Dir"), pollingAfter);
        QVERIFY(f.commands.TmrLer().isActive());
        QCOMPARE(f.text("Lb_Tmp_F11_E"), QStringLiteral("00,000"));
        QCOMPARE(f.text("Lb_Tmp_F9_D"), QStringLiteral("000"));
        QCOMPARE(f.text("LB_Queim_D"), QStringLiteral("_"));
        QCOMPARE(f.text("Lb_Lado_Venc_E"), QStringLiteral(" "));
        QCOMPARE(f.display.color("LAmr_2D"), PartnerColors::silver);
        // Only the align runs the context's clear-data callback, which the fixture counts in
        // limpaDadosRuns.
        QCOMPARE(f.limpaDadosRuns, c == Command::Align ? 1 : 0);
        // Every later poll carries "a command was sent".
        QCOMPARE(quint8(PartnerCommandFrame::poll(f.panel.options()).at(3)), quint8(0xC0));
    }

    void unansweredCommandStillFollowsUp()
    {
        PartnerFixture f;
        // With no answer function the port stays silent, so the command has to run out its wait.
        f.port.answer = nullptr;
        f.commands.SB_LargarClick();
        QCOMPARE(f.status(), QStringLiteral("Largada(F8)=Erro"));
        QVERIFY(f.link.ErroLeitura);
        QVERIFY(f.panel.isChecked("CB_Ativa_Contagem_Esq"));
        // The wait pauses 1 ms per step on the virtual clock, so at least 249 such pauses show it
        // waited out the time-out instead of giving up at once.
        QVERIFY(f.clock.pauses().count(1) >= 249); // TempEspera
    }

    void notConnectedSendsNothing()
    {
        PartnerFixture f;
        f.link.PortaConectada = false;
        f.commands.SB_AlinharClick();
        QVERIFY(f.port.frames.isEmpty());
        QCOMPARE(f.status(), QStringLiteral("??"));
        QCOMPARE(f.text("Soma_Esq"), QStringLiteral("00,000"));
        QVERIFY(f.panel.isChecked("CB_Ativa_Contagem_Dir"));
        QVERIFY(f.commands.TmrLer().isActive());
    }

    void startPollsOnlyAfterThreeCadences()
    {
        PartnerFixture f;
        // A cadence of 400 makes the expected pause 3 x 400 = 1200.
        f.panel.setValue("SE_Cadencia", 400);
        bool onBeforeWait = true;
        // At the moment the left counting box turns on, records whether the last pause was
        // anything but 1200. The flag must end false, meaning the box came on only after the wait.
        // If the box never turns on, the flag stays true and the test fails.
        QObject::connect(&f.panel, &PartnerPanel::checkedChanged, [&](const QString &name, bool on) {
            if (name == "CB_Ativa_Contagem_Esq" && on)
                onBeforeWait = f.clock.pauses().isEmpty() || f.clock.pauses().last() != 1200;
        });
        f.commands.SB_LargarClick();
        QCOMPARE(f.clock.pauses().last(), 1200);
        QVERIFY(!onBeforeWait);
    }

    void startResetsTheTvFigures()
    {
        PartnerFixture f;
        // With the TV display switched on, the start pushes zeroed figures to it: times become
        // 0.000 and speeds 000.
        f.state.tvOn = true;
        f.tv.setText("lblTempoA", "6.250");
        f.tv.setText("lblvelB", "187,0");
        f.commands.SB_LargarClick();
        QCOMPARE(f.tv.last.value("lblTempoA"), QString("0.000"));
        QCOMPARE(f.tv.last.value("lblTempoB"), QString("0.000"));
        QCOMPARE(f.tv.last.value("lblvelA"), QString("000"));
        QCOMPARE(f.tv.last.value("lblvelB"), QString("000"));
    }

    void alignSendsTheLedFrameTwice_data()
    {
        QTest::addColumn<bool>("winnerBlink");
        QTest::addColumn<int>("flags");
        QTest::newRow("plain") << false << 0xC0;
        QTest::newRow("winner blink") << true << 0xE0;
    }
    void alignSendsTheLedFrameTwice()
    {
        QFETCH(bool, winnerBlink);
        QFETCH(int, flags);
        PartnerFixture f;
        // A reset first blanks the LED edits, so the lane A digits at bytes 5 to 13 are nine
        // spaces.
        f.commands.SB_ZerarClick();
        f.panel.setChecked("CB_Pista_Fechada", true);
        f.panel.setChecked("CB_RET", true);
        f.panel.setChecked("CB_Pisca_Painel_Venc", winnerBlink);
        // Clearing the recordings leaves only what the align itself sends: its command, then the
        // LED frame twice.
        f.port.payloads.clear();
        f.clock.clearPauses();
        f.commands.SB_AlinharClick();
        QCOMPARE(f.port.payloads.size(), 3);
        QCOMPARE(f.port.payloads.at(1), f.port.payloads.at(2));
        const QByteArray led = f.port.payloads.at(1);
        QCOMPARE(led.size(), 32);
        QCOMPARE(led.mid(5, 9), QByteArray(9, ' '));
        // Byte 25 is 0xC0, or 0xE0 with winner blink. The track-closed and RET boxes checked above
        // do not change it, and the align unchecks track closed.
        QCOMPARE(quint8(led.at(25)), quint8(flags));
        QVERIFY(!f.link.LinhaOcupada);
        QVERIFY(f.link.UltimaResposta().isEmpty());
        QVERIFY(f.display.isVisible("spVEA") && f.display.isVisible("spVEB"));
        QCOMPARE(f.display.color("spE_BI"), PartnerColors::green);
        QVERIFY(!f.panel.isChecked("CB_Pista_Fechada"));
    }

    void resetBlanksTheLedEdits()
    {
        PartnerFixture f;
        f.panel.setEditText("Ed_BT1E", "7");
        f.panel.setEditText("Ed_BV3D", "");
        f.panel.setChecked("CB_RDV", true);
        f.commands.SB_ZerarClick();
        // Every LED edit becomes a single space, including one that held a digit and one that was
        // empty.
        for (const QString &edit : PartnerOptions::editNames())
            QCOMPARE(f.panel.editText(edit), QStringLiteral(" "));
        QVERIFY(!f.panel.isChecked("CB_RDV"));
        QCOMPARE(f.display.color("MEd_Tempo_LE"), PartnerColors::yellow);
    }

    void acknowledgementStatusByte_data()
    {
        QTest::addColumn<char>("status");
        QTest::addColumn<bool>("yellow");
        // Bits 0x20 and 0x40 each turn CB_Larg_D yellow. 0x9F is 1001 1111 and has both bits
        // clear, so the low five bits alone do not.
        QTest::newRow("plain") << '\x80' << false;
        QTest::newRow("0x20") << '\xA0' << true;
        QTest::newRow("0x40") << '\xC0' << true;
        QTest::newRow("other bits") << '\x9F' << false;
    }
    void acknowledgementStatusByte()
    {
        QFETCH(char, status);
        QFETCH(bool, yellow);
        PartnerFixture f;
        f.ackStatus = status;
        f.commands.SB_ZerarClick();
        QCOMPARE(f.display.color("CB_Larg_D") == PartnerColors::yellow, yellow);
    }

    void ledFrameSpacesOutABusyLine()
    {
        PartnerFixture f;
        // On a busy line the LED frame waits 150 ms, sends once and frees the line; once
        // disconnected, a second call sends nothing.
        f.link.LinhaOcupada = true;
        f.commands.Env_Placar('#');
        QCOMPARE(f.clock.pauses().first(), 150);
        QCOMPARE(f.port.payloads.size(), 1);
        QVERIFY(!f.link.LinhaOcupada);
        f.link.PortaConectada = false;
        f.commands.Env_Placar('#');
        QCOMPARE(f.port.payloads.size(), 1);
    }

    void timerPollsOnlyWhenSwitchedOn_data()
    {
        QTest::addColumn<bool>("lerE");
        QTest::addColumn<bool>("lerD");
        QTest::addColumn<int>("polls");
        // Either counting box on sends one poll per tick and both off send none. In every row the
        // tick still clears the photocell label, repaints spE_BJ and keeps the timer running.
        QTest::newRow("off") << false << false << 0;
        QTest::newRow("Ler E") << true << false << 1;
        QTest::newRow("Ler D") << false << true << 1;
    }
    void timerPollsOnlyWhenSwitchedOn()
    {
        QFETCH(bool, lerE);
        QFETCH(bool, lerD);
        QFETCH(int, polls);
        PartnerFixture f;
        f.panel.setChecked("CB_Ativa_Contagem_Esq", lerE);
        f.panel.setChecked("CB_Ativa_Contagem_Dir", lerD);
        f.display.setText("LB_Fot_E", "9");
        f.commands.TmrLerTimer();
        QCOMPARE(f.port.payloads.size(), polls);
        QCOMPARE(f.text("LB_Fot_E"), QString());
        QCOMPARE(f.display.color("spE_BJ"), PartnerColors::brightGreen);
        QVERIFY(f.commands.TmrLer().isActive());
    }

    void connectWithoutAPort_data()
    {
        QTest::addColumn<QString>("portText");
        // A placeholder entry, WiFi and an empty name all leave the serial link closed. The user
        // is told to choose a port, and the link is marked disconnected although the fixture had
        // it connected.
        QTest::newRow("nothing chosen") << "> Selecione <";
        QTest::newRow("WiFi") << "WiFi";
        QTest::newRow("empty") << "";
    }
    void connectWithoutAPort()
    {
        QFETCH(QString, portText);
        PartnerFixture f;
        f.link.PortaConectada = true;
        SerialLink serial("Modem_Ser");
        PartnerConnector connector(serial, f.context, f.commands);
        connector.connectPort(portText);
        QCOMPARE(f.dialogs.texts(), QStringList{"Selecione a porta de Comunicação !"});
        QVERIFY(!serial.isOpen());
        QVERIFY(!f.link.PortaConectada);
        QVERIFY(f.port.frames.isEmpty());
    }

    void failedPollLeavesTheTimerStopped()
    {
        PartnerFixture f;
        QStringList errors;
        // Errors are collected instead of reported, so the test can count them.
        f.commands.reportError = [&](const QString &e) { errors << e; };
        f.panel.setChecked("CB_Ativa_Contagem_Esq", true);
        // The poll reply is a time reply whose handling reports an error. The timer runs for real
        // here, and QTRY spins the event loop for up to 3 s until that error arrives.
        f.pollReply = QByteArray("\x22x\x27%\x22+0x234000", 15);
        f.commands.TmrLer().start();
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 3000);
        // After the failed poll the timer is left stopped rather than restarted.
        QVERIFY(!f.commands.TmrLer().isActive());
    }

    // Only an acknowledgement (22 06) ends a command's wait; any other reply is ignored until
    // the time-out.
    void commandWaitsForItsAcknowledgement_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status");
        QTest::newRow("acknowledgement") << QByteArray("\x22\x06\x80", 3) << "Largada(F8)=OK";
        QTest::newRow("time reply") << QByteArray("\x22x\x27%", 4) << "Largada(F8)=Erro";
        QTest::newRow("status reply") << QByteArray("\x22x \x80", 4) << "Largada(F8)=Erro";
        QTest::newRow("manual read reply") << QByteArray("\x22x-00,150", 9) << "Largada(F8)=Erro";
    }
    void commandWaitsForItsAcknowledgement()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, status);
        PartnerFixture f;
        // Every frame sent gets the row's reply, whatever its type; only the acknowledgement row
        // ends in OK.
        f.port.answer = [&](const QByteArray &) { return frameOf(reply); };
        f.commands.SB_LargarClick();
        QCOMPARE(f.status(), status);
        // ErroLeitura is set exactly when the status ends in Erro.
        QCOMPARE(f.link.ErroLeitura, status.endsWith("Erro"));
    }
};

QTEST_MAIN(TestPartnerCommands)
#include "tst_partnercommands.moc"
