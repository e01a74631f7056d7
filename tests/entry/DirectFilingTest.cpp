// The direct-filing window's core on both engines: its load (a saved claim
// with its code mappings, membership type, missing discharge, days by the
// setting and rows beyond the grids; a claim started from the admission or
// visit; an unknown key), its transfer's differences from the other
// columns, its three saves (refused without the patient's last name, the
// key drawn once, the flag, the days, the category by site, the user's
// stamp, a save stopped at any write), the print's form types and values,
// and the waiver.
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "entry/DirectFiling.h"
#include "entry/DirectFilingKey.h"
#include "entry/EntryError.h"
#include "entry/PackageAndMemberLoaders.h"
#include "platform/components/PatientComponent.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"
#include "tests/entry/WriteStops.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

// One set of rules for the whole file: the laid-out form sizes its diagnosis grid by it, and the
// load and save contexts below are all given it, so grid and rules cannot disagree.
const EntryRules &direct = entryRules(EntryWindow::DirectFiling);

// Every value of the form as text by its control's name (a grid's cells as
// "name[row,col]"), so that a load is compared with the form as laid out:
// every box it fills, and that it leaves the others.
std::map<QString, QString> valuesOf(EntryForm f)
{
    // The form came in by value, so walking its fields cannot touch the caller's. The map keeps
    // the names sorted, which lets two lists of values be compared as plain text.
    std::map<QString, QString> out;
    forEachField(f, [&out](const QString &name, auto &&value) {
        using T = std::decay_t<decltype(value)>;
        const auto flag = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
        // Each test is for the exact type, so a QDateTime is never taken for a QDate and the order
        // of the branches does not matter.
        if constexpr (std::is_same_v<T, bool>) {
            out[name] = flag(value);
        } else if constexpr (std::is_same_v<T, int>) {
            out[name] = QString::number(value);
        } else if constexpr (std::is_same_v<T, QString>) {
            out[name] = value;
        } else if constexpr (std::is_same_v<T, QDate>) {
            // An invalid date gives an empty text. A date box that a load clears therefore appears
            // as a change to nothing, as the birthday does for a member not on file.
            out[name] = value.toString(QStringLiteral("yyyy-MM-dd"));
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            out[name] = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        } else if constexpr (std::is_same_v<T, QTime>) {
            out[name] = value.toString(QStringLiteral("HH:mm:ss"));
        } else if constexpr (std::is_same_v<T, Grid>) {
            // The number of rows is a value of its own, and the cells include row 0 and column 0.
            // A load that resized a grid or wiped its headings would be seen, not just one that
            // filled the wrong cell.
            out[name + QStringLiteral(".rows")] = QString::number(value.rows());
            for (int r = 0; r < value.rows(); ++r)
                for (int c = 0; c < value.cols(); ++c)
                    out[QStringLiteral("%1[%2,%3]").arg(name).arg(r).arg(c)] = value.textMatrix(r, c);
        } else if constexpr (std::is_same_v<T, ComboBox>) {
            // A combo box gives three values, since its text can be set without its index: a test
            // below sets cmbType.text alone.
            out[name + QStringLiteral(".list")] = value.list.join(u'|');
            out[name + QStringLiteral(".index")] = QString::number(value.listIndex);
            out[name + QStringLiteral(".text")] = value.text;
        } else if constexpr (std::is_same_v<T, EnabledOf>) {
            // The suffix keeps a control's state apart from its value. Both can be visited under
            // one control's name, and without it the later would overwrite the earlier in the map.
            out[name + QStringLiteral(".enabled")] = flag(value.value);
        } else if constexpr (std::is_same_v<T, VisibleOf>) {
            out[name + QStringLiteral(".visible")] = flag(value.value);
        } else if constexpr (std::is_same_v<T, CaptionOf>) {
            out[name + QStringLiteral(".caption")] = value.value;
        } else {
            // The last branch accepts one type only. A field of a new type stops the build here
            // until it is given a text, so it cannot drop out of the comparisons unnoticed.
            static_assert(std::is_same_v<T, ListAndText>);
            out[name + QStringLiteral(".list")] = value.list.join(u'|');
            out[name + QStringLiteral(".text")] = value.text;
        }
    });
    return out;
}

// The values a load changed, one "name = value" a line.
std::string changes(const EntryForm &before, const EntryForm &after)
{
    // Both forms must have the same names: at() throws std::out_of_range for a cell that only the
    // later form has, so a grid may not grow between the two. The lines come in the map's order,
    // the same order in which the expected text is built.
    const auto was = valuesOf(before);
    std::string lines;
    for (const auto &[name, value] : valuesOf(after))
        if (was.at(name) != value)
            lines += (name + QStringLiteral(" = ") + value + u'\n').toStdString();
    return lines;
}

