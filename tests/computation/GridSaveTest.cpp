// What every computation window saves of its grid: the insurer's shares
// as the clerk typed them (shown with the amounts' mask once he leaves a
// cell), capped by the compensable amounts (an empty one is none), each
// stored row adding up to its charge and shown again as it was stored;
// whatever the window proposes within its charge and saved as proposed; a
// share the grids cannot store (a hospital row's, a doctor's) refused,
// naming its row, a doctor's share typed above his fee kept by the caps for
// the save to refuse; an empty amount cell stored and printed as 0.00; the
// tentative print of what the window shows, unsaved; the relative value's
// code stored without the label's blank; the history row of completed saves
// only, which the main window's Computed list reads; a window left open
// refused over another workstation's save.
#include "common/Sites.h"
#include "computation/ComputeGrid.h"
#include "computation/DoctorColumns.h"
#include "computation/NewScheduleCeilings.h"
#include "computation/OldScheduleCeilings.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/computation/NewScheduleFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ReportBands.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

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

// A text anywhere on a printed page.
bool printedAnywhere(const report::Document &doc, const QString &text)
{
    return itemTexts(doc).join(u'\n').contains(text);
}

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
    static num::Currency cell(const CaseRateComputation &w, int row, int col) { return amount(w.geCompute.text(row, col)); }
    static int category(const CaseRateComputation &w, int row) { return w.rules().categories[static_cast<size_t>(row - 1)]; }
    // The ceilings of the window's schedule, as the review's hand-off runs them.
    static computation::BenefitRates &ceilings(ComputationWindow which)
    {
        return oldSchedule(which) ? computation::oldScheduleCeilings() : computation::newScheduleCeilings();
    }
    // What the save accepts and stores as it stands: every charge row's share
    // between 0 and its charge, its Patient cell the rest, and the TOTAL row
    // the sums of the rows.
    static void expectSound(const CaseRateComputation &w, const char *after)
    {
        SCOPED_TRACE(after);
        num::Currency medicare, patient;
        for (int r = 1; r <= chargeRows(w); ++r) {
            const num::Currency charge = cell(w, r, computation::kActualCol);
            const num::Currency share = cell(w, r, computation::kMedicareCol);
            EXPECT_GE(share, num::Currency()) << "row " << r;
            EXPECT_LE(share, charge) << "row " << r << ": no share above its charge";
            EXPECT_EQ(share + cell(w, r, computation::kPatientCol), charge) << "row " << r << " adds up";
            medicare += share;
            patient += cell(w, r, computation::kPatientCol);
        }
        EXPECT_EQ(cell(w, w.rules().totalRow, computation::kMedicareCol), medicare) << "the TOTAL row follows";
        EXPECT_EQ(cell(w, w.rules().totalRow, computation::kPatientCol), patient) << "the TOTAL row follows";
    }
    // The window opened on its claim with the relative value 66984 on file,
    // and the doctor D1 added as a surgeon of the fee given, through the
    // role menu (which runs the caps).
    std::unique_ptr<CaseRateComputation> withSurgeon(const Column &c, const char *fee)
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, RVS) VALUES (?, 'H1', '66984')"),
                     {QString::fromLatin1(c.key)});
        auto w = opened(c);
        EXPECT_EQ(w->lblRVS, QStringLiteral(" 66984"));
        w->geDoctor.row = 1;
        w->geDoctor.col = 0;
        w->geDoctor.setText(1, 0, QStringLiteral("D1"));
        w->geDoctor_KeyPress(13);
        w->geDoctor.setText(1, 2, QString::fromLatin1(fee));
        w->dialogs.roleMenu = [] { return QStringLiteral("mnuSurgeon"); };
        w->geDoctor_MouseDown(2);
        return w;
    }
    // The window's grid saved as it stands: stored as shown, each row adding up.
    void expectSavedAsShown(CaseRateComputation &w, const char *key)
    {
        std::map<int, num::Currency> shown;
        for (int r = 1; r <= chargeRows(w); ++r)
            shown[category(w, r)] = cell(w, r, computation::kMedicareCol);
        w.cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w.SavedEntry()) << "the window's proposal is saved";
        for (const auto &[cat, row] : stored(QString::fromLatin1(key))) {
            EXPECT_EQ(row.share, shown.count(cat) ? shown[cat] : num::Currency()) << "category " << cat;
            EXPECT_EQ(row.share + row.patient, row.charge) << "category " << cat << " adds up";
        }
    }
};

} // namespace

