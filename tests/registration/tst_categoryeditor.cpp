/*
 * Tests CategoryEditor with no widgets: each slot builds an editor over the shared category query,
 * switches tabs or edits through its EditSession, then checks the SIGLA list the query holds, the
 * stored rows and the dialogs recorded as shown. initTestCase calls open once and stops the run
 * with the reported error text if it fails. init calls reset before every slot, so each one starts
 * from the same seeded categories and sees only its own dialogs. Data-driven slots pair a _data
 * table with a body that fetches its columns by name.
 */
#include "RegistrationFixture.h"
#include "registration/CategoryEditor.h"

// The category window's rules: lists per tab, the edited category kept across tabs, new
// category defaults, save checks, the delete guard and the list given back on close.
class TestCategoryEditor : public QObject
{
    Q_OBJECT
    RegistrationWorld w;

    // Order matters: every check compares the whole list in the order the query holds it, not just
    // the current row.
    QStringList listed() { return RegistrationWorld::column(*w.dm->qryCategoria, "SIGLA"); }

private slots:
    void initTestCase() { QVERIFY2(w.open("categoryeditor"), qPrintable(w.db->error())); }
    void init() { w.reset(); }

    // The categories tab lists three rows and the bracket tab lists one, which is how the tabs are
    // told apart below.
    void eachTabListsItsCategories()
    {
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        QCOMPARE(listed(), (QStringList{"D12", "T8", "ALV"}));
        editor.showTab(CategoryEditor::Tab::Brackets);
        QCOMPARE(listed(), QStringList{"MM"});
        editor.showTab(CategoryEditor::Tab::Records); // keeps the list shown before
        QCOMPARE(listed(), QStringList{"MM"});
        editor.showTab(CategoryEditor::Tab::Categories);
        QCOMPARE(listed(), (QStringList{"D12", "T8", "ALV"}));
        // The parent choices come in SIGLA order and include LR, which neither tab lists, but
        // leave out MM, the only row of the bracket tab.
        QCOMPARE(RegistrationWorld::column(editor.parents(), "SIGLA"), (QStringList{"ALV", "D12", "LR", "T8"}));
    }

    void closingGivesTheConsoleEveryCategoryBack()
    {
        {
            // The inner scope destroys the editor before the checks, so they see the query as the
            // editor left it.
            CategoryEditor editor(*w.dm, w.dialogs);
            editor.open();
            editor.showTab(CategoryEditor::Tab::Brackets);
            // This UPDATE goes around the editor, so reading MUDOU after close shows the query was
            // read again from the database and not just refiltered.
            w.db->exec("UPDATE categoria SET CATEGORIA = 'MUDOU' WHERE CODIGO = 100");
            editor.close();
        }
        QCOMPARE(listed(), (QStringList{"D12", "MM", "T8", "LR", "ALV"}));
        // value reads the current row, which is CODIGO 100 (D12) here.
        QCOMPARE(w.dm->qryCategoria->value("CATEGORIA").toString(), QStringLiteral("MUDOU"));
    }

    void switchingTabKeepsTheEditedCategory()
    {
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        // Moves to T8 before editing, so the edit and the later save both land on that row.
        w.dm->qryCategoria->locate("SIGLA", "T8");
        EditSession &s = editor.session();
        s.setValue("MATA_MATA", "S");
        // A tab switch changes the list's filter; with an edit pending, it must leave that edit in
        // place.
        editor.showTab(CategoryEditor::Tab::Brackets);
        // Nothing is lost or posted: the bracket fields of T8 can still be filled.
        QVERIFY(s.isEditing());
        QCOMPARE(s.value("SIGLA").toString(), QStringLiteral("T8"));
        QVERIFY(w.dialogs.shown.isEmpty());
        s.setText("MATA_MATA_QUANT", "16");
        // Saving ends the edit, so the Brackets filter held since the switch is applied now; T8
        // joins it because MATA_MATA is now S.
        QVERIFY(s.salvar());
        // The bracket list, on the same category.
        QCOMPARE(listed(), (QStringList{"MM", "T8"}));
        // The refilter keeps the current row on the edited category, T8, whose CODIGO is 101.
        QCOMPARE(w.dm->qryCategoria->value("CODIGO").toInt(), 101);
    }

    void cancellingAnEditAppliesTheWaitingFilter()
    {
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        editor.session().setText("CATEGORIA", "X");
        // With an edit pending the tab change is held back, so the list still shows the categories
        // tab.
        editor.showTab(CategoryEditor::Tab::Brackets);
        QCOMPARE(listed(), (QStringList{"D12", "T8", "ALV"}));
        // Cancelling ends the edit, and the held Brackets filter is applied at that moment.
        editor.session().cancelar();
        QCOMPARE(listed(), QStringList{"MM"});
    }