// Fixture for the window's core. A test usually takes typed() or laidOut(), passes it to save(),
// which commits one whole save, and reads it back with load() or headerValue(). Site, settings and
// clock are plain members that both helpers read at each call, so a test switches them between
// calls. The claim record is shared too and keeps what was last loaded into it, which is why some
// tests load it anew before they go on.
class DirectFiling : public test::EntryTest {
protected:
    void SetUp() override
    {
        // The base comes first, because everything after it needs db().
        EntryTest::SetUp();
        // The component is given a function that returns the connection, not the connection
        // itself. A failure here ends the set-up, as no load could work without it.
        ASSERT_TRUE(patients.InitConnection([this]() -> db::Database & { return db(); }));
        // The codes 1 to 3 become the positions 0 to 2 of the membership list, so a claim stored
        // with type 3 is expected at index 2.
        for (const auto &[code, name] : {std::pair{1, "SSS"}, {2, "GSIS"}, {3, "OWWA"}})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (?, ?)"),
                         {code, QString::fromLatin1(name)});
        // The row has no DirectNum, so the first key drawn in a test follows the highest direct
        // filing on file: 42D after 41D, or 1D when there is none.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '1')"));
        doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
        doctorMaster(QStringLiteral("D02"), QStringLiteral("REYES"));
    }

    // The form as the window lays it out.
    EntryForm laidOut()
    {
        EntryForm f;
        // Row 0 and column 0 are headings, hence one row more than the diagnoses shown. In the
        // same way the doctors' grid has the rows 1 to 10 and the columns 1 to 7 for data.
        f.claim.geDx = Grid(direct.diagnosisRows + 1, 3);
        f.claim.geDoctors = Grid(11, 8);
        // The list must be filled before a load or a clerk chooses from it, since choose() takes a
        // position in it.
        LoadMemberInfo(f.claim.cmbType, types);
        return f;
    }
    EntryForm load(const QString &key, bool *saved = nullptr)
    {
        EntryForm f = laidOut();
        // The result tells a claim on file (true) from one started from an admission or a visit
        // (false). The form is filled in both cases, so only a test that cares passes a pointer
        // for it.
        const bool found = LoadInfo(
            LoadContext{db(), direct, claim, patients, doctor, key, site, editDays, cashMeds, now}, f);
        if (saved)
            *saved = found;
        return f;
    }
    // Saved from a window opened on the claim as it is stored, with the mark
    // that window notes (none of its own for a new filing, whose save
    // draws its key and notes it).
    QString save(EntryForm &f, DirectSave what = DirectSave::Save, const QString &key = QStringLiteral("NEW"))
    {
        // The window is on the claim its key box shows, once a save drew it.
        const QString shown = f.claim.txtPatInfo[0].trimmed();
        // The key box decides which claim the window is on, and the argument serves only when the
        // box is empty. A form showing 7D that is saved with the default NEW still updates 7D, and
        // some tests below rely on it.
        const SaveContext x = windows.opened(SaveContext{db(), direct, claim, doctor, key, site, QStringLiteral("E001"),
                                                         QString(), false, editDays, {},
                                                         claimFormSaves(db(), f.claim.txtPatInfo[0]).saves},
                                             shown.isEmpty() ? key : shown, &f.claim);
        // The save needs an open transaction to draw a key. When SaveDirectFiling throws, the
        // commit is passed over and all its writes are rolled back, the drawn number included.
        db::Transaction unit(db());
        const QString written = SaveDirectFiling(x, f, what);
        unit.commit();
        return written;
    }
    // Kept for the whole test, so that later saves go through the same set of opened windows as
    // the earlier ones.
    test::OpenedWindows windows;
    // A filled new claim, as a clerk types it into a window opened with "NEW".
    EntryForm typed()
    {
        EntryForm f = laidOut();
        // Must come before the typing: it sets the key box to " NEW" and fills the dates with the
        // clock's, and would overwrite what is typed below.
        blankDirectFiling(claim, now, f);
        ClaimFields &c = f.claim;
        c.txtPatInfo[2] = QStringLiteral("DELA CRUZ");
        c.txtPatInfo[8] = QStringLiteral("JUAN");
        c.txtPatInfo[6] = QStringLiteral("Laguna");
        c.txtPatInfo[7] = QStringLiteral("3 M");
        c.dtpAdm = on(2010, 3, 1);
        // Date and time are typed in separate boxes and stored as one value. The odd seconds prove
        // that the time is kept to the second: 2010-03-01 20:05:09.
        c.dpAdmTime = QTime(20, 5, 9);
        c.dtpDcr = on(2010, 3, 4);
        c.dpDcrTime = QTime(7, 0);
        c.optPatFemale = true;
        c.optRel = 1;
        c.optCondition = 0;
        c.optCase = 3;
        c.optPTBYes = true;
        c.cmbType.choose(2);
        c.txtMemNumber = QStringLiteral("190501234567");
        c.txtMember[0] = QStringLiteral("DELA CRUZ");
        c.txtMember[4] = QStringLiteral("Cavite");
        c.txtAdmDx = QStringLiteral(" FEVER ");
        for (int r = 1; r <= 5; ++r)
            c.geDx.setTextMatrix(r, 1, QStringLiteral("Dx %1").arg(r));
        c.geDx.setTextMatrix(1, 2, QStringLiteral("A90"));
        // Three ways to type an amount, each loaded back with two decimals and no separator:
        // "1,500.75" as 1500.75, "12" as 12.00 and an empty cell as 0.00. The total in row 6,
        // column 1 is then 1500.75, as the rest of that column is empty.
        c.geCharges.setTextMatrix(1, 1, QStringLiteral("1,500.75"));
        c.geCharges.setTextMatrix(1, 2, QStringLiteral("12"));
        c.geCharges.setTextMatrix(5, 3, QString());
        // The row says what the doctor did: row 1 is physician 1, row 4 physician 2 and row 9
        // surgeon 4. The rows between are left empty on purpose, so that a save or load which
        // closed the gaps would show a doctor in another role. Column 1 is the code, 3 to 5 the
        // fees, 6 the services and 7 the date performed.
        c.geDoctors.setTextMatrix(1, 1, QStringLiteral("D01"));
        c.geDoctors.setTextMatrix(1, 3, QStringLiteral("1500"));
        c.geDoctors.setTextMatrix(4, 1, QStringLiteral("D02"));
        c.geDoctors.setTextMatrix(9, 1, QStringLiteral("D02"));
        c.geDoctors.setTextMatrix(9, 4, QStringLiteral("250"));
        c.geDoctors.setTextMatrix(9, 7, QStringLiteral("03/02/2010"));
        // Not the count of the dates, which is 3 from 1 to 4 March. The difference shows whether a
        // load took the typed days or counted them.
        f.txtDays = QStringLiteral("2");
        f.direct.optTBDotsYes = true;
        f.direct.optTBDotsNo = false;
        return f;
    }
    QVariant headerValue(const QString &key, const char *column)
    {
        // A column's name cannot be bound as a parameter, so it is put into the statement's text;
        // the tests pass literals only. The key is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(QLatin1String(column)),
                           {key});
    }

    PatientComponent patients;
    QString site = QStringLiteral("DEMO");
    bool editDays = false;
    bool cashMeds = false;
    // A fixed clock, so that a claim started "now" can be compared to the second.
    QDateTime now = on(2024, 6, 10, 14, 30, 15);
};

TEST_P(DirectFiling, ANewClaimDrawsItsKeyOnceAndLoadsBackAsTyped)
{
    // The filing on file sets the first number: with the counter still Null, the draw goes to 42.
    header(QStringLiteral("41D"));
    EntryForm f = typed();
    const QString key = save(f);
    EXPECT_EQ(key, QStringLiteral("42D"));
    EXPECT_EQ(f.claim.txtPatInfo[0], key) << "the window keeps the key";
    EXPECT_EQ(f.claim.txtPatInfo[1], QString()) << "\" NEW\" is never stored";
    EXPECT_EQ(rows("Medicare.tbMedPatient", QStringLiteral("NEW")) + rows("Medicare.tbMedPatient", QStringLiteral(" NEW")), 0);
    EXPECT_EQ(headerValue(key, "HospNum").toString(), QString());
    EXPECT_EQ(headerValue(key, "isTBDotsPatient").toInt(), 1);
    EXPECT_EQ(headerValue(key, "Age").toString(), QStringLiteral("3 M")) << "the age as typed";
    EXPECT_EQ(headerValue(key, "AdmDate").toDateTime(), on(2010, 3, 1, 20, 5, 9));
    EXPECT_EQ(headerValue(key, "dcrdate").toDateTime(), on(2010, 3, 4, 7, 0));
    EXPECT_EQ(headerValue(key, "Province").toString(), QStringLiteral("Laguna")) << "the provinces shown are saved";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Province FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                          {f.claim.txtMemNumber})
                  .toString(),
              QStringLiteral("Cavite"));

    // A second save, and a print after it, keep the key.
    EXPECT_EQ(save(f, DirectSave::Save, key), key);
    // The form already shows 42D, so neither this save nor the one before it draws again. The
    // counter below must still be 42 after three saves.
    EXPECT_EQ(save(f, DirectSave::PrintForm2, key), key);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DirectNum FROM Medicare.tbMedIndexNumber")).toInt(), 42);

    bool saved = false;
    EntryForm g = load(key, &saved);
    ASSERT_TRUE(saved);
    const ClaimFields &c = g.claim;
    EXPECT_EQ(c.txtPatInfo[0], key);
    EXPECT_EQ(c.txtPatInfo[2], QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(c.txtPatInfo[6], QStringLiteral("Laguna"));
    EXPECT_EQ(c.txtMember[4], QStringLiteral("Cavite"));
    // The admission box carries its time as well, while the discharge is checked by date here and
    // by its time box below.
    EXPECT_EQ(c.dtpAdm, on(2010, 3, 1, 20, 5, 9));
    EXPECT_EQ(c.dtpDcr.date(), QDate(2010, 3, 4));
    EXPECT_EQ(c.dpDcrTime, QTime(7, 0));
    EXPECT_TRUE(c.optPatFemale);
    EXPECT_EQ(c.optRel, 1);
    EXPECT_EQ(c.optCondition, 0);
    EXPECT_EQ(c.optCase, 3);
    EXPECT_TRUE(c.optPTBYes);
    EXPECT_EQ(c.cmbType.listIndex, 2);
    EXPECT_EQ(c.txtAdmDx, QStringLiteral(" FEVER ")) << "as typed";
    EXPECT_EQ(g.txtDays, QStringLiteral("3")) << "counted: the setting is off";
    EXPECT_EQ(c.geDx.textMatrix(5, 1), QStringLiteral("Dx 5"));
    EXPECT_EQ(c.geCharges.textMatrix(1, 1), QStringLiteral("1500.75"));
    EXPECT_EQ(c.geCharges.textMatrix(1, 2), QStringLiteral("12.00"));
    EXPECT_EQ(c.geCharges.textMatrix(5, 3), QStringLiteral("0.00"));
    EXPECT_EQ(c.geCharges.textMatrix(6, 1), QStringLiteral("1500.75"));
    // Only the code was typed; the name comes from the doctor master as last name, comma, first
    // name.
    EXPECT_EQ(c.geDoctors.textMatrix(1, 2), QStringLiteral("SANTOS, JOSE"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, 3), QStringLiteral("1500"));
    EXPECT_EQ(c.geDoctors.textMatrix(4, 1), QStringLiteral("D02")) << "physician 2";
    EXPECT_EQ(c.geDoctors.textMatrix(9, 1), QStringLiteral("D02")) << "surgeon 4";
    EXPECT_EQ(c.geDoctors.textMatrix(9, 4), QStringLiteral("250"));
    EXPECT_EQ(c.geDoctors.textMatrix(9, 7), QStringLiteral("03/02/2010"));
}

