#pragma once

#include "reports/ClassificationReport.h"

#include <QDateTime>
#include <QStringList>

class OperatorDialogs;
class RaceConnection;
class ReportSink;

// The choices of the classification window.
struct ClassificationOptions
{
    int criterion = 0;
    int category = 0; // the highlighted category's code
    bool allCategories = false;
    bool preview = true;
    bool pdf = false;
    bool summary = false; // "Resumido:": car bands only
    bool thermal = false; // the receipt-printer list instead of the page report
    int copies = 1;
    QString printer;
};

// "Imprimir" of the classification window, and the same PDFs written without a window.
class ClassificationPrint
{
public:
    ClassificationPrint(const RaceConnection &db, const EventInfo &event, const QDateTime &now);

    // Returns the PDF files written (none unless asked for). Throws RaceError.
    QStringList run(const ClassificationOptions &options, ReportSink &sink, OperatorDialogs &dialogs);
    // Every category that has a ranked car, one PDF each, into the folder (created when missing).
    QStringList writeAll(int criterion, const QString &folder);

    // The program folder's "PDF/<yyyymmdd>" of the event's date (today when it has none).
    QString defaultFolder() const;
    // One file name per category, made safe from SIGLA: a repeated SIGLA gets "_" + CODIGO,
    // a blank one a fixed name.
    static QHash<int, QString> fileNames(const QList<ReportCategory> &categories);
    static QString savedMessage(const QString &folder);

private:
    struct Built
    {
        ReportCategory category;
        QList<RankedCar> cars;
    };
    QList<Built> build(const ClassificationReport &report, const QList<ReportCategory> &categories,
                       bool skipEmpty, bool withRuns) const;
    QList<ReportCategory> chosen(const ClassificationReport &report, const ClassificationOptions &options) const;
    QStringList writePdfs(const ClassificationReport &report, const QList<Built> &lists, bool summary,
                          const QString &folder) const;

    const RaceConnection &m_db;
    EventInfo m_event;
    QDateTime m_now;
};
