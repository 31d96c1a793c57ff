/*
 * Drives the vehicle registration window TfrmCadVeiculo with real key and mouse events. Each
 * outcome is checked three ways: widget state, rows read back by SQL through w.text and w.count,
 * and the messages the window raised as recorded by w.dialogs.texts(). All tests share the
 * RegistrationWorld w, whose database is opened once in initTestCase and reset before each test by
 * init. init also empties veiculo, so each test seeds only the vehicles it needs through
 * addVehicle. Every test builds its own window on w.dm and w.dialogs and shows and activates it
 * before sending keys.
 */
#include "RegistrationFixture.h"
#include "registration/ui/PictureBox.h"
#include "registration/ui/TfrmCadVeiculo.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

// "Cadastro de Veiculos" as the operator meets it: key filters, the Enter chain, the
// shortcuts, photos by double click, inscriptions by double click, and the import lock.
class TestVehicleWindow : public QObject
{
    Q_OBJECT
    RegistrationWorld w;

    template <typename T>
    static T *child(QWidget *window, const char *name)
    {
        // Looks the control up by objectName among all descendants; a missing name stops the whole
        // run through qFatal, so a renamed control is reported by name instead of surfacing later
        // as a null pointer.
        T *c = window->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    static void showAndActivate(QWidget &window)
    {
        // The window has to be active, not only visible, before keyboard input: the Ctrl+N
        // shortcut and the hasFocus checks depend on it.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    void addVehicle(int code, const char *number, const char *driver, const char *car)
    {
        // CODIGO is given explicitly and COD_CAMPEONATO is fixed at 1; the three texts are pasted
        // into the SQL between single quotes, so they must not contain a quote. For example
        // addVehicle(1, "10", "JOAO", "GOL") stores PLACA 10, PILOTO JOAO and VEICULO GOL in
        // CURITIBA.
        w.db->exec(QStringLiteral("INSERT INTO veiculo (CODIGO, PLACA, PILOTO, VEICULO, COD_CAMPEONATO, CIDADE) "
                                  "VALUES (%1, '%2', '%3', '%4', 1, 'CURITIBA')")
                       .arg(code)
                       .arg(QLatin1String(number), QLatin1String(driver), QLatin1String(car)));
    }

private slots:
    // Opens the test database named vehiclewindow once for the whole class; on failure the
    // database's own error text becomes the failure message.
    void initTestCase() { QVERIFY2(w.open("vehiclewindow"), qPrintable(w.db->error())); }
    void init()
    {
        // Runs before every test: after the world's reset the vehicle table is emptied, so a count
        // of 2 later means the seeded vehicle plus one saved by the window.
        w.reset();
        w.db->exec("DELETE FROM veiculo");
    }

    void lettersDoNotReachNumberFields_data()
    {
        // Each row names a line edit that must accept digits only.
        QTest::addColumn<QString>("field");
        QTest::newRow("number") << "edtPlaca";
        QTest::newRow("cpf") << "edtCPF";
        QTest::newRow("cnh") << "edtCNH";
    }
    void lettersDoNotReachNumberFields()
    {
        QFETCH(QString, field);
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        QTest::mouseClick(child<QToolButton>(&window, "btnNovo"), Qt::LeftButton);
        auto *edit = child<QLineEdit>(&window, field.toLatin1().constData());
        edit->setFocus();
        // Of the six keystrokes only the digits survive: 1a2-b3 loses a, - and b and leaves 123.
        QTest::keyClicks(edit, "1a2-b3");
        QCOMPARE(edit->text(), QStringLiteral("123"));
    }

    void enterWalksTheFieldsAndTheTargetSaves()
    {
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        // Ctrl+N starts a new record and must leave the cursor in edtPlaca.
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        auto *number = child<QLineEdit>(&window, "edtPlaca");
        QVERIFY(number->hasFocus());
        QTest::keyClicks(number, "27");
        // Return moves to the next field instead of saving: Placa, then Piloto, Apelido and
        // Veiculo, which the following checks walk one by one.
        QTest::keyClick(number, Qt::Key_Return);
        QVERIFY(child<QLineEdit>(&window, "edtPiloto")->hasFocus());
        // Keys go to whatever widget holds focus, so a broken Enter chain sends the text into the
        // wrong field and a later check fails.
        QTest::keyClicks(QApplication::focusWidget(), "ana lima");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(child<QLineEdit>(&window, "edtApelido")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(child<QLineEdit>(&window, "edtVeiculo")->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "gol");
        // edtAlvo is focused directly; the step from Veiculo to Alvo is not walked here.
        child<QLineEdit>(&window, "edtAlvo")->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "9,5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The saved row shows the conversions on save: ana lima and gol come back upper case, and
        // the comma in 9,5 is read as a decimal separator, giving TMP_ALVO 9.5.
        QCOMPARE(w.text("select concat(PLACA, ' ', PILOTO, ' ', VEICULO, ' ', TMP_ALVO) from veiculo"),
                 QStringLiteral("27 ANA LIMA GOL 9.5"));
        QCOMPARE(w.dialogs.texts(), QStringList{"Deseja Adicionar Categoria ??"});
        // After saving, the window leaves edit mode: Salvar is disabled and fields are read-only,
        // while a new category can be added for the saved vehicle.
        QVERIFY(!child<QToolButton>(&window, "btnSalvar")->isEnabled());
        QVERIFY(child<QLineEdit>(&window, "edtPiloto")->isReadOnly());
        QVERIFY(child<QToolButton>(&window, "btnNovaCategoria")->isEnabled());
    }

    void aShortPhoneSkipsTheLookUpAndSaves()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        // The existing vehicle gets CELULAR 12345, the same five digits typed for the new one
        // below.
        w.db->exec("UPDATE veiculo SET CELULAR = '12345'");
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        QTest::mouseClick(child<QToolButton>(&window, "btnNovo"), Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>(&window, "edtPlaca"), "3");
        QTest::keyClicks(child<QLineEdit>(&window, "edtPiloto"), "x");
        QTest::keyClicks(child<QLineEdit>(&window, "edtVeiculo"), "y");
        QTest::keyClicks(child<QLineEdit>(&window, "edtCelular"), "12345");
        // Return in edtCelular saves straight away: the table grows from 1 to 2 rows and the
        // category offer is the only message, so the repeated phone raised nothing else.
        QTest::keyClick(child<QLineEdit>(&window, "edtCelular"), Qt::Key_Return);
        QCOMPARE(w.count("select count(*) from veiculo"), 2);
        QCOMPARE(w.dialogs.texts(), QStringList{"Deseja Adicionar Categoria ??"});
    }

    void doubleClickingACategoryInscribesTheVehicle()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        auto *categories = child<QTableView>(&window, "grdCategorias");
        // Row 1 is used below, so the grid must have at least two categories.
        QVERIFY(categories->model()->rowCount() > 1);
        const QRect cell = categories->visualRect(categories->model()->index(1, 0));
        // A single click selects the row before the double click, as an operator's first click
        // would.
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(categories->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w.count("select count(*) from inscricao where COD_VEICULO = 1 and VALIDO = 'S'"), 1);
        QCOMPARE(child<QTableView>(&window, "grdInscricoes")->model()->rowCount(), 1);
        // answers holds the reply to the window's next question; true confirms the removal Remover
        // asks about, which must delete the inscription.
        w.dialogs.answers = {true};
        QTest::mouseClick(child<QToolButton>(&window, "btnRemover"), Qt::LeftButton);
        QCOMPARE(w.count("select count(*) from inscricao"), 0);
    }

    void aDoubleClickedPhotoIsShownAndStored()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = w.folder->filePath("car.jpg");
        QVERIFY(image.save(path, "JPEG"));
        // pickFile replaces the file dialog: it returns the JPEG only when the filter it is given
        // mentions jpg, and otherwise an empty string, which is what a cancelled dialog gives.
        window.pickFile = [&](const QString &, const QString &filter) {
            return filter.contains("jpg") ? path : QString();
        };
        auto *car = child<PictureBox>(&window, "imgFotoCarro");
        QTest::mouseDClick(car, Qt::LeftButton);
        QVERIFY(car->hasPicture());
        // The stored name joins PLACA, PILOTO, an underscore and the picked file's name: 10 + JOAO
        // + _ + car.jpg gives 10JOAO_car.jpg.
        QCOMPARE(w.text("select NOME_ARQ_FOTO_carro from veiculo"), QStringLiteral("10JOAO_car.jpg"));
        // Cancelled dialog: nothing changes.
        QTest::mouseDClick(child<PictureBox>(&window, "imgFotoPiloto"), Qt::LeftButton);
        // Only one vehicle exists, so a count of 1 means its driver photo stayed empty.
        QCOMPARE(w.count("select count(*) from veiculo where FOTO_PILOTO is null"), 1);
    }

