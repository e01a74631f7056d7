// What every computation window saves of its grid: the insurer's shares
// as the clerk typed them (shown with the amounts' mask once he leaves a
// cell), capped only by an actual charge on file, each stored row adding
// up to its charge and shown again as it was stored; a share the grid
// cannot store refused, naming its row; an empty amount cell stored as
// 0.00; the relative value's code stored without the label's blank; the
// history row of completed saves only, which the main window's Computed
// list reads; a window left open refused over another workstation's save.
#include "computation/ComputeGrid.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/computation/NewScheduleFixtures.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;

namespace {

struct Column {
    ComputationWindow which;
    const char *name;
    const char *key;
};

// Every computation window, with a claim of its kind.
const Column kColumns[] = {
    {ComputationWindow::InPatientACR, "All Case Rates, in-patient", "1001"},
    {ComputationWindow::OutPatientACR, "All Case Rates, out-patient", "5001B"},
    {ComputationWindow::InPatientNew, "New schedule, in-patient", "1001"},
    {ComputationWindow::OutPatientNew, "New schedule, out-patient", "5001B"},
    {ComputationWindow::InPatientOld, "old schedule, in-patient", "0801"},
    {ComputationWindow::OutPatientOld, "old schedule, out-patient", "0701B"},
};

class GridSave : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        newSchedulePackages(db());
        stay("0801", "H1", "2008-06-02 08:00", "2008-06-05 10:00");
        bill("0801", {700, 1500, 450, 1000});
        visitStay("0701B", "H1", "2008-06-02 09:00", "2008-06-02 11:00");
        visitBill("0701B", {1500, 450, 1000});
        // The ceilings of both schedules, below the charges.
        for (const char *category : {"A", "B", "C", "D"})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, "
                                        "ORFee) VALUES ('1', ?, 100, 400, 200, 300)"),
                         {QString::fromLatin1(category)});
        for (const char *category : {"O", "I", "C", "D"})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, "
                                        "Drugs, Others) VALUES (?, '1', ?, 300, 400, 200)"),
                         {QDateTime(QDate(2023, 1, 1), QTime(0, 0)), QString::fromLatin1(category)});
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                    "('D1', 'Reyes', 'Ben'), ('D3', 'Lim', 'Dan')"));
        doctorComponents();
        // The hospital has the grid work out each Patient cell.
        globals().settings.isAllowPatientAutomaticCompute = true;
        globals().settings.isAllowDirectAutomaticCompute = true;
    }
    static bool oldSchedule(ComputationWindow which)
    {
        return which == ComputationWindow::InPatientOld || which == ComputationWindow::OutPatientOld;
    }
    static bool allCaseRates(ComputationWindow which)
    {
        return which == ComputationWindow::InPatientACR || which == ComputationWindow::OutPatientACR;
    }
    // The window opened on its claim under case A; in the All Case Rates
    // windows a case rate chosen whose share is above the charges, so that
    // no row is topped up to it.
    std::unique_ptr<CaseRateComputation> opened(const Column &c)
    {
        auto w = open(c.key, c.which);
        w->selectCaseType(computation::CaseTypeOption::A);
        if (allCaseRates(c.which))
            w->ComputePackage(0, QStringLiteral("15")); // package 16, 15,600.00
        w->setCheck(w->chkLate, false);
        return w;
    }
    // What the clerk does: the cell made current, the text typed, the cell left.
    static void type(CaseRateComputation &w, int row, int col, const QString &text)
    {
        w.geCompute.row = row;
        w.geCompute.col = col;
        w.geCompute.setText(row, col, text);
        w.geCompute_CellChanged();
    }
    static int chargeRows(const CaseRateComputation &w) { return static_cast<int>(w.rules().chargeRows.size()); }

    static std::map<int, StoredRow> stored(const QString &key) { return storedRows(globals().db(), key); }
    // The claim as never computed, for the next window to compute.
    void forget(const char *key)
    {
        for (const char *table : {"tbMedActual", "tbMedActual_Package", "tbMedClaim", "tbMedComputedLog", "tbMedSOA",
                                  "tbMedLateSubmission"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = ?").arg(QLatin1String(table)),
                         {QString::fromLatin1(key)});
    }
    qint64 history(const char *key)
    {
        return count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog WHERE IDNum = ?"),
                     {QString::fromLatin1(key)});
    }
    static num::Currency amount(const QString &text) { return num::Currency::fromDouble(fmt::leadingNumber(text)); }
};

} // namespace

