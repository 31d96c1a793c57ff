#pragma once

#include "reports/ListReport.h"

// The printed lists of the "Relatorios" menu by the names the export command takes, each
// built whole for the event (every category, every driver) as one document.
namespace PrintedLists {

struct Entry
{
    QString name; // --export name
    QString file; // PDF file name
    std::function<Report::Document(const ListContext &context)> build;
};

const QList<Entry> &entries();
// nullptr for an unknown name.
const Entry *find(const QString &name);

} // namespace PrintedLists
