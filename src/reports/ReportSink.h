#pragma once

#include "reports/ReportPages.h"

// Where finished pages go besides a PDF file: the preview window or a printer. The windows
// provide the real one; a failure throws RaceError.
class ReportSink
{
public:
    virtual ~ReportSink() = default;
    virtual void preview(const Report::Document &doc) = 0;
    // An empty printer name is the system's default printer.
    virtual void print(const Report::Document &doc, const QString &printer, int copies) = 0;
};
