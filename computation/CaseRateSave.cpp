// The save of a case-rate computation, one sequence for every window (their
// differences in the save rules of their column): the refusal of a share
// the grids cannot store, the approval, the refusals of an endorsed account
// and of an unpaid bill, then the computation, its case rates, the
// hospital's claim on the bill, case and member types, credit memo, late
// submission, statement of account, non-compensable items and doctors'
// fees, the computation's history row and the activity row, in one
// transaction, which first makes sure that no other save of the claim came
// since the window opened.
#include "common/ActivityLog.h"
#include "common/BillingLookups.h"
#include "common/ClaimLookups.h"
#include "common/Globals.h"
#include "common/LateSubmission.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "computation/CaseRateComputation.h"
#include "computation/ComputationData.h"
#include "computation/ComputeGrid.h"
#include "computation/DoctorColumns.h"
#include "computation/Review.h"
#include "computation/ComputationSaveParts.h"
#include "platform/components/ClaimKey.h"
#include "platform/components/DoctorRows.h"
#include "platform/components/ReceiptNumber.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/prompt/Prompt.h"

#include <optional>
#include <stdexcept>

namespace cd::computation {

namespace {

// An amount as a box or a cell shows it: none reads 0, other text is an error.
QVariant amountOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant::fromValue(num::Currency());
    if (const auto a = fmt::readAmount(t))
        return QVariant::fromValue(*a);
    throw std::runtime_error(QStringLiteral("Type mismatch: \"%1\"").arg(text).toStdString());
}

// Why a share the grid shows cannot be stored, naming what it is the share
// of (a hospital row, a doctor): below 0, or above `limit` (the row's
// charge, the doctor's fee) where there is one; "" when it can be.
QString unstorableShare(const QString &of, double share, std::optional<double> limit, const QString &limitName)
{
    const auto shown = [](double amount) { return fmt::formatNumber(amount, QStringLiteral("###,###,##0.00")); };
    if (share < 0)
        return QStringLiteral("The Medicare share of %1 is %2. A negative share cannot be saved: choose the case rate "
                              "or correct the row first.")
            .arg(of, shown(share));
    if (limit && num::Currency::fromDouble(share) > num::Currency::fromDouble(*limit))
        return QStringLiteral("The Medicare share of %1 is %2, above its %4 of %3. A share above its %4 cannot be "
                              "saved: correct the row first.")
            .arg(of, shown(share), shown(*limit), limitName);
    return {};
}

} // namespace

bool CaseRateComputation::admissionKey(const QString &key) const
{
    if (rules_.save.admissionKeyIsNumeric)
        return fmt::readNumber(key).has_value();
    return !key.trimmed().endsWith(u'B');
}

bool CaseRateComputation::endorsed(const QString &key)
{
    const QString table = admissionKey(key) ? QStringLiteral("Patient_Data.tbPatient") : QStringLiteral("Patient_Data.tbOutPatient");
    const db::Recordset rs = db_.query(
        QStringLiteral("SELECT COALESCE(Invoicenumber, '') AS InvoiceNumber, isAdjust FROM %1 WHERE IDNum = ?").arg(table),
        {key});
    if (rs.isEmpty())
        throw db::DbError(QStringLiteral("The patient of %1 is not on file.").arg(key));
    // An invoice endorses the account until billing allows an adjustment;
    // a permission not recorded refuses nothing.
    return !rs.text(QStringLiteral("InvoiceNumber")).isEmpty() && !rs.isNull(QStringLiteral("isAdjust")) &&
           !rs.flag(QStringLiteral("isAdjust"));
}

std::optional<QString> CaseRateComputation::savedElsewhere(const QString &stayKey)
{
    // The stay's row, which the save goes on to update, is locked first: two
    // saves of one claim take turns, and the later finds the earlier's
    // history row.
    const SaveMark stored = computationSavesInTurn(db_, IdNum, stayKey);
    if (stored != knownSaves_)
        return savedMeanwhile(db_, stored);
    return caseRatesStoredSince(db_, knownCaseRates_, IdNum);
}

bool CaseRateComputation::CheckisDistribute()
{
    return computationDistributed(db_, IdNum);
}

