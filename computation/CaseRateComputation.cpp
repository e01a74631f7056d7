/*
 * Fills a claim window that spreads an insurer's case-rate or package amount over the rows of a
 * charges grid. Form_Load runs named steps in the order the window's rules give. The first
 * Form_Activate then makes the opening checks, and Form_Resize lays out the confinement notices.
 * Later picks of a package, case type or option rewrite the Medicare column of geCompute, and most
 * of them end in RecomputeGrid. The two package rows, the grid and the enabled or shown state of
 * the controls are shared by nearly all of these methods, so the order of calls within a handler
 * matters.
 */
#include "computation/CaseRateComputation.h"

#include "common/RecordMark.h"
#include "computation/ComputationSaveParts.h"

#include "common/ActivityLog.h"
#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "common/ChargeWorkRows.h"
#include "common/ChargesStatement.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/LateSubmission.h"
#include "common/Navigator.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "common/Switches.h"
#include "common/UserSetting.h"
#include "computation/ComputationData.h"
#include "computation/ComputeGrid.h"
#include "computation/DoctorColumns.h"
#include "computation/NewScheduleCeilings.h"
#include "computation/OldScheduleCeilings.h"
#include "computation/Review.h"
#include "computation/Split.h"
#include "platform/components/CaseRateList.h"
#include "platform/db/DbError.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "platform/fmt/KeyRules.h"
#include "platform/num/Rounding.h"
#include "platform/prompt/Prompt.h"

#include <algorithm>

namespace cd::computation {

namespace {

// Writes two decimals and no thousands separators. Its text is often read straight back with
// leadingNumber, which is how amounts are brought to the cent in this code.
const QString kCents = QStringLiteral("########0.00");
const QString kTotal = QStringLiteral("###,###,##0.00");

// O.R. benefit of each operation type.
double operationAmount(OperationOption option)
{
    // The switch has no default, so a compiler can warn when an option is added without an amount.
    // None falls out to 0, and operationClicked tests for None before it uses the amount.
    switch (option) {
    case OperationOption::Major: return 3500;
    case OperationOption::Medium: return 1500;
    case OperationOption::Minor: return 1200;
    case OperationOption::None: break;
    }
    return 0;
}

// The heights of the in-patient window with the 90-day notice alone, and
// its HBPS panel's heights and top.
constexpr int kNinetyDayOnlyHeight = 9645;
// cmdHBPS_Click compares the current height with this value to know which height to go back to. A
// window at 10995 returns to 9645 and one at another height returns to the design height, so this
// number must stay different from the heights of the other layouts.
constexpr int kNinetyDayWithHbpsHeight = 10995;
constexpr int kHbpsShownHeight = 10650;
constexpr int kHbpsTop = 8760;

// A text read as a Boolean, as the lists hold their flags.
std::optional<bool> truth(const QString &text)
{
    // The words are tried before the number, so "True" and "-1" both give true and "0" gives
    // false. Text that is neither gives no value, which lets a caller tell an unreadable flag from
    // a plain no: cmbpackage_Click ends a pick on it, while the loading steps take it as false.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto n = fmt::readNumber(t))
        return *n != 0;
    return std::nullopt;
}

// A database value becomes a date in one of two ways: a real date-time is used as it is, and
// anything else is turned into text and parsed. Null and text that cannot be parsed both come back
// as no value, so callers need a single test for either.
std::optional<QDateTime> asDate(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return fmt::readDate(db::Recordset::toText(value));
}

} // namespace

// The stored code is not the letter of the option: A is kept as "O" and B as "I", while C and D
// keep their own letters. ApplyCaseType compares this code with the saved one, and SaveDumpActual
// sends it to the database. None gives an empty text.
QString caseTypeCode(CaseTypeOption option)
{
    switch (option) {
    case CaseTypeOption::A: return QStringLiteral("O");
    case CaseTypeOption::B: return QStringLiteral("I");
    case CaseTypeOption::C: return QStringLiteral("C");
    case CaseTypeOption::D: return QStringLiteral("D");
    case CaseTypeOption::None: break;
    }
    return {};
}

// Works as the inverse of caseTypeCode by trying each option's code, so the two cannot drift apart
// on a code. The match is exact: "o" or "O " gives None. A new option has to be added to this list
// as well as to the switch.
CaseTypeOption caseTypeOfCode(const QString &code)
{
    for (const CaseTypeOption option : {CaseTypeOption::A, CaseTypeOption::B, CaseTypeOption::C, CaseTypeOption::D})
        if (code == caseTypeCode(option))
            return option;
    return CaseTypeOption::None;
}

// The wording shown to the clerk when ApplyCaseType asks whether to compute under another case
// type. It is display text alone and is not compared with anything here.
QString caseTypeName(CaseTypeOption option)
{
    switch (option) {
    case CaseTypeOption::A: return QStringLiteral("Ordinary Case");
    case CaseTypeOption::B: return QStringLiteral("Intensive Case");
    case CaseTypeOption::C: return QStringLiteral("Catastrophic Case");
    case CaseTypeOption::D: return QStringLiteral("Super Catastrophic Case");
    case CaseTypeOption::None: break;
    }
    return {};
}

// rates_ is chosen by looking at rules_, and members are initialised in the order the class
// declares them, so rules_ has to be declared before rates_. The ceilings object is picked once
// here, and the amount loading later goes through it without asking again which schedule applies.
CaseRateComputation::CaseRateComputation(db::Database &db, ComputationWindow window)
    : db_(db), rules_(rulesOf(window)),
      rates_(rules_.oldSchedule.oldCeilings ? &oldScheduleCeilings() : &newScheduleCeilings())
{
    caption = rules_.caption;
    optCataract = rules_.cataractAtOpening;
    // The designed states: what the loading does not set.
    for (const char *name : {"cmbpackage(1)", "cmdLookPackage(1)", "cmdDistribute", "chkPackage", "chkPTB"})
        enable(QString::fromLatin1(name), false);
    for (const char *name : {"cmdDistribute", "cmdHBPS", "fraDescription", "txtHidePackage", "chkMaximize", "fraDocSpec"})
        show(QString::fromLatin1(name), false);
    // The readers' roles, shown at one site only.
    for (const RoleItem &item : roleItems(rules_.roleMenu))
        if (item.reader())
            show(item.name, false);
    // Hidden for the start at each site. The "HBPS panel" step shows the frame again at one site,
    // so it must run after this.
    show(rules_.hbpsFrame, false);
    for (const QString &name : rules_.oldSchedule.absent)
        show(name, false);
    for (const QString &name : rules_.oldSchedule.disabled)
        enable(name, false);
    if (rules_.oldSchedule.designedChoices) {
        optPTB = 1;
        optCataract = 1;
    }
    // ID 1 is the entry that means no case rate: secondGoesWithFirst puts a row back to it, and
    // the second list stays closed while the first row holds it. Starting both rows there keeps
    // later calls to the pricing procedure from sending an empty ID.
    for (CaseRateRow &row : rows)
        row.packageId.text = QStringLiteral("1");
    // One package row: no second case rate, lookup, codes or case rates' totals.
    if (rules_.packages.newSchedule)
        for (const char *name : {"lblfirstCR", "lblCaseRates(0)", "txtICDRVS(0)", "cmdLookPackage(0)", "lblSecCR",
                                 "lblCaseRates(1)", "txtICDRVS(1)", "cmdLookPackage(1)", "lblCase(1)", "cmbpackage(1)",
                                 "lblPackageAmount", "lblPF"})
            show(QString::fromLatin1(name), false);
}

namespace {

// The rows a split spreads over, first to last, and their Actual charges' sum.
struct SplitRows {
    // Grid rows count from 1, as row 0 holds the captions.
    std::vector<int> rows;
    // A total of 0 means there is no charge to spread an amount against, and the callers test for
    // it before or after asking for the split.
    double total = 0;
};

// Both ends are included. For rows 1 to 3 with charges of 1000, 500 and 0 the result is the rows
// 1, 2, 3 and a total of 1500; the row without a charge stays in the list. A last row below the
// first gives no rows and a total of 0.
SplitRows rowsToSplit(const CellGrid &grid, int first, int last)
{
    SplitRows s;
    for (int r = first; r <= last; ++r)
        s.rows.push_back(r);
    for (double a : actualCharges(grid, s.rows))
        s.total += a;
    return s;
}

// The banner's name: a leading blank, the last name, a comma, the first and
// middle names.
QString bannerName(const PatientStay &s)
{
    // The parts are trimmed one by one and the separators are added regardless, so a patient
    // without a middle name gets a text that ends in a blank.
    return QStringLiteral(" ") + s.LastName.trimmed() + QStringLiteral(", ") + s.FirstName.trimmed() + u' ' +
           s.MiddleName.trimmed();
}

} // namespace

QString CaseRateComputation::ownStayKey() const
{
    // The stay's record supplies the key when it was opened. Otherwise the key the window was
    // opened with is used, trimmed, so that the queries still have a claim to look for.
    const std::optional<PatientStay> &stay = ownStay();
    return stay ? stay->IDNumber : IdNum.trimmed();
}

void CaseRateComputation::say(const QString &text)
{
    // The window may have given no status callback, and calling an empty std::function would
    // throw.
    if (say_)
        say_(text);
}

// Runs the given writes as one unit on the claim named by key. If they throw, commit is not
// reached and the exception goes on to the caller, who has to report it. Checks that must hold at
// the moment of writing belong inside the function passed in, as clearReview and
// cmdRecompute_Click do with their marks.
void CaseRateComputation::inClaimTurn(const QString &key, const std::function<void()> &writes)
{
    // As every write of the claim: a wait for another workstation's save is
    // had at the turn, where the window paints and says so; a refusal is
    // told once the unit has rolled back.
    const ClaimTurnWait waiting(db_, [this](const QString &text) { say(text); }, QString());
    ClaimUnit unit(db_, key);
    writes();
    unit.commit();
}

// Deletes the claim's review rows in one of two ways. With keepPharmacy the rows at LocationID 20
// stay and alsoCompensable has no effect; without it the work goes to clearCompensableRows.
// COALESCE turns a null LocationID into an empty text, because in SQL a null compared with <> is
// not true and such rows would otherwise be left behind.
void CaseRateComputation::clearReview(const QString &key, bool alsoCompensable, bool keepPharmacy)
{
    // The review as it stands when the clearing is asked for (the clerk's
    // Refresh, or a claim opened before any computation, whose review starts
    // afresh): the window shows none of its rows, so it measures them as
    // they stand then, and clears them in the claim's turn.
    const RecordMark asked = reviewRowsMark(db_, key);
    // The mark was taken before the turn and is checked inside it. Rows that another user changed
    // while this window waited therefore make the clearing refuse, and they are not deleted
    // unseen.
    inClaimTurn(key, [&] {
        asked.ensureUnchanged(db_);
        if (keepPharmacy)
            db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
                                       "COALESCE(LocationID, '') <> '20'"),
                        {key.trimmed()});
        else
            clearCompensableRows(db_, key, alsoCompensable);
    });
}

bool CaseRateComputation::isSite(const char *code) const
{
    return globals().gSiteCode == QLatin1String(code);
}

QString CaseRateComputation::employeeCode() const
{
    // With no user logged in the code is empty, so callers need no null test of their own.
    return globals().gUser ? globals().gUser->employeecode : QString();
}

