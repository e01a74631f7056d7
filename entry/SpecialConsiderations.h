#pragma once
// The special considerations of a claim (referral, disposition,
// accommodation, repetitive procedures, benefit packages, newborn care and
// hearing screening, cataract) and who paid the hospital and the doctors,
// between the entry window's fields and the database.
#include <QDate>
#include <QString>
#include <array>

namespace cd::db {
class Database;
}

namespace cd::entry {

// The fields, named by their controls, in the design state of the window:
// "NO" referred, "Improved", "Private", no TB DOTS phase, every box
// cleared, every picker at 01/01/1900, every text empty.
struct SpecialConsiderations {
    SpecialConsiderations();

    int optReferred = 1;     // 0 "YES", 1 "NO"
    int optDisposition = 0;  // 0 "Improved" .. 4 "Expired", 5 "Transferred/Referred"
    int optAccomodation = 0; // 0 "Private", 1 non-private
    std::array<bool, 9> chkProcedure{};
    std::array<bool, 9> chkEssentialNBCare{};
    int optTBDots = -1;      // 0 "Intensive Phase", 1 "Maintenance Phase"
    std::array<bool, 3> chkNewbornCP{};
    bool chkNHSTRightEarP = false, chkNHSTRightEarR = false, chkNHSTRightEarNP = false;
    bool chkNHSTLeftEarP = false, chkNHSTLeftEarR = false, chkNHSTLeftEarNP = false;
    QString txtReferringHCI;
    QString txtReferringHCIAddress;
    QString txtReferralReason;
    std::array<QString, 9> txtProcedures;
    QString txtZBenefit;
    std::array<QDate, 5> dpABPackage;
    std::array<QDate, 4> dpMCPPackage;
    QDate dpLMP;
    QString txtLaboratoryNumber;
    QString txtFilterCardNo;
    std::array<QString, 3> txtCataract;
    std::array<QDate, 2> dtpCataractExpiryDate;
    QString txtReferredIHCPAccreCode;
    QString txtNTPCardNo;
    QString txtNHSRegCardNo;
    QString txtReferredHCIName;
    // The charges tab and the doctors tab.
    std::array<bool, 3> optPaidBy{};
    std::array<bool, 3> optDocPaidBy{};
    QString txtTotalDrugs;
    QString txtTotalLab;

