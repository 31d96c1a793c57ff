/*
 * Tests OnlineImport, which copies sales from the online registration database into local vehicles
 * and inscriptions. The online side is a second database loaded from db/gridlane.sql and filled
 * per test through sale(). Each import runs with the local and online connections, 1, 10 and an
 * account key. The tests check the counts in ImportSummary, the local rows, the skip and error
 * texts, and that the online connection is closed when a run ends.
 */
#include "RegistrationFixture.h"
#include "registration/OnlineImport.h"

#include <QSqlQuery>

// The import from the online registration service against its stand-in: a second database
// built from db/gridlane.sql on the same private server.
class TestOnlineImport : public QObject
{
    Q_OBJECT
    RegistrationWorld w;
    // Online-side database, created once in initTestCase and emptied before every test.
    std::unique_ptr<TestDatabase> glr;
    // Connection the imports use, with glr's settings; it is not opened here.
    std::unique_ptr<RaceConnection> online;

    // One online sale of event 10 with its categories (crono_cod codes, NULL for none).
    void sale(int id, const QString &name, const QString &car, const QVariant &sticker, const QString &status,
              const QList<QVariant> &categories, const QString &cpf = QString(), const QString &city = "Lapa")
    {
        // Turns any exception from the inserts into a test failure carrying its text.
        try {
            addSale(id, name, car, sticker, status, categories, cpf, city);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }
    // Driver, vehicle and sale all share the given id, and the sale belongs to online event 5.
    // Each entry in categories adds its own category row, named CAT plus the code or "-" for NULL,
    // and an inscription of the sale in it.
    void addSale(int id, const QString &name, const QString &car, const QVariant &sticker, const QString &status,
                 const QList<QVariant> &categories, const QString &cpf, const QString &city)
    {
        // Null becomes the bare word NULL; anything else is quoted, with inner quotes doubled. A
        // null cpf or city is stored as NULL, and an empty one as ''.
        auto quoted = [](const QVariant &v) {
            return v.isNull() ? QStringLiteral("NULL") : "'" + v.toString().replace("'", "''") + "'";
        };
        glr->exec(QStringLiteral("INSERT INTO pilotos (id, nome, cpf, celular, apelido, cidade, equipe) VALUES "
                                 "(%1, %2, %3, '(41) 9999-000%1', 'apel', %4, NULL)")
                      .arg(id)
                      .arg(quoted(name), quoted(cpf.isNull() ? QVariant() : cpf), quoted(city.isNull() ? QVariant() : city)));
        glr->exec(QStringLiteral("INSERT INTO veiculos (id, modelo, num_adesivo) VALUES (%1, %2, %3)")
                      .arg(id)
                      .arg(quoted(car), quoted(sticker)));
        glr->exec(QStringLiteral("INSERT INTO vendas_inscricoes (id, id_evento, id_veiculo, id_piloto, status_pagamento) "
                                 "VALUES (%1, 5, %1, %1, '%2')")
                      .arg(id)
                      .arg(status));
        for (const QVariant &c : categories) {
            // arg fills both %1 places with the same quoted code.
            glr->exec(QStringLiteral("INSERT INTO categorias_evento (id_evento, nome, crono_cod) VALUES (5, CONCAT('CAT ', IFNULL(%1, '-')), %1)")
                          .arg(quoted(c)));
            // LAST_INSERT_ID is the category just inserted, so this insert must come straight
            // after it.
            glr->exec(QStringLiteral("INSERT INTO inscricoes (id_venda, id_categoria_evento) VALUES (%1, LAST_INSERT_ID())")
                          .arg(id));
        }
    }
    // Each call uses a new OnlineImport; the default key belongs to online user 1, set in init.
    ImportSummary import(const QString &key = "chave-123")
    {
        OnlineImport run(*w.conn, *online, 1, 10, key);
        return run.run();
    }
    int vehicles() { return w.count("select count(*) from veiculo"); }
    int inscriptions() { return w.count("select count(*) from inscricao"); }

private slots:
    // The online database is loaded from the schema file once. The connection takes its settings
    // but is left closed for the imports to open.
    void initTestCase()
    {
        QVERIFY2(w.open("onlineimport"), qPrintable(w.db->error()));
        glr = std::make_unique<TestDatabase>("onlineimport_glr", false);
        QVERIFY2(glr->isReady(), qPrintable(glr->error()));
        glr->loadFile(TestDatabase::sourcePath("db/gridlane.sql"));
        online = std::make_unique<RaceConnection>(QStringLiteral("glr"));
        online->setSettings(glr->settings());
    }
    // Clears the local vehicles and every practice mark, and empties all the online tables. It
    // then adds two users with their keys and two online events that both point to local event 10
    // but belong to different users, so only the key can choose between them.
    void init()
    {
        w.reset();
        w.db->exec("DELETE FROM veiculo");
        w.db->exec("UPDATE categoria SET TREINO = NULL");
        for (const char *t : {"usuarios", "eventos", "categorias_evento", "pilotos", "veiculos", "vendas_inscricoes",
                              "inscricoes"})
            glr->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        glr->exec("INSERT INTO usuarios (id, controleweb) VALUES (1, 'chave-123'), (2, 'outra-chave')");
        glr->exec("INSERT INTO eventos (id, id_usuario, nome, crono_cod_evento) VALUES (5, 1, 'ETAPA 1', 10), "
                  "(6, 2, 'DE OUTRO', 10)");
    }

    // Category 102 is marked as practice. The paid and pending sales are imported and the
    // cancelled one is not. Inscriptions: sale 1 has two categories plus practice (3), and sale 2
    // has one plus practice (2), so 5 in all. The second run adds nothing, updates both sales and
    // leaves the counts as they were.
    void salesBecomeVehiclesOnceAcrossImports()
    {
        w.db->exec("UPDATE categoria SET TREINO = 'S' WHERE CODIGO = 102");
        sale(1, "Renata Oliveira", "Golf GTI", "101", "pago", {100, 101});
        sale(2, "Thiago Barbosa", "Opala", "102", "pendente", {101});
        sale(3, "Cancelado Silva", "Uno", "103", "cancelado", {100});
        ImportSummary first = import();
        QCOMPARE(first.error, QString());
        QCOMPARE(first.imported, 2);
        QCOMPARE(vehicles(), 2);
        QCOMPARE(w.text("select concat(PLACA, '|', PILOTO, '|', VEICULO, '|', APELIDO, '|', CIDADE) from veiculo "
                        "where PLACA = '101'"),
                 QStringLiteral("101|RENATA OLIVEIRA|GOLF GTI|APEL|LAPA"));
        // Two categories and practice, one category and practice.
        QCOMPARE(inscriptions(), 5);
        QCOMPARE(w.count("select count(*) from inscricao where VALIDO = 'S' and COD_EVENTO = 10"), 5);
        ImportSummary second = import();
        QCOMPARE(second.imported, 0);
        QCOMPARE(second.updated, 2);
        QCOMPARE(vehicles(), 2);
        QCOMPARE(inscriptions(), 5);
        QVERIFY(!online->isOpen());
        QVERIFY(second.text().startsWith("Concluiu Importar GLR: 0 novos, 2 atualizados"));
    }

    // The name and car are matched to local vehicle 7 after trimming, collapsing spaces and
    // ignoring case. With no sticker, PLACA keeps 55; with a NULL city, CIDADE keeps the local
    // value. The inscription goes to local code 7.
    void aCaseOnlyDifferenceMatchesTheLocalVehicle()
    {
        w.db->exec("INSERT INTO veiculo (CODIGO, PLACA, PILOTO, VEICULO, COD_CAMPEONATO, CIDADE) "
                   "VALUES (7, '55', 'JOAO SILVA', 'GOL', 1, 'CURITIBA')");
        sale(1, "  joao   Silva ", "Gol ", QVariant(), "pago", {100}, QString(), QString());
        ImportSummary s = import();
        QCOMPARE(s.updated, 1);
        QCOMPARE(vehicles(), 1);
        // No sticker keeps the local number; an empty city keeps the local one.
        QCOMPARE(w.text("select concat(PLACA, '|', CIDADE) from veiculo"), QStringLiteral("55|CURITIBA"));
        QCOMPARE(w.count("select count(*) from inscricao where COD_VEICULO = 7"), 1);
    }

    void aNewSaleWithoutStickerHasNoNumber()
    {
        sale(1, "Ana", "Fusca", QVariant(), "pago", {100});
        QCOMPARE(import().imported, 1);
        QVERIFY(w.db->scalar("select PLACA from veiculo").isNull());
    }

    // Both local ANA vehicles, one with a NULL car and one with '', match a sale with an empty
    // car. Only the first, code 3, is updated with sticker 9. Nothing is inscribed, and one skip
    // names the two vehicles.
    void twoLocalMatchesUpdateTheFirstAndInscribeNothing()
    {
        w.db->exec("INSERT INTO veiculo (CODIGO, PILOTO, VEICULO, COD_CAMPEONATO) VALUES "
                   "(3, 'ANA', NULL, 1), (4, 'ANA', '', 1)");
        sale(1, "Ana", "", "9", "pago", {100});
        ImportSummary s = import();
        QCOMPARE(s.updated, 1);
        QCOMPARE(vehicles(), 2);
        QCOMPARE(inscriptions(), 0);
        QCOMPARE(w.text("select PLACA from veiculo where CODIGO = 3"), QStringLiteral("9"));
        QCOMPARE(s.skipped.size(), 1);
        QVERIFY(s.skipped.first().startsWith("ANA: 2 veículos iguais"));
    }

    // The 70-character name is cut to 60 and the 10-digit sticker to 8. Because the second run
    // matches the cut name, it updates rather than adds.
    void anOverLongNameIsCutAndMatchedAgain()
    {
        const QString name = QString(70, 'N');
        sale(1, name, QString(80, 'c'), "1234567890", "pago", {100});
        QCOMPARE(import().imported, 1);
        QCOMPARE(w.text("select PILOTO from veiculo"), QString(60, 'N'));
        QCOMPARE(w.text("select PLACA from veiculo"), QStringLiteral("12345678"));
        QCOMPARE(import().updated, 1);
        QCOMPARE(vehicles(), 1);
    }

    // A category with NULL, 0, another championship's 200 or an unknown 999 is skipped with one
    // message. Category 101 is still inscribed, with no practice row, since init cleared TREINO.
    void categoriesWithoutAValidCodeAreSkipped_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::newRow("empty") << QVariant();
        QTest::newRow("zero") << QVariant(0);
        QTest::newRow("other championship") << QVariant(200);
        QTest::newRow("unknown") << QVariant(999);
    }
    void categoriesWithoutAValidCodeAreSkipped()
    {
        QFETCH(QVariant, code);
        sale(1, "Ana", "Fusca", "1", "pago", {code, 101});
        ImportSummary s = import();
        QCOMPARE(s.imported, 1);
        QCOMPARE(w.count("select count(*) from inscricao where COD_CATEGORIA = 101"), 1);
        QCOMPARE(inscriptions(), 1);
        QCOMPARE(s.skipped.size(), 1);
        QVERIFY(s.skipped.first().startsWith("ANA: categoria"));
    }

