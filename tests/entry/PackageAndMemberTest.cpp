// The opening's single values: the case-rate package lists in step, the
// claim's packages, the membership types, the patient's birth date, own
// PhilHealth number and the saved days.
#include "entry/PackageAndMemberLoaders.h"
#include "tests/entry/EntryFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

// Exercises the loaders that fill an entry window's package, membership and patient values, with
// no window open. Each test stores rows through the fixture, calls a loader on a plain in-memory
// combo, string or date, and compares what that then holds. The values passed in often start out
// filled, because the loaders differ in what they do when no row is found: some clear the old
// value and others leave it alone. The package tests also run under the rules of two entry
// windows, as those rules decide which packages are offered.
class PackageAndMember : public test::EntryTest {
protected:
    // Name, amount and share are variants so that a test can store NULL in them; the ID is bound
    // as text, which is what makes the order of the lists worth checking.
    void package(const char *id, const QVariant &name, bool active, bool acr, const QVariant &amount = 9000,
                 const QVariant &pf = 2700)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {QLatin1String(id), name, amount, pf, active, acr});
    }
    void memberTypes()
    {
        // Stored in the order 2, 1, 3, so the expected SSS, GSIS, OWWA can only come from sorting
        // by code: neither the stored order nor the alphabet gives it.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (2, 'GSIS'), (1, 'SSS'), "
                                    "(3, 'OWWA')"));
    }
};

TEST_P(PackageAndMember, PackageListsInStepAndTheClaimsPackages)
{
    const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);
    PackageCombos first, second;
    // A leftover entry, so that the load has to clear the list even when it finds no package to
    // put in it.
    first.cmbpackage = {QStringLiteral("stale")};
    LoadFirstPackageList(db(), first, acr);
    EXPECT_TRUE(first.cmbpackage.isEmpty()); // no All Case Rates package: both lists empty
    EXPECT_TRUE(first.cmbPackageID.isEmpty());

    package("12", QStringLiteral("Dengue 'I'"), true, true);
    package("3", QVariant(), true, true, 1500.5, QVariant());
    package("1", QStringLiteral("None"), true, true);
    package("200", QStringLiteral("Inactive"), false, true);
    package("45", QStringLiteral("Old schedule"), true, false);
    // Of the five packages, 200 drops out as inactive and 45 because its isACR is false. The other
    // three come in numeric order, 1, 3, 12, where sorting the IDs as text would put 12 before 3.
    // A name and its ID share one position in the two lists.
    LoadFirstPackageList(db(), first, acr);
    LoadSecondPackageList(db(), second, acr);
    EXPECT_EQ(first.cmbPackageID, QStringList({"1", "3", "12"}));
    EXPECT_EQ(first.cmbpackage, QStringList({"None", "1", "Dengue 'I'"})); // a package without a name is "1"
    EXPECT_EQ(second, first);

    // The blanks around the ID are ignored in finding the package, and the box shows it without
    // them.
    LoadFirstPackageInfo(db(), QStringLiteral(" 12 "), first, acr);
    EXPECT_EQ(first.cmbPackageIDText, QStringLiteral("12"));
    EXPECT_EQ(first.cmbpackageText, QStringLiteral("Dengue 'I'"));
    EXPECT_EQ(first.cmbTotalMedicareText, QStringLiteral("9000"));
    EXPECT_EQ(first.cmbTotalPFText, QStringLiteral("2700"));
    LoadSecondPackageInfo(db(), QStringLiteral("3"), second, acr);
    EXPECT_EQ(second.cmbTotalMedicareText, QStringLiteral("1500.5"));
    // This package was stored with a NULL PF, which shows as empty and not as 0.
    EXPECT_EQ(second.cmbTotalPFText, QString());
    // A package the lists do not offer shows nothing; the boxes stay.
    for (const char *id : {"200", "45", "999", "12' OR '1' = '1"}) {
        // Starting from a filled copy and comparing the whole struct catches a change to any box
        // or list. The last ID holds quotes and has to be compared as one value, so it matches no
        // row.
        PackageCombos kept = first;
        LoadFirstPackageInfo(db(), QLatin1String(id), kept, acr);
        EXPECT_EQ(kept, first) << id;
    }

    // The New schedule offers every active package, in the same order.
    const EntryRules &newer = entryRules(EntryWindow::NewSchedule);
    PackageCombos one;
    LoadFirstPackageList(db(), one, newer);
    // Package 45 now appears, since its false isACR no longer keeps it out; 200 is still left out
    // as inactive.
    EXPECT_EQ(one.cmbPackageID, QStringList({"1", "3", "12", "45"}));
    EXPECT_EQ(one.cmbpackage, QStringList({"None", "1", "Dengue 'I'", "Old schedule"}));
    LoadFirstPackageInfo(db(), QStringLiteral("45 "), one, newer);
    EXPECT_EQ(one.cmbPackageIDText, QStringLiteral("45"));
    EXPECT_EQ(one.cmbpackageText, QStringLiteral("Old schedule"));
    for (const char *id : {"200", "999", "45' OR '1' = '1"}) {
        PackageCombos kept = one;
        LoadFirstPackageInfo(db(), QLatin1String(id), kept, newer);
        EXPECT_EQ(kept, one) << id;
    }
}