    bool operator==(const SpecialConsiderations &) const = default;
};

// Visits the fields in the order the load applies them, each with its
// control's name ("optDisposition", "chkProcedure(3)", "dpABPackage(0)"):
// the window sets them into its controls in this order, so that the
// handlers that enable, lock or clear dependent fields run before those
// fields get their values. v(name, field) gets an int (the option of a
// frame, -1 none), a bool, a QString or a QDate.
template <class S, class V>
void forEachInLoadOrder(S &s, V &&v)
{
    auto indexed = [](const char *name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); };
    v(QStringLiteral("optReferred"), s.optReferred);
    v(QStringLiteral("optDisposition"), s.optDisposition);
    v(QStringLiteral("optAccomodation"), s.optAccomodation);
    for (int i = 0; i < 8; ++i)
        v(indexed("chkProcedure", i), s.chkProcedure[i]);
    for (int i = 0; i < 9; ++i)
        v(indexed("chkEssentialNBCare", i), s.chkEssentialNBCare[i]);
    v(QStringLiteral("optTBDots"), s.optTBDots);
    for (int i = 0; i < 3; ++i)
        v(indexed("chkNewbornCP", i), s.chkNewbornCP[i]);
    v(indexed("chkProcedure", 8), s.chkProcedure[8]);
    v(QStringLiteral("chkNHSTRightEarP"), s.chkNHSTRightEarP);
    v(QStringLiteral("chkNHSTRightEarR"), s.chkNHSTRightEarR);
    v(QStringLiteral("chkNHSTRightEarNP"), s.chkNHSTRightEarNP);
    v(QStringLiteral("chkNHSTLeftEarP"), s.chkNHSTLeftEarP);
    v(QStringLiteral("chkNHSTLeftEarR"), s.chkNHSTLeftEarR);
    v(QStringLiteral("chkNHSTLeftEarNP"), s.chkNHSTLeftEarNP);
    v(QStringLiteral("txtReferringHCI"), s.txtReferringHCI);
    v(QStringLiteral("txtReferringHCIAddress"), s.txtReferringHCIAddress);
    v(QStringLiteral("txtReferralReason"), s.txtReferralReason);
    for (int i = 0; i < 9; ++i)
        v(indexed("txtProcedures", i), s.txtProcedures[i]);
    v(QStringLiteral("txtZBenefit"), s.txtZBenefit);
    for (int i = 0; i < 5; ++i)
        v(indexed("dpABPackage", i), s.dpABPackage[i]);
    for (int i = 0; i < 4; ++i)
        v(indexed("dpMCPPackage", i), s.dpMCPPackage[i]);
    v(QStringLiteral("dpLMP"), s.dpLMP);
    v(QStringLiteral("txtLaboratoryNumber"), s.txtLaboratoryNumber);
    v(QStringLiteral("txtFilterCardNo"), s.txtFilterCardNo);
    v(indexed("txtCataract", 0), s.txtCataract[0]);
    v(indexed("txtCataract", 1), s.txtCataract[1]);
    v(indexed("dtpCataractExpiryDate", 0), s.dtpCataractExpiryDate[0]);
    v(indexed("txtCataract", 2), s.txtCataract[2]);
    v(indexed("dtpCataractExpiryDate", 1), s.dtpCataractExpiryDate[1]);
    v(QStringLiteral("txtReferredIHCPAccreCode"), s.txtReferredIHCPAccreCode);
    v(QStringLiteral("txtNTPCardNo"), s.txtNTPCardNo);
    v(QStringLiteral("txtNHSRegCardNo"), s.txtNHSRegCardNo);
    v(QStringLiteral("txtReferredHCIName"), s.txtReferredHCIName);
    for (int i = 0; i < 3; ++i)
        v(indexed("optPaidBy", i), s.optPaidBy[i]);
    for (int i = 0; i < 3; ++i)
        v(indexed("optDocPaidBy", i), s.optDocPaidBy[i]);
    v(QStringLiteral("txtTotalDrugs"), s.txtTotalDrugs);
    v(QStringLiteral("txtTotalLab"), s.txtTotalLab);
}

// The claim's saved special considerations into the fields. Codes by their
// letters (exact, by position); a code outside a rule's list leaves its
// fields as they are, except the disposition ("Transferred/Referred") and
// the accommodation (non-private). An ear's result checks its box and clears
// the ear's other two; no result clears all three. Nothing changes for a
// claim without a row.
void LoadConfinementInfo(db::Database &db, const QString &idNum, SpecialConsiderations &s);

// Writes the fields: the special considerations through
// Medic_SaveConfinementInfo, then who paid and the purchases outside the
// hospital into the computation's row. An empty total becomes "0" (in its
// box too); a total that is no number once its commas are removed stops the
// save with an EntryError before anything is written. Runs in the caller's
// transaction.
void SaveConfinementInfo(db::Database &db, const QString &admissionNo, SpecialConsiderations &s);

// The three-letter code of three boxes: "M" or "A", "H" or "B", "O" or "C"
// for the paid-by boxes, "E" or "A", "N" or "B", "H" or "C" for newborn care
// (the first letter of a pair when its box is checked).
QString paidByCode(const std::array<bool, 3> &boxes);
QString newbornCareCode(const std::array<bool, 3> &boxes);

// The hearing screening boxes: checking one of an ear's "Pass", "Refer" and
// "Not Performed" clears the other two of that ear; clearing one changes
// nothing else.
enum class Ear { Right, Left };
enum class HearingBox { Pass, Refer, NotPerformed };
void hearingBoxClicked(SpecialConsiderations &s, Ear ear, HearingBox box);
// An ear's result as saved: "P", "R", "X" for the boxes checked, in that
// order; "" when none is.
QString hearingResult(const SpecialConsiderations &s, Ear ear);

// The PBEF options: saved 1 "Yes", 0 "No", 2 "None"; no answer turns all
// three off; another value leaves them.
struct PbefOptions {
    bool OptYes = false;
    bool OptNo = false;
    bool OptNone = false;
    bool operator==(const PbefOptions &) const = default;
};
void LoadPBEFnfo(db::Database &db, const QString &idNum, PbefOptions &pbef);

// The PhilHealth membership table holds the code (compared as given).
bool isExistsPHICTable(db::Database &db, const QString &code);

} // namespace cd::entry
