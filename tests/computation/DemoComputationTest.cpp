// The computation windows on the demo hospital's claims, on both engines: a
// computed admission of the New schedule and one of the old schedule, an
// amount typed into every charge row, saved and opened again, show what
// was typed, and every stored row adds up to its charge. Each window of
// the older schedules saves, as the demo stands, a claim of its period not
// computed yet and one computed and awaiting its entry; a computation
// done again after Recompute is saved again.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "computation/CaseRateComputation.h"
#include "computation/ComputeGrid.h"
#include "demo/DemoHospital.h"
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/Clerk.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;

namespace {

class DemoComputation : public DemoProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startOnDemo();
    }
    void TearDown() override
    {
        ui_.verify();
        ProgramTest::TearDown();
    }
    // The first computed admission of the period whose bill charges every
    // category, its account opened for an adjustment.
    QString computedAdmission(const QDateTime &from, const QDateTime &until)
    {
        QString charged;
        for (int category = 1; category <= 4; ++category)
            charged += QStringLiteral(" AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill b JOIN Build_File.tbcoRevenueCode r "
                                      "ON r.RevenueID = b.RevenueID WHERE b.IDNum = s.IDNum AND r.PHICCategory = '%1')")
                           .arg(category);
        const QString key =
            db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.tbPatient s JOIN Medicare.tbMedActual a "
                                       "ON a.IDNum = s.IDNum WHERE s.AdmDate >= ? AND s.AdmDate < ? AND a.isPTB = 'Y'") +
                             charged,
                         {from, until})
                .toString();
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = ?"), {key});
        return key;
    }
    std::unique_ptr<CaseRateComputation> open(const QString &key, ComputationWindow which)
    {
        auto w = std::make_unique<CaseRateComputation>(globals().db(), which);
        w->IdNum = key;
        w->Form_Load();
        return w;
    }
    static num::Currency amount(const QString &text) { return num::Currency::fromDouble(fmt::leadingNumber(text)); }

    // Half of each charge row typed as the insurer's share and the grid
    // left, saved, and opened again.
    void typeSaveAndReopen(const QString &key, ComputationWindow which)
    {
        auto w = open(key, which);
        ASSERT_FALSE(w->closeRequested);
        const int rows = static_cast<int>(w->rules().chargeRows.size());
        std::vector<num::Currency> typed;
        for (int r = 1; r <= rows; ++r) {
            const double half = std::floor(fmt::leadingNumber(w->geCompute.text(r, computation::kActualCol)) / 2);
            ASSERT_GT(half, 0) << "row " << r << " is charged";
            w->geCompute.row = r;
            w->geCompute.col = computation::kMedicareCol;
            w->geCompute.setText(r, computation::kMedicareCol, QString::number(half));
            w->geCompute_CellChanged();
            EXPECT_EQ(w->geCompute.text(r, computation::kMedicareCol),
                      fmt::formatNumber(half, QStringLiteral("###,###,##0.00")));
            typed.push_back(num::Currency::fromDouble(half));
        }
        w->geCompute_Validate();
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());

        const std::map<int, StoredRow> stored = storedRows(db(), key);
        ASSERT_EQ(stored.size(), 4u);
        for (const auto &[category, row] : stored) {
            EXPECT_EQ(row.share, typed[static_cast<size_t>(category - 1)]) << "category " << category;
            EXPECT_EQ(row.share + row.patient, row.charge) << "category " << category << " adds up";
        }

        auto again = open(key, which);
        for (int r = 1; r <= rows; ++r) {
            EXPECT_EQ(amount(again->geCompute.text(r, computation::kMedicareCol)), typed[static_cast<size_t>(r - 1)])
                << "opened again, row " << r;
            EXPECT_EQ(amount(again->geCompute.text(r, computation::kMedicareCol)) +
                          amount(again->geCompute.text(r, computation::kPatientCol)),
                      amount(again->geCompute.text(r, computation::kActualCol)))
                << "opened again, row " << r;
        }
    }

    // A claim of the period whose account is still open (not endorsed),
    // discharged, with its Claim Form 1, computed already or not.
    QString openClaim(const char *stays, const QDateTime &from, const QDateTime &until, bool computed)
    {
        return db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.%1 s WHERE s.AdmDate >= ? AND "
                                          "s.AdmDate < ? AND s.DcrDate IS NOT NULL AND s.Invoicenumber IS NULL AND "
                                          "EXISTS (SELECT 1 FROM Medicare.tbMedForm1 f WHERE f.IDNum = s.IDNum) AND %2 "
                                          "EXISTS (SELECT 1 FROM Medicare.tbMedActual a WHERE a.IDNum = s.IDNum)")
                               .arg(QLatin1String(stays), computed ? QString() : QStringLiteral("NOT")),
                           {from, until})
            .toString();
    }

    // Saved as the window computed it, through its Save button: the stored
    // rows are the grid's, and each adds up to its charge.
    void saveAsComputed(CaseRateComputation &w, const QString &key)
    {
        ASSERT_TRUE(w.enabled(QStringLiteral("cmdSave"))) << "the window opens savable";
        const int rows = static_cast<int>(w.rules().chargeRows.size());
        std::map<int, num::Currency> shown;
        for (int r = 1; r <= rows; ++r)
            shown[w.rules().categories[static_cast<size_t>(r - 1)]] =
                amount(w.geCompute.text(r, computation::kMedicareCol));
        w.cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w.SavedEntry()) << "saved, not refused";
        const std::map<int, StoredRow> stored = storedRows(db(), key);
        ASSERT_EQ(stored.size(), 4u);
        for (const auto &[category, row] : stored) {
            EXPECT_EQ(row.share, shown.count(category) ? shown[category] : num::Currency()) << "category " << category;
            EXPECT_EQ(row.share + row.patient, row.charge) << "category " << category << " adds up";
        }
    }

    // What a window shows is what its save stores: every charge row's share
    // between 0 and its charge, its Patient cell the rest (never negative),
    // and the TOTAL row the sums of the rows.
    static void expectSound(const CaseRateComputation &w, const char *when)
    {
        SCOPED_TRACE(when);
        num::Currency medicare, patient;
        for (int r = 1; r <= static_cast<int>(w.rules().chargeRows.size()); ++r) {
            const num::Currency charge = amount(w.geCompute.text(r, computation::kActualCol));
            const num::Currency share = amount(w.geCompute.text(r, computation::kMedicareCol));
            const num::Currency rest = amount(w.geCompute.text(r, computation::kPatientCol));
            EXPECT_GE(share, num::Currency()) << "row " << r;
            EXPECT_LE(share, charge) << "row " << r << ": no share above its charge";
            EXPECT_GE(rest, num::Currency()) << "row " << r << ": no negative Patient cell";
            EXPECT_EQ(share + rest, charge) << "row " << r << " adds up";
            medicare += share;
            patient += rest;
        }
        EXPECT_EQ(amount(w.geCompute.text(w.rules().totalRow, computation::kMedicareCol)), medicare) << "TOTAL";
        EXPECT_EQ(amount(w.geCompute.text(w.rules().totalRow, computation::kPatientCol)), patient) << "TOTAL";
    }
    // A claim of the period whose categories are charged (the O.R. too where
    // the period has such a claim), computed already or not, its account
    // opened for an adjustment.
    QString chargedClaim(const char *stays, const std::vector<int> &categories, const QDateTime &from,
                         const QDateTime &until, bool computed)
    {
        const QString bill = QLatin1String(stays) == QLatin1String("tbPatient") ? QStringLiteral("Billing.tbBillDailyBill")
                                                                                : QStringLiteral("Billing.tbBillOPDailyOut");
        QString key;
        for (const bool withOR : {true, false}) {
            QString charged;
            for (int category : categories)
                if (withOR || category != 4)
                    charged += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 b JOIN Build_File.tbcoRevenueCode r ON "
                                              "r.RevenueID = b.RevenueID WHERE b.IDNum = s.IDNum AND r.PHICCategory = '%2' "
                                              "AND b.Amount > 0)")
                                   .arg(bill)
                                   .arg(category);
            key = db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.%1 s WHERE s.AdmDate >= ? AND "
                                             "s.AdmDate < ? AND %2 EXISTS (SELECT 1 FROM Medicare.tbMedActual a WHERE "
                                             "a.IDNum = s.IDNum)")
                                      .arg(QLatin1String(stays), computed ? QString() : QStringLiteral("NOT")) +
                                  charged,
                              {from, until})
                      .toString();
            if (!key.isEmpty())
                break;
        }
        db().execute(QStringLiteral("UPDATE Patient_Data.%1 SET isAdjust = 1 WHERE IDNum = ?").arg(QLatin1String(stays)), {key});
        return key;
    }
    // The clerk's review of the claim on file, or none: its drugs not
    // compensable at all, every other item at half its charge.
    void review(const QString &key, const char *stays, bool onFile)
    {
        const QString user = globals().gUser->employeecode;
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ?"), {key, user});
        if (!onFile)
            return;
        const QString bill = QLatin1String(stays) == QLatin1String("tbPatient") ? QStringLiteral("Billing.tbBillDailyBill")
                                                                                : QStringLiteral("Billing.tbBillOPDailyOut");
        for (const bool drugs : {true, false})
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, amount, "
                                        "AmountAllowed, isCompensable) SELECT b.IDNum, ?, b.RevenueID, b.Amount, b.Amount / 2, "
                                        "? FROM %1 b JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = b.RevenueID "
                                        "WHERE b.IDNum = ? AND %2 r.PHICCategory = '2'")
                             .arg(bill, drugs ? QString() : QStringLiteral("NOT")),
                         {user, drugs, key});
    }

    // A clerk's review of the claim on file: every item compensable, at
    // `part` of its charge.
    void reviewBy(const QString &key, const QString &user, double part)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, amount, "
                                    "AmountAllowed, isCompensable) SELECT b.IDNum, ?, b.RevenueID, b.Amount, "
                                    "ROUND(b.Amount * ?, 2), 0 FROM Billing.tbBillDailyBill b JOIN Build_File.tbcoRevenueCode r "
                                    "ON r.RevenueID = b.RevenueID WHERE b.IDNum = ? AND r.PHICCategory IN ('1', '2', '3', '4')"),
                     {user, part, key});
    }
    // A clerk's compensable charges of a category, as the Actual column shows them.
    QString reviewed(const QString &key, const QString &user, int category)
    {
        return fmt::formatAmount(
            num::Currency::fromDouble(
                db().scalar(QStringLiteral("SELECT COALESCE(SUM(d.AmountAllowed), 0) FROM Medicare.Medic_DumpCompensable d "
                                           "JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = d.RevenueID "
                                           "WHERE d.IDNum = ? AND d.UserID = ? AND r.PHICCategory = ?"),
                            {key, user, QString::number(category)})
                    .toDouble()),
            QString::fromLatin1(computation::kActualFiguresMask));
    }

    ScriptedUi ui_;
};

} // namespace