    // A key matching no user finds no online event. The error and the summary text are the same
    // message, nothing is imported, and the connection ends closed.
    void aWrongAccountKeyFindsNoEvent()
    {
        sale(1, "Ana", "Fusca", "1", "pago", {100});
        ImportSummary s = import("chave-errada");
        QCOMPARE(s.error, OnlineImport::noEventText());
        QCOMPARE(s.text(), OnlineImport::noEventText());
        QCOMPARE(vehicles(), 0);
        QVERIFY(!online->isOpen());
    }

    // Both online events now belong to user 1, so two online events map to local event 10 and the
    // import stops with nothing imported.
    void twoOnlineEventsForOneLocalEventStop()
    {
        glr->exec("UPDATE eventos SET id_usuario = 1");
        sale(1, "Ana", "Fusca", "1", "pago", {100});
        QCOMPARE(import().error, OnlineImport::manyEventsText());
        QCOMPARE(vehicles(), 0);
    }

    // progress is called for each sale with done, total and the upper-cased driver. At the second
    // call it kills the import's own online session. The first sale stays, the second is rolled
    // back, the third is never reached, and the summary reports the interruption.
    void aStoppedServerEndsTheImportAndRollsBackTheSale()
    {
        sale(1, "Ana", "Fusca", "1", "pago", {100});
        sale(2, "Bia", "Opala", "2", "pago", {100});
        sale(3, "Caio", "Uno", "3", "pago", {100});
        OnlineImport run(*w.conn, *online, 1, 10, "chave-123");
        QStringList seen;
        run.progress = [&](int done, int total, const QString &driver) {
            seen << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(driver);
            if (done == 2) {
                // Asking through the same connection object gives the session the import is using.
                // The kill is then sent from glr's own connection.
                QSqlQuery q = online->exec("SELECT CONNECTION_ID()");
                q.next();
                glr->exec(QStringLiteral("KILL CONNECTION %1").arg(q.value(0).toLongLong()));
            }
        };
        ImportSummary s = run.run();
        QVERIFY(!s.error.isEmpty());
        QCOMPARE(seen, (QStringList{"1/3 ANA", "2/3 BIA"}));
        QCOMPARE(w.text("select group_concat(PILOTO) from veiculo"), QStringLiteral("ANA"));
        QCOMPARE(inscriptions(), 1);
        QVERIFY(!online->isOpen());
        QVERIFY(s.text().startsWith("Importação interrompida: "));
    }

