// Every computation window on the demo hospital's stored claims of each
// kind, saved three times by the clerk who computed it with nothing changed:
// every stored column of the seven databases keeps its value (the hospital's
// claim on the bill with its slip and posting date among them). The first
// save may give a value to a column that had none, as the window shows it
// (the patient's shares of a computation stored without them); the saves
// after it write nothing. Left out is what a save writes by design: the
// computation's history row and the activity row of each save, and
// billing's permission to adjust the account, which the save uses up.
#include "common/Globals.h"
#include "computation/CaseRateComputation.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/StoredRows.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;

namespace {

class PlainSave : public DemoProgramTest {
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

    // The first claim of the period computed and of the kind (a condition on
    // its stay `s` and computation `a`).
    QString claimOf(const char *stays, const QDateTime &from, const QDateTime &until, const QString &kind)
    {
        return db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.%1 s JOIN Medicare.tbMedActual a ON "
                                          "a.IDNum = s.IDNum WHERE s.AdmDate >= ? AND s.AdmDate < ? AND %2")
                               .arg(QLatin1String(stays), kind),
                           {from, until})
            .toString();
    }

    // Every stored row but the rows a save writes by design, and the stays'
    // permission to adjust.
    StoredRows stored()
    {
        StoredRows rows = storedRows(db(), {QStringLiteral("medicare.tbmedcomputedlog"), QStringLiteral("medicare.tbmedlogs")});
        static const QRegularExpression permission(QStringLiteral("\\|isadjust=[^|]*"));
        for (const char *stays : {"patient_data.tbpatient", "patient_data.tboutpatient"})
            for (QString &row : rows[QLatin1String(stays)])
                row.remove(permission);
        return rows;
    }

    // Of the changes a save made, the rows whose stored values it emptied or
    // replaced, or which it took away: a row that kept each value it held
    // and gave a value to one it lacked (NULL) is no loss, as none is a
    // row added.
    static QStringList lostOrReplaced(const QStringList &changes)
    {
        const auto values = [](const QString &row) {
            QMap<QString, QString> out;
            for (const QString &cell : row.split(u'|')) {
                const qsizetype eq = cell.indexOf(u'=');
                out.insert(cell.left(eq), cell.mid(eq + 1));
            }
            return out;
        };
        QStringList lost;
        for (const QString &change : changes) {
            const qsizetype at = change.indexOf(QLatin1String(": - "));
            if (at < 0)
                continue;
            const QString table = change.left(at);
            const QMap<QString, QString> was = values(change.mid(at + 4));
            bool kept = false;
            for (const QString &other : changes) {
                if (!other.startsWith(table + QLatin1String(": + ")))
                    continue;
                const QMap<QString, QString> now = values(other.mid(table.size() + 4));
                kept = std::all_of(was.keyValueBegin(), was.keyValueEnd(), [&now](const auto &cell) {
                    return cell.second == QLatin1String("<null>") || now.value(cell.first) == cell.second;
                });
                if (kept)
                    break;
            }
            if (!kept)
                lost << change;
        }
        return lost;
    }

    // Opened by the clerk who saved the computation, billing allowing the
    // adjustment, and saved as it opened.
    void saveAsStored(ComputationWindow which, const QString &key)
    {
        const QString stays = key.endsWith(u'B') ? QStringLiteral("tbOutPatient") : QStringLiteral("tbPatient");
        db().execute(QStringLiteral("UPDATE Patient_Data.%1 SET isAdjust = 1 WHERE IDNum = ?").arg(stays), {key});
        globals().gUser->employeecode =
            db().scalar(QStringLiteral("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?"), {key}).toString();
        CaseRateComputation w(globals().db(), which);
        w.IdNum = key;
        w.Form_Load();
        w.Form_Activate();
        ASSERT_FALSE(w.closeRequested);
        // A computation stored already holds Save until the clerk chooses
        // its case rate (the one shown, again).
        if (!w.enabled(QStringLiteral("cmdSave")))
            w.cmbpackage_Click(0, w.rows[0].package.position);
        ui_.verify();
        ASSERT_TRUE(w.enabled(QStringLiteral("cmdSave")));
        w.cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w.SavedEntry());
    }

    // A computation window and the kinds of its claims saved.
    struct Window {
        ComputationWindow which;
        const char *stays;
        QDateTime from, until;
        QStringList kinds;
    };
    void expectSavedAsStored(const std::vector<Window> &windows);

    ScriptedUi ui_;
};

} // namespace