// The clerk types an insurer share into every charge row of every window
// and leaves the grid (with no review's amounts on file), then saves: each
// cell shows its mask, keeps what was typed, the stored row holds it and
// adds up to its charge, and the window opened again shows it.
TEST_P(GridSave, WhatTheClerkTypedIsStoredAndShownAgain)
{
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        const QString key = QString::fromLatin1(c.key);
        auto w = opened(c);
        // No review on file: the Actual column holds no amounts.
        for (int r = 1; r <= chargeRows(*w); ++r)
            w->geCompute.setText(r, computation::kActualFiguresCol, QString());
        std::map<int, num::Currency> typed;
        for (int r = 1; r <= chargeRows(*w); ++r) {
            // Half the row's charge, typed as a whole number.
            const double half = std::floor(fmt::leadingNumber(w->geCompute.text(r, computation::kActualCol)) / 2);
            type(*w, r, computation::kMedicareCol, QString::number(half));
            EXPECT_EQ(w->geCompute.text(r, computation::kMedicareCol),
                      fmt::formatNumber(half, QStringLiteral("###,###,##0.00")))
                << "row " << r << ": the mask once the cell is left";
            typed[w->rules().categories[static_cast<size_t>(r - 1)]] = num::Currency::fromDouble(half);
        }
        w->geCompute_Validate();
        for (int r = 1; r <= chargeRows(*w); ++r)
            EXPECT_EQ(amount(w->geCompute.text(r, computation::kMedicareCol)),
                      typed[w->rules().categories[static_cast<size_t>(r - 1)]])
                << "row " << r << ": no cap without an actual charge on file";
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());

        const std::map<int, StoredRow> rows = stored(key);
        ASSERT_EQ(rows.size(), 4u);
        for (const auto &[category, row] : rows) {
            EXPECT_EQ(row.share + row.patient, row.charge) << "category " << category << " adds up";
            EXPECT_EQ(row.share, typed.count(category) ? typed[category] : num::Currency()) << "category " << category;
        }

        auto again = open(c.key, c.which);
        for (int r = 1; r <= chargeRows(*again); ++r) {
            const int category = again->rules().categories[static_cast<size_t>(r - 1)];
            EXPECT_EQ(amount(again->geCompute.text(r, computation::kMedicareCol)), typed[category])
                << "opened again, row " << r;
            EXPECT_EQ(amount(again->geCompute.text(r, computation::kMedicareCol)) +
                          amount(again->geCompute.text(r, computation::kPatientCol)),
                      rows.at(category).charge)
                << "opened again, row " << r;
        }
    }
}

// An insurer share above its charge, or below 0, is refused before
// anything is asked or written, naming the row; a share equal to its
// charge saves.
TEST_P(GridSave, AShareTheGridCannotStoreIsRefusedNamingItsRow)
{
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        struct Case {
            int category;
            double over; // above the charge; below 0: a share of -50.00
        };
        const bool visit = QByteArray(c.key).endsWith('B');
        const Case cases[] = {{visit ? 2 : 1, 258.34}, {3, 0.01}, {4, -1}};
        for (const Case &k : cases) {
            auto w = opened(c);
            bool asked = false;
            w->approve = [&](const QString &) { return asked = true; };
            int row = 0;
            for (int r = 1; r <= chargeRows(*w); ++r)
                if (w->rules().categories[static_cast<size_t>(r - 1)] == k.category)
                    row = r;
            const double charge = fmt::leadingNumber(w->geCompute.text(row, computation::kActualCol));
            const double share = k.over < 0 ? -50 : charge + k.over;
            w->geCompute.setText(row, computation::kMedicareCol, fmt::formatNumber(share, QStringLiteral("0.00")));
            const QString caption = w->rules().chargeRows[row - 1].trimmed();
            const auto shown = [](double v) { return fmt::formatNumber(v, QStringLiteral("###,###,##0.00")); };
            const QString message =
                k.over < 0 ? QStringLiteral("The Medicare share of %1 is %2. A negative share cannot be saved")
                                 .arg(caption, shown(share))
                           : QStringLiteral("The Medicare share of %1 is %2, above its charge of %3. A share above its "
                                            "charge cannot be saved")
                                 .arg(caption, shown(share), shown(charge));
            ui_.expectMessage(message)
                .withTitle(QStringLiteral("MESSAGE"))
                .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            w->cmdSave_Click();
            ui_.verify();
            EXPECT_FALSE(asked) << caption.toStdString();
            EXPECT_FALSE(w->SavedEntry()) << caption.toStdString();
            EXPECT_EQ(history(c.key), 0) << caption.toStdString();
            EXPECT_TRUE(stored(QString::fromLatin1(c.key)).empty()) << caption.toStdString();
        }
        auto w = opened(c);
        const int last = chargeRows(*w);
        w->geCompute.setText(last, computation::kMedicareCol, w->geCompute.text(last, computation::kActualCol));
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_TRUE(w->SavedEntry()) << "a share equal to its charge";
    }
}

