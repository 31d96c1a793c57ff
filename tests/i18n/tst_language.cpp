/*
 * Builds the whole console and checks its interface language: the captions that each setting code
 * puts on labels, buttons, group boxes, menus and actions, Qt's own dialog buttons, and the window
 * title. Each test gets a new ConsoleApp over the same data module, with results cleared and
 * rolling start reset first. shown reads any target's visible text, so expected captions can be
 * compared list against list. The race tests connect a pseudo-terminal as the start controller,
 * drive the race into a state, switch language, and then check that live texts, the next command
 * sent and the saved status are unchanged.
 */
#include "app/AssembledConsole.h"
#include "i18n/CaptionTable.h"
#include "i18n/ui/CaptionApplier.h"
#include "support/FreePorts.h"
#include "support/PseudoTerminal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>


using L = QStringList;

namespace {
// The translated targets of the specified caption table, besides the window's title.
const L kTranslatedTargets{
    "lblChegada", "lbl100m", "lblPista", "lblReacao", "lbl60", "lbl50m", "lblJeep", "Label31", "Label33", "Label32",
    "Label35", "Label37", "Label36", "lblPilotoA", "lblCategA", "Label5", "Label17", "Label18", "Label20", "Label21",
    "Label22", "Label23", "Label24", "Label25", "Label26", "Label29", "Label3", "lblCategB", "lblPilotoB", "Label39",
    "btnNova", "btnCancelar", "btnSalvar", "btnTrocaPista", "btnAlinhar", "btnLargada", "btnLerDados", "SB_Zerar",
    "SB_Alinhar", "SB_Largar", "btnExportWeb", "ToolButton1", "btnMiniPlacar", "btnTicket", "lblWhatps", "Label10",
    "btnContagem", "Button22", "CB_Pista_Fechada", "CB_Dragster", "GroupBox13", "GroupBox16", "Label97", "Label100",
    "Label101", "Label102", "But_Env_Placar", "But_Apaga", "But_Brilho", "But_HoraTemp", "CB_Conta_Tempo",
    "CheckBox1", "CB_Pisca_Painel_Venc", "CB_Pisca_MM", "CB_Analiza_Recorde", "GroupBox36", "Label150", "Label298",
    "Label299", "Label294", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CB_Hab_Fot1", "CB_Hab_Fot3",
    "CB_Conta_Fot3", "CB_Usa_Bot_Largar", "CB_Modo_Listas", "GroupBox9", "Label38", "Label74", "Label158",
    "CB_Larg_Aut", "CB_Mostra_Larg_Aut", "CB_Mostra_Pl_PR", "CB_Mostra_Pl_Alternado", "CB_Simula_Pinheiro",
    "Cadastros1", "Veiculos1", "Categorias1", "MataMataClass1", "MataMata1", "Eventos1", "Campeonatos1",
    "Desclassificar1", "Organizador1", "Relatorios1", "Classificao1", "emposdoPiloto1", "ResultadodeTempos1",
    "PilotosportegoriaC1", "ImprimirCategorias1", "SepararPilotosporTempo1", "RankLargadas1", "temposJeep1",
    "odosResultados1", "Melhores1", "ClassificaoporVelocidade1", "Desclassificaes1", "ImagemTempoVeiculo1",
    "Records1", "ResumodoEvento1", "InformaesGerais1", "Pilotos1", "ImagemTempoVideos1", "Listas1", "Rodadas1",
    "SharkTank1", "Configuraes1", "Sobre1", "Manual1", "VerificarAtuliazao1", "Sobre2", "Limpar1", "TX", "RX", "HEX",
    "Decimal", "Traduzido", "FontedoDebug1"};
} // namespace

// The interface language on the assembled console: captions in three languages from the
// login's or the settings' choice, and never a change to what the race shows or does.
class TestLanguage : public QObject, AssembledConsole
{
    Q_OBJECT
    std::unique_ptr<PseudoTerminal> controller;

    // Valid only between init and cleanup, while a ConsoleApp exists.
    TfrmPrincipal &window() { return console->window(); }
    template <typename W = QWidget>
    W *w(const QString &name) { return window().findChild<W *>(name); }
    void click(const QString &name) { QTest::mouseClick(w<QAbstractButton>(name), Qt::LeftButton); }

