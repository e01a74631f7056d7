// The demo hospital's records as the program's own rules would write them:
// over a whole demo, what each record holds is compared with what the
// program decides from it, through the deciders themselves (the payment
// list's status and refund, the status procedures of the reports and the
// purge, the computation windows' split and cataract answer, the entry
// windows' doctor placement, the doctors' payments window's figures).
#include "common/AmountLookups.h"
#include "common/ChargeWorkRows.h"
#include "coding/DoctorPayments.h"
#include "computation/CaseRateRows.h"
#include "computation/CellGrid.h"
#include "computation/Split.h"
#include "computation/WindowRules.h"
#include "demo/DemoHospital.h"
#include "demo/Model.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryRules.h"
#include "followup/PaymentData.h"
#include "followup/PaymentRules.h"
#include "platform/components/CaseRateList.h"
#include "platform/components/ClaimRecord.h"
#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <map>

using namespace cd;
using num::Currency;

namespace {

class DemoRulesTest : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        demo::DemoOptions o;
        o.seed = 7;
        o.admissions = 600;
        demo::generate(db(), o);
    }

    QStringList keys(const QString &statement, const db::Params &params = {})
    {
        QStringList out;
        const db::Recordset rs = db().query(statement, params);
        for (const db::Row &row : rs.rows())
            out << row[0].toString().trimmed();
        return out;
    }

    QDateTime setting(const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedHospital").arg(QLatin1String(column))).toDateTime();
    }
};

enum class Status { Under, Full, Over };

const char *name(Status s)
{
    return s == Status::Under ? "under paid" : s == Status::Full ? "fully paid" : "over paid";
}

// The status of every paid claim as the payment lists of the report menu
// decide it (their work rows), and as the purge's types list them.
std::map<QString, Status> reportsStatus(db::Database &db)
{
    const QDateTime from(QDate(1900, 1, 1), QTime(0, 0)), to(QDate(2100, 1, 1), QTime(0, 0));
    std::map<QString, Status> out;
    for (const auto &[procedure, status] : {std::pair{"MedicRep_GetPaymentUnderPaidAll", Status::Under},
                                            std::pair{"MedicRep_GetPaymentFullyPaidAll", Status::Full},
                                            std::pair{"MedicRep_GetPaymentOverPaidAll", Status::Over}}) {
        db.call(QString::fromLatin1(procedure), {from, to, QStringLiteral("1"), QStringLiteral("DEMOTEST")});
        const db::Recordset rs = db.query(QStringLiteral("SELECT IDnum FROM Medicare.Medic_Underpaid WHERE UserID = ?"),
                                          {QStringLiteral("DEMOTEST")});
        for (const db::Row &row : rs.rows())
            out[row[0].toString().trimmed()] = status;
    }
    return out;
}

std::map<QString, Status> purgeStatus(db::Database &db)
{
    const QDateTime from(QDate(1900, 1, 1), QTime(0, 0)), to(QDate(2100, 1, 1), QTime(0, 0));
    std::map<QString, Status> out;
    for (const auto &[type, status] : {std::pair{3, Status::Under}, std::pair{1, Status::Full}, std::pair{2, Status::Over}}) {
        const db::Recordset rs = db.call(QStringLiteral("Medic_PatientLoadForPurging"), {from, to, type, QString()});
        for (int r = 0; r < rs.recordCount(); ++r)
            out[rs.valueAt(r, 2).toString().trimmed()] = status;
    }
    return out;
}

} // namespace

