// What the entry windows, Claim Form 1 and the maternity window write lies
// within what they noted, on the demo hospital's claims, on both engines:
// one row per guarded window and command (every RecordMark of entry/ is run
// by one), the whole database compared around one change saved or the
// command run. Then the plain saves of records with odd but legal stored
// values (a member with no membership type or no birth date, a member who is
// the patient, an empty footer) change nothing stored.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "entry/Maternity.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "entry/ui/Form1Entry.h"
#include "entry/ui/Maternity.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "tests/support/Clerk.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"
#include "tests/support/WritesWithin.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

// Drives the claim windows as a clerk would and compares the stored database around each action.
// Helpers pick demo claims by kind, open the matching window on one, and press its save. One test
// runs a table of actions, each of which may write no more than its window noted; the other plants
// an unusual value first and expects a plain save to leave the database as it was. Keys reach the
// windows through a setter, a field or the globals, so each helper sets the key before load().
class EntryWritesWithin : public DemoWindowTest {
protected:
    // One value chooses both the claims in saved() and the window in entryWindow(). Pass the same
    // kind to both, or a window opens on a claim of another period.
    enum class EntryKind { AllCaseRates, NewSchedule, OldSchedule, Direct };

    // The saved claims of an entry window's period and kind whose header
    // names a stored member, the first `count`.
    QStringList saved(EntryKind kind, int count = 1)
    {
        const HospitalSettings &s = globals().settings;
        // The last letter of the key separates the kinds: direct claims end in D, and the three
        // dated kinds leave out keys ending in B as well as D.
        const QString stays = kind == EntryKind::Direct
                                  ? QStringLiteral("p.IDNum LIKE '%D'")
                                  : QStringLiteral("p.IDNum NOT LIKE '%B' AND p.IDNum NOT LIKE '%D'");
        // Direct has no period, so this neutral condition keeps the WHERE clause valid while the
        // list of dates stays empty, matching its lack of question marks.
        QString period = QStringLiteral("1 = 1");
        db::Params dates;
        switch (kind) {
        case EntryKind::AllCaseRates:
            period = QStringLiteral("p.AdmDate >= ?");
            dates = {s.ACRFormsImplementationDate};
            break;
        case EntryKind::NewSchedule:
            // Half open, so the boundary days don't overlap: with the two dates in this order, a
            // stay admitted on the second date counts as AllCaseRates and not as NewSchedule, and
            // one admitted on the first as NewSchedule and not as OldSchedule.
            period = QStringLiteral("p.AdmDate >= ? AND p.AdmDate < ?");
            dates = {s.FormsImplementationDate, s.ACRFormsImplementationDate};
            break;
        case EntryKind::OldSchedule:
            period = QStringLiteral("p.AdmDate < ?");
            dates = {s.FormsImplementationDate};
            break;
        case EntryKind::Direct:
            break;
        }
        // The two-string arg() fills %1 and %2 in one pass and the next fills %3. The LIKE
        // patterns survive because %B and %D have no digit after the percent sign. The order by
        // key makes repeated calls return the same claims in the same places, which the callers'
        // indexes rely on; fewer matches than count give a shorter list.
        return keys(QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p JOIN Medicare.tbMedMember m ON "
                                   "m.MemberNumber = p.MemberNumber WHERE %1 AND %2 ORDER BY p.IDNum LIMIT %3")
                        .arg(stays, period)
                        .arg(count),
                    dates);
    }
    ClaimEntryWindow &entryWindow(EntryKind kind, const QString &key)
    {
        ClaimEntryWindow *w = nullptr;
        switch (kind) {
        case EntryKind::AllCaseRates:
            w = &ui::instance<frmEntryACR>();
            break;
        case EntryKind::NewSchedule:
            w = &ui::instance<frmEntry>();
            break;
        case EntryKind::OldSchedule:
            w = &ui::instance<frmOldEntry>();
            break;
        case EntryKind::Direct:
            w = &ui::instance<frmDirect>();
            break;
        }
        // load() takes no key, so the claim must be set first.
        w->setIdNum(key);
        w->load();
        return *w;
    }
    static QLineEdit *box(QWidget &w, const char *name) { return child<QLineEdit>(&w, QString::fromLatin1(name)); }
    void saveEntry(ClaimEntryWindow &w)
    {
        // A real click, so the button's own connection is exercised too. The window closing is
        // taken as the sign that the save went through.
        w.cmdSave->click();
        ui.verify();
        EXPECT_FALSE(w.isVisible()) << "saved";
        // The result is dropped on purpose: what a save sends to the navigator must not be counted
        // by a later step, such as Print, which expects exactly one entry.
        navigator.take();
    }
    frmForm1Entry &form1(const QString &key)
    {
        Globals &g = globals();
        // The form takes its claim from the globals, and both are given the same key before
        // load().
        g.gForm1Key = g.gForm1IdNum = key;
        auto &w = ui::instance<frmForm1Entry>();
        w.load();
        return w;
    }
    void saveForm1(frmForm1Entry &w)
    {
        w.cmdCheckMDR_Click();
        ui.verify();
        EXPECT_FALSE(w.isVisible()) << "saved";
    }
    // The admitting office's membership type of the claim's stay.
    QString storedAdmittingType(const QString &key)
    {
        // The stay may be in either the inpatient or the outpatient table, so the key is bound
        // twice, once for each half of the union. A stored NULL is read as an empty string.
        return db()
            .scalar(QStringLiteral("SELECT COALESCE(Kelmundo, '') FROM Patient_Data.tbPatient WHERE IDNum = ? "
                                   "UNION ALL SELECT COALESCE(Kelmundo, '') FROM Patient_Data.tbOutPatient "
                                   "WHERE IDNum = ?"),
                    {key, key})
            .toString();
    }
    // A membership type the admitting office uses other than the stay's
    // and those named.
    QString otherAdmittingType(const QString &key, const QStringList &notThese = {})
    {
        // Bound values go by position: the two keys belong to the subquery, which comes first in
        // the statement, and the excluded codes follow in the order their conditions are appended.
        db::Params args = {key, key};
        QString others;
        for (const QString &code : notThese) {
            others += QStringLiteral(" AND PHICCode <> ?");
            args.push_back(code);
        }
        // COALESCE matters here: a NULL inside NOT IN would make the condition true for no code,
        // and MIN would then find nothing. MIN also makes the choice repeatable: with codes A, B
        // and C and A stored, the answer is B until the stored type changes.
        return db()
            .scalar(QStringLiteral("SELECT MIN(PHICCode) FROM Medicare.tbAdmPHICtable WHERE PHICCode NOT IN "
                                   "(SELECT COALESCE(Kelmundo, '') FROM Patient_Data.tbPatient WHERE IDNum = ? "
                                   "UNION ALL SELECT COALESCE(Kelmundo, '') FROM Patient_Data.tbOutPatient "
                                   "WHERE IDNum = ?)") + others,
                    args)
            .toString();
    }

    // The member shares its name with the namespace. ui.verify() is this object, while
    // ui::instance still finds the namespace, because a name before :: is looked up among
    // namespaces and types and not among variables.
    ScriptedUi ui;
    RecordingNavigator navigator;
};

