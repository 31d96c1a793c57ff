/*
 * Drives the real edit windows with QTest. Each slot builds a window over seeded data, shows it
 * and waits until it is active, then acts through key presses, tool-button clicks, grid selection,
 * drops and double clicks. It checks controls found by object name together with the stored rows
 * and the dialogs recorded with their queued answers. Controls are looked up only by object name,
 * and a missing one stops the whole run, so renaming a control in a window breaks these tests at
 * once. The last slot saves pictures of the windows, and only when an environment variable names a
 * folder.
 */
#include "RegistrationFixture.h"
#include "registration/ui/DropGrid.h"
#include "registration/ui/TfrmCadCampeonatos.h"
#include "registration/ui/TfrmCadCategoria.h"
#include "registration/ui/TfrmCadEvento.h"
#include "registration/ui/TfrmOrganizador.h"
#include "registration/ui/TfrmSobre.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

// The edit windows as the operator meets them: the shared tool bar, Enter, closing by
// any way, the grid that waits for a pending edit, drag and drop, pictures by double click.
class TestEditWindows : public QObject
{
    Q_OBJECT
    RegistrationWorld w;

    // qFatal aborts the process rather than failing one slot, so a wrong name stops every later
    // test too.
    template <typename T>
    static T *child(QWidget *window, const char *name)
    {
        T *c = window->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Key clicks and focus changes need an active window, so every slot waits here first; a failed
    // QVERIFY only returns from this helper while the slot carries on.
    static void showAndActivate(QWidget &window)
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // As typed: replaces the text (accents go in as a paste would).
    static void type(QLineEdit *edit, const QString &text)
    {
        // Focus, selection and Backspace go through real key events, so the window sees typing and
        // can start its edit; insert then adds the whole text in one step.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->insert(text);
    }
    // Tool-bar buttons are QToolButtons, found by object name like every other control.
    static void click(QWidget *window, const char *button)
    {
        QTest::mouseClick(child<QToolButton>(window, button), Qt::LeftButton);
    }
    QStringList listed() { return RegistrationWorld::column(*w.dm->qryCategoria, "SIGLA"); }

private slots:
    void initTestCase() { QVERIFY2(w.open("editwindows"), qPrintable(w.db->error())); }
    void init() { w.reset(); }

    void theToolBarFollowsTheEdit()
    {
        TfrmCadCampeonatos window(*w.conn, w.dialogs, 1);
        showAndActivate(window);
        auto enabled = [&](const char *b) { return child<QToolButton>(&window, b)->isEnabled(); };
        // Before any edit only Editar and Delete are enabled; typing must swap this set.
        QVERIFY(!enabled("btnSalvar") && !enabled("btnCancelar") && enabled("btnEditar") && enabled("btnDelete"));
        QCOMPARE(child<QLineEdit>(&window, "edtCampeonato")->text(), QStringLiteral("OUTRA"));
        QCOMPARE(child<QLineEdit>(&window, "edtCampeonato")->maxLength(), 75);
        // Typing starts the edit in this window.
        type(child<QLineEdit>(&window, "edtPatrocinador"), "posto central");
        // The sponsor box upper-cases what is typed as it shows it.
        QCOMPARE(child<QLineEdit>(&window, "edtPatrocinador")->text(), QStringLiteral("POSTO CENTRAL"));
        QVERIFY(enabled("btnSalvar") && enabled("btnCancelar") && !enabled("btnEditar") && !enabled("btnDelete"));
        click(&window, "btnSalvar");
        // A successful save disables Salvar again, which ends the edit.
        QVERIFY(!enabled("btnSalvar"));
        QCOMPARE(w.text("select PATROCINADOR from campeonato where CODIGO = 2"), QStringLiteral("POSTO CENTRAL"));
    }

    void aGridClickDuringAnEditAsksAndCanStay()
    {
        TfrmCadCampeonatos window(*w.conn, w.dialogs, 1);
        showAndActivate(window);
        // Clearing the name starts an edit whose save the required-name check will refuse.
        type(child<QLineEdit>(&window, "edtCampeonato"), "");
        auto *grid = child<QTableView>(&window, "DBGrid1");
        w.dialogs.answers = {true}; // save: refused, the name is required
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QCOMPARE(w.dialogs.texts(), (QStringList{EditSession::settleQuestion(), "Informe o nome do campeonato."}));
        // The grid stays on row 0, since the refused save blocks the move.
        QCOMPARE(grid->currentIndex().row(), 0);
        QVERIFY(window.session().isEditing());
        // The stored name is still the old one, because nothing was written.
        QCOMPARE(w.text("select CAMPEONATO from campeonato where CODIGO = 2"), QStringLiteral("OUTRA"));
    }

    // 0 clicks Sair, 1 presses Esc, 2 closes the window directly.
    void closingTheCategoriesGivesTheListBack_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Sair") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void closingTheCategoriesGivesTheListBack()
    {
        QFETCH(int, how);
        TfrmCadCategoria window(*w.dm, w.dialogs);
        showAndActivate(window);
        // Tab 1 is the bracket tab, so the list is narrowed to MM before closing.
        child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(1);
        QCOMPARE(listed(), QStringList{"MM"});
        if (how == 0)
            click(&window, "btnSair");
        else if (how == 1)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.close();
        QVERIFY(!window.isVisible());
        // Activation numbered ALV, the only unnumbered category of the first tab.
        QCOMPARE(listed(), (QStringList{"D12", "MM", "T8", "ALV", "LR"}));
        // ALV, CODIGO 102, follows the two numbered rows of its tab and gets 3.
        QCOMPARE(w.count("select ORDEM_LARGADA from categoria where CODIGO = 102"), 3);
    }

    void closingWithAnEditAsksFirst_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("dropped") << false;
    }
    void closingWithAnEditAsksFirst()
    {
        QFETCH(bool, save);
        TfrmOrganizador window(*w.dm, w.dialogs);
        showAndActivate(window);
        // Until Editar is clicked the fields are read-only, and the CONTROLEWEB text is masked.
        QVERIFY(child<QLineEdit>(&window, "edtORGANIZADOR")->isReadOnly());
        QCOMPARE(child<QLineEdit>(&window, "edtCONTROLEWEB")->echoMode(), QLineEdit::Password);
        click(&window, "btnEditar");
        // The accented city checks that non-ASCII text is stored as typed.
        type(child<QLineEdit>(&window, "edtCIDADE"), "Maringá");
        w.dialogs.answers = {save};
        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(w.dialogs.texts(), QStringList{EditSession::settleQuestion()});
        // Either answer leaves no pending edit on the query once the window is closed.
        QVERIFY(!w.dm->qryOrganizador->hasPendingEdit());
        // When the edit is dropped the column reads back empty, as before it.
        QCOMPARE(w.db->scalar("select CIDADE from organizador").toString(), save ? QStringLiteral("Maringá") : QString());
    }

