/*
 * Tests `VehicleEditor` and the classes it exposes on a real database. These cover search, save
 * checks and warnings, reuse of an earlier registration by phone or CPF, inscriptions, practice,
 * photo files and names, deletion, and proposed numbers. `init` resets the world and empties the
 * vehicle, result and disqualification tables. It also clears TREINO on every category, so each
 * test sees only the vehicles `addVehicle` writes and no practice category unless it sets one.
 * Dialog texts are recorded in `w.dialogs`, and its `answers` supply the replies to questions in
 * order. Tests set hooks such as `focusField` and `chooseCategory` to capture a focused column or
 * to supply a category. Photo tests write PNG files into the world's folder and inspect the
 * program folder's "fotopilotos" directory.
 */
#include "RegistrationFixture.h"
#include "registration/VehicleEditor.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cerrno>

// The vehicle registry on a real database: search, save checks and warnings, reuse of an
// earlier registration, inscriptions, practice, photos and the delete guard.
class TestVehicleEditor : public QObject
{
    Q_OBJECT
    RegistrationWorld w;

    // Builds a plain INSERT by argument substitution. When `extra` is not empty it adds the
    // CELULAR and CPF columns, and `extra` must then start with a comma and carry their two
    // values. Only the driver's quotes are doubled: (1, "10", "JOAO D'AVILA", "GOL") gives VALUES
    // (1, '10', 'JOAO D''AVILA', 'GOL', 1). The number and car must therefore contain no quote.
    void addVehicle(int code, const char *number, const char *driver, const char *car, int championship = 1,
                    const char *extra = "")
    {
        w.db->exec(QStringLiteral("INSERT INTO veiculo (CODIGO, PLACA, PILOTO, VEICULO, COD_CAMPEONATO%1) VALUES "
                                  "(%2, '%3', '%4', '%5', %6%7)")
                       .arg(QString::fromUtf8(*extra ? ", CELULAR, CPF" : ""))
                       .arg(code)
                       .arg(QString::fromUtf8(number), QString::fromUtf8(driver).replace("'", "''"),
                            QString::fromUtf8(car))
                       .arg(championship)
                       .arg(QString::fromUtf8(extra)));
    }
    // Returns an editor already opened on the world's data module and dialogs.
    std::unique_ptr<VehicleEditor> editor()
    {
        auto e = std::make_unique<VehicleEditor>(*w.dm, w.dialogs);
        e->open();
        return e;
    }
    static void type(VehicleEditor &e, const char *column, const QString &text)
    {
        // `QVERIFY` returns only from this helper, so a refused `setText` is logged as a failure
        // but the calling test continues.
        QVERIFY(e.session().setText(QString::fromLatin1(column), text));
    }
    QString pngFile(const QString &name, int size = 8)
    {
        // Writes a square red PNG of `size` pixels into the world's folder and returns its path.
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = w.folder->filePath(name);
        image.save(path, "PNG");
        return path;
    }

private slots:
    void initTestCase() { QVERIFY2(w.open("vehicleeditor"), qPrintable(w.db->error())); }
    void init()
    {
        w.reset();
        for (const char *t : {"veiculo", "result_jeep", "DESCLASSICADOS"})
            w.db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // With TREINO cleared, no category counts as a practice category until a test marks one.
        w.db->exec("UPDATE categoria SET TREINO = NULL");
    }

