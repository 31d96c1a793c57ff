/*
 * Tests the companion wire format: splitting a byte stream into messages at '@' terminators,
 * rejoining messages cut across reads with take(), encoding a key and value into single-byte wire
 * text, converting between bytes and text, and parsing a message into key and value. Each data
 * function supplies rows to the test of the same name, which compares the result with the expected
 * columns.
 */
#include "net/CompanionMessages.h"

#include <QtTest>

using ByteList = QList<QByteArray>;

class TestCompanionMessages : public QObject
{
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<ByteList>("messages");
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("one") << QByteArray("RA:0.512@") << ByteList{"RA:0.512"} << QByteArray();
        QTest::newRow("joined")
            << QByteArray("RA:0.512@PA:1.870@Largada@")
            << ByteList{"RA:0.512", "PA:1.870", "Largada"} << QByteArray();
        QTest::newRow("cut after complete ones")
            << QByteArray("statusA:Queimou@TPA:7.1") << ByteList{"statusA:Queimou"}
            << QByteArray("TPA:7.1");
        QTest::newRow("no terminator yet") << QByteArray("pilA:JOAO") << ByteList{}
                                           << QByteArray("pilA:JOAO");
        QTest::newRow("empty") << QByteArray() << ByteList{} << QByteArray();
        // Consecutive or leading terminators enclose empty pieces, and those yield no message at
        // all.
        QTest::newRow("stray terminators") << QByteArray("@@Stop:s@@")
                                           << ByteList{"Stop:s"} << QByteArray();
        // With no '@' yet, the whole text stays in rest whatever it contains, so a later read can
        // complete it.
        QTest::newRow("no colon keeps the text")
            << QByteArray("EnviaWhats:Conectado") << ByteList{}
            << QByteArray("EnviaWhats:Conectado");
        // The explicit length of 7 keeps the embedded NUL; splitting works on raw bytes, and the
        // NUL and high bytes pass through untouched.
        QTest::newRow("binary kept as is")
            << QByteArray("a\0b@\xff\x01@", 7) << ByteList{QByteArray("a\0b", 3), "\xff\x01"}
            << QByteArray();
        // The terminator has no escape, so an '@' inside a value ends the message early and its
        // tail becomes a message of its own.
        QTest::newRow("at sign in a value cuts it")
            << QByteArray("pilA:ana@x.com@") << ByteList{"pilA:ana", "x.com"} << QByteArray();
    }
    void split()
    {
        QFETCH(QByteArray, stream);
        QFETCH(ByteList, messages);
        QFETCH(QByteArray, rest);
        const CompanionMessages::Split s = CompanionMessages::split(stream);
        QCOMPARE(s.messages, messages);
        QCOMPARE(s.rest, rest);
    }

    // Whatever way TCP cuts a stream, feeding the pieces gives the same messages.
    void takeRejoinsEveryCut()
    {
        const QByteArray stream("cod_pilotoA:123@RA:0.512@Largada@catNumB:7@");
        const ByteList expected{"cod_pilotoA:123", "RA:0.512", "Largada", "catNumB:7"};
        // Every pair of cut points with a <= b is tried, empty pieces included: the 43-byte stream
        // gives 44 + 43 + … + 1 = 990 cases, e.g. a = b = 0 feeds two empty pieces and then the
        // whole stream.
        for (qsizetype a = 0; a <= stream.size(); ++a) {
            for (qsizetype b = a; b <= stream.size(); ++b) {
                QByteArray buffer;
                ByteList got;
                for (const QByteArray &piece :
                     {stream.left(a), stream.mid(a, b - a), stream.mid(b)}) {
                    buffer.append(piece);
                    got += CompanionMessages::take(buffer);
                }
                QCOMPARE(got, expected);
                // take removes what it consumed, terminators included, so after the last '@'
                // nothing is left over.
                QVERIFY(buffer.isEmpty());
            }
        }
    }

    void takeDiscardsAnOverlongPartial()
    {
        // After the complete message is taken, the 100-byte unterminated tail exceeds the limit of
        // 64 and is thrown away.
        QByteArray buffer = "RA:1@" + QByteArray(100, 'x');
        QCOMPARE(CompanionMessages::take(buffer, 64), ByteList{"RA:1"});
        QVERIFY(buffer.isEmpty());

        // A tail of exactly 64 bytes is kept, so the limit is inclusive, and once a terminator
        // arrives it comes out as an ordinary message.
        buffer = "RA:1@" + QByteArray(64, 'x');
        CompanionMessages::take(buffer, 64);
        QCOMPARE(buffer.size(), 64);
        buffer.append("@VA:301,2@");
        QCOMPARE(CompanionMessages::take(buffer, 64), (ByteList{QByteArray(64, 'x'), "VA:301,2"}));
    }

    void encode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("time") << "RA:" << "0.512" << QByteArray("RA:0.512@");
        QTest::newRow("signal") << "Stop:" << "s" << QByteArray("Stop:s@");
        // An empty value adds nothing, so a whole message passed as the key is sent as is with
        // just the terminator appended.
        QTest::newRow("whole message as key") << "statusA:Queimou" << QString()
                                              << QByteArray("statusA:Queimou@");
        QTest::newRow("no colon") << "Largada" << QString() << QByteArray("Largada@");
        QTest::newRow("position ordinal") << "posA:" << QString::fromUtf8("3º")
                                          << QByteArray("posA:3\xba@");
        QTest::newRow("accents") << "local:" << QString::fromUtf8("Autódromo São João")
                                 << QByteArray("local:Aut\xf3" "dromo S\xe3o Jo\xe3o@");
        QTest::newRow("code page extras") << "pilA:" << QString::fromUtf8("€ “x” —")
                                          << QByteArray("pilA:\x80 \x93x\x94 \x97@");
        // Characters outside the code page become '?', one per character: the emoji, though two
        // UTF-16 units in a QString, yields a single '?'.
        QTest::newRow("outside the code page") << "pilA:" << QString::fromUtf8("Ω😀z")
                                               << QByteArray("pilA:??z@");
    }
    void encode()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, wire);
        QCOMPARE(CompanionMessages::encode(key, value), wire);
    }

    void wireRoundTripsEveryByte()
    {
        // Covering all 256 byte values shows that fromWire maps each byte to text that toWire
        // turns back into that same byte.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(CompanionMessages::toWire(CompanionMessages::fromWire(all)), all);
        QCOMPARE(CompanionMessages::fromWire("\x80\xba\xe7"), QString::fromUtf8("€ºç"));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("key and value") << QByteArray("TPA:7.123") << "TPA" << "7.123";
        QTest::newRow("no value") << QByteArray("Largada") << "Largada" << QString();
        // Only the first colon separates key from value; the key loses its colon and later colons
        // stay in the value.
        QTest::newRow("colon in value") << QByteArray("pilA:A:B") << "pilA" << "A:B";
        // A trailing colon with nothing after it gives the same empty value as having no colon.
        QTest::newRow("empty value") << QByteArray("evento:") << "evento" << QString();
        QTest::newRow("latin text") << QByteArray("carA:Fusca 1.600 \xe9") << "carA"
                                    << QString::fromUtf8("Fusca 1.600 é");
    }
    void parse()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const CompanionMessages::Message m = CompanionMessages::parse(message);
        QCOMPARE(m.key, key);
        QCOMPARE(m.value, value);
    }
};

QTEST_GUILESS_MAIN(TestCompanionMessages)
#include "tst_companionmessages.moc"