TEST_P(DemoComputation, ANewScheduleClaimKeepsWhatWasTyped)
{
    const QString key = computedAdmission(QDateTime(QDate(2009, 4, 5), QTime(0, 0)),
                                          globals().settings.ACRFormsImplementationDate);
    ASSERT_FALSE(key.isEmpty());
    typeSaveAndReopen(key, ComputationWindow::InPatientNew);
}

TEST_P(DemoComputation, AnOldScheduleClaimKeepsWhatWasTyped)
{
    const QString key = computedAdmission(QDateTime(QDate(1990, 1, 1), QTime(0, 0)), QDateTime(QDate(2009, 4, 5), QTime(0, 0)));
    ASSERT_FALSE(key.isEmpty());
    typeSaveAndReopen(key, ComputationWindow::InPatientOld);
}

// Each window of the older schedules on the claims of its period that its
// clerk works: one not computed yet and one computed and awaiting its
// entry, their accounts open, computed and saved as the demo stands.
TEST_P(DemoComputation, EveryOlderScheduleWindowSavesAClaimOfItsPeriod)
{
    const QDateTime records(QDate(1990, 1, 1), QTime(0, 0));
    const QDateTime newSchedule = globals().settings.FormsImplementationDate;
    const QDateTime caseRates = globals().settings.ACRFormsImplementationDate;
    const struct {
        ComputationWindow which;
        const char *stays;
        QDateTime from, until;
    } windows[] = {{ComputationWindow::InPatientOld, "tbPatient", records, newSchedule},
                   {ComputationWindow::OutPatientOld, "tbOutPatient", records, newSchedule},
                   {ComputationWindow::InPatientNew, "tbPatient", newSchedule, caseRates},
                   {ComputationWindow::OutPatientNew, "tbOutPatient", newSchedule, caseRates}};
    for (const auto &window : windows) {
        for (const bool computed : {true, false}) {
            const QString key = openClaim(window.stays, window.from, window.until, computed);
            SCOPED_TRACE(key.toStdString());
            ASSERT_FALSE(key.isEmpty()) << window.stays << (computed ? " computed" : " not computed");
            saveAsComputed(*open(key, window.which), key);
        }
    }
    // An endorsed account of the period is still refused.
    const QString endorsed =
        db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.tbPatient s JOIN Medicare.tbMedActual a ON "
                                   "a.IDNum = s.IDNum WHERE s.AdmDate >= ? AND s.AdmDate < ? AND s.isAdjust = 0 "
                                   "AND s.Invoicenumber IS NOT NULL"),
                    {newSchedule, caseRates})
            .toString();
    ASSERT_FALSE(endorsed.isEmpty());
    auto w = open(endorsed, ComputationWindow::InPatientNew);
    ui_.expectMessage(QStringLiteral("already been endorsed")).withTitle(QStringLiteral("MESSAGE"));
    w->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(w->SavedEntry());
}

