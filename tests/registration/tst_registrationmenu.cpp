/*
 * Tests that the console window's menu actions and a lane's registry tool button open the
 * registration windows as modal dialogs, and that data changed in those windows reaches the
 * console and the data module. Before each test, `init` destroys the previous console, resets the
 * world and builds a new `ConsoleApp` on the world's connection, data module and dialogs. The
 * `open` helper queues a zero-delay timer and then triggers the action. The timer's callback runs
 * inside the modal window's own event loop, where it records the window's object name, lets the
 * test act on the window and closes it so the trigger returns.
 */
#include "RegistrationFixture.h"
#include "app/ConsoleApp.h"
#include "registration/ui/TfrmCadCategoria.h"
#include "registration/ui/TfrmCadVeiculo.h"
#include "support/FreePorts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QTimer>

// The console's menu opens the registration windows on its own database, and the console
// picks up the categories changed in their window once it closes.
class TestRegistrationMenu : public QObject
{
    Q_OBJECT
    RegistrationWorld w;
    // Built on `w`'s connection and data module, so `init` destroys it before `w` is reset and
    // builds a new one afterwards.
    std::unique_ptr<ConsoleApp> console;

    // Triggers the menu item; returns the object name of the modal window it opened.
    QString open(const char *action, std::function<void(QWidget *)> act = {})
    {
        QString opened;
        // A zero-delay single shot runs at the next pass of an event loop. Here that is the loop
        // of the modal window the trigger opens, so the callback finds that window open.
        QTimer::singleShot(0, this, [&] {
            QWidget *window = QApplication::activeModalWidget();
            // With no modal window the callback does nothing and `opened` stays empty, so the
            // caller's comparison fails with an empty name.
            if (!window)
                return;
            opened = window->objectName();
            if (act)
                act(window);
            // Closing ends the modal loop, which lets `trigger` return and `open` hand back the
            // recorded name.
            window->close();
        });
        auto *item = console->window().findChild<QAction *>(QString::fromLatin1(action));
        // A missing or disabled action returns a readable "no item" text, so the comparison fails
        // with that text instead of the test dereferencing null.
        if (!item || !item->isEnabled())
            return QStringLiteral("no item ") + QString::fromLatin1(action);
        item->trigger();
        return opened;
    }

private slots:
    // On failure the database's error text becomes the failure message.
    void initTestCase() { QVERIFY2(w.open("registrationmenu"), qPrintable(w.db->error())); }
    void init()
    {
        console.reset();
        w.reset();
        // The console is given a free TCP port from the support helper.
        console = std::make_unique<ConsoleApp>(*w.conn, *w.dm, w.dialogs, freeTcpPort());
    }
    void cleanupTestCase() { console.reset(); }

    void eachItemOpensItsWindow_data()
    {
        // Each row pairs a `QAction`'s object name with the object name expected for the modal
        // window it opens.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::newRow("Veiculos") << "Veiculos1" << "TfrmCadVeiculo";
        QTest::newRow("Categorias") << "Categorias1" << "TfrmCadCategoria";
        QTest::newRow("Campeonatos") << "Campeonatos1" << "TfrmCadCampeonatos";
        QTest::newRow("Eventos") << "Eventos1" << "TfrmCadEvento";
        QTest::newRow("Dados Equip.") << "Organizador1" << "TfrmOrganizador";
        QTest::newRow("Sobre") << "Sobre1" << "TfrmSobre";
    }
    void eachItemOpensItsWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QCOMPARE(open(qPrintable(action)), window);
        // No modal window is left afterwards, which shows the callback closed the one it found.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void theConsoleReadsTheChangedCategoriesWhenTheWindowCloses()
    {
        // Category 100 is loaded on source 'A' first, so the value read before the window opens is
        // the old 0.
        console->driverEntry().sources('A').openCategory(100);
        QCOMPARE(console->driverEntry().sources('A').cat("TEMPO_MINIMO").toDouble(), 0.0);
        const QString opened = open("Categorias1", [](QWidget *window) {
            auto *categories = static_cast<TfrmCadCategoria *>(window);
            // The edit is made only after the tab round trip, so it is saved on the Categories tab
            // once the Brackets tab has been shown.
            categories->editor().showTab(CategoryEditor::Tab::Brackets);
            categories->editor().showTab(CategoryEditor::Tab::Categories);
            EditSession &s = categories->session();
            // The text "7,25" is typed with a comma, and the later check expects 7.25, so the
            // comma must be read as the decimal separator.
            s.setText("TEMPO_MINIMO", "7,25");
            s.salvar();
        });
        QCOMPARE(opened, QStringLiteral("TfrmCadCategoria"));
        // Nothing reloads the category between the window closing and this read, so the console
        // itself picked up the new value.
        QCOMPARE(console->driverEntry().sources('A').cat("TEMPO_MINIMO").toDouble(), 7.25);
        // The data module lists every category of the championship again, brackets and pairings too.
        QStringList listed = RegistrationWorld::column(*w.dm->qryCategoria, "SIGLA");
        // Sorting makes the check about which categories are listed, not about their order.
        listed.sort();
        QCOMPARE(listed, (QStringList{"ALV", "D12", "LR", "MM", "T8"}));
    }

    // Registered and inscribed from a lane's registry button; the console's list follows.
    void aVehicleRegisteredFromTheLaneReachesTheConsole()
    {
        // Clearing the vehicles leaves only the new vehicle in the final list. Auto-approval on
        // event 10 makes the by-event inscription valid, which the count below relies on.
        w.db->exec("DELETE FROM veiculo");
        w.db->exec("UPDATE evento SET APROVA_AUTO = 'S' WHERE CODIGO = 10");
        QString opened;
        // This uses the same zero-delay technique as `open`, but the window is reached through the
        // lane's tool button and cast to the vehicle window.
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<TfrmCadVeiculo *>(QApplication::activeModalWidget());
            if (!window)
                return;
            opened = window->objectName();
            // Posted without the save's questions: the window's message boxes are real ones here.
            VehicleEditor &e = window->editor();
            e.novo();
            e.session().setText("PLACA", "27");
            e.session().setText("PILOTO", "ANA LIMA");
            e.session().setText("VEICULO", "GOL");
            // The row has to be posted before the inscription is added, because the inscription
            // takes the vehicle code from the posted list row.
            e.list().post();
            e.inscriptions().add(e.event(), 100, e.list().value("CODIGO").toInt(), Inscriptions::Validity::ByEvent);
            window->close();
        });
        // The button's object name ends in the lane letter A.
        console->window().findChild<QToolButton *>("btnCadVeiculoA")->click();
        QCOMPARE(opened, QStringLiteral("TfrmCadVeiculo"));
        QCOMPARE(w.count("select count(*) from inscricao where COD_CATEGORIA = 100 and VALIDO = 'S'"), 1);
        // The data module's list follows the window.
        QCOMPARE(RegistrationWorld::column(*w.dm->qryVeiculo, "PILOTO"), QStringList{"ANA LIMA"});
    }
};

// This test needs real widgets and modal windows, so it uses the full `QApplication` main rather
// than the GUI-less one.
QTEST_MAIN(TestRegistrationMenu)
#include "tst_registrationmenu.moc"