TEST_P(DirectFiling, TheLoadMapsCodesAndLeavesRowsBeyondTheGrids)
{
    // One row for each way a stored code can be read. Only a capital F is female, so "f" gives
    // male. A blank relationship is the first option, while an unknown Q chooses none (-1). For
    // the membership type, code 3 gives position 2, and both "0" and "x" give the first position.
    // An unknown case type leaves its option as the form had it, which is -1 here.
    const struct {
        const char *sex, *relationship, *condition, *caseType, *memberType;
        bool female;
        int rel, cond, caseIndex, typeIndex;
    } cases[] = {
        {"F", "", "D", "O", "3", true, 0, 0, 0, 2},
        {"", "S", "", "I", "0", false, 1, -1, 1, 0},
        {"f", "C", "E", "C", "x", false, 2, 1, 2, 0},
        {"M", "Q", "X", "Z", "1", false, -1, -1, -1, 0},
    };
    int n = 0;
    for (const auto &k : cases) {
        // The keys run from 1D to 4D, and the first of them is used again after the loop.
        const QString key = QStringLiteral("%1D").arg(++n);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, Sex, Relationship, Condition, "
                                    "CaseType, MemberType, AdmDate, dcrdate) VALUES (?, 'REYES', ?, ?, ?, ?, ?, ?, NULL)"),
                     {key, QString::fromLatin1(k.sex), QString::fromLatin1(k.relationship),
                      QString::fromLatin1(k.condition), QString::fromLatin1(k.caseType),
                      QString::fromLatin1(k.memberType), on(2010, 3, 1, 8)});
        const EntryForm f = load(key);
        EXPECT_EQ(f.claim.optPatFemale, k.female) << key.toStdString();
        EXPECT_EQ(f.claim.optPatMale, !k.female) << key.toStdString();
        EXPECT_EQ(f.claim.optRel, k.rel) << key.toStdString();
        EXPECT_EQ(f.claim.optCondition, k.cond) << key.toStdString();
        EXPECT_EQ(f.claim.optCase, k.caseIndex) << key.toStdString();
        EXPECT_EQ(f.claim.cmbType.listIndex, k.typeIndex) << key.toStdString();
        // No discharge: the admission's date and time, 0 days.
        EXPECT_EQ(f.claim.dtpDcr.date(), QDate(2010, 3, 1)) << key.toStdString();
        EXPECT_EQ(f.claim.dpDcrTime, QTime(8, 0)) << key.toStdString();
        EXPECT_EQ(f.txtDays, QStringLiteral("0"));
        EXPECT_TRUE(f.fraConditionEnabled);
    }

    // Seven diagnoses and a fifth surgeon: five shown, the others kept by a save.
    const QString key = QStringLiteral("1D");
    // Stored directly, because the form has no cells for the sixth and seventh and could not save
    // them.
    for (int d = 1; d <= 7; ++d)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) VALUES (?, ?, ?)"),
                     {key, d, QStringLiteral("D%1").arg(d)});
    EntryForm f = load(key);
    EXPECT_EQ(f.claim.geDx.textMatrix(5, 1), QStringLiteral("D5"));
    // Emptying a cell must not remove the diagnosis: the count stays at 7 and number 2 becomes an
    // empty text. If it were deleted and the rest moved up, D6 would no longer be number 6.
    f.claim.geDx.setTextMatrix(2, 1, QString());
    save(f, DirectSave::Save, key);
    // Read through the claim record and not the form, since the grid cannot show what lies beyond
    // its rows.
    ASSERT_TRUE(claim.LoadClaim(key));
    ASSERT_EQ(claim.Diagnoses.List.Count(), 7);
    EXPECT_EQ(claim.Diagnoses.List.Item(2).Diagnosis, QString());
    EXPECT_EQ(claim.Diagnoses.List.Item(6).Diagnosis, QStringLiteral("D6"));
    EXPECT_EQ(claim.Diagnoses.List.Item(7).Diagnosis, QStringLiteral("D7"));
}

