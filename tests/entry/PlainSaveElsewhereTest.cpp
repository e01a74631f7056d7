// What another workstation's or window's save of a demo claim does to the
// entry windows' saves, on both engines. A plain Save at another
// workstation, the claim's first, refuses nothing here; a change of what
// this window writes does, in words naming that save. The number used that
// Claim Form 1 stored stays through a plain Save.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "tests/entry/OpenedWindows.h"
#include "tests/support/Clerk.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class PlainSaveElsewhere : public DemoWindowTest {
protected:
    // A claim of a window's period (a direct filing's key) that no entry
    // window has saved yet: its header holds no save count.
    QString neverSaved(entry::EntryWindow kind)
    {
        const HospitalSettings &s = globals().settings;
        if (kind == entry::EntryWindow::DirectFiling)
            return keys(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D' AND "
                                       "FormSaveCount IS NULL ORDER BY IDNum LIMIT 1"))
                .value(0);
        QString period;
        db::Params args;
        switch (kind) {
        case entry::EntryWindow::AllCaseRates:
            period = QStringLiteral("p.AdmDate >= ?");
            args = {s.ACRFormsImplementationDate};
            break;
        case entry::EntryWindow::NewSchedule:
            period = QStringLiteral("p.AdmDate >= ? AND p.AdmDate < ?");
            args = {s.FormsImplementationDate, s.ACRFormsImplementationDate};
            break;
        default:
            period = QStringLiteral("p.AdmDate < ?");
            args = {s.FormsImplementationDate};
            break;
        }
        return keys(QStringLiteral("SELECT p.IDNum FROM Patient_Data.tbPatient p JOIN Medicare.tbMedPatient h "
                                   "ON h.IDNum = p.IDNum WHERE %1 AND %2 AND COALESCE(p.Kelmundo, '') NOT IN ('', 'NN') "
                                   "ORDER BY p.IDNum LIMIT 1")
                        .arg(period, QStringLiteral("h.FormSaveCount IS NULL")),
                    args)
            .value(0);
    }
    static ClaimEntryWindow &opened(entry::EntryWindow kind, const QString &key)
    {
        ClaimEntryWindow *w = nullptr;
        switch (kind) {
        case entry::EntryWindow::AllCaseRates:
            w = &ui::instance<frmEntryACR>();
            break;
        case entry::EntryWindow::NewSchedule:
            w = &ui::instance<frmEntry>();
            break;
        case entry::EntryWindow::DirectFiling:
            w = &ui::instance<frmDirect>();
            break;
        default:
            w = &ui::instance<frmOldEntry>();
            break;
        }
        w->setIdNum(key);
        w->load();
        return *w;
    }
    // The box a clerk types in: the admission diagnosis where the window
    // shows one, else the footer, else the patient's last name.
    static QLineEdit *typedBox(entry::EntryWindow kind, ClaimEntryWindow &w)
    {
        switch (kind) {
        case entry::EntryWindow::AllCaseRates:
            return w.txtAdmDx;
        case entry::EntryWindow::DirectFiling:
            return w.txtPatInfo[2];
        default:
            return child<QLineEdit>(&w, QStringLiteral("txtFooter"));
        }
    }
    static QString typedColumn(entry::EntryWindow kind)
    {
        switch (kind) {
        case entry::EntryWindow::AllCaseRates:
            return QStringLiteral("SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?");
        case entry::EntryWindow::DirectFiling:
            return QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = ?");
        default:
            return QStringLiteral("SELECT FooterRemarks FROM Medicare.tbMedPatient WHERE IDNum = ?");
        }
    }

    ScriptedUi ui;
};