// Each paid claim stands alike in the payment list, the reports and the
// purge; none shows a hospital claim of 0.00. A claim the member files
// himself is neither sent nor paid to the hospital.
TEST_P(DemoRulesTest, APaidClaimStandsAlikeEverywhereAndIsTheHospitals)
{
    const std::map<QString, Status> reports = reportsStatus(db());
    const std::map<QString, Status> purge = purgeStatus(db());
    const QStringList paid = keys(QStringLiteral("SELECT DISTINCT IdNum FROM Medicare.tbMedPayment"));
    ASSERT_GT(paid.size(), 100);
    int compared = 0;
    for (const QString &key : paid) {
        SCOPED_TRACE(key.toStdString());
        const Currency claim = followup::listHospitalClaim(db(), key);
        EXPECT_GT(claim, Currency()) << "the payment list's Total Hospital Claim";
        ASSERT_TRUE(reports.count(key)) << "a paid claim the reports leave out";
        ASSERT_TRUE(purge.count(key)) << "a paid claim the purge leaves out";
        EXPECT_STREQ(name(purge.at(key)), name(reports.at(key)));
        // The payment list opens for no direct filing at the demo's site
        // ("You can't post payments for direct filers.").
        if (key.endsWith(u'D'))
            continue;
        const followup::PaidView list = followup::paidView(
            claim, Currency::fromDouble(modTemp::GetPaymentTotal(db(), key)), true, Currency());
        const Status shown = list.status == followup::PaidStatus::Under  ? Status::Under
                             : list.status == followup::PaidStatus::Full ? Status::Full
                                                                         : Status::Over;
        EXPECT_STREQ(name(shown), name(reports.at(key))) << "the payment list against the reports";
        ++compared;
    }
    EXPECT_GT(compared, 100);

    const QString memberFiles = QStringLiteral("SELECT a.IDNum FROM Medicare.tbMedActual a WHERE a.isPTB = 'N'");
    EXPECT_GE(keys(memberFiles).size(), 3);
    EXPECT_EQ(keys(memberFiles + QStringLiteral(" AND (EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = "
                                                "a.IDNum) OR EXISTS (SELECT 1 FROM Medicare.tbMedTransmittal t WHERE "
                                                "t.IDNum = a.IDNum) OR EXISTS (SELECT 1 FROM Medicare.tbMedPatient p "
                                                "WHERE p.IDNum = a.IDNum AND (p.TransDate IS NOT NULL OR p.isFiled = ? "
                                                "OR p.PHICReceived IS NOT NULL)))"),
                   {true}),
              QStringList());
}

