#pragma once
// How the program opens the transmittal windows (app/ProgramNavigator calls
// these for the navigator's requests).
#include <QString>

namespace cd::transmittal {

// frmTransmittalReport and frmTransmittalTBDots.
bool isWindow(const QString &name);
// Shows one of them modally; false for any other name.
bool showWindow(const QString &name);

} // namespace cd::transmittal
