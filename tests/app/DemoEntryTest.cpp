// The entry windows on the demo hospital's claims, on both engines: a
// New-schedule claim of its period saved before opens, prints and saves in
// frmEntry; an admission of the period not entered yet opens from the
// admission and saves; a direct filing opens, prints and saves in
// frmDirect, and a new one takes the next direct-filing key and is listed
// and found among the direct filers; frmOldEntry
// shows and keeps a saved claim's fifth physician and saves a claim
// computed and never entered.
#include "common/ClaimCaseRates.h"
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "computation/CaseRateComputation.h"
#include "computation/CaseRateRows.h"
#include "demo/DemoHospital.h"
#include "entry/DoctorSlots.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/Windows.h"
#include "tests/support/Clerk.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ScriptedUi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class DemoEntry : public DemoWindowTest {
protected:
    // The first admission of the New schedule's period, saved or not.
    QString newScheduleClaim(bool saved)
    {
        const Globals &g = globals();
        return db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.tbPatient s "
                                          "WHERE s.AdmDate >= ? AND s.AdmDate < ? AND s.DcrDate IS NOT NULL AND %1 "
                                          "(SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = s.IDNum)")
                               .arg(saved ? QStringLiteral("EXISTS") : QStringLiteral("NOT EXISTS")),
                           {g.settings.FormsImplementationDate, g.settings.ACRFormsImplementationDate})
            .toString();
    }
    template <class Window = frmEntry>
    Window &opened(const QString &key)
    {
        auto &w = ui::instance<Window>();
        w.setIdNum(key);
        w.load();
        return w;
    }

    ScriptedUi ui;
    RecordingNavigator navigator;
};

TEST_P(DemoEntry, NewScheduleClaimsOfThePeriodOpenPrintAndSave)
{
    const QString saved = newScheduleClaim(true);
    ASSERT_FALSE(saved.isEmpty());
    {
        frmEntry &w = opened(saved);
        EXPECT_EQ(w.txtPatInfo[0]->text().trimmed(), saved);
        EXPECT_FALSE(w.txtPatInfo[2]->text().isEmpty());
        w.cmdPrintClaim->click();
        ui.verify();
        const QStringList printed = navigator.take();
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(printed[0].startsWith(QStringLiteral("PrintClaimForm2(IDNum=%1, FormType=3").arg(saved)))
            << printed[0].toStdString();
        w.cmdSave->click();
        ui.verify();
        EXPECT_FALSE(ui::isInstantiated<frmEntry>());
    }

    const QString fresh = newScheduleClaim(false);
    ASSERT_FALSE(fresh.isEmpty());
    frmEntry &w = opened(fresh);
    EXPECT_FALSE(w.txtPatInfo[2]->text().isEmpty()) << "prefilled from the admission";
    w.cmdSave->click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmEntry>());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ?"), {fresh}).toInt(),
              1);
}

