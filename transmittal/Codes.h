#pragma once
// The codes that the transmittal windows derive from the clerk's choices:
// member type and sub-type, batch type letter, patient class, sort flag,
// and the PBEF choice, each by the rule of the place that reads it.
//
// The windows copy their controls into Choices at the moment a rule needs
// them; every rule here is a plain function of that copy.
#include <QDate>
#include <QString>

namespace cd::transmittal {

// The PBEF option chosen in the window's PBEF frame.
enum class PbefOption { Nothing, Yes, No, None };

struct Choices {
    QString site;              // gSiteCode, compared by exact text
    QDate pbefDate;            // the setting IsPBEFImplementationdate
    int typeIndex = -1;        // cmbType: 0-based position of the chosen type, -1 none
    QString typeText;          // cmbType: its text
    int subTypeOption = 0;     // optOptions: 0 Employed, 1 Pensioner, 2 Self Employed or Indigent
    int cancerOption = -1;     // OptCancer: 0 Hemo, 1 Radio Therapy, 2 Chemo, 3 Other, 4 TP; -1 none
    bool direct = false;       // chkDirect
    int patientOption = 0;     // optAll: 0 All, 1 I.P., 2 O.P., 3 Case Rate (Package); -1 none
    bool alphabetical = false; // chkAlphabetically
    bool refiled = false;      // chkRefiled
    QDate transDate;           // dpTransDate
    PbefOption pbef = PbefOption::Nothing;
    int transTypeOption = 0;   // optTransType: 1 Fee For Service, 2 Case Rate; 0 none
    int caseTypeOption = 2;    // OptCaseType: 0 Medical, 1 Procedural, 2 Transmitted, 3 All Case Rate; -1 none
    bool outRight = false;     // chkOutRight
    bool eClaims = false;      // chkEClaims
    bool hemo = false;         // chkHemo
    bool voluntary = false;    // chkVoluntary

    bool at(const char *code) const { return site == QLatin1String(code); }
    // The sites that choose case types, not membership types, in cmbType.
    bool byCaseType() const;
};

// The chosen type's 1-based position as text ("0" when none is chosen): the
// membership type code, or the case-type group at the case-type sites.
QString memberTypeCode(const Choices &c);
// "E" Employed, "P" Pensioner, "S" Self Employed or "I" Indigent (GSIS)
// while the type is SSS or GSIS; empty otherwise and at the case-type sites.
QString memberSubType(const Choices &c);
// The letter of the lists, the lookups and the staging: by the option's
// index (Hemo "H", 1 "C", 2 "R", Other "O", TP "T", none "O"), "D" for a
// direct filing.
QString batchTypeLetter(const Choices &c);
// The letter the generation registers: the same for All, I.P. and O.P.,
// "O" for Case Rate or no class chosen.
QString generationBatchType(const Choices &c);
// 1 All, 2 I.P., 3 O.P., 4 Case Rate; 1 when none is chosen.
int patientClass(const Choices &c);
// "0" alphabetical, "1" otherwise.
QString sortFlag(const Choices &c);
// The transmittal date is on or after the PBEF forms' date (the date itself included).
bool onOrAfterPbef(const Choices &c);
bool onOrAfterPbef(const QDate &transDate, const QDate &pbefDate);
// The PBEF choice as the lists and staging filter it: at HOVEK and KSV from
// the PBEF date, 1 Yes, 0 No, 2 None, 3 nothing chosen; 0 elsewhere.
int listPbefChoice(const Choices &c);
// The PBEF choice the generation registers: at HOVEK, KSV, ZORB and YUF, the
// same from the PBEF date and 3 before it; 0 at every other site.
int generationPbefChoice(const Choices &c);
// The case-rate type stamped on the claims: "1" for Medical Case Rate, "2" otherwise.
QString caseRateType(const Choices &c);
// The PBEF frame is offered (HOVEK and KSV from the PBEF date).
bool pbefOffered(const Choices &c);

// A claim key that reads as a whole number: an admission (in-patient); a
// visit ends in "B" and a direct filing in "D".
bool isAdmissionNumber(const QString &idNum);

} // namespace cd::transmittal
