// The doctors grid of both computation windows: doctors looked up and
// cleared, the insurer's total, the specialization panel, the right click
// with its ticks, role menu and fee rule (GRIPAX's working amounts, rows
// beyond 31), the peso amount of the units, the relative value removed,
// and each role item's rule and text with site GRIPAX's shares.
#include "common/Sites.h"
#include "computation/RoleTags.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CellGrid;

namespace {

class DoctorsGrid : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        doctorComponents();
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PMCC) VALUES "
                                    "('D1', 'Reyes', 'Ben', 'IM'), ('D2', 'Santos', 'Carla', NULL)"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                    "VALUES ('1001', 'D1', 'P', 3000, 1200), ('5001B', 'D1', 'P', 3000, 1200)"));
    }

    static QStringList rowOf(const CaseRateComputation &w, int row)
    {
        QStringList out;
        for (int c = 0; c < w.geDoctor.cols(); ++c)
            out << w.geDoctor.text(row, c);
        return out;
    }
    static void doctorRow(CaseRateComputation &w, int row, const char *code, const char *actual, const char *share,
                          const char *role)
    {
        type(w, row, QString::fromLatin1(code));
        w.geDoctor.setText(row, 1, QStringLiteral("DOCTOR"));
        w.geDoctor.setText(row, 2, QString::fromLatin1(actual));
        w.geDoctor.setText(row, 3, QString::fromLatin1(share));
        w.geDoctor.setText(row, 4, QString::fromLatin1(role));
    }
};

} // namespace

TEST_P(DoctorsGrid, EnterLooksUpOrClearsTheRow)
{
    for (const auto which : {computation::ComputationWindow::InPatientACR, computation::ComputationWindow::OutPatientACR,
                             computation::ComputationWindow::InPatientNew, computation::ComputationWindow::OutPatientNew}) {
        const bool inPatient = computation::rulesOf(which).stay != computation::StayKind::Visit;
        SCOPED_TRACE(computation::rulesOf(which).window.toStdString());
        auto w = open(inPatient ? "1001" : "5001B", which);
        lists.clear();
        // A known code: the name and both fees, the role kept.
        type(*w, 1, QStringLiteral("D1"));
        w->geDoctor.setText(1, 4, QStringLiteral("S"));
        w->geDoctor_KeyPress(13);
        QStringList filled{"D1", "Reyes, Ben", "3000.00", "1200.00", "S"};
        if (inPatient)
            filled << QStringLiteral("3000.00"); // the fee kept in the working column
        EXPECT_EQ(rowOf(*w, 1), filled);
        EXPECT_TRUE(lists.isEmpty());
        EXPECT_EQ(w->txtTotalActualPF, QStringLiteral("1200.00"));

        // An unknown code opens the list filtered by it; cancelled, nothing changes.
        type(*w, 2, QStringLiteral("SAN"));
        w->geDoctor_KeyPress(13);
        EXPECT_EQ(lists, QStringList{"SAN"});
        EXPECT_EQ(w->geDoctor.text(2, 1), QString());
        // Picked there: a doctor without fees on the claim gets 0.00 twice.
        pick = QStringLiteral("D2");
        w->geDoctor_KeyPress(13);
        EXPECT_EQ(w->geDoctor.text(2, 0), QStringLiteral("D2"));
        EXPECT_EQ(w->geDoctor.text(2, 2) + u'|' + w->geDoctor.text(2, 3), QStringLiteral("0.00|0.00"));
        pick.clear();

        // The code emptied: the row's name, fees and role go; its name cell current.
        type(*w, 1, QString());
        w->geDoctor_KeyPress(13);
        EXPECT_EQ(rowOf(*w, 1), QStringList(w->geDoctor.cols(), QString()));
        EXPECT_EQ(w->geDoctor.col, 1);
    }
}

