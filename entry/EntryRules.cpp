#include "entry/EntryRules.h"

#include "common/Sites.h"
#include "platform/fmt/DateText.h"

namespace cd::entry {

namespace {

// A new admission's doctors and Update Order's in the All Case Rates
// window: doctor n of a role by its tag and count.
PlacementTable inPatientPlacement()
{
    return {{{QStringLiteral("S"), 1, 1},  {QStringLiteral("S"), 4, 4},  {QStringLiteral("S2"), 2, 2},
             {QStringLiteral("S2"), 3, 3}, {QStringLiteral("S3"), 3, 3}, {QStringLiteral("S4"), 4, 4},
             {QStringLiteral("A"), 1, 1},  {QStringLiteral("A"), 4, 4},  {QStringLiteral("A2"), 2, 2},
             {QStringLiteral("A3"), 3, 3}, {QStringLiteral("A4"), 4, 4}, {QStringLiteral("C"), 1, 1},
             {QStringLiteral("C"), 4, 4},  {QStringLiteral("C2"), 2, 2}, {QStringLiteral("C3"), 3, 3},
             {QStringLiteral("C4"), 4, 4}, {QStringLiteral("P2"), 2, 2}, {QStringLiteral("P3"), 3, 3},
             {QStringLiteral("P4"), 4, 4}},
            true};
}

// The New schedule's tables differ from it: a new admission's fourth
// anesthesiologist, cardiologist and physician tagged "A4", "C4", "P4" at the
// role's third count; Update Order's "P4" counts as any physician.
PlacementTable newAdmissionPlacement()
{
    PlacementTable t = inPatientPlacement();
    for (PlacementLine &l : t.lines)
        if (l.tag == u"A4" || l.tag == u"C4" || l.tag == u"P4")
            l.count = 3;
    return t;
}

PlacementTable newUpdateOrderPlacement()
{
    PlacementTable t = inPatientPlacement();
    std::erase_if(t.lines, [](const PlacementLine &l) { return l.tag == u"P4"; });
    return t;
}

QStringList names(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromLatin1(text);
    return list;
}

QStringList sites(std::initializer_list<const char *> codes)
{
    return names(codes);
}

// A new visit's doctors: only "S", "A" and "C" count with their role.
PlacementTable visitPlacement()
{
    return {{}, false};
}

EntryRules allCaseRates()
{
    EntryRules r;
    r.window = QStringLiteral("frmEntryACR");
    r.tabs = {{EntryTab::Member, QStringLiteral("&1. Member")},
              {EntryTab::Diagnosis, QStringLiteral("&2. Diagnosis")},
              {EntryTab::Charges, QStringLiteral("&3. Charges")},
              {EntryTab::Doctors, QStringLiteral("&4. Doctors")},
              {EntryTab::SpecialConsiderations, QStringLiteral("&5. Special Consideration")},
              {EntryTab::Consent, QStringLiteral("&6. Consent to APRs")}};
    r.caseRateCaptions = {QStringLiteral("1st Case Rate"), QStringLiteral("2nd Case Rate")};
    r.openingOrder = names({"switches", "claimUser", "caseRateCodes", "frame", "grids", "memberTypes",
                            "medicalRecords", "packages", "claim", "packageClick", "memberDetails", "filed",
                            "footer", "memberType", "admittingType", "patientBirthday", "relationship",
                            "pbefBefore", "confinementInfo", "pbefAfter", "firstTab", "cashMeds", "sites",
                            "daysCheck", "dischargePickers", "daysCheck", "newbornHearing", "consentControls",
                            "patientPin", "consent"});
    r.noDate = QDate(1900, 1, 1);
    r.diagnosisRows = 29;
    r.numberedDiagnosisRows = 25;
    r.leastRowsAfterImport = 6;
    r.emptiedDiagnoses = {6, 20};
    r.doctorRowCaptions = {
        QStringLiteral("Physician 1"),  QStringLiteral("Surgeon 1 "),     QStringLiteral("Cardiologist 1"),
        QStringLiteral("Anesthesiologist 1"), QStringLiteral("Physician 2"), QStringLiteral("Surgeon 2"),
        QStringLiteral("Cardiologist 2"), QStringLiteral("Anesthesiologist 2"), QStringLiteral("Physician 3"),
        QStringLiteral("Surgeon 3"),    QStringLiteral("Cardiologist 3"), QStringLiteral("Anesthesiologist 3"),
        QStringLiteral("Physician 4"),  QStringLiteral("Surgeon 4"),      QStringLiteral("Cardiologist 4"),
        QStringLiteral("Anesthesiologist 4")};
    r.physicianRows = {1, 5, 9, 13};
    r.surgeonRows = {2, 6, 10, 14};
    r.cardiologistRows = {3, 7, 11, 15};
    r.anesthesiologistRows = {4, 8, 12, 16};
    r.recordFamilies = {
        {DoctorFamily::Physicians, {1, 5}, true, r.noDate, DoctorFamily::DigitFirst},
        {DoctorFamily::Surgeons, r.surgeonRows, false, fmt::zeroDate(), DoctorFamily::Filled},
        {DoctorFamily::Anesthesiologists, r.anesthesiologistRows, false, fmt::zeroDate(),
         DoctorFamily::Filled},
    };
    r.physicianSlotRows = {9, 13};
    r.cardiologistSlotRows = r.cardiologistRows;
    r.slotEmptyDate = r.noDate;
    r.admissionPlacement = inPatientPlacement();
    r.visitPlacement = visitPlacement();
    r.updateOrderPlacement = inPatientPlacement();
    using namespace site;
    r.visitDischargeTimeSites = sites({TXAV, FYRN, JOX, WQT, GAXU, VEQ, YIR});
    r.admissionDischargeSites = sites({TXAV, FYRN, JOX, VEQ, YIR});
    r.newVisitDischargeEditable = true;
    r.admissionTimeSites = sites({VEQ});
    r.savedDischargeSites = sites({FYRN});
    r.visitMemberAllBoxes = true;
    r.hemodialysisDefault = true;
    r.patientDays = true;
    r.ageAsTyped = false;
    r.relationshipClearsMember = true;
    r.employerFocusClearedOnUse = false;
    r.memberListSetsEmployerFocus = true;
    r.diagnosisDetails = true;
    r.lastDiagnosisTrimmed = true;
    r.allCaseRatesPackagesOnly = true;
    r.specialConsiderations = true;
    r.consent = true;
    r.savePlan = EntryRules::SavePlan::AllCaseRates;
    r.checksBeforeApproval = true;
    r.pbefAnswer = true;
    r.printOptionsShown = true;
    r.supervisorApproval = true;
    r.daysChecked = true;
    r.printDoctorAndTrackingChoices = true;
    r.historyWithCodesSite = QString::fromLatin1(WQT);
    r.noHistoryTextSite = QString::fromLatin1(JOX);
    r.historyCodesJoinRowBefore = false;
    return r;
}

// frmEntry: the All Case Rates grids, doctors, dates and sites, with the
// New schedule's own rules.
EntryRules newSchedule()
{
    EntryRules r = allCaseRates();
    r.window = QStringLiteral("frmEntry");
    r.tabs.resize(4);
    r.tabs.push_back({EntryTab::PackageDetails, QStringLiteral("Package Details")});
    r.caseRateCaptions = {QStringLiteral("Case Rate")};
    // No patient number, PBEF, case rates' codes, second case rate,
    // referral, disposition, accommodation or payers; the maternity box is
    // the print options'.
    r.hiddenControls = names({"txtPatInfo(10)", "lblPatInfo(10)", "fraPBEF", "fraICDRVS", "fraDx2", "fraReferred",
                              "fraDisposition", "fraAccomodation", "fraPaidBy", "fraOutside", "fraDocPaidBy",
                              "chkMaternity", "lblCaseRate(1)", "cmbPackageID(1)", "cmbpackage(1)",
                              "cmbTotalPF(1)", "cmbTotalMedicare(1)", "cmbPackageID(0)", "cmbTotalPF(0)",
                              "cmbTotalMedicare(0)"});
    r.chosenOptions = names({"optPS(0)", "optDC(0)", "optOptions(0)"});
    // The claim's work rows first; none of the All Case Rates window's
    // further reads but the member's sex, which its member frame shows; the
    // days checked last.
    r.openingOrder = names({"switches", "workRows", "frame", "grids", "memberTypes", "medicalRecords", "packages",
                            "claim", "memberSex", "packageClick", "filed", "footer", "admittingType",
                            "patientBirthday", "firstTab", "cashMeds", "sites", "daysCheck"});
    r.admissionPlacement = newAdmissionPlacement();
    r.updateOrderPlacement = newUpdateOrderPlacement();
    using namespace site;
    r.visitDischargeTimeSites = sites({TXAV, FYRN, JOX, WQT, GAXU, VEQ});
    r.admissionDischargeSites = sites({TXAV, FYRN, JOX, VEQ});
    r.newVisitDischargeEditable = false;
    r.relationshipClearsMember = false;
    r.employerFocusClearedOnUse = true;
    r.memberListSetsEmployerFocus = false;
    r.diagnosisDetails = false;
    r.lastDiagnosisTrimmed = false;
    r.allCaseRatesPackagesOnly = false;
    r.specialConsiderations = false;
    r.consent = false;
    r.savePlan = EntryRules::SavePlan::NewSchedule;
    r.checksBeforeApproval = false;
    r.pbefAnswer = false;
    r.printOptionsShown = false;
    return r;
}

// frmDirect: the New schedule's window reduced to five diagnoses without
// code checks, the five charge categories with their total, ten doctors
// (two physicians, four surgeons, four anesthesiologists) and no slots
// saved apart, with its own load, Save and prints.
EntryRules directFiling()
{
    EntryRules r = newSchedule();
    r.window = QStringLiteral("frmDirect");
    r.tabs.resize(4);
    r.tabs.push_back({EntryTab::TbDots, QStringLiteral("&5. TB DOTS")});
    r.tabs.push_back({EntryTab::Waiver, QStringLiteral("&6. Waiver")});
    r.caseRateCaptions = {};
    // Beside the New schedule's: no filed box, patient birthday, member's
    // sex, admitting type, case-rate codes, RVS and illness code, footer,
    // services or order buttons, statement of account, package or cash
    // medicines.
    r.hiddenControls += names({"chkFiled", "dpbdate(5)", "fraMemberSex", "txtBday", "Frame1", "txtRVS",
                               "txtIllnessCode", "cmdICDSearch", "txtFooter", "cmdServicesEntry", "cmdOrder",
                               "cmdCharges", "lblCaseRate(0)", "cmbpackage(0)", "chkCashMeds", "cmdChkMDR",
                               "lblTrackingNumber"});
    r.openingOrder = names({"frame", "grids", "waiverKind", "memberTypes", "medicalRecords", "claim", "tbDotsFlag",
                            "firstTab", "sites"});
    // Nothing chosen for the pay frames; the transmittal category opens on
    // "Employed"; the print options shown.
    r.chosenOptions = names({"optOptions(0)"});
    r.printOptionsShown = true;
    r.diagnosisRows = 5;
    r.numberedDiagnosisRows = 5;
    r.diagnosisTextLength = 100;
    r.leastRowsAfterImport = 5;
    r.emptiedDiagnoses = {0, -1}; // none
    r.doctorRowCaptions = names({"Physician 1", "Surgeon 1 ", "Anesthesiologist 1", "Physician 2", "Surgeon 2",
                                 "Anesthesiologist 2", "Surgeon 3", "Anesthesiologist 3", "Surgeon 4",
                                 "Anesthesiologist 4"});
    // A doctor's code as long as in the other windows; shorter fees and
    // services.
    r.doctorColumnLengths = {0, 10, 0, 8, 8, 8, 90, 10};
    r.physicianRows = {1, 4};
    r.surgeonRows = {2, 5, 7, 9};
    r.cardiologistRows = {};
    r.anesthesiologistRows = {3, 6, 8, 10};
    // A new doctor's empty date is the zero date.
    r.recordFamilies = {
        {DoctorFamily::Physicians, r.physicianRows, true, fmt::zeroDate(), DoctorFamily::DigitFirst},
        {DoctorFamily::Surgeons, r.surgeonRows, false, fmt::zeroDate(), DoctorFamily::Filled},
        {DoctorFamily::Anesthesiologists, r.anesthesiologistRows, false, fmt::zeroDate(),
         DoctorFamily::Filled},
    };
    r.physicianSlotRows = {};
    r.cardiologistSlotRows = {};
    r.historyWithCodesSite.clear();
    r.noHistoryTextSite.clear();
    r.directFilingPlan = true;
    r.transferKeysTrimmed = true;
    r.dischargeTextAlways = true;
    r.typedAgeAndAdmittingDiagnosis = true;
    r.transferredDiagnoses = 5;
    // A filing is loaded as it was filed, whatever its key.
    r.savedClaimAlone = true;
    r.unknownRelationshipChoosesNone = true;
    // Its grids check nothing and work nothing out but the charges' TOTAL
    // row over the five categories; the doctors are looked up by code. The
    // medical records' viewers only show. The provinces follow the zip
    // code's look-ups alone; the employer number is upper-cased; the member
    // number is labelled by the membership type.
    r.diagnosisCodesChecked = false;
    r.medicalRecordsImported = false;
    r.patientClaimWorkedOut = false;
    r.outsideLeftOutAtWQT = false;
    r.doctorAmountsOnEnter = false;
    r.provinceFollowsTypedZip = false;
    r.employerNumberUpperCased = true;
    r.daysEnterMovesOn = false;
    r.captions = {{QStringLiteral("lblMemNum"), QStringLiteral("OWWA #")}};
    r.memberNumberCaptionFollowsType = true;
    return r;
}

// The old schedule's new admission: five doctors a role, the cardiologists'
// tags counting as physicians'; Update Order's keeps four and its "P4" is
// any physician's.
PlacementTable oldAdmissionPlacement()
{
    PlacementTable t = inPatientPlacement();
    std::erase_if(t.lines, [](const PlacementLine &l) { return l.tag.startsWith(u'C'); });
    for (const char *tag : {"S5", "A5", "P5"})
        t.lines.push_back({QString::fromLatin1(tag), 5, 5});
    t.lastPhysician = 5;
    return t;
}

PlacementTable oldUpdateOrderPlacement()
{
    PlacementTable t = newUpdateOrderPlacement();
    std::erase_if(t.lines, [](const PlacementLine &l) { return l.tag.startsWith(u'C'); });
    return t;
}

// frmOldEntry: four tabs, 19 diagnoses, the doctors in threes without
// cardiologists and a fifth of each role in three rows without caption,
// the New schedule's save without packages or days.
EntryRules oldSchedule()
{
    EntryRules r = newSchedule();
    r.window = QStringLiteral("frmOldEntry");
    r.tabs.resize(4);
    r.caseRateCaptions.clear();
    // The New schedule's hidden controls but the maternity box; no package
    // list, E-Claims, pay frames, hidden doctors or tracking number.
    r.hiddenControls.removeAll(QStringLiteral("chkMaternity"));
    r.hiddenControls << names({"lblCaseRate(0)", "cmbpackage(0)", "ZORB(0)", "ZORB(1)", "cmdChkMDR",
                               "lblTrackingNumber", "chkHideDoctor", "chkprintTrackingNumberForm2", "fraMemberSex"});
    // The patient who is the member is "None"; the member number is labelled
    // by the membership type, "OWWA #" until one is chosen.
    r.captions = {{QStringLiteral("optRel(0)"), QStringLiteral("None")},
                  {QStringLiteral("lblMemNum"), QStringLiteral("OWWA #")}};
    r.memberNumberCaptionFollowsType = true;
    // The claim's work rows first; no packages, switches or days check.
    r.openingOrder = names({"workRows", "frame", "grids", "memberTypes", "medicalRecords", "claim", "filed", "footer",
                            "admittingType", "patientBirthday", "firstTab", "cashMeds", "sites"});
    r.diagnosisRows = 19;
    r.numberedDiagnosisRows = 5;
    r.doctorRowCaptions.clear();
    for (int n = 1; n <= 4; ++n)
        r.doctorRowCaptions << QStringLiteral("Physician %1").arg(n)
                            << (n == 1 ? QStringLiteral("Surgeon 1 ") : QStringLiteral("Surgeon %1").arg(n))
                            << QStringLiteral("Anesthesiologist %1").arg(n);
    r.doctorRowCaptions << QString() << QString() << QString();
    r.physicianRows = {1, 4, 7, 10, 13};
    r.surgeonRows = {2, 5, 8, 11, 14};
    r.cardiologistRows.clear();
    r.anesthesiologistRows = {3, 6, 9, 12, 15};
    // A doctor added without a date gets the zero date, in the slots too.
    r.recordFamilies = {
        {DoctorFamily::Physicians, {1, 4}, true, fmt::zeroDate(), DoctorFamily::DigitFirst},
        {DoctorFamily::Surgeons, r.surgeonRows, false, fmt::zeroDate(), DoctorFamily::Filled},
        {DoctorFamily::Anesthesiologists, r.anesthesiologistRows, false, fmt::zeroDate(),
         DoctorFamily::Filled},
    };
    r.physicianSlotRows = {7, 10, 13};
    r.cardiologistSlotRows.clear();
    r.slotEmptyDate = fmt::zeroDate();
    r.admissionPlacement = oldAdmissionPlacement();
    r.updateOrderPlacement = oldUpdateOrderPlacement();
    using namespace site;
    // Only the discharge time is the clerk's, at two sites, for either kind.
    r.visitDischargeTimeSites = sites({VEQ, FYRN});
    r.admissionDischargeSites.clear();
    r.admissionDischargeTimeSites = sites({VEQ, FYRN});
    r.admissionTimeSites.clear();
    r.savedDischargeSites = sites({QJ, FYRN});
    r.visitMemberAllBoxes = false;
    r.hemodialysisDefault = false;
    r.patientDays = false;
    r.ageAsTyped = true;
    r.savePlan = EntryRules::SavePlan::OldSchedule;
    // No checks, approval or days refusal; two print steps, the doctors
    // always printed.
    r.printOptionsShown = true;
    r.supervisorApproval = false;
    r.daysChecked = false;
    r.printDoctorAndTrackingChoices = false;
    r.historyCodesJoinRowBefore = true;
    r.historyCodesInPlaceSite = QString::fromLatin1(ZUNTA);
    // No fee caps, only JOX's sum; the totals count every row.
    r.doctorFeeShares = false;
    r.outsideLeftOutAtWQT = false;
    r.daysEnterMovesOn = false;
    r.closeQuestion = QStringLiteral("Are you sure to exit?");
    r.closeTitle.clear();
    return r;
}

} // namespace

const EntryRules &entryRules(EntryWindow window)
{
    static const EntryRules acr = allCaseRates();
    static const EntryRules newer = newSchedule();
    static const EntryRules direct = directFiling();
    static const EntryRules older = oldSchedule();
    switch (window) {
    case EntryWindow::AllCaseRates:
        break;
    case EntryWindow::NewSchedule:
        return newer;
    case EntryWindow::DirectFiling:
        return direct;
    case EntryWindow::OldSchedule:
        return older;
    }
    return acr;
}

bool shows(const EntryRules &rules, const QString &control)
{
    return !rules.hiddenControls.contains(control);
}

std::optional<EntryWindow> entryWindowNamed(const QString &window)
{
    for (EntryWindow w : {EntryWindow::AllCaseRates, EntryWindow::NewSchedule, EntryWindow::DirectFiling,
                          EntryWindow::OldSchedule})
        if (entryRules(w).window == window)
            return w;
    return std::nullopt;
}

} // namespace cd::entry
