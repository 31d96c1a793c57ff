/*
 * Tests EditSession and FieldFormat on a campeonato list with no widgets. init builds, for every
 * slot, a NamedQuery over campeonato ordered by codigo, gives it a TableWriter for that table,
 * wraps it in a session that confirms deletes and upper-cases CAMPEONATO, and only then opens the
 * list. cleanup destroys the session before the list it was built on. Slots type text into the
 * session, call its edit, save, cancel, move and delete actions, and check the stored rows, the
 * list position and the dialogs shown, with answers queued in advance.
 */
#include "RegistrationFixture.h"
#include "registration/EditSession.h"
#include "registration/FieldFormat.h"

#include <QDate>

// The edit-window framework without widgets: typed text to column values, only what the
// operator changed is written, a pending edit is settled by asking, checks refuse a save.
class TestEditSession : public QObject
{
    Q_OBJECT
    RegistrationWorld w;
    // Both are rebuilt for every slot; the session is built over the list, so it is declared after
    // it and reset first in cleanup.
    std::unique_ptr<NamedQuery> list;
    std::unique_ptr<EditSession> session;

    // Builds a FieldFormat straight from a column type, so parsing and display can be checked with
    // no session or table.
    static FieldFormat format(ColumnType::Kind kind, int length = 0, FieldFormat::Case c = FieldFormat::Case::AsTyped)
    {
        return FieldFormat{ColumnType{kind, length}, c};
    }

private slots:
    void initTestCase() { QVERIFY2(w.open("editsession"), qPrintable(w.db->error())); }
    void init()
    {
        w.reset();
        list = std::make_unique<NamedQuery>("qryCampeonatos", *w.conn, "select * from campeonato order by codigo");
        list->setWriter(TableWriter("campeonato"));
        session = std::make_unique<EditSession>(*list, *w.conn, w.dialogs);
        session->confirmDeletes();
        session->setCase("CAMPEONATO", FieldFormat::Case::Upper);
        list->open();
    }
    void cleanup()
    {
        session.reset();
        list.reset();
    }

    // Each row gives a column kind and case, the text typed, the value expected, and whether the
    // parse should succeed.
    void typedText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("textCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("ok");
        using K = ColumnType::Kind;
        using C = FieldFormat::Case;
        QTest::newRow("time with comma") << int(K::Decimal) << int(C::AsTyped) << "10,5" << QVariant(10.5) << true;
        QTest::newRow("time with point") << int(K::Decimal) << int(C::AsTyped) << "7.123" << QVariant(7.123) << true;
        // Text that is only blank parses to NULL, not to zero.
        QTest::newRow("time empty is NULL") << int(K::Decimal) << int(C::AsTyped) << " " << QVariant() << true;
        QTest::newRow("time with letters") << int(K::Decimal) << int(C::AsTyped) << "7,1s" << QVariant() << false;
        QTest::newRow("time with two commas") << int(K::Decimal) << int(C::AsTyped) << "7,1,2" << QVariant() << false;
        QTest::newRow("integer") << int(K::Integer) << int(C::AsTyped) << "201" << QVariant(201) << true;
        QTest::newRow("integer with a point") << int(K::Integer) << int(C::AsTyped) << "20.1" << QVariant() << false;
        // A minus sign is refused, so negative integers never reach the column.
        QTest::newRow("negative integer") << int(K::Integer) << int(C::AsTyped) << "-5" << QVariant() << false;
        QTest::newRow("date") << int(K::Date) << int(C::AsTyped) << "08/03/2025" << QVariant(QDate(2025, 3, 8)) << true;
        QTest::newRow("empty masked date is NULL") << int(K::Date) << int(C::AsTyped) << "__/__/____" << QVariant()
                                                   << true;
        // Both an empty mask and its bare separators count as no date and give NULL.
        QTest::newRow("masked blank date") << int(K::Date) << int(C::AsTyped) << "//" << QVariant() << true;
        QTest::newRow("31 February") << int(K::Date) << int(C::AsTyped) << "31/02/2025" << QVariant() << false;
        // A date with only some parts filled is refused, not treated as blank.
        QTest::newRow("half a date") << int(K::Date) << int(C::AsTyped) << "08/03/____" << QVariant() << false;
        QTest::newRow("upper case") << int(K::Text) << int(C::Upper) << "Copa Sul" << QVariant("COPA SUL") << true;
        QTest::newRow("as typed") << int(K::Text) << int(C::AsTyped) << "https://x.io/AbC" << QVariant("https://x.io/AbC")
                                  << true;
        QTest::newRow("empty text is NULL") << int(K::Text) << int(C::Upper) << "" << QVariant() << true;
        // Twenty-one characters against the length of 20 given to every row below, so one over the
        // limit fails.
        QTest::newRow("longer than the column") << int(K::Text) << int(C::AsTyped) << "123456789012345678901" << QVariant() << false;
    }
    void typedText()
    {
        QFETCH(int, kind);
        QFETCH(int, textCase);
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        QFETCH(bool, ok);
        // Every row is checked against a column of length 20.
        const FieldFormat f = format(ColumnType::Kind(kind), 20, FieldFormat::Case(textCase));
        const FieldFormat::Parsed p = f.parse(typed);
        QCOMPARE(p.ok(), ok);
        // The value is compared only on success, since a failed parse carries no value the tests
        // rely on.
        if (ok)
            QCOMPARE(p.value, value);
    }

