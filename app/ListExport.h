#pragma once

#include "app/CommandLine.h"

#include <QTextStream>

// "--export <list>": one of the printed lists of the "Relatorios" menu as one PDF file of
// the whole event. Prints the file written; exit code 0, or 1 with the reason.
namespace ListExport {
int run(const CommandLine::Export &request, QTextStream &out, QTextStream &err);
}
