// The dates every entry window stores, offscreen on both engines: the three
// claim windows and direct filing refuse, on Save and on the print's save,
// a discharge before the admission and an admission after the server's
// today, naming the field and writing nothing; an admission today
// discharged later that day is stored as shown. A stored admission and
// discharge left as shown keep their milliseconds, which the pickers do not
// show; one changed is stored as shown. A stored day left as shown (the
// member's birth date, the special considerations' dates, a doctor's date
// performed) keeps its time of day and milliseconds. A day no claim can
// hold, entered by the clerk in any picker of a date the claim holds, is
// refused naming the box; the no-date a picker loaded is saved as stored.
#include "entry/DoctorSlots.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "platform/fmt/Format.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/GridEntry.h"
#include "tests/entry/EntryWindowFixture.h"
#include "tests/support/ClerkDates.h"
#include "tests/support/RowTexts.h"
#include "tests/support/StoredRows.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

// The window shows these dates and times.
void showDates(ClaimEntryWindow &w, const QDateTime &admitted, const QDateTime &discharged)
{
    w.dtpAdm->setValue(admitted.date());
    w.dpAdmTime->setTime(admitted.time());
    w.dtpDcr->setValue(discharged.date());
    w.dpDcrTime->setTime(discharged.time());
    w.txtDays->setText(QStringLiteral("1"));
}

TEST_P(EntryWindow, EveryEntryWindowRefusesDatesThatRunBackwards)
{
    admission(QStringLiteral("2001B"));
    // The server's today, not the program's clock (frozen in March 2024 here).
    const QDate today = db().serverNow().date();
    const QDate tomorrow = today.addDays(1);
    const QString mdy = QStringLiteral("mm/dd/yyyy");
    const struct {
        const char *trace;
        QDateTime admitted, discharged;
        QString refusal; // none: stored
    } cases[] = {
        {"discharged the day before", on(2024, 3, 5, 8), on(2024, 3, 4, 9),
         QStringLiteral("The Date Discharged (03/04/2024) is before the Date Admitted (03/05/2024); nothing was saved.")},
        {"discharged earlier that day", on(2024, 3, 5, 8), on(2024, 3, 5, 7, 59, 30),
         QStringLiteral("The Time Discharged (07:59:30 AM) is before the Time Admitted (08:00:00 AM) of 03/05/2024; "
                        "nothing was saved.")},
        {"admitted tomorrow", QDateTime(tomorrow, QTime(8, 0)), QDateTime(tomorrow, QTime(9, 0)),
         QStringLiteral("The Date Admitted (%1) is after today (%2); nothing was saved.")
             .arg(fmt::formatDate(tomorrow, mdy), fmt::formatDate(today, mdy))},
        {"admitted today, discharged that night", QDateTime(today, QTime(0, 5)), QDateTime(today, QTime(23, 55)), {}},
    };
    const struct {
        const char *name;
        std::function<ClaimEntryWindow &()> open;
    } windows[] = {
        {"frmEntryACR", [this]() -> ClaimEntryWindow & { return openedAs<frmEntryACR>(QStringLiteral("2001B")); }},
        {"frmEntry", [this]() -> ClaimEntryWindow & { return openedAs<frmEntry>(QStringLiteral("2001B")); }},
        {"frmOldEntry", [this]() -> ClaimEntryWindow & { return openedAs<frmOldEntry>(QStringLiteral("2001B")); }},
        {"frmDirect", [this]() -> ClaimEntryWindow & { return openedAs<frmDirect>(QStringLiteral("2001B")); }},
    };
    // What a save writes (an earlier window's accepted save left its rows
    // but the header).
    const auto written = [this] {
        QStringList rows;
        for (const char *table : {"Medicare.tbMedPatient", "Medicare.tbMedDiagnosis", "Medicare.tbMedClaimDoctor",
                                  "Medicare.tbMedLogs", "Patient_Data.tbAdmPatientInfoUpdate"})
            rows << QStringLiteral("%1: %2").arg(QLatin1String(table)).arg(count(QLatin1String(table)));
        rows << value(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbOutPatient")).toString();
        return rows;
    };
    for (const auto &window : windows) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(window.name) + ", " + c.trace);
            ClaimEntryWindow &w = window.open();
            showDates(w, c.admitted, c.discharged);
            if (c.refusal.isEmpty()) {
                w.cmdSave_Click();
                ui.verify();
                EXPECT_TRUE(w.isSaved());
                EXPECT_EQ(value(QStringLiteral("SELECT AdmDate FROM Medicare.tbMedPatient")).toDateTime(), c.admitted);
                EXPECT_EQ(value(QStringLiteral("SELECT dcrdate FROM Medicare.tbMedPatient")).toDateTime(), c.discharged);
                ui::unloadAll();
                // The next window starts from the visit again.
                db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
                continue;
            }
            // Save, then the print's save: refused alike, nothing written or printed.
            const QStringList before = written();
            ASSERT_TRUE(before.first().endsWith(QStringLiteral(": 0")));
            for (const auto &press : {std::function<void()>([&w] { w.cmdSave_Click(); }),
                                      std::function<void()>([&w] { w.cmdPrint_Click(); })}) {
                ui.expectMessage(c.refusal)
                    .withTitle(QStringLiteral("MESSAGE"))
                    .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
                press();
                ui.verify();
                EXPECT_TRUE(w.isLoaded());
                EXPECT_FALSE(w.isSaved());
                EXPECT_EQ(written(), before);
                EXPECT_TRUE(navigator.take().isEmpty());
            }
            ui::unloadAll();
        }
    }
}