    // The demo championship and the stand-in's demo sales, as scripts/run loads them.
    void theDemoSalesComeInOnceAcrossImports()
    {
        // Loads the demo local database and a separate online database from the same schema file.
        // The key is read from the demo organizer. The first run adds three vehicles and seven
        // inscriptions, and the second only updates them. One demo driver's PLACA stays NULL.
        TestDatabase demo("onlineimport_demo");
        QVERIFY2(demo.isReady(), qPrintable(demo.error()));
        demo.loadFile(TestDatabase::sourcePath("db/demo.sql"));
        TestDatabase demoSales("onlineimport_demosales", false);
        QVERIFY2(demoSales.isReady(), qPrintable(demoSales.error()));
        demoSales.loadFile(TestDatabase::sourcePath("db/gridlane.sql"));
        RaceConnection local(QStringLiteral("demo_local"));
        local.setSettings(demo.settings());
        // Only the local connection is opened here; the import opens the sales connection itself.
        local.open();
        RaceConnection sales(QStringLiteral("demo_glr"));
        sales.setSettings(demoSales.settings());
        const QString key = demo.scalar("select CONTROLEWEB from organizador").toString();
        const int before = demo.scalar("select count(*) from veiculo").toInt();
        const int inscribedBefore = demo.scalar("select count(*) from inscricao").toInt();
        ImportSummary first = OnlineImport(local, sales, 1, 1, key).run();
        QCOMPARE(first.error, QString());
        QCOMPARE(first.imported, 3); // the cancelled sale stays out
        const int after = demo.scalar("select count(*) from veiculo").toInt();
        const int inscribed = demo.scalar("select count(*) from inscricao").toInt();
        QCOMPARE(after, before + 3);
        // Four categories sold and the practice category for each of the three.
        QCOMPARE(inscribed, inscribedBefore + 7);
        ImportSummary second = OnlineImport(local, sales, 1, 1, key).run();
        QCOMPARE(second.imported, 0);
        QCOMPARE(second.updated, 3);
        QCOMPARE(demo.scalar("select count(*) from veiculo").toInt(), after);
        QCOMPARE(demo.scalar("select count(*) from inscricao").toInt(), inscribed);
        QVERIFY(demo.scalar("select PLACA from veiculo where PILOTO = 'FERNANDA ROCHA'").isNull());
    }

