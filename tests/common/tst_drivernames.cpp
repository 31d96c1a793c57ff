/*
 * Checks that DriverNames splits a full name into its first word, its last word and a short form
 * made of those two joined by one blank. names_data supplies the rows and names compares all three
 * functions on each row.
 */
#include "common/DriverNames.h"

#include <QtTest>

class TestDriverNames : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("three words") << "MARCOS ANTONIO FERRAZ" << "MARCOS" << "FERRAZ" << "MARCOS FERRAZ";
        QTest::newRow("one word") << "RENATINHO" << "RENATINHO" << "RENATINHO" << "RENATINHO";
        // A three-word name whose first and last words are equal still keeps both in the short
        // form. Only a one-word name collapses to the single word.
        QTest::newRow("same first and last") << "JOAO DA JOAO" << "JOAO" << "JOAO" << "JOAO JOAO";
        QTest::newRow("two equal words") << "ANA ANA" << "ANA" << "ANA" << "ANA ANA";
        QTest::newRow("four words") << "JOAO DA SILVA SANTOS" << "JOAO" << "SANTOS" << "JOAO SANTOS";
        // Leading, trailing and repeated blanks or tabs are skipped, so words are split on any run
        // of whitespace.
        QTest::newRow("runs of blanks and tabs") << "\tJOAO   DA\tSILVA  " << "JOAO" << "SILVA" << "JOAO SILVA";
        QTest::newRow("blanks around") << "  LU PRADO  " << "LU" << "PRADO" << "LU PRADO";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, shortName);
        QCOMPARE(DriverNames::PrimeiroNome(name), first);
        QCOMPARE(DriverNames::UltimoNome(name), last);
        QCOMPARE(DriverNames::NomeCurto(name), shortName);
    }
};

QTEST_APPLESS_MAIN(TestDriverNames)
#include "tst_drivernames.moc"