// A saved filing shows what was saved, whatever its key (its own, an
// admission's or a visit's), the site and the settings: every box the load
// fills, and nothing else. Nothing comes from the hospital's records of the
// stay (its discharge, the visit's time, the admitting diagnosis, the
// history), from the computation (charges), nor into the parts the window
// does not show (cash medicines, RVS, the pickers' states, the total's
// caption).
TEST_P(DirectFiling, ASavedFilingFillsEveryBoxFromTheClaimAlone)
{
    // The window as laid out, with values where a load must keep them.
    const auto laid = [this] {
        // Each value is chosen so that a wrong load shows. The relationship and condition start at
        // 0, so clearing them to -1 is a change; the case type starts at 3, so an unknown code
        // that leaves it alone is none. LAID, OUT and the birthday must go when the member is not
        // on file, the TOTAL heading must stay, and the condition frame starts disabled because a
        // load enables it.
        EntryForm f = laidOut();
        ClaimFields &c = f.claim;
        c.optRel = 0;
        c.optCondition = 0;
        c.optCase = 3;
        c.txtMember[7] = QStringLiteral("LAID");
        c.txtMember[8] = QStringLiteral("OUT");
        c.dtpBday = QDate(1999, 9, 9);
        c.dpDcrTime = QTime(6, 6, 6);
        c.geCharges.setTextMatrix(6, 0, QStringLiteral("TOTAL"));
        f.fraConditionEnabled = false;
        return f;
    };
    // The filing as a clerk typed and saved it.
    const auto saveFiling = [&](const QString &key) {
        // The key box is filled from the start, so this save draws no number and writes under the
        // case's own key, whether or not that key ends in D.
        EntryForm f = laidOut();
        ClaimFields &c = f.claim;
        // Given in the order of the boxes' indexes, which is not the order on paper: 2 is the last
        // name, 6 the province, 7 the age and 8 the first name.
        c.txtPatInfo = {key,
                        QStringLiteral("H7"),
                        QStringLiteral("DELA PAZ"),
                        QStringLiteral("5 Mabini St"),
                        QStringLiteral("Poblacion"),
                        QStringLiteral("4027"),
                        QStringLiteral("Laguna"),
                        QStringLiteral("45"),
                        QStringLiteral("ROSA"),
                        QStringLiteral("LIM"),
                        QString()};
        c.dtpAdm = on(2010, 3, 1);
        c.dpAdmTime = QTime(12, 0);
        c.dtpDcr = on(2010, 3, 4);
        c.dpDcrTime = QTime(7, 0);
        c.optPatFemale = true;
        c.optRel = 2;
        c.optCondition = 1;
        c.optCase = 1;
        c.optPTBNo = true;
        c.cmbType.choose(1);
        c.txtMemNumber = QStringLiteral("190501234567");
        c.txtMember = {QStringLiteral("DELA PAZ"), QStringLiteral("9 Rizal"),  QStringLiteral("Maunlad"),
                       QStringLiteral("4024"),     QStringLiteral("Cavite"),   QStringLiteral("Rice Mill"),
                       QStringLiteral("Bay, Laguna"), QStringLiteral("PEDRO"), QStringLiteral("SY")};
        c.txtEmplrNumber = QStringLiteral("EMP-9");
        c.dtpBday = QDate(1970, 2, 3);
        c.txtAdmDx = QStringLiteral("FEVER");
        for (int r = 1; r <= 5; ++r) {
            c.geDx.setTextMatrix(r, 1, QStringLiteral("DX %1").arg(r));
            c.geDx.setTextMatrix(r, 2, QStringLiteral("A0%1").arg(r));
            // Every cell gets an amount of its own, so a swapped row or column cannot pass. Row 2,
            // column 3 is 2000 + 300 and ".5", loaded as 2300.50. Column 1 adds up to 1100.50 +
            // 2100.50 + 3100.50 + 4100.50 + 5100.50 = 15502.50.
            for (int k = 1; k <= 3; ++k)
                c.geCharges.setTextMatrix(r, k, QString::number(r * 1000 + k * 100) + QStringLiteral(".5"));
        }
        // Fees appear here as amounts, as "0" and as nothing. Zero and empty must both load as an
        // empty cell, so neither has an entry among the expected values.
        const struct {
            int row;
            const char *code, *actual, *insurer, *patient, *services, *date;
        } doctors[] = {{1, "D01", "1500", "0", "300", "Daily Visit", "03/02/2010"},
                       {4, "D02", "", "", "", "", ""},
                       {2, "D02", "0", "250.5", "0", "Appendectomy", "03/03/2010"},
                       {3, "D01", "800", "400", "400", "Anesthesia", "03/03/2010"},
                       {10, "D02", "100", "", "", "", "03/04/2010"}};
        for (const auto &d : doctors) {
            // The name in column 2 is saved blank, so the names expected after the load can only
            // come from the doctor master.
            const char *cells[] = {d.code, "", d.actual, d.insurer, d.patient, d.services, d.date};
            for (int col = 1; col <= 7; ++col)
                c.geDoctors.setTextMatrix(d.row, col, QString::fromLatin1(cells[col - 1]));
        }
        f.txtDays = QStringLiteral("2");
        // The shared record may still hold the claim of the case before, so it is loaded without a
        // key before this filing is saved.
        claim.LoadClaim(QString());
        // The typed 2 days are stored only with the setting on. Storing them in every case lets
        // the case with the setting off prove that the stored 2 is passed over for the counted 3.
        // The former setting is put back after the save.
        const bool setting = std::exchange(editDays, true);
        save(f, DirectSave::Save, key);
        editDays = setting;
    };

    // What a filing saved under its own key shows, at a site with rules of
    // its own and every setting on.
    const std::map<QString, QString> filing = {
        // The patient, the stay and the codes.
        {"txtPatInfo(0)", "5D"}, {"txtPatInfo(1)", "H7"}, {"txtPatInfo(2)", "DELA PAZ"}, {"txtPatInfo(8)", "ROSA"},
        {"txtPatInfo(9)", "LIM"}, {"txtPatInfo(3)", "5 Mabini St"}, {"txtPatInfo(4)", "Poblacion"},
        {"txtPatInfo(5)", "4027"}, {"txtPatInfo(6)", "Laguna"}, {"txtPatInfo(7)", "45"},
        {"dtpAdm", "2010-03-01 12:00:00"}, {"dpAdmTime", "12:00:00"}, {"dtpDcr", "2010-03-04 00:00:00"},
        {"dpDcrTime", "07:00:00"}, {"txtDays", "2"}, {"cmbType.index", "1"}, {"cmbType.text", "GSIS"},
        {"optPatFemale", "yes"}, {"optRel", "2"}, {"fraCondition.enabled", "yes"}, {"optCondition", "1"},
        {"optCase", "1"}, {"optPTBNo", "yes"}, {"txtAdmDx", "FEVER"},
        // The member and the employer.
        {"txtMemNumber", "190501234567"}, {"txtMember(0)", "DELA PAZ"}, {"txtMember(7)", "PEDRO"},
        {"txtMember(8)", "SY"}, {"txtMember(1)", "9 Rizal"}, {"txtMember(2)", "Maunlad"}, {"txtMember(3)", "4024"},
        {"txtMember(4)", "Cavite"}, {"dtpBday", "1970-02-03"}, {"txtEmplrNumber", "EMP-9"},
        {"txtMember(5)", "Rice Mill"}, {"txtMember(6)", "Bay, Laguna"},
        // Five of the seven diagnoses.
        {"geDx[1,1]", "DX 1"}, {"geDx[1,2]", "A01"}, {"geDx[2,1]", "DX 2"}, {"geDx[2,2]", "A02"},
        {"geDx[3,1]", "DX 3"}, {"geDx[3,2]", "A03"}, {"geDx[4,1]", "DX 4"}, {"geDx[4,2]", "A04"},
        {"geDx[5,1]", "DX 5"}, {"geDx[5,2]", "A05"},
        // The charges table and its totals.
        {"geCharges[1,1]", "1100.50"}, {"geCharges[1,2]", "1200.50"}, {"geCharges[1,3]", "1300.50"},
        {"geCharges[2,1]", "2100.50"}, {"geCharges[2,2]", "2200.50"}, {"geCharges[2,3]", "2300.50"},
        {"geCharges[3,1]", "3100.50"}, {"geCharges[3,2]", "3200.50"}, {"geCharges[3,3]", "3300.50"},
        {"geCharges[4,1]", "4100.50"}, {"geCharges[4,2]", "4200.50"}, {"geCharges[4,3]", "4300.50"},
        {"geCharges[5,1]", "5100.50"}, {"geCharges[5,2]", "5200.50"}, {"geCharges[5,3]", "5300.50"},
        {"geCharges[6,1]", "15502.50"}, {"geCharges[6,2]", "16002.50"}, {"geCharges[6,3]", "16502.50"},
        // Physicians 1 and 2 (saved without a date, shown without one),
        // surgeon 1, anesthesiologists 1 and 4; fees of 0 stay out.
        {"geDoctors[1,1]", "D01"}, {"geDoctors[1,2]", "SANTOS, JOSE"}, {"geDoctors[1,3]", "1500"},
        {"geDoctors[1,5]", "300"}, {"geDoctors[1,6]", "Daily Visit"}, {"geDoctors[1,7]", "03/02/2010"},
        {"geDoctors[4,1]", "D02"}, {"geDoctors[4,2]", "REYES, JOSE"},
        {"geDoctors[2,1]", "D02"}, {"geDoctors[2,2]", "REYES, JOSE"}, {"geDoctors[2,4]", "250.5"},
        {"geDoctors[2,6]", "Appendectomy"}, {"geDoctors[2,7]", "03/03/2010"}, {"geDoctors[3,1]", "D01"},
        {"geDoctors[3,2]", "SANTOS, JOSE"}, {"geDoctors[3,3]", "800"}, {"geDoctors[3,4]", "400"},
        {"geDoctors[3,5]", "400"}, {"geDoctors[3,6]", "Anesthesia"}, {"geDoctors[3,7]", "03/03/2010"},
        {"geDoctors[10,1]", "D02"}, {"geDoctors[10,2]", "REYES, JOSE"}, {"geDoctors[10,3]", "100"},
        {"geDoctors[10,7]", "03/04/2010"}};

    // A mark for the table below, never compared as a value. A box that keeps its laid-out value
    // is no change, so its line has to be missing from the expected text.
    const QString asLaidOut = QStringLiteral("(as laid out)");
    // Each case saves the same filing, lets "stored" alter its rows in the database, and then
    // opens it with the case's site and setting. "differences" holds only what departs from the
    // values above, so a case with none must show them exactly.
    const struct {
        const char *key, *site;
        bool editDays;
        std::function<void(const QString &key)> stored;
        std::map<QString, QString> differences;
    } cases[] = {
        {"5D", "KSV", true,
         [this](const QString &key) {
             // Two diagnoses past the grid's rows; cash medicines, RVS and
             // illness code the window does not show.
             for (int d = 6; d <= 7; ++d)
                 db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) "
                                             "VALUES (?, ?, ?)"),
                              {key, d, QStringLiteral("DX %1").arg(d)});
             // The window has no place for any of these, so the case expects no difference at all,
             // even with the cash medicines setting on.
             db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isCashMeds = 1, RVS = '47562', "
                                         "IllnessCode = 'X1' WHERE IDNum = ?"),
                          {key});
         },
         {}},
        // An admission's key: its hospital's discharge, admitting diagnosis
        // and history are not the filing's; the setting off counts the days.
        {"1001", "ZUNTA", false,
         [this](const QString &key) {
             // The hospital's discharge is 6 March at 10:00 and the filing's 4 March at 07:00. The
             // load must show the filing's, and count 3 days from it instead of 5.
             admission(key, QStringLiteral("H7"), on(2010, 3, 1, 8), on(2010, 3, 6, 10));
             db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, "
                                         "FinalDiagnosis) VALUES (?, 'COUGH', 'PNEUMONIA')"),
                          {key});
             // With the filing's own diagnosis gone, only COUGH from the history could fill the
             // box. That the box keeps its laid-out text proves that the load does not turn to the
             // history.
             db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET AdmittingDiagnosis = NULL, isCashMeds = 1 "
                                         "WHERE IDNum = ?"),
                          {key});
         },
         {{"txtPatInfo(0)", "1001"}, {"dtpDcr", "2010-03-04 07:00:00"}, {"txtDays", "3"}, {"txtAdmDx", asLaidOut}}},
        // A visit's key, saved without discharge, diagnoses, charges table or
        // days: the visit's time, history and computed amounts stay out; the
        // discharge shows the admission's date and time.
        {"2001B", "FYRN", true,
         [this](const QString &key) {
             // The visit is at 9:45 and the filing's admission at 12:00. The expected 12:00:00
             // therefore shows whose time was taken.
             visit(key, QStringLiteral("H7"), on(2010, 3, 1, 9, 45));
             db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Findings, DiagnosisID1) "
                                         "VALUES (?, 'URTI', 'J06.9')"),
                          {key});
             db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {key});
             // With the flag off, the rows 1 to 5 of the charges stay as laid out and the totals
             // read 0.00. The amounts stored next, 1000, 2000 and 300, must not appear in their
             // place.
             db().execute(QStringLiteral("UPDATE Medicare.tbMedClaim SET isForm2Charges = 0 WHERE IDNum = ?"), {key});
             db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, "
                                         "MedOR) VALUES (?, 1000, 2000, 300, 0)"),
                          {key});
             // A discharge of 1 January 1900 means none, as Null does. The load then shows the
             // admission's date and time, and without stored days it gives 0 although the setting
             // is on.
             db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET dcrdate = ?, PatientDays = NULL "
                                         "WHERE IDNum = ?"),
                          {on(1900, 1, 1), key});
         },
         {{"txtPatInfo(0)", "2001B"}, {"dtpDcr", "2010-03-01 12:00:00"}, {"dpDcrTime", "12:00:00"}, {"txtDays", "0"},
          {"geDx[*", asLaidOut}, {"geCharges[*", asLaidOut}, {"geCharges[6,1]", "0.00"}, {"geCharges[6,2]", "0.00"},
          {"geCharges[6,3]", "0.00"}}},
        // Codes the options do not know, a membership type that is no
        // number and a member not on file.
        {"6D", "DEMO", true,
         [this](const QString &key) {
             // A member number without a member clears the names in boxes 0 to 8 only in part:
             // first and middle name and the birthday are emptied, while the number, the employer
             // and the other boxes keep what was laid out.
             db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberNumber = 'NOPE', Relationship = 'Q', "
                                         "Condition = '', CaseType = 'Z', Sex = '', PTB = 0, MemberType = 'x' "
                                         "WHERE IDNum = ?"),
                          {key});
         },
         {{"txtPatInfo(0)", "6D"}, {"optPatFemale", asLaidOut}, {"optPatMale", "yes"}, {"optRel", "-1"},
          {"optCondition", "-1"}, {"optCase", asLaidOut}, {"cmbType.*", asLaidOut}, {"txtMemNumber", asLaidOut},
          {"txtEmplrNumber", asLaidOut}, {"txtMember(*", asLaidOut}, {"txtMember(7)", ""}, {"txtMember(8)", ""},
          {"dtpBday", ""}}},
    };
    for (const auto &k : cases) {
        const QString key = QString::fromLatin1(k.key);
        // The order matters: the filing is saved first, "stored" then changes the rows that save
        // wrote, and the case's site and settings are set last, for the load alone.
        saveFiling(key);
        k.stored(key);
        site = QString::fromLatin1(k.site);
        editDays = k.editDays;
        cashMeds = true;
        // The filing's values with the case's differences: a name ending in
        // "*" stands for every name it begins.
        std::map<QString, QString> expected = filing;
        // First the names with a star are taken out, and only then are single values put in. So
        // "geCharges[*" removes all eighteen amounts, and "geCharges[6,1]" comes back afterwards
        // as 0.00, whatever the order of the names in the table.
        for (const auto &[name, value] : k.differences)
            if (name.endsWith(u'*'))
                std::erase_if(expected, [&](const auto &e) { return e.first.startsWith(name.chopped(1)); });
        for (const auto &[name, value] : k.differences)
            if (value == asLaidOut)
                expected.erase(name);
            else if (!name.endsWith(u'*'))
                expected[name] = value;
        // Built in the same form as changes() builds its lines, so that one comparison covers both
        // a box filled wrongly and a box that should have been left alone.
        std::string lines;
        for (const auto &[name, value] : expected)
            lines += (name + QStringLiteral(" = ") + value + u'\n').toStdString();

        // LoadInfo is called directly, because load() would start from a plain form. The copy kept
        // here is what the filled form is measured against.
        const EntryForm before = laid();
        EntryForm after = before;
        ASSERT_TRUE(LoadInfo(LoadContext{db(), direct, claim, patients, doctor, key, site, editDays, cashMeds, now},
                             after))
            << k.key;
        EXPECT_EQ(changes(before, after), lines) << k.key;
    }
}

