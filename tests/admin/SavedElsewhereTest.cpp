// The administration windows against another workstation's save: a window
// opened before it and saved after it is refused with a word and writes
// nothing, the other save kept; a window opened after it saves.
#include "admin/Signatories.h"
#include "admin/ui/BuildFilesWindow.h"
#include "admin/ui/DeleteMemberWindow.h"
#include "admin/ui/DoctorAccreditationWindow.h"
#include "admin/ui/HospitalInfoWindow.h"
#include "admin/ui/SignatoryWindows.h"
#include "admin/ui/UserSettingWindow.h"
#include "coding/ui/BuildCaseRate.h"
#include "coding/ui/BuildICD.h"
#include "common/Sites.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/WidgetFinder.h"
#include "tests/support/WritesWithin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

using namespace cd;

namespace {

// Plays two workstations against each other: the program's own windows on db(), and other_ saving
// directly through a second connection. ways() describes each window as data, with steps to open,
// change and save and statements to read back the result; two of the tests loop over that table,
// while the other two carry tables of their own. A case starts from seed(), opens its window,
// scripts the answers and messages expected, and only then saves, since an expectation has to be
// in place before the message appears. Cases end with ui::unloadAll(), so that the next one reads
// its records afresh.
class SavedElsewhere : public test::AdminTest {
public:
    // The windows' steps below script the clerk's answers.
    using AdminTest::expectApproval;
    using AdminTest::ui_;

protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // Built once per test, after the base set-up, and shared by all the cases that test loops
        // over. What it saves is undone by the next seed(), not by building it again.
        other_ = std::make_unique<test::OtherWorkstation>(fresh());
    }

    // The records of every window as the program found them when it started.
    void seed()
    {
        // The tests call seed() once per case inside their loops, so these tables are emptied
        // first; otherwise rows added or changed by one case would carry over into the next. The
        // member and employer tables are not listed, so the deletion cases insert the rows they
        // need themselves.
        for (const char *table :
             {"Medicare.tbMedUserSetting", "Password.tbPasswordMaster", "Build_File.tbcoDoctor",
              "Medicare.tbmedLogs_BuildfileDoctors", "Medicare.tbMedHospital", "Patient_Data.tbHospitalInfo",
              "Medicare.tbMedSignatory", "Build_File.tbcoChargeItem", "Build_File.tbcoOtherRevenue",
              "Medicare.tbMedBuildFileLogs", "Medicare.tbMed_MedicalCaseRates", "Medicare.tbMed_Procedures",
              "Medicare.tbMedPackage"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // This table is not emptied as a whole: only the row inserted again below is removed, and
        // the other employees keep theirs.
        db().execute("DELETE FROM Password.tbpasswordmain WHERE EmployeeId = '0802'");
        db().execute("INSERT INTO Password.tbPasswordMaster (EmployeeID, DepartmentID) VALUES ('0802', '00')");
        db().execute("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, departmentid, Password) "
                     "VALUES ('0802', 'CRUZ', 'JOSE', '00', 'scrambled')");
        // The rights went with tbMedUserSetting above, so they are granted again on each call. The
        // other workstation's save in the User Setting case is an UPDATE of employee 0802's menu
        // 20, which changes nothing unless that row exists.
        grant("0802", "20");
        grant("0801", "123"); // the Options menu, which the case-rate window's save needs
        // The seeded values differ from both later saves: the expiry goes from 12/31/2025 to
        // 12/31/2026 at the other workstation, the accreditation number from 1234-5678901-2 to
        // 1234-5678902-3 in the window. A check can therefore tell which of the two was written.
        db().execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, PHICValidFrom, "
                     "PHICExpireDate, PMCC) VALUES ('D100', 'CRUZ', 'ANA', '1234-5678901-2', '1/1/2024', '12/31/2025', "
                     "'IM')");
        // The three dates are bound in the order of their columns: forms, ACR forms, benefits.
        // QDateTime takes midnight when a valid date comes with an invalid QTime, so each is
        // stored as the start of its day.
        db().execute("INSERT INTO Medicare.tbMedHospital (PCF, AccountNum, NewBornPackageID, Administrator, "
                     "AdminTitle, FormsImplementationDate, ACRFormsImplementationDate, BenefitsImplementationDate, "
                     "ActivatePhase1, ActivatePhase1_2, isAllowShowReportDescription, MSSD) VALUES (40, NULL, NULL, "
                     "'DR. A', 'Director', ?, ?, ?, 1, 0, 0, 'MS. D')",
                     {QDateTime(QDate(2010, 3, 15), QTime()), QDateTime(QDate(2011, 9, 1), QTime()),
                      QDateTime(QDate(2011, 8, 31), QTime())});
        db().execute("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName, AccreditationNo, Beds, "
                     "Category) VALUES ('BAYANIHAN GENERAL', 'CALAUAN', 'DEMO', 'H04', '100', '2')");
        // Called once both hospital rows are back, so that loading does not meet the tables
        // emptied above or values left by an earlier case.
        globals().gClaim->LoadHospital();
        // MARIA SANTOS starts inactive and JOSE REYES, MD active, so exactly one signatory is
        // active. The switch cases count on this: their checks read either the number of active
        // rows or the name on the active one. No SignatoryID is given here, which is why
        // signatoryCode() looks it up.
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES "
                     "('MARIA SANTOS', 'Billing Supervisor', 0), ('JOSE REYES, MD', 'Medical Director', 1)");
        // DR1 and OT2 both start as classification N with type 3. The build file cases click other
        // marks on these rows, so a written click shows as a changed value, for example N becoming
        // M for DR1.
        db().execute("INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, Classification, MedType, "
                     "Category, isSupply) VALUES ('Drugs', 'DR1', 'PARACETAMOL 500 MG', 'N', '3', NULL, 0), "
                     "('Others', 'OT2', 'PULSE OXIMETER RENTAL', 'N', '3', 'C', 0)");
        // Belongs to OT2 above. Its flag starts at Y so that the other workstation's save of N is
        // a real change.
        db().execute("INSERT INTO Build_File.tbcoOtherRevenue (OtherRevenueID, OtherSectionID, SectionID, "
                     "NM_Compensable) VALUES ('OT2', 'EQ', 'MS', 'Y')");
        // Code A01.0 points to package 36 and code 66984 to package 27, both inserted below. A
        // code's window shows fields of its package too, so a save to the package alone also
        // counts as a change to what the window has read.
        db().execute("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, PackageID) VALUES "
                     "('A01.0', 'TYPHOID FEVER', 'TYPHOID', '36')");
        db().execute("INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) VALUES "
                     "('66984', 'CATARACT SURGERY', '27')");
        // Package 40 has no code seeded for it; it is the one the older package window edits,
        // apart from the two reached through codes.
        db().execute("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, "
                     "CaseRatePercentage, HCIPercentage, PFPercentage, isAllowSecondCR, Status, canMultiple, CaseType, "
                     "isACR, Type, isAllowSlashing, isZBenefit) VALUES "
                     "('36', 'TYPHOID', 10000, 6000, 4000, 100, 60, 40, 1, 1, 0, '1', 1, 'M', 1, 0), "
                     "('27', 'CATARACT SURGERY', 16000, 10000, 6000, 100, 60, 40, 0, 1, 0, '2', 1, 'S', 1, 0), "
                     "('40', 'APPENDECTOMY', 24000, 15000, 9000, 100, 60, 40, 0, 1, 0, '2', 1, 'S', 1, 0)");
        // Set again on each call because the cases of the older build files window switch the site
        // code, and the change would otherwise last into the cases after them.
        globals().gSiteCode = QStringLiteral("DEMO");
    }