// Each guarded window and command of entry/ on a demo claim: one change
// saved, or the command run, writes nothing that its mark did not measure
// but the declared list.
TEST_P(EntryWritesWithin, EverySaveAndCommandWritesWithinWhatItsWindowNoted)
{
    // Three claims, so that the save, the print and the admitting type updates don't work on one
    // another's changes. A list that is too short yields empty keys here, which the assertion
    // below catches.
    const QStringList acrClaims = saved(EntryKind::AllCaseRates, 3);
    const QString acr = acrClaims.value(0), acrPrinted = acrClaims.value(1), acrTyped = acrClaims.value(2);
    const QString newSchedule = saved(EntryKind::NewSchedule).value(0);
    const QString oldSchedule = saved(EntryKind::OldSchedule).value(0), direct = saved(EntryKind::Direct).value(0);
    // Joined to the inpatient table, so these forms belong to inpatient stays. Each of the four
    // Claim Form 1 rows takes its own, since one of them deletes its form.
    const QStringList forms =
        keys(QStringLiteral("SELECT f.IDNum FROM Medicare.tbMedForm1 f JOIN Patient_Data.tbPatient p ON p.IDNum = "
                            "f.IDNum JOIN Medicare.tbMedMember m ON m.MemberNumber = f.MemberNumber ORDER BY f.IDNum "
                            "DESC LIMIT 4"));
    const QString maternity =
        keys(QStringLiteral("SELECT IDNum FROM Medicare.tbMedMaternity ORDER BY IDNum LIMIT 1")).value(0);
    for (const QString &key : {acr, acrPrinted, acrTyped, newSchedule, oldSchedule, direct, maternity})
        ASSERT_FALSE(key.isEmpty()) << "the demo holds a claim of each kind";
    ASSERT_EQ(forms.size(), 4);
    // Saves from outside the window under test; the row that runs after a refusal needs it.
    OtherWorkstation other(fresh());

    // One row of the table. The name labels failures, and before may be empty. What before writes
    // is already stored when the comparison begins, so it is not charged to run.
    struct Way {
        const char *name;
        std::function<void()> before; // set up before the database is read
        std::function<void()> run;
        std::vector<Unmeasured> also = {};
    };
    const auto entrySave = [this](EntryKind kind, const QString &key) {
        // Captured by value, because the returned function runs long after the key parameter of
        // this call has gone.
        return [this, kind, key] {
            ClaimEntryWindow &w = entryWindow(kind, key);
            // The footer where the window shows one, else the patient's
            // last name.
            QLineEdit *changed = kind == EntryKind::Direct ? w.txtPatInfo[2] : box(w, "txtFooter");
            // Appending gives a text that differs from the stored one whatever that was, even an
            // empty footer, so the save has a real change to write.
            changed->setText(changed->text() + QStringLiteral(" CHANGED"));
            saveEntry(w);
        };
    };
    // Run from top to bottom. The functions that capture by reference use the keys above, which
    // outlive the loop.
    const std::vector<Way> ways = {
        {"the All Case Rates entry window's Save", {}, entrySave(EntryKind::AllCaseRates, acr)},
        {"the New schedule entry window's Save", {}, entrySave(EntryKind::NewSchedule, newSchedule)},
        {"the old schedule entry window's Save", {}, entrySave(EntryKind::OldSchedule, oldSchedule)},
        {"the direct filing window's Save",
         {},
         entrySave(EntryKind::Direct, direct)},
        {"the All Case Rates entry window's Print",
         {},
         [&] {
             ClaimEntryWindow &w = entryWindow(EntryKind::AllCaseRates, acrPrinted);
             // The edit is left unsaved when Print is called, so the run also covers whatever
             // printing writes for a changed window.
             w.txtPatInfo[3]->setText(w.txtPatInfo[3]->text() + QStringLiteral(" CHANGED"));
             w.cmdPrint_Click();
             ui.verify();
             EXPECT_EQ(navigator.take().size(), 1u) << "printed";
         }},
        {"the entry window's admitting type Update",
         {},
         [&] {
             ClaimEntryWindow &w = entryWindow(EntryKind::AllCaseRates, acrTyped);
             // Chosen from what is stored now, so the typed code is sure to differ from it.
             w.txtMedCode->setText(otherAdmittingType(acrTyped));
             // The message has to be scripted before the click, since it appears while the click
             // is being handled.
             ui.expectMessage(QStringLiteral("Membership updated."));
             w.cmdUpdateMedicare->click();
             ui.verify();
         }},
        {"the entry window's admitting type Update after a refusal",
         {},
         [&] {
             // The window must be loaded before the other save below, so that it still holds the
             // type it opened with and the update meets a changed record.
             ClaimEntryWindow &w = entryWindow(EntryKind::AllCaseRates, acrTyped);
             const QString opened = storedAdmittingType(acrTyped), theirs = otherAdmittingType(acrTyped);
             // From here the stored type is theirs, so the next choice excludes theirs and may
             // return the opened type. With codes A, B and C and A opened, theirs is B, the
             // refused attempt types A, and the last one must type C. The table therefore needs at
             // least three codes.
             other.save(QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = ? WHERE IDNum = ?"),
                        {theirs, acrTyped});
             w.txtMedCode->setText(otherAdmittingType(acrTyped));
             expectRefusedAsChangedElsewhere(ui);
             w.cmdUpdateMedicare->click();
             ui.verify();
             // A third type, so that the Update shows its write over theirs.
             w.txtMedCode->setText(otherAdmittingType(acrTyped, {opened, theirs}));
             ui.expectMessage(QStringLiteral("Membership updated."));
             w.cmdUpdateMedicare->click();
             ui.verify();
         }},
        {"Claim Form 1's Save",
         {},
         [&] {
             frmForm1Entry &w = form1(forms[0]);
             // The same appended text as in the entry windows, here on one of the member boxes.
             w.txtMember[11]->setText(w.txtMember[11]->text() + QStringLiteral(" CHANGED"));
             saveForm1(w);
         }},
        {"Claim Form 1's Refresh",
         {},
         [&] {
             frmForm1Entry &w = form1(forms[1]);
             ui.expectMessage(QStringLiteral("Are you sure?"), ui::Answer::Yes);
             w.btnRefresh_Click();
             ui.verify();
             EXPECT_FALSE(w.isVisible()) << "deleted";
         }},
        {"Claim Form 1's deletion of an other hospital",
         [&] {
             // Planted ahead of the comparison, so that the deletion removes a row that was stored
             // before. The member number comes from the form itself, so the hospital shows up in
             // that form's list.
             db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, "
                                         "HospitalName, ConfinementPeriod) SELECT MemberNumber, 9, 'CHONG HUA', "
                                         "'01/05/2021-01/09/2021' FROM Medicare.tbMedForm1 WHERE IDNum = ?"),
                          {forms[2]});
         },
         [&] {
             frmForm1Entry &w = form1(forms[2]);
             int row = -1;
             // Row 0 is skipped as the grid's heading. If no row matches, row stays -1 and the
             // assertion leaves this function without deleting anything; the loop over the table
             // then goes on.
             for (int r = 1; r < w.geList->rows(); ++r)
                 if (w.geList->textMatrix(r, 2) == u"CHONG HUA")
                     row = r;
             ASSERT_GT(row, 0);
             // The deletion takes no argument and works on the grid's current row, so the row is
             // selected first.
             w.geList->setRow(row);
             w.cmdDelete_Click();
             ui.verify();
         }},
        {"Claim Form 1's admitting type Update",
         {},
         [&] {
             frmForm1Entry &w = form1(forms[3]);
             w.txtMedCode->setText(otherAdmittingType(forms[3]));
             ui.expectMessage(QStringLiteral("Membership updated."));
             w.cmdUpdateMedicare_Click();
             ui.verify();
         }},
        {"the maternity window's Save",
         {},
         [&] {
             auto &w = ui::instance<frmMaternity>();
             w.IdNum = maternity;
             w.load();
             w.txtDeliveryManner->setText(w.txtDeliveryManner->text() + QStringLiteral(" CHANGED"));
             ui.expectMessage(entry::kMaternitySaved);
             w.cmdSave_Click();
             ui.verify();
             navigator.take();
             // Unlike the entry windows, this one is closed by an explicit Exit after the save.
             w.cmdExit_Click();
         }},
    };
    WriteScope scope(db());
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // An empty std::function throws when called, and most rows have none here.
        if (way.before)
            way.before();
        scope.expectWithin(QString::fromLatin1(way.name), way.run, way.also);
        // Unloading after each row, including one that stopped early, keeps a window from carrying
        // its state into the next.
        ui::unloadAll();
    }
}