    // The only default that depends on the tab is MATA_MATA: N on the categories tab, S on the
    // bracket tab.
    void aNewCategoryHasItsDefaults_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("bracket");
        QTest::newRow("categories tab") << int(CategoryEditor::Tab::Categories) << "N";
        QTest::newRow("bracket tab") << int(CategoryEditor::Tab::Brackets) << "S";
    }
    void aNewCategoryHasItsDefaults()
    {
        QFETCH(int, tab);
        QFETCH(QString, bracket);
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        editor.showTab(CategoryEditor::Tab(tab));
        EditSession &s = editor.session();
        QVERIFY(s.novo());
        // Typed in lower case; the stored SIGLA is D10.5, so this column takes upper-case input.
        s.setText("SIGLA", "d10.5");
        // A size is typed in both rows so that the bracket row passes the size check that
        // saveChecks shows refusing an empty size.
        s.setText("MATA_MATA_QUANT", "4");
        QVERIFY(s.salvar());
        QCOMPARE(w.text("select concat_ws(',', COD_CAMPEONATO, SIGLA, MIN_PISTA_TOTAL, DIAL_AUTO, BAT_SEQ, SEPARA_AUTO, "
                        "TREINO, SHARKTANK, LISTA, NA_MOSCA, MATA_MATA) from categoria where SIGLA = 'D10.5'"),
                 QStringLiteral("1,D10.5,P,N,N,N,N,N,N,N,") + bracket);
        // It lists last until the window is activated again, then gets the next number.
        QCOMPARE(listed().last(), QStringLiteral("D10.5"));
        QVERIFY(w.db->scalar("select ORDEM_LARGADA from categoria where SIGLA = 'D10.5'").isNull());
        // The expected numbers follow the rows each tab lists: the categories tab already holds
        // three, so the new one gets 4; the bracket tab holds one, so it gets 2.
        editor.activated();
        QCOMPARE(w.count("select ORDEM_LARGADA from categoria where SIGLA = 'D10.5'"), bracket == "S" ? 2 : 4);
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("minimum time without P or T") << "MIN_PISTA_TOTAL" << "" << "Desclassifica:";
        QTest::newRow("bracket size 10") << "MATA_MATA_QUANT" << "10" << "Quant:";
        QTest::newRow("bracket without size") << "MATA_MATA_QUANT" << "" << "Quant:";
        // 104 is the current bracket category itself, so naming it as its own parent is refused.
        QTest::newRow("itself as parent") << "CATEG_PAI" << "104" << "Cat. Pai";
        QTest::newRow("no code") << "SIGLA" << "" << "Sigla";
        // 32 passes and 10 fails, so the size check accepts some values and rejects others, not
        // just empty ones.
        QTest::newRow("bracket of 32") << "MATA_MATA_QUANT" << "32" << "";
        QTest::newRow("parent D12") << "CATEG_PAI" << "100" << "";
    }
    void saveChecks()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        editor.showTab(CategoryEditor::Tab::Brackets);
        EditSession &s = editor.session();
        // TEMPO_MINIMO, typed with a decimal comma, is the probe: it reaches row 104 only if the
        // save goes through.
        s.setText("TEMPO_MINIMO", "6,5");
        s.setText(column, typed);
        // salvar returns true exactly when no refusal text is expected.
        QCOMPARE(s.salvar(), refusal.isEmpty());
        if (refusal.isEmpty()) {
            QVERIFY(w.dialogs.shown.isEmpty());
            QCOMPARE(w.db->scalar("select TEMPO_MINIMO from categoria where CODIGO = 104").toDouble(), 6.5);
        } else {
            QCOMPARE(w.dialogs.shown.size(), 1);
            // Only part of the message is matched; the failure output shows the full text.
            QVERIFY2(w.dialogs.shown.first().text.contains(refusal), qPrintable(w.dialogs.shown.first().text));
            QVERIFY(s.isEditing());
            // Still NULL: a refused save writes nothing, and the edit stays open.
            QVERIFY(w.db->scalar("select TEMPO_MINIMO from categoria where CODIGO = 104").isNull());
        }
    }

    void panelTextTakesTheCodeWhenEmpty()
    {
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        // Focus on an empty panel text copies the current SIGLA into it.
        editor.panelTextFocused();
        QCOMPARE(editor.session().value("TXT_PAINEL").toString(), QStringLiteral("D12"));
        editor.session().setText("TXT_PAINEL", "DOZE");
        // Once the field holds text, focusing it again leaves that text alone.
        editor.panelTextFocused();
        QCOMPARE(editor.session().value("TXT_PAINEL").toString(), QStringLiteral("DOZE"));
    }

    void deletingACategoryInUseIsRefusedWithTheCounts_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("message");
        // The mata-mata count comes from the seeded data, not from the setup statements; the
        // message puts each count in singular or plural form.
        QTest::newRow("inscriptions, runs and a bracket")
            << "INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO) VALUES (10, 100, 1), (10, 100, 2), "
               "(10, 100, 3);INSERT INTO resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO) VALUES (10, 100, 1)"
            << "D12"
            << "A categoria não pode ser excluída: tem 3 inscrições, 1 resultado e 1 mata-mata ligado a ela.";
        QTest::newRow("one inscription") << "INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO) VALUES (10, 101, 1)"
                                         << "T8" << "A categoria não pode ser excluída: tem 1 inscrição.";
        // With nothing linked, the plain delete question is shown instead of a refusal.
        QTest::newRow("nothing: asked") << "" << "ALV" << TDM::deleteQuestion();
    }
    void deletingACategoryInUseIsRefusedWithTheCounts()
    {
        QFETCH(QString, setup);
        QFETCH(QString, sigla);
        QFETCH(QString, message);
        // Setup rows hold several statements joined by ';'; SkipEmptyParts makes an empty setup
        // run nothing.
        for (const QString &stmt : setup.split(';', Qt::SkipEmptyParts))
            w.db->exec(stmt);
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        w.dm->qryCategoria->locate("SIGLA", sigla);
        // The queued Yes answers the delete question; when a refusal is shown instead, it is never
        // used.
        w.dialogs.answers = {true};
        editor.session().excluir();
        QCOMPARE(w.dialogs.texts(), QStringList{message});
        // The row is gone only when the question was asked and answered Yes.
        QCOMPARE(w.count(QStringLiteral("select count(*) from categoria where SIGLA = '%1'").arg(sigla)),
                 message == TDM::deleteQuestion() ? 0 : 1);
    }
};

// QTEST_GUILESS_MAIN starts a QCoreApplication, enough here since no widget is built.
QTEST_GUILESS_MAIN(TestCategoryEditor)
#include "tst_categoryeditor.moc"