// The clerk types an insurer share into every charge row of every window
// and leaves the grid (no review done: every charge is compensable), then
// saves: each cell shows its mask, keeps what was typed, the stored row
// holds it and adds up to its charge, and the window opened again shows it.
TEST_P(GridSave, WhatTheClerkTypedIsStoredAndShownAgain)
{
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        const QString key = QString::fromLatin1(c.key);
        auto w = opened(c);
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
                << "row " << r << ": within its compensable amount, no cap";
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
        auto w = withSurgeon(c, "3000.00");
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
    // own, under whose login the program works, watched.
    OtherWorkstation atOther(fresh(), QStringLiteral("E009"));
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

// The claim form has charges of its own (saved from the entry window with
// the shares of the case rate then, and hospital charges outside): a
// computation saved afterwards, such as a Recompute with another case rate,
// gives them its shares, so that Claim Form 2, which prints them, claims
// what was computed; the outside row stays the form's.
TEST_P(GridSave, TheClaimFormsOwnChargesTakeTheComputationsShares)
{
    const auto figures = [](const char *table, const char *key) {
        return rowTexts(globals().db(),
                        QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PatientRoomBoard, PatientDrug, "
                                       "PatientOthers, PatientOR FROM %1 WHERE IDNum = ?")
                            .arg(QLatin1String(table)),
                        {QString::fromLatin1(key)});
    };
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
                                    "ActualOR, ActualOutside, MedRoomBoard, MedDrug, MedOthers, MedOR, MedOutside, "
                                    "PatientRoomBoard, PatientDrug, PatientOthers, PatientOR, PatientOutside, "
                                    "isForm2Charges) VALUES (?, 700, 1500, 450, 1000, 500, 300, 900, 200, 600, 100, "
                                    "400, 600, 250, 400, 400, 1)"),
                     {QString::fromLatin1(c.key)});
        auto w = opened(c);
        type(*w, 1, computation::kMedicareCol, QStringLiteral("10"));
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(figures("Medicare.tbMedClaim", c.key), figures("Medicare.tbMedActual", c.key));
        EXPECT_EQ(rowTexts(globals().db(),
                           QStringLiteral("SELECT ActualOutside, MedOutside, PatientOutside, isForm2Charges FROM "
                                          "Medicare.tbMedClaim WHERE IDNum = ?"),
                           {QString::fromLatin1(c.key)}),
                  QStringList{"500|100|400|1"});
    }
}

// A computation window left open while the entry window, before any
// computation was saved, chose another case rate for the claim at another
// workstation: its save is refused naming that save and writes nothing, as
// the entry window's is over a computation saved since. Opened again, it
// saves.
TEST_P(GridSave, AComputationLeftOpenKeepsACaseRateTheEntryStoredSince)
{
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, MiddleName, LastName) "
                                "VALUES ('E009', 'Rosa', 'Mata', 'Dizon')"));
    for (const Column &c : kColumns) {
        if (!allCaseRates(c.which))
            continue;
        SCOPED_TRACE(c.name);
        forget(c.key);
        const QString key = QString::fromLatin1(c.key);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, FirstICDRVS) VALUES (?, 'H1', 'J18.9')"),
                     {key});
        auto w = opened(c);
        // The entry window's save at the other workstation: the claim form's
        // code of the case rate chosen, and its save counted.
        const QDateTime at(QDate(2026, 12, 14), QTime(9, 30));
        const std::unique_ptr<db::Database> other = fresh().openAnother();
        other->execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FirstICDRVS = 'A09', FormSaveCount = "
                                      "COALESCE(FormSaveCount, 0) + 1, FormSavedBy = 'E009', FormSavedDate = ? "
                                      "WHERE IDNum = ?"),
                       {at, key});
        ui_.expectMessage(QStringLiteral("This claim was saved by Rosa M. Dizon on 12/14/2026 09:30 AM after you opened "
                                         "it. Reopen the claim to see the changes; nothing was saved."))
            .withTitle(QStringLiteral("MESSAGE"));
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_EQ(count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual WHERE IDNum = ?"), {key}),
                  0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT FirstICDRVS FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key})
                      .toString(),
                  QStringLiteral("A09"));
        auto again = opened(c);
        again->cmdSave_Click();
        ui_.verify();
        EXPECT_TRUE(again->SavedEntry());
    }
}

