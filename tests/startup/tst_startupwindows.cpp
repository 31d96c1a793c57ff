/*
 * Drives the login window and the event-selection window with real key presses, mouse clicks and
 * close events on a shown, active window, then checks the dialog result, the recorded message
 * boxes and the rows left in the test database. One StartupFixture supplies the database, the data
 * module and the ScriptedDialogs for every test. initTestCase opens the base rows once, and init
 * clears the recorded message boxes so each test sees only its own. Several tests first reset
 * organizador's open event to 10, because an earlier test may have stored another choice there.
 */
#include "data/EventList.h"
#include "data/StartupSequence.h"
#include "data/ui/TfrmBuscaEvento.h"
#include "data/ui/TfrmLogin.h"
#include "StartupFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

// The login and event selection windows driven as the operator does: typing, Enter,
// the buttons and the close box.
class TestStartupWindows : public QObject
{
    Q_OBJECT
    StartupFixture fx{QStringLiteral("startupwin")};
    // Shorthand for the fixture's data module; every window here is built on this one instance, so
    // what one test changes in it is still there in the next.
    TDM &dm() { return *fx.dm; }

    // Finds a control by object name anywhere under w and stops the whole run with qFatal when it
    // is missing, so a renamed control fails loudly instead of being dereferenced as null inside a
    // check.
    template <typename T>
    static T *child(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    // Waits for the window to be mapped and then to become active, because the key clicks and the
    // hasFocus checks below depend on it being the active window.
    static void showAndActivate(QWidget &w)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // Collects one column's texts in row order; an empty grid gives an empty list, which is what
    // the no-match search row expects.
    QStringList gridColumn(QTableWidget *grid, int column)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, column)->text();
        return out;
    }

    // Types key by key instead of calling setText, so the widget's own key handling, such as
    // upper-casing or a search on each key release, sees every character.
    void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

