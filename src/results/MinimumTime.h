#pragma once

#include <QString>

// The category minimum-time rule of the save step, shared by every tool that puts a run
// into a category: a minimum above 0 is compared with the track time ('P') or the total
// time ('T'); any other setting compares nothing.
namespace MinimumTime {

bool below(double minimum, const QString &appliesTo, double track, double total);

} // namespace MinimumTime
