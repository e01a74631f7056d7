// A Save with nothing changed, on the demo hospital's stored claims, on both
// engines: every claim entry window (All Case Rates, New schedule, old
// schedule, direct filing), Claim Form 1 and the maternity window, opened on
// claims of each kind (admissions and visits of each schedule, patients with
// and without a PhilHealth number of their own, direct filings, maternity
// records) and saved three times, write back exactly what is stored: every
// column of the seven databases reads the same after the first Save, and
// the next two change nothing more.
//
// Left out, as the Save writes them by design: the activity log and the
// windows' work rows; the Save's record of itself (the claim form's save
// count, who saved it and when, its encoder); the case type the entry copies
// onto the claim's computation; the blank rows a first Save stores for the
// empty rows of its grids; and an empty text where the records held NULL
// (or back), which reads alike, except in the member's and his employer's
// rows, of which a plain Save writes nothing at all. An entry window and
// Claim Form 1 saved in turn on one claim leave its member's employer
// number NULL or empty as it was.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "entry/ui/Form1Entry.h"
#include "entry/ui/Maternity.h"
#include "platform/ui/Windows.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/StoredRows.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace cd;
using namespace cd::test;

namespace {

// Written by every Save on purpose: the activity log and the work rows the
// entry windows fill as they open.
const QSet<QString> kWrittenByDesign = {QStringLiteral("medicare.tbmedlogs"),
                                        QStringLiteral("medicare.medic_chargesbycategory"),
                                        QStringLiteral("medicare.medic_chargesstatement")};

// Columns a Save sets on purpose, by table.
const QMap<QString, QSet<QString>> kSetBySave = {
    {QStringLiteral("medicare.tbmedpatient"),
     {QStringLiteral("formsavecount"), QStringLiteral("formsavedby"), QStringLiteral("formsaveddate"),
      QStringLiteral("encoderid")}},
    {QStringLiteral("medicare.tbmedactual"), {QStringLiteral("casetype")}},
};

// The member's and his employer's rows, which both the entry windows and
// Claim Form 1 write: a plain Save of either writes nothing of them, not
// even an empty text over NULL.
const QSet<QString> kNullKept = {QStringLiteral("medicare.tbmedmember"), QStringLiteral("medicare.tbmedemployer")};

// The grids whose empty rows a first Save stores as blank rows, with the
// columns that name a row.
const QMap<QString, QSet<QString>> kGridRows = {
    {QStringLiteral("medicare.tbmedclaimdoctor"),
     {QStringLiteral("idnum"), QStringLiteral("gridrow"), QStringLiteral("doctype")}},
    {QStringLiteral("medicare.tbmeddiagnosis"), {QStringLiteral("idnum"), QStringLiteral("diagid")}},
};

// A row's cells ("column=value"); a value may hold the separator.
QStringList cellsOf(const QString &row)
{
    QStringList cells;
    for (const QString &part : row.split(u'|')) {
        if (!cells.isEmpty() && !part.contains(u'='))
            cells.last() += u'|' + part;
        else
            cells << part;
    }
    return cells;
}

QString columnOf(const QString &cell)
{
    return cell.section(u'=', 0, 0);
}

QString valueOf(const QString &cell)
{
    return cell.section(u'=', 1);
}

// A reading as a plain Save must leave it: NULL as an empty text (but in
// the member's and employer's rows), the columns a Save sets left out.
StoredRows comparable(const StoredRows &rows)
{
    StoredRows out;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const QSet<QString> skipped = kSetBySave.value(it.key());
        const bool nullKept = kNullKept.contains(it.key());
        QStringList kept;
        for (const QString &row : it.value()) {
            QStringList cells;
            for (const QString &cell : cellsOf(row))
                if (!skipped.contains(columnOf(cell)))
                    cells << (valueOf(cell) == u"<null>" && !nullKept ? columnOf(cell) + u'=' : cell);
            kept << cells.join(u'|');
        }
        kept.sort();
        out.insert(it.key(), kept);
    }
    return out;
}

// A grid row with nothing in it: no text, no amount, no date but one that
// stands for none (01/01/1900, or the zero date, which reads as a time).
bool blankRow(const QString &row, const QSet<QString> &naming)
{
    for (const QString &cell : cellsOf(row)) {
        const QString value = valueOf(cell);
        if (naming.contains(columnOf(cell)) || value.isEmpty() || value == u"0" || value == u"1/1/1900" ||
            value == u"12:00:00 AM")
            continue;
        return false;
    }
    return true;
}