    // Gives the statement's single value as text, so that amounts, flags, names and counts can all
    // be compared in the same way.
    QString read(const QString &statement) { return db().scalar(statement).toString(); }

public:
    // Public, unlike read(), because the steps in ways() are lambdas outside the class and reach
    // the fixture through its public members alone.
    QString signatoryCode(const char *name)
    {
        return db()
            .scalar("SELECT SignatoryID FROM Medicare.tbMedSignatory WHERE SignatoryName = ?", {name})
            .toString();
    }

protected:
    std::unique_ptr<test::OtherWorkstation> other_;
};

using Step = std::function<void(SavedElsewhere &)>;

// One way a window reads a record and saves it.
struct Way {
    const char *name;
    // Must leave no scripted message unanswered: the tests call ui_.verify() straight after it,
    // before scripting what the save will ask.
    Step open;               // window B opens and reads the record
    // Where saveChange is given, this touches a different column from the one the window's clerk
    // changes. The refusal then shows that the record as a whole is compared, and once both saves
    // are accepted each value can still be read back.
    const char *theirs;      // window A's save at the other workstation, of one column
    const char *theirsRead;  // that column, as stored
    const char *theirsValue; // as A saved it
    Step save;               // B saves what it shows
    // Left empty where the save is itself a change, such as a deletion or the active switch. The
    // Changed case is then skipped, and save is used wherever a change is called for.
    Step saveChange;         // B's clerk changes another column and saves (none: the save is a change)
    // Read twice, before the other workstation's save and after the window's. In the refused cases
    // both readings must agree, so the statement must not select anything that theirs alters.
    const char *oursRead;    // what B's save writes, as stored
    const char *oursValue;   // as B writes it
    // What the window shows where B's clerk changed it (the change refused
    // stays on screen).
    std::function<QString()> shows = {};
    // Scripted before the save, and only where the save is expected to go through; in a refused
    // case the refusal message takes its place.
    Step saved = {};         // what a save that went through says
    // The default is a constant, so the before and after comparison holds for windows with no log
    // to check. A way that sets asks has to repeat this text, because {} in its place would give a
    // null pointer and not the default.
    const char *logRead = "SELECT 0"; // the log rows a save writes
    // Scripted ahead of the refusal or success message, matching the order in which the window
    // shows them. It is needed in the refused cases too, since the question comes before the write
    // is attempted.
    Step asks = {};          // what the save asks before it writes
};

// The clerk's change, then the save.
Step then(Step change, Step save)
{
    // Both steps arrive by value and are moved into the returned lambda, so it owns its copies. A
    // step such as saveRights can be passed to then() and still be used as the plain save of the
    // same way.
    return [change = std::move(change), save = std::move(save)](SavedElsewhere &t) {
        change(t);
        save(t);
    };
}

// Clicks a cell of the row holding the item code, not of a fixed row number, so the cases do not
// depend on the order in which the grid lists its items.
void click(BuildFilesWindow &w, int tab, const QString &code, int column)
{
    ui::ListGrid &grid = *w.flexMSHList[size_t(tab)];
    // The search starts at row 1, below the header, and compares the code in column 0. It gives -1
    // if no row has that code.
    grid.setRow([&] {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, 0) == code)
                return r;
        return -1;
    }());
    // CellClick() is told only the tab, so the grid's current row and column must already point at
    // the cell meant.
    grid.setCol(column);
    w.CellClick(tab);
}

// What an open window of class W shows, by `text`; "(closed)" once it closed.
template <class W, class F>
std::function<QString()> shownIn(F text)
{
    // The text is read when the returned function is called, which is after the refusal, and not
    // when the table is built. The window is looked up at that moment as well, since none is open
    // while ways() runs.
    return [text] {
        W &w = ui::instance<W>();
        // A window that closed on refusal would have lost the clerk's typing. Giving "(closed)"
        // makes the comparison with the typed value fail with a readable reason.
        return w.isLoaded() ? QString(text(w)) : QStringLiteral("(closed)");
    };
}

// Brings up a code for editing, with kind 0 for ICD and 1 for RVS. The text is set last, so that
// both options are already chosen when it changes. The window is returned so that a caller can go
// on typing into it.
frmBuildICD &editCode(int kind, const char *code)
{
    auto &w = ui::loaded<frmBuildICD>();
    w.optKey[2]->setChecked(true);
    w.optSearch[size_t(kind)]->setChecked(true);
    w.txtCode->setText(QString::fromLatin1(code));
    return w;
}