private slots:
    // Fixture setup must succeed before the base rows are opened; a failure is reported with the
    // database's own error text.
    void initTestCase()
    {
        QVERIFY2(fx.setUp(), qPrintable(fx.db.error()));
        Startup::openBaseRows(dm());
    }
    void init() { fx.dialogs.shown.clear(); }

    // Checks the window as built, without showing it.
    void loginWindowAtStart()
    {
        TfrmLogin w(dm(), fx.dialogs);
        QCOMPARE(w.windowTitle(), QStringLiteral("NIVORAX - LOGIN"));
        QCOMPARE(child<QLineEdit>(&w, "edtUsuario")->text(), QStringLiteral("OPERADOR"));
        QCOMPARE(child<QLineEdit>(&w, "edtSenha")->text(), QString());
        QCOMPARE(child<QLineEdit>(&w, "edtSenha")->echoMode(), QLineEdit::Password);
        QComboBox *language = child<QComboBox>(&w, "cbIdioma");
        QCOMPARE(language->count(), 3);
        // Joining the three item texts checks all of them and their order in one comparison.
        QCOMPARE(language->itemText(0) + language->itemText(1) + language->itemText(2), QStringLiteral("PORTESPEN"));
        QCOMPARE(child<QToolButton>(&w, "btnConfirmar")->text(), QStringLiteral("Confirmar"));
        QCOMPARE(child<QToolButton>(&w, "btnCancelar")->text(), QStringLiteral("Cancelar"));
        QStringList captions;
        // Captions are gathered from every label, so the check does not depend on the labels'
        // object names.
        for (QLabel *l : w.findChildren<QLabel *>())
            captions << l->text();
        for (const char *c : {"User:", "Password:", "Idioma/Language:"})
            QVERIFY2(captions.contains(QString::fromLatin1(c)), c);
    }

    // Typed lower case appears upper case, Enter in the user field moves focus to the password,
    // and Enter there confirms; no message box may appear on the way.
    void lowerCaseUserAndEnterLogIn()
    {
        TfrmLogin w(dm(), fx.dialogs);
        showAndActivate(w);
        QLineEdit *user = child<QLineEdit>(&w, "edtUsuario");
        QLineEdit *password = child<QLineEdit>(&w, "edtSenha");
        type(user, "operador");
        QCOMPARE(user->text(), QStringLiteral("OPERADOR"));
        QTest::keyClick(user, Qt::Key_Return);
        QVERIFY(password->hasFocus());
        QTest::keyClicks(password, "12345");
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QVERIFY(fx.dialogs.shown.isEmpty());
    }

    // Each wrong password shows one message and leaves the window open, and a correct password
    // after two failures is still accepted.
    void wrongPasswordStaysForAnotherTry()
    {
        TfrmLogin w(dm(), fx.dialogs);
        showAndActivate(w);
        QLineEdit *password = child<QLineEdit>(&w, "edtSenha");
        for (const char *wrong : {"1234", "54321"}) {
            type(password, wrong);
            QTest::mouseClick(child<QToolButton>(&w, "btnConfirmar"), Qt::LeftButton);
            QVERIFY(w.isVisible());
        }
        QCOMPARE(fx.dialogs.texts(), (QStringList{"Login/Senha incorreto !", "Login/Senha incorreto !"}));
        type(password, "12345");
        QTest::mouseClick(child<QToolButton>(&w, "btnConfirmar"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // An inactive user gets the same message as a wrong password, and the window stays open.
    void inactiveUserIsRefused()
    {
        TfrmLogin w(dm(), fx.dialogs);
        showAndActivate(w);
        type(child<QLineEdit>(&w, "edtUsuario"), "inativo");
        type(child<QLineEdit>(&w, "edtSenha"), "abc");
        QTest::keyClick(child<QLineEdit>(&w, "edtSenha"), Qt::Key_Return);
        QVERIFY(w.isVisible());
        QCOMPARE(fx.dialogs.texts(), QStringList{"Login/Senha incorreto !"});
    }

    void languageIsStoredOnClose()
    {
        // The direct update is followed by a refresh so the window reads PORT from the
        // configuration query and not a cached value.
        fx.db.exec("update configuracao set IDIOMA='PORT'");
        dm().qryConfiguracao->refresh();
        TfrmLogin w(dm(), fx.dialogs);
        showAndActivate(w);
        QComboBox *language = child<QComboBox>(&w, "cbIdioma");
        QCOMPARE(language->currentText(), QStringLiteral("PORT"));
        language->setFocus();
        // Two Down presses from PORT land on EN.
        QTest::keyClick(language, Qt::Key_Down);
        QTest::keyClick(language, Qt::Key_Down);
        QCOMPARE(language->currentText(), QStringLiteral("EN"));
        // Nothing is stored while the window is open.
        QCOMPARE(fx.db.scalar("select IDIOMA from configuracao").toString(), QStringLiteral("PORT"));
        type(child<QLineEdit>(&w, "edtSenha"), "12345");
        QTest::keyClick(child<QLineEdit>(&w, "edtSenha"), Qt::Key_Return);
        // The choice is written only when the login is confirmed, and the configuration query is
        // left browsing rather than editing.
        QCOMPARE(fx.db.scalar("select IDIOMA from configuracao").toString(), QStringLiteral("EN"));
        QCOMPARE(dm().qryConfiguracao->state(), NamedQuery::State::Browse);
    }

    // Cancelar and the close box must both reject and hide the window.
    void cancelAndCloseBoxEndTheLogin_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxEndTheLogin()
    {
        QFETCH(bool, closeBox);
        TfrmLogin w(dm(), fx.dialogs);
        showAndActivate(w);
        type(child<QLineEdit>(&w, "edtSenha"), "12345");
        if (closeBox)
            w.close();
        else
            QTest::mouseClick(child<QToolButton>(&w, "btnCancelar"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.isVisible());
    }

    // The grid is expected to list the fixture's events most recent first, with the first row
    // current.
    void eventWindowListsMostRecentFirst()
    {
        TfrmBuscaEvento w(dm());
        QCOMPARE(w.windowTitle(), QStringLiteral("SELECIONE O EVENTO"));
        showAndActivate(w);
        QTableWidget *grid = child<QTableWidget>(&w, "DBGrid1");
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("CAMPEONATO"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("EVENTO"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("DATA"));
        QCOMPARE(gridColumn(grid, 1), (QStringList{"PROVA D'AGUA", "ETAPA 2 - FINAL", "NOITE 50% OFF",
                                                   "ETAPA 1 - ABERTURA", "NOITE 50 OFF"}));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("TORNEIO D'AGUA"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("20/06/2026"));
        QCOMPARE(grid->currentRow(), 0);
        QStringList captions;
        for (QLabel *l : w.findChildren<QLabel *>())
            captions << l->text();
        QVERIFY(captions.contains("SELECIONE O EVENTO"));
        QVERIFY(captions.contains("PESQUISAR:"));
    }

    // Each row pairs what is typed with the upper-cased text the field must show and the events
    // left in the grid; the search matches championship names too, so "copa" finds two events by
    // their championship. "50%" must find only "NOITE 50% OFF" and not "NOITE 50 OFF", so the
    // percent sign is matched as itself; the quote row checks that a single quote is matched as
    // itself too.
    void typingSearchesAfterEachKeyRelease_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("championship name") << "copa" << "COPA" << QStringList{"ETAPA 2 - FINAL", "ETAPA 1 - ABERTURA"};
        QTest::newRow("quote") << "d'agua" << "D'AGUA" << QStringList{"PROVA D'AGUA"};
        QTest::newRow("percent") << "50%" << "50%" << QStringList{"NOITE 50% OFF"};
        QTest::newRow("nothing") << "zzz" << "ZZZ" << QStringList{};
    }
    void typingSearchesAfterEachKeyRelease()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, events);
        TfrmBuscaEvento w(dm());
        showAndActivate(w);
        QLineEdit *search = child<QLineEdit>(&w, "edtPesquisa");
        type(search, typed);
        QCOMPARE(search->text(), shown);
        QCOMPARE(gridColumn(child<QTableWidget>(&w, "DBGrid1"), 1), events);
    }

    // how selects the way of confirming: 0 the Confirmar button, 1 Enter in the search field, 2
    // the close box, which here accepts instead of rejecting.
    void waysOfConfirming_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("moveDown");
        QTest::addColumn<int>("event");
        QTest::newRow("Confirmar without moving: the most recent") << 0 << 0 << 12;
        QTest::newRow("Enter in the search edit") << 1 << 0 << 12;
        QTest::newRow("close box") << 2 << 0 << 12;
        // Two Down presses from row 0 select the third row, "NOITE 50% OFF", expected as event 13.
        QTest::newRow("Confirmar after moving down twice") << 0 << 2 << 13;
    }
    void waysOfConfirming()
    {
        QFETCH(int, how);
        QFETCH(int, moveDown);
        QFETCH(int, event);
        // Starting from 10 makes the stored choice visible whichever event the window picks.
        fx.db.exec("update organizador set COD_EVENTO_ABERTO=10");
        TfrmBuscaEvento w(dm());
        showAndActivate(w);
        QTableWidget *grid = child<QTableWidget>(&w, "DBGrid1");
        grid->setFocus();
        for (int i = 0; i < moveDown; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        if (how == 0)
            QTest::mouseClick(child<QToolButton>(&w, "btnConfirmar"), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(child<QLineEdit>(&w, "edtPesquisa"), Qt::Key_Return);
        else
            w.close();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QVERIFY(w.chosen());
        // The choice must reach both the data module and the organizador row.
        QCOMPARE(dm().currentEvent(), event);
        QCOMPARE(fx.db.scalar("select COD_EVENTO_ABERTO from organizador").toInt(), event);
    }

    // After "COPA" the first row left is "ETAPA 2 - FINAL", so Enter picks event 11 in
    // championship 1.
    void searchThenConfirmChoosesTheFirstFound()
    {
        TfrmBuscaEvento w(dm());
        showAndActivate(w);
        type(child<QLineEdit>(&w, "edtPesquisa"), "COPA");
        QTest::keyClick(child<QLineEdit>(&w, "edtPesquisa"), Qt::Key_Return);
        QCOMPARE(dm().currentEvent(), 11);
        QCOMPARE(dm().currentChampionship(), 1);
    }

    // Confirming over an empty list still accepts, but chooses nothing and changes neither the
    // current event nor the stored one.
    void emptyListChoosesNothing()
    {
        fx.db.exec("update organizador set COD_EVENTO_ABERTO=10");
        const int before = dm().currentEvent();
        TfrmBuscaEvento w(dm());
        showAndActivate(w);
        type(child<QLineEdit>(&w, "edtPesquisa"), "ZZZ");
        QTest::mouseClick(child<QToolButton>(&w, "btnConfirmar"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.chosen());
        QCOMPARE(dm().currentEvent(), before);
        QCOMPARE(fx.db.scalar("select COD_EVENTO_ABERTO from organizador").toInt(), 10);
    }

    // Cancel rejects and leaves the stored open event at 10.
    void cancelChoosesNothingAndRejects()
    {
        fx.db.exec("update organizador set COD_EVENTO_ABERTO=10");
        TfrmBuscaEvento w(dm());
        showAndActivate(w);
        QTest::mouseClick(child<QToolButton>(&w, "btnCancelar"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.chosen());
        QCOMPARE(fx.db.scalar("select COD_EVENTO_ABERTO from organizador").toInt(), 10);
    }
};

// QtWidgets headers are included, so QTEST_MAIN builds the QApplication the windows need.
QTEST_MAIN(TestStartupWindows)
#include "tst_startupwindows.moc"