    void onlineSettingsHaveTheirOwnKeys()
    {
        DbSettings race;
        DbSettings online = DbSettings::online();
        const QStringList ini{"S", "3.8", "host=10.0.0.2", "glr_host=glr.example.net", "glr_password=segredo",
                              "glr_tls=S", "glr_ssl_ca=/etc/ssl/glr.pem", "password=local"};
        // The same lines feed both settings. The race settings ignore glr_ keys, and the online
        // ones read only the prefixed keys. Fields left unset keep DbSettings::online() defaults:
        // database and user gridlane, port 3306 and an empty password.
        race.applyIniLines(ini);
        online.applyIniLines(ini, "glr_");
        QCOMPARE(race.host, QStringLiteral("10.0.0.2"));
        QCOMPARE(race.password, QStringLiteral("local"));
        QVERIFY(!race.tlsWanted());
        QCOMPARE(online.host, QStringLiteral("glr.example.net"));
        QCOMPARE(online.database, QStringLiteral("gridlane"));
        QCOMPARE(online.user, QStringLiteral("gridlane"));
        QCOMPARE(online.password, QStringLiteral("segredo"));
        QCOMPARE(online.port, 3306);
        QVERIFY(online.requireTls);
        QCOMPARE(online.sslCa, QStringLiteral("/etc/ssl/glr.pem"));
        QVERIFY(DbSettings::online().password.isEmpty());
    }