QString rowKey(const QString &row, const QSet<QString> &naming)
{
    QStringList key;
    for (const QString &cell : cellsOf(row))
        if (naming.contains(columnOf(cell)))
            key << cell;
    return key.join(u'|');
}

// What a Save wrote between two readings that it should not have.
QStringList writtenOver(const StoredRows &before, const StoredRows &after)
{
    const StoredRows was = comparable(before);
    StoredRows now = comparable(after);
    for (auto it = kGridRows.begin(); it != kGridRows.end(); ++it) {
        QSet<QString> stored;
        for (const QString &row : was.value(it.key()))
            stored.insert(rowKey(row, it.value()));
        QStringList &rows = now[it.key()];
        rows.removeIf([&](const QString &row) {
            return blankRow(row, it.value()) && !stored.contains(rowKey(row, it.value()));
        });
    }
    return storedChanges(was, now);
}

// The claims of a kind, each saved by its window.
struct Kind {
    const char *kind;
    QStringList keys;
    std::function<void(const QString &)> save;
};

class PlainSave : public DemoWindowTest {
protected:
    void expectWrittenBack(const std::vector<Kind> &kinds);

    // Claims of the All Case Rates schedule whose Claim Form 1 names the
    // claim's member, their members' employer numbers (and their forms')
    // made NULL on one and empty on the other.
    QStringList sharedMembers(const QDateTime &allCaseRates)
    {
        const QStringList found =
            keys(QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p JOIN Medicare.tbMedForm1 f ON f.IDNum = "
                                "p.IDNum AND f.MemberNumber = p.MemberNumber JOIN Patient_Data.tbPatient s ON s.IDNum "
                                "= p.IDNum WHERE p.AdmDate >= ? AND p.MemberNumber <> '' ORDER BY p.IDNum LIMIT 2"),
                 {allCaseRates});
        for (qsizetype i = 0; i < found.size(); ++i) {
            const QVariant none = i == 0 ? QVariant() : QVariant(QString());
            db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = ? WHERE MemberNumber = "
                                        "(SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?)"),
                         {none, found[i]});
            db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET employernum = ? WHERE IDNum = ?"),
                         {none, found[i]});
        }
        return found;
    }

    // Stored claims of a period and kind, as many of them whose patient has
    // a PhilHealth number of his own as not.
    QStringList claims(const QString &period, const db::Params &dates, const QString &kind)
    {
        const QString statement =
            QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p JOIN Patient_Data.tbMaster m "
                           "ON m.hospnum = p.HospNum WHERE %1 AND %2 AND m.Own_PHICMemberNumber IS %3 NULL "
                           "ORDER BY p.IDNum LIMIT 2");
        return keys(statement.arg(period, kind, QStringLiteral("NOT")), dates) +
               keys(statement.arg(period, kind, QString()), dates).mid(0, 1);
    }

    template <class Window>
    std::function<void(const QString &)> entrySave()
    {
        return [this](const QString &key) {
            auto &w = ui::instance<Window>();
            w.setIdNum(key);
            w.load();
            w.cmdSave->click();
            ui.verify();
            EXPECT_FALSE(ui::isInstantiated<Window>()) << "not saved: " << key.toStdString();
            navigator.take();
        };
    }
    std::function<void(const QString &)> form1Save()
    {
        return [this](const QString &key) {
            Globals &g = globals();
            g.gForm1Key = g.gForm1IdNum = key;
            auto &w = ui::instance<frmForm1Entry>();
            w.load();
            w.cmdCheckMDR_Click();
            ui.verify();
            EXPECT_FALSE(w.isVisible()) << "not saved: " << key.toStdString();
            w.unload();
        };
    }
    std::function<void(const QString &)> maternitySave()
    {
        return [this](const QString &key) {
            auto &w = ui::instance<frmMaternity>();
            w.IdNum = key;
            w.load();
            ui.expectMessage(entry::kMaternitySaved);
            w.cmdSave_Click();
            ui.verify();
            navigator.take();
            w.cmdExit_Click();
        };
    }

    ScriptedUi ui;
    RecordingNavigator navigator;
};