TEST_P(DemoEntry, DirectFilingsOpenPrintAndSaveAndANewOneTakesTheNextKey)
{
    const QString saved =
        db().scalar(QStringLiteral("SELECT MAX(IDNum) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D'")).toString();
    ASSERT_FALSE(saved.isEmpty());
    {
        frmDirect &w = opened<frmDirect>(saved);
        EXPECT_EQ(w.txtPatInfo[0]->text().trimmed(), saved);
        EXPECT_FALSE(w.txtPatInfo[2]->text().isEmpty());
        w.cmdPrintClaim->click();
        w.cmdPrint->click();
        ui.verify();
        const QStringList printed = navigator.take();
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(printed[0].startsWith(QStringLiteral("PrintClaimForm2(IDNum=%1, FormType=").arg(saved)))
            << printed[0].toStdString();
        w.cmdSave->click();
        ui.verify();
        EXPECT_FALSE(ui::isInstantiated<frmDirect>());
    }

    frmDirect &w = opened<frmDirect>(QStringLiteral("NEW"));
    w.txtPatInfo[2]->setText(QStringLiteral("DEMO FILER"));
    w.txtPatInfo[8]->setText(QStringLiteral("ANA"));
    w.txtMemNumber->setText(QStringLiteral("190599999999"));
    w.txtMember[0]->setText(QStringLiteral("DEMO FILER"));
    w.txtMember[7]->setText(QStringLiteral("ANA"));
    w.cmdSave->click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>());
    const QString key = w.IdNum();
    ASSERT_TRUE(key.endsWith(u'D')) << key.toStdString();
    EXPECT_GT(key.chopped(1).toLongLong(), saved.chopped(1).toLongLong());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key}).toString(),
              QStringLiteral("DEMO FILER"));

    // The Posted list of direct filers shows it with its patient and member,
    // and finds it by the patient's name and by its key.
    for (const QString &search : {QStringLiteral("DEMO FIL"), QStringLiteral("demo"), key}) {
        const db::Recordset listed =
            db().call(search.at(0).isDigit() ? QStringLiteral("Medicare..Medic_PatientPostedListIPByID")
                                             : QStringLiteral("Medicare..Medic_PatientPostedIPList"),
                      {search, 1, QString(), QStringLiteral("3"), 0});
        QStringList found;
        for (const db::Row &row : listed.rows())
            if (row.value(4).toString() == key)
                found << row.value(0).toString() + u'|' + row.value(1).toString();
        EXPECT_EQ(found, QStringList{QStringLiteral("DEMO FILER, ANA|190599999999")}) << search.toStdString();
    }
}

TEST_P(DemoEntry, OldScheduleClaimsOfThePeriodOpenAndSave)
{
    const QDateTime forms = globals().settings.FormsImplementationDate;
    const QString saved = db().scalar(QStringLiteral("SELECT MIN(c.IDNum) FROM Medicare.tbMedClaimDoctor c "
                                                     "JOIN Medicare.tbMedPatient p ON p.IDNum = c.IDNum "
                                                     "WHERE c.GridRow = 17 AND p.AdmDate < ?"),
                                      {forms})
                              .toString();
    ASSERT_FALSE(saved.isEmpty());
    const QString fifth = QStringLiteral("SELECT DocCode FROM Medicare.tbMedClaimDoctor WHERE IDNum = ? AND GridRow = 17");
    const QString doctor = db().scalar(fifth, {saved}).toString();
    {
        auto &w = ui::instance<frmOldEntry>();
        w.setIdNum(saved);
        w.load();
        EXPECT_EQ(w.geDoctors->textMatrix(13, entry::doc::Code).trimmed(), doctor) << "the fifth physician's row";
        w.cmdSave->click();
        ui.verify();
        EXPECT_FALSE(ui::isInstantiated<frmOldEntry>());
        EXPECT_EQ(db().scalar(fifth, {saved}).toString(), doctor);
    }

    const QString computed =
        db().scalar(QStringLiteral("SELECT MIN(a.IDNum) FROM Medicare.tbMedActual a JOIN Patient_Data.tbPatient s "
                                   "ON s.IDNum = a.IDNum WHERE s.AdmDate < ? AND NOT EXISTS "
                                   "(SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = a.IDNum)"),
                    {forms})
            .toString();
    ASSERT_FALSE(computed.isEmpty());
    auto &w = ui::instance<frmOldEntry>();
    w.setIdNum(computed);
    w.load();
    EXPECT_FALSE(w.txtPatInfo[2]->text().isEmpty()) << "prefilled from the admission";
    EXPECT_FALSE(w.geDoctors->textMatrix(1, entry::doc::Code).trimmed().isEmpty()) << "the computation's physician";
    w.cmdSave->click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmOldEntry>());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ?"), {computed}).toInt(),
              1);
}

} // namespace