    void whileImportingNothingElseRuns()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        window.setBusy(true);
        for (const char *b : {"btnNovo", "btnEditar", "btnDelete", "btnSair", "btnGLR", "btnImprimir", "btnTreino"})
            QVERIFY2(!child<QToolButton>(&window, b)->isEnabled(), b);
        // close is refused while busy, so the window stays visible; once setBusy(false) re-enables
        // Sair, the same close hides it.
        window.close();
        QVERIFY(window.isVisible());
        window.setBusy(false);
        QVERIFY(child<QToolButton>(&window, "btnSair")->isEnabled());
        window.close();
        QVERIFY(!window.isVisible());
    }

    void theImportLocksTheWindowAndReportsItsEnd()
    {
        // A second database built from db/gridlane.sql is the online source; the updates give
        // every event, user and event category the same crono event code, web key and crono
        // category code, and the key equals the chave-123 passed to importFrom below.
        TestDatabase glr("vehiclewindow_glr", false);
        QVERIFY2(glr.isReady(), qPrintable(glr.error()));
        glr.loadFile(TestDatabase::sourcePath("db/gridlane.sql"));
        glr.exec("UPDATE eventos SET crono_cod_evento = 10");
        glr.exec("UPDATE usuarios SET controleweb = 'chave-123'");
        glr.exec("UPDATE categorias_evento SET crono_cod = 100");
        RaceConnection online(QStringLiteral("glr_window"));
        online.setSettings(glr.settings());
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        QStringList during;
        // The zero-delay timer can only fire while importFrom is still running and processing
        // events, so the lambda sees the window mid-import. It lists any enabled button, notes
        // whether the progress bar shows, and tries to close the window; the expected progress,
        // open means no button was enabled, the bar was visible and the close was refused.
        QTimer::singleShot(0, &window, [&] {
            for (const char *b : {"btnNovo", "btnSair", "btnGLR", "btnDelete"})
                if (child<QToolButton>(&window, b)->isEnabled())
                    during << QString::fromLatin1(b);
            during << (child<QProgressBar>(&window, "pbImportar")->isVisible() ? "progress" : "no progress");
            window.close();
            during << (window.isVisible() ? "open" : "closed");
        });
        window.importFrom(online, QStringLiteral("chave-123"));
        QCOMPARE(during, (QStringList{"progress", "open"}));
        QVERIFY(window.isVisible());
        // After the import the label and a single message report the end, counting 3 new and 0
        // updated vehicles, the bar is hidden again and Sair works.
        QCOMPARE(child<QLabel>(&window, "lblStatus")->text(), QStringLiteral("Concluiu Importar GLR"));
        QVERIFY(!child<QProgressBar>(&window, "pbImportar")->isVisible());
        QVERIFY(child<QToolButton>(&window, "btnSair")->isEnabled());
        QCOMPARE(w.dialogs.texts().size(), 1);
        QVERIFY(w.dialogs.texts().first().startsWith("Concluiu Importar GLR: 3 novos, 0 atualizados"));
        // The list shows the imported vehicles by driver.
        QCOMPARE(RegistrationWorld::column(window.editor().list(), "PILOTO").first(), QStringLiteral("FERNANDA ROCHA"));
        QVERIFY(!online.isOpen());
    }

    void withoutAChampionshipTheWindowOnlyShows()
    {
        // The championship query is reopened with codigo 999 before the window is built, so the
        // window starts under that championship code.
        w.dm->qryCampeonato->close();
        w.dm->qryCampeonato->setParam("codigo", 999);
        w.dm->qryCampeonato->open();
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        for (const char *b : {"btnNovo", "btnEditar", "btnGLR", "btnTreino"})
            QVERIFY2(!child<QToolButton>(&window, b)->isEnabled(), b);
        QVERIFY(!child<QLabel>(&window, "lblStatus")->text().isEmpty());
    }

    // The window as it opens on a 1366x768 laptop (fitted to the screen) and on a full HD one.
    void everyControlFits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1326, 708);
        QTest::newRow("1920x1080") << QSize(1480, 900);
    }
    void everyControlFits()
    {
        QFETCH(QSize, size);
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        showAndActivate(window);
        // processEvents lets the layout settle after resize; comparing the size afterwards catches
        // a minimum size larger than the one asked for.
        window.resize(size);
        QApplication::processEvents();
        QCOMPARE(window.size(), size);
        for (const char *name : {"edtPlaca", "edtAlvo", "edtEmail", "imgFotoCarro", "grdCategorias", "grdInscricoes",
                                 "DBGrid1", "edtLocalizar", "chkImprimeTodos", "btnSair", "btnGLR"}) {
            QWidget *c = child<QWidget>(&window, name);
            // mapTo gives the control's top-left in window coordinates. For example a control at
            // (10, 600) sized 200x120 ends at y 720, outside a 708-high window, and fails.
            const QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
            QVERIFY2(window.rect().contains(r), name);
            QVERIFY2(c->width() > 20 && c->height() > 15, name);
        }
        QVERIFY(child<QWidget>(&window, "imgFotoCarro")->height() >= 100);
        QVERIFY(child<QWidget>(&window, "DBGrid1")->height() >= 110);
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        // Pictures are only taken when the environment variable names a folder; otherwise the test
        // is skipped.
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the windows");
        const char *drivers[] = {"JOAO CARLOS DA SILVA", "MARIA APARECIDA SOUZA", "PEDRO HENRIQUE ALVES",
                                 "ANA PAULA FERREIRA", "CARLOS EDUARDO LIMA", "RAFAEL MOREIRA", "LUCAS PEREIRA"};
        const char *cars[] = {"GOL GTI 2.0", "OPALA SS 4.1", "CIVIC SI", "FUSCA 1600", "CHEVETTE SL", "UNO TURBO",
                              "MAVERICK V8"};
        // CODIGO is left to the database; i + 10 gives PLACA 10 to 16, and the same number ends
        // the phone and the team, so i = 0 gives CELULAR 4199999010 and EQUIPE 10.
        for (int i = 0; i < 7; ++i)
            w.db->exec(QStringLiteral("INSERT INTO veiculo (PLACA, PILOTO, VEICULO, COD_CAMPEONATO, CIDADE, CELULAR, "
                                      "EQUIPE) VALUES ('%1', '%2', '%3', 1, 'CURITIBA', '41999990%1', 'EQUIPE %1')")
                           .arg(i + 10)
                           .arg(QLatin1String(drivers[i]), QLatin1String(cars[i])));
        // The vehicle with the highest CODIGO gets two inscriptions in event 10, one valid and one
        // not, so the inscription grid has rows to show.
        w.db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) "
                   "SELECT 10, 100, MAX(CODIGO), 'S' FROM veiculo UNION SELECT 10, 101, MAX(CODIGO), 'N' FROM veiculo");
        TfrmCadVeiculo window(*w.dm, w.dialogs);
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(QColor(0x2a, 0x4d, 0x7a));
        const QString path = w.folder->filePath("photo.png");
        photo.save(path, "PNG");
        // Photo, status and progress at 3 of 7 are set before the window is shown, so the pictures
        // show a filled photo box and an import under way.
        window.editor().pictures().pick(VehiclePictures::Photo::Car, path, 10);
        window.setStatus(QStringLiteral("Importando: MARIA APARECIDA SOUZA"));
        window.setProgress(3, 7);
        showAndActivate(window);
        for (const auto &[size, screen] : {std::pair{QSize(1326, 708), "1366x768"}, std::pair{QSize(1480, 900), "1920x1080"}}) {
            window.resize(size);
            // The short wait lets the window repaint at the new size before it is grabbed.
            QTest::qWait(50);
            QVERIFY(window.grab().save(QStringLiteral("%1/cadveiculo_%2.png").arg(dir, QLatin1String(screen))));
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestVehicleWindow)
#include "tst_vehiclewindow.moc"