// The empty rows of the entry's grids that a claim's first save through the
// window adds, so that the grids keep their rows: new rows holding nothing
// but the columns that name them. A row stored before is never one of them.
std::vector<Unmeasured> blankGridRows()
{
    // The set is copied into the returned function, which outlives this call. Column names are
    // matched with regard to case, so they must be spelled as the stored rows spell them.
    const auto blank = [](QSet<QString> naming) {
        return [naming](const StoredRow &row) {
            for (auto it = row.begin(); it != row.end(); ++it) {
                // Zero, the 1900 date and midnight count as empty along with NULL and the empty
                // string. A doctor row with a key, a grid row, a type and an amount of 0 is blank;
                // one that also holds a name is not.
                const QString &v = it.value();
                if (!naming.contains(it.key()) && !v.isEmpty() && v != u"<null>" && v != u"0" && v != u"1/1/1900" &&
                    v != u"12:00:00 AM")
                    return false;
            }
            return true;
        };
    };
    const QString why = QStringLiteral("an empty row of the entry's grid, added by the claim's first save through "
                                       "the window");
    // The doctor rows are named by three columns and the diagnosis rows by two. Any other filled
    // column makes an added row count as a change.
    return {{QStringLiteral("medicare.tbmedclaimdoctor"), {},
             blank({QStringLiteral("idnum"), QStringLiteral("gridrow"), QStringLiteral("doctype")}), why,
             Unmeasured::Scope::Inserts, {}},
            {QStringLiteral("medicare.tbmeddiagnosis"), {}, blank({QStringLiteral("idnum"), QStringLiteral("diagid")}),
             why, Unmeasured::Scope::Inserts, {}}};
}