    void enterMovesAlongTheFieldsAndAsksToSaveAtTheEnd()
    {
        TfrmCadCategoria window(*w.dm, w.dialogs);
        showAndActivate(window);
        auto *sigla = child<QLineEdit>(&window, "edtSigla");
        sigla->setFocus();
        // The expected focus after each Return, starting from edtSigla.
        const char *order[] = {"edtCategoria", "edtTxtPainel", "edtTempoMinimo", "edtTempoMax"};
        for (const char *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
        }
        type(child<QLineEdit>(&window, "edtTempoMax"), "9,5");
        w.dialogs.answers = {true};
        // Return on the last field asks whether to save instead of moving on; the queued Yes
        // saves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.dialogs.shown.last().text, QStringLiteral("Salvar ??"));
        QCOMPARE(w.dialogs.shown.last().title, QStringLiteral("Confirmação"));
        QCOMPARE(w.db->scalar("select TEMPO_MAX from categoria where CODIGO = 100").toDouble(), 9.5);
        // The comma-typed 9,5 is stored as 9.5 and shown again with a point and three places.
        QCOMPARE(child<QLineEdit>(&window, "edtTempoMax")->text(), QStringLiteral("9.500"));
    }

    void panelTextTakesTheCodeOnFocus()
    {
        TfrmCadCategoria window(*w.dm, w.dialogs);
        showAndActivate(window);
        child<QLineEdit>(&window, "edtTxtPainel")->setFocus();
        QCOMPARE(child<QLineEdit>(&window, "edtTxtPainel")->text(), QStringLiteral("D12"));
        // Focusing copies the SIGLA, and that counts as a change, so an edit is now open.
        QVERIFY(window.session().isEditing());
    }

