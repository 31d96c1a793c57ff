#pragma once

#include "app/CommandLine.h"

#include <QTextStream>

// "--export strips" and "--export cards": the time pictures of an event without a window,
// with the database settings the console uses. Prints each file as it is written; the exit
// code says whether all went well (0) or not (1, with the reason on the error stream).
namespace ImageExport {
int run(const CommandLine::Export &request, QTextStream &out, QTextStream &err);
}