// A doctor saved without a date performed shows none when the filing is
// opened again, and saving what was opened keeps it without one.
TEST_P(DirectFiling, ADoctorWithoutADatePerformedStaysWithoutOne)
{
    header(QStringLiteral("41D"));
    EntryForm f = typed();
    // Physicians 1 (row 1) and 2 (row 4) and anesthesiologist 1 (row 3)
    // without a date; surgeon 4 (row 9) with one.
    f.claim.geDoctors.setTextMatrix(3, 1, QStringLiteral("D01"));
    const QString key = save(f);
    // The value stored for "no date". Counting only later dates leaves it out, and leaves out Null
    // as well, so just the surgeon's 2 March 2010 is counted.
    const QDateTime none(QDate(1900, 1, 1), QTime(0, 0));
    // The first pass reads what the new filing stored and saves the opened form; the second reads
    // what that save stored. A load that showed 1900 in the cell, or a save that filled in a date,
    // would fail in the second pass at the latest.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass == 1 ? "saved new" : "saved again after opening");
        EntryForm g = load(key);
        for (int row : {1, 3, 4})
            EXPECT_EQ(g.claim.geDoctors.textMatrix(row, 7), QString()) << row;
        EXPECT_EQ(g.claim.geDoctors.textMatrix(9, 7), QStringLiteral("03/02/2010"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedClaimDoctor "
                                             "WHERE IDNum = ? AND DatePerformed > ?"),
                              {key, none})
                      .toInt(),
                  1)
            << "one date stored, the surgeon's";
        save(g, DirectSave::Save, key);
    }
}