// Lets the lambdas in ways(), which are not members, use the grid search that the fixture
// inherits.
int rowOf(const ui::GridBase &grid, int column, const QString &text)
{
    return SavedElsewhere::rowOf(grid, column, text);
}

// Every window that saves a record of the hospital's own, one way each.
std::vector<Way> ways()
{
    // These shared steps look their window up each time they run and hold no reference to it.
    // ways() is built before a window is opened, and the windows are unloaded between cases, so a
    // stored reference would not last.
    const Step saveRights = [](SavedElsewhere &) { ui::loaded<frmUserSetting>().cmdSave_Click(); };
    const Step saveDoctor = [](SavedElsewhere &) { ui::loaded<frmBuildFilePHICDoc>().cmdSave_Click(); };
    // Two ways use this save because the window covers two tables. In one the other workstation
    // changes Company in tbHospitalInfo while the clerk edits MSSD in tbMedHospital; in the other
    // it changes Administrator in tbMedHospital while the clerk edits Beds in tbHospitalInfo.
    // Comparing only the table being edited would let both through.
    const Step saveHospital = [](SavedElsewhere &) { ui::loaded<frmHospInfo>().cmdSave_Click(); };
    const Step askHospital = [](SavedElsewhere &t) { t.expectApproval(true, "Update Hospital Info"); };
    const Step saveSignatory = [](SavedElsewhere &) { ui::loaded<frmEntrySignatory>().cmdSave_Click(); };
    // Goes through the button and not its handler; QAbstractButton::click() does nothing on a
    // disabled button, so the case also needs the window to have enabled it.
    const Step saveCode = [](SavedElsewhere &) { ui::loaded<frmBuildICD>().cmdTodo[0]->click(); };
    const Step savePackage = [](SavedElsewhere &) { ui::loaded<frmBuildCaseRate>().cmdAdd_Click(); };
    // Selects the signatory who is not active. For the switch, the other workstation makes her
    // active, so a window opened afterwards switches her off and the count of active rows goes
    // from 1 to 0; a window opened before must leave it at 1.
    const Step chooseSignatory = [](SavedElsewhere &) {
        auto &w = ui::loaded<frmSignatory>();
        w.flexMSHList->setRow(rowOf(*w.flexMSHList, 0, "MARIA SANTOS"));
    };
    return {
        {"User Setting",
         [](SavedElsewhere &) {
             auto &w = ui::loaded<frmUserSetting>();
             w.grdUsers->setRow(rowOf(*w.grdUsers, 1, "0802"));
             w.chooseEmployee();
         },
         "UPDATE Medicare.tbMedUserSetting SET Status = 0 WHERE EmployeeID = '0802' AND MenuID = '20'",
         "SELECT Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802' AND MenuID = '20'", "0", saveRights,
         then(
             [](SavedElsewhere &) {
                 auto &w = ui::loaded<frmUserSetting>();
                 ui::ListGrid &menu = *w.groupGrids[0];
                 // Employee 0802 has no stored row for menu 1 after seed(). COALESCE turns that
                 // absence into 0, so a refused save still reads 0 and an accepted one reads 1.
                 menu.setRow(rowOf(menu, 1, "1"));
                 menu.setCol(0);
                 w.groupCellClick(0);
             },
             saveRights),
         "SELECT COALESCE(MAX(Status), 0) FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802' AND MenuID = '1'",
         "1",
         shownIn<frmUserSetting>([](frmUserSetting &w) {
             // The row is looked up again by its menu number, and column 3 is compared with the
             // stored value "1", so the mark clicked must still be there after the refusal.
             ui::ListGrid &menu = *w.groupGrids[0];
             return menu.textMatrix(rowOf(menu, 1, "1"), 3);
         })},
        {"doctors' accreditation",
         [](SavedElsewhere &t) {
             auto &w = ui::loaded<frmBuildFilePHICDoc>();
             w.flxDocList->setRow(rowOf(*w.flxDocList, 1, "D100"));
             // Choosing the doctor asks this question at once, so the answer is scripted before
             // chooseDoctor() and belongs to opening, not to the save.
             t.ui_.expectMessage(accreditation::kAskUpdate, ui::Answer::Yes);
             w.chooseDoctor();
         },
         "UPDATE Build_File.tbcoDoctor SET PHICExpireDate = '12/31/2026' WHERE DoctorID = 'D100'",
         "SELECT PHICExpireDate FROM Build_File.tbcoDoctor WHERE DoctorID = 'D100'", "12/31/2026", saveDoctor,
         then([](SavedElsewhere &) { ui::loaded<frmBuildFilePHICDoc>().mskbPhicAccreNum->setText("1234-5678902-3"); },
              saveDoctor),
         "SELECT PhilHealthNum FROM Build_File.tbcoDoctor WHERE DoctorID = 'D100'", "1234-5678902-3",
         shownIn<frmBuildFilePHICDoc>([](frmBuildFilePHICDoc &w) { return w.mskbPhicAccreNum->text(); }),
         [](SavedElsewhere &t) { t.ui_.expectMessage(accreditation::kUpdated); },
         "SELECT COUNT(*) FROM Medicare.tbmedLogs_BuildfileDoctors"},
        {"Hospital Information, its identity",
         [](SavedElsewhere &) { ui::loaded<frmHospInfo>(); },
         "UPDATE Patient_Data.tbHospitalInfo SET Company = 'BAYANIHAN MEDICAL CENTER'",
         "SELECT Company FROM Patient_Data.tbHospitalInfo", "BAYANIHAN MEDICAL CENTER", saveHospital,
         then([](SavedElsewhere &) { ui::loaded<frmHospInfo>().txtHospInfo[hospinfo::MSSD]->setText("MS. CRUZ"); },
              saveHospital),
         "SELECT MSSD FROM Medicare.tbMedHospital", "MS. CRUZ",
         shownIn<frmHospInfo>([](frmHospInfo &w) { return w.txtHospInfo[hospinfo::MSSD]->text(); }), {},
         "SELECT 0", askHospital},
        {"Hospital Information, its settings",
         [](SavedElsewhere &) { ui::loaded<frmHospInfo>(); },
         "UPDATE Medicare.tbMedHospital SET Administrator = 'DR. B'",
         "SELECT Administrator FROM Medicare.tbMedHospital", "DR. B", saveHospital,
         then([](SavedElsewhere &) { ui::loaded<frmHospInfo>().txtHospInfo[hospinfo::Beds]->setText("120"); },
              saveHospital),
         "SELECT Beds FROM Patient_Data.tbHospitalInfo", "120",
         shownIn<frmHospInfo>([](frmHospInfo &w) { return w.txtHospInfo[hospinfo::Beds]->text(); }), {},
         "SELECT 0", askHospital},
        {"signatory, Edit",
         [](SavedElsewhere &t) {
             // The reads of this way match LIKE 'MARIA%' because the clerk changes the name
             // itself. After the save MARIA SANTOS is stored as MARIA C. SANTOS, and an exact
             // match on the old name would find neither the new name nor the other workstation's
             // title.
             auto &entry = ui::instance<frmEntrySignatory>();
             entry.Mode = signatories::Mode::Edit;
             entry.SignatoryName = QStringLiteral("MARIA SANTOS");
             entry.OfficialCapacity = QStringLiteral("Billing Supervisor");
             // All four fields are filled through ui::instance() before ui::loaded() below brings
             // the window up, because they tell it which signatory to edit. The code comes from
             // the database, since seed() leaves it to be assigned there.
             entry.code = t.signatoryCode("MARIA SANTOS").toLongLong();
             ui::loaded<frmEntrySignatory>();
         },
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief Billing Officer' WHERE SignatoryName = "
         "'MARIA SANTOS'",
         "SELECT OfficialCapacity FROM Medicare.tbMedSignatory WHERE SignatoryName LIKE 'MARIA%'",
         "Chief Billing Officer", saveSignatory,
         then([](SavedElsewhere &) { ui::loaded<frmEntrySignatory>().txtSignatory[0]->setText("MARIA C. SANTOS"); },
              saveSignatory),
         "SELECT SignatoryName FROM Medicare.tbMedSignatory WHERE SignatoryName LIKE 'MARIA%'", "MARIA C. SANTOS",
         shownIn<frmEntrySignatory>([](frmEntrySignatory &w) { return w.txtSignatory[0]->text(); }), {}, "SELECT 0",
         [](SavedElsewhere &t) { t.expectApproval(true, "Save Signatory"); }},
        {"signatory, Delete", chooseSignatory,
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief Billing Officer' WHERE SignatoryName = "
         "'MARIA SANTOS'",
         "SELECT OfficialCapacity FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'",
         "Chief Billing Officer",
         [](SavedElsewhere &) { ui::loaded<frmSignatory>().cmdDelete_Click(); }, {},
         "SELECT COUNT(*) FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'", "0", {}, {}, "SELECT 0",
         [](SavedElsewhere &t) {
             // Deleting asks twice, first for approval and then for confirmation, and both are
             // scripted in that order even where the deletion ends in a refusal.
             t.expectApproval(true, "Delete Signatory");
             t.ui_.expectMessage(signatories::kAskDelete, ui::Answer::Yes);
         }},
        {"signatory, the active switch", chooseSignatory,
         // Another workstation's switch made her the active signatory.
         "UPDATE Medicare.tbMedSignatory SET isActive = CASE WHEN SignatoryName = 'MARIA SANTOS' THEN 1 ELSE 0 END",
         "SELECT SignatoryName FROM Medicare.tbMedSignatory WHERE isActive = 1", "MARIA SANTOS",
         [](SavedElsewhere &) { ui::loaded<frmSignatory>().switchActive(); }, {},
         "SELECT COUNT(*) FROM Medicare.tbMedSignatory WHERE isActive = 1", "0"},
        {"build files",
         [](SavedElsewhere &) { ui::loaded<frmBuildFilesNew>().sstabBF->setCurrentIndex(1); },
         "UPDATE Build_File.tbcoChargeItem SET MedType = '2' WHERE ItemID = 'DR1'",
         "SELECT MedType FROM Build_File.tbcoChargeItem WHERE ItemID = 'DR1'", "2",
         // A click on a mark the row shows writes it again.
         [](SavedElsewhere &) { click(ui::loaded<frmBuildFilesNew>(), 1, "DR1", 3); },
         // Medicare, with the type the row shows.
         [](SavedElsewhere &) { click(ui::loaded<frmBuildFilesNew>(), 1, "DR1", 2); },
         "SELECT Classification FROM Build_File.tbcoChargeItem WHERE ItemID = 'DR1'", "M", {}, {},
         "SELECT COUNT(*) FROM Medicare.tbMedBuildFileLogs"},
        {"build files, the older window's compensable flag",
         [](SavedElsewhere &) {
             // Set before the window loads, so that it opens under this site code; the next seed()
             // puts the usual one back.
             globals().gSiteCode = QLatin1String(site::WQT);
             ui::loaded<frmBuildFiles>().sstabBF->setCurrentIndex(buildfiles::kOthersTab);
         },
         "UPDATE Build_File.tbcoOtherRevenue SET NM_Compensable = 'N' WHERE OtherRevenueID = 'OT2'",
         "SELECT NM_Compensable FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = 'OT2'", "N",
         [](SavedElsewhere &) { click(ui::loaded<frmBuildFiles>(), buildfiles::kOthersTab, "OT2", 6); },
         // Category A: the flag written from the row with it.
         [](SavedElsewhere &) { click(ui::loaded<frmBuildFiles>(), buildfiles::kOthersTab, "OT2", 8); },
         "SELECT Category FROM Build_File.tbcoChargeItem WHERE ItemID = 'OT2'", "A", {}, {},
         "SELECT COUNT(*) FROM Medicare.tbMedBuildFileLogs"},
        {"Build File Case Rates, an ICD code",
         [](SavedElsewhere &) { editCode(0, "A01.0"); },
         // The package saved through another of its codes.
         "UPDATE Medicare.tbMedPackage SET Amount = 11000 WHERE PackageID = '36'",
         "SELECT Amount FROM Medicare.tbMedPackage WHERE PackageID = '36'", "11000", saveCode,
         then([](SavedElsewhere &) { ui::loaded<frmBuildICD>().txtDescription->setPlainText("TYPHOID FEVER, SEVERE"); },
              saveCode),
         "SELECT Description FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'A01.0'", "TYPHOID FEVER, SEVERE",
         shownIn<frmBuildICD>([](frmBuildICD &w) { return w.txtDescription->toPlainText(); }),
         [](SavedElsewhere &t) {
             t.ui_.expectMessage("ICDCode :A01.0 has been successfully updated...").withTitle("MESSAGE");
         }},
        {"Build File Case Rates, an RVS code",
         [](SavedElsewhere &) { editCode(1, "66984"); },
         "UPDATE Medicare.tbMed_Procedures SET Description = 'CATARACT EXTRACTION' WHERE RVSCode = '66984'",
         "SELECT Description FROM Medicare.tbMed_Procedures WHERE RVSCode = '66984'", "CATARACT EXTRACTION", saveCode,
         then([](SavedElsewhere &) { ui::loaded<frmBuildICD>().txtPF->setText("6500"); }, saveCode),
         "SELECT PF FROM Medicare.tbMedPackage WHERE PackageID = '27'", "6500",
         shownIn<frmBuildICD>([](frmBuildICD &w) { return w.txtPF->text(); }),
         [](SavedElsewhere &t) {
             t.ui_.expectMessage("RVSCode :66984 has been successfully updated...").withTitle("MESSAGE");
         }},
        {"the older package window",
         [](SavedElsewhere &) {
             // The package is found by its number in column 0, then opened for editing by the
             // double-click handler, which works on the grid's current row.
             auto &w = ui::loaded<frmBuildCaseRate>();
             w.flxPackage->setRow(rowOf(*w.flxPackage, 0, "40"));
             w.flxPackage_DblClick();
         },
         "UPDATE Medicare.tbMedPackage SET PF = 9500 WHERE PackageID = '40'",
         "SELECT PF FROM Medicare.tbMedPackage WHERE PackageID = '40'", "9500", savePackage,
         then([](SavedElsewhere &) { ui::loaded<frmBuildCaseRate>().txtCaseRate->setPlainText("APPENDECTOMY, OPEN"); },
              savePackage),
         "SELECT Package FROM Medicare.tbMedPackage WHERE PackageID = '40'", "APPENDECTOMY, OPEN",
         shownIn<frmBuildCaseRate>([](frmBuildCaseRate &w) { return w.txtCaseRate->toPlainText(); })},
    };
}