    void aRequiredTlsLinkIsNotReplacedByAPlainOne()
    {
        // The private server offers no TLS: the import must not go on in the clear.
        DbSettings plain = glr->settings();
        // Requiring TLS on settings for a server that offers none makes tryOpen fail with a TLS or
        // SSL message. The connection stays closed, and an import through it reports an error and
        // adds no vehicle.
        plain.requireTls = true;
        RaceConnection tls(QStringLiteral("glr_tls"));
        tls.setSettings(plain);
        QString error;
        QVERIFY(!tls.tryOpen(&error));
        QVERIFY2(error.contains("TLS") || error.contains("SSL", Qt::CaseInsensitive), qPrintable(error));
        QVERIFY(!tls.isOpen());
        OnlineImport run(*w.conn, tls, 1, 10, "chave-123");
        QVERIFY(!run.run().error.isEmpty());
        QCOMPARE(vehicles(), 0);
    }

    // Two local vehicles in championship 2 already have photos, one with CPF 12345678900 and one
    // with an empty CPF. Only a sale CPF whose digits match copies the photo. An empty CPF or one
    // with no digits copies nothing, even though the second vehicle's CPF is also empty.
    void photosComeOnlyFromTheSameCpf_data()
    {
        QTest::addColumn<QString>("saleCpf");
        QTest::addColumn<bool>("copied");
        QTest::newRow("punctuated") << "123.456.789-00" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no digits") << "---" << false;
    }
    void photosComeOnlyFromTheSameCpf()
    {
        QFETCH(QString, saleCpf);
        QFETCH(bool, copied);
        w.db->exec("INSERT INTO veiculo (PILOTO, VEICULO, COD_CAMPEONATO, CPF, FOTO_PILOTO, NOME_ARQ_FOTO) VALUES "
                   "('ANTIGO', 'X', 2, '12345678900', 'foto', '20ANTIGO.png'), "
                   "('ESTRANHO', 'Y', 2, '', 'outra', '20ESTRANHO.png')");
        // The sale has no categories and is still imported as a vehicle.
        sale(1, "Ana", "Fusca", "1", "pago", {}, saleCpf);
        QCOMPARE(import().imported, 1);
        // The imported vehicle is the only one in championship 1.
        const QVariant photo = w.db->scalar("select FOTO_PILOTO from veiculo where COD_CAMPEONATO = 1");
        QCOMPARE(photo.isNull() ? QString() : photo.toString(), copied ? QStringLiteral("foto") : QString());
    }
};

// Runs every private slot with no GUI application object.
QTEST_GUILESS_MAIN(TestOnlineImport)
#include "tst_onlineimport.moc"