// Each entry window on a saved admission and a saved visit whose stored
// admission and discharge carry milliseconds (the hospital's own dates
// alike), the discharge also written on its own (switch 4): a Save with
// the dates left as shown keeps them whole; a time changed is stored as
// shown, to the second.
TEST_P(EntryWindow, AStoredAdmissionAndDischargeKeepTheirMilliseconds)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES ('4', 1)"));
    const QDateTime admitted(QDate(2024, 3, 1), QTime(8, 0, 0, 250));
    const QDateTime discharged(QDate(2024, 3, 5), QTime(10, 15, 42, 500));
    const auto stored = [this](const char *column) {
        return value(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient").arg(QLatin1String(column))).toDateTime();
    };
    // A visit's days are not counted from its dates: a day, for the days check.
    const auto days = [](ClaimEntryWindow &w) -> ClaimEntryWindow & {
        if (w.IdNum().endsWith(u'B'))
            w.txtDays->setText(QStringLiteral("1"));
        return w;
    };
    const struct {
        const char *name;
        std::function<ClaimEntryWindow &(const QString &)> open;
    } windows[] = {
        {"frmEntryACR", [&](const QString &key) -> ClaimEntryWindow & { return days(openedAs<frmEntryACR>(key)); }},
        {"frmEntry", [&](const QString &key) -> ClaimEntryWindow & { return days(openedAs<frmEntry>(key)); }},
        {"frmOldEntry", [&](const QString &key) -> ClaimEntryWindow & { return days(openedAs<frmOldEntry>(key)); }},
        {"frmDirect", [&](const QString &key) -> ClaimEntryWindow & { return days(openedAs<frmDirect>(key)); }},
    };
    for (const char *key : {"1001", "2001B"}) {
        const QString idNum = QString::fromLatin1(key);
        admission(idNum);
        const QString stay = idNum.endsWith(u'B') ? QStringLiteral("Patient_Data.tbOutPatient")
                                                   : QStringLiteral("Patient_Data.tbPatient");
        for (const auto &window : windows) {
            SCOPED_TRACE(std::string(window.name) + ", " + key);
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
            window.open(idNum).cmdSave_Click();
            ui.verify();
            ASSERT_FALSE(ui::isInstantiated<frmEntryACR>() || ui::isInstantiated<frmEntry>() ||
                         ui::isInstantiated<frmOldEntry>() || ui::isInstantiated<frmDirect>());
            for (const QString &table : {QStringLiteral("Medicare.tbMedPatient"), stay})
                db().execute(QStringLiteral("UPDATE %1 SET AdmDate = ?, %2 = ? WHERE IDNum = ?")
                                 .arg(table, table == stay ? QStringLiteral("DcrDate") : QStringLiteral("dcrdate")),
                             {admitted, discharged, idNum});

            for (int save = 1; save <= 2; ++save) {
                window.open(idNum).cmdSave_Click();
                ui.verify();
                EXPECT_EQ(stored("AdmDate"), admitted) << save;
                EXPECT_EQ(stored("dcrdate"), discharged) << save;
            }
            ClaimEntryWindow &w = window.open(idNum);
            w.dpDcrTime->setTime(QTime(11, 0));
            w.cmdSave_Click();
            ui.verify();
            EXPECT_EQ(stored("AdmDate"), admitted);
            EXPECT_EQ(stored("dcrdate"), QDateTime(discharged.date(), QTime(11, 0)));
            ui::unloadAll();
        }
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
    }
}

