/*
 * Runs the TDM data module against a real database made by TestDatabase. initTestCase opens one
 * RaceConnection with that database's settings, and init empties the main tables and builds a
 * fresh ScriptedDialogs and TDM for each test. Tests seed rows with plain SQL through db, drive
 * the module's queries with setParam, open, append, setValue, post and remove, and then read the
 * outcome back with count or scalar. They cover generated keys, table-name case, category order,
 * event date text, lists reopened when the current championship, event or vehicle changes,
 * confirmed deletes with their cascade, update counting, stamps filled by the server, login
 * matching and errors that name the query.
 */
#include "data/DataModule.h"
#include "data/DbError.h"
#include "data/RaceConnection.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QtTest>

// The data module against a real database: keys, list rules, confirmations, the cascade.
class TestDataModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // TDM takes the connection and the dialogs by reference, so it is rebuilt after dialogs in
    // init and reset before conn in cleanupTestCase.
    std::unique_ptr<TDM> dm;

    // Reads the first value of a query run on the test database directly, bypassing the module.
    int count(const QString &sql) { return db->scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>(QStringLiteral("datamodule"));
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
    }

    void init()
    {
        // area_rodada and desclassicados are not in this list, so the test that fills them deletes
        // its rows itself.
        for (const char *t : {"campeonato", "evento", "veiculo", "categoria", "inscricao", "resultados",
                              "configuracao", "organizador", "usuarios"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A fresh instance, so each test starts with no scripted answers and no dialogs shown.
        dialogs = std::make_unique<ScriptedDialogs>();
        dm = std::make_unique<TDM>(*conn, *dialogs);
    }

    void cleanupTestCase()
    {
        dm.reset();
        conn.reset();
        db.reset();
    }

    void insertWithoutKeyGetsOneAndNewestFirstFindsIt()
    {
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (7, 'C', 'N')");
        db->exec("INSERT INTO veiculo (PLACA, COD_CAMPEONATO) VALUES ('100', 7)");
        dm->qryVeiculo->setParam("cod_camp", 7);
        dm->qryVeiculo->open();
        dm->qryVeiculo->append();
        // An appended row has no CODIGO until post fills it with the key the database assigned.
        QVERIFY(dm->qryVeiculo->value("CODIGO").isNull());
        dm->qryVeiculo->setValue("PLACA", "200");
        dm->qryVeiculo->setValue("COD_CAMPEONATO", 7);
        dm->qryVeiculo->setValue("PILOTO", "ANA SOUZA");
        dm->qryVeiculo->post();

        // Newest first, so the posted row, with a key larger than that of the existing '100' row,
        // is the first one read.
        dm->qryAux->setSql("select * from veiculo where cod_campeonato=:cod_camp order by codigo desc");
        dm->qryAux->setParam("cod_camp", 7);
        dm->qryAux->open();
        QCOMPARE(dm->qryAux->value("PILOTO").toString(), QStringLiteral("ANA SOUZA"));
        QVERIFY(dm->qryAux->value("CODIGO").toInt() > 0);
        // Equal keys show that post copied the generated key back into qryVeciulo's row.
        QCOMPARE(dm->qryAux->value("CODIGO"), dm->qryVeiculo->value("CODIGO"));
        // The server stamps the registration time when NULL is written.
        QVERIFY(!dm->qryAux->value("DT_HR_CAD").isNull());
    }

    void tableNamesIgnoreCase()
    {
        // Upper-case table names here and lower-case ones elsewhere must reach the same tables.
        db->exec("INSERT INTO INSCRICAO (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES (1, 2, 3, 'S')");
        QCOMPARE(count("select count(*) from inscricao where cod_veiculo = 3"), 1);
        QCOMPARE(count("select count(*) from DESCLASSICADOS"), 0);
    }

    void categoriesInStartOrderWithUnnumberedLast()
    {
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'C', 'N')");
        db->exec("INSERT INTO categoria (SIGLA, COD_CAMPEONATO, ORDEM_LARGADA) VALUES "
                 "('Z1', 1, NULL), ('B2', 1, 2), ('A9', 1, NULL), ('C1', 1, 1), ('A2', 1, 2), ('X', 2, 1)");
        dm->qryCategoria->setParam("cod_campeonato", 1);
        dm->qryCategoria->open();
        QStringList order;
        for (int i = 0; i < dm->qryCategoria->rowCount(); ++i)
            order << dm->qryCategoria->rowAt(i).value("SIGLA").toString();
        // ORDEM_LARGADA ascending with NULLs last and ties broken by SIGLA: C1(1), A2(2), B2(2),
        // A9 and Z1 (no number); X belongs to championship 2 and is left out.
        QCOMPARE(order, (QStringList{"C1", "A2", "B2", "A9", "Z1"}));
    }

    void eventDateText_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("dataFim");
        QTest::addColumn<QString>("expected");
        // DATA_EVENTO shows dd/MM/yyyy and joins two different dates with " a "; an equal or
        // missing end gives one date, and a missing start gives an empty text.
        QTest::newRow("two days") << "'2024-03-05'" << "'2024-03-06'" << "05/03/2024 a 06/03/2024";
        QTest::newRow("no end") << "'2024-03-05'" << "NULL" << "05/03/2024";
        QTest::newRow("same day") << "'2024-03-05'" << "'2024-03-05'" << "05/03/2024";
        QTest::newRow("no date") << "NULL" << "'2024-03-06'" << "";
    }
    void eventDateText()
    {
        QFETCH(QString, data);
        QFETCH(QString, dataFim);
        QFETCH(QString, expected);
        // The row's values are SQL literals spliced into the statement, which is why they carry
        // quotes or NULL.
        db->exec(QStringLiteral("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO, DATA, DATA_FIM) "
                                "VALUES (5, 'E', 1, %1, %2)").arg(data, dataFim));
        dm->qryEvento->setParam("cod_campeonato", 1);
        dm->qryEvento->setParam("codigo", 5);
        dm->qryEvento->open();
        QCOMPARE(dm->qryEvento->rowCount(), 1);
        QCOMPARE(dm->qryEvento->value("DATA_EVENTO").toString(), expected);
    }

    void championshipMoveReopensEventsWithThePreviousEventCode()
    {
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'UM', 'N'), (2, 'DOIS', 'N')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO) VALUES (10, 'E1', 1), (20, 'E2', 2)");
        db->exec("INSERT INTO categoria (SIGLA, COD_CAMPEONATO, SHARKTANK) VALUES ('D1', 1, 'S'), ('D2', 2, 'N')");
        // Only the event code is set here; the championship code comes from qryCampeonato when it
        // opens.
        dm->qryEvento->setParam("codigo", 10);

        dm->qryCampeonato->setParam("codigo", 1);
        dm->qryCampeonato->open();
        QCOMPARE(dm->qryEvento->rowCount(), 1);
        QCOMPARE(dm->qryEvento->value("EVENTO").toString(), QStringLiteral("E1"));
        QCOMPARE(dm->qryCategoria->value("SIGLA").toString(), QStringLiteral("D1"));
        // Championship 1's category has SHARKTANK 'S' and championship 2's has 'N'; the counts of
        // 1 and then 0 follow from that.
        QCOMPARE(dm->qryVerShark->rowCount(), 1);

        // Closed before its parameter changes, then reopened, which reopens the dependent lists.
        dm->qryCampeonato->close();
        dm->qryCampeonato->setParam("codigo", 2);
        dm->qryCampeonato->open();
        QVERIFY(dm->qryEvento->isOpen());
        // qryEvento stays open after the move but keeps codigo 10, which does not belong to
        // championship 2.
        QCOMPARE(dm->qryEvento->rowCount(), 0); // event 10 belongs to championship 1
        QCOMPARE(dm->qryCategoria->value("SIGLA").toString(), QStringLiteral("D2"));
        QCOMPARE(dm->qryVerShark->rowCount(), 0);
        // With no event row, currentEvent() gives 0.
        QCOMPARE(dm->currentEvent(), 0);
    }

    void eventMoveReopensItsLists()
    {
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO) VALUES (10, 'E1', 1)");
        db->exec("INSERT INTO area_rodada (COD_EVENTO, INI_1) VALUES (10, 77), (11, 88)");
        db->exec("INSERT INTO desclassicados (COD_EVENTO, MOTIVO) VALUES (10, 'M')");
        dm->qryEvento->setParam("cod_campeonato", 1);
        dm->qryEvento->setParam("codigo", 10);
        dm->qryEvento->open();
        // 77 is event 10's row; event 11's 88 must not appear.
        QCOMPARE(dm->qryAREA_RODADA->value("INI_1").toInt(), 77);
        QCOMPARE(dm->qryDesclassificados->rowCount(), 1);
        QCOMPARE(dm->qryRESULT_JEEP->rowCount(), 0);
        // Cleared here because init does not empty these two tables.
        db->exec("DELETE FROM area_rodada");
        db->exec("DELETE FROM desclassicados");
    }

    void vehicleMoveReopensItsInscriptionsWithCategoryNames()
    {
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO) VALUES (10, 'E1', 1)");
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO) VALUES (3, 'D12', 'DOZE', 1)");
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO) VALUES (1, '101', 1), (2, '102', 1)");
        db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES (10, 3, 2, 'S'), (11, 3, 2, 'S')");
        dm->qryCategoria->setParam("cod_campeonato", 1);
        dm->qryCategoria->open();
        dm->qryEvento->setParam("cod_campeonato", 1);
        dm->qryEvento->setParam("codigo", 10);
        dm->qryEvento->open();
        dm->qryVeiculo->setParam("cod_camp", 1);
        dm->qryVeiculo->open();
        // The first vehicle, '101', has no inscription.
        QCOMPARE(dm->qryInscricao->rowCount(), 0);
        // Moving to vehicle 2 reopens its inscriptions; only the event-10 one shows, not the
        // event-11 one.
        dm->qryVeiculo->next();
        QCOMPARE(dm->qryInscricao->rowCount(), 1);
        QCOMPARE(dm->qryInscricao->value("Categ").toString(), QStringLiteral("DOZE"));
        QCOMPARE(dm->qryInscricao->value("Sigla_categ").toString(), QStringLiteral("D12"));

        // Only the inscription's own columns are written.
        dm->qryInscricao->setValue("VALIDO", "N");
        dm->qryInscricao->post();
        // Read straight from the table, so the change reached the database and not only the
        // query's buffer.
        QCOMPARE(db->scalar("select VALIDO from inscricao where cod_evento = 10").toString(), QStringLiteral("N"));
    }

    void deletingAVehicleAsksAndCascadesItsRuns_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("declined") << false;
        QTest::newRow("confirmed") << true;
    }
    void deletingAVehicleAsksAndCascadesItsRuns()
    {
        QFETCH(bool, answer);
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO) VALUES (1, '101', 1), (2, '102', 1)");
        db->exec("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, STATUS) VALUES "
                 "(10, 1, 'Valido'), (10, 1, 'Queimou'), (11, 1, 'Valido'), (10, 2, 'Valido')");
        db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO) VALUES (10, 3, 1)");
        dm->qryVeiculo->setParam("cod_camp", 1);
        dm->qryVeiculo->open();
        QCOMPARE(dm->qryVeiculo->value("PLACA").toString(), QStringLiteral("101"));
        // The single answer the delete confirmation will receive.
        dialogs->answers = {answer};

        // remove returns whether the row was deleted, which matches the scripted answer.
        QCOMPARE(dm->qryVeiculo->remove(), answer);

        QCOMPARE(dialogs->shown.size(), 1); // declining says nothing more
        const auto &asked = dialogs->shown.first();
        QCOMPARE(asked.text, QStringLiteral("Deseja EXCLUIR esse registro ??"));
        QCOMPARE(asked.title, QStringLiteral("Confirmação"));
        QVERIFY(asked.question);
        // The question defaults to No.
        QVERIFY(!asked.defaultYes);
        QCOMPARE(asked.icon, OperatorDialogs::Icon::Warning);
        // Vehicle 1 has three results across events 10 and 11; once the delete is confirmed, all
        // three go, whatever their event.
        QCOMPARE(count("select count(*) from resultados where cod_veiculo = 1"), answer ? 0 : 3);
        QCOMPARE(count("select count(*) from veiculo where codigo = 1"), answer ? 0 : 1);
        QCOMPARE(count("select count(*) from resultados where cod_veiculo = 2"), 1);
        // Inscriptions are not part of the cascade: vehicle 1's inscription stays either way.
        QCOMPARE(count("select count(*) from inscricao where cod_veiculo = 1"), 1);
        QCOMPARE(dm->qryVeiculo->rowCount(), answer ? 1 : 2);
    }

    void deletesOfOtherListsAreConfirmedToo()
    {
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, COD_CAMPEONATO) VALUES (3, 'D12', 1)");
        dm->qryCategoria->setParam("cod_campeonato", 1);
        dm->qryCategoria->open();
        dialogs->answers = {true};
        QVERIFY(dm->qryCategoria->remove());
        // A category delete asks the same question as a vehicle delete.
        QCOMPARE(dialogs->texts(), QStringList{"Deseja EXCLUIR esse registro ??"});
        QCOMPARE(count("select count(*) from categoria"), 0);
    }

    void postingAnUnchangedRowCountsAsUpdated()
    {
        db->exec("INSERT INTO configuracao (EQUIPAMENTO, IDIOMA) VALUES ('E', 'PORT')");
        dm->qryConfiguracao->open();
        dm->qryConfiguracao->edit();
        dm->qryConfiguracao->post(); // zero changed rows, one matched: no error
        dm->qryConfiguracao->setValue("IDIOMA", "ESP");
        dm->qryConfiguracao->post();
        // The second post, with a real change, still writes to the table after the no-op post.
        QCOMPARE(db->scalar("select IDIOMA from configuracao").toString(), QStringLiteral("ESP"));
    }

    void postingARowDeletedMeanwhileIsAnError()
    {
        db->exec("INSERT INTO configuracao (EQUIPAMENTO) VALUES ('E')");
        dm->qryConfiguracao->open();
        // Deleted outside the module, so the update that follows matches no row and post throws.
        db->exec("DELETE FROM configuracao");
        dm->qryConfiguracao->setValue("IDIOMA", "EN");
        QVERIFY_THROWS_EXCEPTION(DbError, dm->qryConfiguracao->post());
    }

    void organizerStampIsFilledByTheServer()
    {
        db->exec("INSERT INTO organizador (ORGANIZADOR) VALUES ('EQUIPE')");
        dm->qryOrganizador->open();
        // NULL is written into the stamp column; the check below expects the server to have filled
        // it in.
        dm->qryOrganizador->setValue("DT_HR_ATUAL", QVariant());
        dm->qryOrganizador->setValue("COD_EVENTO_ABERTO", 10);
        dm->qryOrganizador->post();
        QCOMPARE(count("select count(*) from organizador where DT_HR_ATUAL is not null and COD_EVENTO_ABERTO = 10"), 1);
    }

    void loginComparesUpperCaseNameAndExactPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("found");
        QTest::newRow("as stored") << "OPERADOR" << "12345" << true;
        QTest::newRow("lower-case name") << "operador" << "12345" << true;
        QTest::newRow("wrong password") << "OPERADOR" << "1234" << false;
        QTest::newRow("password case") << "CHEFE" << "ABC" << false;
        QTest::newRow("inactive") << "INATIVO" << "12345" << false;
        // Quote-laden text is matched as plain values and finds no row.
        QTest::newRow("quote in name") << "' or '1'='1" << "x' or '1'='1" << false;
    }
    void loginComparesUpperCaseNameAndExactPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, found);
        // Passwords are stored as SHA2 hashes, and one name is stored in mixed case as 'Operador'.
        db->exec("INSERT INTO usuarios (usuario, valorprinc, ativo) VALUES "
                 "('Operador', SHA2('12345', 256), 1), ('CHEFE', SHA2('abc', 256), 1), "
                 "('INATIVO', SHA2('12345', 256), 0)");
        // The name is upper-cased before it is passed in, while the password goes as typed; 'ABC'
        // therefore fails against the stored 'abc'.
        dm->qryLogin->setParam("usuario", user.toUpper());
        dm->qryLogin->setParam("senha", password);
        dm->qryLogin->open();
        QCOMPARE(!dm->qryLogin->isEmpty(), found);
    }

    void aFailingStatementNamesTheQuery()
    {
        dm->qryAux->setSql("select nothing from nowhere");
        try {
            dm->qryAux->open();
            QFAIL("no error");
        } catch (const DbError &e) {
            // The message begins with the query's name and keeps the database's own text, which
            // mentions the missing table.
            QVERIFY(e.message().startsWith("qryAux: "));
            QVERIFY(e.message().contains("nowhere"));
        }
        // A failed open leaves the query closed.
        QVERIFY(!dm->qryAux->isOpen());
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
