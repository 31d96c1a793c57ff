#pragma once

#include "app/CommandLine.h"

#include <QTextStream>

// "--export": the reports a race office writes after an event, with the database settings
// the console uses, without a window. Prints each file written; the exit code says whether
// it worked (0) or not (1, with the reason on the error stream).
namespace ExportCommand {
int run(const CommandLine::Export &request, QTextStream &out, QTextStream &err);
}