// A filing is listed and found by its patient: none of the three saves
// writes one without the patient's last name, and none draws a key for it.
TEST_P(DirectFiling, NoSaveWritesAFilingWithoutThePatientsLastName)
{
    header(QStringLiteral("7D"));
    for (const DirectSave what : {DirectSave::Save, DirectSave::PrintForm2, DirectSave::PrintWaiver})
        for (const char *last : {"", "   "}) {
            // A new form for each of the six tries, so that nothing a refused save left in one can
            // affect the next.
            EntryForm f = typed();
            f.claim.txtPatInfo[2] = QString::fromLatin1(last);
            try {
                save(f, what);
                ADD_FAILURE() << "saved without a last name: " << int(what);
            } catch (const EntryError &e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("Last Name"))) << e.text().toStdString();
            }
            EXPECT_EQ(f.claim.txtPatInfo[0], QStringLiteral(" NEW")) << "no key drawn";
            // The one row is the 7D entered above. The member's number is looked up as well, since
            // a save writes the member to a table of its own.
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 1);
            EXPECT_EQ(rows("Medicare.tbMedMember", QStringLiteral("190501234567"), "MemberNumber"), 0);
        }
    // A saved filing emptied of its name is not saved either.
    EntryForm f = typed();
    // With its key in the box the form updates 7D; with " NEW" it would draw 8D and leave 7D as it
    // was.
    f.claim.txtPatInfo[0] = QStringLiteral("7D");
    save(f, DirectSave::Save, QStringLiteral("7D"));
    f.claim.txtPatInfo[2].clear();
    // A second change besides the missing name: if the save had written anything before refusing,
    // JUAN would have become PEDRO.
    f.claim.txtPatInfo[8] = QStringLiteral("PEDRO");
    EXPECT_THROW(save(f, DirectSave::Save, QStringLiteral("7D")), EntryError);
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "LastName").toString(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "FirstName").toString(), QStringLiteral("JUAN"));
}

TEST_P(DirectFiling, TheDaysBySettingAndWhatTheSavesStore)
{
    header(QStringLiteral("7D"));
    EntryForm f = typed();
    // The key is set by hand, so all the saves below go to this one claim, also those called
    // without a key.
    f.claim.txtPatInfo[0] = QStringLiteral("7D");
    save(f, DirectSave::Save, QStringLiteral("7D"));
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "PatientDays").isNull()) << "setting off: not stored";

    editDays = true;
    // The blanks around the number are accepted, and 5 is stored.
    f.txtDays = QStringLiteral(" 5 ");
    save(f, DirectSave::PrintWaiver, QStringLiteral("7D"));
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "PatientDays").isNull()) << "the waiver stores no days";
    save(f, DirectSave::PrintForm2, QStringLiteral("7D"));
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "PatientDays").toInt(), 5) << "the print stores them too";
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "UpdateUserID").toString(), QStringLiteral("E001"));
    EXPECT_EQ(load(QStringLiteral("7D")).txtDays, QStringLiteral("5"));

    // From 1 to 4 March are 3 days. They replace the 5 stored before, and the save writes them
    // into the form it was given, so the clerk sees what was stored.
    f.txtDays = QString();
    save(f);
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "PatientDays").toInt(), 3) << "an empty box stores the stay's days";
    EXPECT_EQ(f.txtDays, QStringLiteral("3")) << "and shows them";
    EXPECT_EQ(load(QStringLiteral("7D")).txtDays, QStringLiteral("3"));

    // The days must be a whole number; the save is refused, not rounded.
    f.txtDays = QStringLiteral("2.5");
    EXPECT_THROW(save(f), EntryError);

    // The transmittal category at KSV only; Save alone stamps no user.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET UpdateUserID = NULL"));
    // The refused 2.5 is still in the box and would stop the next save too.
    f.txtDays = QStringLiteral("4");
    f.transmittal.optOptions = 0;
    f.claim.cmbType.text = QStringLiteral("SSS");
    save(f);
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "TransMemberType").isNull());
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "UpdateUserID").isNull());
    // The same form is saved again with nothing changed but the site, so the category that now
    // appears is due to the site alone.
    site = QLatin1String(site::KSV);
    save(f);
    EXPECT_FALSE(headerValue(QStringLiteral("7D"), "TransMemberType").toString().isEmpty());
}

// A new filing saved with the stay's dates typed and the days box left
// empty stores the days between them from its first save, and the box shows
// them; a later save that changes something else keeps them. The days
// count from day to day, whatever the times of day typed.
TEST_P(DirectFiling, ANewFilingsFirstSaveStoresTheDaysOfTheDatesTyped)
{
    // Without the setting no days are stored, and there would be nothing to check.
    editDays = true;
    // Both stays run from 10 to 14 December and must give 4. From 20:05:09 to 07:00 only 3 days
    // and some 11 hours have passed, so a count of full 24 hours would give 3 in the second case.
    const struct {
        QTime admitted;
        QTime discharged;
        const char *name;
    } times[] = {{QTime(8, 0), QTime(10, 0), "discharged later in the day"},
                 {QTime(20, 5, 9), QTime(7, 0), "discharged earlier in the day"}};
    for (const auto &t : times) {
        SCOPED_TRACE(t.name);
        EntryForm f = typed();
        f.claim.dtpAdm = on(2023, 12, 10);
        f.claim.dpAdmTime = t.admitted;
        f.claim.dtpDcr = on(2023, 12, 14);
        f.claim.dpDcrTime = t.discharged;
        f.txtDays.clear();
        for (const DirectSave what : {DirectSave::Save, DirectSave::PrintForm2}) {
            // Each kind of save starts from a copy that still shows " NEW" and has no days. Saving
            // f itself would make the second round a later save of the first filing.
            EntryForm typedNow = f;
            const QString key = save(typedNow, what);
            EXPECT_EQ(headerValue(key, "PatientDays").toString(), QStringLiteral("4")) << "the first save stores the days";
            EXPECT_EQ(typedNow.txtDays, QStringLiteral("4")) << "and the box shows them";
            // The next save changes the hospital claim alone.
            typedNow.claim.geCharges.setTextMatrix(1, 2, QStringLiteral("900.00"));
            // The box now holds the 4 that the first save put there, and the claim is saved under
            // the key just drawn.
            save(typedNow, DirectSave::Save, key);
            EXPECT_EQ(headerValue(key, "PatientDays").toString(), QStringLiteral("4"));
        }
    }
}