TEST_P(PackageAndMember, MembershipTypesAndTheClaimsType)
{
    memberTypes();
    ComboBox cmbType;
    LoadMemberInfo(cmbType, types);
    LoadMemberInfo(cmbType, types); // a second call lists nothing twice
    EXPECT_EQ(cmbType.list, QStringList({"SSS", "GSIS", "OWWA"}));
    EXPECT_EQ(cmbType.listIndex, 0);
    EXPECT_EQ(cmbType.text, QStringLiteral("SSS"));

    header(QStringLiteral("1001"));
    const struct {
        QVariant stored;
        // The index is a position in the sorted list, not the code: code 3 is OWWA at index 2, and
        // code 1 is SSS at index 0. A NULL or a code the list lacks selects nothing, -1, and
        // blanks around a code are ignored.
        int index;
    } cases[] = {{QStringLiteral("3"), 2}, {QStringLiteral("1"), 0}, {QStringLiteral("0"), -1}, {QVariant(), -1},
                 {QStringLiteral("7"), -1}, {QStringLiteral(""), 0}, {QStringLiteral(" 2 "), 1}};
    for (const auto &c : cases) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = ? WHERE IDNum = '1001'"), {c.stored});
        // A new combo each round, so no selection carries over from the case before.
        ComboBox combo;
        LoadMemberType(db(), QStringLiteral("1001 "), combo, types);
        EXPECT_EQ(combo.listIndex, c.index) << c.stored.toString().toStdString();
    }
    // No header: the combo as it was.
    ComboBox kept;
    kept.list = {QStringLiteral("A"), QStringLiteral("B")};
    // Index 1 is neither the first entry nor -1, so both a reset and a default choice would show
    // up below.
    kept.choose(1);
    LoadMemberType(db(), QStringLiteral("2002"), kept, types);
    EXPECT_EQ(kept.listIndex, 1);
}

TEST_P(PackageAndMember, BirthDatePatientNumberAndDays)
{
    patient(QStringLiteral("H1"), QStringLiteral("REYES"), QDate(1988, 7, 4), QStringLiteral("0100-0022"));
    patient(QStringLiteral("H2"), QStringLiteral("SANTOS"));
    admission(QStringLiteral("1001"), QStringLiteral("H1"), on(2024, 3, 1, 8));
    admission(QStringLiteral("1002"), QStringLiteral("H2"), on(2024, 3, 1, 8));
    visit(QStringLiteral("1003B"), QStringLiteral("H1"), on(2024, 4, 2, 9));

    QDateTime picker = on(2000, 1, 1);
    LoadPatientBirthday(db(), QStringLiteral(" 1001 "), picker);
    EXPECT_EQ(picker.date(), QDate(1988, 7, 4));
    // No birth date, or no patient: none shown, not the one shown before.
    LoadPatientBirthday(db(), QStringLiteral("1002"), picker);
    EXPECT_FALSE(picker.isValid());
    // The call before left the picker invalid; without a valid date put back here, the next check
    // would pass even if the loader did nothing.
    picker = on(1988, 7, 4);
    LoadPatientBirthday(db(), QStringLiteral("9999"), picker);
    EXPECT_FALSE(picker.isValid());
    const db::Recordset form1 = db().call(QStringLiteral("Medicare..Medic_GetForm1PatientInfo"), {QStringLiteral("1003B")});
    ASSERT_EQ(form1.recordCount(), 1);
    EXPECT_EQ(form1.text(QStringLiteral("Patient Name")), QStringLiteral("REYES, ANA CRUZ"));
    // Born 07/04/1988 and seen on 04/02/2024: 2024 - 1988 = 36, less one because the birthday had
    // not yet come that year.
    EXPECT_EQ(form1.text(QStringLiteral("Age")), QStringLiteral("35"));
    EXPECT_EQ(form1.text(QStringLiteral("Confinement")), QStringLiteral("04/02/2024-"));

    // The current time is handed to the loader, so the consent date can be checked exactly without
    // depending on the clock.
    const QDateTime today = on(2024, 3, 20, 10);
    QString pin = QStringLiteral("typed");
    QDateTime consent;
    LoadPatientPIN(db(), QStringLiteral(" H1 "), pin, consent, today);
    EXPECT_EQ(pin, QStringLiteral("0100-0022"));
    EXPECT_EQ(consent, today);
    pin = QStringLiteral("typed");
    // Cleared again to show that the consent date is set to today even when no patient is found,
    // while the number typed stays.
    consent = {};
    LoadPatientPIN(db(), QStringLiteral("H9"), pin, consent, today); // no such patient
    EXPECT_EQ(pin, QStringLiteral("typed"));
    EXPECT_EQ(consent, today);

    header(QStringLiteral("1001"));
    // The header has been stored but no days saved on it yet, which reads as 0.
    EXPECT_EQ(GetSavedPatientDays(db(), QStringLiteral("1001")), 0);
    const struct {
        qint64 days;
        int shown;
    } days[] = {{12, 12}, {0, 0}, {32767, 32767}, {40000, 0}};
    for (const auto &d : days) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PatientDays = ? WHERE IDNum = '1001'"), {d.days});
        EXPECT_EQ(GetSavedPatientDays(db(), QStringLiteral(" 1001 ")), d.shown) << d.days;
    }
    // A claim without a header also gives 0, so the result alone does not tell it from a saved 0.
    EXPECT_EQ(GetSavedPatientDays(db(), QStringLiteral("2002")), 0);
}

CLAIMSDESK_ON_BOTH_ENGINES(PackageAndMember);

} // namespace
