/*
 * Tests the registration editors for championships, events and the organizer row against the
 * database held by RegistrationWorld. Each test builds its own editor on the world's connection
 * and dialogs, works through its session, and then checks the rows, the files under the program
 * folder and the texts recorded by w.dialogs. Event pictures are written into a temporary folder
 * and then picked. The tests compare them byte for byte with the stored column, the file written
 * under logoseventos and the editor's own copy. A QR code made from a saved link is read back with
 * the external zbarimg tool.
 */
#include "RegistrationFixture.h"
#include "common/RaceError.h"
#include "registration/ChampionshipEditor.h"
#include "registration/EventEditor.h"
#include "registration/OrganizerEditor.h"
#include "registration/PictureFile.h"
#include "registration/QrCode.h"
#include "support/FullDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

// Championships, events with their pictures, and the organizer row: checks, guards,
// pictures stored byte for byte, files that stay in their folders, the QR made here.
class TestMasterData : public QObject
{
    Q_OBJECT
    RegistrationWorld w;
    // Folder for the files the tests pick as pictures; it and its files go away with the test
    // object.
    QTemporaryDir picked;

    // Encodes a 24x16 image of one colour in the given format and writes the encoded bytes under
    // the picked folder. The name's extension can therefore disagree with the real format, as with
    // a JPEG written as foto.png. Returns the path.
    QString pictureFile(const QString &name, const char *format, QColor color = Qt::red)
    {
        QImage img(24, 16, QImage::Format_RGB32);
        img.fill(color);
        const QString path = picked.path() + QLatin1Char('/') + name;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, format);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(buffer.data());
        return path;
    }
    // Whole contents of a file. A missing or unreadable file gives an empty array, which fails the
    // comparisons that use it.
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Raw value of one column of the evento row with the given code. Both the column and the code
    // are pasted into the SQL text.
    QByteArray stored(const char *column, int event)
    {
        return w.db->scalar(QStringLiteral("select %1 from evento where CODIGO = %2").arg(column).arg(event)).toByteArray();
    }
    // Builds an EventEditor with 10 as its third argument, opens it and moves the list to event
    // 10, the row most tests change.
    std::unique_ptr<EventEditor> events()
    {
        auto e = std::make_unique<EventEditor>(*w.conn, w.dialogs, 10);
        e->open();
        e->list().locate("CODIGO", 10);
        return e;
    }
    // Runs zbarimg with --raw and -q on the file and returns its trimmed standard output. It waits
    // at most 20 seconds, and an empty string means nothing was read.
    static QString decodeQr(const QString &file)
    {
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        zbar.waitForFinished(20000);
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }

