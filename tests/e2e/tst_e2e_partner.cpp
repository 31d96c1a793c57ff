#include "ConsoleApp.h"
#include "DataModule.h"
#include "PartnerReplies.h"
#include "ProgramFolder.h"
#include "RaceConnection.h"
#include "RaceFormats.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The whole console against the partner controller simulator on a pseudo-terminal:
// connect (with its reset), align, start, and the polled times on both lanes.
class TestE2ePartner : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<ConsoleApp> console;
    QProcess sim;
    QStringList simLines;
    QTemporaryDir programDir;

    static quint16 freePort()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

    void click(const char *button)
    {
        auto *b = console->window().findChild<QAbstractButton *>(button);
        QVERIFY2(b && b->isVisible(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QString label(const char *name) { return console->window().findChild<QLabel *>(name)->text(); }

    int received(const QByteArray &payloadStart)
    {
        const QString prefix = "RX 1B 1B 1B " + QString::fromLatin1(payloadStart.toHex(' ').toUpper());
        return int(simLines.filter(QRegularExpression("^" + QRegularExpression::escape(prefix))).size());
    }

    // The last record of each code the simulator sent for a lane.
    QHash<char, PartnerReplies::Record> sentRecords(bool laneA)
    {
        QHash<char, PartnerReplies::Record> out;
        for (const QString &line : simLines) {
            if (!line.startsWith("TX "))
                continue;
            const QByteArray frame = QByteArray::fromHex(line.mid(3).toLatin1().replace(' ', ""));
            if (PartnerReplies::kind(frame) != PartnerReplies::Kind::Time)
                continue;
            const auto t = PartnerReplies::time(frame);
            if (const auto &r = laneA ? t.a : t.b)
                out.insert(r->code, *r);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        ProgramFolder::setPath(programDir.path());
        RaceFormats::setDecimalSeparator(QLatin1Char(','));
        db = std::make_unique<TestDatabase>("e2epartner");
        REQUIRE_DB(*db);
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'COPA TESTE', 'N')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, LOCAL, COD_CAMPEONATO) VALUES (5, 'ETAPA 1', 'AUTODROMO', 1)");
        db->exec("INSERT INTO configuracao (EQUIPAMENTO) VALUES ('P')");
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        dm = std::make_unique<TDM>(*conn, dialogs);
        dm->qryConfiguracao->open();
        dm->qryEvento->setParam("codigo", 5);
        dm->qryCampeonato->setParam("codigo", 1);
        dm->qryCampeonato->open();
        console = std::make_unique<ConsoleApp>(*conn, *dm, dialogs, freePort());
        console->loadRaceContext();
        console->window().show();

        connect(&sim, &QProcess::readyReadStandardOutput, this, [this] {
            while (sim.canReadLine())
                simLines << QString::fromLatin1(sim.readLine()).trimmed();
        });
        sim.start(QStringLiteral(PARTNER_SIM_PATH), {"--seed", "7"});
        QVERIFY(sim.waitForStarted());
        QTRY_VERIFY(!simLines.isEmpty());
        QVERIFY(simLines.first().startsWith("PTY "));
    }

    void cleanupTestCase()
    {
        if (console)
            console->partner().commands().TmrLer().stop();
        if (sim.state() != QProcess::NotRunning) {
            sim.terminate();
            if (!sim.waitForFinished(3000))
                sim.kill();
        }
        console.reset();
        dm.reset();
        conn.reset();
        db.reset();
        RaceFormats::resetDecimalSeparator();
    }

    void connectingSendsTheReset()
    {
        QCOMPARE(label("lblEquip"), QStringLiteral("KELVITRON"));
        QVERIFY(!console->window().findChild<QWidget *>("btnAlinhar")->isVisible());
        console->window().serialCombo()->setCurrentText(simLines.first().mid(4));
        click("btnConetaCom");
        QVERIFY2(console->partner().link().PortaConectada, qPrintable(console->window().statusPanel(0)));
        QCOMPARE(received(QByteArray::fromHex("227821")), 1);
        QCOMPARE(console->window().statusPanel(0), QStringLiteral("Zerar(F6)=OK"));
        QCOMPARE(console->window().findChild<QPushButton *>("btnConetaCom")->text(), QStringLiteral("ON"));
        QVERIFY(console->window().findChild<QWidget *>("btnNova")->isEnabled());
        QVERIFY(console->partner().commands().TmrLer().isActive());
    }

    void alignSendsTheLedFramesAndPollsTheStaging()
    {
        click("SB_Alinhar");
        QCOMPARE(received(QByteArray::fromHex("227824")), 1);
        QCOMPARE(received(QByteArray::fromHex("227827")), 2);
        QVERIFY(console->partner().panel().isChecked("CB_Ativa_Contagem_Esq"));
        // The simulator stages both lanes over its first polls.
        QTRY_VERIFY_WITH_TIMEOUT(console->display().isVisible("imgStageB"), 5000);
        QVERIFY(console->display().isVisible("imgPreStageA"));
        QVERIFY(received(QByteArray::fromHex("227829C083FF")) >= 4);
    }

    void startAndPollingFillBothLanes()
    {
        click("SB_Largar");
        QCOMPARE(console->window().statusPanel(0).left(12), QStringLiteral("Largada(F8)="));
        QCOMPARE(received(QByteArray::fromHex("227825")), 1);
        QTRY_VERIFY_WITH_TIMEOUT(label("Soma_Dir") != "00,000" && label("Soma_Esq") != "00,000", 10000);
        for (const bool laneA : {true, false}) {
            const auto records = sentRecords(laneA);
            QVERIFY(records.contains(PartnerReplies::Record::Finish));
            const LaneState &lane = laneA ? console->state().laneA : console->state().laneB;
            const QString L = laneA ? "A" : "B";
            const double reaction = RaceFormats::parseValue(records.value('!').time);
            const double track = RaceFormats::parseValue(records.value('&').time);
            QCOMPARE(lane.Reacao, records.value('!').redLightSign ? -reaction : reaction);
            QCOMPARE(lane.Pes60, RaceFormats::parseValue(records.value('"').time));
            QCOMPARE(lane.Pista, track);
            QCOMPARE(label(qPrintable("lblR" + L)), RaceFormats::formatTime(lane.Reacao));
            QCOMPARE(label(qPrintable("lblPista" + L)), RaceFormats::formatTime(track));
            QCOMPARE(label(qPrintable("lblF" + L)), RaceFormats::formatTime(track + lane.Reacao));
            QCOMPARE(label(qPrintable("lblV" + L)),
                     RaceFormats::formatSpeed(RaceFormats::parseValue(records.value('&').speed)));
            QCOMPARE(lane.Total, track + lane.Reacao);
        }
        QCOMPARE(console->window().statusPanel(0), QStringLiteral("Tempos Placar=OK"));
    }

    void readDataFetchesBothLanes()
    {
        click("btnLerDados");
        QCOMPARE(console->window().statusPanel(0), QStringLiteral("Final Direita=OK"));
        QVERIFY(received(QByteArray::fromHex("22782D")) >= 1);
        QVERIFY(received(QByteArray::fromHex("227830")) >= 1);
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(label("Lb_Tmp_F11_D"), sentRecords(false).value('&').time);
    }
};

QTEST_MAIN(TestE2ePartner)
#include "tst_e2e_partner.moc"
