// The dates every entry window stores, offscreen on both engines: the three
// claim windows and direct filing refuse, on Save and on the print's save,
// a discharge before the admission and an admission after the server's
// today, naming the field and writing nothing; an admission today
// discharged later that day is stored as shown. A stored admission and
// discharge left as shown keep their milliseconds, which the pickers do not
// show; one changed is stored as shown.
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "platform/fmt/Format.h"
#include "platform/ui/DateControls.h"
#include "tests/entry/EntryWindowFixture.h"

#include <QLineEdit>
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

} // namespace