private slots:
    // The world's database must open before any test runs; if it does not, its error text is
    // shown.
    void initTestCase() { QVERIFY2(w.open("masterdata"), qPrintable(w.db->error())); }
    // Runs before every test. Counts below, such as two events, rely on the state reset() leaves.
    void init() { w.reset(); }

    // The list query names no IMG_ column, and its rows carry no logo field. Yet after moving to
    // event 20, pictures() still returns the nine bytes written above, so pictures are fetched for
    // the current row apart from the list.
    void theEventListLeavesThePicturesOut()
    {
        w.db->exec("UPDATE evento SET IMG_LOGO_EVENTO = x'89504e470d0a1a0a00' WHERE CODIGO = 20");
        auto e = events();
        QVERIFY(!e->listStatement().contains("IMG_"));
        QCOMPARE(RegistrationWorld::column(e->list(), "EVENTO"), (QStringList{"ETAPA OUTRA", "ETAPA 1"}));
        QVERIFY(e->list().rowAt(0).indexOf("IMG_LOGO_EVENTO") < 0);
        e->list().locate("CODIGO", 20);
        QCOMPARE(e->pictures().logo().size(), 9);
    }

    // The stored name is logo_ plus the event code. The extension comes from the picked file when
    // it matches the real format, keeping its case. Otherwise it comes from the format found, so a
    // JPEG named .png becomes .jpg and a name without an extension gets .png.
    void aPickedLogoIsStoredByteForByte_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("png") << "logo.png" << "PNG" << "logo_10.png";
        QTest::newRow("extension case kept") << "LOGO.PNG" << "PNG" << "logo_10.PNG";
        QTest::newRow("a JPEG named .png") << "foto.png" << "JPEG" << "logo_10.jpg";
        QTest::newRow("jpeg") << "foto.jpeg" << "JPEG" << "logo_10.jpeg";
        QTest::newRow("no extension") << "logotipo" << "PNG" << "logo_10.png";
    }
    // The column, the file written under logoseventos and the editor's copy must all equal the
    // picked file's bytes, with no encoding in between.
    void aPickedLogoIsStoredByteForByte()
    {
        QFETCH(QString, file);
        QFETCH(QString, format);
        QFETCH(QString, storedName);
        const QString path = pictureFile(file, qPrintable(format));
        auto e = events();
        QVERIFY(e->pictures().pickLogo(path));
        QCOMPARE(stored("IMG_LOGO_EVENTO", 10), bytesOf(path));
        QCOMPARE(w.text("select ARQ_LOGO_EVENTO from evento where CODIGO = 10"), storedName);
        QCOMPARE(bytesOf(w.folder->path() + "/logoseventos/" + storedName), bytesOf(path));
        QCOMPARE(e->pictures().logo(), bytesOf(path));
    }

    // The refusal goes by content, not by the .png name. One dialog names the file, and the logo
    // column stays NULL.
    void aFileThatIsNoPictureIsRefused()
    {
        const QString path = picked.path() + "/texto.png";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("not a picture at all");
        f.close();
        auto e = events();
        QVERIFY(!e->pictures().pickLogo(path));
        QCOMPARE(w.dialogs.texts(), QStringList{"O arquivo texto.png não é uma imagem PNG ou JPEG."});
        QVERIFY(w.db->scalar("select IMG_LOGO_EVENTO from evento where CODIGO = 10").isNull());
    }

    // With a limit of 10 bytes, the small PNG is refused, and the message gives sizes in whole KB
    // (0 KB for the limit, 1 KB for the picture). maxBytes keeps 64 KiB below the packet size:
    // 16777216 − 65536 = 16711680. The editor's limit must lie between 1 MiB and the server's
    // max_allowed_packet.
    void aPictureOverTheLimitIsRefused()
    {
        const QString path = pictureFile("grande.png", "PNG");
        const PictureFile::Read r = PictureFile::read(path, 10);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY(r.error.startsWith("A imagem tem 1 KB; o limite do banco de dados é 0 KB"));
        QCOMPARE(PictureFile::maxBytes(16 * 1024 * 1024), 16 * 1024 * 1024 - 64 * 1024);
        auto e = events();
        QVERIFY(e->pictures().maxBytes() > 1024 * 1024);
        QVERIFY(e->pictures().maxBytes() < w.db->scalar("select @@max_allowed_packet").toLongLong());
    }

    // Picking a logo on an unsaved new event saves the event first. The file is then named after
    // the new code, which lies above 20, and never after an empty code, as logo_.png would be.
    void aPictureOnANewEventSavesTheEventFirst()
    {
        auto e = events();
        EditSession &s = e->session();
        QVERIFY(s.novo());
        s.setValue("COD_CAMPEONATO", 1);
        s.setText("EVENTO", "etapa 3");
        s.setText("DATA", "10/05/2025");
        QVERIFY(e->pictures().pickLogo(pictureFile("logo.png", "PNG")));
        const int code = w.count("select CODIGO from evento where EVENTO = 'ETAPA 3'");
        QVERIFY(code > 20);
        QCOMPARE(w.text(QStringLiteral("select ARQ_LOGO_EVENTO from evento where CODIGO = %1").arg(code)),
                 QStringLiteral("logo_%1.png").arg(code));
        QVERIFY(!QFile::exists(w.folder->path() + "/logoseventos/logo_.png"));
    }

    // Without a championship the save is refused with its own message and the pick fails. No third
    // event row appears, and the session keeps editing, so the typed values stay.
    void aPictureOnANewEventThatCannotBeSavedStoresNothing()
    {
        auto e = events();
        QVERIFY(e->session().novo());
        QVERIFY(!e->pictures().pickLogo(pictureFile("logo.png", "PNG")));
        QCOMPARE(w.dialogs.texts(), QStringList{"Escolha o campeonato do evento."});
        QCOMPARE(w.count("select count(*) from evento"), 2);
        QVERIFY(e->session().isEditing());
    }

    // While event 10 is being edited, another statement changes LOCAL. Picking a QR picture must
    // then write only the picture columns: EVENTO keeps its stored value, LOCAL keeps the outside
    // change, and the session keeps the typed text. The picture is also written as
    // imgs/10_qrcode.bmp at the picked width of 24.
    void pickingWritesOnlyThePictureColumns()
    {
        auto e = events();
        e->session().editar();
        e->session().setText("EVENTO", "DIGITANDO");
        w.db->exec("UPDATE evento SET LOCAL = 'OUTRA ESTACAO' WHERE CODIGO = 10");
        QVERIFY(e->pictures().pickQrCode(pictureFile("qr.jpg", "JPEG")));
        QCOMPARE(w.text("select EVENTO from evento where CODIGO = 10"), QStringLiteral("ETAPA 1"));
        QCOMPARE(w.text("select LOCAL from evento where CODIGO = 10"), QStringLiteral("OUTRA ESTACAO"));
        QVERIFY(e->session().isEditing());
        QCOMPARE(e->session().value("EVENTO").toString(), QStringLiteral("DIGITANDO"));
        QVERIFY(QImage(w.folder->path() + "/imgs/10_qrcode.bmp", "BMP").width() == 24);
    }

    void storedNamesCannotLeaveTheLogoFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("parent folders") << "../../fora.png" << "fora.png";
        QTest::newRow("windows path") << "..\\..\\Windows\\fora.png" << "fora.png";
        QTest::newRow("absolute") << "/tmp/fora.png" << "fora.png";
        QTest::newRow("dots only") << ".." << "_.";
        QTest::newRow("empty: named after the event") << "" << "logo_10.png";
    }
    void storedNamesCannotLeaveTheLogoFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        // MySQL string literals treat a backslash as an escape, so backslashes are doubled for the
        // Windows path to reach the column as typed.
        w.db->exec(QStringLiteral("UPDATE evento SET IMG_LOGO_EVENTO = x'89504e470d0a1a0a', ARQ_LOGO_EVENTO = '%1' "
                                  "WHERE CODIGO = 10")
                       .arg(QString(name).replace("\\", "\\\\")));
        auto e = events();
        const QString path = e->pictures().writeLogoFile();
        QCOMPARE(path, w.folder->path() + "/logoseventos/" + written);
        // Nothing may be written at the top of the program folder.
        QCOMPARE(QDir(w.folder->path()).entryList(QDir::Files), QStringList{});
        QVERIFY(QFile::exists(path));
    }

    // A logo that does not fit on the disk: the reason names the file and the disk's words,
    // and no logo cut short is left.
    void aLogoOnAFullDiskIsReported()
    {
        w.db->exec("UPDATE evento SET IMG_LOGO_EVENTO = x'89504e470d0a1a0a', ARQ_LOGO_EVENTO = 'logo.png' "
                   "WHERE CODIGO = 10");
        auto e = events();
        QString error;
        {
            // The inner braces end the scope object before the folder is listed, so the checks
            // below run without it.
            FullDisk::Scope full(4);
            try {
                e->pictures().writeLogoFile();
            } catch (const RaceError &x) {
                error = x.message();
            }
        }
        const QString file = w.folder->path() + "/logoseventos/logo.png";
        // The message is the target path followed by the system's text for EFBIG.
        QCOMPARE(error, QString::fromUtf8("Não foi possível gravar %1: %2").arg(file, qt_error_string(EFBIG)));
        // Hidden files are listed too, so that no partly written file of any kind may remain.
        QCOMPARE(QDir(w.folder->path() + "/logoseventos").entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Saving a link keeps its case in the column and stores a PNG in IMG_QRCODE. It also writes
    // 10_qrcode_site.bmp, which starts with "BM" and must decode back to the exact link.
    void savingWithALinkMakesItsQrCodeHere()
    {
        auto e = events();
        EditSession &s = e->session();
        s.editar();
        const QString link = QStringLiteral("https://Tempos.Exemplo.com.br/Evento?id=10&Cat=D12");
        s.setText("LINK_TEMPOS_SITE", link);
        QVERIFY(s.salvar());
        QCOMPARE(w.text("select LINK_TEMPOS_SITE from evento where CODIGO = 10"), link); // case kept
        const QByteArray png = stored("IMG_QRCODE", 10);
        QCOMPARE(PictureFile::formatOf(png), PictureFile::Format::Png);
        const QString site = w.folder->path() + "/imgs/10_qrcode_site.bmp";
        QVERIFY(bytesOf(site).startsWith("BM"));
        QCOMPARE(decodeQr(site), link);
        // A quiet zone of four white modules all around.
        const QImage qr = QImage::fromData(png);
        // Walks the diagonal for kQuietZone × 8 pixels, taking eight pixels per module. With four
        // modules, points (0,0) through (31,31) must be white.
        for (int i = 0; i < QrCode::kQuietZone * 8; ++i)
            QCOMPARE(qr.pixelColor(i, i), QColor(Qt::white));
    }

    // A picked QR picture survives saves while there is no link. Setting a link replaces it with a
    // made one. After another pick, saving with the same link keeps the picked bytes, so a new
    // picture is made only when the link changes.
    void aQrPictureStaysUntilTheLinkChanges()
    {
        auto e = events();
        EditSession &s = e->session();
        QVERIFY(e->pictures().pickQrCode(pictureFile("meu_qr.png", "PNG", Qt::blue)));
        const QByteArray mine = stored("IMG_QRCODE", 10);
        // No link: the picked picture stays.
        s.editar();
        s.setText("LOCAL", "CURITIBA");
        QVERIFY(s.salvar());
        QCOMPARE(stored("IMG_QRCODE", 10), mine);
        // A new link gets its own picture; saving again with the same link keeps it.
        s.editar();
        s.setText("LINK_TEMPOS_SITE", "https://a.b/c");
        QVERIFY(s.salvar());
        const QByteArray made = stored("IMG_QRCODE", 10);
        QVERIFY(made != mine);
        QVERIFY(e->pictures().pickQrCode(pictureFile("outro.png", "PNG", Qt::green)));
        s.editar();
        s.setText("LOCAL", "LONDRINA");
        QVERIFY(s.salvar());
        QCOMPARE(stored("IMG_QRCODE", 10), bytesOf(picked.path() + "/outro.png"));
    }

    // Each row types one value into one column and gives the single refusal expected; an empty
    // refusal means the save passes with no dialog. The captions set in the test appear in the
    // messages. An end date equal to the event date passes and a day earlier fails, so event 10
    // starts on 08/03/2025.
    void eventChecks_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no date") << "DATA" << "__/__/____" << "Informe a data do evento.";
        QTest::newRow("not a date") << "DATA" << "30/02/2025" << "Data: \"30/02/2025\" não é uma data válida (dd/mm/aaaa).";
        QTest::newRow("ends before it starts") << "DATA_FIM" << "07/03/2025"
                                               << "A data final não pode ser anterior à data do evento.";
        QTest::newRow("ends the same day") << "DATA_FIM" << "08/03/2025" << "";
        QTest::newRow("approval X") << "APROVA_AUTO" << "x" << "\"Aprova Auto:\" aceita apenas S ou N.";
        QTest::newRow("approval n") << "APROVA_AUTO" << "n" << "";
        QTest::newRow("length with a comma") << "COMPRIMENTO_PISTA" << "201,5"
                                             << "Comprimento: \"201,5\" não é um número inteiro.";
        QTest::newRow("no championship") << "COD_CAMPEONATO" << "" << "Escolha o campeonato do evento.";
    }
    void eventChecks()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        auto e = events();
        EditSession &s = e->session();
        s.setCaption("DATA", "Data:");
        s.setCaption("COMPRIMENTO_PISTA", "Comprimento:");
        s.editar();
        s.setText(column, typed);
        // salvar succeeds only when no refusal is expected, and exactly that one text is shown.
        QCOMPARE(s.salvar(), refusal.isEmpty());
        QCOMPARE(w.dialogs.texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
    }

    // A new event starts with a track length of 201 and automatic approval S.
    void aNewEventHasItsDefaults()
    {
        auto e = events();
        QVERIFY(e->session().novo());
        QCOMPARE(e->session().text("COMPRIMENTO_PISTA"), QStringLiteral("201"));
        QCOMPARE(e->session().text("APROVA_AUTO"), QStringLiteral("S"));
    }

    // Event 10 is the one in use and is refused outright. Event 20 with two results and one
    // inscription is refused with both counts, plural and singular. Otherwise the delete question
    // from TDM is asked.
    void deletingAnEvent_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("the event in use") << 10 << "" << "O evento em uso no console não pode ser excluído.";
        QTest::newRow("with runs and inscriptions")
            << 20
            << "INSERT INTO resultados (COD_EVENTO) VALUES (20), (20);"
               "INSERT INTO inscricao (COD_EVENTO) VALUES (20)"
            << "O evento não pode ser excluído: tem 2 resultados e 1 inscrição.";
        QTest::newRow("nothing left: asked") << 20 << "" << TDM::deleteQuestion();
    }
    void deletingAnEvent()
    {
        QFETCH(int, event);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        // Setup holds several statements separated by ';', and each is run on its own; empty parts
        // are skipped.
        for (const QString &stmt : setup.split(';', Qt::SkipEmptyParts))
            w.db->exec(stmt);
        auto e = events();
        e->list().locate("CODIGO", event);
        // If the question is asked, it is answered yes.
        w.dialogs.answers = {true};
        e->session().excluir();
        QCOMPARE(w.dialogs.texts(), QStringList{message});
        // The row is gone only when the question was asked, and results rows are never removed.
        QCOMPARE(w.count(QStringLiteral("select count(*) from evento where CODIGO = %1").arg(event)),
                 message == TDM::deleteQuestion() ? 0 : 1);
        QCOMPARE(w.count("select count(*) from resultados"), setup.isEmpty() ? 0 : 2);
    }

    // Championship 1 is in use. Championship 2 holds event 20 and the one result inserted below.
    // Championship 3, added empty, is asked about and deleted. In every row the event count stays
    // at 2.
    void deletingAChampionship_data()
    {
        QTest::addColumn<int>("championship");
        QTest::addColumn<QString>("message");
        QTest::newRow("the championship in use") << 1 << "O campeonato em uso no console não pode ser excluído.";
        QTest::newRow("with an event and its runs") << 2 << "O campeonato não pode ser excluído: tem 1 evento e 1 resultado.";
        QTest::newRow("nothing left: asked") << 3 << TDM::deleteQuestion();
    }
    void deletingAChampionship()
    {
        QFETCH(int, championship);
        QFETCH(QString, message);
        w.db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO) VALUES (3, 'VAZIO')");
        w.db->exec("INSERT INTO resultados (COD_EVENTO) VALUES (20)");
        ChampionshipEditor c(*w.conn, w.dialogs, 1);
        c.activated();
        QCOMPARE(RegistrationWorld::column(c.list(), "CAMPEONATO"), (QStringList{"VAZIO", "OUTRA", "COPA"}));
        c.list().locate("CODIGO", championship);
        w.dialogs.answers = {true};
        c.session().excluir();
        QCOMPARE(w.dialogs.texts(), QStringList{message});
        QCOMPARE(w.count("select count(*) from evento"), 2);
    }

    // A new championship without a name is refused. The name is stored upper-cased, and the new
    // row gets 0, N, N, N in the four other columns.
    void aNewChampionshipHasItsDefaults()
    {
        ChampionshipEditor c(*w.conn, w.dialogs, 1);
        c.activated();
        QVERIFY(c.session().novo());
        QVERIFY(!c.session().salvar());
        QCOMPARE(w.dialogs.texts(), QStringList{"Informe o nome do campeonato."});
        c.session().setText("CAMPEONATO", "copa inverno");
        QVERIFY(c.session().salvar());
        QCOMPARE(w.text("select concat_ws(',', CAMPEONATO, VEL_MAX_LANCADO, JEEP, LARG_LANCADA, PROSOLO) from campeonato "
                        "where CODIGO > 2"),
                 QStringLiteral("COPA INVERNO,0,N,N,N"));
    }

    // Calling activated() again while an edit is pending keeps the edit and shows no dialog. The
    // typed text is held upper-cased.
    void activationDoesNotDropAnEdit()
    {
        ChampionshipEditor c(*w.conn, w.dialogs, 1);
        c.activated();
        c.session().setText("PATROCINADOR", "meio digitado");
        c.activated();
        QVERIFY(c.session().isEditing());
        QCOMPARE(c.session().value("PATROCINADOR").toString(), QStringLiteral("MEIO DIGITADO"));
        QVERIFY(w.dialogs.shown.isEmpty());
    }

    // setText is refused before editar. Another statement meanwhile changes COD_EVENTO_ABERTO and
    // OP_MONITOR, and the save must keep that change and CONTROLEWEB while writing CIDADE as
    // typed, in mixed case. Afterwards the data module's organizer query holds no pending edit.
    void theOrganizerSaveWritesOnlyItsColumns()
    {
        OrganizerEditor o(*w.dm, w.dialogs);
        o.open();
        QVERIFY(!o.session().setText("ORGANIZADOR", "SEM EDITAR"));
        QVERIFY(o.session().editar());
        o.session().setText("CIDADE", "Curitiba");
        // Writes FONE back unchanged; the save must still touch only the organizer's own columns.
        o.session().setText("FONE", o.session().text("FONE"));
        // The console opens another event meanwhile.
        w.db->exec("UPDATE organizador SET COD_EVENTO_ABERTO = 20, OP_MONITOR = 1");
        QVERIFY(o.session().salvar());
        QCOMPARE(w.text("select concat_ws(',', ORGANIZADOR, CIDADE, COD_EVENTO_ABERTO, OP_MONITOR, CONTROLEWEB) "
                        "from organizador"),
                 QStringLiteral("EQUIPE ZAK,Curitiba,20,1,chave-123"));
        QVERIFY(!w.dm->qryOrganizador->hasPendingEdit());
    }

    void theOrganizerRowIsCreatedByEditarWhenThereIsNone()
    {
        w.db->exec("DELETE FROM organizador");
        // Refreshed so the data module's query sees the empty table before the editor opens.
        w.dm->qryOrganizador->refresh();
        OrganizerEditor o(*w.dm, w.dialogs);
        o.open();
        QVERIFY(o.session().editar());
        o.session().setText("ORGANIZADOR", "NOVA EQUIPE");
        QVERIFY(o.session().salvar());
        QCOMPARE(w.count("select count(*) from organizador where ORGANIZADOR = 'NOVA EQUIPE'"), 1);
    }

    // logoPath stays empty until logotipo.bmp exists in the program folder, and then returns its
    // full path.
    void theLogoFileIsReadFromTheProgramFolder()
    {
        QCOMPARE(OrganizerEditor::logoPath(), QString());
        QImage(120, 120, QImage::Format_RGB32).save(w.folder->path() + "/logotipo.bmp", "BMP");
        QCOMPARE(OrganizerEditor::logoPath(), w.folder->path() + "/logotipo.bmp");
    }
};

// QTEST_MAIN creates the application object and runs every private slot in the order declared.
QTEST_MAIN(TestMasterData)
#include "tst_masterdata.moc"