// Recompute in the New schedule's windows, by the supervisor, whose right
// it is: the review is done again on the server and the window closes;
// opened again, the claim is computed and saved again, with the review on
// or off.
TEST_P(DemoComputation, ARecomputedClaimIsSavedAgain)
{
    globals().gUser->employeecode = QStringLiteral("0801");
    const QDateTime newSchedule = globals().settings.FormsImplementationDate;
    const QDateTime caseRates = globals().settings.ACRFormsImplementationDate;
    for (const bool review : {false, true}) {
        globals().settings.isAllowSlashing = review;
        for (const auto &[which, stays] : {std::pair{ComputationWindow::OutPatientNew, "tbOutPatient"},
                                           std::pair{ComputationWindow::InPatientNew, "tbPatient"}}) {
            const QString key = openClaim(stays, newSchedule, caseRates, true);
            SCOPED_TRACE(key.toStdString() + (review ? " reviewed" : ""));
            ASSERT_FALSE(key.isEmpty());
            auto w = open(key, which);
            ASSERT_TRUE(w->enabled(QStringLiteral("cmdRecompute")));
            ui_.expectMessage(QStringLiteral("Patient Recompute Slashing Successfully Done..!"));
            w->cmdRecompute_Click();
            ui_.verify();
            EXPECT_TRUE(w->closeRequested);
            if (review) {
                EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE "
                                                     "IDNum = ? AND UserID = '0801'"),
                                      {key})
                              .toInt(),
                          0)
                    << "the review done again is the supervisor's";
            }
            saveAsComputed(*open(key, which), key);
        }
    }
}

