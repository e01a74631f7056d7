#include "printing/Form2Printer.h"

#include "common/PrintRecord.h"
#include "common/SaveTurns.h"
#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/DoctorInfo.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/components/ClaimRecord.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"
#include "platform/report/Report.h"
#include "printing/ClaimFormViewer.h"
#include "printing/Code128.h"
#include "printing/ConfinementInfo.h"
#include "printing/Form2Doctors.h"
#include "printing/Form2Fields.h"
#include "printing/Form2Fill.h"
#include "printing/Form2Templates.h"

#include <algorithm>

namespace cd::printing {

std::unique_ptr<report::Report> Form2Screens::openTemplate(const QString &name)
{
    return report::Report::open(name);
}

Form2Options &form2Options()
{
    static Form2Options options;
    return options;
}

namespace {

// What the print of a claim and the print dialog's part do differently.
struct SequenceRules {
    bool dialog;
    // The diagnoses are filled for every template (else form types 1 to 8).
    bool diagnosesAlways;
    // All Case Rates forms get the confinement information.
    bool confinementInfo;
    // The tracking number from the New-schedule forms on (else on
    // New-schedule forms only). The cardiologist's block is filled on every
    // form, in both.
    bool trackingFromForms;
    // The maternity forms (types 5 and 6) clear position 84 and mark 108.
    bool maternityParameters;
    // The second text of the tracking-number switch only on printed forms.
    bool optionsOnPrintedOnly;
    // The hospital-claim answer on every form (else form types 3 and 4).
    bool hospitalClaimAlways;
    // Positions 94 and, at TXAV, 108 carry the sheet's number (else "1").
    bool sheetNumbered;
    // All Case Rates forms carry their page number (position 196).
    bool pageNumber;
    // Part V for New-schedule admissions and later (else before them).
    bool partVFromForms;
    // The separate Part IV and V page and the diagnoses' list only before
    // the All Case Rates forms (else whatever the admission).
    bool beforeAcrOnly;
    // The entry window closes and the All Case Rates parts print.
    bool partsOnEntry;
    // The TXAV second form keeps the hide-doctor choice (else shows them).
    bool secondFormHidesDoctor;
    // TXAV's print counter grows by one (else it is set to 1).
    bool counterAdds;
};

constexpr SequenceRules kPrint{.dialog = false,
                               .diagnosesAlways = false,
                               .confinementInfo = true,
                               .trackingFromForms = false,
                               .maternityParameters = true,
                               .optionsOnPrintedOnly = true,
                               .hospitalClaimAlways = false,
                               .sheetNumbered = false,
                               .pageNumber = true,
                               .partVFromForms = false,
                               .beforeAcrOnly = true,
                               .partsOnEntry = true,
                               .secondFormHidesDoctor = true,
                               .counterAdds = true};

constexpr SequenceRules kDialogPart{.dialog = true,
                                    .diagnosesAlways = true,
                                    .confinementInfo = false,
                                    .trackingFromForms = true,
                                    .maternityParameters = false,
                                    .optionsOnPrintedOnly = false,
                                    .hospitalClaimAlways = true,
                                    .sheetNumbered = true,
                                    .pageNumber = false,
                                    .partVFromForms = true,
                                    .beforeAcrOnly = false,
                                    .partsOnEntry = false,
                                    .secondFormHidesDoctor = false,
                                    .counterAdds = false};

bool isSite(const char *code)
{
    return globals().gSiteCode == QLatin1String(code);
}

ClaimRecord &claimRecord()
{
    Globals &g = globals();
    if (!g.gClaim) {
        g.gClaim = std::make_unique<ClaimRecord>();
        g.gClaim->InitConnection([]() -> db::Database & { return globals().db(); });
    }
    return *g.gClaim;
}

// The print values of the claim: the entry window's when it gave them
// (kept for the claim), else those kept for it.
struct PrintValues {
    QString payService, payTo, transDates;
};

PrintValues printValuesOf(const QString &idNum, const nav::Form2Values *values)
{
    if (values) {
        modTemp::SetPayService(idNum, values->payService);
        modTemp::SetPayTo(idNum, values->payTo);
        modTemp::SetTransDates(idNum, values->transDates);
    }
    return {modTemp::PayService(idNum), modTemp::PayTo(idNum), modTemp::TransDates(idNum)};
}

class Sequence {
public:
    Sequence(Form2Screens &screens, const SequenceRules &rules, const QString &idNum, int formType, bool hideDoctor,
             const nav::Form2Values *values)
        : screens_(screens), rules_(rules), idNum_(idNum), formType_(formType), hideDoctor_(hideDoctor),
          g_(globals()), db_(g_.db()), values_(printValuesOf(idNum, values))
    {
    }