// A plain Save of a record holding odd but legal values changes nothing
// stored: a member with no membership type or no birth date, a member who
// is the patient, an empty footer; in every entry window and Claim Form 1.
TEST_P(EntryWritesWithin, APlainSaveOfOddStoredValuesChangesNothing)
{
    // Separate from EntryKind because Claim Form 1 is included here and is not an entry window.
    enum class Window { AllCaseRates, NewSchedule, OldSchedule, Direct, Form1 };
    const struct {
        const char *name;
        Window window;
    } windows[] = {{"the All Case Rates entry window", Window::AllCaseRates},
                   {"the New schedule entry window", Window::NewSchedule},
                   {"the old schedule entry window", Window::OldSchedule},
                   {"the direct filing window", Window::Direct},
                   {"Claim Form 1", Window::Form1}};
    // Finds the member through the claim, so that each statement below binds a single value, the
    // claim's key.
    const QString member = QStringLiteral("(SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?)");
    const struct {
        const char *what;
        // Bound to the claim's key: as the entry windows show it, and as
        // Claim Form 1 does (none: it shows no such value).
        QString entry, form1;
    } odd[] = {
        {"a member with no membership type",
         QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = NULL WHERE MemberNumber = %1").arg(member),
         QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = NULL WHERE MemberNumber = %1").arg(member)},
        {"a member with no birth date",
         QStringLiteral("UPDATE Medicare.tbMedMember SET BirthDate = NULL WHERE MemberNumber = %1").arg(member),
         QStringLiteral("UPDATE Medicare.tbMedMember SET BirthDate = NULL WHERE MemberNumber = %1").arg(member)},
        {"a member who is the patient",
         QStringLiteral("UPDATE Medicare.tbMedPatient SET Relationship = '' WHERE IDNum = ?"),
         QStringLiteral("UPDATE Medicare.tbMedRelationship SET Relationship = '' WHERE IDNum = ?")},
        {"an empty footer", QStringLiteral("UPDATE Medicare.tbMedPatient SET FooterRemarks = NULL WHERE IDNum = ?"),
         {}},
    };
    WriteScope scope(db());
    // Counts the cases across all windows. Four entry windows with four values and Claim Form 1
    // with three make 19, so n runs from 0 to 18.
    int n = 0;
    for (const auto &w : windows) {
        for (const auto &o : odd) {
            const QString &statement = w.window == Window::Form1 ? o.form1 : o.entry;
            if (statement.isEmpty())
                continue;
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QLatin1String(w.name), QLatin1String(o.what)).toStdString());
            // Claim Form 1 falls through to AllCaseRates, which has no effect, as its branch below
            // doesn't use kind.
            const EntryKind kind = w.window == Window::NewSchedule   ? EntryKind::NewSchedule
                                   : w.window == Window::OldSchedule ? EntryKind::OldSchedule
                                   : w.window == Window::Direct      ? EntryKind::Direct
                                                                     : EntryKind::AllCaseRates;
            // A claim of its own for each, Claim Form 1's with its form.
            QString key;
            // The join also requires the claim and its form to name the same member; otherwise the
            // statement would alter a member other than the one the form shows.
            if (w.window == Window::Form1) {
                key = keys(QStringLiteral("SELECT f.IDNum FROM Medicare.tbMedForm1 f JOIN Medicare.tbMedPatient p ON "
                                          "p.IDNum = f.IDNum AND p.MemberNumber = f.MemberNumber JOIN "
                                          "Medicare.tbMedMember m ON m.MemberNumber = f.MemberNumber ORDER BY f.IDNum "
                                          "LIMIT 8"))
                          .value(n % 8);
            } else {
                // The planted values touch none of the columns this query filters or sorts by, so
                // the list holds still between cases. The New schedule cases have n from 4 to 7
                // and the direct ones 12 to 15, which is again 4 to 7 after the remainder, so
                // those kinds need eight claims each.
                key = saved(kind, 8).value(n % 8);
            }
            ++n;
            ASSERT_FALSE(key.isEmpty());
            // Planted before the comparison starts, so the unusual value belongs to the state that
            // the save must preserve.
            db().execute(statement, {key});
            scope.start(blankGridRows());
            if (w.window == Window::Form1)
                saveForm1(form1(key));
            else
                saveEntry(entryWindow(kind, key));
            // The blank grid rows were declared at the start, so anything listed here is a change
            // the save should not have made.
            EXPECT_EQ(scope.changed(QString::fromLatin1(w.name)), QStringList());
            ui::unloadAll();
        }
    }
}

} // namespace

// Parameterized tests run for the values an instantiation supplies, so without this line neither
// test above would run.
CLAIMSDESK_ON_BOTH_ENGINES(EntryWritesWithin);