// Each entry window on a saved admission whose stored days carry a time of
// day and milliseconds, which pickers and grid cells showing the day do not
// show: the member's birth date, the special considerations' dates, the
// doctors' dates performed (a doctor's and a no-date, in a slot the claim
// record saves and in one saved on its own). Saves with the days left as
// shown keep them whole; a date performed changed is stored as shown.
TEST_P(EntryWindow, AStoredDayKeepsItsTimeOfDayAndMilliseconds)
{
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                "('D01', 'SANTOS', 'ANA')"));
    const QStringList tables = {QStringLiteral("medicare.tbmedmember"), QStringLiteral("medicare.tbmedconfinementinfo"),
                                QStringLiteral("medicare.tbmedclaimdoctor")};
    const auto rows = [&] {
        const StoredRows all = storedRows(db());
        QStringList out;
        for (const QString &table : tables)
            out << all.value(table);
        return out;
    };
    // Each stored date of a column moved on by 8 hours and 250 milliseconds,
    // on its day still.
    const auto later = [this](const QString &table, const QString &column, const QString &keys) {
        const db::Recordset rs = db().query(QStringLiteral("SELECT %1, %2 FROM %3").arg(keys, column, table));
        const QStringList keyColumns = keys.split(QStringLiteral(", "));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QDateTime at = rs.valueAt(r, static_cast<int>(keyColumns.size())).toDateTime();
            if (!at.isValid())
                continue;
            QStringList where;
            db::Params params{at.addMSecs(8 * 3600 * 1000 + 250)};
            for (int k = 0; k < keyColumns.size(); ++k) {
                where << keyColumns[k] + QStringLiteral(" = ?");
                params.push_back(rs.valueAt(r, k));
            }
            db().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, where.join(QStringLiteral(" AND "))),
                         params);
        }
    };
    const struct {
        const char *name;
        std::function<ClaimEntryWindow &()> open;
        QStringList changed; // the doctors' dates after the change
    } windows[] = {
        {"frmEntryACR", [this]() -> ClaimEntryWindow & { return openedAs<frmEntryACR>(QStringLiteral("1001")); },
         {QStringLiteral("1|3/4/2024"), QStringLiteral("9|3/4/2024")}},
        {"frmEntry", [this]() -> ClaimEntryWindow & { return openedAs<frmEntry>(QStringLiteral("1001")); },
         {QStringLiteral("1|3/4/2024"), QStringLiteral("9|3/4/2024")}},
        {"frmOldEntry", [this]() -> ClaimEntryWindow & { return openedAs<frmOldEntry>(QStringLiteral("1001")); },
         {QStringLiteral("1|3/4/2024"), QStringLiteral("9|3/4/2024")}},
        // Direct filing keeps no third physician.
        {"frmDirect", [this]() -> ClaimEntryWindow & { return openedAs<frmDirect>(QStringLiteral("1001")); },
         {QStringLiteral("1|3/4/2024")}},
    };
    for (const auto &window : windows) {
        SCOPED_TRACE(window.name);
        for (const char *table : {"Medicare.tbMedPatient", "Medicare.tbMedClaimDoctor", "Medicare.tbMedConfinementInfo"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET BirthDate = '1970-02-28 00:00:00'"));
        window.open().cmdSave_Click();
        ui.verify();
        // Physician 1, whom the claim record saves, and physician 3, saved on
        // his own where the window keeps him, with a date; the other slots
        // hold the no-date.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedClaimDoctor SET DocCode = 'D01', DoctorName = 'SANTOS, ANA', DatePerformed = ? "
                                    "WHERE GridRow IN (1, 9)"),
                     {QDateTime(QDate(2024, 3, 2), QTime(0, 0))});
        later(QStringLiteral("Medicare.tbMedMember"), QStringLiteral("BirthDate"), QStringLiteral("MemberNumber"));
        later(QStringLiteral("Medicare.tbMedClaimDoctor"), QStringLiteral("DatePerformed"), QStringLiteral("IDNum, GridRow"));
        for (const char *column : {"ABPackageDayZero", "ABPackageDayThree", "ABPackageDaySeven", "ABPackageRIG",
                                   "ABPackageOthers", "MCPPackageFirst", "MCPPackageSecond", "MCPPackageThird",
                                   "MCPPackageFourth", "LMPPackage", "LeftEyeIOLExpiryDate", "RightEyeIOLExpiryDate"})
            later(QStringLiteral("Medicare.tbMedConfinementInfo"), QLatin1String(column), QStringLiteral("IDNum"));
        const QStringList stored = rows();
        ASSERT_TRUE(stored.join(u'\n').contains(QStringLiteral("dateperformed=3/2/2024 8:00:00 AM +250 ms")));

        for (int save = 1; save <= 2; ++save) {
            window.open().cmdSave_Click();
            ui.verify();
            EXPECT_EQ(storedChanges({{QStringLiteral("rows"), stored}}, {{QStringLiteral("rows"), rows()}}),
                      QStringList())
                << save;
        }
        ClaimEntryWindow &w = window.open();
        for (int row = 1; row < w.geDoctors->rows(); ++row)
            if (w.geDoctors->textMatrix(row, entry::doc::DatePerformed) == u"03/02/2024")
                w.geDoctors->setTextMatrix(row, entry::doc::DatePerformed, QStringLiteral("03/04/2024"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT GridRow, DatePerformed FROM Medicare.tbMedClaimDoctor "
                                                "WHERE DocCode = 'D01' ORDER BY GridRow")),
                  window.changed);
        ui::unloadAll();
    }
}