    // Loads the claim; false when it has none.
    bool load();
    const FormDates &dates() const { return dates_; }
    ClaimRecord &claim() { return *claim_; }

    // One sheet: the template filled for doctor number `doctorNo` and shown.
    void sheet(const QString &templateName, int doctorNo, const QString &sheetText);
    // What follows the sheets: the attachments the settings ask for.
    void afterSheets(const QString &sheetText, nav::PrintingWindow *window);

private:
    FillContext context() const
    {
        return FillContext{.db = db_,
                           .settings = g_.settings,
                           .siteCode = g_.gSiteCode,
                           .serverDate = g_.gServerDate(),
                           .today = QDate::currentDate(),
                           .employeeCode = g_.gUser ? g_.gUser->employeecode : QString(),
                           .employeeName = g_.gUser ? g_.gUser->EmployeeName : QString(),
                           .maternityPackage = form2Options().maternityPackage,
                           .payService = values_.payService,
                           .payTo = values_.payTo,
                           .transDates = values_.transDates};
    }
    bool maternityForm() const { return formType_ == 5 || formType_ == 6; }
    void doctors(FormFields &form, int doctorNo);
    void trackingNumber(FormFields &form);
    void hospitalClaim(FormFields &form);
    void period(FormFields &form);
    void show(report::Report &report);
    void showViewer(const nav::ViewerInputs &inputs) { nav::navigator().showViewer(nav::Viewer::frmView, inputs, true); }
    void partV();
    void txav(const QString &sheetText);