// A case rate's hospital share is stored as the computation window splits
// it when the clerk chooses the same case rate again: the share the
// window's procedure prices, over the charges the window reads from the
// bill, by the window's split.
TEST_P(DemoRulesTest, EachCaseRateIsSplitAsItsWindowSplitsIt)
{
    const QDateTime newSchedule = setting("FormsImplementationDate");
    const QDateTime caseRates = setting("ACRFormsImplementationDate");
    const db::Recordset rs = db().query(QStringLiteral(
        "SELECT a.IDNum, a.PackageID, a.PackageIDSecondary, a.FirstMultiplier, a.SecondMultiplier, a.MedRoomBoard, "
        "a.MedDrug, a.MedOthers, a.MedOR, c.isForm2Charges, c.MedRoomBoard AS FormRoomBoard, c.MedDrug AS FormDrug, "
        "c.MedOthers AS FormOthers, c.MedOR AS FormOR, COALESCE(s.AdmDate, o.AdmDate) AS AdmDate "
        "FROM Medicare.tbMedActual a LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = a.IDNum "
        "LEFT JOIN Patient_Data.tbPatient s ON s.IDNum = a.IDNum LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = a.IDNum "
        "WHERE a.PackageID <> '1' AND (s.IDNum IS NOT NULL OR o.IDNum IS NOT NULL) ORDER BY a.IDNum"));
    ClaimRecord claim;
    ASSERT_TRUE(claim.InitConnection([this]() -> db::Database & { return db(); }));
    int split = 0, withSecond = 0, newPackages = 0;
    for (const db::Row &row : rs.rows()) {
        const db::Recordset one(rs.columns(), {row});
        const QString key = one.text(QStringLiteral("IDNum")).trimmed();
        SCOPED_TRACE(key.toStdString());
        const bool visit = key.endsWith(u'B');
        const bool acr = one.dateTime(QStringLiteral("AdmDate")) >= caseRates;
        if (!acr && one.dateTime(QStringLiteral("AdmDate")) < newSchedule)
            continue;
        using computation::ComputationWindow;
        const computation::WindowRules &rules = computation::rulesOf(
            acr ? (visit ? ComputationWindow::OutPatientACR : ComputationWindow::InPatientACR)
                : (visit ? ComputationWindow::OutPatientNew : ComputationWindow::InPatientNew));
        Currency share;
        if (acr) {
            const db::Recordset priced = db().call(
                QStringLiteral("Medicare..Medic_CaseRateComputation"),
                {one.text(QStringLiteral("PackageID")), one.text(QStringLiteral("PackageIDSecondary")),
                 one.text(QStringLiteral("FirstMultiplier")), one.text(QStringLiteral("SecondMultiplier"))});
            share = Currency::fromDouble(
                fmt::leadingNumber(fmt::formatNumber(priced.number(QStringLiteral("MedRoomBoard")), QStringLiteral("########0.00"))));
            withSecond += one.text(QStringLiteral("PackageIDSecondary")).trimmed() != u"1";
        } else {
            const auto package = computation::packageShare(db(), one.text(QStringLiteral("PackageID")));
            ASSERT_TRUE(package.has_value());
            share = package->hospital;
            ++newPackages;
        }
        buildChargesByCategory(db(), key, QStringLiteral("DEMOTEST"),
                               rules.actualChargesKind == 2 ? ChargesBill::Visit : ChargesBill::Admission);
        ASSERT_TRUE(claim.Computation.LoadActualCharges(key, QStringLiteral("DEMOTEST")));
        const Currency actual[] = {claim.Computation.ActualRoomBoard, claim.Computation.ActualDrugs,
                                   claim.Computation.ActualOthers, claim.Computation.ActualOR};
        const int rows = static_cast<int>(rules.chargeRows.size());
        computation::CellGrid grid(rows + 2, rules.computeCols);
        std::vector<int> splitRows;
        for (int r = 1; r <= rows; ++r) {
            grid.setText(r, 1, fmt::formatAmount(actual[rules.categories[static_cast<size_t>(r - 1)] - 1],
                                                 QStringLiteral("########0.00")));
            grid.setText(r, 2, QStringLiteral("0.00"));
            splitRows.push_back(r);
        }
        computation::proportionalSplit(grid, splitRows, share);
        // The window's Medicare column by category; a category it has no
        // row for holds nothing.
        QStringList windowSplit = {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                   QStringLiteral("0.00")};
        for (int r = 1; r <= rows; ++r)
            windowSplit[rules.categories[static_cast<size_t>(r - 1)] - 1] = grid.text(r, 2);
        const auto stored = [&one](std::initializer_list<const char *> columns) {
            QStringList out;
            for (const char *c : columns)
                out << fmt::formatAmount(one.money(QLatin1String(c)), QStringLiteral("########0.00"));
            return out;
        };
        EXPECT_EQ(stored({"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"}), windowSplit) << "the computation";
        if (one.flag(QStringLiteral("isForm2Charges"))) {
            EXPECT_EQ(stored({"FormRoomBoard", "FormDrug", "FormOthers", "FormOR"}), windowSplit) << "the claim form";
        }
        ++split;
    }
    EXPECT_GT(split, 50);
    EXPECT_GE(withSecond, 1) << "a second case rate among them";
    EXPECT_GE(newPackages, 1) << "a New schedule package among them";
}