// The membership type the entry window stored at another workstation after
// the computation window opened is not written over by the computation's
// save, which stores the type too: in every window the save is refused in
// the clerk's words, nothing is written, and the window opened again saves.
TEST_P(GridSave, AComputationLeftOpenKeepsTheMembershipTypeTheEntryStoredSince)
{
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        const QString key = QString::fromLatin1(c.key);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', '1')"),
                     {key});
        auto w = opened(c);
        const std::unique_ptr<db::Database> other = fresh().openAnother();
        other->execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '3' WHERE IDNum = ?"), {key});
        ui_.expectMessage(QStringLiteral("This claim was changed in another window or at another workstation after you "
                                         "opened it. Reopen the claim to see the changes; nothing was saved."))
            .withTitle(QStringLiteral("MESSAGE"));
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_EQ(count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual WHERE IDNum = ?"), {key}),
                  0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key})
                      .toString(),
                  QStringLiteral("3"));
        auto again = opened(c);
        again->cmdSave_Click();
        ui_.verify();
        EXPECT_TRUE(again->SavedEntry());
    }
}

// An empty compensable amount (the review returned none for the category)
// is nothing compensable: the re-cap after the review and the caps on
// leaving the grid give drugs and X-ray, laboratory and others no insurer
// share, and a case type's ceilings give no row one; the Patient cells and
// the TOTAL row follow each of them, and the save stores what is shown.
TEST_P(GridSave, AnEmptyCompensableAmountIsNoInsurerShare)
{
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        auto w = opened(c);
        const auto typeHalves = [&w] {
            for (int r = 1; r <= chargeRows(*w); ++r)
                type(*w, r, computation::kMedicareCol,
                     QString::number(std::floor(fmt::leadingNumber(w->geCompute.text(r, computation::kActualCol)) / 2)));
        };
        const auto drugsAndOthersHaveNone = [&w](const char *after) {
            for (int r = 1; r <= chargeRows(*w); ++r) {
                const bool capped = category(*w, r) == 2 || category(*w, r) == 3;
                const num::Currency half = num::Currency::fromDouble(
                    std::floor(fmt::leadingNumber(w->geCompute.text(r, computation::kActualCol)) / 2));
                EXPECT_EQ(cell(*w, r, computation::kMedicareCol), capped ? num::Currency() : half) << after << ", row " << r;
            }
            expectSound(*w, after);
        };
        // The review returned no amount (typing may have written one: a case
        // rate's grid copies the current row's share there).
        const auto nothingCompensable = [&w] {
            for (int r = 1; r <= chargeRows(*w); ++r)
                w->geCompute.setText(r, computation::kActualFiguresCol, QString());
        };
        typeHalves();
        nothingCompensable();
        ceilings(c.which).LoadTypeFixedAmount(*w);
        drugsAndOthersHaveNone("the re-cap after the review");
        if (!oldSchedule(c.which)) {
            typeHalves();
            nothingCompensable();
            w->geCompute_Validate();
            drugsAndOthersHaveNone("the grid left");
        }

        w->selectCaseType(computation::CaseTypeOption::B);
        for (int r = 1; r <= chargeRows(*w); ++r)
            EXPECT_EQ(cell(*w, r, computation::kMedicareCol), num::Currency()) << "case B, row " << r;
        expectSound(*w, "case B");
        expectSavedAsShown(*w, c.key);
    }
}