    Form2Screens &screens_;
    const SequenceRules &rules_;
    QString idNum_;
    int formType_;
    bool hideDoctor_;
    Globals &g_;
    db::Database &db_;
    PrintValues values_;
    ClaimRecord *claim_ = nullptr;
    FormDates dates_;
    Form2State state_; // this claim's, for all its sheets
    double sheetsPHICPF_ = 0; // the doctors' fee total over the sheets printed: Part V's
};

bool Sequence::load()
{
    claim_ = &claimRecord();
    if (!claim_->LoadClaim(idNum_))
        return false;
    claim_->Charges.Summary.Load(idNum_);
    dates_ = FormDates{.admitted = admissionDateOf(db_, idNum_),
                       .server = g_.gServerDate(),
                       .formsImplementation = g_.settings.FormsImplementationDate,
                       .acrImplementation = g_.settings.ACRFormsImplementationDate};
    return true;
}

void Sequence::doctors(FormFields &form, int doctorNo)
{
    const FillContext c = context();
    FillForm2Physician(c, form, state_, *claim_, doctorNo);
    FillForm2Surgeon(c, form, state_, *claim_, doctorNo);
    FillForm2Anesthesiologist(c, form, state_, *claim_, doctorNo);
}

void Sequence::trackingNumber(FormFields &form)
{
    form.set(109, modBarcode::trackingNumberBarcode(mdlMembers::GetTrackingNumber(db_, idNum_)));
    const bool show = screens_.showTrackingNumber();
    const QString options = QStringLiteral("{@Options}");
    if (!form.setFormula(options, QStringLiteral("BooleanVar ShowTrackingNumber:= %1 as boolean")
                                      .arg(show ? QStringLiteral("True") : QStringLiteral("False"))))
        return;
    if (!rules_.optionsOnPrintedOnly || !form2Options().prePrinted)
        form.setFormula(options, show ? QStringLiteral("BooleanVar ShowTrackingNumber:=true")
                                      : QStringLiteral("BooleanVar ShowTrackingNumber:=false"));
}

void Sequence::hospitalClaim(FormFields &form)
{
    QString &answer = g_.gHospitalClaim;
    if (mdlMembers::LoadHospitalClaimFlag(db_, idNum_)) {
        answer = ui::msgBox(QStringLiteral("Is it Hospital Claim?"), ui::Buttons::YesNo) == ui::Answer::Yes
                     ? QStringLiteral("Y")
                     : QStringLiteral("N");
        form.set(85, answer);
        return;
    }
    form.set(85, answer == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
}

void Sequence::sheet(const QString &templateName, int doctorNo, const QString &sheetText)
{
    std::unique_ptr<report::Report> report = screens_.openTemplate(templateName);
    ReportFields form(*report);
    const FillContext c = context();

    state_.cardiologistPlace = hasCardiologistPlace(templateName);
    doctors(form, doctorNo);
    const bool tracking = rules_.trackingFromForms ? dates_.admittedFromForms()
                                                   : dates_.admittedFromForms() && !dates_.admittedFromAcr();
    if (rules_.confinementInfo && dates_.admittedFromAcr())
        FillConfinementInfo(db_, form, idNum_);
    // The cardiologist's block wherever a form has one, "n/a" without a
    // cardiologist (an older claim printed on a later form).
    FillForm2Cardiologist(c, form, state_, doctorNo, idNum_);
    if (tracking) {
        if (rules_.maternityParameters && maternityForm())
            form.set(108, true);
        trackingNumber(form);
    }

    // The whole fill (the claim's key, membership, birth date, case type,
    // diagnoses and case rates) for the forms that have those boxes: form
    // types 1 to 8. The New-schedule layouts #2 and #3 (9 to 12) stop after
    // the joined diagnoses, so that the surgeon's operation date they print
    // is not given over to the cash-medicines flag.
    const bool diagnoses = rules_.diagnosesAlways || (formType_ >= 1 && formType_ <= 8);
    FillForm2(c, form, state_, *claim_, diagnoses, hideDoctor_);
    period(form);

    if (rules_.maternityParameters && maternityForm())
        form.set(84, QString());
    if (rules_.hospitalClaimAlways || formType_ == 3 || formType_ == 4)
        hospitalClaim(form);
    const QString numbered = rules_.sheetNumbered ? sheetText : QStringLiteral("1");
    if (!isSite(site::WQT) && !isSite(site::TXAV) && !isSite(site::KSV))
        form.set(94, numbered);
    if (isSite(site::TXAV) && !dates_.admittedFromForms()) {
        form.set(108, numbered);
        form.set(109, QStringLiteral("1"));
    }
    if (rules_.pageNumber && dates_.admittedFromAcr()) {
        form.set(196, sheetText);
        FillDiagnosisPage(form, *claim_, sheetText.toInt());
    }

    sheetsPHICPF_ += state_.totalPHICPF;

    ClaimFormViewerInputs &viewer = claimFormViewerInputs();
    viewer.WhatReport = 1;
    viewer.IdNum = idNum_;
    viewer.Index = sheetText;
    show(*report);
}

void Sequence::period(FormFields &form)
{
    // Some positions hold what the claim's period puts there (the older
    // forms' HMO shares, one site's New-schedule tags, the All Case Rates
    // confinement information): the template shows each only where it
    // means what its box says.
    const char *period = dates_.admittedFromAcr() ? "acr" : dates_.admittedFromForms() ? "new" : "old";
    form.setFormula(QStringLiteral("{@Period}"), QStringLiteral("\"%1\"").arg(QLatin1String(period)));
}

void Sequence::show(report::Report &report)
{
    report.logOn(db_, QStringLiteral("Medicare"));
    screens_.showForm(report);
}

void Sequence::afterSheets(const QString &sheetText, nav::PrintingWindow *window)
{
    const HospitalSettings &s = g_.settings;
    const bool beforeAcr = !dates_.admittedFromAcr();
    if (rules_.partsOnEntry && s.isPart34onEntry && !beforeAcr) {
        if (window)
            window->cmdCancel_Click();
        screens_.printAcrFormat(idNum_);
    }
    if (s.IsAllowSeparatePart45 && (!rules_.beforeAcrOnly || beforeAcr))
        PrintBlankForm2(screens_, 5);
    const bool partVPeriod = rules_.partVFromForms ? dates_.admittedFromForms() : !dates_.admittedFromForms();
    if (partVPeriod && s.isAllowPrintPartV && !isSite(site::ZUNTA))
        partV();
    if ((!rules_.beforeAcrOnly || beforeAcr) && s.isAllowPrintOutDiagnosis &&
        state_.diagnosisCount > s.AllowedPrintOutDiagnosis)
        showViewer(nav::ViewerInputs().set(QStringLiteral("WhatReport"), 45).set(QStringLiteral("IdNum"), idNum_));
    if (mdlMembers::IsOutDischargeClaim(db_, idNum_))
        showViewer(nav::ViewerInputs()
                       .set(QStringLiteral("WhatReport"), 48)
                       .set(QStringLiteral("IdNum"), idNum_)
                       .set(QStringLiteral("StartDate"), mdlMembers::GetFirstOutDischargeDate(db_, idNum_))
                       .set(QStringLiteral("EndDate"), mdlMembers::GetLastOutDischargeDate(db_, idNum_)));
    if (isSite(site::WQT) && state_.seeAttached)
        showViewer(nav::ViewerInputs().set(QStringLiteral("WhatReport"), 56).set(QStringLiteral("IdNum"), idNum_));
    if (isSite(site::TXAV))
        txav(sheetText);
}

void Sequence::partV()
{
    QString medicType;
    if (form2Options().prePrinted)
        medicType = QStringLiteral("1");
    else if (!idNum_.isEmpty() && idNum_.back().isDigit())
        medicType = QStringLiteral("2");
    else
        medicType = ui::msgBox(QStringLiteral("Do you want Preprinted Part 5?"), ui::Buttons::YesNo) == ui::Answer::Yes
                        ? QStringLiteral("4")
                        : QStringLiteral("2");
    showViewer(nav::ViewerInputs()
                   .set(QStringLiteral("MedicType"), medicType)
                   .set(QStringLiteral("Title"), g_.gHospitalClaim)
                   .set(QStringLiteral("IdNum"), idNum_)
                   .set(QStringLiteral("TotalPF"), fmt::numberText(sheetsPHICPF_))
                   .set(QStringLiteral("TotalDeduction"), fmt::numberText(state_.totalDeduction))
                   .set(QStringLiteral("WhatReport"), 37));
}

void Sequence::txav(const QString &sheetText)
{
    const HospitalSettings &s = g_.settings;
    if (!dates_.admittedFromForms() && state_.diagnosisCount > s.AllowedPrintOutDiagnosis) {
        // The diagnoses beyond the form's on a second form.
        std::unique_ptr<report::Report> report = screens_.openTemplate(QStringLiteral("\\Reports\\NewClaimWithICD.rpt"));
        ReportFields form(*report);
        doctors(form, 1);
        FillForm2(context(), form, state_, *claim_, true, rules_.secondFormHidesDoctor && hideDoctor_);
        period(form);
        form.set(84, QString());
        hospitalClaim(form);
        form.set(108, rules_.sheetNumbered ? sheetText : QStringLiteral("1"));
        form.set(109, QStringLiteral("2"));
        claimFormViewerInputs().WhatReport = 1;
        show(*report);
    }
    // The print counted; the page builds the charges it reads for the
    // computation's user.
    const QString key = idNum_.trimmed();
    const QString user = mdlMembers::GetClaimUserID(db_, idNum_).trimmed();
    {
        ClaimUnit counted(db_, key);
        holdPrintRecord(db_, QStringLiteral("Medicare.tbMedActual"), {QStringLiteral("CountPrinting")}, key);
        db_.execute(rules_.counterAdds
                        ? QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = COALESCE(CountPrinting, 0) + 1 "
                                         "WHERE IDNum = ?")
                        : QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"),
                    {key});
        counted.commit();
    }
    nav::ViewerInputs in;
    in.set(QStringLiteral("PatientName"), mdlMembers::GetPatientFullName(db_, idNum_))
        .set(QStringLiteral("TotalDeduction"), QString())
        .set(QStringLiteral("TotalPF"), QString())
        .set(QStringLiteral("UserID"), user)
        .set(QStringLiteral("IdNum"), idNum_);
    if (mdlMembers::GetPackageID(db_, idNum_) == 4)
        in.set(QStringLiteral("WhatReport"), 2).set(QStringLiteral("ReportType"), 1);
    else
        in.set(QStringLiteral("WhatReport"), 61);
    showViewer(in);
}

} // namespace

int doctorCount(const ClaimRecord &claim, DoctorRole role)
{
    const ClaimRecord::DoctorCollection &list = role == DoctorRole::Physician ? claim.Doctors.Physicians
                                                : role == DoctorRole::Surgeon ? claim.Doctors.Surgeons
                                                                              : claim.Doctors.Anesthesiologists;
    return int(printableSlots(list).size());
}

int doctorParts(db::Database &db, const ClaimRecord &claim, const QString &idNum, const QString &templateName)
{
    int parts = std::max({doctorCount(claim, DoctorRole::Physician), doctorCount(claim, DoctorRole::Surgeon),
                          doctorCount(claim, DoctorRole::Anesthesiologist)});
    if (hasCardiologistPlace(templateName)) {
        clsCardiologist cardiologists;
        cardiologists.IdNum = idNum;
        cardiologists.LoadCardioInfo(db);
        parts = std::max(parts, int(printableSlots(cardiologists).size()));
    }
    return parts;
}

void PrintClaimForm2(Form2Screens &screens, const QString &idNum, int formType, bool hideDoctor,
                     const nav::Form2Values *values)
{
    Form2Options &options = form2Options();
    if (values) {
        options.prePrinted = values->prePrinted;
        if (values->maternityPackage)
            options.maternityPackage = *values->maternityPackage;
    }
    Sequence print(screens, kPrint, idNum, formType, hideDoctor, values);
    if (!print.load())
        return;
    const FormDates &dates = print.dates();
    const QString templateName = form2Template(formType, dates);
    // Before the All Case Rates forms the print dialog prints a claim's
    // doctors part by part, on forms the dates choose. Where the form asked
    // for has the cardiologist's block and the dialog's has none (an old
    // claim on a later form), the parts are sheets of the form asked for, so
    // that every cardiologist prints.
    const QString dialogTemplate = form2DialogTemplate(formType == 6, dates);
    const bool byDialog = !dates.admittedFromAcr() &&
                          !(hasCardiologistPlace(templateName) && !hasCardiologistPlace(dialogTemplate));
    const int formCount = doctorParts(globals().db(), print.claim(), idNum, byDialog ? dialogTemplate : templateName);
    if (byDialog && formCount > 1) {
        screens.showPrintDialog({.idNum = idNum, .formCount = formCount, .preprinted = formType == 6, .hideDoctor = hideDoctor});
        return;
    }
    // Sheet n carries the n-th doctor of each role; an All Case Rates form's
    // sheets follow its diagnoses too, four a sheet.
    const int pages = dates.admittedFromAcr()
                          ? std::max(GetDiagnosisPageCount(globals().db(), idNum).toInt(), formCount)
                          : std::max(1, formCount);
    for (int page = 1; page <= pages; ++page)
        if (!templateName.isEmpty())
            print.sheet(templateName, page, QString::number(page));
    print.afterSheets(QString::number(pages), values ? values->window : nullptr);
}

void PrintForm2Part(Form2Screens &screens, const QString &idNum, int part, bool preprinted, bool hideDoctor)
{
    form2Options().prePrinted = preprinted;
    Sequence print(screens, kDialogPart, idNum, 0, hideDoctor, nullptr);
    if (!print.load())
        return;
    const QString partText = QString::number(part);
    print.sheet(form2DialogTemplate(preprinted, print.dates()), part, partText);
    print.afterSheets(partText, nullptr);
}

void PrintBlankForm2(Form2Screens &screens, int formType)
{
    const QString name = blankFormTemplate(formType);
    if (name.isEmpty())
        return;
    std::unique_ptr<report::Report> report = screens.openTemplate(name);
    ReportFields form(*report);
    const ClaimRecord &claim = claimRecord();
    if (blankFormHasSignatory(formType)) {
        form.set(1, claim.Signatory.SignatoryName);
        form.set(2, claim.Signatory.OfficialCapacity);
    } else {
        const auto &h = claim.Hospital;
        const QString header[] = {h.AccreditationNo, h.Category,     h.HospitalName, h.Street,
                                  h.AddressLine2,    h.Municipality, h.Province,     h.ZipCode};
        for (int i = 0; i < 8; ++i)
            form.set(i + 1, header[i]);
    }
    ClaimFormViewerInputs &viewer = claimFormViewerInputs();
    viewer.WhatReport = 2;
    viewer.Form2Type = 2;
    report->logOn(globals().db(), QStringLiteral("Medicare"));
    screens.showForm(*report);
}

} // namespace cd::printing