// A clerk opens a claim no entry window has saved yet and types; meanwhile
// a clerk at another workstation saves the same claim: its first save,
// which writes the claim form's record of its saves and the grids' empty
// rows. Where that save shows the claim as this window read it (a plain
// Save), this Save goes through with what the clerk typed. Where it wrote
// a diagnosis this window would write over, this Save is refused in words
// naming that save, writes nothing, and keeps the window.
TEST_P(PlainSaveElsewhere, AnotherWorkstationsFirstSaveRefusesOnlyWhereItChangedWhatTheWindowWrites)
{
    OtherWorkstation other(fresh(), QStringLiteral("E0002"));
    const struct {
        const char *what;
        entry::EntryWindow kind;
    } claims[] = {
        {"All Case Rates", entry::EntryWindow::AllCaseRates},
        {"New schedule", entry::EntryWindow::NewSchedule},
        {"old schedule", entry::EntryWindow::OldSchedule},
        {"direct filing", entry::EntryWindow::DirectFiling},
    };
    for (const auto &c : claims) {
        for (const bool plain : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1; %2")
                             .arg(QLatin1String(c.what),
                                  plain ? QStringLiteral("a plain save elsewhere")
                                        : QStringLiteral("a diagnosis saved elsewhere"))
                             .toStdString());
            // Each case on a claim of its own, never saved.
            const QString key = neverSaved(c.kind);
            ASSERT_FALSE(key.isEmpty()) << "the demo holds such a claim";
            ClaimEntryWindow &w = opened(c.kind, key);
            entry::EntryForm theirs = w.readForm();
            const entry::EntryForm opened = theirs;
            if (!plain)
                theirs.claim.geDx.setTextMatrix(1, 1, QStringLiteral("DENGUE FEVER"));
            QLineEdit *box = typedBox(c.kind, w);
            box->setText(box->text() + QStringLiteral(" TYPED HERE"));
            const QString typed = box->text();
            savedAtAnotherWindow(other.db(), c.kind, key, opened, theirs, QStringLiteral("E0002"));
            ASSERT_EQ(db().scalar(QStringLiteral("SELECT FormSaveCount FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                  {key})
                          .toInt(),
                      1)
                << "the other's first save";
            if (plain) {
                w.cmdSave->click();
                ui.verify();
                EXPECT_FALSE(w.isVisible()) << "saved";
                EXPECT_EQ(db().scalar(typedColumn(c.kind), {key}).toString().trimmed(), typed.trimmed());
            } else {
                for (int attempt = 1; attempt <= 2; ++attempt) {
                    ui.expectMessage(QStringLiteral("This claim was saved by "))
                        .withTitle(QStringLiteral("MESSAGE"))
                        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
                    w.cmdSave->click();
                    ui.verify();
                    EXPECT_NE(db().scalar(typedColumn(c.kind), {key}).toString().trimmed(), typed.trimmed())
                        << "nothing written, attempt " << attempt;
                }
                EXPECT_EQ(db().scalar(QStringLiteral("SELECT Diagnosis FROM Medicare.tbMedDiagnosis WHERE IDNum = ? "
                                                     "AND DiagID = 1"),
                                      {key})
                              .toString(),
                          QStringLiteral("DENGUE FEVER"))
                    << "the other's save stands";
            }
            ui::unloadAll();
            // Saved now: the next case takes another claim.
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FormSaveCount = 2 WHERE IDNum = ?"), {key});
        }
    }
}

// Claim Form 1 pointed an All Case Rates claim at another member: the
// stay's number used is his. The entry window shows the claim's own member;
// its plain Save keeps the number Claim Form 1 stored, and tells no update
// of it. A member the clerk looks up in its place is the number used then,
// with its audit row.
TEST_P(PlainSaveElsewhere, APlainSaveKeepsTheNumberUsedThatClaimForm1Stored)
{
    const HospitalSettings &s = globals().settings;
    const QStringList claims =
        keys(QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p JOIN Patient_Data.tbPatient a ON a.IDNum = "
                            "p.IDNum JOIN Medicare.tbMedMember m ON m.MemberNumber = p.MemberNumber WHERE p.AdmDate "
                            ">= ? AND COALESCE(a.Kelmundo, '') NOT IN ('', 'NN') ORDER BY p.IDNum LIMIT 2"),
             {s.ACRFormsImplementationDate});
    ASSERT_EQ(claims.size(), 2);
    const QString used = QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = ?");
    const QString audits = QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate WHERE IDNum = ? "
                                          "AND Remarks LIKE 'Update Used_PHICMemberNumber%'");
    for (const bool lookedUp : {false, true}) {
        SCOPED_TRACE(lookedUp ? "another member looked up" : "a plain Save");
        const QString key = claims.value(lookedUp ? 1 : 0);
        const QString own = db().scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                         {key})
                                .toString();
        // Two other members of the demo: Claim Form 1's, and the one looked up.
        const QStringList others =
            keys(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedMember WHERE MemberNumber <> ? ORDER BY "
                                "MemberNumber LIMIT 2"),
                 {own});
        ASSERT_EQ(others.size(), 2);
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = ? WHERE IDNum = ?"),
                     {others[0], key});
        const int auditsBefore = db().scalar(audits, {key}).toInt();
        ClaimEntryWindow &w = opened(entry::EntryWindow::AllCaseRates, key);
        ASSERT_EQ(w.txtMemNumber->text().trimmed(), own.trimmed());
        if (lookedUp) {
            w.txtMemNumber->setText(others[1]);
            QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
        }
        w.cmdSave->click();
        ui.verify();
        EXPECT_FALSE(w.isVisible()) << "saved";
        EXPECT_EQ(db().scalar(used, {key}).toString(), lookedUp ? others[1] : others[0]);
        EXPECT_EQ(db().scalar(audits, {key}).toInt(), auditsBefore + (lookedUp ? 1 : 0));
        ui::unloadAll();
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(PlainSaveElsewhere);

} // namespace