// Each computation of a case-rate window stores the cataract answer its
// window gives the first case rate (under the New schedule, the package) by
// its place in the list the window loads, so that choosing it again changes
// nothing; and the entry at the cataract's place of each list is a
// cataract's.
TEST_P(DemoRulesTest, EachCataractFlagIsItsWindows)
{
    const QDateTime newSchedule = setting("FormsImplementationDate");
    const QDateTime caseRates = setting("ACRFormsImplementationDate");
    using computation::ComputationWindow;
    std::map<ComputationWindow, QStringList> lists;
    for (const ComputationWindow which : {ComputationWindow::InPatientACR, ComputationWindow::OutPatientACR,
                                          ComputationWindow::InPatientNew, ComputationWindow::OutPatientNew}) {
        const computation::WindowRules &rules = computation::rulesOf(which);
        QStringList &ids = lists[which];
        QStringList names;
        for (const computation::PackageEntry &e : rules.packages.newSchedule
                                                      ? computation::packageList(db(), rules.packages.listsCaseRates)
                                                      : computation::caseRateList(db(), 0)) {
            ids << e.packageId;
            names << e.package;
        }
        ASSERT_GT(names.size(), cd::caseRates::kCataractPosition) << rules.window.toStdString();
        EXPECT_TRUE(names[cd::caseRates::kCataractPosition].contains(QStringLiteral("CATARACT")))
            << rules.window.toStdString() << ": " << names[cd::caseRates::kCataractPosition].toStdString();
    }
    const db::Recordset rs = db().query(QStringLiteral(
        "SELECT a.IDNum, a.PackageID, a.isCataract, COALESCE(s.AdmDate, o.AdmDate) AS AdmDate FROM Medicare.tbMedActual a "
        "LEFT JOIN Patient_Data.tbPatient s ON s.IDNum = a.IDNum LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = a.IDNum "
        "WHERE s.IDNum IS NOT NULL OR o.IDNum IS NOT NULL ORDER BY a.IDNum"));
    std::map<bool, int> flags, caseRateFlags;
    for (const db::Row &row : rs.rows()) {
        const db::Recordset one(rs.columns(), {row});
        const QString key = one.text(QStringLiteral("IDNum")).trimmed();
        const QDateTime admitted = one.dateTime(QStringLiteral("AdmDate"));
        if (admitted < newSchedule)
            continue; // the old schedule's window asks the clerk
        SCOPED_TRACE(key.toStdString());
        const bool visit = key.endsWith(u'B');
        const bool acr = admitted >= caseRates;
        computation::ComboText first;
        first.list = lists[acr ? (visit ? ComputationWindow::OutPatientACR : ComputationWindow::InPatientACR)
                               : (visit ? ComputationWindow::OutPatientNew : ComputationWindow::InPatientNew)];
        first.setText(one.text(QStringLiteral("PackageID")));
        const bool cataract = cd::caseRates::cataractAt(first.position);
        EXPECT_EQ(one.flag(QStringLiteral("isCataract")), cataract) << "case rate " << first.text.toStdString();
        ++flags[cataract];
        if (acr)
            ++caseRateFlags[cataract];
    }
    EXPECT_GT(flags[false], 100);
    EXPECT_GE(caseRateFlags[true], 1) << "a cataract case rate among them";
    EXPECT_GE(flags[true] - caseRateFlags[true], 1) << "a New schedule cataract package among them";
}