// Runs each way up to three times. In Unchanged and Changed the other workstation saves between
// the window's opening and its save, so the save must be refused and its rows left alone. In
// OpenedAfter the other save comes first, the window reads it, and its own save must go through.
TEST_P(SavedElsewhere, AWindowSavesOnlyOverTheSavesItHasSeen)
{
    // Used on both sides of a comparison. Stored 11000 and 11000.00 both become "11000.00", while
    // text that is not wholly a number, such as A01.0 or 12/31/2026, is returned as it is.
    const auto number = [](QString text) {
        // A stored amount reads as a number on either engine.
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? QString::number(value, 'f', 2) : text;
    };
    enum Case { Unchanged, Changed, OpenedAfter };
    for (const Way &way : ways()) {
        SCOPED_TRACE(way.name);
        for (const Case c : {Unchanged, Changed, OpenedAfter}) {
            SCOPED_TRACE(c == Unchanged ? "B saves what it shows"
                         : c == Changed ? "B saves a change"
                                        : "B opens after");
            if (c == Changed && !way.saveChange)
                continue; // its save is a change
            // An exception fails this case alone; the handler reports it and the loop goes on to
            // the remaining cases.
            try {
                seed();
                // Taken from the seeded rows, before either workstation saves, and already passed
                // through number() for the comparison further down.
                const QString oursBefore = number(read(way.oursRead));
                const QString logsBefore = read(way.logRead);
                if (c == OpenedAfter)
                    other_->save(way.theirs);
                way.open(*this);
                // Checks that opening showed just what it scripted, before anything is scripted
                // for the save. A leftover from opening would otherwise be blamed on the save.
                ui_.verify();
                if (way.asks)
                    way.asks(*this);
                if (c == OpenedAfter) {
                    if (way.saved)
                        way.saved(*this);
                    (way.saveChange ? way.saveChange : way.save)(*this);
                    ui_.verify();
                    EXPECT_EQ(number(read(way.oursRead)), number(way.oursValue)) << "B's save written";
                    // Where there is no saveChange, the window's save acts on the very record the
                    // other workstation changed, deleting it or switching it off. The other value
                    // is then not expected to survive, so only ways with a separate change check
                    // it.
                    if (way.saveChange) {
                        EXPECT_EQ(number(read(way.theirsRead)), number(way.theirsValue)) << "A's kept";
                    }
                } else {
                    // Falls after the window has read the record and before it saves, which is the
                    // moment the whole test is about.
                    other_->save(way.theirs);
                    test::expectRefusedAsChangedElsewhere(ui_, test::kRecordChangedElsewhere);
                    (c == Changed ? way.saveChange : way.save)(*this);
                    ui_.verify();
                    EXPECT_EQ(number(read(way.theirsRead)), number(way.theirsValue)) << "A's save kept";
                    // For a deletion this is a row count: 1 before and still 1 after the refusal.
                    EXPECT_EQ(number(read(way.oursRead)), oursBefore) << "nothing of B's written";
                    EXPECT_EQ(read(way.logRead), logsBefore) << "no log row of a save";
                    // The typed value is compared as text, without number(), because the screen
                    // should show exactly what was entered. Only the Changed case has typed
                    // anything.
                    if (c == Changed && way.shows) {
                        EXPECT_EQ(way.shows(), QString::fromLatin1(way.oursValue)) << "the window keeps what was typed";
                    }
                }
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
                ui_.verify();
            }
            // Also reached after an exception. Without it ui::loaded() would find the same window
            // still open in the next case, with the records it read before seed() ran again.
            ui::unloadAll();
        }
    }
}

