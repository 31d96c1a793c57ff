#pragma once

#include "reports/ReportSink.h"

class QWidget;

// Pages to the preview window and to printers. A printer is chosen by name; Qt falls back
// to a PDF file without a word when the name is unknown or no printer is installed, so
// both are checked first and reported.
class PrinterSink : public ReportSink
{
public:
    explicit PrinterSink(QWidget *parent = nullptr) : m_parent(parent) {}

    void preview(const Report::Document &doc) override;
    void print(const Report::Document &doc, const QString &printer, int copies) override;

    // The installed printers, the default first.
    static QStringList printers();

private:
    QWidget *m_parent;
};