// A claim refunded gave back what the payment list showed it had to: its
// payments beyond the claim, which leaves the list's refund at 0.00.
TEST_P(DemoRulesTest, EachRefundIsWhatThePaymentListShowed)
{
    const QStringList refunded =
        keys(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE isRefunded = ? ORDER BY IDNum"), {true});
    ASSERT_GE(refunded.size(), 1);
    for (const QString &key : refunded) {
        SCOPED_TRACE(key.toStdString());
        const Currency claim = followup::listHospitalClaim(db(), key);
        const Currency paid = Currency::fromDouble(modTemp::GetPaymentTotal(db(), key));
        const std::optional<followup::Refund> refund = followup::storedRefund(db(), key);
        ASSERT_TRUE(refund.has_value());
        const followup::PaidView before = followup::paidView(claim, paid, true, Currency());
        EXPECT_EQ(before.status, followup::PaidStatus::Over);
        EXPECT_EQ(before.balance, followup::amountLabel(-refund->total)) << "the refund the list showed";
        EXPECT_EQ(followup::paidView(claim, paid, true, refund->total).balance, followup::amountLabel(Currency()));
        EXPECT_FALSE(followup::refundBeyondPaid(refund->total, paid));
    }
}

// Over the whole history of the default demo, in memory (the records hold
// what it holds): each claim refunded gave back what the payment list
// showed it had to, against the hospital claim its bill carries; among them
// claims the insurer paid under their claim first, then more.
TEST(DemoHistory, EachRefundOfTheDefaultDemoIsWhatThePaymentListShowed)
{
    const demo::Hospital h = demo::simulate(demo::DemoOptions());
    int refunds = 0, underPaidFirst = 0;
    for (const demo::Confinement &c : h.confinements) {
        if (!c.refundedOn.isValid())
            continue;
        SCOPED_TRACE(c.idNum.toStdString());
        ASSERT_FALSE(c.payments.empty());
        demo::Centavos paid = 0;
        for (const demo::Payment &p : c.payments)
            paid += p.total();
        const Currency claim = Currency::fromRaw(demo::hospitalClaimOf(c).value_or(0) * 100);
        const followup::PaidView shown = followup::paidView(claim, Currency::fromRaw(paid * 100), true, Currency());
        EXPECT_EQ(shown.status, followup::PaidStatus::Over);
        EXPECT_EQ(shown.balance, followup::amountLabel(-Currency::fromRaw(c.refunded * 100))) << "the refund";
        ++refunds;
        underPaidFirst += c.payments.front().total() < c.insurerHospital();
    }
    EXPECT_GE(refunds, 10);
    EXPECT_GE(underPaidFirst, 1);
}

// The claim form's case is its computation's, as the entry windows load a
// new claim's.
TEST_P(DemoRulesTest, EachClaimFormsCaseIsItsComputations)
{
    EXPECT_GT(keys(QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p JOIN Medicare.tbMedActual a "
                                  "ON a.IDNum = p.IDNum")).size(),
              100);
    EXPECT_EQ(keys(QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p JOIN Medicare.tbMedActual a "
                                  "ON a.IDNum = p.IDNum WHERE COALESCE(p.CaseType, '') <> COALESCE(a.CaseType, '')")),
              QStringList());
}

