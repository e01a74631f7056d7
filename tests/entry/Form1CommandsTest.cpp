// Claim Form 1's Refresh and its admitting type's Update at a window left
// open while another workstation saved, on both engines: each is measured
// against what the window read of the rows it deletes or writes, Refresh
// against every column of the rows it deletes. Where another save changed
// them since, it is refused in words, writes nothing and leaves the window
// as it was (an Update refused so shows the type stored, which the next
// Update is measured against); a save of other rows lets it through. The
// window's own Update and Save are no refusal of its next commands.
#include "coding/ui/MedType.h"
#include "entry/ui/Form1Entry.h"
#include "platform/ui/Controls.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/Clerk.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/StoredRows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <functional>

using namespace cd;
using namespace cd::test;
using entry::Form1Entry;

namespace {

class Form1Commands : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription, status) VALUES "
                                    "('IM', 'INDIVIDUALLY PAYING MEMBER', '1')"));
    }
    frmForm1Entry &opened()
    {
        choose(QStringLiteral("1001"));
        openForm1Entry(false);
        return ui::instance<frmForm1Entry>();
    }
    QString admittingType()
    {
        return value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")).toString();
    }
    // Refresh confirmed, refused in words or not.
    void refresh(frmForm1Entry &w, bool refused = false)
    {
        ui.expectMessage(QStringLiteral("Are you sure?"), ui::Answer::Yes).withTitle(QStringLiteral("WARNING"));
        if (refused)
            expectRefusedAsChangedElsewhere(ui, QStringLiteral("This claim was changed in another window or at another "
                                                               "workstation after you opened it. Reopen the claim to "
                                                               "see the changes; nothing was deleted."));
        w.btnRefresh_Click();
    }
    // The code typed and updated, refused in words or not.
    void update(frmForm1Entry &w, const QString &code, bool refused = false)
    {
        w.txtMedCode->setText(code);
        if (refused)
            expectRefusedAsChangedElsewhere(ui);
        else
            ui.expectMessage(QStringLiteral("Membership updated.")).withTitle(QStringLiteral("MESSAGE"));
        w.cmdUpdateMedicare_Click();
    }
};