TEST_P(DirectFiling, AClaimStartsFromItsAdmissionOrVisitOrBlank)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), on(2024, 3, 1, 8));
    patient(QStringLiteral("H1"), QStringLiteral("DELA CRUZ"));
    // The number in SSSGSIS leads to the member: 0400123 finds PEDRO in tbMedMember, whose
    // EmployerNum E9 finds the Mill in tbMedEmployer. A break anywhere in this chain leaves the
    // later boxes empty.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Sex = 'f', SSSGSIS = '0400123' WHERE hospnum = 'H1'"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('1001', 'COUGH')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, EmployerNum) "
                                "VALUES ('0400123', 'DELA CRUZ', 'PEDRO', 'E9')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES ('E9', 'Mill')"));
    // Starts as true, so that the false expected below must come from the load.
    bool saved = true;
    EntryForm f = load(QStringLiteral("1001"), &saved);
    EXPECT_FALSE(saved);
    const ClaimFields &c = f.claim;
    EXPECT_EQ(c.txtPatInfo[0], QStringLiteral("1001"));
    EXPECT_EQ(c.dtpDcr.date(), now.date()) << "not discharged: now";
    EXPECT_EQ(c.dpDcrTime, now.time());
    EXPECT_FALSE(f.dtpDcrEnabled);
    EXPECT_FALSE(c.optPatFemale) << "a lower-case f is no female";
    EXPECT_EQ(c.optRel, -1);
    EXPECT_EQ(c.optCase, 0);
    EXPECT_FALSE(c.optPTBYes || c.optPTBNo);
    EXPECT_EQ(c.optCondition, -1);
    EXPECT_EQ(c.txtMemNumber, QStringLiteral("0400123"));
    EXPECT_EQ(c.txtMember[7], QStringLiteral("PEDRO"));
    EXPECT_EQ(c.txtEmplrNumber, QStringLiteral("E9"));
    EXPECT_EQ(c.txtMember[5], QStringLiteral("Mill"));
    EXPECT_EQ(c.txtAdmDx, QStringLiteral("COUGH"));
    // Saved under the admission's own key, no number drawn.
    EntryForm g = f;
    // The key 1001 is not one that asks for a number, so the claim is filed under it and the
    // counter stays Null.
    EXPECT_EQ(save(g, DirectSave::Save, QStringLiteral("1001")), QStringLiteral("1001"));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT DirectNum FROM Medicare.tbMedIndexNumber")).isNull());

    // Discharged ("1"): Discharged chosen, the hospital's discharge date.
    admission(QStringLiteral("1002"), QStringLiteral("H1"), on(2024, 4, 1, 8), on(2024, 4, 3, 9, 15));
    // The condition is taken from the hospital's record here, as there is no claim yet. Code D is
    // option 0, the same as when it is read from a saved claim.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Condition = 'D' WHERE IDNum = '1002'"));
    const EntryForm d = load(QStringLiteral("1002"));
    EXPECT_EQ(d.claim.dtpDcr.date(), QDate(2024, 4, 3));
    EXPECT_EQ(d.claim.dpDcrTime, QTime(9, 15));
    EXPECT_EQ(d.claim.optCondition, 0);

    // A visit: no admitting diagnosis; no member without the SSS/GSIS number.
    visit(QStringLiteral("2001B"), QStringLiteral("H2"), on(2024, 5, 2, 10));
    patient(QStringLiteral("H2"), QStringLiteral("SANTOS"));
    // Both boxes are filled beforehand to tell two outcomes apart: the diagnosis is left alone for
    // a visit, while the member's last name is cleared when the patient has no number.
    EntryForm v = laidOut();
    v.claim.txtAdmDx = QStringLiteral("as laid out");
    v.claim.txtMember[0] = QStringLiteral("someone");
    LoadInfo(LoadContext{db(), direct, claim, patients, doctor, QStringLiteral("2001B"), site, false, false, now}, v);
    EXPECT_EQ(v.claim.txtPatInfo[2], QStringLiteral("SANTOS"));
    EXPECT_EQ(v.claim.txtAdmDx, QStringLiteral("as laid out"));
    EXPECT_EQ(v.claim.txtMember[0], QString());

    // A key that is nothing: blank, and the claim record holds no other claim.
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    const EntryForm b = load(QStringLiteral("XYZ"));
    EXPECT_EQ(b.claim.txtPatInfo[0], QStringLiteral(" NEW"));
    EXPECT_EQ(b.claim.txtPatInfo[1], QStringLiteral(" NEW"));
    EXPECT_EQ(b.claim.dtpAdm.date(), now.date());
    EXPECT_EQ(b.claim.dpAdmTime, now.time());
    EXPECT_TRUE(claim.LastName.isEmpty());
}

TEST_P(DirectFiling, ASaveStoppedAtAnyWriteLeavesNothingAndGivesItsNumberBack)
{
    // The tables a print's save may write to, the counter's among them, so that a stop can also
    // fall on the draw itself.
    const QStringList written = {QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("Medicare.tbMedMember"),
                                 QStringLiteral("Medicare.tbMedEmployer"), QStringLiteral("Medicare.tbMedDiagnosis"),
                                 QStringLiteral("Medicare.tbMedClaim"), QStringLiteral("Medicare.tbMedClaimDoctor"),
                                 QStringLiteral("Medicare.tbMedIndexNumber")};
    test::WriteStops stops(db(), written);
    QString key;
    const int writes = stops.stopAtEveryWrite(
        [&] {
            // The form is made inside the step because a save writes the drawn key into it. A form
            // kept from a stopped run would show a key whose filing was rolled back.
            EntryForm f = typed();
            key = save(f, DirectSave::PrintForm2);
        },
        [&] { claim.LoadClaim(QString()); });
    // A lower bound, so that the test cannot pass by finding nothing to stop. The key must be 1D
    // after all those runs: had one stopped save kept its number, the next draw would be higher.
    EXPECT_GT(writes, 10);
    EXPECT_EQ(key, QStringLiteral("1D"));
}

TEST_P(DirectFiling, TheTBDotsFlagLoadsAndTheTabGoesOff)
{
    DirectFilingFields d;
    EXPECT_FALSE(loadTBDotsFlag(db(), QStringLiteral("9D"), d));
    EXPECT_TRUE(d.tbDotsTabEnabled) << "no claim: nothing changes";
    header(QStringLiteral("9D"));
    // Set to the opposite of what is expected, since the claim's flag is Null and must read as No.
    // The key is given with blanks around it, which the lookup has to ignore.
    d.optTBDotsYes = true;
    d.optTBDotsNo = false;
    EXPECT_TRUE(loadTBDotsFlag(db(), QStringLiteral(" 9D "), d));
    EXPECT_FALSE(d.optTBDotsYes) << "Null reads No";
    EXPECT_TRUE(d.optTBDotsNo);
    EXPECT_FALSE(d.tbDotsTabEnabled);

    DirectFilingFields chosen;
    // Choosing Yes sets both options and turns the tab off, as the load of a saved flag does.
    tbDotsChosen(chosen, true);
    EXPECT_TRUE(chosen.optTBDotsYes && !chosen.optTBDotsNo && !chosen.tbDotsTabEnabled);
    // As the filing's save stores it, measured first.
    test::asTheWindowSaves(SaveContext{db(), direct, claim, doctor, QStringLiteral("9D")},
                           [&] { storeTBDotsFlag(db(), QStringLiteral("9D"), chosen); });
    EXPECT_EQ(headerValue(QStringLiteral("9D"), "isTBDotsPatient").toInt(), 1);
}