void CaseRateComputation::reportError(const std::exception &e)
{
    // A claim that is being saved at another workstation has a message of its own. Once that was
    // shown, the general error box would tell the clerk the same thing twice.
    if (showClaimBeingSavedElsewhere(e))
        return;
    // A database error carries its text in message(). Any other exception has what() alone, which
    // is read here as UTF-8.
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    ui::msgBox(QStringLiteral("ERROR : ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())),
               ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Message"));
}

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

std::vector<CaseRateComputation::LoadStep> CaseRateComputation::loadSteps()
{
    // The steps run after this function has returned. Capturing this local reference by reference
    // is sound because the capture refers to the global settings object itself and not to the
    // local name.
    const HospitalSettings &settings = globals().settings;
    // Every step by its name; the window's column of the rules gives the
    // ones it runs and their order.
    QHash<QString, std::function<void()>> byName;
    // QHash::insert replaces the value of a key it already has, so two steps given the same name
    // would leave the later one alone. Names must stay unique and must match the texts in the
    // rules letter by letter.
    const auto step = [&byName](const char *name, std::function<void()> run) {
        byName.insert(QString::fromLatin1(name), std::move(run));
    };

    // With the review switched off its buttons are hidden and nothing is cleared. With it on, a
    // claim without a stored computation starts from an empty review: SlashingForm "1" also asks
    // for the compensable rows to go, while "3" does not and closes the recompute box as well.
    // Other values of SlashingForm change nothing here.
    step("compensable items", [this, &settings] {
        if (!settings.isAllowSlashing) {
            show(QStringLiteral("cmdSlashing"), false);
            show(QStringLiteral("cmdDistribute"), false);
            if (!rules_.oldSchedule.refreshShownWithoutReview)
                show(QStringLiteral("chkRecompute"), false);
            return;
        }
        if (settings.SlashingForm == QLatin1String("1")) {
            if (!modTemp::ActualExists(db_, IdNum))
                clearReview(IdNum, true);
        } else if (settings.SlashingForm == QLatin1String("3")) {
            if (!modTemp::ActualExists(db_, IdNum))
                clearReview(IdNum, false);
            enable(QStringLiteral("chkRecompute"), false);
        }
    });
    step("HBPS", [this] { LoadHBPS(); });
    step("status", [this] { say(QStringLiteral("Loading Automatic Computation...")); });
    step("charge figures", [this] {
        if (globals().gClaim)
            globals().gClaim->Computation.Prepare(IdNum, employeeCode());
    });
    step("computation grid", [this] { setUpComputeGrid(geCompute, rules_, kComputeGridWidth); });
    step("emergency-room visit", [this] {
        // Three things must hold: the site, the "W/ ER" tag and a key that does not end in a
        // digit. A key such as 12345B goes on and 12345 stops here. An empty key passes the last
        // test, since back() may not be called on empty text.
        if (!isSite(site::ZORB) || modTemp::GetERTag(db_, IdNum.trimmed()) != QLatin1String("W/ ER") ||
            (!IdNum.isEmpty() && IdNum.back().isDigit()))
            return;
        caption = rules_.erCaption;
        if (!globals().gPatient || !globals().gPatient->clsOutPatient.OpenOutPatient(IdNum))
            return;
        // Having a record here is what the "actual charges" step later looks at to take the
        // visit's kind of bill, so that step has to come after this one in the load order.
        erVisit_ = globals().gPatient->clsOutPatient.record();
        const PatientStay &v = *erVisit_;
        lblPatInfo[0] = bannerName(v);
        lblPatInfo[3] = QStringLiteral(" ") + v.IDNumber;
        if (v.AdmissionDate.isValid())
            lblPatInfo[1] = QStringLiteral(" ") + fmt::formatDate(v.AdmissionDate, QStringLiteral("mm/dd/yyyy"));
        const QString discharge = mdlMembers::GetValidDischargeDate(db_, IdNum);
        if (!discharge.isEmpty()) {
            lblPatInfo[2] = QStringLiteral(" ") + discharge;
            const auto discharged = fmt::readDate(discharge);
            // Counts calendar days, so an admission on 1 March and a discharge on 5 March give 4
            // whatever the hours. A discharge text that cannot be read gives 0, and the result is
            // held to the most days the window shows. Without a discharge the days are not
            // touched.
            const qint64 days = discharged ? v.AdmissionDate.date().daysTo(discharged->date()) : 0;
            setDays(QString::number(std::min<qint64>(days, rules_.daysShownAtMost)));
        }
        strHospNum = v.HospitalNumber;
        lblPatInfo[5] = modTemp::GetAge(db_, modTemp::GetBirthDate(db_, v.HospitalNumber));
    });
    step("admission", [this] {
        if (!globals().gPatient || !globals().gPatient->clsAdmission.OpenAdmission(IdNum))
            return;
        // The record is kept in a member, and the rest of the step reads it through a reference.
        // Later steps reach the same stay without opening it again.
        admission_ = globals().gPatient->clsAdmission.record();
        const PatientStay &a = *admission_;
        lblPatInfo[0] = bannerName(a);
        if (a.AdmissionDate.isValid())
            lblPatInfo[1] = QStringLiteral(" ") + (rules_.oldSchedule.bannerGeneralDate
                                                       ? fmt::generalDate(a.AdmissionDate)
                                                       : fmt::formatDate(a.AdmissionDate, QStringLiteral("mm/dd/yyyy")));
        lblPatInfo[3] = QStringLiteral(" ") + a.IDNumber;
        if (rules_.banner.age >= 0)
            lblPatInfo[static_cast<size_t>(rules_.banner.age)] =
                modTemp::GetAge(db_, modTemp::GetBirthDate(db_, a.HospitalNumber));
        const QString discharge = mdlMembers::GetValidDischargeDate(db_, IdNum);
        // A patient not yet discharged is counted up to the server's date. The same date also
        // stands in when a discharge text exists but cannot be read as a date.
        QDate until = globals().gServerDate().date();
        if (!discharge.isEmpty()) {
            lblPatInfo[2] = QStringLiteral(" ") + discharge;
            if (const auto d = fmt::readDate(discharge))
                until = d->date();
        }
        // Calendar days between the two dates.
        const qint64 days = a.AdmissionDate.isValid() ? a.AdmissionDate.date().daysTo(until) : 0;
        // setDays does more than fill the box: a changed number runs ApplyCaseType, which rewrites
        // amounts in the grid. This is why the grid has to be set up before a step that sets days.
        setDays(QString::number(std::min<qint64>(days, rules_.daysShownAtMost)));
        lblPatInfo[4] = QStringLiteral(" ") + a.Account.Company;
        strHospNum = a.HospitalNumber.trimmed();
    });
    step("out-patient visit", [this] {
        // Cleared before the visit is looked for, so that a visit that is not found leaves no
        // hospital number of an earlier patient behind for the confinement count.
        strHospNum.clear();
        if (!globals().gPatient || !globals().gPatient->clsOutPatient.OpenOutPatient(IdNum))
            return;
        visit_ = globals().gPatient->clsOutPatient.record();
        const PatientStay &v = *visit_;
        const BannerLayout &b = rules_.banner;
        lblPatInfo[static_cast<size_t>(b.name)] = bannerName(v);
        lblPatInfo[static_cast<size_t>(b.account)] = v.Account.Company;
        lblPatInfo[static_cast<size_t>(b.key)] = v.IDNumber;
        if (v.AdmissionDate.isValid())
            lblPatInfo[static_cast<size_t>(b.admitted)] = rules_.oldSchedule.bannerGeneralDate
                                                              ? fmt::generalDate(v.AdmissionDate)
                                                              : fmt::formatDate(v.AdmissionDate, QStringLiteral("mm/dd/yyyy"));
        // A negative index means the banner has no place for an age. Cast to size_t it would
        // become a huge number and reach outside lblPatInfo, so the test must come first.
        if (b.age >= 0)
            lblPatInfo[static_cast<size_t>(b.age)] = modTemp::GetAge(db_, modTemp::GetBirthDate(db_, v.HospitalNumber));
        strHospNum = v.HospitalNumber;
    });
    step("saved case rates", [this] {
        const QString key = bannerKey();
        // The multipliers are read before the case rates, because loadSavedCaseRate multiplies the
        // price by the row's multiplier as it shows it. A hospital share of 7000 with a saved
        // multiplier of 2 would otherwise be shown as 7000 and not 14000. The lists are filled
        // before the saved choice for a like reason: the choice is made among their entries.
        LoadFirstMultiplier(key);
        LoadSecondMultiplier(key);
        LoadFirstCaseRateList();
        LoadSavedFirstCaseRate(QString::number(mdlMembers::GetPackageID(db_, key)));
        LoadSecondCaseRateList();
        LoadSavedSecondCaseRate(QString::number(mdlMembers::GetSecondaryPackageID(db_, key)));
        // A code saved with the computation belongs to its case rate.
        rows[0].icdRvs = savedIcdRvs(db_, 0, key);
        rows[1].icdRvs = savedIcdRvs(db_, 1, key);
        // Taken once the codes are in the rows. cmbpackage_Click gives a row its stored code back
        // when the clerk returns to the stored case rate, and it would have nothing to give if
        // this ran earlier.
        noteStoredRows();
    });
    // The New schedule's one package: its list and the claim's saved package.
    step("package lists", [this] {
        LoadFirstCaseRateList();
        LoadSavedFirstCaseRate(QString::number(mdlMembers::GetPackageID(db_, bannerKey())));
    });
    step("second case rate", [this] {
        if (rows[0].applied()) {
            enable(QStringLiteral("cmbpackage(1)"));
            enable(QStringLiteral("cmdLookPackage(1)"));
        } else if (rows[1].applied()) {
            // A second case rate stored without a first: its list is open,
            // so that the clerk can remove it (its NONE).
            enable(QStringLiteral("cmbpackage(1)"));
        }
    });
    step("membership type", [this] {
        cmbType.list = globals().gMembershipType ? globals().gMembershipType->MemberTypes() : QStringList();
        // The database counts member types from 1 and the list counts positions from 0. A position
        // that differs from the present one also runs ApplyCaseType.
        setMemberType(mdlMembers::GetMemberType(db_, bannerKey()) - 1);
    });
    step("late submission", [this] {
        const QString key = bannerKey();
        LateSubmission &late = modTemp::gLateSubmission();
        // Once the computation is part of a billing the late box is closed to the clerk. The flag
        // set here also keeps openingChecks from working out the tick anew.
        if (late.ComputationInBilling(db_, key)) {
            blnComputationInBilling = true;
            enable(QStringLiteral("chkLate"), false);
        } else {
            blnComputationInBilling = false;
            enable(QStringLiteral("chkLate"));
            setCheck(chkLate, late.LateSubmissionInfo(db_, key));
        }
    });
    step("actual charges", [this] {
        const bool er = erVisit_.has_value();
        // A visit's figures and totals come whether or not its charges were found.
        const bool visit = er || rules_.stay == StayKind::Visit;
        if (!er)
            say(QStringLiteral("Computing Actual Charges..."));
        ClaimRecord *claim = globals().gClaim.get();
        // Kind 2 is a visit's bill, any other an admission's.
        const int kind = er ? rules_.erActualChargesKind : rules_.actualChargesKind;
        if (claim)
            buildChargesByCategory(db_, IdNum, employeeCode(), kind == 2 ? ChargesBill::Visit : ChargesBill::Admission);
        const bool found = claim && claim->Computation.LoadActualCharges(IdNum, employeeCode());
        actualChargesFound = found;
        if (found) {
            // The order must follow the category numbers: room and board is 1, drugs 2, others 3
            // and O.R. 4. category(r) counts from 1, so a row of category 3 takes actual[2]. An
            // out-patient grid that lacks a category simply leaves that amount unread.
            const num::Currency actual[] = {claim->Computation.ActualRoomBoard, claim->Computation.ActualDrugs,
                                            claim->Computation.ActualOthers, claim->Computation.ActualOR};
            for (int r = 1; r <= chargeRowCount(); ++r)
                geCompute.setText(r, kActualCol, fmt::formatAmount(actual[category(r) - 1], kCents));
        }
        // Fixed before loadActualFigures, which passes it on as the reviewer whose figures are
        // shown, except where reviews are made by department.
        actualFiguresReviewer = standingReviewer(db_, IdNum, employeeCode());
        if (found || visit) {
            loadActualFigures();
            RecomputeGrid();
        }
    });
    step("case type A", [this] {
        if (!isSite(site::WQT))
            selectCaseType(CaseTypeOption::A);
    });
    // A visit whose charges were not found starts under case A.
    step("case type A without charges", [this] {
        if (!isSite(site::WQT) && !actualChargesFound)
            selectCaseType(CaseTypeOption::A);
    });
    step("saved case type", [this] {
        // The stored computation comes first. The claim form's letter is a fallback, and it is
        // used where the window's rules allow it.
        const std::optional<SavedCaseType> saved = savedCaseType(db_, IdNum);
        if (!saved && !rules_.claimFormCaseType)
            return;
        if (!saved) {
            // This letter is one of A to D and not a stored code. caseTypeOfCode would not do
            // here: "A" and "B" are no codes at all, and they would come back as None.
            const QString letter = CaseType(IdNum);
            if (letter == QLatin1String("A"))
                selectCaseType(CaseTypeOption::A);
            else if (letter == QLatin1String("B"))
                selectCaseType(CaseTypeOption::B);
            else if (letter == QLatin1String("C"))
                selectCaseType(CaseTypeOption::C);
            else if (letter == QLatin1String("D"))
                selectCaseType(CaseTypeOption::D);
            return;
        }
        // Must be set before the option is selected. Selecting runs ApplyCaseType, which compares
        // the option's code with this text to see that the saved amounts belong to it; with the
        // text still empty the clerk could be asked whether to compute under the very case type
        // that was saved.
        strSavedCaseType = saved->caseType;
        if (const CaseTypeOption option = caseTypeOfCode(saved->caseType); option != CaseTypeOption::None)
            selectCaseType(option);
        if (rules_.oldSchedule.noCaseRates) {
            // The old schedule has no credit memo.
        } else if (!saved->cmNumber.isEmpty()) {
            // Ticking the box runs chkCM_Click. While blnLoading is set, that handler asks nothing
            // and just clears the flag, so a stored credit memo is taken over without moving the
            // grid's amounts again.
            setCheck(chkCM, true);
            txtCM = saved->cmNumber;
            // The saved credit memo keeps its amounts, so that saving the
            // computation again writes them as they were.
            dblRoomBoard = saved->cmAmounts[0];
            dblDrug = saved->cmAmounts[1];
            dblOthers = saved->cmAmounts[2];
            dblOR = saved->cmAmounts[3];
        } else {
            enable(QStringLiteral("fraCM"), false);
        }
        if (!rules_.operationOptions)
            return;
        // The stored types run upward from 1 for Minor to 3 for Major. Any other text leaves the
        // operation as it stands. A selection writes the operation's amount into the O.R. row,
        // which needs the charges to be in the grid already.
        if (saved->operationType == QLatin1String("1"))
            selectOperation(OperationOption::Minor);
        else if (saved->operationType == QLatin1String("2"))
            selectOperation(OperationOption::Medium);
        else if (saved->operationType == QLatin1String("3"))
            selectOperation(OperationOption::Major);
    });
    step("status cleared", [this] { say(QString()); });
    step("doctors grid", [this] { InitGridDoctor(); });
    step("RVS", [this] { LoadAutomaticRUV(IdNum); });
    step("case type", [this] { ApplyCaseType(false); });
    step("recompute", [this] { RecomputeGrid(); });
    // The doctors grid holds no fees yet: its total as the window writes it.
    step("doctors' case-rate fee", [this, &settings] {
        if (settings.isallowSplitCaserate)
            txtTotalActualPF = rules_.openingTotalPF;
    });
    step("manual allocation", [this] {
        const bool ksv = isSite(site::KSV);
        show(rules_.manualFrame, ksv);
        show(QStringLiteral("cmdManual"), ksv);
    });
    step("doctors' saved fees", [this] { loadSavedDoctors(); });
    step("review buttons", [this, &settings] {
        // Without a review nothing has to be waited for, so saving and printing open at once. With
        // one, they wait for compensable rows and a chosen case type, and at one site they can
        // stay closed even then.
        if (!settings.isAllowSlashing) {
            enable(QStringLiteral("cmdSave"));
            enable(QStringLiteral("cmdPrint34"));
            return;
        }
        if (CheckCompensable() && caseType != CaseTypeOption::None) {
            enable(QStringLiteral("cmdDistribute"));
            if (!(rules_.txavHoldsSaveAfterReview && isSite(site::TXAV))) {
                enable(QStringLiteral("cmdSave"));
                enable(QStringLiteral("cmdPrint34"));
            }
        }
        // The saved computation holds a Hosp Claim answer.
        if (rules_.ptbBox && !mdlMembers::LoadHospitalClaimFlag(db_, bannerKey()))
            enable(QStringLiteral("chkPTB"));
    });
    // GetPTB also sets blnMaximize and blnCataract from the saved flags, and the maximize and
    // cataract steps read those, so this step has to precede them. A claim without saved flags
    // returns an empty text, which is not "N" and so selects option 1.
    step("hospital claim", [this] { selectPTB(GetPTB() != QLatin1String("N") ? 1 : 0); });
    step("maximize and cataract", [this] {
        setCheck(chkMaximize, blnMaximize);
        if (blnCataract) {
            // selectCataract does nothing when the option already stands, as it may from the
            // opening. The buttons are therefore set outright below and not left to its click
            // handler.
            selectCataract(0);
            enable(QStringLiteral("cmdSave"));
            enable(QStringLiteral("cmdPrint34"));
            enable(QStringLiteral("cmdSlashing"), false);
        } else {
            selectCataract(1);
        }
    });
    step("maximize", [this, &settings] {
        setCheck(chkMaximize, blnMaximize);
        if (settings.isAllowMaximize)
            controlTops.insert(QStringLiteral("chkMaximize"), 7380);
    });
    step("maximize box", [this, &settings] { show(QStringLiteral("chkMaximize"), settings.isAllowMaximize); });
    step("package box", [this] {
        // The order of the two tests matters. The first hides the box at the site the second is
        // about as well, and the second then shows it there again.
        if (!isSite(site::WQT))
            show(QStringLiteral("chkPackage"), false);
        if (isSite(site::FYRN)) {
            show(QStringLiteral("chkPackage"));
            enable(QStringLiteral("chkPackage"));
        }
    });
    step("distribution", [this, &settings] {
        if (settings.isAllowDistributeSlashing) {
            show(QStringLiteral("cmdDistribute"));
            show(QStringLiteral("cmdTentative"), false);
        }
    });
    step("recompute right", [this] {
        // The button follows the same right that cmdRecompute_Click checks again, so a change of
        // the right's number has to be made in both places.
        enable(QStringLiteral("cmdRecompute"), modTemp::HasMenuRight(db_, employeeCode(), QStringLiteral("211")));
    });
    step("save by case rate", [this] {
        const bool caseRate = rows[0].caption != QLatin1String(kNoCaseRate);
        // Saving needs both a case rate in the first row and rules that let a case rate open it.
        // Printing asks for the case rate alone, and the review is offered in the opposite case,
        // when there is none.
        const bool save = caseRate && rules_.caseRateOpensSave;
        if (!isSite(site::KSV)) {
            enable(QStringLiteral("cmdSave"), false);
            enable(QStringLiteral("cmdPrint34"), caseRate);
            enable(QStringLiteral("cmdSlashing"), !caseRate);
            enable(QStringLiteral("cmdSave"), save);
            return;
        }
        LoadSavedPHICAmounts(IdNum);
        enable(QStringLiteral("cmdSlashing"), false);
        enable(QStringLiteral("cmdManual"), false);
        enable(QStringLiteral("cmdSave"), false);
        enable(QStringLiteral("cmdPrint34"), caseRate);
        enable(QStringLiteral("cmdSave"), save);
    });
    step("package share at QJ", [this] {
        if (isSite(site::QJ) && rows[0].applied()) {
            ShowHidePackage();
            SplitCaseRateShare();
        }
    });
    step("saved amounts at KSV", [this] {
        if (!isSite(site::KSV))
            return;
        LoadSavedPHICAmounts(IdNum);
        // A flag that cannot be read counts as no review here, so the claim is then opened for
        // allocation by hand. The two buttons are opposites: one of them is open and the other
        // closed.
        const bool review = truth(rows[0].slashing.text).value_or(false);
        enable(QStringLiteral("cmdSlashing"), review);
        enable(QStringLiteral("cmdManual"), !review);
        enable(QStringLiteral("cmdSave"), false);
        enable(QStringLiteral("cmdPrint34"), false);
    });
    step("billed CF", [this] {
        // A claim with a stored computation keeps its amounts. For a claim without one, a billed
        // amount above 0 empties the Medicare column and puts the whole charge on the patient.
        if (!ComputationSaved(IdNum) && modTemp::GetBilledCFAmount(db_, IdNum) > 0)
            ResetPHICColumn();
    });
    step("site frames", [this] {
        if (!isSite(site::ZORB)) {
            for (const QString &name : rules_.zorbOnly)
                show(name, false);
        }
    });
    step("HBPS panel", [this] {
        if (isSite(site::VIKO)) {
            show(QStringLiteral("cmdHBPS"));
            show(rules_.hbpsFrame);
        }
    });
    step("saved computation", [this] { enable(QStringLiteral("cmdSave"), !modTemp::ActualExists(db_, IdNum)); });

    // Turns the names in the rules into steps in that order. Steps defined above but not named by
    // the window are left out, so adding one has no effect until some window's load order names
    // it.
    std::vector<LoadStep> steps;
    for (const QString &name : rules_.loadOrder) {
        // In a release build this check is compiled out. An unknown name would then yield an empty
        // std::function, whose call throws std::bad_function_call and ends the loading in
        // Form_Load like any other failure.
        Q_ASSERT_X(byName.contains(name), "loadSteps", "a step the rules name and the core lacks");
        steps.push_back({name, byName.value(name)});
    }
    return steps;
}

void CaseRateComputation::Form_Load()
{
    std::vector<LoadStep> steps = loadSteps();
    // Before anything is read: a save made elsewhere from here on refuses
    // the window's own.
    steps.insert(steps.begin(),
                 {QStringLiteral("saves so far"), [this] {
                      // These marks record which saves, case rates and member type existed when
                      // the window opened, so that a later save can be compared with them. They
                      // are put in front of the steps because a mark taken after some reading
                      // could hide a change made in between.
                      knownSaves_ = computationSaves(db_, IdNum);
                      knownCaseRates_ = storedCaseRates(db_, IdNum);
                      knownMemberType_ = RecordMark::ofClaim(IdNum);
                      knownMemberType_.note(db_, {QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("MemberType")},
                                                  QStringLiteral("IDNum = ?"), {IdNum.trimmed()}});
                  }});
    // The steps run one after another and the first exception stops the rest. Later steps build on
    // the grid, the lists and the records filled by earlier ones, so going on after a failure
    // would work with half-loaded figures.
    for (const LoadStep &s : steps) {
        try {
            s.run();
        } catch (const std::exception &e) {
            // The window opens with what was loaded so far, or not at all.
            say(QString());
            reportError(e);
            if (rules_.oldSchedule.loadFailureCloses) {
                // Keeps queryUnload from asking whether to exit, since here the window is closing
                // by its own decision.
                blnNoExitPrompt = true;
                closeRequested = true;
            }
            return;
        }
    }
}

void CaseRateComputation::Form_Activate()
{
    try {
        // The opening's checks run at the first activation alone: a return
        // from a dialog leaves the relative value and Late Submission as the
        // clerk set them.
        if (!openingChecksDone_) {
            // Set before the checks run, so that an exception or a message box in the middle of
            // them does not start them over at the next activation.
            openingChecksDone_ = true;
            if (!openingChecks())
                return;
        }
        if (rules_.creditMemoMarksLate && !txtCM.isEmpty()) {
            // A claim with a credit memo is marked late whatever the date check decided, because
            // this runs after openingChecks and so has the last word.
            enable(QStringLiteral("chkLate"));
            setCheck(chkLate, true);
        }
        // From here on a tick in the credit memo box comes from the clerk, and chkCM_Click asks
        // for confirmation. When the opening checks close the window this line is not reached.
        blnLoading = false;
    } catch (const std::exception &e) {
        reportError(e);
    }
}

bool CaseRateComputation::openingChecks()
{
    const auto philHealthLimit = [this] {
        // The day limit of the rules is tested first, so a window without a hemodialysis limit
        // does not query the patient's kind at all and takes the yearly limit.
        return rules_.hemodialysisDayLimit > 0 && mdlMembers::IsHemodialysisPatient(db_, IdNum)
                   ? rules_.hemodialysisDayLimit
                   : rules_.yearlyDayLimit;
    };
    // The two funds are counted apart and can warn one after the other. The flag chooses which
    // confinements are counted as well as which limit applies.
    const struct {
        bool owwa;
        const char *fund;
    } counts[] = {{true, "OWWA"}, {false, "PhilHealth"}};
    for (const auto &c : counts) {
        const int used = modTemp::GetPatientConfinementCount(db_, strHospNum, QString(), c.owwa);
        const int limit = c.owwa ? rules_.yearlyDayLimit : philHealthLimit();
        // The warning starts at the limit itself. With a limit of 45, a patient with 44 days used
        // passes silently and one with 45 brings up the question.
        if (used < limit)
            continue;
        const QString text = QStringLiteral("Warning:Patient already consumed the maximum of %1 days in a year for %2.")
                                 .arg(limit)
                                 .arg(QLatin1String(c.fund));
        if (ui::msgBox(text + QStringLiteral("\nDo you wish to continue?"), ui::Buttons::YesNo | ui::Icon::Information,
                       QStringLiteral("Warning")) == ui::Answer::No) {
            // The refusal closes the window without the usual question on exit, and the false
            // result tells Form_Activate to stop there.
            blnNoExitPrompt = true;
            closeRequested = true;
            return false;
        }
    }
    // ApplyCaseType sets blnCaseTypeDone where it finds a stored computation, so the tick worked
    // out from the dates is for claims that have none. A claim already in a billing keeps what the
    // load step decided.
    if (!blnCaseTypeDone && !blnComputationInBilling) {
        // Billing dates not found leave the box as the load set it.
        const auto markLate = [this] {
            if (const std::optional<bool> ok = submittedInTime())
                setCheck(chkLate, !*ok);
        };
        if (rules_.oldSchedule.lateCheckErrorGoesOn) {
            // The box keeps its tick when the check fails.
            try {
                markLate();
            } catch (const std::exception &e) {
                reportError(e);
            }
        } else {
            markLate();
        }
    }
    // The relative value is read once more after the dialogs. LoadAutomaticRUV sees that the same
    // code is already shown and then leaves the doctors' fees alone.
    if (!lblRVS.isEmpty())
        LoadAutomaticRUV(IdNum);
    return true;
}

bool CaseRateComputation::ComputeOK()
{
    // Billing dates that are not found count as not in time here, whereas openingChecks leaves the
    // box untouched in that case. The call can also show the late message, so it is more than a
    // silent test.
    return submittedInTime().value_or(false);
}

// Has three results. No value means that the billing dates were not found; true means that the
// bill is open or was not closed before the server's date; false means that it was closed earlier,
// and the clerk is told so. A bill closed on 2 May against a server date of 3 May is late, while
// two equal moments are in time.
std::optional<bool> CaseRateComputation::submittedInTime()
{
    const std::optional<BillingDates> dates = billingDates(db_, rules_, IdNum);
    if (!dates)
        return std::nullopt;
    const std::optional<QDateTime> billing = asDate(dates->billingDate);
    if (!billing)
        return true;
    const std::optional<QDateTime> server = asDate(dates->serverDate);
    if (!server || *billing >= *server)
        return true;
    ui::msgBox(QStringLiteral("Patient's bill was closed last ") + db::Recordset::toText(dates->billingDate) +
                   QStringLiteral(". Please make sure that LATE SUBMISSION option is checked."),
               ui::Buttons::OK | ui::Icon::Exclamation);
    return false;
}

void CaseRateComputation::Form_Resize()
{
    // The patient's confinements are read once per opening; every later
    // size change lays the window out from them again.
    if (!confinements_) {
        Confinements c;
        // Where the rules show the other-hospital notice alone, the search for stays in this
        // hospital is skipped and counts as none found.
        c.here = !rules_.oldSchedule.onlyOtherHospitalNotice && CheckOtherConfinement();
        c.elsewhere = mdlMembers::HasConfinementInOtherHospital(db_, IdNum);
        // The 0 for a patient without an earlier stay is a filler. It makes near true below, but
        // near is looked at only when there is a stay here.
        c.daysDiffer = c.here ? GetDaysDiffer() : 0;
        confinements_ = c;
        if (c.here && c.daysDiffer <= 90 && !rules_.oldSchedule.staysInAdmissionYear)
            LoadBenefitsList();
    }
    const bool here = confinements_->here;
    const bool elsewhere = confinements_->elsewhere;
    const bool near = confinements_->daysDiffer <= 90;
    std::optional<NoticeCase> which;
    // The distance in days matters for stays in this hospital alone. A stay here 90 days back is
    // near and one 91 days back is far; a stay elsewhere without one here has a single case
    // whatever its date.
    if (here && elsewhere)
        which = near ? NoticeCase::BothNear : NoticeCase::BothFar;
    else if (here)
        which = near ? NoticeCase::HereNear : NoticeCase::HereFar;
    else if (elsewhere)
        which = NoticeCase::ElsewhereOnly;
    else
        which = NoticeCase::Neither;
    // A window's rules may have no layout for a case. The window then keeps the height and
    // positions it has, including a height that cmdHBPS_Click set just before.
    if (const std::optional<NoticeLayout> &layout = rules_.notices[static_cast<size_t>(*which)])
        layOut(*layout);
}

void CaseRateComputation::layOut(const NoticeLayout &layout)
{
    // A picture whose top lies at or below the new height cannot be seen, so it is recorded as
    // having no position. With a height of 9645 a top of 9644 is kept and one of 9645 is dropped.
    windowHeight = layout.height;
    const auto inView = [&layout](const std::optional<int> &top) {
        return top && *top < layout.height ? top : std::nullopt;
    };
    picture1Top = inView(layout.picture1Top);
    picture2Top = inView(layout.picture2Top);
    // Only the controls named by the layout are moved. The others keep the positions an earlier
    // layout gave them, so each layout has to name what it needs back in place.
    for (auto it = layout.tops.cbegin(); it != layout.tops.cend(); ++it)
        controlTops.insert(it.key(), it.value());
}

bool CaseRateComputation::queryUnload()
{
    // A true result lets the window close. The flag is set by the paths that decided on closing
    // themselves, and the clerk is not asked again there.
    if (blnNoExitPrompt)
        return true;
    return ui::msgBox(QStringLiteral("Are you sure to exit this window?"), ui::Buttons::YesNo | ui::Icon::Question) ==
           ui::Answer::Yes;
}

// ---------------------------------------------------------------------------
// Case-rate rows
// ---------------------------------------------------------------------------

void CaseRateComputation::loadCaseRateList(int k)
{
    CaseRateRow &row = rows[static_cast<size_t>(k)];
    row.package.list.clear();
    row.slashing.list.clear();
    row.packageId.list.clear();
    // The Z-benefit box is cleared for the New schedule alone because elsewhere both rows add
    // their flags to it. The first row's flags come first and the second row's follow, which is
    // why the first list has to be loaded before the second.
    if (rules_.packages.newSchedule) {
        row.amount.list.clear();
        cmbzbenefit.list.clear();
    }
    for (const PackageEntry &e : rules_.packages.newSchedule ? packageList(db_, rules_.packages.listsCaseRates)
                                                             : caseRateList(db_, k)) {
        // The lists of a row run in parallel: one position means the same package in each of them.
        // cmbpackage_Click sets a single position on all of them, so every entry must add to each
        // list, even when a value is empty.
        row.package.list << e.package;
        row.slashing.list << e.slashing;
        row.packageId.list << e.packageId;
        row.amount.list << e.amount;
        cmbzbenefit.list << e.zBenefit;
    }
    row.packageId.setText(row.packageId.text);
}

void CaseRateComputation::showTotals()
{
    // An empty amount is meant to count as nothing in the sum. With 10000 in the first row and
    // 5000 in the second the label shows 15,000.00.
    lblPackageAmount =
        fmt::formatNumber(fmt::leadingNumber(rows[0].amount.text) + fmt::leadingNumber(rows[1].amount.text), kTotal);
    lblPF = fmt::formatNumber(fmt::leadingNumber(rows[0].pf) + fmt::leadingNumber(rows[1].pf), kTotal);
}

QString CaseRateComputation::caseRateName(int k) const
{
    if (rules_.packages.newSchedule)
        return QStringLiteral("package");
    return k == 0 ? QStringLiteral("1st case rate") : QStringLiteral("2nd case rate");
}

void CaseRateComputation::loadSavedCaseRate(int k, const QString &packageId)
{
    CaseRateRow &row = rows[static_cast<size_t>(k)];
    // Cleared first, so that a mark left by an earlier load cannot block the save of a case rate
    // that is found this time.
    unshownPackages_[static_cast<size_t>(k)].clear();
    // A case rate saved under an ID that names no package is not shown as
    // none without a word: the clerk is told, and the save refuses to
    // store the row until another case rate is chosen.
    const auto unshown = [&] {
        // The warning is for an ID stored two times or more. An ID stored once that still gave no
        // price, or one that means no case rate, passes without a message.
        if (packages::none(packageId) || packages::storedUnder(db_, packageId) < 2)
            return;
        // caseRateStoredTwice reads this mark and refuses the save. A pick in the row clears it
        // again, which is the way out for the clerk.
        unshownPackages_[static_cast<size_t>(k)] = packages::key(packageId);
        ui::msgBox(packages::storedTwice(packageId) +
                       QStringLiteral(": the %1 this claim was saved with cannot be shown or priced here. Choose "
                                      "another, or have the package corrected, before you save.")
                           .arg(caseRateName(k)),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
    };
    if (rules_.packages.newSchedule) {
        // A package without an active row leaves the lists as they are.
        if (const std::optional<PackageEntry> e = activePackage(db_, packageId)) {
            row.packageId.setText(e->packageId);
            row.package.setText(e->package);
            row.slashing.setText(e->slashing);
            row.amount.setText(e->amount);
            cmbzbenefit.setText(e->zBenefit);
            row.caption = row.applied() ? e->package : QString::fromLatin1(kNoCaseRate);
        } else {
            unshown();
        }
        return;
    }
    const std::optional<PricedPackage> p = pricedPackage(db_, k, packageId);
    if (!p) {
        row.caption = QString::fromLatin1(kNoCaseRate);
        unshown();
        return;
    }
    row.packageId.setText(p->packageId);
    row.package.setText(p->package);
    row.caption = p->package;
    row.slashing.setText(p->slashing);
    // The prices are kept per single case rate and shown multiplied. The professional fee below
    // takes the same multiplier, so the two stay in proportion.
    row.amount.setText(fmt::numberText(p->hospital * row.multiplier));
    row.pf = fmt::numberText(p->pf * row.multiplier);
    showTotals();
    cmbzbenefit.setText(p->zBenefit);
}

// Returns the message for which a save must be refused, or no value when the row can be stored. An
// ID that failed to show at opening is refused outright; otherwise the applied case rate is
// counted in the database again, since a second package may have been stored under its ID after it
// was picked.
std::optional<QString> CaseRateComputation::caseRateStoredTwice(int k)
{
    const CaseRateRow &row = rows[static_cast<size_t>(k)];
    const QString &unshown = unshownPackages_[static_cast<size_t>(k)];
    const QString id = !unshown.isEmpty() ? unshown : row.applied() ? row.packageId.text : QString();
    if (unshown.isEmpty() && (packages::none(id) || packages::storedUnder(db_, id) < 2))
        return std::nullopt;
    return packages::storedTwice(id) +
           QStringLiteral(": the %1 cannot be saved with it. Choose another; nothing was saved.").arg(caseRateName(k));
}

void CaseRateComputation::setMultiplier(int k, const std::optional<qint16> &saved)
{
    // Without a saved multiplier the row keeps the one it has, and the price stays unmultiplied if
    // that is 1.
    if (saved)
        rows[static_cast<size_t>(k)].multiplier = *saved;
}

void CaseRateComputation::LoadFirstMultiplier(const QString &idNum) { setMultiplier(0, savedMultiplier(db_, 0, idNum)); }
void CaseRateComputation::LoadSecondMultiplier(const QString &idNum) { setMultiplier(1, savedMultiplier(db_, 1, idNum)); }

void CaseRateComputation::LoadBenefitsList()
{
    const std::optional<PatientStay> &stay = ownStay();
    db::Recordset rs = benefitsList(db_, rules_, stay ? stay->HospitalNumber : QString(), ownStayKey());
    // An empty result leaves the benefits table closed, but its header and widths are still set
    // below, so the layout does not depend on whether rows were found.
    if (!rs.isEmpty()) {
        enable(QStringLiteral("grdBenefits"));
        benefitsRows = std::move(rs);
    }
    const BenefitsLayout &layout = isSite(site::QJ) ? rules_.benefitsQJ : rules_.benefits;
    benefitsHeader = layout.header;
    benefitsWidths = layout.widths;
}

// Prices one row by itself by handing the procedure ID 1 with multiplier 1 in place of the other
// row. The four categories are each brought to the cent before they are added, so the sum agrees
// with the parts as shown: 100.004 and 200.004 give 300.00, where adding first would give 300.01.
// No result row means 0.
double CaseRateComputation::GetCaseRateAmount(int index)
{
    const db::Params args =
        index == 0 ? db::Params{rows[0].packageId.text, QStringLiteral("1"), QString::number(rows[0].multiplier),
                                QStringLiteral("1")}
                   : db::Params{QStringLiteral("1"), rows[1].packageId.text, QStringLiteral("1"),
                                QString::number(rows[1].multiplier)};
    const db::Recordset rs = db_.call(QStringLiteral("Medicare..Medic_CaseRateComputation"), args);
    if (rs.isEmpty())
        return 0;
    double sum = 0;
    for (const char *c : {"MedRoomBoard", "MedDrugs", "MedOthers", "MedOR"})
        sum += fmt::leadingNumber(fmt::formatNumber(rs.number(QString::fromLatin1(c)), kCents));
    return sum;
}

bool CaseRateComputation::admittedAfterBenefits(const QString &admissionDate) const
{
    // The comparison is strict: an admission at the very moment of the implementation date does
    // not count as after it.
    const std::optional<QDateTime> admitted = fmt::readDate(admissionDate);
    // A claim without an admission date is taken as not after the date.
    return admitted && *admitted > globals().settings.BenefitsImplementationDate;
}

void CaseRateComputation::caseRateButtons()
{
    // The pick of a case rate sets the buttons in three ways. One site keeps them as they are, one
    // opens the allocation by hand and holds saving and printing back, and the others skip the
    // review and open both.
    if (isSite(site::ZORB))
        return;
    if (isSite(site::KSV)) {
        enable(QStringLiteral("cmdSlashing"), false);
        enable(QStringLiteral("cmdManual"));
        enable(QStringLiteral("cmdSave"), false);
        enable(QStringLiteral("cmdPrint34"), false);
        return;
    }
    enable(QStringLiteral("cmdSlashing"), false);
    enable(QStringLiteral("cmdSave"));
    enable(QStringLiteral("cmdPrint34"));
}

// Applies a case rate that was chosen outside the row's own list. The text passed in is one less
// than the package ID, so "3" selects ID 4. The steps follow cmbpackage_Click: choose the ID,
// price it, take the second row away if the first became none, then split and recompute.
void CaseRateComputation::ComputePackage(int index, const QString &package)
{
    ++picks_;
    CaseRateRow &row = rows[static_cast<size_t>(index)];
    unshownPackages_[static_cast<size_t>(index)].clear();
    const QString admissionDate = mdlMembers::GetAdmissionDate(db_, IdNum);
    // Read before the ID changes, because cataractOfFirstCaseRate needs the old one to see whether
    // the choice is really a new one.
    const QString before = row.packageId.text;
    selectPackageId(row.packageId, fmt::numberText(fmt::leadingNumber(package) + 1));
    // The row's list shows the case rate applied, as a pick from it does.
    row.package.setPosition(row.packageId.position);
    row.slashing.setPosition(row.packageId.position);
    row.amount.setText(fmt::numberText(GetCaseRateAmount(index)));
    if (index == 0)
        secondGoesWithFirst();
    lblPackageAmount =
        fmt::formatNumber(fmt::leadingNumber(rows[0].amount.text) + fmt::leadingNumber(rows[1].amount.text), kTotal);
    // For stays that do not fall after the benefits date the row and its amount still change, but
    // the charges grid is left as it is.
    if (admittedAfterBenefits(admissionDate)) {
        if (caseRateShown()) {
            // With a case rate applied the case type frame is closed, and it opens again below
            // once neither row holds one.
            enable(QStringLiteral("fraCompute(0)"), false);
            if (isSite(site::KSV))
                ResetPHICColumn();
            else
                SplitCaseRateShare();
        } else {
            if (isSite(site::KSV) && modTemp::GetBilledCFAmount(db_, IdNum) > 0)
                ResetPHICColumn();
            enable(QStringLiteral("fraCompute(0)"));
            SplitCaseRateShare();
        }
        RecomputeGrid();
    }
    caseRateButtons();
    // What follows belongs to the first row: its position decides the cataract option, and the
    // second list is open only while the first row holds something other than ID 1.
    if (index != 0)
        return;
    if (rules_.cataractFromLookup)
        cataractOfFirstCaseRate(before);
    enable(QStringLiteral("cmbpackage(1)"), fmt::leadingNumber(rows[0].packageId.text) != 1);
}

// Handles a pick in a row's list, in order: positions, price, masks, shares in the grid, buttons
// and, for the first row, the cataract option. Several returns end the pick early, so a step added
// at the end does not run for a missing admission date, an unreadable review flag or the second
// row.
void CaseRateComputation::cmbpackage_Click(int k, int position)
{
    CaseRateRow &row = rows[static_cast<size_t>(k)];
    unshownPackages_[static_cast<size_t>(k)].clear();
    const QString admissionDate = mdlMembers::GetAdmissionDate(db_, IdNum);
    const QString before = row.packageId.text;
    row.package.setPosition(position);
    row.slashing.setPosition(position);
    row.packageId.setPosition(position);
    row.amount.setPosition(position);
    // The Z-benefit flags of the second list follow those of the first.
    const bool secondList = k == 1 && rules_.zBenefitOfSecondList && position >= 0;
    cmbzbenefit.setPosition(secondList ? static_cast<int>(rows[0].package.list.size()) + position : position);
    const bool newSchedule = rules_.packages.newSchedule;
    if (newSchedule) {
        // The package's list entries are what it is priced by.
        row.caption = row.applied() ? row.package.text : QString::fromLatin1(kNoCaseRate);
        zBenefitPicked = truth(cmbzbenefit.text).value_or(false);
    } else {
        // The row now holds this package once, priced as it is shown when the
        // computation is opened again. The code belonged to the package
        // before; the stored case rate chosen back takes back its stored code.
        row.multiplier = 1;
        // The price is looked up when a case rate is applied and has an ID. Without a price the
        // amounts become "0" and the caption says none, so the totals drop the old package at
        // once.
        const std::optional<PricedPackage> p =
            row.applied() && !row.packageId.text.isEmpty() ? pricedPackage(db_, k, row.packageId.text) : std::nullopt;
        row.amount.text = p ? fmt::numberText(p->hospital) : QStringLiteral("0");
        row.pf = p ? fmt::numberText(p->pf) : QStringLiteral("0");
        row.caption = p ? p->package : QString::fromLatin1(kNoCaseRate);
        if (row.packageId.text != before) {
            const HeldCaseRate &stored = storedRows_[static_cast<size_t>(k)];
            row.icdRvs = row.packageId.text == stored.packageId ? stored.icdRvs : QString();
        }
        if (k == 0)
            secondGoesWithFirst();
        else if (!rows[0].applied())
            // A second case rate stored without a first, removed: the list
            // closes as it stands without a first.
            enable(QStringLiteral("cmbpackage(1)"), row.applied());
        showTotals();
    }

    // In windows limited to one site the masks follow the site. In the others a pick in the second
    // row sets them, and one in the first row does so when the rules ask for it.
    if (rules_.packages.masksAtQJOnly ? isSite(site::QJ) : k == 1 || rules_.masksAtEveryPick)
        ShowHidePackage();
    const std::optional<QDateTime> admitted = fmt::readDate(admissionDate);
    if (!admitted && !newSchedule)
        return; // no admission date: the pick ends here
    if (admitted && *admitted > globals().settings.BenefitsImplementationDate) {
        const bool byHand = rules_.packages.ksvAllocatesByHand && isSite(site::KSV);
        // Under the New schedule there is one package, so the row itself decides. Elsewhere either
        // row is enough: taking the first away while the second remains still counts as having a
        // case rate.
        if (newSchedule ? row.applied() : caseRateShown()) {
            enable(QStringLiteral("fraCompute(0)"), false);
            if (byHand)
                ResetPHICColumn();
            else
                SplitCaseRateShare();
        } else {
            if (isSite(site::KSV) && modTemp::GetBilledCFAmount(db_, IdNum) > 0)
                ResetPHICColumn();
            enable(QStringLiteral("fraCompute(0)"));
            // The shares of the case rates taken away go with them: the
            // split of none, then the amounts a save stored, if any.
            if (!newSchedule)
                SplitCaseRateShare();
            LoadSavedPHICAmounts(IdNum);
        }
        RecomputeGrid();
    }
    if (newSchedule && isSite(site::KSV)) {
        // The package is reviewed, or allocated by hand.
        const bool review = truth(row.slashing.text).value_or(false);
        enable(QStringLiteral("cmdSlashing"), review);
        enable(QStringLiteral("cmdManual"), !review);
        enable(QStringLiteral("cmdSave"), false);
        enable(QStringLiteral("cmdPrint34"), false);
    } else if (!isSite(site::ZORB)) {
        // Depending on the rules the flag is read from the picked row or from the first row, even
        // when the pick was made in the second.
        std::optional<bool> review = truth(rows[rules_.pickReadsItsOwnReviewFlag ? static_cast<size_t>(k) : 0].slashing.text);
        // A package's empty flag (Null) reads as no review.
        if (!review && newSchedule)
            review = false;
        if (!review)
            return; // a flag that is no Boolean ends the pick
        // Saving and printing are the reverse of the review: they open when none is needed and
        // wait for it otherwise.
        enable(QStringLiteral("cmdSlashing"), *review);
        enable(QStringLiteral("cmdPrint34"), !*review);
        enable(QStringLiteral("cmdSave"), !*review);
    }
    if (k != 0)
        return;
    cataractOfFirstCaseRate(before);
    enable(QStringLiteral("cmbpackage(1)"), fmt::leadingNumber(rows[0].packageId.text) != 1);
}

bool CaseRateComputation::caseRateShown() const
{
    return rows[0].applied() || rows[1].applied();
}

void CaseRateComputation::secondGoesWithFirst()
{
    // Nothing is to be done under the New schedule, which has a single package, while the first
    // row still holds a case rate, or when the second row is empty already.
    if (rules_.packages.newSchedule || rows[0].applied() || !rows[1].applied())
        return;
    CaseRateRow &second = rows[1];
    // The ID is selected first because the position it lands on is then copied to the other lists,
    // which keeps the row's entries on the same package.
    selectPackageId(second.packageId, QStringLiteral("1"));
    second.package.setPosition(second.packageId.position);
    second.slashing.setPosition(second.packageId.position);
    second.amount.setText(QStringLiteral("0"));
    second.pf = QStringLiteral("0");
    second.caption = QString::fromLatin1(kNoCaseRate);
    // Back to 1, so that a multiplier saved with the removed case rate is not applied to the next
    // one priced in this row.
    second.multiplier = 1;
    second.icdRvs.clear();
    showTotals();
}

void CaseRateComputation::cataractOfFirstCaseRate(const QString &before)
{
    // The case rate the row held chosen again leaves the option as it
    // stands: a stored computation keeps its stored answer, or the clerk's.
    if (rows[0].packageId.text == before)
        return;
    // Option 0 is the yes of the first pair. The answer is looked up by list position and not by
    // ID, so the position must already be that of the new choice when this is called.
    selectCataract(caseRates::cataractAt(rows[0].packageId.position) ? 0 : 1);
}

void CaseRateComputation::noteStoredRows()
{
    // Keeps each row's ID together with its code. The pair is compared later by ID, which is why
    // both are copied at the same moment.
    for (size_t k = 0; k < rows.size(); ++k)
        storedRows_[k] = {rows[k].packageId.text, rows[k].icdRvs};
}

void CaseRateComputation::lookupClosed(int k, bool picked, const QString &icdRvsCode)
{
    // A lookup closed without a pick leaves the case rate and its code as they were.
    if (picked)
        rows[static_cast<size_t>(k)].icdRvs = icdRvsCode;
}

void CaseRateComputation::SplitCaseRateShare()
{
    if (rules_.packages.newSchedule) {
        splitPackageShare();
        return;
    }
    const auto [splitRows, total] = rowsToSplit(geCompute, 1, chargeRowCount());
    // Leaves before the procedure is called, in windows where the server's amounts take the place
    // of the split. In the other windows a site may still want those amounts with no charges in
    // the grid, so the test is made again further down.
    if (total == 0 && rules_.serverAmountsAtQJ == ServerAmountsAtQJ::InsteadOfSplit)
        return;
    const db::Recordset rs =
        db_.call(QStringLiteral("Medicare..Medic_CaseRateComputation"),
                 {rows[0].packageId.text, rows[1].packageId.text, QString::number(rows[0].multiplier),
                  QString::number(rows[1].multiplier)});
    // The server's amounts by category, each to the cent.
    std::array<double, 4> server{};
    // Without a result row the four amounts stay at 0 from their initialisation, and the code
    // below spreads or proposes zero.
    if (!rs.isEmpty()) {
        const char *columns[] = {"MedRoomBoard", "MedDrugs", "MedOthers", "MedOR"};
        for (size_t i = 0; i < 4; ++i)
            server[i] = fmt::leadingNumber(fmt::formatNumber(rs.number(QString::fromLatin1(columns[i])), kCents));
    }
    const num::Currency share = num::Currency::fromDouble(server[0]);
    const bool qj = isSite(site::QJ);
    // Here the two ways exclude each other: the site that uses the category amounts takes them
    // when a row came back, and all other cases are split in proportion to the charges.
    if (rules_.serverAmountsAtQJ == ServerAmountsAtQJ::InsteadOfSplit) {
        if (qj && !rs.isEmpty()) {
            proposeCategoryShares(server);
            return;
        }
        curSplitSum = proportionalSplit(geCompute, splitRows, share);
        return;
    }
    // Here the split comes first, and most sites end with it. They return without a recompute
    // because ComputePackage and cmbpackage_Click call RecomputeGrid themselves after this method.
    if (total != 0) {
        curSplitSum = proportionalSplit(geCompute, splitRows, share);
        if (!qj)
            return;
        RecomputeGrid();
    } else if (!qj) {
        return;
    }
    // At QJ the server's category amounts are what the grid proposes.
    proposeCategoryShares(server);
}

// Sets each row's share from an amount per category, held to the row's charge, and gathers what
// did not fit. With 500 for room and board and 300 for drugs, an out-patient grid whose first row
// is drugs proposes 800 there; if the charge is 600, the share is 600 and 200 is left over for the
// other rows.
void CaseRateComputation::proposeCategoryShares(const std::array<double, 4> &byCategory)
{
    num::Currency over;
    for (int r = 1; r <= chargeRowCount(); ++r) {
        // The first row takes the categories the grid has no row for (an
        // out-patient's drugs take the room and board amount).
        double amount = byCategory[static_cast<size_t>(category(r) - 1)];
        // The loop runs for the first row alone and adds the categories numbered below its own.
        // When the first row is category 1 there are none, and nothing is added.
        for (int c = 1; r == 1 && c < category(r); ++c)
            amount += byCategory[static_cast<size_t>(c - 1)];
        amount = fmt::leadingNumber(fmt::formatNumber(amount, kCents));
        const double share = withinCharge(geCompute, r, amount);
        if (amount > share)
            over += num::Currency::fromDouble(amount) - num::Currency::fromDouble(share);
        // All rows get their own share before the leftover is placed, because the top-up has to
        // see how much room each row still has.
        setInsurerShare(geCompute, rules_, r, share);
    }
    // What a row's charge could not take goes where the top-up puts it.
    if (over > num::Currency())
        placeInTopUpOrder(geCompute, rules_, over);
    RecomputeGrid();
}

// Spreads the single package of the New schedule. One kind of window proposes the package's
// amounts by category even with no charges and takes zeros for a missing package; the others stop
// when there is nothing to spread against. Only then does the site decide between category amounts
// and a proportional split.
void CaseRateComputation::splitPackageShare()
{
    const std::optional<PackageShare> p = packageShare(db_, rows[0].packageId.text);
    const bool qj = isSite(site::QJ);
    if (qj && rules_.serverAmountsAtQJ == ServerAmountsAtQJ::AfterSplit) {
        // The package's own amounts by category, none without its row.
        std::array<double, 4> amounts{};
        if (p)
            for (size_t i = 0; i < 4; ++i)
                amounts[i] = fmt::leadingNumber(fmt::formatNumber(p->categories[i], kCents));
        proposeCategoryShares(amounts);
        return;
    }
    const auto [splitRows, total] = rowsToSplit(geCompute, 1, chargeRowCount());
    if (total == 0)
        return;
    if (qj && p) {
        // The package's own amounts in place of the split.
        proposeCategoryShares(p->categories);
        return;
    }
    // A package without a row normally leaves the grid as it is. Windows whose rules say so spread
    // zero, which empties the shares of the package before.
    if (!p && !qj && !rules_.packages.missingRowSpreadsZero)
        return;
    curSplitSum = proportionalSplit(geCompute, splitRows, p ? p->hospital : num::Currency());
    RecomputeGrid();
}

// Spreads the total allocated by hand over the charges in proportion. The first row to take part
// comes from the rules, so some windows can leave rows above it out of both the split and its
// total.
void CaseRateComputation::SplitManualAllocation()
{
    const num::Currency share = manualAllocationTotal(db_, IdNum, rules_.manualTotalLeavesOutRA);
    const auto [splitRows, total] = rowsToSplit(geCompute, rules_.manualFirstRow, chargeRowCount());
    // Under the other rule the split is asked for even with a total of 0, and it is left to
    // proportionalSplit to deal with that.
    if (total == 0 && !rules_.manualSplitSkipsFailures)
        return;
    curSplitSum = proportionalSplit(geCompute, splitRows, share);
    if (rules_.manualSplitRecomputes)
        RecomputeGrid();
}

void CaseRateComputation::ResetPHICColumn()
{
    for (int r = rules_.resetFirstRow; r <= chargeRowCount(); ++r)
        geCompute.setText(r, kMedicareCol, QStringLiteral("0.00"));
    // With the Medicare share gone the patient owes the whole charge, so the Actual text is copied
    // across. This loop runs on to the total row, while the one above stops at the last charge
    // row.
    for (int r = rules_.resetFirstRow; r <= rules_.totalRow; ++r)
        geCompute.setText(r, kPatientCol, geCompute.text(r, kActualCol));
    RecomputeGrid();
}

void CaseRateComputation::ShowHidePackage()
{
    // The grid's current cell is moved to the Medicare column although nothing is typed, and later
    // code may find it there. The row is kept unless the masks are shown.
    geCompute.moveTo(geCompute.row, kMedicareCol);
    masksShown = rows[0].applied();
    show(QStringLiteral("txtHidePackage"), masksShown);
    // Laying each box over its cell leaves the last charge row current.
    if (masksShown)
        geCompute.moveTo(chargeRowCount(), geCompute.col);
}

void CaseRateComputation::RecomputeGrid()
{
    // The old schedule has no package amounts to fit, so it has its own computation and none of
    // the inputs below are gathered.
    if (rules_.oldSchedule.noCaseRates) {
        recomputeOldSchedule(geCompute, rules_);
        return;
    }
    const HospitalSettings &settings = globals().settings;
    RecomputeInputs in;
    in.firstPackageAmount = rows[0].amount.text;
    in.secondPackageAmount = rows[1].amount.text;
    in.hospClaimYes = optPTB == 1;
    in.patientAutomaticCompute = settings.isAllowPatientAutomaticCompute;
    in.directAutomaticCompute = settings.isAllowDirectAutomaticCompute;
    // The rule is tested first, so the module setting is read from the database only in windows
    // that make the adjustment at all. This method runs on every cell change, which makes an
    // unneeded query costly.
    in.skipAdjustment = !rules_.packageTotalAdjustment || modTemp::GetModuleSetting(db_, QStringLiteral("8"));
    recomputeGrid(geCompute, rules_, in);
}

void CaseRateComputation::LoadSavedPHICAmounts(const QString &idNum)
{
    const std::optional<std::array<double, 4>> saved = savedPHICAmounts(db_, idNum);
    // Without stored amounts the grid keeps what it shows. With them, the Medicare column and the
    // actual figures are replaced but nothing is recomputed here, so a caller that needs new
    // totals has to ask for them.
    if (!saved)
        return;
    for (int r = 1; r <= chargeRowCount(); ++r)
        geCompute.setText(r, kMedicareCol, fmt::formatNumber((*saved)[static_cast<size_t>(category(r) - 1)], kCents));
    loadActualFigures();
}

void CaseRateComputation::loadActualFigures()
{
    // A department review is the claim's whoever reviewed: no reviewer named.
    const QString reviewer =
        reviewsByDepartment(globals().settings.SlashingForm) ? QString() : actualFiguresReviewer;
    for (int r = 1; r <= chargeRowCount(); ++r)
        geCompute.setText(r, kActualFiguresCol,
                          modTemp::GetTempActualAmount(db_, IdNum, QString::number(category(r)), reviewer));
}

bool CaseRateComputation::ComputationSaved(const QString &idNum)
{
    return computationSaved(db_, idNum);
}

// ---------------------------------------------------------------------------
// Case type, options, days
// ---------------------------------------------------------------------------

void CaseRateComputation::LoadTempAmounts(bool roomOnly)
{
    rates_->LoadTempAmounts(*this, roomOnly);
}

void CaseRateComputation::LoadTempActualAmount()
{
    rates_->LoadTempActualAmount(*this);
    // The mark that lets the saved amounts be taken once more unasked; the
    // window that sets its mark at the opening has none here.
    if (rules_.savedAmountsUnasked == SavedAmountsUnasked::AfterSavedLoad)
        blnTempActualLoaded = true;
}

// Fills the grid for the chosen case type in one of four ways. Nothing saved: the ceilings are
// computed. Saved under this type: the saved amounts are loaded. Saved under another type but with
// the mark set: the saved amounts are taken once without asking. Otherwise the clerk chooses, and
// a no puts the saved type back. It runs on a change of case type, member type or days.
void CaseRateComputation::ApplyCaseType(bool roomOnly)
{
    const QString code = caseTypeCode(caseType);
    const QString name = caseTypeName(caseType);
    geCompute.moveTo(geCompute.row, kActualCol);
    ClaimRecord *claim = globals().gClaim.get();
    // With a claim record the test also loads the stored amounts into it; without one, the
    // database is asked whether a computation exists.
    const bool saved = claim ? claim->Charges.Amounts.Load(IdNum) : computationSaved(db_, IdNum);
    bool fresh = !saved;
    // The saved amounts taken for another case type without the question.
    bool &unasked = rules_.savedAmountsUnasked == SavedAmountsUnasked::AfterSavedLoad ? blnTempActualLoaded
                                                                                      : FirstCaseTypeLoad;
    if (!saved) {
        if (rules_.freshCaseTypeFollowsCataract && optCataract == 0) {
            enable(QStringLiteral("cmdSlashing"), false);
            enable(QStringLiteral("cmdPrint34"));
            enable(QStringLiteral("cmdSave"));
        }
        LoadTempAmounts(roomOnly);
    } else if (code == strSavedCaseType) {
        LoadTempActualAmount();
        blnCaseTypeDone = true;
    } else if (unasked) {
        LoadTempActualAmount();
        // Used up by this one load. The next change to another case type brings up the question.
        unasked = false;
        blnCaseTypeDone = true;
    } else if (ui::msgBox(QStringLiteral("Do you want to compute under ") + name, ui::Buttons::YesNo,
                          QStringLiteral("REMARKS")) == ui::Answer::Yes) {
        LoadTempAmounts(roomOnly);
        blnCaseTypeDone = true;
        fresh = true;
    } else {
        // No: the saved computation stays, under its own case type.
        LoadTempActualAmount();
        if (const CaseTypeOption savedOption = caseTypeOfCode(strSavedCaseType); savedOption != CaseTypeOption::None)
            caseType = savedOption;
        blnCaseTypeDone = true;
    }
    if (fresh) {
        // Freshly computed shares leave the patient the rest: a charge of 1000 with a share of 600
        // gives 400.00. Saved amounts skip this, because their patient column was stored with
        // them.
        for (int r = 1; r <= chargeRowCount(); ++r)
            geCompute.setText(r, kPatientCol,
                              fmt::formatNumber(geCompute.number(r, kActualCol) - geCompute.number(r, kMedicareCol),
                                                QStringLiteral("#########0.00")));
    }
    geCompute.sumColumn(kActualCol, rules_.totalRow, kActualCol);
    // The TOTAL row follows the rows the case type filled, also where the
    // grid is not recomputed here.
    if (rules_.caseTypeRecomputes)
        RecomputeGrid();
    else
        sumTotals(geCompute, rules_);
}

void CaseRateComputation::caseTypeClicked()
{
    ApplyCaseType(false);
    enable(QStringLiteral("cmdSlashing"));
}

void CaseRateComputation::selectCaseType(CaseTypeOption option)
{
    // Choosing the option that already stands must do nothing, or the clerk would be asked again
    // and typed amounts would be replaced.
    if (caseType == option)
        return;
    // Set before the click handler runs, since ApplyCaseType reads the case type from this member.
    caseType = option;
    caseTypeClicked();
}

void CaseRateComputation::selectOperation(OperationOption option)
{
    if (operation == option)
        return;
    operation = option;
    operationClicked();
}

void CaseRateComputation::operationClicked()
{
    // Takes the last charge row to be the O.R. row, so the order of the categories in the rules
    // must keep it last. With no O.R. charge or no operation the share stays as it is, and the
    // grid is still recomputed.
    const int orRow = chargeRowCount();
    // The operation's amount, within the O.R. charge.
    if (geCompute.number(orRow, kActualCol) > 0 && operation != OperationOption::None)
        setInsurerShare(geCompute, rules_, orRow, operationAmount(operation));
    RecomputeGrid();
}

// The choice alone: the Actual column keeps the compensable charges, which
// cap the shares, whichever is chosen.
void CaseRateComputation::selectProcessing(int index) { processing = index; }

void CaseRateComputation::selectPTB(int index)
{
    if (optPTB == index)
        return;
    optPTB = index;
    optPTB_Click();
}

void CaseRateComputation::optPTB_Click()
{
    // Option 0 is the answer stored as "N". The package box is open to the clerk for that answer
    // alone.
    enable(QStringLiteral("chkPackage"), optPTB == 0);
}

void CaseRateComputation::selectCataract(int index)
{
    // Indexes 0 and 1 belong to the first pair and those from 2 up to the second, each pair
    // remembering its own choice. Choosing 3 changes optCataractSecond and leaves the first pair,
    // which is the one that decides, as it was.
    int &group = index >= 2 ? optCataractSecond : optCataract;
    if (group == index)
        return;
    group = index;
    optCataract_Click();
}

void CaseRateComputation::optCataract_Click()
{
    // Whichever option was clicked, "Yes" of the first pair decides.
    const bool cataract = optCataract == 0;
    // A cataract claim goes without the review, so its button closes while printing and saving
    // open. Choosing no turns all three the other way round.
    enable(QStringLiteral("cmdSlashing"), !cataract);
    enable(QStringLiteral("cmdPrint34"), cataract);
    enable(QStringLiteral("cmdSave"), cataract);
}

void CaseRateComputation::setDays(const QString &text)
{
    // The days are what the box's keys would have left, however the text
    // came: no sign, no point, no exponent.
    const QString days = fmt::typedThrough(fmt::keyRule(txtDays_KeyPress), text);
    // A text that comes out the same is not treated as a change, so the case type is not applied
    // again and amounts typed by hand survive.
    if (days == txtDays)
        return;
    txtDays = days;
    txtDays_Change();
}

void CaseRateComputation::txtDays_Change()
{
    ApplyCaseType(true);
}

int CaseRateComputation::txtDays_KeyPress(int keyAscii)
{
    // Code 8 is the backspace. A result of 0 swallows the key, and setDays uses the same rule to
    // filter text that was not typed.
    return keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9') ? keyAscii : 0;
}

void CaseRateComputation::UpDown_DownClick()
{
    const double days = fmt::leadingNumber(txtDays);
    // Stops at 1: from 2 the box goes to 1, and at 1 or an empty box a click does nothing.
    if (days >= 2)
        setDays(fmt::numberText(days - 1));
}

void CaseRateComputation::UpDown_UpClick()
{
    setDays(fmt::numberText(fmt::leadingNumber(txtDays) + 1));
}

QString CaseRateComputation::GetCase() const
{
    return caseTypeCode(caseType);
}

QString CaseRateComputation::CaseType(const QString &idNum)
{
    return caseTypeLetter(db_, idNum);
}

QString CaseRateComputation::GetPTB()
{
    // Both flags are reset before the lookup, so a claim without saved flags does not keep those
    // of an earlier call. Callers get them as a side effect next to the returned answer.
    blnMaximize = blnCataract = false;
    // The claim's own row, also when its record was not found.
    const std::optional<PatientStay> &stay = openedStay();
    const std::optional<SavedFlags> flags = savedFlags(db_, stay ? stay->IDNumber : IdNum.trimmed());
    if (!flags)
        return {};
    blnMaximize = flags->maximize;
    blnCataract = flags->cataract;
    return flags->isPTB;
}

// Sets a box and runs what its click would run, but only on a real change. The box is recognised
// by its address, so the member itself has to be passed; a copy would be set without any handler
// running.
void CaseRateComputation::setCheck(bool &box, bool value)
{
    if (box == value)
        return;
    box = value;
    if (&box == &chkCM)
        chkCM_Click();
    // Ticked once, the review is asked for again until the next opening.
    if (&box == &chkRecompute && value)
        RefreshSlashedItems = true;
}

void CaseRateComputation::setMemberType(int position)
{
    const int before = cmbType.position;
    cmbType.setPosition(position);
    // The position is read back from the box, so what counts is whether it really moved and not
    // what was asked for.
    if (cmbType.position != before)
        ApplyCaseType(false);
}

int CaseRateComputation::ratesMemberType() const
{
    // List positions count from 0 and member types from 1, so position 0 is type 1. With nothing
    // chosen in the box, the claim's stored type is used.
    return cmbType.position >= 0 ? cmbType.position + 1 : mdlMembers::GetMemberType(db_, bannerKey());
}

// ---------------------------------------------------------------------------
// Credit memo
// ---------------------------------------------------------------------------

void CaseRateComputation::chkCM_Click()
{
    // Unticking forgets the memo's number and amounts, but it does not put the Medicare shares
    // back into the grid.
    if (!chkCM) {
        dblRoomBoard = dblDrug = dblOthers = dblOR = 0;
        txtCM.clear();
        enable(QStringLiteral("fraCM"), false);
        return;
    }
    if (blnLoading) {
        blnLoading = false;
        return;
    }
    if (ui::msgBox(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"),
                   ui::Buttons::YesNo | ui::Icon::Question, QStringLiteral("MESSAGE")) == ui::Answer::No) {
        // Runs this handler again through setCheck, this time unticked, so a refusal also clears
        // the amounts and closes the frame.
        setCheck(chkCM, false);
        return;
    }
    double *amounts[] = {&dblRoomBoard, &dblDrug, &dblOthers, &dblOR};
    for (int r = 1; r <= chargeRowCount(); ++r) {
        // The insurer's share moves from the grid into the memo. For a charge of 1000 with a share
        // of 600, the memo takes 600, the Medicare cell becomes 0.00 and the patient's cell
        // becomes the full 1000. The amount has to be read before the cell is overwritten.
        const double amount = geCompute.number(r, kMedicareCol);
        *amounts[category(r) - 1] = amount;
        geCompute.setText(r, kMedicareCol, QStringLiteral("0.00"));
        geCompute.setText(r, kPatientCol, geCompute.text(r, kActualCol));
    }
    for (int c : rules_.creditMemoSums)
        geCompute.sumColumn(c, rules_.totalRow, c);
    // The doctors' Medicare amounts are emptied too, from row 1 on because row 0 holds the
    // captions.
    for (int r = 1; r < geDoctor.rows(); ++r)
        geDoctor.setText(r, 3, QString());
    enable(QStringLiteral("fraCM"));
    focusCreditMemo = true;
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

bool CaseRateComputation::LoadAutomaticRUV(const QString &idNum)
{
    const std::optional<AutomaticRUV> ruv = automaticRUV(db_, idNum);
    // Without a relative value for the claim the labels and the fees stay as they are, and the
    // false result tells the caller so.
    if (!ruv)
        return false;
    // The fees are capped by a relative value newly shown; the one shown
    // already (a saved computation's, or this one's again) leaves the fees
    // as they stand, as they were saved.
    const bool shownAlready = lblRVS.trimmed() == ruv->code.trimmed();
    lblRVS = QStringLiteral(" ") + ruv->code;
    setRUV(ruv->unit.isEmpty() ? QString() : QStringLiteral(" ") + ruv->unit);
    if (!shownAlready)
        ComputeRUVPFCaps();
    return true;
}

bool CaseRateComputation::CheckCompensable()
{
    return compensableRowsExist(db_, bannerKey(), employeeCode(), rules_.compensableInSOA);
}

bool CaseRateComputation::CheckOtherConfinement()
{
    const std::optional<PatientStay> &stay = ownStay();
    // Without an opened stay there is no admission date to look back from, so no earlier
    // confinement is reported.
    if (!stay)
        return false;
    // Earlier stays alone: one is enough.
    if (rules_.oldSchedule.staysInAdmissionYear)
        return admissionsBeforeInYear(db_, stay->HospitalNumber, stay->IDNumber, stay->AdmissionDate) > 0;
    return paidStaysBefore(db_, rules_, stay->HospitalNumber, stay->IDNumber, stay->AdmissionDate) > 0;
}

int CaseRateComputation::GetDaysDiffer()
{
    const std::optional<PatientStay> &stay = ownStay();
    return daysDiffer(db_, rules_, stay ? stay->HospitalNumber : QString(), ownStayKey());
}

void CaseRateComputation::InitGridDoctor()
{
    // A fifth of the grid's width less 75. If the grid were 9000 wide, w would be 1725, the code
    // column 1375 and the name column 3450.
    const int w = static_cast<int>(num::toInteger(kDoctorGridWidth / 5.0 - 75));
    // Starts with the caption row and one empty row. cmdAdd_Click recognises a grid without
    // doctors by just this shape.
    geDoctor = CellGrid(2, rules_.doctorCols);
    geDoctor.formatString = QStringLiteral("<Code |<Doctor's Name |>Actual |>Medicare |");
    const QStringList captions = geDoctor.captions();
    for (int c = 0; c < captions.size() && c < geDoctor.cols(); ++c)
        geDoctor.setText(0, c, captions[c]);
    geDoctor.setColMaxLength(0, 15);
    geDoctor.setColMaxLength(2, 8);
    geDoctor.setColMaxLength(3, 8);
    geDoctor.setColWidth(2, w);
    geDoctor.setColWidth(0, w - 350);
    geDoctor.setColWidth(1, 2 * w);
    geDoctor.setColWidth(3, w);
    geDoctor.setColWidth(4, 500);
    // Some windows have a sixth column. It gets no width and is locked, so it can carry a value
    // for the row without the clerk seeing or changing it.
    if (geDoctor.cols() > 5)
        geDoctor.setColWidth(5, 0);
    geDoctor.setColInputKind(0, 1);
    geDoctor.setColInputKind(2, 2);
    geDoctor.setColInputKind(3, 2);
    geDoctor.setColLocked(1, true);
    // The actual fees can be typed over only where the hospital's settings allow it.
    geDoctor.setColLocked(2, !globals().settings.isAllowUpdateDoctorPF);
    geDoctor.setColLocked(4, true);
    if (geDoctor.cols() > 5)
        geDoctor.setColLocked(5, true);
    geDoctor.setColStyle(0, 1);
}

bool CaseRateComputation::CheckTagUsed(const QString &tag, int row)
{
    // Recorded as a side effect of the check, whatever its result.
    intDoctorLastRow = geDoctor.rows() - 1;
    return roleTaggedElsewhere(geDoctor, tag, row);
}

// Writes the window's present figures as this user's tentative computation. The procedure's
// arguments go by position: the key and hospital number, then four categories each for the Actual,
// Medicare and patient columns, then the user, case type and relative value. Everything is read
// from the grid before the transaction begins.
void CaseRateComputation::SaveDumpActual()
{
    const std::optional<PatientStay> &stay = openedStay();
    const QString key = tentativeKey();
    db::Params args{key, stay ? stay->HospitalNumber : QString()};
    // Each category's amount, 0 for one the grid has no row for.
    for (int c : {kActualCol, kMedicareCol, kPatientCol})
        for (int cat = 1; cat <= 4; ++cat) {
            const auto row = std::find(rules_.categories.begin(), rules_.categories.end(), cat);
            if (row == rules_.categories.end()) {
                // The place must be filled even so, or all later arguments would move up by one.
                args.push_back(0);
                continue;
            }
            // The position in the categories gives the grid row. If the rules list 2, 3 and 4,
            // category 3 is at index 1 and so in row 2, while category 1 has no row and was sent
            // as 0.
            const int r = static_cast<int>(row - rules_.categories.begin()) + 1;
            // An empty cell is 0.00, as for the save.
            args.push_back(geCompute.amount(r, c));
        }
    const QString user = employeeCode();
    args.insert(args.end(), {user, GetCase(), lblRVS, fmt::leadingNumber(lblRUV)});
    // The doctors as the grid shows them, read before anything is written.
    struct DoctorRow {
        QString code, role;
        double fee, share;
    };
    std::vector<DoctorRow> doctors;
    for (int r = 1; r < geDoctor.rows(); ++r)
        if (!geDoctor.text(r, kDoctorCodeCol).trimmed().isEmpty())
            doctors.push_back({geDoctor.text(r, kDoctorCodeCol).trimmed(), geDoctor.text(r, kRoleCol).trimmed(),
                               geDoctor.amount(r, kDoctorActualCol), geDoctor.amount(r, kDoctorShareCol)});
    // The user's own rows of the claim, replaced whole.
    db::Transaction t(db_);
    // The amounts, the extra columns of one site and the doctors' rows are written before the
    // single commit, so a failure among them does not leave new amounts beside old doctors.
    db_.call(QStringLiteral("Medicare..Medic_InsertDumpActual"), args);
    if (isSite(site::KSV))
        db_.execute(QStringLiteral("UPDATE Medicare.Medic_DumpActual SET MemberType = ?, isMaximize = ? "
                                   "WHERE IDNum = ? AND UserID = ?"),
                    {QString::number(ratesMemberType()), chkMaximize ? 1 : 0, key, user.trimmed()});
    // The old doctors are deleted before the new ones go in, limited to this claim and user, so
    // that another user's rows for the same claim are not touched. Rows without a code were left
    // out earlier, so the order numbers run from 1 without gaps.
    db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpActualDoctor WHERE IDNum = ? AND UserID = ?"),
                {key, user.trimmed()});
    for (size_t i = 0; i < doctors.size(); ++i)
        db_.execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpActualDoctor (IDNum, UserID, OrderNum, DocCode, "
                                   "DocType, actualPF, MedicarePF) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {key, user.trimmed(), static_cast<int>(i) + 1, doctors[i].code, doctors[i].role,
                     QVariant::fromValue(num::Currency::fromDouble(doctors[i].fee)),
                     QVariant::fromValue(num::Currency::fromDouble(doctors[i].share))});
    t.commit();
}

void CaseRateComputation::LoadHBPS()
{
    if (const std::optional<QString> amount = hbpsAmount(db_, IdNum))
        txtHBPS = *amount;
}

void CaseRateComputation::CaseTypeD()
{
    // The three rates are taken together or not at all. If none are found, the members keep their
    // values.
    if (const auto rates = caseTypeDRates(db_)) {
        dblCaseDRoomAndBoard = (*rates)[0];
        dblCaseDDrugs = (*rates)[1];
        dblCaseDOthers = (*rates)[2];
    }
}

bool CaseRateComputation::GetComputedBy()
{
    // The name is replaced only when one is found, so callers have to look at the result before
    // they rely on strComputedBy.
    const std::optional<QString> user = computedBy(db_, IdNum);
    if (user)
        strComputedBy = *user;
    return user.has_value();
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

bool CaseRateComputation::approved(const QString &remarks) const
{
    // The window's own way of asking comes first. Where none was given, the command is allowed
    // only if the settings do not call for a user's verification.
    if (approve)
        return approve(remarks);
    return !globals().isAllowUserVerification;
}

void CaseRateComputation::afterDialog()
{
    Form_Activate();
}

void CaseRateComputation::cmdRecompute_Click()
{
    // The right is the command's, whoever reaches it.
    if (!modTemp::HasMenuRight(db_, employeeCode(), QStringLiteral("211"))) {
        ui::msgBox(QStringLiteral("Access Denied!"), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
        return;
    }
    const QString key = bannerKey();
    // What the review done again replaces, and the batch the clerk is told
    // the claim leaves, as they stand when the clerk is asked: another
    // review or batch since refuses it.
    RecordMark asked = reviewDoneAgainMark(db_, key);
    // Read before the clerk is asked, because redoing the review takes the claim out of its batch
    // and the number could not be told afterwards.
    const QString transmittal = transmittalNumber(db_, key);
    if (!approved(QStringLiteral("Computation - Recompute")))
        return;
    if (!transmittal.isEmpty() &&
        ui::msgBox(QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"), ui::Buttons::YesNo,
                   QStringLiteral("REMINDER")) == ui::Answer::No)
        return;
    try {
        inClaimTurn(key, [&] {
            // Checked inside the turn, where the procedure follows at once. Checking before the
            // two dialogs would leave time for another user to change the review while they are
            // open.
            asked.ensureUnchanged(db_);
            db_.call(QStringLiteral("Medicare..Medic_ReSlashing"), {key, employeeCode()});
        });
    } catch (const RecordChanged &refused) {
        // Only a changed record is handled here, and the window then stays open. Other errors go
        // on to the caller.
        reportError(refused);
        return;
    }
    // Said only once the review was redone: the claim left its batch then.
    if (!transmittal.isEmpty())
        ui::msgBox(QStringLiteral("Patient has been remove from transmittal batch no: ") + transmittal + u'.',
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
    ui::msgBox(QStringLiteral("Patient Recompute Slashing Successfully Done..!"), ui::Buttons::OK | ui::Icon::Information,
               QStringLiteral("Message"));
    if (rules_.save.activityRows)
        modTemp::InsertLogs(db_, employeeCode(), QStringLiteral("Adm#: ") + IdNum + QStringLiteral(" - Click Recompute"),
                            IdNum.trimmed());
    // The amounts on display were loaded before the review was redone, so the window closes and
    // has to be opened afresh.
    closeRequested = true;
}

void CaseRateComputation::cmdDistribute_Click()
{
    // The save must not close this window, because another one is opened on top of it and
    // afterDialog comes back here. An error in the save is reported, and the amounts window opens
    // all the same.
    blnCloseAfterSave = false;
    try {
        cmdSave_Click();
    } catch (const std::exception &e) {
        reportError(e);
    }
    nav::navigator().showClaimWindow(QStringLiteral("frmPHICAmountNew"), IdNum);
    afterDialog();
}

void CaseRateComputation::cmdDx_Click()
{
    nav::navigator().showClaimWindow(QStringLiteral("frmDiagnosis"), IdNum);
    afterDialog();
}

void CaseRateComputation::cmdDetails_Click()
{
    const std::optional<PatientStay> &stay = ownStay();
    const QString key = ownStayKey();
    nav::navigator().showBenefitList(stay ? stay->HospitalNumber : QString(), key, mdlMembers::GetMemberNumber(db_, key));
    afterDialog();
}

void CaseRateComputation::cmdlist_Click()
{
    nav::navigator().showClaimWindow(QStringLiteral("frmListOtherHospital"), IdNum);
    afterDialog();
}

void CaseRateComputation::cmdCharges_Click()
{
    statement::showChargesStatement(db_, IdNum, employeeCode(), say_);
    afterDialog();
}

void CaseRateComputation::cmdAdd_Click()
{
    // Two rows mean the captions and one line, so an empty code there means that no doctor has
    // been entered yet.
    if (geDoctor.rows() == 2 && geDoctor.text(1, 0).isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter at least one doctor."), ui::Buttons::OK | ui::Icon::Information,
                   QStringLiteral("TITLE"));
        return;
    }
    // An empty last line is still waiting to be filled, and a second one is not added beneath it.
    if (geDoctor.text(geDoctor.rows() - 1, 0).isEmpty())
        return;
    geDoctor.addRow();
    geDoctor.moveTo(geDoctor.rows() - 1, 0);
    // Row 0 has no fee, so there is one entry less than there are rows: four rows give three fees.
    // New entries start at 0, and the two lists must stay equally long.
    dblDoctorActualPF.resize(static_cast<size_t>(geDoctor.rows() - 1), 0.0);
    dblDoctorPFEntered.resize(dblDoctorActualPF.size(), 0.0);
}

void CaseRateComputation::cmdHBPS_Click()
{
    if (rules_.hbpsRelaysOut) {
        // The layout that follows sets its own height while a notice shows.
        windowHeight = blnHBPS ? kDesignHeight : kHbpsShownHeight;
        // Turned before Form_Resize, whose layout may replace the height just set. Without a
        // layout for the case that height stays.
        blnHBPS = !blnHBPS;
        Form_Resize();
        return;
    }
    if (!blnHBPS) {
        // The present height tells which layout is open. From 9645 the panel opens at 10995 and
        // closes back to 9645; from any other height it opens at 10650 and closes to the design
        // height.
        if (windowHeight == kNinetyDayOnlyHeight) {
            windowHeight = kNinetyDayWithHbpsHeight;
        } else {
            windowHeight = kHbpsShownHeight;
            frame6Top = kHbpsTop;
        }
    } else {
        if (windowHeight == kNinetyDayWithHbpsHeight) {
            windowHeight = kNinetyDayOnlyHeight;
        } else {
            windowHeight = kDesignHeight;
            frame6Top = kHbpsTop;
        }
    }
    blnHBPS = !blnHBPS;
}

void CaseRateComputation::cmdBenefitsExit_Click()
{
    show(QStringLiteral("fraBenefitsLeft"), false);
}

void CaseRateComputation::cmdHide_Click()
{
    show(QStringLiteral("fraDescription"), false);
}

void CaseRateComputation::lblCaseRates_Click(int index)
{
    show(QStringLiteral("fraDescription"));
    lblDescription = rows[static_cast<size_t>(index)].caption;
}

void CaseRateComputation::cmdCalc_Click()
{
    ui::startCalculator();
}

void CaseRateComputation::cmdCancel_Click()
{
    if (rules_.save.activityRows)
        modTemp::InsertLogs(db_, employeeCode(), QStringLiteral("Exit Automatic Computation"), IdNum.trimmed());
    closeRequested = true;
}

void CaseRateComputation::keyDown(int key)
{
    // Windows of this kind react to Escape alone, and the function keys below do nothing in them.
    if (rules_.oldSchedule.escOnly && key != Qt::Key_Escape)
        return;
    switch (key) {
    case Qt::Key_Escape:
        closeRequested = true;
        break;
    case Qt::Key_F1:
        // A key does what its button does, and only while the button is enabled, so the rules that
        // open and close the buttons hold for the keyboard too.
        if (enabled(QStringLiteral("cmdPrint34")))
            cmdPrint34_Click();
        break;
    case Qt::Key_F2:
        if (enabled(QStringLiteral("cmdSave")))
            cmdSave_Click();
        break;
    case Qt::Key_F3:
        if (enabled(QStringLiteral("cmdCancel")))
            cmdCancel_Click();
        break;
    case Qt::Key_F4:
        // Only while the review is offered: without it there is none.
        if (enabled(QStringLiteral("cmdSlashing")) && visible(QStringLiteral("cmdSlashing")))
            cmdSlashing_Click();
        break;
    default:
        break;
    }
}

void CaseRateComputation::geCompute_CellChanged()
{
    // An amount the clerk typed shows as the grid's amounts do once he
    // leaves its cell.
    const int r = geCompute.row;
    const int c = geCompute.col;
    // Covers the typed columns of the charge rows and leaves out the captions and the total row.
    // The column is checked against the size of colInputKind before it is used as an index.
    const bool amountCell = r >= 1 && r < rules_.totalRow && c >= 0 &&
                            static_cast<size_t>(c) < geCompute.colInputKind.size() &&
                            geCompute.colInputKind[static_cast<size_t>(c)] == kAmountInput;
    if (amountCell)
        if (const std::optional<double> typed = geCompute.strictNumber(r, c))
            geCompute.setText(r, c, fmt::formatNumber(*typed, QStringLiteral("###,###,##0.00")));
    RecomputeGrid();
}

void CaseRateComputation::geCompute_Validate()
{
    // Handed to the schedule's own ceilings object, since what an entered amount may be depends on
    // which schedule the window works under.
    rates_->LoadMedAmount(*this);
}

} // namespace cd::computation
