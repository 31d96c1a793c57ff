/*
 * Runs one pairing by driving the console's own window: it finds buttons and line edits by object
 * name and pumps the message loop while the simulator process plays the tree controller. run()
 * goes through these steps in order: equipment check, car choice, simulator connection, pairing,
 * race, screenshot, save and stored-row check. Any failed step throws, and run() turns that into
 * exit status 1 followed by the run log's last lines. Two pieces of state are shared by every
 * step: m_error, filled from the error handler's status messages, and m_messagesBefore, the count
 * of dialogs already accepted. click, waitFor and failOnOperatorMessages check both, so a reported
 * error or an unexpected message box stops the run at the next step.
 */
#include "app/DemoRun.h"

#include "app/ConsoleApp.h"
#include "app/DemoDialogs.h"
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/RaceConnection.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QThread>

#include <cstdio>

DemoRun::DemoRun(ConsoleApp &console, RaceConnection &connection, const DemoDialogs &dialogs)
    : m_console(console), m_connection(connection), m_dialogs(dialogs)
{
    // Keeps the latest status message. Once it is set, every later click, wait or message check
    // throws with it, so the rest of the run fails.
    m_errorWatch = QObject::connect(&console.errors(), &ErrorHandler::statusMessage, &console,
                                    [this](const QString &m) { m_error = m; });
}

// The lambda captures this, so the connection is dropped here. Otherwise a later status message
// would write into a destroyed object.
DemoRun::~DemoRun() { QObject::disconnect(m_errorWatch); }

void DemoRun::say(const QString &line) const
{
    if (!m_narrated)
        return;
    std::printf("demo: %s\n", qPrintable(line));
    std::fflush(stdout);
}

UnattendedLogin DemoRun::login()
{
    // An empty environment value counts as unset, so a variable set to "" still gets the fallback.
    const auto setting = [](const char *name, const char *fallback) {
        const QString v = qEnvironmentVariable(name);
        return v.isEmpty() ? QString::fromLatin1(fallback) : v;
    };
    return {setting("RACE_DEMO_USER", "OPERADOR"), setting("RACE_DEMO_PASSWORD", "12345")};
}

int DemoRun::run()
{
    try {
        // Message boxes shown before the run began are not held against it.
        m_messagesBefore = m_dialogs.shown().size();
        checkEquipment();
        const QList<Car> cars = chooseCars();
        connectSimulator(m_simulator.start());
        enterPairing(cars);
        race();
        const QString shot = ProgramFolder::path() + QLatin1Char('/') + screenshotName();
        if (!m_console.window().grab().save(shot))
            throw RaceError(QStringLiteral("could not write the screenshot ") + shot);
        say(QStringLiteral("screenshot: ") + shot);
        // Read before the save, so printRows shows only rows that this save writes, with CODIGO
        // greater than this value.
        const int lastRow = lastResultRow();
        save();
        printRows(cars, lastRow);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "demo: FAILED: %s\n", e.what());
        // The controller's last lines usually tell why.
        for (const QString &line : m_console.runLog().lines().mid(qMax(0, m_console.runLog().lines().size() - 8)))
            std::fprintf(stderr, "demo:   run log: %s\n", qPrintable(line));
        return 1;
    }
    say(QStringLiteral("passed"));
    return 0;
}

void DemoRun::connectSimulator(const QString &port)
{
    say(QStringLiteral("tree controller simulator on ") + port);
    m_console.window().serialCombo()->setCurrentText(port);
    click("btnConetaCom");
    // click has already passed, so the button was enabled. If the link still did not open, the
    // first status panel field gives the reason.
    if (!m_console.treeLink().isOpen())
        throw RaceError(QStringLiteral("the console did not open ") + port + QStringLiteral(": ")
                        + m_console.window().statusPanel(0));
    // The sensor check that follows the connection enables staging.
    waitFor([this] { return m_console.window().findChild<QWidget *>("btnAlinhar")->isEnabled(); }, 15,
            QStringLiteral("the controller's sensor check"));
}

void DemoRun::checkEquipment() const
{
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT EQUIPAMENTO FROM configuracao"));
    // With no configuration row the value is empty and the check passes; only 'P' is refused.
    const QString equipment = q.next() ? q.value(0).toString() : QString();
    if (equipment == QLatin1String("P"))
        throw RaceError(QStringLiteral("the self-test drives the tree controller, but this station's equipment is "
                                       "the partner controller (configuracao.EQUIPAMENTO = 'P')"));
}