// On a New or All Case Rates claim form every doctor of the computation
// has the slot the entry window places him in for a new claim, with his
// code and fees.
TEST_P(DemoRulesTest, EachComputationDoctorHasHisClaimFormSlot)
{
    const QDateTime newSchedule = setting("FormsImplementationDate");
    const QDateTime caseRates = setting("ACRFormsImplementationDate");
    const QStringList entered = keys(QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p WHERE p.AdmDate >= ? "
                                                    "AND p.IDNum NOT LIKE '%D' ORDER BY p.IDNum"),
                                     {newSchedule});
    ASSERT_GT(entered.size(), 100);
    int doctors = 0, beyondTheFirst = 0;
    for (const QString &key : entered) {
        SCOPED_TRACE(key.toStdString());
        const QDateTime admitted =
            db().scalar(QStringLiteral("SELECT AdmDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key}).toDateTime();
        const entry::EntryRules &rules =
            entry::entryRules(admitted >= caseRates ? entry::EntryWindow::AllCaseRates : entry::EntryWindow::NewSchedule);
        entry::DoctorPlacement placement(key.endsWith(u'B') ? rules.visitPlacement : rules.admissionPlacement, rules);
        db::Recordset listed = db().call(QStringLiteral("Medic_ListActualDoctor"), {key});
        for (; !listed.eof(); listed.moveNext()) {
            const QString tag = listed.text(QStringLiteral("DocType"));
            const QString doctor = listed.text(QStringLiteral("DoctorID")).trimmed();
            const int row = placement.next(tag);
            ASSERT_GT(row, 0) << tag.toStdString() << " has no row on the form";
            placement.take(row);
            // The New and All Case Rates forms keep each row of their
            // doctors grid in the slot of the same number.
            const db::Recordset slot = db().query(
                QStringLiteral("SELECT DocCode, ActualPF, MedicarePF, PatientPF FROM Medicare.tbMedClaimDoctor "
                               "WHERE IDNum = ? AND GridRow = ?"),
                {key, row});
            ASSERT_FALSE(slot.isEmpty()) << tag.toStdString() << " in slot " << row;
            EXPECT_EQ(slot.text(QStringLiteral("DocCode")).trimmed(), doctor) << tag.toStdString();
            const db::Recordset fees = db().query(
                QStringLiteral("SELECT actualPF, MedicarePF FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ? "
                               "AND DocType = ?"),
                {key, doctor, tag});
            ASSERT_FALSE(fees.isEmpty());
            EXPECT_EQ(slot.money(QStringLiteral("ActualPF")), fees.money(QStringLiteral("actualPF")));
            EXPECT_EQ(slot.money(QStringLiteral("MedicarePF")), fees.money(QStringLiteral("MedicarePF")));
            EXPECT_EQ(slot.money(QStringLiteral("PatientPF")),
                      fees.money(QStringLiteral("actualPF")) - fees.money(QStringLiteral("MedicarePF")));
            ++doctors;
            beyondTheFirst += tag.size() > 1;
        }
    }
    EXPECT_GT(doctors, 100);
    EXPECT_GE(beyondTheFirst, 3) << "second doctors of a role among them";
}

// Each doctor's payment holds the figures the doctors' payments window
// works out from it and stores, each to the centavo: the VAT it holds, the
// taxable fee, the doctor's rate, the tax withheld and the net.
TEST_P(DemoRulesTest, EachDoctorsPaymentHoldsTheFiguresItsWindowStores)
{
    db::Recordset rs = db().query(QStringLiteral(
        "SELECT IDNum, DocCode, doccount, Payment, VAT, TaxablePF, taxrate, WTax, Net FROM Medicare.tbMedDoctors "
        "WHERE Payment IS NOT NULL ORDER BY IDNum, DocCode, doccount"));
    int payments = 0, withVat = 0;
    const auto shown = [](Currency c) { return fmt::numberText(c).toStdString(); };
    for (; !rs.eof(); rs.moveNext()) {
        const QString doctor = rs.text(QStringLiteral("DocCode")).trimmed();
        SCOPED_TRACE((rs.text(QStringLiteral("IDNum")).trimmed() + u' ' + doctor).toStdString());
        coding::PaymentCells cells;
        cells[coding::colDoctorID] = doctor;
        cells[coding::colPayment] = fmt::numberText(rs.money(QStringLiteral("Payment")));
        const qint64 vat = coding::doctorVat(db(), doctor);
        coding::computeFromPayment(cells, vat, coding::doctorTaxWithheld(db(), doctor));
        const coding::DoctorPayment stored = coding::doctorPayment(cells);
        EXPECT_EQ(shown(rs.money(QStringLiteral("Payment"))), shown(Currency::fromDouble(stored.payment)));
        EXPECT_EQ(shown(rs.money(QStringLiteral("VAT"))), shown(Currency::fromDouble(stored.vat)));
        EXPECT_EQ(shown(rs.money(QStringLiteral("TaxablePF"))), shown(Currency::fromDouble(stored.taxablePF)));
        EXPECT_EQ(rs.integer(QStringLiteral("taxrate")), stored.taxRate);
        EXPECT_EQ(shown(rs.money(QStringLiteral("WTax"))), shown(Currency::fromDouble(stored.wTax)));
        EXPECT_EQ(shown(rs.money(QStringLiteral("Net"))), shown(Currency::fromDouble(stored.net)));
        ++payments;
        withVat += vat != 0;
    }
    EXPECT_GT(payments, 100);
    EXPECT_GE(withVat, 10) << "doctors registered for VAT among them";
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoRulesTest);