// A doctor looked up into a row takes his fee in the row's role: a doctor
// in two roles on the claim gives each row its own role's fee, never both
// added; a row without a role takes his physician's (a tag of no role is a
// physician's); a fee row whose code was stored with a blank is his.
TEST_P(DoctorsGrid, ALookedUpDoctorTakesTheFeeOfTheRowsRole)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                "VALUES ('1001', 'D1 ', 'S', 8000, 5600)"));
    auto w = open("1001");
    const struct {
        const char *role, *fees;
    } cases[] = {{"S", "8000.00|5600.00"}, {"P", "3000.00|1200.00"}, {"", "3000.00|1200.00"}, {"A", "0.00|0.00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.role);
        type(*w, 1, QStringLiteral("D1"));
        w->geDoctor.setText(1, 4, QLatin1String(c.role));
        w->geDoctor_KeyPress(13);
        EXPECT_EQ(w->geDoctor.text(1, 2) + u'|' + w->geDoctor.text(1, 3), QLatin1String(c.fees));
    }
}

TEST_P(DoctorsGrid, LookupEditFinishedAndTheTotal)
{
    auto w = open();
    w->lblRUV = QStringLiteral(" 100");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (PCF) VALUES (40)"));
    doctorRow(*w, 1, "D2", "0.00", "", "S");
    // The lookup on a row with a code shows the whole list; a pick replaces
    // the doctor and keeps the role; the caps follow, also after a cancel.
    pick = QStringLiteral("D1");
    w->geDoctor_LookupRequest();
    EXPECT_EQ(lists, QStringList{""});
    EXPECT_EQ(rowOf(*w, 1).mid(0, 5), (QStringList{"D1", "Reyes, Ben", "3000.00", "3000.00", "S"}))
        << "the caps follow: 100 units at 40 allow 4,000.00, more than the fee";
    EXPECT_EQ(w->geDoctor.text(1, 5), QString()) << "the lookup keeps no working amount";
    w->geDoctor.setText(1, 3, QString());
    pick.clear();
    w->geDoctor_LookupRequest();
    EXPECT_EQ(w->geDoctor.text(1, 0), QStringLiteral("D1")) << "cancelled";
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("3000.00")) << "the caps ran";
    // With the current cell emptied on a row with a code, the lookup clears the row.
    w->geDoctor.col = 2;
    w->geDoctor.setText(1, 2, QString());
    w->geDoctor_LookupRequest();
    EXPECT_EQ(w->geDoctor.text(1, 1), QString());
    EXPECT_EQ(w->geDoctor.text(1, 4), QString());

    // Edit finished on a typed code fills the row as Enter does, without the
    // working amount; a cancelled list puts the name cell of the row current.
    type(*w, 2, QStringLiteral("D1"));
    w->geDoctor_EditFinished();
    EXPECT_EQ(w->geDoctor.text(2, 1), QStringLiteral("Reyes, Ben"));
    EXPECT_EQ(w->geDoctor.text(2, 5), QString());
    type(*w, 3, QStringLiteral("ZZ"));
    w->geDoctor.row = 3;
    w->geDoctor_EditFinished();
    EXPECT_EQ(w->geDoctor.row, 3);
    EXPECT_EQ(w->geDoctor.col, 1);

    // Every key refreshes the total from the cells, amounts read whole.
    w->geDoctor.setText(1, 3, QStringLiteral("1,500.00"));
    w->geDoctor.setText(2, 3, QStringLiteral("0.125"));
    w->geDoctor.setText(3, 3, QStringLiteral("0.125"));
    w->geDoctor_KeyPress('7');
    EXPECT_EQ(w->txtTotalActualPF, QStringLiteral("1500.26")) << "rounded to the cent after every row";
}

TEST_P(DoctorsGrid, AnEmptyActualFeeOnEnter)
{
    struct Case {
        bool setting;
        const char *site;
        const char *actual;
    };
    const Case cases[] = {{true, "", "1200.00"}, {true, site::GRIPAX, "2400.00"}, {false, "", ""}};
    for (const Case &c : cases) {
        globals().settings.isAllowUpdateDoctorPF = c.setting;
        site(c.site);
        auto w = open();
        doctorRow(*w, 1, "D9", "", "1200.00", "P");
        w->geDoctor.col = 3;
        w->geDoctor_KeyPress(13);
        EXPECT_EQ(w->geDoctor.text(1, 2), QString::fromLatin1(c.actual)) << c.site << c.setting;
        // The out-patient window has no such rule.
        auto v = openVisit();
        doctorRow(*v, 1, "D9", "", "1200.00", "P");
        v->geDoctor.col = 3;
        v->geDoctor_KeyPress(13);
        EXPECT_EQ(v->geDoctor.text(1, 2), QString());
    }
}