    void formatsAndWidthsComeFromTheColumn()
    {
        // Kind and length are read from the table's own column definitions, not set by the test.
        QCOMPARE(session->format("CAMPEONATO").column.kind, ColumnType::Kind::Text);
        QCOMPARE(session->format("CAMPEONATO").column.maxLength, 75);
        QCOMPARE(session->format("PATROCINADOR").column.maxLength, 30);
        QCOMPARE(session->format("VEL_MAX_LANCADO").column.kind, ColumnType::Kind::Integer);
        // Decimals are shown with a point and three places, so 10.5 becomes 10.500.
        QCOMPARE(format(ColumnType::Kind::Decimal).format(10.5), QStringLiteral("10.500"));
        QCOMPARE(format(ColumnType::Kind::Date).format(QDate(2025, 3, 8)), QStringLiteral("08/03/2025"));
    }

    void onlyWhatTheOperatorChangedIsWritten()
    {
        // The window sets every field from its boxes; another station changed the sponsor.
        w.db->exec("UPDATE campeonato SET PATROCINADOR = 'OUTRA ESTACAO' WHERE CODIGO = 1");
        QVERIFY(session->setText("CAMPEONATO", "copa nova"));
        // Sets each field to the text the session already shows for it, as a window does when it
        // copies every box back.
        QVERIFY(session->setText("PROSOLO", session->text("PROSOLO")));
        QVERIFY(session->setText("PATROCINADOR", session->text("PATROCINADOR")));
        QVERIFY(session->salvar());
        QCOMPARE(w.text("select CAMPEONATO from campeonato where CODIGO = 1"), QStringLiteral("COPA NOVA"));
        // The other station's sponsor survives: a field set to its unchanged text is left out of
        // the write.
        QCOMPARE(w.text("select PATROCINADOR from campeonato where CODIGO = 1"), QStringLiteral("OUTRA ESTACAO"));
    }

    void aTextThatDoesNotParseRefusesTheSave()
    {
        session->setCaption("VEL_MAX_LANCADO", "Limite:");
        // The letter O is accepted as typed text and starts the edit; only salvar parses it and
        // refuses.
        QVERIFY(session->setText("VEL_MAX_LANCADO", "12O"));
        QVERIFY(session->isEditing());
        QVERIFY(!session->salvar());
        // The refusal starts with the caption set above and quotes the typed text.
        QCOMPARE(w.dialogs.texts(), QStringList{"Limite: \"12O\" não é um número inteiro."});
        QVERIFY(session->isEditing());
        QVERIFY(session->setText("VEL_MAX_LANCADO", "120"));
        QVERIFY(session->salvar());
        QCOMPARE(w.count("select VEL_MAX_LANCADO from campeonato where CODIGO = 1"), 120);
    }

    void fieldsWaitForEditarWhenTypingDoesNotStartAnEdit()
    {
        session->autoEdit = false;
        QVERIFY(!session->fieldsEditable());
        // With autoEdit off, typing is refused and starts no edit until editar is called.
        QVERIFY(!session->setText("CAMPEONATO", "NAO"));
        QVERIFY(!session->isEditing());
        QVERIFY(session->editar());
        QVERIFY(session->setText("CAMPEONATO", "SIM"));
        QVERIFY(session->salvar());
        QCOMPARE(w.text("select CAMPEONATO from campeonato where CODIGO = 1"), QStringLiteral("SIM"));
    }