QList<DemoRun::Car> DemoRun::chooseCars() const
{
    // Two cars of one regular category, each inscribed in no other, so the random category
    // mode takes them by number alone; a category without a minimum time comes first.
    QSqlQuery q = m_connection.exec(
        QStringLiteral("SELECT v.PLACA, v.CODIGO, i.COD_CATEGORIA FROM inscricao i "
                       "JOIN veiculo v ON v.CODIGO = i.COD_VEICULO JOIN categoria c ON c.CODIGO = i.COD_CATEGORIA "
                       "WHERE i.COD_EVENTO = :evento AND i.VALIDO = 'S' AND c.LISTA = 'N' AND c.MATA_MATA = 'N' "
                       "AND c.TREINO = 'N' AND c.SHARKTANK = 'N' AND c.NA_MOSCA = 'N' "
                       "AND (SELECT COUNT(*) FROM inscricao o JOIN categoria oc ON oc.CODIGO = o.COD_CATEGORIA "
                       "     WHERE o.COD_EVENTO = i.COD_EVENTO AND o.COD_VEICULO = i.COD_VEICULO AND o.VALIDO = 'S' "
                       "     AND oc.LISTA = 'N' AND oc.MATA_MATA = 'N' AND oc.TREINO = 'N' AND oc.SHARKTANK = 'N') = 1 "
                       "ORDER BY c.TEMPO_MINIMO IS NOT NULL, c.ORDEM_LARGADA, c.CODIGO, v.CODIGO"),
        {{QStringLiteral("evento"), m_console.state().codEvento}});
    // The rows come ordered by category, and a row from a different category restarts the list.
    // Example: rows (X, cat 3), (Y, cat 5), (Z, cat 5) give [X], then [Y] after the reset, then
    // [Y, Z], and the loop stops at two.
    QList<Car> cars;
    int category = 0;
    while (q.next() && cars.size() < 2) {
        if (cars.isEmpty() || q.value(2).toInt() != category) {
            cars = {};
            category = q.value(2).toInt();
        }
        cars.append({q.value(0).toString(), q.value(1).toInt()});
    }
    if (cars.size() < 2)
        throw RaceError(QStringLiteral("the open event has no two cars of one regular category to race"));
    return cars;
}

void DemoRun::enterPairing(const QList<Car> &cars)
{
    // Random category mode lets the plate alone decide the category, which is why chooseCars keeps
    // only cars with a single regular inscription.
    m_console.driverEntry().setCatAleatoria(true);
    // If the button is missing, click throws "not available". If it is disabled, a pairing is
    // already open (a save opens one) and the click is skipped.
    if (auto *next = m_console.window().findChild<QWidget *>(QStringLiteral("btnNova")); !next || next->isEnabled())
        click("btnNova");
    enterPlate("edtPlacaA", cars[0].plate);
    enterPlate("edtPlacaB", cars[1].plate);
    failOnOperatorMessages();
    const ConsoleState &st = m_console.state();
    // Comparing the lanes' vehicle codes with the chosen cars proves that each plate resolved to
    // the intended car.
    if (st.laneA.CodVeiculo != cars[0].vehicle || st.laneB.CodVeiculo != cars[1].vehicle)
        throw RaceError(QStringLiteral("the cars %1 and %2 did not reach the lanes").arg(cars[0].plate, cars[1].plate));
    say(QStringLiteral("pairing: %1 (lane A) against %2 (lane B)").arg(cars[0].plate, cars[1].plate));
}

void DemoRun::race()
{
    // The staging button's caption tracks the phase. The first click checks the sensors and waits
    // for "Alinhar", the second stages the cars and waits for "Abortar", then the start button
    // races. The waits are 15, 15 and 60 seconds.
    auto caption = [this] { return m_console.window().findChild<QAbstractButton *>("btnAlinhar")->text(); };
    click("btnAlinhar"); // "Check"
    waitFor([&] { return caption() == QLatin1String("Alinhar"); }, 15, QStringLiteral("the clear sensors"));
    click("btnAlinhar");
    waitFor([&] { return caption() == QLatin1String("Abortar"); }, 15, QStringLiteral("the staged cars"));
    click("btnLargada");
    // "fim" ends the race and gives the staging button its "Alinhar" back.
    waitFor([&] { return caption() == QLatin1String("Alinhar"); }, 60, QStringLiteral("end of the race (\"fim\")"));
    // The last totals come with the end of the race; let their handling finish.
    QCoreApplication::processEvents();
    failOnOperatorMessages();
    const ConsoleState &st = m_console.state();
    // Totals are printed with three decimals, e.g. 6.2 shows as 6.200.
    say(QStringLiteral("race: lane A total %1, lane B total %2").arg(st.laneA.Total, 0, 'f', 3).arg(st.laneB.Total, 0, 'f', 3));
}

