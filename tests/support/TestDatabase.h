#pragma once

#include "data/DbSettings.h"

#include <QString>
#include <QStringList>

// A fresh race database for one test suite on the private server that scripts/test starts,
// created from db/schema.sql and dropped at the end.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &suite, bool loadSchema = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &name() const { return m_name; }
    DbSettings settings() const;
    bool isReady() const { return m_ready; }
    const QString &error() const { return m_error; }

    // Runs statements as the fixture's own connection (setup rows, checks).
    void exec(const QString &sql);
    QVariant scalar(const QString &sql);
    void loadFile(const QString &path);

    static QString sourcePath(const QString &relative);
    static QStringList splitStatements(const QString &script);

private:
    QString m_name;
    QString m_connection;
    bool m_ready = false;
    QString m_error;
};

// Skips the current test function when the private server is not there.
#define REQUIRE_DB(db)                                                                            \
    do {                                                                                          \
        if (!(db).isReady())                                                                      \
            QFAIL(qPrintable(QStringLiteral("test database unavailable: ") + (db).error()));     \
    } while (0)