    void searchTextIsMatchedLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("drivers");
        // The quote, percent and underscore would be special in a LIKE pattern. Each must find
        // only the driver that literally contains it.
        QTest::newRow("quote") << "'" << QStringList{"JOAO D'AVILA"};
        QTest::newRow("percent") << "%" << QStringList{"MOTOR 100% SILVA"};
        // If the underscore were a wildcard, ANAXMARIA would match too. Only ANA_MARIA does.
        QTest::newRow("underscore") << "_" << QStringList{"ANA_MARIA"};
        // Lower-case "ana" finds both ANA rows, so the search ignores case.
        QTest::newRow("lower case") << "ana" << QStringList{"ANAXMARIA", "ANA_MARIA"};
        // "77" is only in vehicle 4's number, so the search also covers the number column.
        QTest::newRow("number") << "77" << QStringList{"ANAXMARIA"};
    }
    void searchTextIsMatchedLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, drivers);
        addVehicle(1, "10", "JOAO D'AVILA", "GOL");
        addVehicle(2, "11", "MOTOR 100% SILVA", "UNO");
        addVehicle(3, "12", "ANA_MARIA", "FUSCA");
        addVehicle(4, "77", "ANAXMARIA", "OPALA");
        // This row matches "ana" and "_" but belongs to championship 2, so it must never appear in
        // the results.
        addVehicle(5, "13", "ANA_MARIA OUTRA", "OPALA", 2); // another championship
        auto e = editor();
        e->search(typed);
        QCOMPARE(RegistrationWorld::column(e->list(), "PILOTO"), drivers);
    }

    void theListReadsNoPictures()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        w.db->exec("UPDATE veiculo SET FOTO_PILOTO = REPEAT('x', 1000)");
        auto e = editor();
        // The list's SQL and rows leave the photo column out, yet `pictures()` still returns all
        // 1000 bytes, so the picture is read on its own.
        QVERIFY(!e->list().sql().contains("FOTO_PILOTO", Qt::CaseInsensitive));
        QVERIFY(e->list().rowAt(0).indexOf("FOTO_PILOTO") < 0);
        QCOMPARE(e->pictures().bytes(VehiclePictures::Photo::Driver).size(), 1000);
    }

    void aSaveNeedsNumberVehicleAndDriver_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("car");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The messages are compared exactly, including the trailing space. A car made only of
        // spaces counts as empty.
        QTest::newRow("number") << "" << "GOL" << "JOAO" << "Preencha Placa ou Numeração!! " << "PLACA";
        QTest::newRow("vehicle") << "10" << "  " << "JOAO" << "Preencha Veiculo!! " << "VEICULO";
        QTest::newRow("driver") << "10" << "GOL" << "" << "Preencha o nome do Piloto!! " << "PILOTO";
    }
    void aSaveNeedsNumberVehicleAndDriver()
    {
        QFETCH(QString, number);
        QFETCH(QString, car);
        QFETCH(QString, driver);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto e = editor();
        QString focused;
        e->focusField = [&](const QString &c) { focused = c; };
        QVERIFY(e->novo());
        type(*e, "PLACA", number);
        type(*e, "VEICULO", car);
        type(*e, "PILOTO", driver);
        // A failed check keeps the session editing, writes no row and moves focus to the column
        // named in the row's data.
        QVERIFY(!e->session().salvar());
        QCOMPARE(w.dialogs.texts(), QStringList{message});
        QCOMPARE(focused, focus);
        QVERIFY(e->session().isEditing());
        QCOMPARE(w.count("select count(*) from veiculo"), 0);
    }

    void aNumberOfAnotherDriverWarnsAndSaves_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("messages");
        // Another driver's use of the number gives a warning before the add-category question. The
        // save still succeeds.
        QTest::newRow("other driver") << "PEDRO" << QStringList{"Essa Placa ou Numeração está sendo utilizado pelo Piloto: JOAO", "Deseja Adicionar Categoria ??"};
        QTest::newRow("same driver") << "JOAO" << QStringList{"Deseja Adicionar Categoria ??"};
    }
    void aNumberOfAnotherDriverWarnsAndSaves()
    {
        QFETCH(QString, driver);
        QFETCH(QStringList, messages);
        addVehicle(1, "10", "JOAO", "GOL");
        // The same number in championship 2 is ignored, so with driver JOAO only the question
        // appears.
        addVehicle(2, "10", "JOAO", "UNO", 2); // another championship's number is free
        auto e = editor();
        QVERIFY(e->novo());
        type(*e, "PLACA", "10");
        type(*e, "VEICULO", "OPALA");
        type(*e, "PILOTO", driver);
        QVERIFY(e->session().salvar());
        QCOMPARE(w.dialogs.texts(), messages);
        // Two rows with number 10 now exist in championship 1, so the warning does not block the
        // save.
        QCOMPARE(w.count("select count(*) from veiculo where PLACA = '10' and COD_CAMPEONATO = 1"), 2);
    }

    void theNumberCheckSkipsTheVehicleItselfAndSeesEveryRow()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        addVehicle(2, "10", "MARIA", "UNO");
        auto e = editor();
        // Editing vehicle 1 itself: its own row matches the driver and is skipped, while MARIA's
        // row with the same number still warns.
        QVERIFY(e->list().locate("CODIGO", 1));
        QVERIFY(e->session().editar());
        type(*e, "APELIDO", "JJ");
        QVERIFY(e->session().salvar());
        // The vehicle's own row is the same driver; the second row is not.
        QCOMPARE(w.dialogs.texts().first(), QStringLiteral("Essa Placa ou Numeração está sendo utilizado pelo Piloto: MARIA"));
    }

    void afterASaveTheSavedVehicleIsInscribed()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        addVehicle(2, "11", "MARIA", "UNO");
        addVehicle(3, "12", "PEDRO", "OPALA");
        auto e = editor();
        QVERIFY(e->list().locate("CODIGO", 2));
        QVERIFY(e->session().editar());
        type(*e, "CIDADE", "CURITIBA");
        int asked = 0;
        // The first category asked for is 101 and any later request gets 0. The answers say yes to
        // adding a category and no to registering a new one, in the order the messages show.
        e->chooseCategory = [&] { return ++asked == 1 ? 101 : 0; };
        w.dialogs.answers = {true, false};
        QVERIFY(e->session().salvar());
        // After the save the list is still on vehicle 2.
        QCOMPARE(e->list().value("CODIGO").toInt(), 2);
        QCOMPARE(w.count("select count(*) from inscricao where COD_VEICULO = 2 and COD_CATEGORIA = 101 and COD_EVENTO = 10"), 1);
        // Only vehicle 2 is inscribed, in category 101 of event 10.
        QCOMPARE(w.count("select count(*) from inscricao"), 1);
        QCOMPARE(RegistrationWorld::column(e->inscriptionList(), "Sigla_categ"), QStringList{"T8"});
        QCOMPARE(w.dialogs.texts(), (QStringList{"Deseja Adicionar Categoria ??", "Deseja CADASTRAR um nova Categoria??"}));
    }

    void reuseLooksUpDigitsOnly_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<int>("found");
        // The stored phone "(41) 99999-8888" and CPF "123.456.789-00" are matched by their digits,
        // so plain and punctuated input both find vehicle 1. Input with no digits, or empty input,
        // finds nothing rather than the ESTRANHO row whose phone and CPF are empty.
        QTest::newRow("phone digits") << "41999998888" << "" << 1;
        QTest::newRow("phone punctuated") << "(41) 99999-8888" << "" << 1;
        QTest::newRow("phone without digits") << "abcdef" << "" << 0;
        QTest::newRow("cpf digits") << "" << "12345678900" << 1;
        QTest::newRow("cpf empty") << "" << "" << 0;
        QTest::newRow("cpf unknown") << "" << "999" << 0;
    }
    void reuseLooksUpDigitsOnly()
    {
        QFETCH(QString, phone);
        QFETCH(QString, cpf);
        QFETCH(int, found);
        // The earlier registration belongs to championship 2 and is still found.
        addVehicle(1, "10", "JOAO", "GOL", 2, ", '(41) 99999-8888', '123.456.789-00'");
        addVehicle(2, "11", "ESTRANHO", "UNO", 1, ", '', ''"); // empty phone and CPF
        auto e = editor();
        const std::optional<QSqlRecord> r = e->earlierRegistration(phone, cpf);
        QCOMPARE(r ? r->value("CODIGO").toInt() : 0, found);
    }

    void reuseByPhoneCopiesTheDriverAndPhotosUntilSave()
    {
        // The stored "41-99999-8888" and the typed "4199999-8888" have the same digits.
        addVehicle(1, "10", "JOAO SILVA", "GOL", 2, ", '41-99999-8888', NULL");
        w.db->exec("UPDATE veiculo SET FOTO_PILOTO = 'bytes', NOME_ARQ_FOTO = '20JOAO SILVA.png', CIDADE = 'LAPA'");
        auto e = editor();
        QVERIFY(e->novo());
        type(*e, "PLACA", "5");
        type(*e, "CELULAR", "4199999-8888");
        // Yes to the import question.
        w.dialogs.answers = {true};
        QVERIFY(e->reuseByPhone());
        QCOMPARE(e->session().value("PILOTO").toString(), QStringLiteral("JOAO SILVA"));
        // Reuse fills only the session; the row is written at the save.
        QCOMPARE(w.count("select count(*) from veiculo"), 1); // nothing posted yet
        QVERIFY(e->session().salvar());
        // CIDADE and the photo bytes are copied into the new championship 1 row.
        QCOMPARE(w.text("select CIDADE from veiculo where COD_CAMPEONATO = 1"), QStringLiteral("LAPA"));
        QCOMPARE(w.text("select FOTO_PILOTO from veiculo where COD_CAMPEONATO = 1"), QStringLiteral("bytes"));
        // The import question is shown with yes as the default.
        QVERIFY(w.dialogs.shown.first().defaultYes);
    }

    void refusingThePhoneReuseStopsTheSave()
    {
        addVehicle(1, "10", "JOAO SILVA", "GOL", 2, ", '41999998888', NULL");
        auto e = editor();
        QVERIFY(e->novo());
        type(*e, "CELULAR", "41999998888");
        // With no answer queued the import question is declined, nothing is copied and
        // `reuseByPhone` returns false.
        QVERIFY(!e->reuseByPhone());
        QCOMPARE(w.dialogs.texts(), QStringList{VehicleEditor::importQuestion()});
        QVERIFY(e->session().value("PILOTO").isNull());
    }

    void inscriptionValidityFollowsTheEvent_data()
    {
        QTest::addColumn<QVariant>("approve");
        QTest::addColumn<QString>("valid");
        // Only "S" approves at once. "N" and NULL both give an inscription that is not valid.
        QTest::newRow("S") << QVariant("S") << "S";
        QTest::newRow("N") << QVariant("N") << "N";
        QTest::newRow("NULL") << QVariant() << "N";
    }
    void inscriptionValidityFollowsTheEvent()
    {
        QFETCH(QVariant, approve);
        QFETCH(QString, valid);
        w.db->exec(QStringLiteral("UPDATE evento SET APROVA_AUTO = %1 WHERE CODIGO = 10")
                       .arg(approve.isNull() ? QStringLiteral("NULL") : "'" + approve.toString() + "'"));
        addVehicle(1, "10", "JOAO", "GOL");
        auto e = editor();
        QCOMPARE(e->inscriptions().add(10, 100, 1, Inscriptions::Validity::ByEvent), Inscriptions::Result::Added);
        QCOMPARE(w.text("select VALIDO from inscricao"), valid);
        // A double click on the category grid is valid at once, and silent the second time.
        e->addCategoryAtOnce(101);
        e->addCategoryAtOnce(101);
        QCOMPARE(w.text("select VALIDO from inscricao where COD_CATEGORIA = 101"), QStringLiteral("S"));
        QCOMPARE(w.count("select count(*) from inscricao"), 2);
        QVERIFY(w.dialogs.shown.isEmpty());
    }

    void aDuplicateInscriptionIsRefused()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        auto e = editor();
        e->chooseCategory = [] { return 100; };
        w.dialogs.answers = {true};
        // The second call chooses category 100 again, so it is refused with the duplicate message
        // and the count stays at 1.
        e->addCategories();
        e->addCategories();
        QCOMPARE(w.count("select count(*) from inscricao"), 1);
        QVERIFY(w.dialogs.texts().contains(Inscriptions::duplicateMessage()));
    }

    void anInscriptionWithoutCodesWritesNothing_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("vehicle");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("event") << 0 << 100 << 1 << QStringList{"Erro: Codigo evento nulo !"};
        QTest::newRow("category") << 10 << 0 << 1 << QStringList{"Erro: Codigo Categoria nulo !"};
        // Every missing code is reported, each with its own message, in the order event, category,
        // vehicle. A category of -1 counts as missing just like 0.
        QTest::newRow("all") << 0 << -1 << 0
                             << QStringList{"Erro: Codigo evento nulo !", "Erro: Codigo Categoria nulo !",
                                            "Erro: Codigo Veiculo nulo !"};
    }
    void anInscriptionWithoutCodesWritesNothing()
    {
        QFETCH(int, event);
        QFETCH(int, category);
        QFETCH(int, vehicle);
        QFETCH(QStringList, messages);
        Inscriptions inscriptions(*w.conn, w.dialogs);
        // A refused add returns `Refused` and writes no row.
        QCOMPARE(inscriptions.add(event, category, vehicle, Inscriptions::Validity::Valid), Inscriptions::Result::Refused);
        QCOMPARE(w.dialogs.texts(), messages);
        QCOMPARE(w.count("select count(*) from inscricao"), 0);
    }

    void practiceUsesTheLowestPracticeCategoryOnce()
    {
        // Categories 101 and 102 become practice categories, and 101, the lower code, is the one
        // used.
        w.db->exec("UPDATE categoria SET TREINO = 'S' WHERE CODIGO IN (102, 101)");
        addVehicle(1, "10", "JOAO", "GOL");
        addVehicle(2, "11", "MARIA", "UNO");
        addVehicle(3, "12", "VELHO", "OPALA");
        // Vehicle 3 was registered three days ago, so it is not added to practice.
        w.db->exec("UPDATE veiculo SET DT_HR_CAD = NOW() - INTERVAL 3 DAY WHERE CODIGO = 3");
        auto e = editor();
        e->addRecentToPractice();
        // Repeating the call adds no second inscription, but it still reports the insert.
        e->addRecentToPractice();
        QCOMPARE(w.count("select count(*) from inscricao where COD_CATEGORIA = 101 and VALIDO = 'S' and COD_EVENTO = 10"), 2);
        QCOMPARE(w.count("select count(*) from inscricao"), 2);
        QCOMPARE(w.dialogs.texts(), (QStringList{"Treinos inseridos.", "Treinos inseridos."}));
        QCOMPARE(RegistrationWorld::column(e->list(), "PILOTO"), (QStringList{"JOAO", "MARIA"}));
    }

    void practiceWithoutACategoryChangesNothing()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        auto e = editor();
        e->addRecentToPractice();
        // `init` cleared every TREINO, so there is no practice category and nothing is written.
        QCOMPARE(w.dialogs.texts(), QStringList{"Evento sem categoria de Treino."});
        QCOMPARE(w.count("select count(*) from inscricao"), 0);
    }

    void photoNamesAreSafeAndFit_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<int>("photo");
        QTest::addColumn<QString>("name");
        // The name is the number 12, then the driver, then "_car" for photo 1, then the extension.
        QTest::newRow("plain") << "JOAO SILVA" << 0 << "12JOAO SILVA.png";
        QTest::newRow("car") << "JOAO SILVA" << 1 << "12JOAO SILVA_car.png";
        // Slashes and backslashes become underscores. ".." contains no separator and is kept.
        QTest::newRow("slash") << "A/B\\C" << 0 << "12A_B_C.png";
        QTest::newRow("dots") << ".." << 1 << "12.._car.png";
        // The 60 X's are cut to 40, so the name is 2 + 40 + 8 = 50 characters, within `kNameWidth`
        // as checked below.
        QTest::newRow("60 characters") << QString(60, 'X') << 1 << "12" + QString(40, 'X') + "_car.png";
    }
    void photoNamesAreSafeAndFit()
    {
        QFETCH(QString, driver);
        QFETCH(int, photo);
        QFETCH(QString, name);
        const QString made = VehiclePictures::photoName(12, driver, VehiclePictures::Photo(photo), "png");
        QCOMPARE(made, name);
        QVERIFY(made.size() <= VehiclePictures::kNameWidth);
        QVERIFY(!made.contains('/') && !made.contains('\\'));
    }

    // A photo that does not fit on the disk: the operator is told why, and no photo cut
    // short is left in the picture folder.
    void aPhotoOnAFullDiskIsReported()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        auto e = editor();
        // The source file's upper-case ".PNG" is kept in the target name, "10JOAO_car.PNG".
        const QString photo = pngFile("car.PNG", 64);
        bool picked = true;
        {
            // Inside the scope the write fails, and the expected message uses the text for EFBIG.
            // The scope ends before the checks run.
            FullDisk::Scope full(16);
            // The last argument, 10, is the prefix of the file name.
            picked = e->pictures().pick(VehiclePictures::Photo::Car, photo, 10);
        }
        QVERIFY(!picked);
        const QString file = ProgramFolder::path() + "/fotopilotos/10JOAO_car.PNG";
        const QString reason = QString::fromUtf8("Não foi possível gravar %1: %2").arg(file, qt_error_string(EFBIG));
        QCOMPARE(w.dialogs.texts(), QStringList{reason});
        // Hidden files are listed too, so any leftover temporary file would fail this check.
        QCOMPARE(QDir(ProgramFolder::path() + "/fotopilotos").entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void aPickedPhotoSurvivesAnUnrelatedEdit()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        auto e = editor();
        // Picking a photo for a saved vehicle writes the file name to the row at once and copies
        // the file into "fotopilotos".
        QVERIFY(e->pictures().pick(VehiclePictures::Photo::Car, pngFile("car.PNG"), 10));
        QCOMPARE(w.text("select NOME_ARQ_FOTO_carro from veiculo"), QStringLiteral("10JOAO_car.PNG"));
        QVERIFY(QFile::exists(ProgramFolder::path() + "/fotopilotos/10JOAO_car.PNG"));
        QVERIFY(e->session().editar());
        type(*e, "APELIDO", "JJ");
        QVERIFY(e->session().salvar());
        // An edit of another column keeps the photo bytes in both the row and the editor.
        QVERIFY(w.count("select length(FOTO_CARRO) from veiculo") > 0);
        QVERIFY(!e->pictures().bytes(VehiclePictures::Photo::Car).isEmpty());
    }

    void aPhotoPickedWhileTypingWaitsForTheSave()
    {
        auto e = editor();
        QVERIFY(e->novo());
        type(*e, "PILOTO", "ANA");
        QVERIFY(e->pictures().pick(VehiclePictures::Photo::Driver, pngFile("d.png"), 10));
        // A photo picked for a record still being typed writes no row. Cancelling then leaves the
        // table empty.
        QCOMPARE(w.count("select count(*) from veiculo"), 0);
        e->session().cancelar();
        QCOMPARE(w.count("select count(*) from veiculo"), 0);
        QVERIFY(e->novo());
        type(*e, "PLACA", "7");
        type(*e, "VEICULO", "GOL");
        type(*e, "PILOTO", "ANA");
        QVERIFY(e->pictures().pick(VehiclePictures::Photo::Driver, pngFile("d.png"), 10));
        QVERIFY(e->session().salvar());
        // The prefix 10 comes from the pick's argument, not from the number 7.
        QCOMPARE(w.text("select NOME_ARQ_FOTO from veiculo"), QStringLiteral("10ANA.png"));
        QVERIFY(w.count("select length(FOTO_PILOTO) from veiculo") > 0);
    }

    void aFileThatIsNoPictureIsRefused()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        auto e = editor();
        QFile f(w.folder->filePath("fake.png"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // The file's content is not an image, so it is refused with one dialog, and the driver
        // photo stays NULL.
        QVERIFY(!e->pictures().pick(VehiclePictures::Photo::Driver, f.fileName(), 10));
        QCOMPARE(w.dialogs.shown.size(), 1);
        QCOMPARE(w.count("select count(*) from veiculo where FOTO_PILOTO is null"), 1);
    }

    void aVehicleWithRunsIsNotDeleted()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        // The vehicle has a result row, which blocks the delete even though the yes answer is
        // queued.
        w.db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES (10, 100, 1, 'S')");
        w.db->exec("INSERT INTO resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, TFINAL) VALUES (10, 100, 1, 9.5)");
        auto e = editor();
        w.dialogs.answers = {true};
        QVERIFY(!e->excluir());
        // The message points the operator to the "Ajuste de Piloto" > "Transferir Tudo" menu path.
        QVERIFY(w.dialogs.texts().first().contains("\"Ajuste de Piloto\" > \"Transferir Tudo\""));
        QCOMPARE(w.count("select count(*) from veiculo"), 1);
        QCOMPARE(w.count("select count(*) from inscricao"), 1);
    }

    void deletingTakesTheInscriptionsAlong()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        addVehicle(2, "11", "MARIA", "UNO");
        w.db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES "
                   "(10, 100, 1, 'S'), (10, 101, 1, 'S'), (10, 100, 2, 'S')");
        auto e = editor();
        QVERIFY(e->list().locate("CODIGO", 1));
        w.dialogs.answers = {true};
        // Deleting vehicle 1 also removes its two inscriptions. Vehicle 2's inscription remains.
        QVERIFY(e->excluir());
        QCOMPARE(w.count("select count(*) from veiculo"), 1);
        QCOMPARE(w.count("select count(*) from inscricao"), 1);
    }

    void declinedDeleteKeepsEverything()
    {
        addVehicle(1, "10", "JOAO", "GOL");
        w.db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES (10, 100, 1, 'S')");
        auto e = editor();
        // With no answer queued the delete question is declined, and nothing is removed.
        QVERIFY(!e->excluir());
        QCOMPARE(w.dialogs.texts(), QStringList{TDM::deleteQuestion()});
        QCOMPARE(w.count("select count(*) from inscricao"), 1);
        QCOMPARE(w.count("select count(*) from veiculo"), 1);
    }

    void sequentialProposesAFreeNumber_data()
    {
        QTest::addColumn<int>("vehicles");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("proposed");
        // The proposal follows the vehicle count plus one, padded to two digits: 8 vehicles give
        // "09" and none gives "01". When that number is already taken, as "09" is in the "taken"
        // row, the next one, "10", is proposed.
        QTest::newRow("8 vehicles") << 8 << "" << "09";
        QTest::newRow("9 vehicles") << 9 << "" << "10";
        QTest::newRow("taken") << 8 << "09" << "10";
        QTest::newRow("none") << 0 << "" << "01";
    }
    void sequentialProposesAFreeNumber()
    {
        QFETCH(int, vehicles);
        QFETCH(QString, taken);
        QFETCH(QString, proposed);
        for (int i = 1; i <= vehicles; ++i)
            addVehicle(i, i == 1 && !taken.isEmpty() ? taken.toUtf8().constData() : QByteArray::number(100 + i).constData(),
                       "P", "V");
        auto e = editor();
        e->sequential = true;
        QVERIFY(e->novo());
        QCOMPARE(e->session().value("PLACA").toString(), proposed);
        // A new sequential record also has NOSHARK set to "N".
        QCOMPARE(e->session().value("NOSHARK").toString(), QStringLiteral("N"));
    }

    void withoutAChampionshipNothingIsWritten()
    {
        // The championship query is reopened on code 999, so the editor sees no championship.
        w.dm->qryCampeonato->close();
        w.dm->qryCampeonato->setParam("codigo", 999);
        w.dm->qryCampeonato->open();
        addVehicle(1, "10", "JOAO", "GOL");
        VehicleEditor e(*w.dm, w.dialogs);
        // The editor is never opened here. It is read-only, refuses a new record, and adding
        // practice writes no inscription.
        QVERIFY(e.readOnly());
        QVERIFY(!e.novo());
        e.addRecentToPractice();
        QCOMPARE(w.count("select count(*) from inscricao"), 0);
    }
};

QTEST_GUILESS_MAIN(TestVehicleEditor)
#include "tst_vehicleeditor.moc"