TEST_P(Form1Commands, RefreshAndUpdateAreRefusedWhereTheirRowsChangedSinceTheWindowReadThem)
{
    OtherWorkstation other(fresh(), QStringLiteral("E007"));
    // Claim Form 1 saved there with a street typed: the claim's first form,
    // or the one this window read.
    const auto formSavedThere = [&] {
        other([&] {
            Form1Entry there = loaded(QStringLiteral("1001"));
            if (there.txtMemNumber.isEmpty()) {
                there.txtMemNumber = QStringLiteral("190501234567");
                there.memberNumberEntered();
                there.setRelationship(1);
            }
            there.txtMember[11] = QStringLiteral("400 NARRA ST.");
            there.cmdCheckMDR_Click();
            ASSERT_TRUE(there.closeRequested);
        });
    };
    const auto typeUpdatedThere = [&] {
        other([&] {
            Form1Entry there = loaded(QStringLiteral("1001"));
            there.txtMedCode = QStringLiteral("IP");
            ui.expectMessage(QStringLiteral("Membership updated."));
            there.cmdUpdateMedicare_Click();
        });
    };
    enum Command { Refresh, Update };
    const struct {
        const char *what;
        Command command;
        bool formRead; // a saved form when the window opened
        std::function<void()> theirs;
        bool refused;
    } cases[] = {
        {"Refresh; the claim's first form saved there", Refresh, false, formSavedThere, true},
        {"Refresh; the relationship changed there", Refresh, true,
         [&] { other.save(QStringLiteral("UPDATE Medicare.tbMedRelationship SET Relationship = 'C'")); }, true},
        {"Refresh; the admitting type updated there, which it does not delete", Refresh, true, typeUpdatedThere, false},
        // Refresh deletes the form and the relationship alone: the member's,
        // his employer's and his confinements' rows stay as they are.
        {"Refresh; the form read saved there with another street, which it does not delete", Refresh, true,
         formSavedThere, false},
        {"Refresh; the member's sex changed there", Refresh, true,
         [&] { other.save(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberSex = 'F' WHERE MemberNumber = '190501234567'")); }, false},
        {"Refresh; the employer's contact changed there", Refresh, true,
         [&] { other.save(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '0329999999' "
                                       "WHERE EmployerNum = '01-2345678-9'")); }, false},
        {"Refresh; a confinement in another hospital added there", Refresh, true,
         [&] {
             other.save(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                       "VALUES ('190501234567', 1, 'CHONG HUA')"));
         },
         false},
        {"Refresh; nothing saved there", Refresh, true, [] {}, false},
        {"Update; the admitting type updated there", Update, true, typeUpdatedThere, true},
        {"Update; the form saved there, which it does not write", Update, true, formSavedThere, false},
        {"Update; nothing saved there", Update, false, [] {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"tbMedForm1", "tbMedRelationship", "tbMedLogs"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = '5 MABINI'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberSex = 'M' WHERE MemberNumber = '190501234567'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = NULL WHERE EmployerNum = '01-2345678-9'"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = '190501234567'"));
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = 'SSS'"));
        if (c.formRead)
            savedForm(QStringLiteral("1001"));
        frmForm1Entry &w = opened();
        ASSERT_EQ(w.txtMedCode->text(), QStringLiteral("SSS"));
        c.theirs();
        ui.verify();
        const StoredRows theirs = storedRows(db());
        if (c.command == Refresh)
            refresh(w, c.refused);
        else
            update(w, QStringLiteral("IM"), c.refused);
        ui.verify();
        if (c.refused) {
            EXPECT_EQ(storedChanges(theirs, storedRows(db())), QStringList());
            EXPECT_TRUE(w.isVisible());
            if (c.command == Update) {
                EXPECT_EQ(w.txtMedCode->text(), QStringLiteral("IP")) << "the type stored shown";
                EXPECT_EQ(w.txtMedDescription->text(), QStringLiteral("INDIGENT PROGRAM"));
                // Measured from then on against the type shown.
                update(w, QStringLiteral("IM"));
                ui.verify();
                EXPECT_EQ(admittingType(), QStringLiteral("IM"));
            }
        } else if (c.command == Refresh) {
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
            EXPECT_EQ(count(QStringLiteral("Medicare.tbMedRelationship")), 0);
        } else {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(admittingType(), QStringLiteral("IM"));
        }
        ui::unloadAll();
    }
}

// Refresh deletes the claim's form and relationship whole: a change of any
// column of the form since the window read it (its cancellation at the
// follow-up, its uncancellation, who received it and when) refuses it in
// words, and the form stays as the other save left it. The form's Save,
// which writes none of those columns, goes through over the same change and
// leaves it as it is.
TEST_P(Form1Commands, RefreshIsMeasuredAgainstEveryColumnOfTheRowsItDeletes)
{
    OtherWorkstation other(fresh(), QStringLiteral("E007"));
    const QDateTime day = on(2024, 3, 8, 9, 15);
    const struct {
        const char *column;
        QVariant theirs;
    } changes[] = {
        {"Cancelled", QStringLiteral("1")},
        {"CancelledRemarks", QStringLiteral("DUPLICATE CLAIM")},
        {"CancelledBy", QStringLiteral("E007")},
        {"CancelledDate", day},
        {"UncancelledBy", QStringLiteral("E007")},
        {"UncancelledDate", day},
        {"Form1User", QStringLiteral("E009")},
        {"Form1date", day},
    };
    const auto form = [this] { return storedRows(db()).value(QStringLiteral("medicare.tbmedform1")); };
    for (const auto &c : changes) {
        for (const bool deleting : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 changed there; %2")
                             .arg(QLatin1String(c.column),
                                  deleting ? QStringLiteral("Refresh") : QStringLiteral("Save"))
                             .toStdString());
            for (const char *table : {"tbMedForm1", "tbMedRelationship"})
                db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
            savedForm(QStringLiteral("1001"));
            frmForm1Entry &w = opened();
            other.save(QStringLiteral("UPDATE Medicare.tbMedForm1 SET %1 = ? WHERE IDNum = '1001'")
                           .arg(QLatin1String(c.column)),
                       {c.theirs});
            const QStringList theirs = form();
            if (deleting) {
                refresh(w, true);
                ui.verify();
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(form(), theirs) << "nothing deleted";
                EXPECT_EQ(count(QStringLiteral("Medicare.tbMedRelationship")), 1);
            } else {
                w.txtMember[11]->setText(QStringLiteral("MINE ST."));
                w.cmdCheckMDR_Click();
                ui.verify();
                EXPECT_FALSE(w.isVisible()) << "saved";
                EXPECT_EQ(form(), theirs) << "the form's other columns as saved there";
                EXPECT_EQ(value(QStringLiteral("SELECT HouseStreet FROM Medicare.tbMedMember")).toString(),
                          QStringLiteral("MINE ST."));
            }
            ui::unloadAll();
        }
    }

    // The claim's first form, saved by the window itself (it stays open for
    // the member check): its Refresh then deletes what it wrote.
    globals().ActivatePhase1 = true;
    for (const char *table : {"tbMedForm1", "tbMedRelationship"})
        db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
    frmForm1Entry &w = opened();
    w.txtMemNumber->setText(QStringLiteral("190501234567"));
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    w.optRelative[1]->click();
    w.cmdCheckMDR_Click();
    ui.verify();
    ASSERT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 1);
    ASSERT_TRUE(w.isVisible());
    refresh(w);
    ui.verify();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedRelationship")), 0);
}

