#pragma once
// Everything the Claim Form 2 entry window shows of one claim, as plain
// values named by its controls: the claim's fields (ClaimFields), the
// special considerations, the consent, the parts kept beside the claim
// record, the print options, and the states the load decides for a few
// controls. The window copies its controls into an EntryForm and back; the
// rules of its opening, load, save and print work on this.
#include "entry/ClaimCategories.h"
#include "entry/ClaimTransfer.h"
#include "entry/Consent.h"
#include "entry/DirectFilingFields.h"
#include "entry/PackageAndMemberLoaders.h"
#include "entry/SpecialConsiderations.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace cd::entry {

// The "Print Option" frame and the pay frames, in their design state.
struct PrintOptions {
    int OptPrint = 1;        // 0 "Pre-printed", 1 "Printed"
    int layout = 0;          // optHemo(0) "#1", (1) "#2", (2) "#3"
    bool chkHideDoctor = true;
    bool chkprintTrackingNumberForm2 = true;
    bool chkMaternity = false; // "Maternity Care Package"
    int optDC = -1;            // 0 "Pay to the Doctor", 1 "Pay to the Chief"
    int optPS = -1;            // 0 "PAY", 1 "SERVICE"
    bool operator==(const PrintOptions &) const = default;
};

struct EntryForm {
    ClaimFields claim;

    // The header beside the claim's fields.
    QDateTime dpbdate5; // the patient's birth date
    QString txtDays;
    bool chkFiled = false;
    bool chkCashMeds = false;
    // The pickers the load lets the clerk change, and the condition frame.
    bool dtpAdmEnabled = true;
    bool dpAdmTimeEnabled = true;
    bool dtpDcrEnabled = true;
    bool dpDcrTimeEnabled = true;
    bool fraConditionEnabled = true;

    // The member tab.
    QString txtBday; // the member's birth date as "mm/dd/yyyy"
    int optPat = -1; // the member's sex: 0 "Male", 1 "Female"
    AdmittingType admittingType;
    TransmittalCategory transmittal;
    PbefOptions pbef;

    // The diagnosis tab and the case-rate packages of the bottom bar.
    QString txtICDFirst;
    QString txtICDSecond;
    QString txtRVS;
    QString txtIllnessCode;
    bool blnICDFromText = false; // the history's codes came with its text
    std::array<PackageCombos, 2> packages;

    // The charges tab; a package's professional fee, which only the
    // package's spread writes (the window keeps it hidden).
    QString txtFooter;
    QString txtPF;

    SpecialConsiderations special;
    ConsentFields consent;
    PrintOptions print;

    // The direct-filing window's own tabs.
    DirectFilingFields direct;
};

// Tags of the values that are not a control's value: its own Enabled and
// Visible, a frame's or button's caption, and an editable combo's list with
// its text.
struct EnabledOf {
    bool &value;
};
struct VisibleOf {
    bool &value;
};
struct CaptionOf {
    QString &value;
};
struct ListAndText {
    QStringList &list;
    QString &text;
};