namespace {

// The kinds of stored claims a clerk opens again, as conditions on the stay
// `s` and its computation `a`.
const QString kHospitalClaim = QStringLiteral("a.isPTB = 'Y'");
// The member files it himself, and paid his bill at the cashier.
const QString kMemberFiles =
    QStringLiteral("a.isPTB = 'N' AND EXISTS (SELECT 1 FROM Billing.tbCashORMaster r WHERE r.IDNum = s.AccountNum)");
const QString kEntered = QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = s.IDNum)");
const QString kAwaitingEntry = QStringLiteral("NOT ") + kEntered;
const QString kWithDoctors =
    QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedActualDoctor d WHERE d.IDNum = s.IDNum)");
const QString kCaseRate = QStringLiteral("a.PackageID <> '1'");
const QString kBoth = QStringLiteral(" AND ");

const QDateTime kRecords(QDate(1990, 1, 1), QTime(0, 0));
const QDateTime kLater(QDate(2100, 1, 1), QTime(0, 0));

} // namespace

// A window's claims of each kind, each saved three times as stored.
void PlainSave::expectSavedAsStored(const std::vector<Window> &windows)
{
    for (const auto &window : windows) {
        QSet<QString> saved;
        for (const QString &kind : window.kinds) {
            const QString key = claimOf(window.stays, window.from, window.until, kind);
            SCOPED_TRACE((key + QStringLiteral(": ") + kind).toStdString());
            ASSERT_FALSE(key.isEmpty()) << window.stays << " of the kind";
            if (saved.contains(key))
                continue; // of an earlier kind too
            saved.insert(key);
            const StoredRows before = stored();
            saveAsStored(window.which, key);
            const StoredRows first = stored();
            const QStringList written = storedChanges(before, first);
            EXPECT_EQ(lostOrReplaced(written), QStringList()) << "the first save, which wrote:\n"
                                                              << written.join(u'\n').toStdString();
            for (int save = 2; save <= 3; ++save) {
                saveAsStored(window.which, key);
                EXPECT_EQ(storedChanges(first, stored()), QStringList()) << "save " << save;
            }
        }
    }
}

TEST_P(PlainSave, AnInPatientComputationOfTheOldScheduleSavedAsStoredWritesNothing)
{
    expectSavedAsStored({{ComputationWindow::InPatientOld, "tbPatient", kRecords,
                          globals().settings.FormsImplementationDate,
                          {kHospitalClaim + kBoth + kEntered, kAwaitingEntry, kWithDoctors}}});
}

TEST_P(PlainSave, AnOutPatientComputationOfTheOldScheduleSavedAsStoredWritesNothing)
{
    expectSavedAsStored({{ComputationWindow::OutPatientOld, "tbOutPatient", kRecords,
                          globals().settings.FormsImplementationDate,
                          {kHospitalClaim + kBoth + kEntered, kAwaitingEntry, kMemberFiles, kWithDoctors}}});
}

TEST_P(PlainSave, AnInPatientComputationOfTheNewScheduleSavedAsStoredWritesNothing)
{
    expectSavedAsStored({{ComputationWindow::InPatientNew, "tbPatient", globals().settings.FormsImplementationDate,
                          globals().settings.ACRFormsImplementationDate,
                          {kHospitalClaim + kBoth + kEntered, kAwaitingEntry, kWithDoctors}}});
}

TEST_P(PlainSave, AnOutPatientComputationOfTheNewScheduleSavedAsStoredWritesNothing)
{
    expectSavedAsStored({{ComputationWindow::OutPatientNew, "tbOutPatient", globals().settings.FormsImplementationDate,
                          globals().settings.ACRFormsImplementationDate,
                          {kHospitalClaim + kBoth + kEntered, kAwaitingEntry, kWithDoctors}}});
}

// The All Case Rates windows hold Save of a stored computation until the
// clerk chooses its case rate again, which splits the share anew as it was
// stored: the first save writes no row's share anew.
TEST_P(PlainSave, AnInPatientAllCaseRatesComputationSavedAsStoredWritesNothing)
{
    expectSavedAsStored({{ComputationWindow::InPatientACR, "tbPatient", globals().settings.ACRFormsImplementationDate,
                          kLater,
                          {kCaseRate + kBoth + kHospitalClaim + kBoth + kEntered, kCaseRate + kBoth + kMemberFiles,
                           kCaseRate + kBoth + kAwaitingEntry, kCaseRate + kBoth + kWithDoctors}}});
}

TEST_P(PlainSave, AnOutPatientAllCaseRatesComputationSavedAsStoredWritesNothing)
{
    expectSavedAsStored({{ComputationWindow::OutPatientACR, "tbOutPatient",
                          globals().settings.ACRFormsImplementationDate, kLater,
                          {kCaseRate + kBoth + kHospitalClaim + kBoth + kEntered, kCaseRate + kBoth + kMemberFiles,
                           kCaseRate + kBoth + kWithDoctors}}});
}

CLAIMSDESK_ON_BOTH_ENGINES(PlainSave);