TEST_P(DirectFiling, TheWaiverLoadsItsKindsDataAndHandsTheViewerItsInputs)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), on(2024, 3, 1, 8));
    // The receipt is filed under the patient's account number, not the admission's key: 1001 leads
    // to A1, and A1 to OR-1 with its amount.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = 'A1' WHERE IDNum = '1001'"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, Amount) VALUES ('OR-1', 'A1', 1500.5)"));
    visit(QStringLiteral("2001B"), QStringLiteral("H2"), on(2009, 1, 5, 9));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET IsChemo = 1 WHERE IDNum = '2001B'"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, ItemID, RefNum, TransDate, Amount) "
                                "VALUES ('2001B', 'CH1', 'R-5', ?, 800)"),
                 {on(2009, 1, 5, 10)});

    WaiverTab w;
    waiverChosen(db(), QStringLiteral("1001"), w);
    EXPECT_FALSE(w.transactionShown || w.examinationsShown);
    EXPECT_EQ(w.txtORNumber, QStringLiteral("OR-1"));
    EXPECT_EQ(w.txtAmount, QStringLiteral("1500.5"));
    EXPECT_FALSE(w.dtTransaction.isValid()) << "a confinement's date is not taken";

    WaiverTab chemo;
    // The kind decides where the data comes from. For kind 1 the visit's daily billing gives
    // reference, item and date, and the typed number is replaced.
    chemo.optWaiver = 1;
    chemo.txtORNumber = QStringLiteral("typed");
    waiverChosen(db(), QStringLiteral("2001B"), chemo);
    EXPECT_TRUE(chemo.transactionShown);
    EXPECT_FALSE(chemo.examinationsShown);
    EXPECT_EQ(chemo.txtORNumber, QStringLiteral("R-5"));
    EXPECT_EQ(chemo.txtExaminations, QStringLiteral("CH1"));
    EXPECT_EQ(chemo.dtTransaction, QDate(2009, 1, 5));
    EXPECT_TRUE(chemo.lstTransDates.empty()) << "the date is not added to the list";

    WaiverTab none;
    // The same visit, but a kind for which nothing is on file. The examinations are still shown,
    // because that follows from the kind and not from the data.
    none.optWaiver = 3;
    none.txtORNumber = QStringLiteral("kept");
    waiverChosen(db(), QStringLiteral("2001B"), none);
    EXPECT_TRUE(none.examinationsShown);
    EXPECT_EQ(none.txtORNumber, QStringLiteral("kept")) << "no data: the fields keep their text";

    // The viewer's inputs by kind.
    EntryForm f;
    f.claim.dtpAdm = on(2024, 3, 1, 8);
    f.claim.dtpDcr = on(2024, 3, 4);
    WaiverTab &t = f.direct.waiver;
    // The separator and the blanks are typed on purpose: the viewer must get 1500.5 and OR-1.
    t.txtAmount = QStringLiteral("1,500.50");
    t.txtORNumber = QStringLiteral(" OR-1 ");
    t.txtExaminations = QStringLiteral("CBC");
    t.lstTransDates = {{QDate(2009, 1, 5)}, {QDate(2009, 1, 12)}, {QDate(2009, 1, 19)}};
    // The report type is the option plus one. Kind 0 prints the stay from admission to discharge,
    // the others the listed dates; only kind 3 adds the examinations. Option 0 of optSingle means
    // a single receipt. The inputs are compared in order, so a new one must be added here in its
    // place.
    const struct {
        int option, optSingle;
        QString expected;
    } cases[] = {
        {0, 0, "WhatReport=14, ReportType=1, WaiverType=CO, Session=3, IdNum=7D, isSingleOR=true, "
               "AmountVariousOR=1500.5, RefNum=OR-1, TransDate=03/01/2024 - 03/04/2024"},
        {2, 1, "WhatReport=14, ReportType=3, WaiverType=CA, Session=3, IdNum=7D, isSingleOR=false, "
               "AmountVariousOR=1500.5, RefNum=OR-1, TransDate=01/05, 01/12 & 01/19/2009"},
        {3, 0, "WhatReport=14, ReportType=4, WaiverType=OPD, ExamNameVarious=CBC, Session=3, IdNum=7D, "
               "isSingleOR=true, AmountVariousOR=1500.5, RefNum=OR-1, TransDate=01/05, 01/12 & 01/19/2009"},
    };
    for (const auto &k : cases) {
        t.optWaiver = k.option;
        t.optSingle = k.optSingle;
        QStringList shown;
        const nav::ViewerInputs inputs = waiverInputs(f, QStringLiteral(" 7D "));
        for (const auto &in : inputs.inputs())
            shown << in.name + u'=' + in.value.toString();
        EXPECT_EQ(shown.join(QStringLiteral(", ")), k.expected) << k.option;
    }
    // Nothing, a number with a letter behind it and a lone point are all refused, so no waiver is
    // shown with an amount that could not be read.
    for (const char *bad : {"", "12a", "."}) {
        t.txtAmount = QString::fromLatin1(bad);
        EXPECT_THROW(waiverInputs(f, QStringLiteral("7D")), EntryError) << bad;
    }
}

TEST_P(DirectFiling, ThePrintsFormTypesAndValues)
{
    // The option 0 is the pre-printed form, type 4, and anything else is type 3, also when nothing
    // is chosen (-1). A TB DOTS patient adds 4 to either, which gives 8 and 7.
    const struct {
        int optPrint;
        bool tbDots;
        int formType;
        bool prePrinted;
    } cases[] = {{1, false, 3, false}, {0, true, 8, true}, {0, false, 4, true}, {1, true, 7, false},
                 {-1, false, 3, false}, {-1, true, 7, false}};
    for (const auto &k : cases) {
        EntryForm f;
        f.print.OptPrint = k.optPrint;
        f.direct.optTBDotsYes = k.tbDots;
        const DirectForm2 p = directForm2(f);
        EXPECT_EQ(p.formType, k.formType) << k.optPrint << k.tbDots;
        EXPECT_EQ(p.values.prePrinted, k.prePrinted);
        EXPECT_EQ(p.values.payTo, QStringLiteral("Pay to the Chief"));
        EXPECT_EQ(p.values.payService, QStringLiteral("Service"));
    }
    EntryForm f;
    // Option 0 of each pair replaces the Chief by the Doctor and Service by Pay; the loop above
    // has shown what the form gives when neither is chosen.
    f.print.optDC = 0;
    f.print.optPS = 0;
    f.direct.waiver.lstTransDates = {{QDate(2009, 1, 5)}, {QDate(2009, 1, 12)}};
    const DirectForm2 p = directForm2(f);
    EXPECT_EQ(p.values.payTo, QStringLiteral("Pay to the Doctor"));
    EXPECT_EQ(p.values.payService, QStringLiteral("Pay"));
    EXPECT_EQ(p.values.transDates, QStringLiteral("01/05 & 01/12/2009"));

    using D = WaiverTab::TransDate;
    // The year is written once, after the last date. Commas part the dates and "&" stands before
    // the last, so one date has neither and no dates give an empty text.
    EXPECT_EQ(transactionDatesText({}), QString());
    EXPECT_EQ(transactionDatesText({D{QDate(2009, 1, 5)}}), QStringLiteral("01/05/2009"));
    WaiverTab w;
    // The second and fourth dates are ticked. Deleting them must keep the other three in their
    // order, which the text shows as 01/01, 01/03 & 01/05/2009.
    w.lstTransDates = {D{QDate(2009, 1, 1)}, D{QDate(2009, 1, 2), true}, D{QDate(2009, 1, 3)}, D{QDate(2009, 1, 4), true},
                       D{QDate(2009, 1, 5)}};
    deleteTickedDates(w);
    EXPECT_EQ(transactionDatesText(w.lstTransDates), QStringLiteral("01/01, 01/03 & 01/05/2009"));
}

} // namespace

// The TEST_P bodies above are only patterns until the suite is instantiated; this line makes them
// run, once for each engine.
CLAIMSDESK_ON_BOTH_ENGINES(DirectFiling);