// The window's own writes are the rows it read next: after its Update, its
// next Update and its Save go through; after its Save (the window stays
// open for the member check), so does Refresh. A pick from the list refused
// over another's type shows the type stored, and the next pick is measured
// against that.
TEST_P(Form1Commands, TheWindowsOwnWritesAreNoRefusalOfItsNextCommands)
{
    globals().ActivatePhase1 = true;
    savedForm(QStringLiteral("1001"));
    frmForm1Entry &w = opened();
    update(w, QStringLiteral("IM"));
    update(w, QStringLiteral("IP"));
    ui.verify();
    EXPECT_EQ(admittingType(), QStringLiteral("IP"));
    w.txtMember[11]->setText(QStringLiteral("MINE ST."));
    w.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value(QStringLiteral("SELECT HouseStreet FROM Medicare.tbMedMember")).toString(), QStringLiteral("MINE ST."));
    refresh(w);
    ui.verify();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
    ui::unloadAll();

    OtherWorkstation other(fresh(), QStringLiteral("E007"));
    frmForm1Entry &again = opened();
    other.save(QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = 'SSS' WHERE IDNum = '1001'"));
    const auto pick = [&](bool refused) {
        ui.expectDialog<frmMedType>([](frmMedType &d) {
            d.PHICCode = QStringLiteral("IM");
            d.PHICDescription = QStringLiteral("INDIVIDUALLY PAYING MEMBER");
            d.cmdCancel->click();
        });
        if (refused)
            expectRefusedAsChangedElsewhere(ui);
        else
            ui.expectMessage(QStringLiteral("Membership updated."));
        again.cmdHelp_Click();
        ui.verify();
    };
    pick(true);
    EXPECT_EQ(admittingType(), QStringLiteral("SSS"));
    EXPECT_EQ(again.txtMedCode->text(), QStringLiteral("SSS"));
    pick(false);
    EXPECT_EQ(admittingType(), QStringLiteral("IM"));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(Form1Commands);