// Each entry window on a saved visit, its special considerations' dates
// the no-date (01/01/1900) as a save leaves them: each picker of a date the
// claim holds refuses a day before the first a claim can hold, typed,
// stepped to or moved to in the calendar, naming the box, the picker
// holding what it loaded; a Save then writes the dates as stored. The
// pickers of days before any claim (a birth date) and of times are not
// bounded. Direct filing's date of a transaction, shown for a waiver,
// refuses such a day alike.
TEST_P(EntryWindow, ADayNoClaimCanHoldIsRefusedInEveryDatePickerAndALoadedNoDateIsSavedAsStored)
{
    const QString key = QStringLiteral("2001B");
    admission(key);
    const std::pair<const char *, const char *> claimDays[] = {
        {"dtpAdm", "Date Admitted"},
        {"dtpDcr", "Date Discharged"},
        {"dpABPackage(0)", "Day 0 ARV"},
        {"dpABPackage(1)", "Day 3 ARV"},
        {"dpABPackage(2)", "Day 7 ARV"},
        {"dpABPackage(3)", "RIG"},
        {"dpABPackage(4)", "Others (Specify)"},
        {"dtpCataractExpiryDate(0)", "Left Eye IOL Expiry Date"},
        {"dtpCataractExpiryDate(1)", "Right Eye IOL Expiry Date"},
        {"dpMCPPackage(0)", "MCP Package 1"},
        {"dpMCPPackage(1)", "MCP Package 2"},
        {"dpMCPPackage(2)", "MCP Package 3"},
        {"dpMCPPackage(3)", "MCP Package 4"},
        {"dpLMP", "LMP(Last Menstrual Period) Package"},
        {"dtpConsentDateSigned", "Date Signed"},
    };
    const QStringList unbounded = {QStringLiteral("dpbdate(5)"), QStringLiteral("dtpBday"), QStringLiteral("dpAdmTime"),
                                   QStringLiteral("dpDcrTime"), QStringLiteral("dpDeathDate")};
    const QSet<QString> leftOut = {QStringLiteral("medicare.tbmedlogs"), QStringLiteral("medicare.tbmedpatient"),
                                   QStringLiteral("patient_data.tbadmpatientinfoupdate")};
    const auto stay = [this] {
        return value(QStringLiteral("SELECT AdmDate FROM Medicare.tbMedPatient")).toString() + u'|' +
               value(QStringLiteral("SELECT dcrdate FROM Medicare.tbMedPatient")).toString();
    };
    for (const Column column : kEveryColumn) {
        SCOPED_TRACE(columnName(column));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedConfinementInfo"));
        ClaimEntryWindow &first = open(column, key);
        // A window that shows the special considerations stores their
        // no-date.
        auto *lmp = named<ui::DatePicker>(first, QStringLiteral("dpLMP"));
        turnTo(lmp);
        const bool special = lmp->isVisible();
        EXPECT_EQ(special, column == Column::AllCaseRates);
        first.txtDays->setText(QStringLiteral("1"));
        first.cmdSave_Click();
        ui.verify();
        ui::unloadAll();
        if (special) {
            ASSERT_EQ(value(QStringLiteral("SELECT LMPPackage FROM Medicare.tbMedConfinementInfo")).toDate(),
                      QDate(1900, 1, 1));
        }
        const StoredRows stored = storedRows(db(), leftOut);
        const QString storedStay = stay();

        ClaimEntryWindow &w = open(column, key);
        // Every picker of the window is one of the claim's days or reaches
        // before them.
        for (const ui::DatePicker *p : w.findChildren<ui::DatePicker *>()) {
            const bool claimDay =
                p->objectName() == u"dtTransaction" ||
                std::any_of(std::begin(claimDays), std::end(claimDays),
                            [p](const auto &named) { return p->objectName() == QLatin1String(named.first); });
            EXPECT_TRUE(claimDay || unbounded.contains(p->objectName())) << p->objectName().toStdString();
            EXPECT_EQ(p->earliestEntered().isValid(), claimDay) << p->objectName().toStdString();
        }
        for (const auto &[name, box] : claimDays) {
            SCOPED_TRACE(name);
            auto *picker = named<ui::DatePicker>(w, QString::fromLatin1(name));
            ASSERT_NE(picker, nullptr);
            turnTo(picker);
            // The window that keeps no special considerations shows none
            // of their dates (nor the consent's).
            if (!picker->isVisible() && !special && name != std::string_view("dtpAdm") &&
                name != std::string_view("dtpDcr"))
                continue;
            ASSERT_TRUE(picker->isVisible() && picker->isEnabled());
            expectDaysBeforeClaimsRefused(ui, picker, QString::fromLatin1(box));
        }
        w.txtDays->setText(QStringLiteral("1"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_TRUE(w.isSaved());
        EXPECT_EQ(storedChanges(stored, storedRows(db(), leftOut)), QStringList());
        EXPECT_EQ(stay(), storedStay);
        ui::unloadAll();
    }

    frmDirect &direct = shown<frmDirect>(key);
    named<QRadioButton>(direct, QStringLiteral("optWaiver(1)"))->click();
    auto *transaction = named<ui::DatePicker>(direct, QStringLiteral("dtTransaction"));
    turnTo(transaction);
    ASSERT_TRUE(transaction->isVisible() && transaction->isEnabled());
    expectDaysBeforeClaimsRefused(ui, transaction, QStringLiteral("Date of Transaction"));
}

} // namespace