    void bracketOrderBoxesAreExclusive()
    {
        TfrmCadCategoria window(*w.dm, w.dialogs);
        showAndActivate(window);
        child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(1);
        auto *byPlace = child<QCheckBox>(&window, "chkPosicao");
        auto *byDraw = child<QCheckBox>(&window, "chkSorteio");
        QTest::mouseClick(byPlace, Qt::LeftButton);
        QTest::mouseClick(byDraw, Qt::LeftButton);
        QVERIFY(byDraw->isChecked() && !byPlace->isChecked());
        // Clicking one order box unchecks the other, and the chosen order goes straight into
        // MATA_MATA_ORDENA.
        QCOMPARE(window.session().value("MATA_MATA_ORDENA").toString(), QStringLiteral("S"));
        // The parent box shows the parent's name, not its code.
        QCOMPARE(child<QComboBox>(&window, "cbCatPai")->currentText(), QStringLiteral("DIANTEIRA 12"));
        QCOMPARE(child<QComboBox>(&window, "cbQuant")->currentText(), QStringLiteral("8"));
    }

    void criarMataMataIsUnderDevelopment()
    {
        TfrmCadCategoria window(*w.dm, w.dialogs);
        showAndActivate(window);
        click(&window, "btnCriarMataMata");
        QCOMPARE(w.dialogs.texts(), QStringList{"Em Desenvolvimento"});
    }

    // Each row says whether the drag started in this grid, the target row, and the list order
    // expected afterwards.
    void aRowDroppedOnAnotherRenumbers_data()
    {
        QTest::addColumn<bool>("fromThisGrid");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("after");
        // The dragged row is T8, row 1, as the mime data says; dropping it on row 0 swaps it with
        // D12.
        QTest::newRow("T8 onto D12") << true << 0 << QStringList{"T8", "D12", "ALV"};
        QTest::newRow("onto itself") << true << 1 << QStringList{"D12", "T8", "ALV"};
        // A drop from another source changes nothing, even onto another row.
        QTest::newRow("from elsewhere") << false << 0 << QStringList{"D12", "T8", "ALV"};
    }
    void aRowDroppedOnAnotherRenumbers()
    {
        QFETCH(bool, fromThisGrid);
        QFETCH(int, to);
        QFETCH(QStringList, after);
        TfrmCadCategoria window(*w.dm, w.dialogs);
        showAndActivate(window);
        DropGrid *grid = window.categoryGrid();
        QMimeData mime;
        // The payload names the dragged row.
        mime.setData(DropGrid::mimeType(), "1");
        // The drop point is the centre of column 2 of the target row.
        const QPoint at = grid->visualRect(grid->model()->index(to, 2)).center();
        // dropAt returns true only when the order actually changed.
        QCOMPARE(grid->dropAt(&mime, at, fromThisGrid), after != listed());
        QCOMPARE(listed(), after);
    }