    // Each row gives the answer to the settle question, whether the check hook refuses, the name
    // expected in row 1, and the row the list ends on.
    void aMoveWithAPendingEditAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("checkRefuses");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("row");
        QTest::newRow("Yes saves") << true << false << "COPA EDITADA" << 1;
        QTest::newRow("No drops the edit") << false << false << "COPA" << 1;
        QTest::newRow("Yes, but the check refuses: stays") << true << true << "COPA" << 0;
    }
    void aMoveWithAPendingEditAsks()
    {
        QFETCH(bool, answer);
        QFETCH(bool, checkRefuses);
        QFETCH(QString, stored);
        QFETCH(int, row);
        if (checkRefuses)
            session->check = [](const EditSession &) { return QStringLiteral("Recusado."); };
        session->setText("CAMPEONATO", "COPA EDITADA");
        w.dialogs.answers = {answer};
        // moveTo returns true only when the list actually moved.
        QCOMPARE(session->moveTo(1), row == 1);
        QCOMPARE(w.dialogs.shown.first().text, EditSession::settleQuestion());
        QCOMPARE(w.dialogs.shown.first().title, QStringLiteral("Confirmação"));
        // Yes is the default button of the settle question.
        QVERIFY(w.dialogs.shown.first().defaultYes);
        QCOMPARE(w.text("select CAMPEONATO from campeonato where CODIGO = 1"), stored);
        QCOMPARE(list->currentRow(), row);
        // The edit stays open only when the save was refused.
        QCOMPARE(session->isEditing(), checkRefuses);
        if (checkRefuses)
            QCOMPARE(w.dialogs.texts().last(), QStringLiteral("Recusado."));
    }

    void reReadingAsksToo()
    {
        session->setText("CAMPEONATO", "MEIO DIGITADO");
        w.dialogs.answers = {false};
        // Reading again with an edit pending asks the same settle question; No drops the edit and
        // shows the stored COPA.
        session->atualizar();
        QCOMPARE(w.dialogs.texts(), QStringList{EditSession::settleQuestion()});
        QVERIFY(!session->isEditing());
        QCOMPARE(session->value("CAMPEONATO").toString(), QStringLiteral("COPA"));
    }

    void novoFillsTheDefaultsAndEditingAnEmptyListDoesNothing()
    {
        // defaults runs when novo starts an insert, before anything is typed.
        session->defaults = [](EditSession &s) { s.assign("PROSOLO", "N"); };
        QVERIFY(session->novo());
        QCOMPARE(session->mode(), EditSession::Mode::Insert);
        QCOMPARE(session->value("PROSOLO").toString(), QStringLiteral("N"));
        session->setText("CAMPEONATO", "NOVA");
        QVERIFY(session->salvar());
        QCOMPARE(w.count("select count(*) from campeonato where CAMPEONATO = 'NOVA' and PROSOLO = 'N'"), 1);

        w.db->exec("DELETE FROM campeonato");
        list->refresh();
        // After the list is emptied there is no row to edit, so editar and setText both return
        // false.
        QVERIFY(!session->editar());
        QVERIFY(!session->setText("CAMPEONATO", "FANTASMA"));
        // With no edit pending salvar returns true and writes nothing.
        QVERIFY(session->salvar());
        QCOMPARE(w.count("select count(*) from campeonato"), 0);
    }

    void aRefusedWriteIsShownAndTheEditStays()
    {
        QStringList reported;
        session->reportError = [&](const QString &m) { reported << m; };
        session->setText("CAMPEONATO", "APAGADO POR OUTRO");
        // The row disappears under the open edit, so the write finds nothing to update.
        w.db->exec("DELETE FROM campeonato WHERE CODIGO = 1");
        QVERIFY(!session->salvar());
        QCOMPARE(w.dialogs.shown.size(), 1);
        QCOMPARE(w.dialogs.shown.first().icon, OperatorDialogs::Icon::Error);
        QCOMPARE(reported.size(), 1);
        // The failure is shown once as an error dialog, passed once to reportError, and the edit
        // is kept for another try.
        QVERIFY(session->isEditing());
    }

    // Each row gives the guard's text, the answer to the delete question, the dialogs expected,
    // and the campeonato rows left.
    void deletingAsksAfterTheGuard_data()
    {
        QTest::addColumn<QString>("guard");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("left");
        const QString ask = TDM::deleteQuestion();
        // A non-empty guard text is shown instead of the question, and nothing is deleted even
        // with Yes queued.
        QTest::newRow("refused by the guard") << "Tem eventos." << true << QStringList{"Tem eventos."} << 2;
        QTest::newRow("declined") << "" << false << QStringList{ask} << 2;
        // With an empty guard the question is asked, and only Yes deletes the current row.
        QTest::newRow("confirmed") << "" << true << QStringList{ask} << 1;
    }
    void deletingAsksAfterTheGuard()
    {
        QFETCH(QString, guard);
        QFETCH(bool, answer);
        QFETCH(QStringList, shown);
        QFETCH(int, left);
        session->refuseDelete = [&](const EditSession &) { return guard; };
        w.dialogs.answers = {answer};
        session->excluir();
        QCOMPARE(w.dialogs.texts(), shown);
        QCOMPARE(w.count("select count(*) from campeonato"), left);
    }
};

// QTEST_GUILESS_MAIN is enough, since no widget is created.
QTEST_GUILESS_MAIN(TestEditSession)
#include "tst_editsession.moc"
