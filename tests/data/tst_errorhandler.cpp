#include "common/LogList.h"
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/ErrorHandler.h"
#include "platform/ui/RaceApplication.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestErrorHandler : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QStringList logFileLines(const ErrorHandler &h)
    {
        QFile f(h.logFilePath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() { ProgramFolder::setPath(dir.path()); }

    void twoErrorsLeaveTheWholeEventLogInTheFile()
    {
        LogList eventLog;
        eventLog.append("14:00:01#RA0.456");
        ErrorHandler handler(eventLog);
        QSignalSpy status(&handler, &ErrorHandler::statusMessage);

        handler.report("Primeiro erro");
        handler.report("Segundo erro");

        QCOMPARE(status.count(), 2);
        QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("Segundo erro"));
        QCOMPARE(eventLog.lines(), (QStringList{"14:00:01#RA0.456", "Primeiro erro", "Segundo erro"}));
        QCOMPARE(handler.logFilePath(), dir.path() + "/logErro.txt");
        QCOMPARE(logFileLines(handler), eventLog.lines());
    }

    void fileIsReplacedNotAppended()
    {
        LogList eventLog;
        ErrorHandler handler(eventLog);
        handler.report("um");
        eventLog.clear(); // a save clears the event log
        handler.report("dois");
        QCOMPARE(logFileLines(handler), QStringList{"dois"});
    }

    void anExceptionInAnEventHandlerReachesTheSinkAndTheLoopGoesOn()
    {
        auto *app = static_cast<RaceApplication *>(QCoreApplication::instance());
        QStringList reported;
        app->setErrorSink([&](const QString &m) { reported << m; });
        bool later = false;
        QTimer::singleShot(0, this, [] { throw RaceError(QStringLiteral("'12x' inválido")); });
        QTimer::singleShot(1, this, [&] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(reported, QStringList{"'12x' inválido"});
        app->setErrorSink(nullptr);
    }
};

int main(int argc, char **argv)
{
    RaceApplication app(argc, argv);
    TestErrorHandler t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_errorhandler.moc"