void DemoRun::save()
{
    click("btnSalvar");
    failOnOperatorMessages();
    const QString status = m_console.window().statusPanel(0);
    // Anything other than a status ending in ": Salvou", including an empty panel, fails the save.
    if (!status.endsWith(QLatin1String(": Salvou")))
        throw RaceError(QStringLiteral("the save did not complete: ") + status);
    say(status);
}

int DemoRun::lastResultRow() const
{
    // COALESCE returns 0 on an empty table, so every row the save writes counts as new.
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) FROM resultados"));
    return q.next() ? q.value(0).toInt() : 0;
}

void DemoRun::printRows(const QList<Car> &cars, int after) const
{
    // Every row the save wrote: both runs and any copies (shark tank).
    QSqlQuery q = m_connection.exec(
        QStringLiteral("SELECT r.CODIGO, c.SIGLA, v.PLACA, v.PILOTO, r.LADO_PISTA, r.STATUS, r.REACAO, r.TPISTA, "
                       "r.TFINAL, r.VEL_FINAL, r.RACE, r.COD_VEICULO FROM resultados r "
                       "JOIN veiculo v ON v.CODIGO = r.COD_VEICULO JOIN categoria c ON c.CODIGO = r.COD_CATEGORIA "
                       "WHERE r.CODIGO > :after AND r.COD_EVENTO = :evento ORDER BY r.CODIGO"),
        {{QStringLiteral("after"), after}, {QStringLiteral("evento"), m_console.state().codEvento}});
    say(QStringLiteral("stored rows (resultados):"));
    // The query selects 12 columns and the last is the vehicle code, so 11 are printed and the
    // code is kept only for the check below.
    const int shown = q.record().count() - 1; // the vehicle code is only for the check
    QStringList header;
    for (int c = 0; c < shown; ++c)
        header << q.record().fieldName(c);
    std::printf("  %s\n", qPrintable(header.join(QLatin1String(" | "))));
    QSet<int> vehicles;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < shown; ++c)
            cells << (q.isNull(c) ? QString() : q.value(c).toString());
        std::printf("  %s\n", qPrintable(cells.join(QLatin1String(" | "))));
        vehicles.insert(q.value(shown).toInt());
    }
    std::fflush(stdout);
    // Every chosen car needs at least one new row in this event. Extra copies do not matter.
    for (const Car &car : cars)
        if (!vehicles.contains(car.vehicle))
            throw RaceError(QStringLiteral("no stored run of car ") + car.plate);
}

void DemoRun::click(const char *button)
{
    auto *b = m_console.window().findChild<QAbstractButton *>(QLatin1String(button));
    // A disabled button is treated like a missing one, so the test never clicks something the
    // operator could not.
    if (!b || !b->isEnabled())
        throw RaceError(QStringLiteral("the button %1 is not available").arg(QLatin1String(button)));
    b->click();
    // An error reported while the click's handling ran fails the click itself.
    if (!m_error.isEmpty())
        throw RaceError(m_error);
}

void DemoRun::enterPlate(const char *box, const QString &plate)
{
    auto *edit = m_console.window().findChild<QLineEdit *>(QLatin1String(box));
    if (!edit || !edit->isEnabled())
        throw RaceError(QStringLiteral("the box %1 is not available").arg(QLatin1String(box)));
    // The text is set and then Return is pressed and released on the edit, so the edit's own
    // Return handling processes the plate as if an operator had typed it. sendEvent delivers the
    // events synchronously.
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(plate);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &release);
}

void DemoRun::waitFor(const std::function<bool()> &done, int seconds, const QString &what)
{
    // seconds becomes milliseconds: 15 gives a 15000 ms deadline.
    const QDeadlineTimer deadline(seconds * 1000);
    while (!done()) {
        // A reported error is checked before the deadline, so it wins over a timeout.
        if (!m_error.isEmpty())
            throw RaceError(m_error);
        if (deadline.hasExpired())
            throw RaceError(QStringLiteral("no %1 within %2 s").arg(what).arg(seconds));
        // Handles pending events for up to 50 ms, then sleeps 10 ms before testing done() again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Moves the baseline, so messages shown until now no longer fail later steps.
void DemoRun::acceptMessagesSoFar() { m_messagesBefore = m_dialogs.shown().size(); }

void DemoRun::failOnOperatorMessages() const
{
    if (!m_error.isEmpty())
        throw RaceError(m_error);
    // Only messages after the baseline are listed, joined by "; ".
    if (m_dialogs.shown().size() > m_messagesBefore)
        throw RaceError(QStringLiteral("the console said: ") + m_dialogs.shown().mid(m_messagesBefore).join(QLatin1String("; ")));
}
