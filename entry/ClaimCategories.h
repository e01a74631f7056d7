#pragma once
// Three small parts of a claim kept beside the claim record: the admitting
// membership type (code and description), the transmittal category of the
// sites that stage transmittals by it, and the saved computation's case type.
#include <QString>

namespace cd::db {
class Database;
}

namespace cd::entry {

struct AdmittingType {
    QString txtMedCode;
    QString txtMedDescription;
};

// The claim's admitting membership type; two empty texts when it has none.
AdmittingType LoadAdmMedicareType(db::Database &db, const QString &idNum);
// Stores the admitting membership type on the claim's stay, in the claim's
// turn (the Update button passes the key trimmed and the code trimmed and
// upper-cased).
void UpdateMedicareType(db::Database &db, const QString &idNum, const QString &code);

// The case type of the claim's computation, "O" when it has none or an
// empty one; savedPTBFlag takes the computation's hospital-claim answer
// ("Y" when unanswered) and is left as it was without a computation.
QString GetCaseType(db::Database &db, const QString &idNum, QString &savedPTBFlag);

// The frame of the transmittal category: shown with the membership type's
// caption for SSS and GSIS members, the third option named after them.
struct TransmittalCategory {
    bool fraTransVisible = false;
    QString fraTransCaption = QStringLiteral("SSS -Transmittal Category");
    QString optOptions2Caption = QStringLiteral("Self Employed");
    int optOptions = -1; // 0 "Employed", 1 "Pensioner", 2 the third
};

// The frame for a membership type: shown, captioned with the type as shown
// (" - Transmittal Category" after it), the third option "Self Employed"
// for "SSS" and "Indigent" for "GSIS"; hidden again for any other type,
// the third option's caption then as it was.
void showTransmittalFrame(const QString &shownType, const QString &type, TransmittalCategory &frame);

// Prepares the frame for the membership type shown in cmbType (the caption
// takes it as shown; SSS and GSIS are told trimmed) and selects the claim's
// saved category. A category without an option, or a claim without a
// header, selects none and clears no option.
void Medic_GetTransmittalCategory(db::Database &db, const QString &idNum, const QString &cmbTypeText,
                                  TransmittalCategory &frame);
// The category to store: the option chosen, else the one the membership type
// implies ("S" for SSS, "I" for GSIS, "" otherwise).
QString transmittalCategoryCode(const TransmittalCategory &frame, const QString &cmbTypeText);
void UpdateTransmittalCategory(db::Database &db, const QString &idNum, const TransmittalCategory &frame,
                               const QString &cmbTypeText);

} // namespace cd::entry