TEST_P(DoctorsGrid, TheSpecializationPanel)
{
    auto w = open();
    type(*w, 1, QStringLiteral("D2"));
    w->geDoctor_RowColChange();
    EXPECT_TRUE(w->visible(QStringLiteral("fraDocSpec")));
    EXPECT_EQ(w->lblDocSpec, QStringLiteral("No Doctor's Specialization! Contact EDP for more assistance!"));
    EXPECT_EQ(w->lblDocSpecPoints, 9);
    type(*w, 1, QStringLiteral("D1"));
    w->geDoctor_RowColChange();
    EXPECT_EQ(w->lblDocSpec, QStringLiteral("Specialization Code: IM"));
    EXPECT_EQ(w->lblDocSpecPoints, 12);
    w->geDoctor.col = 2;
    w->geDoctor_RowColChange();
    EXPECT_FALSE(w->visible(QStringLiteral("fraDocSpec")));
    w->geDoctor.col = 0;
    w->geDoctor_RowColChange();
    w->geDoctor_LostFocus();
    EXPECT_FALSE(w->visible(QStringLiteral("fraDocSpec")));
}

// The right click: the menu only for the right button on a doctor's row,
// ticked by the row's role; the caps and the fee rule after it.
TEST_P(DoctorsGrid, TheRightClick)
{
    auto w = open();
    int menus = 0;
    QString choice;
    QHash<QString, bool> ticks;
    w->dialogs.roleMenu = [&] {
        ++menus;
        ticks = w->roleTicks;
        return choice;
    };
    doctorRow(*w, 1, "D1", "0.00", "700.00", "P4");
    w->geDoctor_MouseDown(1);
    w->geDoctor.setText(1, 1, QString());
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(menus, 0) << "another button, or a row without a doctor's name";
    EXPECT_EQ(w->geDoctor.text(1, 2), QStringLiteral("0.00")) << "no fee rule either";

    w->geDoctor.setText(1, 1, QStringLiteral("DOCTOR"));
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), true), 0) << "P4 ticks nothing";
    EXPECT_EQ(w->geDoctor.text(1, 2), QStringLiteral("700.00")) << "a fee of 0 takes the insurer's share";
    EXPECT_FALSE(w->visible(QStringLiteral("mnuRadTech"))) << "readers at TXAV only";

    // The item chosen acts before the caps: a surgeon without a fee gets
    // the limit (no units: 0.00), then the fee rule copies it.
    w->geDoctor.setText(1, 2, QStringLiteral("0"));
    w->geDoctor.setText(1, 3, QString());
    choice = QStringLiteral("mnuSurgeon");
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(1, 4), QStringLiteral("S"));
    EXPECT_EQ(w->geDoctor.text(1, 3) + u'|' + w->geDoctor.text(1, 2), QStringLiteral("0.00|0.00"));
    choice.clear();
    w->geDoctor_MouseDown(2);
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuSurgeon")));

    // A fee that is no number stops the rule after the menu and the caps.
    w->geDoctor.setText(1, 2, QStringLiteral("x"));
    EXPECT_THROW(w->geDoctor_MouseDown(2), std::exception);
    EXPECT_EQ(menus, 4);

    // Beyond row 31 the fee memories grow with the grid.
    for (int r = 2; r <= 35; ++r)
        doctorRow(*w, r, "D1", "0", "100.00", "");
    w->geDoctor.row = 35;
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(35, 2), QStringLiteral("100.00"));
    EXPECT_EQ(w->dblDoctorPFEntered.at(34), 100);
}