    // The text a target shows: the window's title, a menu's title, a widget's or item's caption.
    QString shown(const QString &target)
    {
        // The window title has no widget of its own, so it is matched by its target name first.
        // Actions are not widgets and are tried last. "<no control>" marks a target with nothing
        // to show, and everyTargetIsCaptionedOrListed depends on that exact string.
        if (target == CaptionTable::windowTarget())
            return window().windowTitle();
        if (auto *menu = w<QMenu>(target))
            return menu->title();
        if (auto *label = w<QLabel>(target))
            return label->text();
        if (auto *button = w<QAbstractButton>(target))
            return button->text();
        if (auto *group = w<QGroupBox>(target))
            return group->title();
        if (auto *action = w<QAction>(target))
            return action->text();
        return QStringLiteral("<no control>");
    }
    // Every label's text: the live displays and the fixed captions alike.
    QHash<QString, QString> labelTexts()
    {
        QHash<QString, QString> texts;
        // Unnamed labels are skipped since they could not be told apart as keys; the hash is
        // compared before and after an activation.
        for (QLabel *label : window().findChildren<QLabel *>())
            if (!label->objectName().isEmpty())
                texts.insert(label->objectName(), label->text());
        return texts;
    }

    void connectController()
    {
        // The test holds the other end of a pseudo-terminal, whose port is chosen in the serial
        // combo and then opened with btnConetaCom; the console's tree link must then be open.
        controller = std::make_unique<PseudoTerminal>();
        QVERIFY(controller->isValid());
        window().serialCombo()->setCurrentText(controller->portName());
        click("btnConetaCom");
        QVERIFY(console->treeLink().isOpen());
        // Drains whatever the console sent on connecting, so later reads hold only the command of
        // the press under test.
        readController();
    }
    QString readController() { return QString::fromLatin1(controller->readAll()); }
    void fromController(const QByteArray &bytes) { QVERIFY(controller->write(bytes)); }
    void enterLaneA(const QString &number)
    {
        // Lane A gets category 10, then the plate typed in and confirmed with Enter, which enters
        // vehicle 101 from the seeded enrolment.
        console->driverEntry().picker().pick('A', 10);
        auto *box = w<QLineEdit>("edtPlacaA");
        box->setText(number);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Another window takes the focus, then the console has it again.
    void activateAgain()
    {
        // Focus goes to a throwaway window and back, so whatever the console does on activation
        // has run before the test reads the window.
        QWidget other;
        other.setWindowTitle(QStringLiteral("outra"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

private slots:
    void initTestCase()
    {
        // One championship, event 5 opened by the organizer, Portuguese as the stored language,
        // 100M and 201M as the split names, and vehicle 101 enrolled in D12 for event 5: the least
        // a race in lane A needs.
        QVERIFY(beginConsole("language"));
        REQUIRE_DB(*db);
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'COPA TESTE', 'N')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, LOCAL, COD_CAMPEONATO) VALUES (5, 'ETAPA 1', 'AUTODROMO', 1)");
        db->exec("INSERT INTO configuracao (EQUIPAMENTO, LADO_PISTA, S_50M, S_100M, IDIOMA) "
                 "VALUES ('E', 'E', '100M', '201M', 'PORT')");
        db->exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, DT_CONEX_SITE, COD_EVENTO_ABERTO) "
                 "VALUES (1, 'ORGANIZADOR', '2026-03-05', 5)");
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TXT_PAINEL, BAT_SEQ, MATA_MATA, "
                 "TEMPO_MINIMO) VALUES (10, 'D12', 'DIANTEIRA 12', 1, 'D12', 'S', 'N', 0)");
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO, VEICULO) VALUES "
                 "(1, '101', 1, 'JOAO DA SILVA', 'OPALA')");
        db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES (5, 10, 1, 'S')");
        openDataModule();
    }

    void init()
    {
        REQUIRE_DB(*db);
        // Tests change these between runs: the red light case saves a result and the rolling start
        // case sets LARG_LANCADA to 'S'; the query is refreshed so the data module sees the reset.
        db->exec("DELETE FROM resultados");
        db->exec("UPDATE campeonato SET LARG_LANCADA='N'");
        dm->qryCampeonato->refresh();
        // A new console per test, so no language, title or race state carries over from the test
        // before.
        console = std::make_unique<ConsoleApp>(*conn, *dm, dialogs, freeTcpPort());
    }

    void cleanup()
    {
        console.reset();
        controller.reset();
    }

    void cleanupTestCase()
    {
        endConsole();
    }

    // The specified rows, read back from the window's controls and menus.
    void captionsOfEachLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<L>("targets");
        QTest::addColumn<L>("texts");
        // The same fourteen targets are read in each language, and the texts are listed in the
        // same order as the targets.
        const L targets{"Label17", "Label39", "lblReacao", "lblChegada", "Label21", "Label10", "GroupBox9",
                        "CB_Pista_Fechada", "CB_Dragster", "Label298", "Cadastros1", "Relatorios1",
                        "Configuraes1", "VerificarAtuliazao1"};
        QTest::newRow("PORT") << "PORT" << targets
                              << L{"PISTA A (ESQUERDA)", "PISTA B (DIREITA)", "Reação", "SOMA", "BATERIA", "Mata-Mata",
                                   "Painel de Largada", "Pista Fechada", "Modo Pró", "Queima", "Cadastros",
                                   "Relatorios", "Configurações", "Verificar Atuliazação"};
        QTest::newRow("ESP") << "ESP" << targets
                             << L{"PISTA A (IZQUIERDA)", "PISTA B (DERECHA)", "Reacción", "SUMA", "SERIE",
                                  "Eliminación", "Panel de Salida", "Pista Cerrada", "Modo Pro", "Quema", "Registros",
                                  "Reportes", "Configuraciones", "Verificar Actualización"};
        QTest::newRow("EN") << "EN" << targets
                            << L{"LANE A (LEFT)", "LANE B (RIGHT)", "Reaction", "SUM", "HEAT", "Elimination",
                                 "Start Tree", "Track Closed", "Pro Mode", "Red Light", "Registrations", "Reports",
                                 "Settings", "Check Updates"};
        // The tool bar as an English-speaking operator reads it.
        const L toolBar{"btnNova", "btnCancelar", "btnSalvar", "btnTrocaPista", "btnAlinhar", "btnLargada",
                        "btnLerDados", "SB_Zerar", "SB_Alinhar", "SB_Largar", "btnExportWeb", "ToolButton1",
                        "btnMiniPlacar", "btnTicket"};
        // The strings must match exactly: "Finish (F4)" has a space and "Check(F5)" none, "Ticket
        // " keeps its trailing space, and Check(F5), Web and "Ticket " read the same in both
        // languages.
        QTest::newRow("EN tool bar") << "EN" << toolBar
                                     << L{"New", "Cancel", "Finish (F4)", "Invert", "Check(F5)", "Start",
                                          "Read Data(F5)", "Reset(F6)", "Align(F7)", "Start(F8)", "Web", "Close",
                                          "TV Scoreboard", "Ticket "};
        QTest::newRow("PORT tool bar") << "PORT" << toolBar
                                       << L{"Nova", "Cancelar", "Finalizar (F4)", "Inverter", "Check(F5)", "Largada",
                                            "Ler Dados(F5)", "Zerar(F6)", "Alinhar(F7)", "Largada(F8)", "Web",
                                            "Fechar", "Placar TV", "Ticket "};
    }
    void captionsOfEachLanguage()
    {
        QFETCH(QString, code);
        QFETCH(L, targets);
        QFETCH(L, texts);
        console->applyLanguage(code);
        L read;
        for (const QString &target : targets)
            read << shown(target);
        QCOMPARE(read, texts);
    }

    // Qt's own dialogs speak the chosen language too.
    void qtDialogsFollow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("ESP") << "ESP" << "Cancelar";
        QTest::newRow("EN") << "EN" << "Cancel";
        QTest::newRow("PORT") << "PORT" << "Cancelar";
    }
    void qtDialogsFollow()
    {
        QFETCH(QString, code);
        QFETCH(QString, cancel);
        console->applyLanguage(code);
        // The box is built after the language is applied, so its standard buttons take the
        // translated texts; the ampersand, the shortcut marker, is removed before comparing.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
        QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')),
                 code == "PORT" ? QStringLiteral("Não") : QStringLiteral("No"));
    }

    // The program's name is the title until an event is chosen; then the event's name stays.
    void titleUntilAnEventIsChosen()
    {
        console->applyLanguage(QStringLiteral("EN"));
        QCOMPARE(window().windowTitle(), QStringLiteral("ZAK & Kelvitron Timing System"));
        // Loading the race context replaces the program's name with the organizer's,
        // championship's and event's names, and a later language change leaves that title alone.
        console->loadRaceContext();
        const QString eventTitle = QStringLiteral("KELVITRON & ZAK | COPA TESTE - ETAPA 1");
        QCOMPARE(window().windowTitle(), eventTitle);
        console->applyLanguage(QStringLiteral("ESP"));
        QCOMPARE(window().windowTitle(), eventTitle);
    }

    // An empty, missing or unknown setting leaves every caption as it is.
    void noLanguageChangesNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << "";
        QTest::newRow("null") << QString();
        QTest::newRow("unknown") << "XX";
    }
    void noLanguageChangesNothing()
    {
        QFETCH(QString, code);
        console->loadRaceContext();
        // English is applied over a loaded race, so an ignored code must leave both the English
        // captions and the state's language as they are.
        console->applyLanguage(QStringLiteral("EN"));
        L before;
        for (const CaptionTable::Caption &row : CaptionTable::rows())
            before << shown(QString::fromLatin1(row.target));
        console->applyLanguage(code);
        L after;
        for (const CaptionTable::Caption &row : CaptionTable::rows())
            after << shown(QString::fromLatin1(row.target));
        QCOMPARE(after, before);
        QCOMPARE(console->state().language, Language::English);
    }

    // Each translated target is a row on a control of this console, a live display left out on
    // purpose, or listed as having no control here; the list stays true as the window grows.
    void everyTargetIsCaptionedOrListed()
    {
        // Each target falls into one of three cases: listed as having no control, so it must still
        // have none; a live display, which must have a control but no row; or an ordinary target,
        // which needs both a control and a row. Anything else is collected so that the failure
        // names all of them at once.
        const L without = CaptionTable::targetsWithoutControl();
        const L live = CaptionTable::liveTargetsLeftOut();
        L unaccounted;
        for (const QString &target : kTranslatedTargets) {
            const bool hasControl = shown(target) != QLatin1String("<no control>");
            if (without.contains(target))
                QVERIFY2(!hasControl, qPrintable(target + " has a control now: give it a row"));
            else if (live.contains(target))
                QVERIFY2(hasControl && !CaptionTable::find(target), qPrintable(target));
            else if (!hasControl || !CaptionTable::find(target))
                unaccounted << target;
        }
        QCOMPARE(unaccounted, L{});
        // Rows whose control is missing are exactly the listed ones that have given texts.
        QCOMPARE(CaptionApplier::missingTargets(window()), L{"Traduzido"});
        qInfo("targets with no control in this console: %s", qPrintable(without.join(QLatin1String(", "))));
    }

    // The configured split names and a rolling start's caption win over the table.
    void splitsAndRollingStartOutrankTheTable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rolling");
        QTest::addColumn<L>("texts"); // lbl60, lbl50m, lbl100m
        // The split labels show the configured S_50M and S_100M names in every language; only
        // lbl60 is translated, and with a rolling start it shows the rolling start caption
        // instead, e.g. "Vel. Inic" in Spanish.
        QTest::newRow("EN") << "EN" << "N" << L{"60 Feet", "100M", "201M"};
        QTest::newRow("ESP rolling") << "ESP" << "S" << L{"Vel. Inic", "100M", "201M"};
        QTest::newRow("PORT") << "PORT" << "N" << L{"60Pés", "100M", "201M"};
    }
    void splitsAndRollingStartOutrankTheTable()
    {
        QFETCH(QString, code);
        QFETCH(QString, rolling);
        QFETCH(L, texts);
        db->exec("UPDATE campeonato SET LARG_LANCADA='" + rolling + "'");
        dm->qryCampeonato->refresh();
        console->loadRaceContext();
        console->applyLanguage(code);
        window().show();
        // The race context is loaded after the flag changes, and the window is reactivated, so any
        // on-activation refresh has run before the labels are read.
        activateAgain();
        QCOMPARE((L{shown("lbl60"), shown("lbl50m"), shown("lbl100m")}), texts);
    }

    // A language chosen in the middle of a race changes captions only: after an activation no
    // live text changed, the next press sends the command the state calls for, and the save
    // stores the lane's real status.
    void aLanguageNeverTouchesTheRace_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("code");
        // Four situations in three languages make twelve rows, tagged like "staged EN".
        for (const char *situation : {"staged", "track closed", "countdown", "red light"})
            for (const char *code : {"PORT", "ESP", "EN"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(situation, code)))
                    << QString::fromLatin1(situation) << QString::fromLatin1(code);
    }
    void aLanguageNeverTouchesTheRace()
    {
        QFETCH(QString, situation);
        QFETCH(QString, code);
        // Every code in the data parses, so the optional always holds a language here.
        const Language language = *Languages::fromSetting(code);
        using CaptionTable::StateCaption;
        console->loadRaceContext();
        // The race is set up in Portuguese and the language is changed only once the situation is
        // reached.
        console->applyLanguage(QStringLiteral("PORT"));
        window().show();
        connectController();
        click("btnNova");
        enterLaneA(QStringLiteral("101"));
        // "Alinhar" from the controller stages the cars, "PistaFechadaON" closes the track,
        // btnContagem starts the countdown, and "QA\n" makes lane A show Queimou.
        if (situation == "staged")
            fromController("Alinhar");
        else if (situation == "track closed")
            fromController("PistaFechadaON");
        else if (situation == "countdown")
            click("btnContagem");
        else
            fromController("QA\n");
        // Each wait applies to one situation; the || lets the others pass at once. It holds the
        // test until the console has handled the controller's input.
        QTRY_VERIFY(situation != "red light" || w<QLabel>("lblStatusA")->text() == "Queimou");
        QTRY_VERIFY(situation != "staged" || console->state().staging == StagingStep::Abort);
        QTRY_VERIFY(situation != "track closed" || console->state().startAction == StartAction::Abort);
        // Drains pending output so the check after the press sees only that press's command.
        readController();

        console->applyLanguage(code); // as the settings window does
        // The texts are recorded after the language change, so only an activation's effect is
        // compared.
        const QHash<QString, QString> live = labelTexts();
        activateAgain();
        QCOMPARE(labelTexts(), live);

        if (situation == "staged") {
            // The button shows Abort in the new language yet still sends the stop command. Reads
            // may come back in pieces, so they are collected until stop@ appears.
            QCOMPARE(shown("btnAlinhar"), CaptionTable::text(StateCaption::Abort, language));
            click("btnAlinhar");
            QString sent;
            QTRY_VERIFY((sent += readController()).contains("stop@"));
        } else if (situation == "track closed") {
            QCOMPARE(shown("btnLargada"), CaptionTable::text(StateCaption::Abort, language));
            QVERIFY(w("btnLargada")->isEnabled());
            click("btnLargada");
            QString sent;
            QTRY_VERIFY2((sent += readController()).contains("stop@"), qPrintable(sent));
        } else if (situation == "countdown") {
            // Stopping the countdown returns the caption to its start form and the entry to 05:00.
            QCOMPARE(shown("btnContagem"), CaptionTable::text(StateCaption::CountdownStop, language));
            click("btnContagem");
            QCOMPARE(shown("btnContagem"), CaptionTable::text(StateCaption::CountdownStart, language));
            QCOMPARE(w<QLineEdit>("edtContagem")->text(), QStringLiteral("05:00"));
        } else {
            // The saved status stays the Portuguese Queimou whatever language the captions use.
            click("btnSalvar");
            QCOMPARE(db->scalar("SELECT STATUS FROM resultados WHERE COD_VEICULO=1").toString(),
                     QStringLiteral("Queimou"));
        }
    }

    void screenshot_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("size");
        for (const char *code : {"PORT", "ESP", "EN"}) {
            // Two screen sizes per language make six pictures, each named after its row's tag.
            QTest::newRow(qPrintable(QStringLiteral("console-%1-1366").arg(code))) << code << QSize(1366, 768);
            QTest::newRow(qPrintable(QStringLiteral("console-%1-1920").arg(code))) << code << QSize(1920, 1080);
        }
    }
    void screenshot()
    {
        QFETCH(QString, code);
        QFETCH(QSize, size);
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the console");
        console->loadRaceContext();
        console->applyLanguage(code);
        window().resize(size);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        // The file takes the data tag's name, e.g. console-EN-1366.png.
        QVERIFY(window().grab().save(dir + QStringLiteral("/%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