void CaseRateComputation::cmdSave_Click()
{
    try {
        saveComputation();
    } catch (const std::exception &e) {
        say(QString());
        reportError(e);
    }
}

bool CaseRateComputation::saveComputation()
{
    const SaveRules &rules = rules_.save;
    const HospitalSettings &settings = globals().settings;
    const QString user = employeeCode();
    const QString key = IdNum;
    const QString tkey = IdNum.trimmed();
    const QString banner = bannerKey();
    const auto activityRow = [&] {
        if (rules.activityRows)
            modTemp::InsertLogs(db_, user, QStringLiteral("Adm#: ") + key + QStringLiteral(" - Click Save Computation"), tkey);
    };

    // The amounts the clerk may type, each by the one reading of a typed
    // amount: one that is no amount, beyond the centavo or beyond the column
    // refuses the save in words naming its cell. A share's sign and bound
    // are its own rule's, below.
    const auto typed = [](const QString &cell, const QString &caption, bool negative) {
        return num::readTypedAmount(cell, {caption, negative}).refusal;
    };
    QStringList unread;
    for (int r = 1; r <= chargeRowCount(); ++r) {
        const QString row = rules_.chargeRows[r - 1].trimmed();
        unread << typed(geCompute.text(r, kMedicareCol), QStringLiteral("Medicare share of %1").arg(row), true)
               << typed(geCompute.text(r, kPatientCol), QStringLiteral("Patient share of %1").arg(row), false);
    }
    for (int r = 1; r < geDoctor.rows(); ++r) {
        if (geDoctor.text(r, kDoctorCodeCol).isEmpty())
            continue;
        const QString name = geDoctor.text(r, kDoctorNameCol).trimmed();
        const QString doctor = name.isEmpty() ? geDoctor.text(r, kDoctorCodeCol).trimmed() : name;
        unread << typed(geDoctor.text(r, kDoctorActualCol), QStringLiteral("Actual fee of %1").arg(doctor), false)
               << typed(geDoctor.text(r, kDoctorShareCol), QStringLiteral("Medicare share of %1").arg(doctor), true);
    }
    unread.removeAll(QString());
    // A second case rate is paid only beside a first: one stored alone is
    // removed (its list's NONE) or given its first before the claim is saved.
    // Told before the shares, which it leaves as no case rate splits them.
    if (rules.caseRateColumns && !rules_.oldSchedule.noCaseRates && rows[1].applied() && !rows[0].applied()) {
        ui::msgBox(QStringLiteral("The second case rate %1 has no first case rate, and a second case rate is paid "
                                  "only beside a first. Choose the first case rate, or NONE as the second; nothing "
                                  "was saved.")
                       .arg(rows[1].caption.trimmed()),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return false;
    }
    if (!unread.isEmpty()) {
        ui::msgBox(num::nothingSaved(unread.front()), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return false;
    }

    // What the grid shows is what is stored: each charge row's amounts, an
    // empty cell 0.00.
    struct RowAmounts {
        double charge, share, patient;
    };
    std::vector<RowAmounts> grid;
    for (int r = 1; r <= chargeRowCount(); ++r)
        grid.push_back({category(r) == 4 && rules.orActualByLeadingNumber ? geCompute.number(r, kActualCol)
                                                                          : geCompute.amount(r, kActualCol),
                        geCompute.amount(r, kMedicareCol), geCompute.amount(r, kPatientCol)});
    // The grids may show a share they cannot store (one typed below 0, or
    // above its row's charge or its doctor's fee), but no claim is saved with
    // one: the first is named.
    QStringList refusals;
    for (int r = 1; r <= chargeRowCount(); ++r) {
        const RowAmounts &row = grid[static_cast<size_t>(r - 1)];
        refusals << unstorableShare(rules_.chargeRows[r - 1].trimmed(), row.share, row.charge, QStringLiteral("charge"));
    }
    for (int r = 1; r < geDoctor.rows(); ++r) {
        if (geDoctor.text(r, kDoctorCodeCol).isEmpty())
            continue;
        const double fee = amountOf(geDoctor.text(r, kDoctorActualCol)).value<num::Currency>().toDouble();
        const QString name = geDoctor.text(r, kDoctorNameCol).trimmed();
        refusals << unstorableShare(name.isEmpty() ? geDoctor.text(r, kDoctorCodeCol).trimmed() : name,
                                    amountOf(geDoctor.text(r, kDoctorShareCol)).value<num::Currency>().toDouble(),
                                    fee > 0 ? std::optional<double>(fee) : std::nullopt, QStringLiteral("fee"));
    }
    // Nor with a case rate whose package's ID names no package.
    for (int k = 0; k < (rules_.oldSchedule.noCaseRates ? 0 : 2); ++k)
        if (const std::optional<QString> twice = caseRateStoredTwice(k))
            refusals << *twice;
    refusals.removeAll(QString());
    if (!refusals.isEmpty()) {
        ui::msgBox(refusals.front(), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return false;
    }
    if (!rules.approval.isEmpty() && !approved(rules.approval)) {
        activityRow();
        return false;
    }
    const bool hospitalClaim = optPTB == 1;
    const bool late = settings.isAllowLateSubmission && chkLate;
    const int claimCode = late || (rules.claimCodeFollowsHospClaim && !hospitalClaim) ? 2 : 1;

    // The history row says how this save computed the claim; it is written
    // with the save, so a refused save leaves none.
    QString remark = QStringLiteral("Computed!");
    if (modTemp::ActualExists(db_, key)) {
        if (mdlMembers::GetClaimUserID(db_, key) == user)
            remark = QStringLiteral("Recompute ") +
                     (RefreshSlashedItems ? QStringLiteral("with refreshing the Slashed Items")
                                          : QStringLiteral("without refreshing the Slashed Items")) +
                     u'!';
        else
            remark = QStringLiteral("Recompute from the last computation of ") +
                     modTemp::GetUserName(db_, globals().gClaimUserID) + u'!';
    }

    if (endorsed(banner)) {
        ui::msgBox(QStringLiteral("You cannot make any adjustments in this account because its already been endorsed. "
                                  "Kindly asked permission from VORI to Adjust the Account."),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("MESSAGE"));
        return false;
    }
    const QString saving = QStringLiteral("Saving Medicare Computations...");
    say(saving);
    const ClaimTurnWait waiting(db_, [this](const QString &text) { say(text); }, saving);

    // The stay the window opened: an emergency-room visit, else its own.
    const bool visit = rules_.stay == StayKind::Visit || erVisit_.has_value();
    const std::optional<PatientStay> &stay = rules_.stay == StayKind::Visit ? visit_ : erVisit_ ? erVisit_ : admission_;
    const QString stayNumber = stay ? stay->IDNumber : tkey;
    const QString hospitalNumber = stay ? stay->HospitalNumber : strHospNum;
    const int patientType = visit ? 2 : 1;

    // The grid's amounts by category (0 for a category it has no row for).
    db::Params amounts;
    std::array<double, 12> values{};
    for (double RowAmounts::*column : {&RowAmounts::charge, &RowAmounts::share, &RowAmounts::patient})
        for (int category = 1; category <= 4; ++category) {
            double value = 0;
            for (int r = 1; r <= chargeRowCount(); ++r)
                if (this->category(r) == category)
                    value = grid[static_cast<size_t>(r - 1)].*column;
            values[amounts.size()] = value;
            amounts.push_back(value);
        }
    const double ruv = fmt::leadingNumber(lblRUV);
    // The label shows its code after a blank; the code is stored without.
    const QString rvs = lblRVS.trimmed();
    const bool split = settings.isallowSplitCaserate && rules.caseRateColumns;
    const bool withCaseRates = !rules_.oldSchedule.noCaseRates;
    const bool caseRateRows = rules.caseRateColumns && withCaseRates && (!rules.hospitalClaimOnlyRules || hospitalClaim);
    const QString firstShare = rows[0].amount.text.trimmed();
    const QString secondShare = rows[1].amount.text.trimmed();

    db::Transaction t(db_);
    // A refusal is decided inside the unit and told once it is rolled back:
    // a message the clerk reads must not keep the claim locked meanwhile.
    const auto refuse = [&](const QString &text, ui::MsgStyle style, const std::optional<QString> &title) {
        t.rollback();
        say(QString());
        ui::msgBox(text, style, title);
        return false;
    };
    // Nothing is written over a save this window has not seen.
    if (const std::optional<QString> refusal = savedElsewhere(banner))
        return refuse(*refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
    // The membership type the entry windows save too, stored again here.
    try {
        knownMemberType_.ensureUnchanged(db_);
    } catch (const RecordChanged &changed) {
        return refuse(changed.text(), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
    }
    {
        // No save of the computation came since the window read it (just
        // checked, in the claim's turn): what this save writes of the claim
        // it writes as it finds it stored now.
        ComputationSaveScope scope{{tkey},
                                   admissionKey(banner) ? QStringLiteral("Patient_Data.tbPatient")
                                                        : QStringLiteral("Patient_Data.tbOutPatient"),
                                   hospitalClaimBillOf(classifyClaimKey(stayNumber.trimmed())),
                                   isSite(site::TXAV) ? rules.doctorFeeBills : QString(),
                                   rules_.oldSchedule.txavFeeRevenue.isEmpty() ? QStringLiteral("MD")
                                                                              : rules_.oldSchedule.txavFeeRevenue};
        for (const QString &k : {banner, stayNumber.trimmed()})
            if (!k.isEmpty() && !scope.keys.contains(k))
                scope.keys << k;
        measureComputationSave(db_, scope);
    }
    if (rules.amountsByClaimRecord) {
        ClaimRecord *claim = globals().gClaim.get();
        if (!claim)
            throw db::DbError(QStringLiteral("The claim record component is not connected."));
        claim->Charges.Amounts.Save(stayNumber, hospitalNumber, values, user, claimCode, 2, ruv, rvs, true);
    } else if (hospitalClaim) {
        db::Params args{stayNumber, hospitalNumber};
        args.insert(args.end(), amounts.begin(), amounts.end());
        args.insert(args.end(), {user, claimCode, patientType, ruv, rvs});
        db_.call(QStringLiteral("Medicare..Medic_SaveActualComputation_New"), args);
    } else {
        // The member files the claim himself: the patient's bill must be paid.
        const db::Recordset accounts = db_.call(QStringLiteral("Medicare..Medic_ComputeAccounts"), {key});
        const double owed = accounts.isEmpty() ? 0.0 : accounts.number(QStringLiteral("Amount"));
        const QString account = accounts.isEmpty() ? QString() : accounts.text(QStringLiteral("AccountNum"));
        // A company pays the bill of an account that is not a number; no
        // account at all is no company.
        const bool company = isSite(site::FYRN) ? mdlMembers::CheckCompanyAccount(db_, account)
                                                : !account.trimmed().isEmpty() && !fmt::readNumber(account);
        if (!chkPackage && !company && num::compareToCentavo(num::Currency::fromDouble(owed), num::Currency()) > 0)
            return refuse(QStringLiteral("This patient has an unpaid bill! "), ui::Buttons::OK, std::nullopt);
        db::Params args{stayNumber, hospitalNumber};
        args.insert(args.end(), amounts.begin(), amounts.end());
        args.insert(args.end(), {user, ruv, rvs});
        db_.call(QStringLiteral("Medicare..Medic_SaveActualComputationNew"), args);
    }
    // An emergency-room visit of the in-patient window has no package row:
    // the one the out-patient window stored for the visit is left as it is.
    const bool packageRow = split && caseRateRows && !erVisit_;
    if (packageRow) {
        db::Params args{stayNumber, hospitalNumber};
        args.insert(args.end(), amounts.begin(), amounts.end());
        args.insert(args.end(), {user, claimCode, patientType, ruv, rvs,
                                 amountOf(firstShare), amountOf(secondShare)});
        db_.call(QStringLiteral("Medicare..Medic_SaveActualComputation_New_Package"), args);
    }
    const db::Params caseRates{rows[0].packageId.text.trimmed(), rows[1].packageId.text.trimmed(),
                               static_cast<int>(rows[0].multiplier), static_cast<int>(rows[1].multiplier),
                               rows[0].icdRvs, rows[1].icdRvs};
    {
        // The claim's flags, and its case rates where the window has them.
        QStringList sets{QStringLiteral("isPTB = ?")};
        db::Params args{hospitalClaim ? QStringLiteral("Y") : QStringLiteral("N")};
        if (settings.isAllowMaximize) {
            sets << QStringLiteral("isMaximize = ?");
            args.push_back(chkMaximize ? 1 : 0);
        }
        if (withCaseRates || rules_.oldSchedule.savesCataract) {
            sets << QStringLiteral("isCataract = ?");
            args.push_back(optCataract == 0 ? 1 : 0);
        }
        if (withCaseRates) {
            sets << QStringLiteral("PackageID = ?");
            // One package has no second case rate, multipliers or codes.
            if (rules.caseRateColumns) {
                sets << QStringLiteral("PackageIDSecondary = ?") << QStringLiteral("FirstMultiplier = ?")
                     << QStringLiteral("SecondMultiplier = ?") << QStringLiteral("FirstICDRVS = ?")
                     << QStringLiteral("SecondICDRVS = ?");
                args.insert(args.end(), caseRates.begin(), caseRates.end());
            } else {
                args.push_back(caseRates.front());
            }
        }
        args.push_back(banner);
        db_.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET %1 WHERE IDNum = ?").arg(sets.join(QStringLiteral(", "))),
                    args);
    }
    // The hospital's claim on the bill, which the payment list reads, follows
    // the shares and the Hosp Claim answer just stored.
    db_.call(QStringLiteral("Medicare..Medic_PostHospitalClaim"), {stayNumber});
    if (packageRow) {
        db::Params args = caseRates;
        args.push_back(banner);
        db_.execute(QStringLiteral("UPDATE Medicare.tbMedActual_Package SET PackageID = ?, PackageIDSecondary = ?, "
                                   "FirstMultiplier = ?, SecondMultiplier = ?, FirstICDRVS = ?, SecondICDRVS = ? "
                                   "WHERE IDNum = ?"),
                    args);
    }
    if (withCaseRates && rules.caseRateColumns) {
        // A case rate is stored whole: its package and code above, its code
        // on the claim form, which Claim Form 2 prints, and its amount, so
        // that no two case rates' parts are ever stored together.
        db_.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = ?, SecondICDRVSAmount = ? "
                                   "WHERE IDNum = ?"),
                    {amountOf(firstShare), amountOf(secondShare), banner});
        db_.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = ?"),
                    {rows[0].icdRvs.trimmed(), rows[1].icdRvs.trimmed(), tkey});
    }

    if (isSite(site::WQT))
        db_.call(QStringLiteral("sp_Medic_UpdateQualityObjective"),
                 {key, modTemp::GetUserName(db_, user), QStringLiteral("2"), QString(), user});
    db_.call(QStringLiteral("Medic_UpdateCaseType"), {key, GetCase()});
    if (withCaseRates) {
        if (chkCM)
            db_.call(QStringLiteral("Medicare.dbo.Medic_SaveCM"),
                     {key, dblRoomBoard, dblDrug, dblOthers, dblOR, txtCM.trimmed(), user});
        else
            db_.execute(QStringLiteral("DELETE FROM Medicare.tbMedCM WHERE IdNum = ?"), {key});
    }
    if (rules_.operationOptions) {
        const char *types[] = {"", "1", "2", "3"};
        db_.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET OperationType = ? WHERE IDNum = ?"),
                    {QString::fromLatin1(types[static_cast<int>(operation)]), key});
    }
    // The type whose rates the window used: the stored one while none is chosen.
    db_.call(QStringLiteral("Medicare..Medic_UpdateMemberType"), {key, QString::number(ratesMemberType())});
    modTemp::gLateSubmission().UpdateLateSubmission(db_, banner, chkLate);
    db_.execute(QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?"), {key});

    if (settings.isAllowSlashing) {
        const bool form3 = settings.SlashingForm == QLatin1String("3");
        const bool statement =
            !rules.hospitalClaimOnlyRules || (hospitalClaim && geCompute.number(rules_.totalRow, kMedicareCol) != 0);
        if (!statement) {
            db_.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?"), {banner});
        } else if (!form3 && CheckisDistribute()) {
            db_.call(QStringLiteral("Medic_SavePHICSOANew"), {key, user});
        } else {
            db_.call(QStringLiteral("Medic_SavePHICSOA"), {key, user});
            // The case rates' lines are the shares the window shows, whether
            // or not this save keeps a package row.
            if (split)
                db_.call(QStringLiteral("Medicare..Medic_SavePHICSOA_Package"),
                         {key, user, amountOf(firstShare), amountOf(secondShare)});
        }
        if (!form3) {
            db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ? AND isCompensable = 1"), {key});
            if (isSite(site::TXAV) || reviewsByDepartment(settings.SlashingForm))
                db_.call(QStringLiteral("Medicare..Medic_AutoComputeNonCompensableNew"), {key});
            else
                db_.call(QStringLiteral("Medicare..Medic_AutoComputeNonCompensable"), {key, user});
        }
    }
    db_.execute(QStringLiteral("UPDATE %1 SET isAdjust = 0 WHERE IDNum = ?")
                    .arg(admissionKey(banner) ? QStringLiteral("Patient_Data.tbPatient") : QStringLiteral("Patient_Data.tbOutPatient")),
                {banner});
    if (isSite(site::TXAV)) {
        const QString revenue = rules_.oldSchedule.txavFeeRevenue.isEmpty() ? QStringLiteral("MD")
                                                                             : rules_.oldSchedule.txavFeeRevenue;
        db_.execute(QStringLiteral("DELETE FROM %1 WHERE RevenueID = ? AND IDNum = ?").arg(rules.doctorFeeBills),
                    {revenue, tkey});
    }
    if (isSite(site::VEQ) && withCaseRates)
        db_.call(QStringLiteral("Medicare..Medic_DeleteDoctor"), {tkey});

    const int doctorRows = geDoctor.rows();
    for (int r = 1; r < doctorRows; ++r) {
        const QString doctor = geDoctor.text(r, kDoctorCodeCol);
        if (doctor.isEmpty())
            continue;
        const QVariant actual = amountOf(geDoctor.text(r, kDoctorActualCol));
        const QVariant share = amountOf(geDoctor.text(r, kDoctorShareCol));
        const QString role = geDoctor.text(r, kRoleCol);
        db_.call(QStringLiteral("Medic_SaveDoctorPF"), {key, doctor, share, user, role, actual});
        db_.call(QStringLiteral("Medic_SaveActualDoctorPF"), {key, doctor, actual, user});
        if (split)
            db_.call(QStringLiteral("Medicare..Medic_SaveDoctorPF_Package"),
                     {key, doctor, share, user, role, actual, amountOf(txtTotalActualPF), amountOf(rows[0].pf),
                      amountOf(rows[1].pf)});
    }
    // The fees of doctors no longer on the computation go with it, each
    // doctor in each role apart; a fee already paid stays with its payment.
    db_.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ? AND COALESCE(Payment, 0) = 0 "
                               "AND %2 AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActualDoctor a "
                               "WHERE a.IdNum = tbMedDoctors.IDNum AND a.DoctorID = %1 "
                               "AND COALESCE(a.DocType, '') = COALESCE(tbMedDoctors.DocType, ''))")
                    .arg(doctors::codeOf(QStringLiteral("tbMedDoctors.DocCode")), receipt::noneIn(QStringLiteral("OrNumber"))),
                {key});
    db_.call(QStringLiteral("Medicare..Medic_SaveComputedLog"), {key, user, remark});
    const SaveMark saved = computationSaves(db_, IdNum);
    const StoredCaseRates savedCaseRates = storedCaseRates(db_, IdNum);
    RecordMark savedMemberType = knownMemberType_.readAgain(db_);
    activityRow();
    t.commit();
    // The window's next save follows its own.
    knownSaves_ = saved;
    knownCaseRates_ = savedCaseRates;
    knownMemberType_ = std::move(savedMemberType);
    noteStoredRows();

    // Saved once the whole computation is written.
    blnSavedEntry = true;
    say(QString());
    blnNoExitPrompt = true;
    if (blnCloseAfterSave)
        closeRequested = true;
    blnCloseAfterSave = true;
    return true;
}

} // namespace cd::computation