// Visits every value of the form with its control's name, in the order the
// window sets them into its controls (the order of the load, so that the
// handlers of options and boxes run before their dependent fields get
// their values). v(name, value) gets an int (the option chosen of the
// array name(0), name(1), ...; -1 none), a bool (a check box, or an option
// on its own), a QString (a text box), a QDate, QDateTime or QTime (a
// picker), a Grid, a ComboBox, or one of the tags above.
template <class V>
void forEachField(EntryForm &f, V &&v)
{
    ClaimFields &c = f.claim;
    auto indexed = [](const char *name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); };
    v(QStringLiteral("dtpAdm"), EnabledOf{f.dtpAdmEnabled});
    v(QStringLiteral("dpAdmTime"), EnabledOf{f.dpAdmTimeEnabled});
    v(QStringLiteral("dtpDcr"), EnabledOf{f.dtpDcrEnabled});
    v(QStringLiteral("dpDcrTime"), EnabledOf{f.dpDcrTimeEnabled});
    v(QStringLiteral("fraCondition"), EnabledOf{f.fraConditionEnabled});
    for (int i : {0, 1})
        v(indexed("txtPatInfo", i), c.txtPatInfo[static_cast<size_t>(i)]);
    v(QStringLiteral("dtpAdm"), c.dtpAdm);
    v(QStringLiteral("dpAdmTime"), c.dpAdmTime);
    v(QStringLiteral("dtpDcr"), c.dtpDcr);
    v(QStringLiteral("dpDcrTime"), c.dpDcrTime);
    v(QStringLiteral("txtDays"), f.txtDays);
    for (int i : {2, 8, 9, 3, 4, 5, 6})
        v(indexed("txtPatInfo", i), c.txtPatInfo[static_cast<size_t>(i)]);
    v(QStringLiteral("cmbType"), c.cmbType);
    v(QStringLiteral("optPatFemale"), c.optPatFemale);
    v(QStringLiteral("optPatMale"), c.optPatMale);
    v(QStringLiteral("optRel"), c.optRel);
    v(QStringLiteral("optCondition"), c.optCondition);
    v(QStringLiteral("optCase"), c.optCase);
    v(QStringLiteral("optPTBYes"), c.optPTBYes);
    v(QStringLiteral("optPTBNo"), c.optPTBNo);
    v(indexed("txtPatInfo", 7), c.txtPatInfo[7]);
    v(indexed("txtPatInfo", 10), c.txtPatInfo[10]);
    v(QStringLiteral("txtMemNumber"), c.txtMemNumber);
    for (int i : {0, 7, 8, 1, 2, 3, 4})
        v(indexed("txtMember", i), c.txtMember[static_cast<size_t>(i)]);
    v(QStringLiteral("txtEmplrNumber"), c.txtEmplrNumber);
    for (int i : {5, 6})
        v(indexed("txtMember", i), c.txtMember[static_cast<size_t>(i)]);
    v(QStringLiteral("dtpBday"), c.dtpBday);
    v(QStringLiteral("txtAdmDx"), c.txtAdmDx);
    v(QStringLiteral("geDx"), c.geDx);
    v(QStringLiteral("chkCashMeds"), f.chkCashMeds);
    v(QStringLiteral("geCharges"), c.geCharges);
    v(QStringLiteral("geDoctors"), c.geDoctors);
    v(QStringLiteral("txtRVS"), f.txtRVS);
    v(QStringLiteral("txtIllnessCode"), f.txtIllnessCode);
    v(QStringLiteral("txtICDFirst"), f.txtICDFirst);
    v(QStringLiteral("txtICDSecond"), f.txtICDSecond);
    for (int i : {0, 1}) {
        PackageCombos &p = f.packages[static_cast<size_t>(i)];
        v(indexed("cmbPackageID", i), ListAndText{p.cmbPackageID, p.cmbPackageIDText});
        v(indexed("cmbpackage", i), ListAndText{p.cmbpackage, p.cmbpackageText});
        v(indexed("cmbTotalPF", i), p.cmbTotalPFText);
        v(indexed("cmbTotalMedicare", i), p.cmbTotalMedicareText);
    }
    v(QStringLiteral("txtBday"), f.txtBday);
    v(QStringLiteral("optPat"), f.optPat);
    v(QStringLiteral("chkFiled"), f.chkFiled);
    v(QStringLiteral("txtFooter"), f.txtFooter);
    v(QStringLiteral("txtPF"), f.txtPF);
    v(QStringLiteral("txtMedCode"), f.admittingType.txtMedCode);
    v(QStringLiteral("txtMedDescription"), f.admittingType.txtMedDescription);
    v(QStringLiteral("dpbdate(5)"), f.dpbdate5);
    v(QStringLiteral("OptYes"), f.pbef.OptYes);
    v(QStringLiteral("OptNo"), f.pbef.OptNo);
    v(QStringLiteral("OptNone"), f.pbef.OptNone);
    forEachInLoadOrder(f.special, v);
    v(QStringLiteral("fraTrans"), CaptionOf{f.transmittal.fraTransCaption});
    v(indexed("optOptions", 2), CaptionOf{f.transmittal.optOptions2Caption});
    v(QStringLiteral("optOptions"), f.transmittal.optOptions);
    v(QStringLiteral("fraTrans"), VisibleOf{f.transmittal.fraTransVisible});
    ConsentFields &k = f.consent;
    v(QStringLiteral("dtpConsentDateSigned"), k.dtpConsentDateSigned);
    v(QStringLiteral("OptConsentSB"), k.OptConsentSB);
    v(QStringLiteral("txtConsentARName"), k.txtConsentARName);
    v(QStringLiteral("optThumbMark"), k.optThumbMark);
    v(QStringLiteral("optResonForSigning"), k.optResonForSigning);
    v(QStringLiteral("txtReasonforSigning"), EnabledOf{k.txtReasonforSigningEnabled});
    v(QStringLiteral("txtReasonforSigning"), k.txtReasonforSigning);
    v(QStringLiteral("optRepresentativeRel"), k.optRepresentativeRel);
    v(QStringLiteral("txtRelationshipDescription"), EnabledOf{k.txtRelationshipDescriptionEnabled});
    v(QStringLiteral("txtRelationshipDescription"), k.txtRelationshipDescription);
    PrintOptions &p = f.print;
    v(QStringLiteral("OptPrint"), p.OptPrint);
    v(QStringLiteral("optHemo"), p.layout);
    v(QStringLiteral("chkHideDoctor"), p.chkHideDoctor);
    v(QStringLiteral("chkprintTrackingNumberForm2"), p.chkprintTrackingNumberForm2);
    v(QStringLiteral("chkMaternity"), p.chkMaternity);
    v(QStringLiteral("optDC"), p.optDC);
    v(QStringLiteral("optPS"), p.optPS);
    // The direct-filing window's TB-DOTS flag and waiver tab.
    DirectFilingFields &d = f.direct;
    v(QStringLiteral("optTBDotsYes"), d.optTBDotsYes);
    v(QStringLiteral("optTBDotsNo"), d.optTBDotsNo);
    WaiverTab &w = d.waiver;
    v(QStringLiteral("optWaiver"), w.optWaiver);
    v(QStringLiteral("txtORNumber"), w.txtORNumber);
    v(QStringLiteral("txtAmount"), w.txtAmount);
    v(QStringLiteral("optSingle"), w.optSingle);
    v(QStringLiteral("dtTransaction"), w.dtTransaction);
    v(QStringLiteral("txtExaminations"), w.txtExaminations);
    for (const char *name : {"lblTransaction", "dtTransaction", "lstTransDates", "cmdDelete"})
        v(QString::fromLatin1(name), VisibleOf{w.transactionShown});
    for (const char *name : {"lblExams", "txtExaminations"})
        v(QString::fromLatin1(name), VisibleOf{w.examinationsShown});
}

} // namespace cd::entry