// Every computation window of every schedule, on a claim of its period whose
// categories are charged, not computed yet and computed, with the
// clerk's review on file (a category left with nothing compensable) and
// without: no share it proposes is above its row's charge or below 0, no
// Patient cell is negative, the TOTAL row adds the rows, and its save takes
// the proposal unchanged, every stored row adding up to its charge. An All
// Case Rates claim without a case rate, in-patient or out-patient, has no
// insurer share at all.
TEST_P(DemoComputation, EveryWindowProposesWhatItsSaveAccepts)
{
    const QDateTime records(QDate(1990, 1, 1), QTime(0, 0));
    const QDateTime newSchedule = globals().settings.FormsImplementationDate;
    const QDateTime caseRates = globals().settings.ACRFormsImplementationDate;
    const QDateTime later = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
    const std::vector<int> inPatient{1, 2, 3, 4}, outPatient{2, 3, 4};
    const struct {
        ComputationWindow which;
        const char *stays;
        const std::vector<int> &categories;
        QDateTime from, until;
    } windows[] = {{ComputationWindow::InPatientOld, "tbPatient", inPatient, records, newSchedule},
                   {ComputationWindow::OutPatientOld, "tbOutPatient", outPatient, records, newSchedule},
                   {ComputationWindow::InPatientNew, "tbPatient", inPatient, newSchedule, caseRates},
                   {ComputationWindow::OutPatientNew, "tbOutPatient", outPatient, newSchedule, caseRates},
                   {ComputationWindow::InPatientACR, "tbPatient", inPatient, caseRates, later},
                   {ComputationWindow::OutPatientACR, "tbOutPatient", outPatient, caseRates, later}};
    for (const auto &window : windows) {
        for (const bool computed : {false, true}) {
            for (const bool reviewed : {false, true}) {
                const QString key = chargedClaim(window.stays, window.categories, window.from, window.until, computed);
                SCOPED_TRACE(key.toStdString() + (computed ? " computed" : " not computed") +
                             (reviewed ? ", reviewed" : ""));
                ASSERT_FALSE(key.isEmpty()) << window.stays;
                review(key, window.stays, reviewed);
                auto w = open(key, window.which);
                ASSERT_FALSE(w->closeRequested);
                expectSound(*w, "as opened");
                // A window that holds Save until the review has it done: the
                // review's amounts come back into the grid.
                if (!w->enabled(QStringLiteral("cmdSave"))) {
                    RecordingNavigator nav;
                    // Its late submission settled already: the return asks nothing.
                    w->blnComputationInBilling = true;
                    w->cmdSlashing_Click();
                    ui_.verify();
                    expectSound(*w, "after the review");
                }
                if (!computed && (window.which == ComputationWindow::InPatientACR ||
                                  window.which == ComputationWindow::OutPatientACR)) {
                    for (int r = 1; r <= static_cast<int>(w->rules().chargeRows.size()); ++r)
                        EXPECT_EQ(amount(w->geCompute.text(r, computation::kMedicareCol)), num::Currency())
                            << "row " << r << ": no case rate, no share";
                }
                saveAsComputed(*w, key);
            }
        }
    }
}