TEST_P(DoctorsGrid, OutPatientTicksKeepTheReaders)
{
    site(site::TXAV);
    auto w = openVisit();
    QHash<QString, bool> ticks;
    w->dialogs.roleMenu = [&] {
        ticks = w->roleTicks;
        return QString();
    };
    doctorRow(*w, 1, "D1", "1.00", "1.00", "RT");
    doctorRow(*w, 2, "D2", "1.00", "1.00", "P");
    w->geDoctor.row = 1;
    w->geDoctor_MouseDown(2);
    EXPECT_TRUE(w->visible(QStringLiteral("mnuRadTech")));
    w->geDoctor.row = 2;
    w->geDoctor_MouseDown(2);
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuRadTech")));
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuPhysician")));
    EXPECT_EQ(ticks.size(), 14);
    w->geDoctor.setText(2, 4, QStringLiteral("PR"));
    w->geDoctor_MouseDown(2);
    EXPECT_FALSE(ticks.value(QStringLiteral("mnuRadTech"))) << "a reader unticks the other readers";
    EXPECT_FALSE(ticks.value(QStringLiteral("mnuPhysician"))) << "and the doctors";
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuPathoReader")));
    // The out-patient rule after the menu: only a fee of 0 takes the share.
    w->geDoctor.setText(2, 2, QStringLiteral("0"));
    w->geDoctor.setText(2, 3, QStringLiteral("450.00"));
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(2, 2), QStringLiteral("450.00"));
}

// Site GRIPAX's working amounts after the right click (in-patient).
TEST_P(DoctorsGrid, GripaxWorkingAmounts)
{
    site(site::GRIPAX);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) VALUES "
                                "('1001', 'D1', 'P', 1), ('1001', 'D2', 'C', 2)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                "VALUES ('1001', 'D2', 'C', 0, 1200)"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET actualPF = 2000 WHERE DocCode = 'D1'"));
    auto w = open();
    ASSERT_EQ(w->geDoctor.rows(), 3);
    w->geDoctor.row = 1;
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(1, 2), QStringLiteral("3200.0"));
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(1, 2), QStringLiteral("3200.0")) << "again while the share stays";
    w->geDoctor.row = 2;
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(2, 2), QStringLiteral("1200"));
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(2, 2), QStringLiteral("2400.0"));
    // A row added after the opening remembers no fee.
    doctorRow(*w, 3, "D1", "5000.00", "3000.00", "P2");
    w->geDoctor.row = 3;
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(3, 2), QStringLiteral("3000.0"));
}

// The peso amount of the units, per window, and the relative value removed.
TEST_P(DoctorsGrid, UnitsAmountAndTheRelativeValueRemoved)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (PCF) VALUES (40)"));
    globals().gPCF = 40;
    auto w = open();
    w->setRUV(QStringLiteral(" 250 "));
    EXPECT_EQ(w->lblAmt, QStringLiteral("10,000.00"));
    w->setRUV(QString());
    EXPECT_EQ(w->lblAmt, QString());
    auto v = openVisit();
    v->setRUV(QStringLiteral(" 250"));
    EXPECT_EQ(v->lblAmt, QStringLiteral("10,000.00"));

    // In-patient: a double click asks; out-patient: a click.
    w->lblRVS = QStringLiteral(" 47562");
    w->setRUV(QStringLiteral(" 250"));
    w->lblRVS_Click(false);
    ui_.expectMessage(QStringLiteral("Are you sure to delete RUV?"), ui::Answer::No)
        .withProgramTitle()
        .withStyle(ui::Buttons::YesNo | ui::Icon::Question);
    w->lblRVS_Click(true);
    ui_.verify();
    EXPECT_EQ(w->lblRUV, QStringLiteral(" 250"));
    doctorRow(*w, 1, "D1", "0", "700.00", "S");
    ui_.expectMessage(QStringLiteral("Are you sure to delete RUV?"), ui::Answer::Yes);
    w->lblRVS_Click(true);
    ui_.verify();
    EXPECT_EQ(w->lblRVS + w->lblRUV + w->lblAmt, QString());
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("0.00")) << "the share worked out without units";
    v->lblRVS_Click(true);
    ui_.expectMessage(QStringLiteral("Are you sure to delete RUV?"), ui::Answer::Yes);
    v->lblRVS_Click(false);
    ui_.verify();
    EXPECT_EQ(v->lblRUV, QString());
}