// One claim's money at two workstations, on the demo: a computed claim of
// the All Case Rates period is given charges of its own by an entry save;
// an entry window is opened on it; the other workstation computes it again
// with another case rate; the window, left as it opened, prints. Claim
// Form 2 claims the computation's case rate and shares, and the window
// shows them; a case rate the clerk then changes in it is refused.
TEST_P(DemoEntry, ClaimFormTwoClaimsTheComputationsCaseRateAndShares)
{
    const QString key =
        db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.tbPatient s JOIN Medicare.tbMedActual a "
                                   "ON a.IDNum = s.IDNum WHERE s.AdmDate >= ? AND s.DcrDate IS NOT NULL "
                                   "AND COALESCE(a.PackageID, '1') <> '1' AND a.isPTB = 'Y'"),
                    {globals().settings.ACRFormsImplementationDate})
            .toString();
    ASSERT_FALSE(key.isEmpty());
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = ?"), {key});
    const QString before =
        db().scalar(QStringLiteral("SELECT PackageID FROM Medicare.tbMedActual WHERE IDNum = ?"), {key}).toString().trimmed();
    {
        frmEntryACR &w = opened<frmEntryACR>(key);
        w.cmdSave->click();
        ui.verify();
        ASSERT_FALSE(ui::isInstantiated<frmEntryACR>());
    }
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT isForm2Charges FROM Medicare.tbMedClaim WHERE IDNum = ?"), {key}).toInt(), 1)
        << "the claim form's own charges";
    frmEntryACR &w = opened<frmEntryACR>(key);

    // The other workstation: the computation with another case rate and
    // one of its codes, the program's own work there, watched.
    const std::unique_ptr<db::Database> other = fresh().openProgram();
    {
        computation::CaseRateComputation c(*other, computation::ComputationWindow::InPatientACR);
        c.IdNum = key;
        c.Form_Load();
        ASSERT_FALSE(c.closeRequested);
        QString chosen, code;
        for (const computation::PackageEntry &p : computation::caseRateList(*other, 0)) {
            if (p.packageId == before || p.packageId.toInt() <= 1)
                continue;
            code = other->scalar(QStringLiteral("SELECT MIN(ICDCode) FROM Medicare.tbMed_MedicalCaseRates "
                                                "WHERE PackageID = ?"),
                                 {p.packageId})
                       .toString()
                       .trimmed();
            if (!code.isEmpty()) {
                chosen = p.packageId;
                break;
            }
        }
        ASSERT_FALSE(chosen.isEmpty());
        c.ComputePackage(0, QString::number(chosen.toInt() - 1));
        c.lookupClosed(0, true, code);
        ASSERT_EQ(c.rows[0].packageId.text, chosen);
        c.cmdSave_Click();
        ui.verify();
        ASSERT_TRUE(c.SavedEntry());
    }
    const auto figures = [this, &key](const char *table) {
        return rowTexts(db(), QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PatientRoomBoard, "
                                             "PatientDrug, PatientOthers, PatientOR FROM %1 WHERE IDNum = ?")
                                  .arg(QLatin1String(table)),
                        {key});
    };
    const QStringList computed = figures("Medicare.tbMedActual");
    const QString caseRate =
        rowTexts(db(), QStringLiteral("SELECT PackageID, FirstICDRVS FROM Medicare.tbMedActual WHERE IDNum = ?"), {key})
            .value(0);

    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take().size(), 1);
    // What Claim Form 2 prints: the claim form's charges and its codes.
    EXPECT_EQ(figures("Medicare.tbMedClaim"), computed);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT FirstICDRVS FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key}).toString(),
              caseRate.section(u'|', 1));
    EXPECT_EQ(w.findChild<QComboBox *>(QStringLiteral("cmbPackageID(0)"))->currentText(), caseRate.section(u'|', 0, 0));
    EXPECT_EQ(w.txtICDFirst->text(), caseRate.section(u'|', 1));

    w.txtICDFirst->setText(QStringLiteral("J18.9"));
    ui.expectMessage(caseRateOfAComputedClaim()).withTitle(QStringLiteral("MESSAGE"));
    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_TRUE(navigator.take().empty()) << "nothing printed";
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoEntry);