// Ceilings above the charges, and compensable amounts above them too: no
// window proposes an insurer share above its row's charge, whether by a
// case type's ceilings, the re-cap after the review, the caps on leaving
// the grid or an operation's amount, and its save takes what it proposed.
TEST_P(GridSave, NoWindowProposesAShareAboveItsCharge)
{
    db().execute(QStringLiteral("UPDATE Medicare.tbMedRates SET RoomAndBoard = 9000, Drugs = 9000, Others = 9000, ORFee = 9000"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedNewRates SET RoomAndBoard = 9000, Drugs = 9000, Others = 9000"));
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        auto w = opened(c);
        const auto compensableAboveTheCharges = [&w] {
            for (int r = 1; r <= chargeRows(*w); ++r)
                w->geCompute.setText(r, computation::kActualFiguresCol,
                                     fmt::formatAmount(cell(*w, r, computation::kActualCol) + num::Currency::fromDouble(100),
                                                       QStringLiteral("###,##0.00")));
        };
        compensableAboveTheCharges();
        const auto drugsAndOthersTakeTheirCharge = [&w](const char *after) {
            for (int r = 1; r <= chargeRows(*w); ++r) {
                if (category(*w, r) == 2 || category(*w, r) == 3) {
                    EXPECT_EQ(cell(*w, r, computation::kMedicareCol), cell(*w, r, computation::kActualCol))
                        << after << ", row " << r;
                }
            }
            expectSound(*w, after);
        };
        w->selectCaseType(computation::CaseTypeOption::B);
        drugsAndOthersTakeTheirCharge("case B");
        for (int r = 1; r <= chargeRows(*w); ++r)
            type(*w, r, computation::kMedicareCol, QStringLiteral("1"));
        compensableAboveTheCharges();
        ceilings(c.which).LoadTypeFixedAmount(*w);
        drugsAndOthersTakeTheirCharge("the re-cap after the review");
        w->geCompute_Validate();
        drugsAndOthersTakeTheirCharge("the grid left");
        if (w->rules().operationOptions) {
            w->selectOperation(computation::OperationOption::Major);
            EXPECT_EQ(cell(*w, chargeRows(*w), computation::kMedicareCol), cell(*w, chargeRows(*w), computation::kActualCol))
                << "a major operation's 3,500.00 within the O.R. charge";
            expectSound(*w, "a major operation");
        }
        expectSavedAsShown(*w, c.key);
    }
}

// At QJ a case rate's amounts by category (the server's in the All Case
// Rates windows, the package's own in the New schedule's) meet a charge
// below them: the row takes its charge, the rest goes to the top-up row and
// then to the rows in their order, each up to its charge; the Patient cells
// follow, and Save takes the proposal and stores it as shown.
TEST_P(GridSave, AtQJACaseRatesAmountsStayWithinTheCharges)
{
    site(site::QJ);
    const auto lookup = [](const char *text) {
        return [text](CaseRateComputation &w) { w.ComputePackage(0, QString::fromLatin1(text)); };
    };
    const auto fromList = [](const char *packageId) {
        return [packageId](CaseRateComputation &w) {
            w.cmbpackage_Click(0, static_cast<int>(w.rows[0].packageId.list.indexOf(QString::fromLatin1(packageId))));
        };
    };
    const struct {
        ComputationWindow which;
        const char *name, *key;
        std::array<double, 4> bill; // room and board (none for a visit), drugs, others, O.R.
        std::function<void(CaseRateComputation &)> pick;
        QStringList medicare; // the charge rows, then TOTAL
    } cases[] = {
        // 5,600.00 on room and board, charged 1,000.00.
        {ComputationWindow::InPatientACR, "All Case Rates, in-patient", "1101", {1000, 3000, 1500, 500}, lookup("11"),
         {"1000.00", "3000.00", "1500.00", "100.00", "5600.00"}},
        // 2,250.00 on the drugs, charged 1,000.00.
        {ComputationWindow::OutPatientACR, "All Case Rates, out-patient", "5101B", {0, 1000, 1500, 500}, lookup("14"),
         {"1000.00", "1250.00", "0.00", "2250.00"}},
        // 1,000.13, 2,000.00, 0 and 500.00; the drugs charged 1,500.00.
        {ComputationWindow::InPatientNew, "New schedule, in-patient", "1102", {5000, 1500, 1500, 500},
         fromList("22"), {"1500.13", "1500.00", "0.00", "500.00", "3500.13"}},
        // The drugs take room and board's amount too: 3,000.13, charged 2,000.00.
        {ComputationWindow::OutPatientNew, "New schedule, out-patient", "5102B", {0, 2000, 1500, 500}, fromList("22"),
         {"2000.00", "1000.13", "500.00", "3500.13"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (QByteArray(c.key).endsWith('B')) {
            visitStay(c.key, "H1", "2024-03-14 09:00", "2024-03-14 11:00");
            visitBill(c.key, {c.bill[1], c.bill[2], c.bill[3]});
        } else {
            stay(c.key, "H1", "2024-03-06 08:00", "2024-03-08 10:00");
            bill(c.key, c.bill);
        }
        auto w = open(c.key, c.which);
        w->setCheck(w->chkLate, false);
        c.pick(*w);
        EXPECT_EQ(column(w->geCompute, computation::kMedicareCol, 1, w->rules().totalRow), c.medicare);
        expectSound(*w, "as proposed");
        ASSERT_TRUE(w->enabled(QStringLiteral("cmdSave")));
        expectSavedAsShown(*w, c.key);
    }
}

// Each case type chosen fills the Medicare column and the TOTAL row follows
// at once, in every window (those that do not recompute their grid here
// too), before any cell is edited.
TEST_P(GridSave, TheTotalsFollowTheCaseType)
{
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        auto w = opened(c);
        for (const auto caseType : {computation::CaseTypeOption::B, computation::CaseTypeOption::A}) {
            w->selectCaseType(caseType);
            num::Currency medicare, patient;
            for (int r = 1; r <= chargeRows(*w); ++r) {
                medicare += cell(*w, r, computation::kMedicareCol);
                patient += cell(*w, r, computation::kPatientCol);
            }
            EXPECT_GT(medicare, num::Currency()) << "the case type's ceilings";
            EXPECT_EQ(cell(*w, w->rules().totalRow, computation::kMedicareCol), medicare);
            EXPECT_EQ(cell(*w, w->rules().totalRow, computation::kPatientCol), patient);
        }
    }
}

// A doctor's share above the fee of a doctor who has one is refused before
// anything is asked or written, naming the doctor; a share equal to the fee
// saves, and so does a share of a doctor without a fee.
TEST_P(GridSave, ADoctorsShareAboveHisFeeIsRefusedNamingHim)
{
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        struct Case {
            const char *fee, *share;
            bool saves;
        };
        const Case cases[] = {{"2000.00", "2500.00", false}, {"2,000.00", "2000.01", false},
                              {"2000.00", "2000.00", true},  {"0.00", "2500.00", true},
                              {"", "2500.00", true}};
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.fee) + " " + k.share);
            forget(c.key);
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors"));
            auto w = opened(c);
            bool asked = false;
            w->approve = [&](const QString &) { return asked = true; };
            w->geDoctor.row = 1;
            w->geDoctor.col = 0;
            w->geDoctor.setText(1, 0, QStringLiteral("D1"));
            w->geDoctor_KeyPress(13);
            const QString name = w->geDoctor.text(1, 1);
            ASSERT_FALSE(name.isEmpty());
            w->geDoctor.setText(1, 2, QString::fromLatin1(k.fee));
            w->geDoctor.setText(1, 3, QString::fromLatin1(k.share));
            w->geDoctor.setText(1, 4, QStringLiteral("S"));
            if (!k.saves)
                ui_.expectMessage(QStringLiteral("The Medicare share of %1 is %2, above its fee of 2,000.00. A share above "
                                                 "its fee cannot be saved: correct the row first.")
                                      .arg(name.trimmed(), fmt::formatNumber(fmt::leadingNumber(QString::fromLatin1(k.share)),
                                                                             QStringLiteral("###,###,##0.00"))))
                    .withTitle(QStringLiteral("MESSAGE"))
                    .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            w->cmdSave_Click();
            ui_.verify();
            EXPECT_EQ(w->SavedEntry(), k.saves);
            if (k.saves)
                continue;
            EXPECT_FALSE(asked);
            EXPECT_EQ(history(c.key), 0);
            EXPECT_TRUE(stored(QString::fromLatin1(c.key)).empty());
            EXPECT_EQ(count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctors")), 0);
        }
    }
}