// An empty amount cell (an O.R. row left without a ceiling) is 0.00 for the
// save, as it is for the totals.
TEST_P(GridSave, AnEmptyAmountCellIsStoredAsZero)
{
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        auto w = opened(c);
        const int orRow = chargeRows(*w);
        w->geCompute.setText(orRow, computation::kMedicareCol, QString());
        w->RecomputeGrid();
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        const StoredRow row = stored(QString::fromLatin1(c.key)).at(4);
        EXPECT_EQ(row.share, num::Currency());
        EXPECT_EQ(row.patient, row.charge);
    }
}

// A save refused (an endorsed account) leaves no history row; the save that
// completes writes one, and the main window's Computed list finds the claim
// by it, computed today, whichever window saved it.
TEST_P(GridSave, EveryCompletedSaveIsOnTheComputedList)
{
    const auto listed = [this](const Column &c, const char *recent) {
        const bool visit = QByteArray(c.key).endsWith('B');
        const db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_PatientComputedInOutList"),
                                           {QString(), QStringLiteral("1"), visit ? QStringLiteral("2") : QStringLiteral("1"),
                                            QString::fromLatin1(recent)});
        QStringList out;
        for (const db::Row &row : rs.rows())
            if (row.value(1).toString() == QLatin1String(c.key))
                out << row.value(3).toString();
        return out;
    };
    const QString today = fmt::formatDate(QDateTime(db().serverNow().date(), QTime(0, 0)), QStringLiteral("mm/dd/yyyy"));
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        const QString table = QByteArray(c.key).endsWith('B') ? QStringLiteral("Patient_Data.tbOutPatient")
                                                              : QStringLiteral("Patient_Data.tbPatient");
        db().execute(QStringLiteral("UPDATE %1 SET Invoicenumber = 'SI-1', isAdjust = 0 WHERE IDNum = ?").arg(table),
                     {QString::fromLatin1(c.key)});
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto w = opened(c);
            ui_.expectMessage(QStringLiteral("its already been endorsed"));
            w->cmdSave_Click();
            ui_.verify();
            EXPECT_FALSE(w->SavedEntry());
        }
        EXPECT_EQ(history(c.key), 0) << "refused twice, never computed";

        db().execute(QStringLiteral("UPDATE %1 SET isAdjust = 1 WHERE IDNum = ?").arg(table), {QString::fromLatin1(c.key)});
        auto w = opened(c);
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(rowTexts(globals().db(), QStringLiteral("SELECT UserID, Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = ?"),
                           {QString::fromLatin1(c.key)}),
                  QStringList{"E001|Computed!"});
        EXPECT_EQ(listed(c, "0"), QStringList{today});
        EXPECT_EQ(listed(c, "1"), QStringList{today}) << "computed today";
    }
}

