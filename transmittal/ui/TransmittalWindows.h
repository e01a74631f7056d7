#pragma once
// How the program opens the transmittal windows (app/ProgramNavigator calls
// these for the navigator's requests).
#include <QString>

namespace cd::transmittal {

// frmTransmittalReport and frmTransmittalTBDots.
bool isWindow(const QString &name);
// Shows one of them modally; false for any other name.
bool showWindow(const QString &name);

// The claim XML window (frmXML) of a membership type (0-based position in
// the type list) and transmittal date, modally; and the single-patient claim
// XML file of a claim.
void showClaimXml(int medicType, const QString &transDate);
void writePatientXml(const QString &idNum);

} // namespace cd::transmittal
