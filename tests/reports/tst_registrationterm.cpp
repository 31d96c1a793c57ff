/*
 * Checks the inscription form built from the veiculo and inscricao tables. Before each case, init
 * loads the same four vehicles and four inscriptions. One case reads a vehicle with its
 * inscriptions for event 10 and checks the printed texts. The other writes every vehicle's PDF and
 * checks the file names and what each file holds.
 */
#include "../registration/RegistrationFixture.h"
#include "ReportsSupport.h"
#include "reports/EventInfo.h"
#include "reports/RegistrationTerm.h"

#include <QDir>
#include <QFileInfo>

// The inscription form: its texts, and one PDF per vehicle under INSCRICOES/<event date>.
class TestRegistrationTerm : public QObject
{
    Q_OBJECT
    RegistrationWorld w;

private slots:
    void initTestCase() { QVERIFY2(w.open("registrationterm"), qPrintable(w.db->error())); }
    void init()
    {
        // The world is reset and veiculo emptied first, so the fixed codes 1 to 4 never collide
        // with rows left by the case before.
        w.reset();
        w.db->exec("DELETE FROM veiculo");
        // Vehicles 1 and 2 share plate 27, vehicle 3's plate holds path characters, and vehicle 4
        // has none; the PDF case expects 27.pdf, 27_2.pdf, _._x.pdf and _4.pdf from these.
        w.db->exec("INSERT INTO veiculo (CODIGO, PLACA, PILOTO, VEICULO, CIDADE, CPF, CNH, CELULAR, COD_CAMPEONATO) VALUES "
                   "(1, '27', 'ANA LIMA', 'GOL GTI', 'CURITIBA', '12345678900', '998877', '41999990000', 1), "
                   "(2, '27', 'BRUNO REIS', 'OPALA', 'LAPA', NULL, NULL, NULL, 1), "
                   "(3, '../x', 'CARLA', 'UNO', NULL, NULL, NULL, NULL, 1), "
                   "(4, NULL, 'DANI', 'FUSCA', NULL, NULL, NULL, NULL, 1)");
        // Vehicle 1 has two inscriptions in event 10, one of them VALIDO 'N', and one in event 20;
        // vehicle 2 has only category 102 in event 10.
        w.db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES "
                   "(10, 100, 1, 'S'), (10, 101, 1, 'N'), (20, 200, 1, 'S'), (10, 102, 2, 'S')");
    }

    void theFormShowsTheVehicleAndItsInscriptions()
    {
        const EventInfo event = EventInfo::load(*w.conn, 10);
        const RegistrationTerm::Vehicle v = RegistrationTerm::read(*w.conn, 1, 10);
        QCOMPARE(RegistrationTerm::jobTitle(v), QStringLiteral("ZAK - TERMO: 27 - ANA LIMA"));
        // Both event-10 rows count, the 'N' one included, which is why the texts hold both SIM and
        // NÃO.
        QCOMPARE(v.categories.size(), 2); // the other event's inscription is not listed
        const QStringList texts = RegistrationTerm::build(event, v, QDateTime(QDate(2025, 3, 8), QTime(9, 0))).pages.first().texts();
        for (const char *t : {"FICHA DE INSCRIÇÃO", "Identificação", "27", "ANA LIMA", "GOL GTI", "CURITIBA", "12345678900",
                              "998877", "41999990000", "D12 - DIANTEIRA 12", "T8 - TRACAO 8", "SIM", "NÃO",
                              "Aprovado:", "Vistoriador:", "Termo de Responsabilidade"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
        // Checked on all texts joined with spaces, so the amount passes whether it is printed as
        // one item or split over neighbouring items.
        QVERIFY(texts.join(' ').contains("R$ 1.100,00"));
    }

    void printAllWritesOnePdfPerVehicle()
    {
        const EventInfo event = EventInfo::load(*w.conn, 10);
        const QStringList files = RegistrationTerm::writeAll(*w.conn, event, {1, 2, 3, 4}, QDateTime::currentDateTime());
        // The print time is the current time, yet the folder is 20250308, so the folder name comes
        // from the event and not from when the form is printed.
        const QString dir = ProgramFolder::path() + "/INSCRICOES/20250308";
        QStringList names;
        for (const QString &f : files) {
            QCOMPARE(QFileInfo(f).absolutePath(), QFileInfo(dir).absoluteFilePath());
            names << QFileInfo(f).fileName();
        }
        QCOMPARE(names, (QStringList{"27.pdf", "27_2.pdf", "_._x.pdf", "_4.pdf"}));
        // Exactly four files in the folder, so no name escaped it or overwrote another.
        QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 4);
        const QString first = pdfText(dir + "/27.pdf");
        QVERIFY2(first.contains("ANA LIMA") && first.contains("D12 - DIANTEIRA 12"), qPrintable(first));
        // Each vehicle's own inscriptions, read again for its page.
        const QString second = pdfText(dir + "/27_2.pdf");
        QVERIFY2(second.contains("BRUNO REIS") && second.contains("ALV - ALVO"), qPrintable(second));
        // Vehicle 2 is inscribed only in category 102, so vehicle 1's categories must not leak
        // onto its page.
        QVERIFY(!second.contains("D12 - DIANTEIRA"));
        const QString shots = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QFile::copy(dir + "/27.pdf", shots + "/termo_27.pdf");
    }
};

QTEST_MAIN(TestRegistrationTerm)
#include "tst_registrationterm.moc"