// A record of the hospital's own that another workstation is saving (its
// rows held) is waited for, the window saying so in its status line
// meanwhile, then refused once the save (or Delete Member's deletion) has
// waited its bound, naming that record, not a claim; nothing is written.
// On SQLite the whole database is held, and the refusal says so.
TEST_P(SavedElsewhere, ARecordHeldAtAnotherWorkstationIsWaitedForInWordsThenRefusedNamingIt)
{
    // The window must really be on screen, as the test later looks at what its status label
    // painted and a window not exposed does not paint. The return type is written out because a
    // deduced one would try to copy the QWidget.
    const auto shown = [](QWidget &w) -> QWidget & {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    };
    const struct {
        const char *what;
        // Selects the rows the other connection locks. They have to exist by the time the hold
        // starts, so the deletion cases insert theirs while opening.
        const char *held;
        std::function<QWidget &(SavedElsewhere &)> open;
        Step save;
        const char *refusal;
        const char *stored; // what the save would write, as stored
        // The name of the label that shows the waiting text; the older package window is the one
        // case that overrides it.
        const char *line = "lblStatus";
        Step asks = {}; // what the window asks once it is held, before it writes
        // Null means that SQLite's general refusal is expected. The deletions set it because their
        // message also names the member or employer that was not deleted.
        const char *sqliteRefusal = nullptr; // where SQLite's wait for the database says more than a save's
    } cases[] = {
        {"User Setting", "SELECT MenuID FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802'",
         [&](SavedElsewhere &) -> QWidget & {
             // The menu is clicked while opening, so only the save itself runs against the held
             // rows. The stored check counts the employee's rows, which a written row for menu 1
             // would raise.
             auto &w = ui::loaded<frmUserSetting>();
             w.grdUsers->setRow(rowOf(*w.grdUsers, 1, "0802"));
             w.chooseEmployee();
             ui::ListGrid &menu = *w.groupGrids[0];
             menu.setRow(rowOf(menu, 1, "1"));
             menu.setCol(0);
             w.groupCellClick(0);
             return shown(w);
         },
         [](SavedElsewhere &) { ui::loaded<frmUserSetting>().cmdSave_Click(); },
         "This user's setting is being saved at another workstation. Try again in a moment; nothing was saved.",
         "SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802'"},
        {"a signatory's active switch", "SELECT SignatoryID FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'",
         [&](SavedElsewhere &) -> QWidget & {
             auto &w = ui::loaded<frmSignatory>();
             w.flexMSHList->setRow(rowOf(*w.flexMSHList, 0, "MARIA SANTOS"));
             return shown(w);
         },
         [](SavedElsewhere &) { ui::loaded<frmSignatory>().switchActive(); },
         "This signatory is being saved at another workstation. Try again in a moment; nothing was saved.",
         "SELECT SignatoryName FROM Medicare.tbMedSignatory WHERE isActive = 1"},
        {"Hospital Information", "SELECT PCF FROM Medicare.tbMedHospital",
         [&](SavedElsewhere &) -> QWidget & {
             auto &w = ui::loaded<frmHospInfo>();
             w.txtHospInfo[hospinfo::MSSD]->setText("MS. CRUZ");
             return shown(w);
         },
         [](SavedElsewhere &) { ui::loaded<frmHospInfo>().cmdSave_Click(); },
         "The hospital's information is being saved at another workstation. Try again in a moment; nothing was "
         "saved.",
         "SELECT MSSD FROM Medicare.tbMedHospital"},
        {"doctors' accreditation", "SELECT DoctorID FROM Build_File.tbcoDoctor WHERE DoctorID = 'D100'",
         [&](SavedElsewhere &t) -> QWidget & {
             // The question and its answer belong to choosing the doctor, which happens before the
             // rows are held; that is why this case needs no asks step.
             auto &w = ui::loaded<frmBuildFilePHICDoc>();
             w.flxDocList->setRow(rowOf(*w.flxDocList, 1, "D100"));
             t.ui_.expectMessage(accreditation::kAskUpdate, ui::Answer::Yes);
             w.chooseDoctor();
             w.mskbPhicAccreNum->setText("1234-5678902-3");
             return shown(w);
         },
         [](SavedElsewhere &) { ui::loaded<frmBuildFilePHICDoc>().cmdSave_Click(); },
         "This doctor is being saved at another workstation. Try again in a moment; nothing was saved.",
         "SELECT PhilHealthNum FROM Build_File.tbcoDoctor WHERE DoctorID = 'D100'"},
        {"build files", "SELECT ItemID FROM Build_File.tbcoChargeItem WHERE ItemID = 'DR1'",
         [&](SavedElsewhere &) -> QWidget & {
             // Opening makes no change here: in this window the click on a mark is the save, so it
             // is left to the save step.
             auto &w = ui::loaded<frmBuildFilesNew>();
             w.sstabBF->setCurrentIndex(1);
             return shown(w);
         },
         [](SavedElsewhere &) { click(ui::loaded<frmBuildFilesNew>(), 1, "DR1", 2); },
         "This record is being saved at another workstation. Try again in a moment; nothing was saved.",
         "SELECT Classification FROM Build_File.tbcoChargeItem WHERE ItemID = 'DR1'"},
        {"Build File Case Rates, an ICD code", "SELECT ICDCode FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'A01.0'",
         [&](SavedElsewhere &) -> QWidget & {
             auto &w = editCode(0, "A01.0");
             w.txtDescription->setPlainText("TYPHOID FEVER, SEVERE");
             return shown(w);
         },
         [](SavedElsewhere &) { ui::loaded<frmBuildICD>().cmdTodo[0]->click(); },
         "This record is being saved at another workstation. Try again in a moment; nothing was saved.",
         "SELECT Description FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'A01.0'"},
        {"the older package window", "SELECT PackageID FROM Medicare.tbMedPackage WHERE PackageID = '40'",
         [&](SavedElsewhere &) -> QWidget & {
             auto &w = ui::loaded<frmBuildCaseRate>();
             w.flxPackage->setRow(rowOf(*w.flxPackage, 0, "40"));
             w.flxPackage_DblClick();
             w.txtCaseRate->setPlainText("APPENDECTOMY, OPEN");
             return shown(w);
         },
         [](SavedElsewhere &) { ui::loaded<frmBuildCaseRate>().cmdAdd_Click(); },
         "This record is being saved at another workstation. Try again in a moment; nothing was saved.",
         "SELECT Package FROM Medicare.tbMedPackage WHERE PackageID = '40'", "lblMessage"},
        {"Delete Member", "SELECT MemberNumber FROM Medicare.tbMedMember WHERE MemberNumber = '190099999999'",
         [&](SavedElsewhere &) -> QWidget & {
             // seed() does not touch this table, so the row is added here. It must be in place
             // before the window searches for it and before the other connection locks it.
             db().execute("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) "
                          "VALUES ('190099999999', 'DELA PAZ', 'ROSA')");
             // A static member, true for members and false for employers. It is set before the
             // window loads and keeps its value between cases, so each deletion case sets it for
             // itself.
             frmDeleteMember::DeleteType = true;
             auto &w = ui::loaded<frmDeleteMember>();
             w.txtSearch->setText(QStringLiteral("190099999999"));
             // Row 1 is the first below the header, where the entry found by the number just typed
             // is listed.
             w.flexMSHList->setRow(1);
             return shown(w);
         },
         [](SavedElsewhere &) { ui::loaded<frmDeleteMember>().cmdDelete_Click(); },
         "The member 190099999999 is being saved at another workstation. Try again in a moment; nothing was "
         "deleted.",
         "SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190099999999'", "lblStatus",
         [](SavedElsewhere &t) { t.ui_.expectMessage(QStringLiteral("190099999999"), ui::Answer::Yes); },
         "Another workstation is saving; the database is busy. Try again in a moment; the member 190099999999 was "
         "not deleted."},
        {"Delete Employer", "SELECT EmployerNum FROM Medicare.tbMedEmployer WHERE EmployerNum = '20-209999999-9'",
         [&](SavedElsewhere &) -> QWidget & {
             db().execute("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) "
                          "VALUES ('20-209999999-9', 'IDLE TRADING')");
             frmDeleteMember::DeleteType = false;
             auto &w = ui::loaded<frmDeleteMember>();
             w.txtSearch->setText(QStringLiteral("20-209999999-9"));
             w.flexMSHList->setRow(1);
             return shown(w);
         },
         [](SavedElsewhere &) { ui::loaded<frmDeleteMember>().cmdDelete_Click(); },
         "The employer 20-209999999-9 is being saved at another workstation. Try again in a moment; nothing was "
         "deleted.",
         "SELECT COUNT(*) FROM Medicare.tbMedEmployer WHERE EmployerNum = '20-209999999-9'", "lblStatus",
         [](SavedElsewhere &t) { t.ui_.expectMessage(QStringLiteral("20-209999999-9"), ui::Answer::Yes); },
         "Another workstation is saving; the database is busy. Try again in a moment; the employer 20-209999999-9 "
         "was not deleted."},
    };
    const QString waiting = QStringLiteral("Waiting for the save at another workstation to end...");
    globals().isAllowUserVerification = false; // no approval asked
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        QWidget &w = c.open(*this);
        ui_.verify();
        // Read before the hold starts, because on SQLite the hold covers the whole database.
        const QString before = read(QString::fromLatin1(c.stored));
        auto *status = test::child<QLabel>(&w, QString::fromLatin1(c.line));
        // Begins recording before the save. The waiting text is replaced by the time the save
        // returns, so reading the label afterwards would not show that it had ever appeared.
        const test::PaintedTexts texts(status);
        // Shortened only after the window has opened, so that the refusal comes quickly in the
        // test. The usual bound is put back after the release, before the next case seeds its
        // tables.
        globals().db().setLockWait(test::kShortLockWait);
        test::HeldElsewhere held(fresh(), [&c](db::Database &at) { at.lockRows(QString::fromLatin1(c.held)); });
        if (c.asks)
            c.asks(*this);
        // On an engine that locks rows the message names the record, as in "This doctor is being
        // saved at another workstation". On SQLite the case's own text is used if it has one, as
        // the two deletions do, and otherwise the general refusal.
        ui_.expectMessage(engine() != db::Engine::SQLite ? QString::fromLatin1(c.refusal)
                          : c.sqliteRefusal          ? QString::fromLatin1(c.sqliteRefusal)
                                                     : test::heldClaimRefusal(engine()))
            .withTitle(QStringLiteral("MESSAGE"));
        c.save(*this);
        ui_.verify();
        // Let go before the stored value is read again and before the next seed() deletes rows,
        // either of which could otherwise run into the hold.
        held.release();
        globals().db().setLockWait(db::Database::kLockWait);
        // On failure the painted texts are printed with slashes between them, showing what the
        // label did say.
        EXPECT_TRUE(texts.texts.contains(waiting)) << texts.texts.join(u'/').toStdString();
        // The waiting text must not stay on the label once the wait is over, or the clerk would
        // think the save was still going on.
        EXPECT_NE(status->text(), waiting);
        EXPECT_EQ(read(QString::fromLatin1(c.stored)), before) << "nothing written";
        ui::unloadAll();
    }
}