// Each doctor of the grid is stored once however often the computation is
// saved, also one added without a role; the role of an added doctor is
// chosen from the role menu, and stored in place of none.
TEST_P(GridSave, EachDoctorIsStoredOnceAndAnAddedOneTakesItsRoleFromTheMenu)
{
    const auto doctors = [](const char *key) {
        return rowTexts(globals().db(),
                        QStringLiteral("SELECT DocCode, COALESCE(DocType, ''), actualPF, MedicarePF FROM Medicare.tbMedDoctors "
                                       "WHERE IDNum = ? ORDER BY DocCode"),
                        {QString::fromLatin1(key)});
    };
    // A doctor's code typed into the current row and Enter pressed.
    const auto enter = [](CaseRateComputation &w, const char *code) {
        w.geDoctor.col = 0;
        w.geDoctor.setText(w.geDoctor.row, 0, QString::fromLatin1(code));
        w.geDoctor_KeyPress(13);
    };
    const auto role = [](CaseRateComputation &w, int row, const char *item) {
        w.geDoctor.row = row;
        w.dialogs.roleMenu = [item] { return QString::fromLatin1(item); };
        w.geDoctor_MouseDown(2);
    };
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor"));
        auto w = opened(c);
        w->geDoctor.row = 1;
        enter(*w, "D1");
        w->geDoctor.setText(1, 2, QStringLiteral("3000.00"));
        w->geDoctor.setText(1, 3, QStringLiteral("1200.00"));
        role(*w, 1, "mnuPhysician");
        w->cmdAdd_Click();
        enter(*w, "D3");
        w->geDoctor.setText(2, 2, QStringLiteral("1000.00"));
        w->geDoctor.setText(2, 3, QStringLiteral("800.00"));
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        const QStringList first{"D1|P|3000|1200", "D3||1000|800"};
        EXPECT_EQ(doctors(c.key), first);

        // Opened again and saved without a change, twice; the window hands
        // the empty role cell as no text at all.
        for (int save = 0; save < 2; ++save) {
            auto again = open(c.key, c.which);
            again->setCheck(again->chkLate, false);
            again->geDoctor.setText(2, 4, QString());
            again->cmdSave_Click();
            ui_.verify();
            EXPECT_EQ(doctors(c.key), first) << "save " << save + 2;
        }

        // The added doctor's role from the menu.
        auto again = open(c.key, c.which);
        again->setCheck(again->chkLate, false);
        ASSERT_EQ(again->geDoctor.text(2, 0), QStringLiteral("D3"));
        role(*again, 2, "mnuPhysician2");
        EXPECT_EQ(again->geDoctor.text(2, 4), QStringLiteral("P2"));
        again->cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(doctors(c.key), (QStringList{"D1|P|3000|1200", "D3|P2|1000|800"}));
    }
}

// The relative value's code is stored without the blank its label shows;
// a surgeon's share typed above the units' amount is stored, and the
// computation opened again (and activated) shows and saves that share, not
// one worked out again from the relative value it shows already.
TEST_P(GridSave, TheRelativeValueAndTheFeesAsStored)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRVS (Node_Key, Unit) VALUES ('66984', 60)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (PCF) VALUES (40)"));
    globals().gPCF = 40;
    const auto surgeon = [](const char *key) {
        return rowTexts(globals().db(),
                        QStringLiteral("SELECT DocCode, DocType, actualPF, MedicarePF FROM Medicare.tbMedDoctors WHERE IDNum = ?"),
                        {QString::fromLatin1(key)});
    };
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, RVS) VALUES (?, 'H1', '66984')"),
                     {QString::fromLatin1(c.key)});
        auto w = opened(c);
        ASSERT_EQ(w->lblRVS, QStringLiteral(" 66984"));
        w->geDoctor.row = 1;
        w->geDoctor.col = 0;
        w->geDoctor.setText(1, 0, QStringLiteral("D1"));
        w->geDoctor_KeyPress(13);
        w->geDoctor.setText(1, 2, QStringLiteral("3000.00"));
        w->dialogs.roleMenu = [] { return QStringLiteral("mnuSurgeon"); };
        w->geDoctor_MouseDown(2);
        EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("2400.00")) << "capped at the units' amount";
        w->geDoctor.setText(1, 3, QStringLiteral("3000.00"));
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(rowTexts(globals().db(), QStringLiteral("SELECT RVS, RUV FROM Medicare.tbMedActual WHERE IDNum = ?"),
                           {QString::fromLatin1(c.key)}),
                  QStringList{"66984|60"});
        EXPECT_EQ(surgeon(c.key), QStringList{"D1|S|3000|3000"});

        auto again = open(c.key, c.which);
        again->blnComputationInBilling = true;
        again->Form_Activate();
        ui_.verify();
        EXPECT_EQ(again->lblRVS.trimmed(), QStringLiteral("66984"));
        EXPECT_EQ(again->geDoctor.text(1, 3), QStringLiteral("3000")) << "the share stored";
        again->setCheck(again->chkLate, false);
        again->cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(surgeon(c.key), QStringList{"D1|S|3000|3000"});
    }
}

