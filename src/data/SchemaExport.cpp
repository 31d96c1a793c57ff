/*
 * Builds a '|'-separated text dump of the current database's base tables, columns and indexes from
 * information_schema, and writes it to a file whose name carries a timestamp. lines first reads
 * the current schema name, then the table list, then for each table its columns in ordinal order
 * and its indexes by name and sequence. write passes the same now to lines and to fileName, so the
 * DATE line and the file name agree.
 */
#include "data/SchemaExport.h"

#include "common/WholeFile.h"
#include "data/DbError.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>
#include <QStringConverter>

namespace {
// NULL becomes empty text: a column with no default writes "default=" with nothing after it.
QString text(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    return v.isNull() ? QString() : v.toString();
}
} // namespace

QStringList SchemaExport::lines(const RaceConnection &connection, const QDateTime &now)
{
    QSqlQuery dbq = connection.exec(QStringLiteral("SELECT DATABASE() AS db"));
    // With no row, db stays empty, and that empty name is what the later queries filter by.
    const QString db = dbq.next() ? text(dbq, 0) : QString();

    QStringList out{QStringLiteral("DB|") + db,
                    QStringLiteral("DATE|") + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                    QStringLiteral("---")};

    QStringList tables;
    // Only base tables are listed, so views are left out of the dump.
    QSqlQuery tq = connection.exec(
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = :db "
                       "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"),
        {{QStringLiteral("db"), db}});
    while (tq.next())
        tables.append(text(tq, 0));

    for (const QString &t : tables) {
        const QVariantMap params{{QStringLiteral("db"), db}, {QStringLiteral("tb"), t}};
        out.append(QStringLiteral("TABLE|") + t);
        QSqlQuery cq = connection.exec(
            QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA "
                           "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = :db AND TABLE_NAME = :tb "
                           "ORDER BY ORDINAL_POSITION"),
            params);
        // One COL line per column, for example
        // "COL|evento|CODIGO|int(11)|NO|default=|auto_increment".
        while (cq.next())
            out.append(QStringList{QStringLiteral("COL"), t, text(cq, 0), text(cq, 1), text(cq, 2),
                                   QStringLiteral("default=") + text(cq, 3), text(cq, 4)}
                           .join(QLatin1Char('|')));
        QSqlQuery iq = connection.exec(
            QStringLiteral("SELECT INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, COLUMN_NAME "
                           "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = :db AND TABLE_NAME = :tb "
                           "ORDER BY INDEX_NAME, SEQ_IN_INDEX"),
            params);
        // Writes one IDX line for each column of an index. A two-column index gives two lines,
        // with sequence 1 and 2; NON_UNIQUE 0 marks a unique index.
        while (iq.next())
            out.append(QStringList{QStringLiteral("IDX"), t, text(iq, 0), text(iq, 1), text(iq, 2), text(iq, 3)}
                           .join(QLatin1Char('|')));
        out.append(QStringLiteral("---"));
    }
    return out;
}

QString SchemaExport::fileName(const QString &folder, const QDateTime &now)
{
    // The timestamp format puts the largest unit first, so the file names sort in time order.
    return folder + QStringLiteral("/schema_nivorax_") + now.toString(QStringLiteral("yyyyMMdd_hhmmss"))
           + QStringLiteral(".txt");
}

QString SchemaExport::write(const RaceConnection &connection, const QString &folder, const QDateTime &now)
{
    // Every query runs before the file is opened, so a failing query throws before any file is
    // created.
    const QStringList content = lines(connection, now);
    const QString path = fileName(folder, now);
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
    // Windows line ends and a single-byte code page, as maintenance tools expect.
    QStringEncoder latin1(QStringConverter::Latin1);
    for (const QString &line : content) {
        file.write(latin1.encode(line));
        file.write("\r\n");
    }
    QString reason;
    // The dump counts as written only when commitWhole succeeds; otherwise its reason goes into
    // the DbError.
    if (!file.commitWhole(&reason))
        throw DbError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, reason));
    return path;
}