// A surgeon's share typed above his fee (and above the relative value's
// amount): the fee caps keep what the clerk typed, and the Save refuses it
// naming him, writing nothing; brought within the fee, it saves.
TEST_P(GridSave, AShareTypedAboveTheFeeIsKeptByTheCapsAndRefusedBySave)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRVS (Node_Key, Unit) VALUES ('66984', 120)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (PCF) VALUES (40)"));
    globals().gPCF = 40; // 4,800.00 for the surgeons
    for (const Column &c : kColumns) {
        // The out-patient caps limit whatever the share holds.
        if (computation::rulesOf(c.which).stay == computation::StayKind::Visit)
            continue;
        SCOPED_TRACE(c.name);
        forget(c.key);
        auto w = withSurgeon(c, "6000.00");
        ASSERT_EQ(w->geDoctor.text(1, 3), QStringLiteral("4800.00")) << "the caps' own: the units' amount";

        w->geDoctor.setText(1, 3, QStringLiteral("17000.00"));
        w->ComputeRUVPFCaps();
        EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("17000.00")) << "kept as typed";
        ui_.expectMessage(QStringLiteral("The Medicare share of %1 is 17,000.00, above its fee of 6,000.00. A share above "
                                         "its fee cannot be saved: correct the row first.")
                              .arg(w->geDoctor.text(1, 1).trimmed()))
            .withTitle(QStringLiteral("MESSAGE"))
            .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_EQ(history(c.key), 0);
        EXPECT_TRUE(stored(QString::fromLatin1(c.key)).empty());
        EXPECT_EQ(count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctors")), 0);

        w->geDoctor.setText(1, 3, QStringLiteral("6000.00"));
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_TRUE(w->SavedEntry()) << "a share equal to the fee";
    }
}