    void eventFieldsWaitForEditarAndPicturesComeByDoubleClick()
    {
        // The temporary folder and its picture are deleted when the slot ends.
        QTemporaryDir dir;
        const QString png = dir.path() + "/logo.png";
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(QColor(0xd0, 0x30, 0x30));
        logo.save(png, "PNG");
        TfrmCadEvento window(*w.conn, w.dialogs, 10);
        QStringList asked;
        // pickFile stands in for the file dialog, records what it was asked, and returns the
        // prepared picture.
        window.pickFile = [&](const QString &title, const QString &filter) {
            asked << title << filter;
            return png;
        };
        showAndActivate(window);
        auto *name = child<QLineEdit>(&window, "edtEvento");
        QVERIFY(name->isReadOnly());
        // The championship box stays disabled, like the fields, until Editar.
        QVERIFY(!child<QComboBox>(&window, "cbCampeonato")->isEnabled());
        auto *grid = child<QTableView>(&window, "DBGrid1");
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QCOMPARE(name->text(), QStringLiteral("ETAPA 1"));
        QCOMPARE(child<QComboBox>(&window, "cbCampeonato")->currentText(), QStringLiteral("COPA"));
        // A double click on the logo asks for a file and stores it at once, with no edit open.
        QTest::mouseDClick(child<QWidget>(&window, "imgLogo"), Qt::LeftButton);
        QCOMPARE(asked, (QStringList{"Logo do Evento", TfrmCadEvento::logoFilter()}));
        // The stored name is built from the event code: event 10 gives logo_10.png.
        QCOMPARE(w.text("select ARQ_LOGO_EVENTO from evento where CODIGO = 10"), QStringLiteral("logo_10.png"));
        QVERIFY(!child<QLabel>(&window, "imgLogo")->pixmap().isNull());
        click(&window, "btnEditar");
        QVERIFY(!name->isReadOnly());
        // Return from the end date skips to edtLocal, so Enter follows the window's own field
        // order.
        QTest::keyClick(child<QLineEdit>(&window, "edtDataFim"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtLocal"));
    }

    void theAboutBoxShowsTheVersion()
    {
        TfrmSobre about;
        QCOMPARE(TfrmSobre::versionLine(), QStringLiteral("Versão 3.8.2 - 19/05/2025"));
        about.show();
        // grab renders the shown window into an image, so its size can be checked without
        // comparing pixels.
        const QImage shot = about.grab().toImage();
        QCOMPARE(shot.size(), QSize(560, 320));
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        // Without the variable the slot is skipped rather than failed.
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the windows");
        const QSize screen = QGuiApplication::primaryScreen()->size();
        // Each file name carries the screen size, for example _1920x1080.png.
        const QString suffix = QStringLiteral("_%1x%2.png").arg(screen.width()).arg(screen.height());
        w.db->exec("UPDATE campeonato SET PATROCINADOR = 'AUTO PECAS SUL', VEL_MAX_LANCADO = 180, "
                   "DETALHES = 'Etapas mensais no autodromo.' WHERE CODIGO = 1");
        w.db->exec("UPDATE evento SET LOCAL = 'AUTODROMO INTERNACIONAL', COMPRIMENTO_PISTA = 201, PARCIAL01 = 100, "
                   "PARCIAL02 = 201, APROVA_AUTO = 'S', LINK_TEMPOS_SITE = 'https://tempos.exemplo.com.br/e/10', "
                   "DATA_FIM = '2025-03-09' WHERE CODIGO = 10");
        w.db->exec("UPDATE categoria SET TEMPO_MINIMO = 10.5, TEMPO_MAX = 11.999, TXT_PAINEL = SIGLA, TREE_MODE = 0, "
                   "BAT_SEQ = 'N', DIAL_AUTO = 'N', SHARKTANK = 'N', LISTA = 'N', TREINO = 'N', NA_MOSCA = 'N'");
        // Twelve sample categories C1 to C12 fill the grid; the start order is i + 4, so C1 gets 4
        // and C12 gets 15.
        for (int i = 0; i < 12; ++i)
            w.db->exec(QStringLiteral("INSERT INTO categoria (SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, ORDEM_LARGADA) "
                                      "VALUES ('C%1', 'CATEGORIA DE EXEMPLO %1', 1, 'N', %2)")
                           .arg(i + 1)
                           .arg(i + 4));
        auto save = [&](QWidget &window, const char *name) {
            showAndActivate(window);
            // A short wait lets pending paint events run before the grab.
            QTest::qWait(50);
            QVERIFY(window.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + suffix));
        };
        {
            TfrmCadCategoria window(*w.dm, w.dialogs);
            save(window, "cadcategoria");
            child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(1);
            save(window, "cadcategoria_matamata");
            child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(2);
            save(window, "cadcategoria_recordes");
            // Closing gives the category list back before the other windows are built.
            window.close();
        }
        {
            TfrmCadCampeonatos window(*w.conn, w.dialogs, 1);
            save(window, "cadcampeonatos");
        }
        {
            TfrmCadEvento window(*w.conn, w.dialogs, 10);
            QTemporaryDir tmp;
            QImage logo(240, 120, QImage::Format_RGB32);
            logo.fill(QColor(0x1d, 0x6b, 0x3c));
            logo.save(tmp.path() + "/logo.png", "PNG");
            window.editor().list().locate("CODIGO", 10);
            // The logo is stored straight through the picture helper, bypassing the file dialog.
            window.editor().pictures().pickLogo(tmp.path() + "/logo.png");
            window.editor().session().editar();
            window.editor().session().setText("LOCAL", "AUTODROMO INTERNACIONAL");
            window.editor().session().salvar();
            save(window, "cadevento");
        }
        {
            QImage logo(120, 120, QImage::Format_RGB32);
            logo.fill(QColor(0xf5, 0xc5, 0x18));
            QPainter paint(&logo);
            paint.fillRect(20, 20, 80, 80, QColor(0x15, 0x19, 0x1e));
            paint.end();
            // The picture is written before the window is built, so it is already there when the
            // window opens.
            logo.save(w.folder->path() + "/logotipo.bmp", "BMP");
            TfrmOrganizador window(*w.dm, w.dialogs);
            save(window, "organizador");
        }
        {
            TfrmSobre about;
            save(about, "sobre");
        }
    }
};

// QTEST_MAIN creates a full QApplication, which the windows need.
QTEST_MAIN(TestEditWindows)
#include "tst_editwindows.moc"