// Each role item's rule and text, per window.
TEST_P(DoctorsGrid, RoleItems)
{
    struct Case {
        const char *what;
        bool inPatient;
        QStringList roles; // rows 1 to n
        int row;
        const char *item;
        const char *given; // the row's role after, or nothing
        const char *refusal;
    };
    const Case cases[] = {
        {"P2 on the row of the only P", true, {"P", ""}, 1, "mnuPhysician2", nullptr, "Physician is still available!"},
        {"P2 on another row", true, {"P", ""}, 2, "mnuPhysician2", "P2", nullptr},
        {"P2 taken", true, {"P", "P2", ""}, 3, "mnuPhysician2", nullptr, "Physician is still available!"},
        {"P3 without P2", true, {"P", ""}, 2, "mnuPhysician3", nullptr, "Physician/Physician2 is  still available!"},
        {"S3 without S2", true, {"S", ""}, 2, "mnuSurgeon3", nullptr, "Surgeon/Surgeon2 is still Available!"},
        {"C3 without C2", true, {"C", ""}, 2, "mnuCardio3", nullptr, "Cardiologist/Cardiologist2 is  still available!"},
        {"A3 without A2", true, {"A", ""}, 2, "mnuAnes3", nullptr, "Anesthesiologist/Anesthesiologist2 is still available!"},
        {"P4 without P3: nothing said", true, {"P", "P2", ""}, 3, "mnuPhysician4", nullptr, ""},
        {"P5 after P to P4", true, {"P", "P2", "P3", "P4", ""}, 5, "mnuPhysician5", "P5", nullptr},
        {"S taken, in-patient", true, {"S", ""}, 2, "mnuSurgeon", nullptr, "This item is already tagged!"},
        {"S taken, out-patient", false, {"S", ""}, 2, "mnuSurgeon", nullptr, "This item is already tag!"},
        {"A taken", true, {"A", ""}, 2, "mnuAnes", nullptr, "This item is already tag!"},
        {"A reader taken", false, {"RT", ""}, 2, "mnuRadTech", nullptr, "This item is already tagged!"},
        {"the same code again", true, {"S", ""}, 1, "mnuSurgeon", "S", nullptr},
        {"A2 on an A row while another holds A, in-patient", true, {"A", "A"}, 1, "mnuAnes2", "A2", nullptr},
        {"the same, out-patient", false, {"A", "A"}, 1, "mnuAnes2", nullptr, "Anesthesiologist is still available!"},
        {"the blank item clears", false, {"S"}, 1, "mnuBlank", "", nullptr},
        {"codes compare with their case", true, {"s", ""}, 2, "mnuSurgeon2", nullptr, "Surgeon is still available!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto w = c.inPatient ? open() : openVisit();
        for (int r = 0; r < c.roles.size(); ++r)
            doctorRow(*w, r + 1, "D1", "1.00", "1.00", c.roles[r].toLatin1().constData());
        chooseRole(*w, c.row, c.item, c.refusal, c.given);
    }
    // The menus: every role up to 5 in-patient, up to 2 out-patient.
    QStringList captions;
    for (const auto &i : computation::roleItems(computation::rulesOf(computation::ComputationWindow::OutPatientACR).roleMenu))
        captions << i.caption;
    EXPECT_EQ(captions, (QStringList{"", "Physician", "Surgeon", "Cardiologist", "Anesthesiologist", "Physician 2",
                                     "Surgeon 2", "Cardiologist 2", "Anesthesiologist 2", "RadTech", "Patho Reader",
                                     "ECG Reader", "Rad Reader", "ROD Charge", "2D Echo Reader"}));
    EXPECT_EQ(computation::roleItems(computation::rulesOf(computation::ComputationWindow::InPatientACR).roleMenu).size(), 26u);
}

// Site GRIPAX fills the insurer's share of a physician, surgeon or
// anesthesiologist tagged, never above the doctor's fee; days and units as
// whole numbers.
TEST_P(DoctorsGrid, GripaxSharesOfARole)
{
    site(site::GRIPAX);
    struct Case {
        bool inPatient;
        const char *item;
        const char *days;
        const char *units;
        const char *share;
    };
    const Case cases[] = {
        {true, "mnuSurgeon", "1", " 25 ", "1000.00"},  {true, "mnuAnes", "1", " 25", "300.00"},
        {false, "mnuSurgeon", "", " 25", "1000.00"},   {true, "mnuPhysician", "3", "", "750.00"},
        {true, "mnuPhysician", "4", "", "1000.00"},    {true, "mnuPhysician", "200", "", "1000.00"},
        {false, "mnuPhysician", "", "", "250.00"},     {true, "mnuSurgeon", "1", " 1000", "40000.00"},
        {true, "mnuAnes", "1", " 1000", "12000.00"},   {true, "mnuSurgeon", "1", "7.5", "320.00"},
        {true, "mnuSurgeon", "1", "6.5", "240.00"},    {true, "mnuSurgeon", "1", "", "0.00"},
        {true, "mnuCardio", "1", " 25", "9.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.item), QLatin1String(c.days), QLatin1String(c.units)).toStdString());
        auto w = c.inPatient ? open() : openVisit();
        doctorRow(*w, 1, "D1", "50000.00", "9.00", "");
        w->geDoctor.row = 1;
        w->txtDays = QString::fromLatin1(c.days);
        w->lblRUV = QString::fromLatin1(c.units);
        w->mnuDoctors_Click(QString::fromLatin1(c.item));
        EXPECT_EQ(w->geDoctor.text(1, 3), QString::fromLatin1(c.share));
    }
    // Never above the doctor's own fee; a doctor without one has the share whole.
    for (const auto &[fee, share] : {std::pair{"600.00", "600.00"}, std::pair{"0.00", "1000.00"}}) {
        auto w = open();
        doctorRow(*w, 1, "D1", fee, "9.00", "");
        w->geDoctor.row = 1;
        w->lblRUV = QStringLiteral(" 25");
        w->mnuDoctors_Click(QStringLiteral("mnuSurgeon"));
        EXPECT_EQ(w->geDoctor.text(1, 3), QString::fromLatin1(share)) << fee;
    }
    // Units that are no number: the role stays, the share is not written.
    auto w = open();
    doctorRow(*w, 1, "D1", "1.00", "9.00", "");
    w->geDoctor.row = 1;
    w->lblRUV = QStringLiteral("abc");
    ui_.expectMessage(QStringLiteral("ERROR : Type mismatch")).withTitle(QStringLiteral("Message"));
    w->mnuDoctors_Click(QStringLiteral("mnuSurgeon"));
    ui_.verify();
    EXPECT_EQ(w->geDoctor.text(1, 4) + u'|' + w->geDoctor.text(1, 3), QStringLiteral("S|9.00"));
}

// The New schedule's in-patient menu: twenty items, no readers; each
// item's rule and text as in the All Case Rates window, a cardiologist up
// to 4; GRIPAX's shares, written again when the row's own role is picked.
TEST_P(DoctorsGrid, TheNewSchedulesRoleItems)
{
    const auto which = computation::ComputationWindow::InPatientNew;
    QStringList captions;
    for (const auto &i : computation::roleItems(computation::rulesOf(which).roleMenu))
        captions << i.caption;
    EXPECT_EQ(captions, (QStringList{"", "Physician", "Surgeon", "Cardiologist", "Anesthesiologist", "Physician 2",
                                     "Surgeon 2", "Cardiologist 2", "Anesthesiologist 2", "Physician 3", "Surgeon 3",
                                     "Cardiologist 3", "Anesthesiologist 3", "Physician 4", "Surgeon 4",
                                     "Cardiologist 4", "Anesthesiologist 4", "Physician 5", "Surgeon 5",
                                     "Anesthesiologist 5"}));
    struct Case {
        const char *what;
        QStringList roles;
        int row;
        const char *item, *given, *refusal;
    };
    const Case cases[] = {
        {"P on a fresh grid", {""}, 1, "mnuPhysician", "P", nullptr},
        {"P on a second row", {"P", ""}, 2, "mnuPhysician", nullptr, "This item is already tagged!"},
        {"P2 on the second row", {"P", ""}, 2, "mnuPhysician2", "P2", nullptr},
        {"P2 on the P row itself", {"P", ""}, 1, "mnuPhysician2", nullptr, "Physician is still available!"},
        {"A taken", {"A", ""}, 2, "mnuAnes", nullptr, "This item is already tag!"},
        {"A2 on an A row while another holds A", {"A", "A"}, 1, "mnuAnes2", "A2", nullptr},
        {"P3 without P2", {"P", ""}, 2, "mnuPhysician3", nullptr, "Physician/Physician2 is  still available!"},
        {"P4 without P3: nothing said", {"P", "P2", ""}, 3, "mnuPhysician4", nullptr, ""},
        {"C4 after C to C3", {"C", "C2", "C3", ""}, 4, "mnuCardio4", "C4", nullptr},
        {"S5 after S to S4", {"S", "S2", "S3", "S4", ""}, 5, "mnuSurgeon5", "S5", nullptr},
        {"a P2 stays when its P goes", {"P", "P2"}, 1, "mnuBlank", "", nullptr},
        {"the row's own tag again", {"S2", "S"}, 1, "mnuSurgeon2", "S2", nullptr},
        {"tags compare exactly", {"p", ""}, 2, "mnuPhysician2", nullptr, "Physician is still available!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto w = open("1001", which);
        for (int r = 0; r < c.roles.size(); ++r)
            doctorRow(*w, r + 1, "D1", "1.00", "1.00", c.roles[r].toLatin1().constData());
        chooseRole(*w, c.row, c.item, c.refusal, c.given);
        if (QLatin1String(c.what) == QLatin1String("a P2 stays when its P goes")) {
            EXPECT_EQ(w->geDoctor.text(2, 4), QStringLiteral("P2"));
        }
    }

    site(site::GRIPAX);
    struct Share {
        const char *item, *days, *units, *share;
    };
    const Share shares[] = {{"mnuPhysician", "3", "", "750.00"},
                            {"mnuPhysician", "5", "", "1000.00"},
                            {"mnuSurgeon", "1", " 12", "480.00"},
                            {"mnuAnes", "1", " 12", "144.00"},
                            {"mnuCardio", "1", " 12", "9.00"}};
    for (const Share &c : shares) {
        SCOPED_TRACE(c.item);
        auto w = open("1001", which);
        doctorRow(*w, 1, "D1", "50000.00", "9.00", "");
        w->geDoctor.row = 1;
        w->txtDays = QString::fromLatin1(c.days);
        w->lblRUV = QString::fromLatin1(c.units);
        w->mnuDoctors_Click(QString::fromLatin1(c.item));
        EXPECT_EQ(w->geDoctor.text(1, 3), QString::fromLatin1(c.share));
        // Picked again: the share written again.
        w->geDoctor.setText(1, 3, QStringLiteral("9.00"));
        w->mnuDoctors_Click(QString::fromLatin1(c.item));
        EXPECT_EQ(w->geDoctor.text(1, 3), QString::fromLatin1(c.share));
    }
}

// The New schedule's in-patient doctors grid: the right click's menu
// without readers at any site, the fee of 0 taking the insurer's share,
// GRIPAX's working amount, rows beyond 31.
TEST_P(DoctorsGrid, TheNewSchedulesRightClick)
{
    site(site::TXAV);
    auto w = open("1001", computation::ComputationWindow::InPatientNew);
    int menus = 0;
    QString choice;
    QHash<QString, bool> ticks;
    w->dialogs.roleMenu = [&] {
        ++menus;
        ticks = w->roleTicks;
        return choice;
    };
    doctorRow(*w, 1, "D1", "0.00", "700.00", "P2");
    w->geDoctor.setText(1, 1, QString());
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(menus, 0) << "a row without a doctor's name";
    w->geDoctor.setText(1, 1, QStringLiteral("DOCTOR"));
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuPhysician2")));
    EXPECT_FALSE(ticks.contains(QStringLiteral("mnuRadTech"))) << "no readers, TXAV too";
    EXPECT_EQ(w->geDoctor.text(1, 2), QStringLiteral("700.00")) << "a fee of 0 takes the insurer's share";
    for (int r = 2; r <= 35; ++r)
        doctorRow(*w, r, "D1", "0", "100.00", "");
    w->geDoctor.row = 35;
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(35, 2), QStringLiteral("100.00"));
    EXPECT_EQ(w->dblDoctorPFEntered.at(34), 100);

    site(site::GRIPAX);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) VALUES "
                                "('1001', 'D1', 'P', 1)"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET actualPF = 2000 WHERE IDNum = '1001'"));
    w = open("1001", computation::ComputationWindow::InPatientNew);
    w->geDoctor.row = 1;
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(w->geDoctor.text(1, 2), QStringLiteral("3200.0")) << "the loaded fee and the share";
}

CLAIMSDESK_ON_BOTH_ENGINES(DoctorsGrid);