// The tentative print of a grid with an empty amount cell (the O.R. share
// cleared with Delete): the cell is 0.00 in the printed computation, as
// for the save.
TEST_P(GridSave, TheTentativePrintReadsAnEmptyAmountCellAsZero)
{
    RecordingNavigator nav;
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        auto w = opened(c);
        const int orRow = chargeRows(*w);
        type(*w, orRow, computation::kMedicareCol, QString());
        ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
        w->cmdTentative_Click();
        ui_.verify();
        EXPECT_EQ(nav.take().size(), 1) << "the print shown";
        EXPECT_EQ(rowTexts(globals().db(),
                           QStringLiteral("SELECT ORMedicare, ORPatient - ORActual FROM Medicare.Medic_DumpActual "
                                          "WHERE IDNum = ?"),
                           {QString::fromLatin1(c.key)}),
                  QStringList{"0|0"});
    }
}

// The tentative Parts 3 and 4 print what the window shows, unsaved: a
// share typed before the claim was ever computed, and again after a save
// of other figures; the actual charges, the doctor's fee and share, the
// TOTAL and the deduction with them. Neither the saved computation nor
// another clerk's work rows of the claim, nor the clerk's own rows of
// another claim, are printed.
TEST_P(GridSave, TheTentativePrintShowsTheScreenUnsaved)
{
    report::TemplateLocator::setRoot({});
    const char *const captions[] = {"Room and Board", "Drugs and Medicines", "X-Ray, Laboratory and Others",
                                    "Operating Room"};
    const auto shown = [](num::Currency amount) { return fmt::formatAmount(amount, QStringLiteral("###,###,##0.00")); };
    // Tentative pressed, and the page the viewer opens rendered as its load reads it.
    const auto tentative = [this](CaseRateComputation &w) {
        RecordingNavigator nav;
        report::Document page;
        nav.whileOpen = [&](const nav::WindowRequest &request) {
            ASSERT_EQ(request.input(QStringLiteral("WhatReport")).toInt(), 44);
            const printing::ViewerRules &rules = printing::viewerRules(nav::Viewer::frmView);
            printing::ViewerInputState &in = rules.inputs();
            in.clear();
            for (const nav::Input &i : request.inputs)
                in.set(i.name, i.value);
            printing::ViewerLoad load(in, globals().db());
            try {
                printing::loadReport(rules.catalogue(), load);
            } catch (...) {
                FAIL() << printing::failureDescription(std::current_exception()).toStdString();
            }
            page = load.report->render();
        };
        w.cmdTentative_Click();
        ui_.verify();
        EXPECT_EQ(nav.requests.size(), 1) << "the preview shown";
        return page;
    };
    // The page shows each category's charge and share on its line (0.00 for
    // one the window has no row for), the TOTAL, the deduction and the doctor.
    const auto expectScreen = [&](const report::Document &page, const CaseRateComputation &w, const char *doctorShare) {
        num::Currency actual, medicare;
        for (int category = 1; category <= 4; ++category) {
            int r = 0;
            for (int row = 1; row <= chargeRows(w); ++row)
                if (GridSave::category(w, row) == category)
                    r = row;
            const num::Currency charge = r ? cell(w, r, computation::kActualCol) : num::Currency();
            const num::Currency share = r ? cell(w, r, computation::kMedicareCol) : num::Currency();
            actual += charge;
            medicare += share;
            const QString caption = QString::fromLatin1(captions[category - 1]);
            EXPECT_EQ(lineTexts(page, caption), caption + QStringLiteral(" | ") + shown(charge) +
                                                      QStringLiteral(" | ") + shown(share));
        }
        EXPECT_EQ(medicare, cell(w, w.rules().totalRow, computation::kMedicareCol)) << "the screen's TOTAL";
        EXPECT_EQ(lineTexts(page, QStringLiteral("TOTAL")),
                  QStringLiteral("TOTAL | ") + shown(actual) + QStringLiteral(" | ") + shown(medicare));
        EXPECT_TRUE(printedAnywhere(page, QStringLiteral("Total PhilHealth deduction: ") + shown(medicare)));
        EXPECT_EQ(lineTexts(page, QStringLiteral("Reyes, Ben")),
                  QStringLiteral("Reyes, Ben | Surgeon | 2,000.00 | ") + QString::fromLatin1(doctorShare));
        EXPECT_TRUE(printedAnywhere(page, QStringLiteral("Total PhilHealth professional fees: ") +
                                              QString::fromLatin1(doctorShare)));
    };
    const auto doctor = [](CaseRateComputation &w, const char *share) {
        w.geDoctor.setText(1, computation::kDoctorCodeCol, QStringLiteral("D1"));
        w.geDoctor.setText(1, computation::kDoctorNameCol, QStringLiteral("REYES, BEN"));
        w.geDoctor.setText(1, computation::kDoctorActualCol, QStringLiteral("2000.00"));
        w.geDoctor.setText(1, computation::kDoctorShareCol, QString::fromLatin1(share));
        w.geDoctor.setText(1, computation::kRoleCol, QStringLiteral("S"));
    };
    for (const Column &c : kColumns) {
        SCOPED_TRACE(c.name);
        forget(c.key);
        const QString key = QString::fromLatin1(c.key);
        for (const char *table : {"tbMedDoctors", "tbMedActualDoctor", "Medic_DumpActual", "Medic_DumpActualDoctor"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        // Another clerk's work rows of the claim, and the clerk's own of
        // another claim, with figures of their own.
        for (const auto &[id, user] : {std::pair{key, "E002"}, std::pair{QStringLiteral("9999"), "E001"}}) {
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpActual (IDNum, UserID, RoomActual, DrugsActual, "
                                        "OthersActual, ORActual, RoomMedicare, DrugsMedicare, OthersMedicare, ORMedicare) "
                                        "VALUES (?, ?, 9999, 9999, 9999, 9999, 7777, 7777, 7777, 7777)"),
                         {id, QString::fromLatin1(user)});
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpActualDoctor (IDNum, UserID, OrderNum, DocCode, "
                                        "DocType, actualPF, MedicarePF) VALUES (?, ?, 1, 'D3', 'A', 6666, 5555)"),
                         {id, QString::fromLatin1(user)});
        }

        // Never computed: a third of the drugs' charge typed, and a
        // doctor's share; nothing saved.
        auto w = opened(c);
        w->blnComputationInBilling = true; // its late submission settled: the print's return asks nothing
        int drugs = 0;
        for (int r = 1; r <= chargeRows(*w); ++r)
            if (category(*w, r) == 2)
                drugs = r;
        ASSERT_GT(drugs, 0);
        const double charge = fmt::leadingNumber(w->geCompute.text(drugs, computation::kActualCol));
        type(*w, drugs, computation::kMedicareCol, QString::number(std::floor(charge / 3)));
        doctor(*w, "700.00");
        const report::Document first = tentative(*w);
        expectScreen(first, *w, "700.00");
        EXPECT_FALSE(printedAnywhere(first, QStringLiteral("7,777.00"))) << "another's work rows";
        EXPECT_FALSE(printedAnywhere(first, QStringLiteral("Lim, Dan")));
        EXPECT_TRUE(stored(key).empty()) << "the print saves nothing";

        // Saved, then another share typed: the page shows the screen, not
        // what was saved.
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        ASSERT_FALSE(w->closeRequested) << "a save after the print leaves the window open";
        const num::Currency saved = stored(key).at(2).share;
        type(*w, drugs, computation::kMedicareCol, QString::number(std::floor(charge / 4)));
        doctor(*w, "650.00");
        ASSERT_NE(cell(*w, drugs, computation::kMedicareCol), saved);
        expectScreen(tentative(*w), *w, "650.00");
        EXPECT_EQ(stored(key).at(2).share, saved) << "still as saved";
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(GridSave);