// What each way's save writes lies within what its window noted: every
// unit of work read again as it ends, every cell written in a part that
// unit measured.
TEST_P(SavedElsewhere, EverySaveWritesWithinWhatItsWindowNoted)
{
    // One scope watches db() for the whole test; each window's work is then run inside a call of
    // expectWithin() carrying its name.
    test::WriteScope scope(db());
    for (const Way &way : ways()) {
        SCOPED_TRACE(way.name);
        seed();
        // Opening is inside the measured part together with the save, because it is on opening
        // that the window reads the record its writes are later measured against. seed() stays
        // outside, so its own inserts are not taken for the window's.
        scope.expectWithin(QString::fromLatin1(way.name), [&] {
            way.open(*this);
            ui_.verify();
            if (way.asks)
                way.asks(*this);
            // No other workstation saves in this test, so each save is expected to succeed and its
            // success message is scripted wherever the way has one.
            if (way.saved)
                way.saved(*this);
            (way.saveChange ? way.saveChange : way.save)(*this);
        });
        ui_.verify();
        ui::unloadAll();
    }
    // A command: Delete Member deletes the entry's whole row, as its list read it.
    {
        SCOPED_TRACE("Delete Member");
        db().execute("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) "
                     "VALUES ('190099999999', 'DELA PAZ', 'ROSA')");
        // Turned off only after the loop above, whose ways script approvals and so need
        // verification on. From here the deletion asks just its own question.
        globals().isAllowUserVerification = false;
        scope.expectWithin(QStringLiteral("Delete Member"), [&] {
            frmDeleteMember::DeleteType = true;
            auto &w = ui::loaded<frmDeleteMember>();
            w.txtSearch->setText(QStringLiteral("190099999999"));
            w.flexMSHList->setRow(1);
            ui_.expectMessage(QStringLiteral("190099999999"), ui::Answer::Yes);
            w.cmdDelete_Click();
        });
        ui_.verify();
        ui::unloadAll();
        // Confirms that the deletion took place. One that wrote nothing would also stay within
        // what was noted, and the check above would then prove little.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190099999999'").toInt(), 0);
    }
}

