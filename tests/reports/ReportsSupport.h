#pragma once

#include "reports/ReportSink.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Records what would have gone to the preview or a printer.
class RecordingSink : public ReportSink
{
public:
    struct Call
    {
        QString kind; // "preview" or "print"
        Report::Document doc;
        QString printer;
        int copies = 0;
    };
    void preview(const Report::Document &doc) override { calls.append({QStringLiteral("preview"), doc, {}, 0}); }
    void print(const Report::Document &doc, const QString &printer, int copies) override
    {
        calls.append({QStringLiteral("print"), doc, printer, copies});
    }
    QList<Call> calls;
};

// The text of a PDF as poppler reads it back.
inline QString pdfTool(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}
inline QString pdfText(const QString &file) { return pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}); }
inline QString pdfInfo(const QString &file) { return pdfTool(QStringLiteral("pdfinfo"), {file}); }