// Saved once, the claims of each kind hold what was stored; saved twice more,
// they change nothing more.
void PlainSave::expectWrittenBack(const std::vector<Kind> &kinds)
{
    for (const Kind &c : kinds) {
        SCOPED_TRACE(c.kind);
        ASSERT_GE(c.keys.size(), 2) << "the demo holds claims of this kind";
        const StoredRows stored = storedRows(db(), kWrittenByDesign);
        for (const QString &key : c.keys)
            c.save(key);
        const StoredRows once = storedRows(db(), kWrittenByDesign);
        EXPECT_EQ(writtenOver(stored, once), QStringList()) << c.keys.join(u' ').toStdString();
        for (int again = 0; again < 2; ++again)
            for (const QString &key : c.keys)
                c.save(key);
        EXPECT_EQ(writtenOver(once, storedRows(db(), kWrittenByDesign)), QStringList())
            << c.keys.join(u' ').toStdString();
    }
}

const QString kAllCaseRates = QStringLiteral("p.AdmDate >= ?");
const QString kNewSchedule = QStringLiteral("p.AdmDate >= ? AND p.AdmDate < ?");
const QString kOldSchedule = QStringLiteral("p.AdmDate < ?");
const QString kAdmissions = QStringLiteral("p.IDNum NOT LIKE '%B' AND p.IDNum NOT LIKE '%D'");
const QString kVisits = QStringLiteral("p.IDNum LIKE '%B'");

TEST_P(PlainSave, TheAllCaseRatesEntryWindowWritesBackWhatIsStored)
{
    const QDateTime acr = globals().settings.ACRFormsImplementationDate;
    expectWrittenBack({
        {"All Case Rates admissions", claims(kAllCaseRates, {acr}, kAdmissions), entrySave<frmEntryACR>()},
        {"All Case Rates visits", claims(kAllCaseRates, {acr}, kVisits), entrySave<frmEntryACR>()},
    });
}

TEST_P(PlainSave, TheNewScheduleEntryWindowWritesBackWhatIsStored)
{
    const QDateTime forms = globals().settings.FormsImplementationDate,
                    acr = globals().settings.ACRFormsImplementationDate;
    expectWrittenBack({
        {"New schedule admissions", claims(kNewSchedule, {forms, acr}, kAdmissions), entrySave<frmEntry>()},
        {"New schedule visits", claims(kNewSchedule, {forms, acr}, kVisits), entrySave<frmEntry>()},
    });
}

TEST_P(PlainSave, TheOldScheduleEntryWindowWritesBackWhatIsStored)
{
    const QDateTime forms = globals().settings.FormsImplementationDate;
    expectWrittenBack({
        {"old schedule admissions", claims(kOldSchedule, {forms}, kAdmissions), entrySave<frmOldEntry>()},
        {"old schedule visits", claims(kOldSchedule, {forms}, kVisits), entrySave<frmOldEntry>()},
    });
}

TEST_P(PlainSave, DirectFilingsAndMaternityRecordsWriteBackWhatIsStored)
{
    expectWrittenBack({
        {"direct filings", keys(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D' "
                                               "ORDER BY IDNum LIMIT 3")),
         entrySave<frmDirect>()},
        {"maternity records",
         keys(QStringLiteral("SELECT IDNum FROM Medicare.tbMedMaternity ORDER BY IDNum LIMIT 3")), maternitySave()},
    });
}

TEST_P(PlainSave, ClaimForm1WritesBackWhatIsStoredAloneAndAfterTheEntryWindow)
{
    const QDateTime acr = globals().settings.ACRFormsImplementationDate;
    expectWrittenBack({
        {"Claim Form 1 of admissions",
         keys(QStringLiteral("SELECT f.IDNum FROM Medicare.tbMedForm1 f JOIN Patient_Data.tbPatient p ON p.IDNum = "
                             "f.IDNum ORDER BY f.IDNum DESC LIMIT 3")),
         form1Save()},
        {"Claim Form 1 of visits",
         keys(QStringLiteral("SELECT f.IDNum FROM Medicare.tbMedForm1 f JOIN Patient_Data.tbOutPatient p ON p.IDNum = "
                             "f.IDNum ORDER BY f.IDNum DESC LIMIT 2")),
         form1Save()},
        {"the entry window, then Claim Form 1, on one claim", sharedMembers(acr),
         [entry = entrySave<frmEntryACR>(), form1 = form1Save()](const QString &key) {
             entry(key);
             form1(key);
         }},
    });
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PlainSave);
