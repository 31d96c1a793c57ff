#pragma once

#include <QImage>

// The console's mark for report headers and tickets: a start tree beside the name, drawn
// here so no picture file has to travel with the program. Black on white, so a receipt
// printer prints it as well as a colour page.
namespace ReportLogo {
QImage image();
}