// Two workstations open one claim in every window. The first to save
// saves; the other, whose window was open all along, is refused naming who
// saved and when, and writes nothing, not even its history row, although
// the window opened again would grey its Save on a finished computation
// (the in-patient All Case Rates window). Opened again, the other window
// saves, and a window's saves follow one another.
TEST_P(GridSave, AWindowLeftOpenSavesNothingOverAnotherSave)
{
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, MiddleName, LastName) "
                                "VALUES ('E001', 'Ana', 'Reyes', 'Cruz'), ('E009', 'Rosa', 'Mata', 'Dizon')"));
    // The other workstation: another clerk logged in on a connection of its
    // own, under whose login it works.
    auto other = std::make_unique<CurrentUser>();
    other->employeecode = QStringLiteral("E009");
    other->setConnection(fresh().openAnother());
    const auto atOther = [&](const std::function<void()> &work) {
        std::swap(globals().gUser, other);
        work();
        std::swap(globals().gUser, other);
    };
    // Everything a save writes of the claim.
    const auto written = [](const char *key) {
        return claimTableRows({{"Medicare.tbMedActual", "IDNum"},
                               {"Medicare.tbMedClaim", "IDNum"},
                               {"Medicare.tbMedActual_Package", "IDNum"},
                               {"Medicare.tbMedActualDoctor", "IdNum"},
                               {"Medicare.tbMedDoctors", "IDNum"},
                               {"Medicare.tbMedSOA", "IDNum"},
                               {"Medicare.Medic_Compensable", "IDNum"},
                               {"Medicare.tbMedLateSubmission", "IDNum"},
                               {"Medicare.tbMedComputedLog", "IDNum"},
                               {"Medicare.tbMedLogs", "IDNum"}},
                              key, QString());
    };
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        const QString key = QString::fromLatin1(c.key);
        const int category = computation::rulesOf(c.which).categories[0];
        // The insurer's share typed into the first charge row, and saved:
        // the share the window shows then.
        const auto saveShare = [](CaseRateComputation &w, int share) {
            type(w, 1, computation::kMedicareCol, QString::number(share));
            const num::Currency shown = amount(w.geCompute.text(1, computation::kMedicareCol));
            w.cmdSave_Click();
            return shown;
        };

        auto first = opened(c);
        std::unique_ptr<CaseRateComputation> second;
        atOther([&] { second = opened(c); });
        const num::Currency firstShare = saveShare(*first, 10);
        ui_.verify();
        ASSERT_TRUE(first->SavedEntry());
        const QStringList before = written(c.key);
        const QDateTime savedAt =
            db().scalar(QStringLiteral("SELECT LogDate FROM Medicare.tbMedComputedLog WHERE IDNum = ?"), {key})
                .toDateTime();
        EXPECT_EQ(savedAt.date(), db().serverNow().date());

        atOther([&] {
            ui_.expectMessage(QStringLiteral("This claim was saved by Ana R. Cruz on %1 after you opened it. Reopen the "
                                             "claim to see the changes; nothing was saved.")
                                  .arg(fmt::formatDate(savedAt, QStringLiteral("mm/dd/yyyy hh:nn AM/PM"))))
                .withTitle(QStringLiteral("MESSAGE"));
            EXPECT_NE(saveShare(*second, 20), firstShare);
            ui_.verify();
        });
        EXPECT_FALSE(second->SavedEntry());
        EXPECT_FALSE(second->closeRequested) << "the window stays for the clerk to see";
        EXPECT_EQ(written(c.key), before) << "nothing of the refused save";
        EXPECT_EQ(stored(key).at(category).share, firstShare);

        num::Currency lastShare;
        atOther([&] {
            if (c.which == ComputationWindow::InPatientACR) {
                EXPECT_FALSE(open(c.key, c.which)->enabled(QStringLiteral("cmdSave")));
            }
            auto again = opened(c);
            // Saved and kept open, as Distribute saves, then saved again.
            again->blnCloseAfterSave = false;
            saveShare(*again, 20);
            EXPECT_TRUE(again->SavedEntry());
            lastShare = saveShare(*again, 30);
            ui_.verify();
        });
        EXPECT_EQ(stored(key).at(category).share, lastShare);
        EXPECT_EQ(rowTexts(globals().db(),
                           QStringLiteral("SELECT UserID FROM Medicare.tbMedComputedLog WHERE IDNum = ? ORDER BY UserID"),
                           {key}),
                  (QStringList{"E001", "E009", "E009"}));
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(GridSave);