// A click refused leaves its row showing the item as stored, not the marks
// clicked, and the next click on it is measured against what it shows.
TEST_P(SavedElsewhere, ARefusedClickLeavesTheRowShowingTheItemAsStored)
{
    struct Case {
        const char *name;
        std::function<BuildFilesWindow &()> open;
        int tab;
        const char *code;
        const char *theirs;   // the other workstation's save
        int column;           // B's click
        // Compared from the right-hand end of the row: ten entries cover the grid's last ten
        // columns. The first is the Medicare mark in column 2, so a click on column 8 falls on the
        // seventh.
        QStringList shown;    // the row's cells M to the last, after the refusal
        const char *written;  // B's click again, as stored
        const char *expected;
    };
    const QString x = QStringLiteral("X");
    // In both rows the clicked cell is expected empty after the refusal: the first entry for DR1,
    // the seventh for OT2. An X there would mean that the refused click had been left on screen.
    const Case cases[] = {
        {"the current window, Medicare over a type saved elsewhere",
         [] () -> BuildFilesWindow & {
             auto &w = ui::loaded<frmBuildFilesNew>();
             w.sstabBF->setCurrentIndex(1);
             return w;
         },
         1, "DR1", "UPDATE Build_File.tbcoChargeItem SET MedType = '2' WHERE ItemID = 'DR1'", 2,
         {"", x, "", x, "", "", "", "", "", ""},
         "SELECT Classification FROM Build_File.tbcoChargeItem WHERE ItemID = 'DR1'", "M"},
        {"the older window, a category over a compensable flag saved elsewhere",
         [] () -> BuildFilesWindow & {
             globals().gSiteCode = QLatin1String(site::WQT);
             auto &w = ui::loaded<frmBuildFiles>();
             w.sstabBF->setCurrentIndex(buildfiles::kOthersTab);
             return w;
         },
         buildfiles::kOthersTab, "OT2",
         "UPDATE Build_File.tbcoOtherRevenue SET NM_Compensable = 'N' WHERE OtherRevenueID = 'OT2'", 8,
         {"", x, "", "", x, "", "", "", x, ""},
         "SELECT Category FROM Build_File.tbcoChargeItem WHERE ItemID = 'OT2'", "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            seed();
            BuildFilesWindow &w = c.open();
            ui_.verify();
            // Saved after the window has listed its items, so the row on screen is out of date
            // when it is clicked.
            other_->save(c.theirs);
            test::expectRefusedAsChangedElsewhere(ui_, test::kRecordChangedElsewhere);
            click(w, c.tab, QString::fromLatin1(c.code), c.column);
            ui_.verify();
            const ui::ListGrid &grid = *w.flexMSHList[size_t(c.tab)];
            // Looked up after the refusal, by the item code in column 0, so the check does not
            // assume that the row kept its place.
            const int row = rowOf(grid, 0, QString::fromLatin1(c.code));
            QStringList shown;
            for (int col = buildfiles::kColumns - int(c.shown.size()); col < buildfiles::kColumns; ++col)
                shown << grid.textMatrix(row, col);
            EXPECT_EQ(shown, c.shown);
            // The same click again, with nothing scripted before it: a second refusal would be an
            // unexpected message. For DR1 this turns the stored classification from N to M.
            click(w, c.tab, QString::fromLatin1(c.code), c.column);
            ui_.verify();
            EXPECT_EQ(read(c.written), QString::fromLatin1(c.expected)) << "the click over the row as stored";
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
            ui_.verify();
        }
        ui::unloadAll();
    }
}

} // namespace

// Runs each of the tests above on both database engines. engine() tells them which one is in use,
// and the test of held records picks its expected message by it.
CLAIMSDESK_ON_BOTH_ENGINES(SavedElsewhere);