// An All Case Rates admission that two clerks reviewed, computed with a
// case rate and saved by one of them: opened again by either, its Actual
// column shows the compensable charges of the saved computation's review,
// every row and the TOTAL in the column's format; no share among them.
TEST_P(DemoComputation, AReopenedComputationShowsTheChargesOfItsReview)
{
    const QString key = chargedClaim("tbPatient", {1, 2, 3}, globals().settings.ACRFormsImplementationDate,
                                     QDateTime(QDate(2100, 1, 1), QTime(0, 0)), false);
    ASSERT_FALSE(key.isEmpty());
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?"), {key});
    reviewBy(key, QStringLiteral("0803"), 1);
    reviewBy(key, QStringLiteral("0805"), 0.5);
    globals().gUser->employeecode = QStringLiteral("0803");
    {
        auto w = open(key, ComputationWindow::InPatientACR);
        ASSERT_FALSE(w->closeRequested);
        const QString package = w->rows[0].packageId.list.value(1);
        ASSERT_FALSE(package.isEmpty());
        w->rows[0].caption = w->rows[0].package.list.value(1);
        w->ComputePackage(0, QString::number(package.toInt() - 1));
        saveAsComputed(*w, key);
    }
    for (const char *clerk : {"0803", "0805"}) {
        SCOPED_TRACE(clerk);
        globals().gUser->employeecode = QString::fromLatin1(clerk);
        auto w = open(key, ComputationWindow::InPatientACR);
        num::Currency total;
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(w->geCompute.text(r, computation::kActualFiguresCol), reviewed(key, QStringLiteral("0803"), r))
                << "row " << r;
            total += amount(w->geCompute.text(r, computation::kActualFiguresCol));
        }
        EXPECT_EQ(w->geCompute.text(5, computation::kActualFiguresCol),
                  fmt::formatAmount(total, QString::fromLatin1(computation::kActualFiguresMask)));
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoComputation);
