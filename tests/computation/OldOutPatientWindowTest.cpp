// The old schedule's out-patient window (frmMedComputationOP) beyond its
// opening and save: the doctors grid (look-ups by Enter and the pick list,
// the specialization panel, Add), the role menu of six roles and its
// refusals, the fee caps by site over a running balance, the hand-off to
// the compensable-item review by the settings' form with the grid's
// refresh, Distribute, the Medicare items, and what Parts 3 and 4 and the
// tentative print hand the viewer.
#include "common/Sites.h"
#include "computation/ui/MedComputationOP.h"
#include "platform/ui/GridEntry.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/WidgetFinder.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;
using computation::ComputationWindow;

namespace {

const QString kNoSpecialization = QStringLiteral("No Doctor's Specialization! Contact EDP for more assistance!");

class OldOutPatientWindow : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        doctorComponents();
        globals().gPCF = 40;
        visitStay("0701B", "H1", "2008-06-02 09:00", "2008-06-02 11:00");
        visitBill("0701B", {1500, 450, 1000});
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PMCC) VALUES "
                                    "('D1', 'Reyes', 'Ben', 'IM'), ('D2', 'Santos', 'Carla', NULL), "
                                    "('D3', 'Lopez', 'Dan', '')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                    "VALUES ('0701B', 'D1', 'P', 3000, 1200)"));
        // Case A's ceilings: drugs 500, others 300, an O.R. fee of 400.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, ORFee) "
                                    "VALUES ('1', 'A', 100, 500, 300, 400)"));
    }
    void TearDown() override
    {
        ui::unloadAll();
        ComputationTest::TearDown();
    }
    std::unique_ptr<CaseRateComputation> openOld() { return open("0701B", ComputationWindow::OutPatientOld); }

    static void doctorRow(CaseRateComputation &w, int row, const char *actual, const char *medicare, const char *role,
                          const char *name = "DOCTOR")
    {
        type(w, row, QStringLiteral("D%1").arg(row));
        w.geDoctor.setText(row, 1, QString::fromLatin1(name));
        w.geDoctor.setText(row, 2, QString::fromLatin1(actual));
        w.geDoctor.setText(row, 3, QString::fromLatin1(medicare));
        w.geDoctor.setText(row, 4, QString::fromLatin1(role));
    }
    static QStringList rowOf(const CaseRateComputation &w, int row)
    {
        QStringList out;
        for (int c = 0; c < w.geDoctor.cols(); ++c)
            out << w.geDoctor.text(row, c);
        return out;
    }
    static QString roles(const CaseRateComputation &w)
    {
        QStringList out;
        for (int r = 1; r < w.geDoctor.rows(); ++r)
            out << w.geDoctor.text(r, 4);
        return out.join(u'|');
    }
    static QStringList medicare(const CaseRateComputation &w)
    {
        QStringList out;
        for (int r = 1; r < w.geDoctor.rows(); ++r)
            out << w.geDoctor.text(r, 3);
        return out;
    }
};

} // namespace

// The panel under the doctors shows the specialization as the doctor file
// holds it, or a message in smaller type; another column or an empty code
// hides it, and so does leaving the grid.
TEST_P(OldOutPatientWindow, TheSpecializationOfTheDoctorUnderTheCursor)
{
    auto w = openOld();
    w->geDoctor.setRows(5);
    for (int r = 1; r <= 3; ++r)
        doctorRow(*w, r, "0.00", "0.00", "");
    struct Case {
        int row, col;
        bool shown;
        QString text;
        int points;
    };
    const Case cases[] = {
        {1, 0, true, QStringLiteral("IM"), 12}, {2, 0, true, kNoSpecialization, 9}, {3, 0, true, kNoSpecialization, 9},
        {1, 2, false, {}, 0},                   {4, 0, false, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        w->show(QStringLiteral("fraDocSpec"), !c.shown);
        w->geDoctor.row = c.row;
        w->geDoctor.col = c.col;
        w->geDoctor_RowColChange();
        EXPECT_EQ(w->visible(QStringLiteral("fraDocSpec")), c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(w->lblDocSpec, c.text);
        EXPECT_EQ(w->lblDocSpecPoints, c.points);
    }
    w->geDoctor_LostFocus();
    EXPECT_FALSE(w->visible(QStringLiteral("fraDocSpec")));
}

// Enter looks a code up (the doctor list filtered by an unknown one), fills
// the name and the server's fees and keeps the role, without the caps; an
// erased code empties the row; Enter outside the code column does nothing.
TEST_P(OldOutPatientWindow, EnterLooksTheCodeUpWithoutTheCaps)
{
    auto w = openOld();
    w->setRUV(QStringLiteral(" 100")); // 4,000.00 at 40 a unit
    type(*w, 1, QStringLiteral("D1"));
    w->geDoctor.setText(1, 4, QStringLiteral("S"));
    w->geDoctor_KeyPress(13);
    EXPECT_EQ(rowOf(*w, 1), (QStringList{"D1", "Reyes, Ben", "3000.00", "1200.00", "S"})) << "not capped to 3000.00";
    EXPECT_TRUE(lists.isEmpty());

    // Another key, or Enter in another column, leaves the row.
    w->geDoctor.setText(1, 0, QString());
    w->geDoctor_KeyPress(65);
    w->geDoctor.col = 2;
    w->geDoctor_KeyPress(13);
    EXPECT_EQ(w->geDoctor.text(1, 1), QStringLiteral("Reyes, Ben"));

    // An unknown code: the list filtered by it; closed without a choice,
    // nothing changes; a doctor chosen there fills the row, 0.00 for fees
    // the claim does not hold.
    type(*w, 2, QStringLiteral("SAN"));
    w->geDoctor_KeyPress(13);
    EXPECT_EQ(lists, QStringList{"SAN"});
    EXPECT_EQ(rowOf(*w, 2), (QStringList{"SAN", "", "", "", ""}));
    pick = QStringLiteral("D2");
    w->geDoctor_KeyPress(13);
    EXPECT_EQ(rowOf(*w, 2), (QStringList{"D2", "Santos, Carla", "0.00", "0.00", ""}));

    // The code erased: name, fees and role go, the row stays, the cursor
    // on the name.
    type(*w, 1, QString());
    w->geDoctor_KeyPress(13);
    EXPECT_EQ(rowOf(*w, 1), QStringList(5, QString()));
    EXPECT_EQ(w->geDoctor.col, 1);
    EXPECT_EQ(w->geDoctor.rows(), 3);
}

// The pick list clears a row whose current cell was emptied (its code
// kept), else opens the whole list; the caps follow in every case.
TEST_P(OldOutPatientWindow, ThePickListClearsOrLooksUpThenCaps)
{
    auto w = openOld();
    w->setRUV(QStringLiteral(" 100"));
    doctorRow(*w, 1, "3000.00", "1200.00", "S");
    doctorRow(*w, 2, "900.00", "100.00", "A");
    w->geDoctor.col = 2;
    w->geDoctor.setText(2, 2, QString());
    w->geDoctor_LookupRequest();
    EXPECT_EQ(rowOf(*w, 2), (QStringList{"D2", "", "", "", ""}));
    EXPECT_EQ(w->geDoctor.col, 1);
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("3000.00")) << "the surgeon capped";
    EXPECT_TRUE(lists.isEmpty());

    // A row without a code: the whole list; cancelled, the caps run still.
    w->geDoctor.setText(1, 3, QStringLiteral("50.00"));
    type(*w, 3, QString());
    w->geDoctor_LookupRequest();
    EXPECT_EQ(lists, QStringList{""});
    EXPECT_EQ(w->geDoctor.text(3, 1), QString());
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("3000.00"));

    // A cell with text: the whole list again, the pick fills the row.
    pick = QStringLiteral("D1");
    type(*w, 2, QStringLiteral("D2"));
    w->geDoctor_LookupRequest();
    EXPECT_EQ(lists, (QStringList{"", ""}));
    EXPECT_EQ(rowOf(*w, 2), (QStringList{"D1", "Reyes, Ben", "3000.00", "1200.00", ""}));
}

TEST_P(OldOutPatientWindow, AddAppendsARowAfterAFilledOne)
{
    auto w = openOld();
    ASSERT_EQ(w->geDoctor.rows(), 2);
    ui_.expectMessage(QStringLiteral("Please enter at least one doctor."))
        .withTitle(QStringLiteral("TITLE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    w->cmdAdd_Click();
    ui_.verify();
    EXPECT_EQ(w->geDoctor.rows(), 2);

    doctorRow(*w, 1, "0.00", "0.00", "P");
    w->geDoctor.col = 3;
    w->cmdAdd_Click();
    EXPECT_EQ(w->geDoctor.rows(), 3);
    EXPECT_EQ(w->geDoctor.row, 2);
    EXPECT_EQ(w->geDoctor.col, 0);
    w->cmdAdd_Click();
    EXPECT_EQ(w->geDoctor.rows(), 3) << "the last row still empty";
}

// Each role item on a grid of three doctors: a first role held by another
// row is refused, a second one needs its first on another row and no other
// holder; the blank item clears; a second role outlives its first.
TEST_P(OldOutPatientWindow, RolesAndTheirMessages)
{
    struct Case {
        const char *before;
        int row;
        const char *item;
        const char *after;
        const char *refusal; // nullptr: given
    };
    const Case cases[] = {
        {"|P|", 1, "mnuPhysician", "|P|", "This item is already tag!"},
        {"|S|", 1, "mnuSurgeon", "|S|", "This item is already tag!"},
        {"A||", 3, "mnuAnes", "A||", "This item is already tag!"},
        {"S||", 1, "mnuSurgeon", "S||", nullptr},
        {"P||", 2, "mnuAnes", "P|A|", nullptr},
        {"||", 1, "mnuSurgeon2", "||", "Surgeon is still available!"},
        {"S||", 1, "mnuSurgeon2", "S||", "Surgeon is still available!"},
        {"S|S2|", 3, "mnuSurgeon2", "S|S2|", "Surgeon is still available!"},
        {"S||", 2, "mnuSurgeon2", "S|S2|", nullptr},
        {"|P|", 2, "mnuPhysician2", "|P|", "Physician is still available!"},
        {"|P|", 3, "mnuPhysician2", "|P|P2", nullptr},
        {"A||", 1, "mnuAnes2", "A||", "Anesthesiologist is still available!"},
        {"A||", 2, "mnuAnes2", "A|A2|", nullptr},
        {"S|S2|", 1, "mnuBlank", "|S2|", nullptr},
        {"S|S2|", 1, "mnuPhysician", "P|S2|", nullptr},
        {"|C|", 1, "mnuCardio", "|C|", nullptr}, // no such item here
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " row " << c.row << " " << c.item);
        auto w = openOld();
        const QStringList before = QString::fromLatin1(c.before).split(u'|');
        for (int r = 1; r <= 3; ++r)
            doctorRow(*w, r, "100.00", "100.00", before[r - 1].toLatin1().constData());
        w->geDoctor.row = c.row;
        if (c.refusal)
            ui_.expectMessage(QString::fromLatin1(c.refusal)).withStyle(ui::Buttons::OK);
        w->mnuDoctors_Click(QString::fromLatin1(c.item));
        ui_.verify();
        EXPECT_EQ(roles(*w), QString::fromLatin1(c.after));
    }
}

// Site GRIPAX writes a share with a first role: a physician 250.00
// whatever the days, a surgeon 40 pesos a unit (the units a whole number,
// a half to the even one, however many), an anesthesiologist 30% of that;
// a second role none.
TEST_P(OldOutPatientWindow, GripaxSharesOfARole)
{
    site(site::GRIPAX);
    struct Case {
        const char *item, *units, *share;
    };
    const Case cases[] = {
        {"mnuPhysician", " 300", "250.00"}, {"mnuSurgeon", " 12.5", "480.00"},  {"mnuSurgeon", " 13.5", "560.00"},
        // Above the doctor's fee of 1,500.00: the fee.
        {"mnuAnes", " 10", "120.00"},       {"mnuSurgeon", " 40000", "1500.00"}, {"mnuAnes", " 1000", "1500.00"},
        {"mnuSurgeon", "", "0.00"},         {"mnuSurgeon2", " 12", "900.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + c.units);
        auto w = openOld();
        w->setRUV(QString::fromLatin1(c.units));
        doctorRow(*w, 1, "1500.00", "900.00", "");
        doctorRow(*w, 2, "0.00", "0.00", QByteArray(c.item).endsWith('2') ? "S" : "");
        w->geDoctor.row = 1;
        w->mnuDoctors_Click(QString::fromLatin1(c.item));
        EXPECT_EQ(w->geDoctor.text(1, 3), QString::fromLatin1(c.share));
    }
}

// The right click: no menu on a row without a name; else the row's role
// ticked alone, the menu, the caps, and a surgeon without a fee takes his
// capped share as his actual fee.
TEST_P(OldOutPatientWindow, TheRightClickTicksTheRoleThenCaps)
{
    auto w = openOld();
    w->setRUV(QStringLiteral(" 100"));
    doctorRow(*w, 1, "", "", "S2");
    doctorRow(*w, 2, "0.00", "", "S", "");
    int menus = 0;
    w->dialogs.roleMenu = [&menus] {
        ++menus;
        return QString();
    };
    w->geDoctor.row = 2;
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(w->geDoctor.text(2, 3), QString()) << "no caps";

    w->geDoctor.row = 1;
    w->geDoctor_MouseDown(1);
    EXPECT_EQ(menus, 0) << "the left button";
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(menus, 1);
    QStringList ticked;
    for (auto it = w->roleTicks.cbegin(); it != w->roleTicks.cend(); ++it)
        if (it.value())
            ticked << it.key();
    EXPECT_EQ(ticked, QStringList{"mnuSurgeon2"});
    EXPECT_EQ(w->geDoctor.text(1, 2), QString()) << "a second surgeon is not capped: nothing to copy";

    w->dialogs.roleMenu = [] { return QStringLiteral("mnuSurgeon"); };
    w->geDoctor.setText(2, 4, QString());
    w->geDoctor_MouseDown(2);
    EXPECT_EQ(rowOf(*w, 1), (QStringList{"D1", "DOCTOR", "4000.00", "4000.00", "S"}))
        << "the units' amount, below the balance, copied into the actual fee";
}

// The caps over the doctors by site, the units priced at 40 pesos: a
// surgeon's and an anesthesiologist's fee drawn from one balance of
// 16,000.00, an anesthesiologist without a fee 30% of the units within
// 5,000.00, no second roles.
TEST_P(OldOutPatientWindow, TheCapsBySite)
{
    struct Row {
        const char *actual, *medicare, *role;
    };
    struct Case {
        const char *what;
        const char *site;
        const char *units;
        std::vector<Row> rows;
        QStringList expected;
    };
    const Case cases[] = {
        {"fees within the amount taken as they stand, at most what is left of the balance; a later surgeon above "
         "the spent balance stays; nothing left for one without a fee",
         "", " 300",
         {{"10000.00", "", "S"}, {"9000.00", "5000.00", "A"}, {"7000.00", "8000.00", "S"}, {"0.00", "", "S"}},
         {"10000.00", "6000.00", "8000.00", "0.00"}},
        {"a fee above the amount takes the amount", "", " 50", {{"3000.00", "", "S"}}, {"2000.00"}},
        {"at GRIPAX the cell stays, the balance drawn by what it holds", site::GRIPAX, " 225",
         {{"10000.00", "500.00", "S"}, {"", "", "S"}},
         {"500.00", "9000.00"}},
        {"an anesthesiologist with a fee takes the whole amount from the surgeons' balance", "", " 225",
         {{"20000.00", "", "A"}, {"", "", "S"}},
         {"9000.00", "7000.00"}},
        {"an anesthesiologist above 5,000.00 in his cell stays", "", " 225",
         {{"20000.00", "5000.01", "A"}, {"", "", "S"}},
         {"5000.01", "9000.00"}},
        {"without a fee, 30% of the amount from his own allowance", "", " 225",
         {{"", "", "A"}, {"", "", "S"}},
         {"2700.00", "9000.00"}},
        {"without a fee, at most 5,000.00", "", " 500", {{"0", "", "A"}}, {"5000.00"}},
        {"at WQT a row with a fee stays, one without is capped", site::WQT, " 225",
         {{"10000.00", "1.00", "S"}, {"", "", "S"}},
         {"1.00", "9000.00"}},
        {"no units: every surgeon and anesthesiologist at 0.00", "", "",
         {{"3000.00", "700.00", "S"}, {"", "700.00", "A"}},
         {"0.00", "0.00"}},
        {"no units at WQT: the fee's row keeps its cell", site::WQT, "",
         {{"3000.00", "700.00", "S"}, {"", "700.00", "A"}},
         {"700.00", "0.00"}},
        {"no units at GRIPAX: the same", site::GRIPAX, "",
         {{"3000.00", "700.00", "S"}, {"", "700.00", "A"}},
         {"700.00", "0.00"}},
        {"second roles and physicians are never capped", "", " 225",
         {{"10000.00", "1.00", "S2"}, {"", "2.00", "A2"}, {"", "3.00", "P"}},
         {"1.00", "2.00", "3.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        site(c.site);
        auto w = openOld();
        w->setRUV(QString::fromLatin1(c.units));
        int r = 1;
        for (const Row &row : c.rows)
            doctorRow(*w, r++, row.actual, row.medicare, row.role);
        w->ComputeRUVPFCaps();
        EXPECT_EQ(medicare(*w), c.expected);
    }
}

namespace {

// The review's work rows of the visit: the clerk's drugs at the pharmacy
// and laboratory elsewhere, another clerk's row without a location.
void workRows(db::Database &db)
{
    db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
    db.execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, LocationID, RevenueID, "
                              "amount) VALUES ('0701B', 'E001', 'A', '20', 'DR', 600), "
                              "('0701B', 'E001', 'B', '30', 'LB', 200), ('0701B', 'E002', 'C', NULL, 'DR', 999)"));
}

} // namespace

// The hand-off by the settings' form: the work rows cleared, the inputs,
// the buttons, and the grid's Actual column refreshed from the work rows,
// re-capped at case A and totalled, unless a review other than "2" was
// only viewed.
TEST_P(OldOutPatientWindow, TheReviewByItsForm)
{
    struct Case {
        const char *form;
        bool refresh, computed, viewingOnly;
        const char *request;
        qint64 workRowsLeft;
        bool saveEnabled;
        QStringList actual;   // column 4, rows 1 to 4 ("x" untouched)
        QStringList medicare; // column 2, rows 1 to 4
    };
    // Not written back: the rows as they were, the TOTAL row adding them
    // (the membership type chosen for the review applied the case type).
    const QStringList untouched{"777.00", "450.00", "1,000.00", "2,227.00"};
    const QStringList opened{"500.00", "300.00", "400.00", "x"};
    const Case cases[] = {
        // No type chosen: the type whose rates the grid used, the claim's (1).
        {"2", true, false, true,
         "frmSlashingNew(IdNum=0701B, CaseType=O, MedType= 1, PatientType=OUTPATIENT, Department=BILLING, "
         "Refreshed=true, NewCircularPatient=false, Caller=)",
         1, false, {"600.00", "0.00", "0.00", "600.00"}, {"500.00", "0.00", "400.00", "900.00"}},
        {"3", true, false, false,
         "frmNewSlashing(IdNum=0701B, CaseType=O, MedType= 1, PatientType=OUTPATIENT, NewCircularPatient=false, "
         "Caller=)",
         3, true, {"600.00", "200.00", "0.00", "800.00"}, {"500.00", "200.00", "400.00", "1100.00"}},
        {"1", true, false, true,
         "frmSlashing(IdNum=0701B, CaseType=O, MedType= 1, PatientType=OUTPATIENT, NewCircularPatient=false, Caller=)",
         0, true, untouched, opened},
        {"1", false, false, false,
         "frmSlashing(IdNum=0701B, CaseType=O, MedType= 1, PatientType=OUTPATIENT, NewCircularPatient=false, Caller=)",
         0, true, {"1,500.00", "450.00", "1,000.00", "2,950.00"}, {"500.00", "300.00", "400.00", "1200.00"}},
        // The type chosen for the review brings the saved amounts back (all
        // 0.00): the O.R. row, which the review does not re-cap, keeps its 0.00.
        {"", false, true, false,
         "frmSlashing(IdNum=0701B, CaseType=O, MedType= 1, PatientType=OUTPATIENT, NewCircularPatient=false, Caller=)",
         3, true, {"600.00", "200.00", "0.00", "800.00"}, {"500.00", "200.00", "0.00", "700.00"}},
        {"", false, true, true,
         "frmSlashing(IdNum=0701B, CaseType=O, MedType= 1, PatientType=OUTPATIENT, NewCircularPatient=false, Caller=)",
         3, true, untouched, opened},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        globals().settings.SlashingForm = QString::fromLatin1(c.form);
        RecordingNavigator nav;
        nav.viewingOnly = c.viewingOnly;
        auto w = openOld();
        workRows(db());
        w->selectCaseType(CaseTypeOption::A);
        ASSERT_EQ(column(w->geCompute, 2, 1, 3), opened.mid(0, 3));
        if (c.computed)
            saved("0701B", Saved{});
        w->cmbType.position = -1;
        w->setCheck(w->chkRecompute, c.refresh);
        w->blnComputationInBilling = true;
        w->enable(QStringLiteral("cmdSave"), false);
        w->enable(QStringLiteral("cmdPrint34"), false);
        w->enable(QStringLiteral("cmdDistribute"), false);
        w->geCompute.setText(1, 4, QStringLiteral("777.00"));
        w->geCompute.setText(4, 4, QStringLiteral("x"));
        w->geCompute.setText(4, 2, QStringLiteral("x"));
        nav.whileOpen = [&](const nav::WindowRequest &) {
            EXPECT_FALSE(w->enabled(QStringLiteral("cmdDistribute"))) << "not before the review returned";
            EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
        };
        w->cmdSlashing_Click();
        EXPECT_EQ(nav.take(), QStringList{QString::fromLatin1(c.request)});
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable")), c.workRowsLeft);
        EXPECT_EQ(w->enabled(QStringLiteral("cmdSave")), c.saveEnabled);
        EXPECT_EQ(column(w->geCompute, 4, 1, 4), c.actual);
        QStringList medicareShown = column(w->geCompute, 2, 1, 4);
        if (c.actual == untouched) {
            EXPECT_EQ(w->geCompute.number(4, 2),
                      w->geCompute.number(1, 2) + w->geCompute.number(2, 2) + w->geCompute.number(3, 2));
        } else {
            EXPECT_EQ(medicareShown, c.medicare);
        }
    }
}

// The claim counts as distributed by the first item of the hospital's
// charges left uncompensated: its mark true (a Null mark is none); not
// without one.
TEST_P(OldOutPatientWindow, TheDistributionMark)
{
    struct Case {
        const char *rows; // VALUES of (Position, isCompensable, isDistribute)
        bool distributed;
    };
    const Case cases[] = {
        {"", false},
        {"('3', 0, 0)", false},
        {"('3', 0, 1)", true},
        {"('4', 0, NULL)", false},
        {"('2', 1, 1), ('1', 0, 1), ('5', 0, 1)", false},
    };
    auto w = openOld();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
        if (*c.rows)
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (Position, isCompensable, isDistribute) "
                                        "VALUES ") +
                         QString::fromLatin1(c.rows));
        db().execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET IDNum = '0701B'"));
        EXPECT_EQ(w->CheckisDistribute(), c.distributed);
    }
}

// Distribute keeps the window open and opens the distribution whatever the
// save did; the Medicare items are report 66 with the status text.
TEST_P(OldOutPatientWindow, DistributeAndTheMedicareItems)
{
    RecordingNavigator nav;
    auto w = openOld();
    w->blnComputationInBilling = true;
    for (int r = 1; r <= 3; ++r) {
        w->geCompute.setText(r, 2, QStringLiteral("100.00"));
        w->geCompute.setText(r, 3, QStringLiteral("0.00"));
    }
    w->cmdDistribute_Click();
    EXPECT_TRUE(w->SavedEntry());
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(nav.take(), QStringList{"frmPHICAmountNew(IdNum=0701B)"});

    // Endorsed meanwhile: the save refused, the distribution opens still.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET Invoicenumber = 'SI-1', isAdjust = 0 WHERE IDNum = '0701B'"));
    auto v = openOld();
    v->blnComputationInBilling = true;
    ui_.expectMessage(QStringLiteral("already been endorsed"));
    v->cmdDistribute_Click();
    ui_.verify();
    EXPECT_FALSE(v->SavedEntry());
    EXPECT_EQ(nav.take(), QStringList{"frmPHICAmountNew(IdNum=0701B)"});

    QStringList said;
    v->setStatus([&said](const QString &text) { said << text; });
    v->cmdMedItems_Click();
    EXPECT_EQ(nav.take(), QStringList{"frmView(WhatReport=66, ReportType=0, UserID=E001, IdNum=0701B, "
                                      "PatientName= Cruz, Ana Lim)"});
    EXPECT_EQ(said, (QStringList{"Generating Report", ""}));
}

// What Parts 3 and 4 hand the viewer: the saved totals (none for 0), the
// visit's hospital number and the room "OPD" when the visit is on file;
// report 2 unless the setting and the distribution say 61. The tentative
// print saves nothing and says nothing.
TEST_P(OldOutPatientWindow, WhatThePrintsShow)
{
    // The save before Part 3 and 4 is refused (an endorsed visit), so the
    // totals are those on file.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET Invoicenumber = 'SI-1', isAdjust = 0 WHERE IDNum = '0701B'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers) VALUES ('0701B', 1234567, 0.5)"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET MedicarePF = 0 WHERE IDNum = '0701B'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Position, isCompensable, isDistribute) "
                                "VALUES ('0701B', '2', 0, 1)"));
    struct Case {
        const char *what;
        const char *hospNum; // nullptr: Null; "-": no visit row
        bool distributeSetting;
        const char *expected;
    };
    const Case cases[] = {
        {"the visit with its hospital number", "H1", true,
         "frmView(PatientName= Cruz, Ana Lim, TotalDeduction=1,234,567.50, TotalPF=, WhatReport=61, ReportType=0, "
         "UserID=E001, IdNum=0701B, HospNum=H1, RoomID=OPD)"},
        {"a Null hospital number", nullptr, false,
         "frmView(PatientName= Cruz, Ana Lim, TotalDeduction=1,234,567.50, TotalPF=, WhatReport=2, ReportType=0, "
         "UserID=E001, IdNum=0701B, HospNum=, RoomID=OPD)"},
        {"no visit row", "-", true,
         "frmView(PatientName= Cruz, Ana Lim, TotalDeduction=1,234,567.50, TotalPF=, WhatReport=61, ReportType=0, "
         "UserID=E001, IdNum=0701B, HospNum=, RoomID=)"},
    };
    RecordingNavigator nav;
    auto w = openOld();
    w->blnComputationInBilling = true;
    // The grid within the charges, so that the endorsement refuses the save.
    w->geCompute.setText(1, 2, QStringLiteral("0.00"));
    w->geCompute.setText(1, 3, QStringLiteral("0.00"));
    QStringList said;
    w->setStatus([&said](const QString &text) { said << text; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        globals().settings.isAllowDistributeSlashing = c.distributeSetting;
        if (!c.hospNum)
            db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET HospNum = NULL WHERE IDNum = '0701B'"));
        else if (QByteArray(c.hospNum) == "-")
            db().execute(QStringLiteral("DELETE FROM Patient_Data.tbOutPatient WHERE IDNum = '0701B'"));
        said.clear();
        ui_.expectMessage(QByteArray(c.hospNum) == "-" ? QStringLiteral("is not on file") : QStringLiteral("already been endorsed"));
        w->cmdPrint34_Click();
        ui_.verify();
        EXPECT_EQ(nav.take(), QStringList{QString::fromLatin1(c.expected)});
        EXPECT_TRUE(said.contains(QStringLiteral("Generating Report")));
        EXPECT_EQ(said.value(said.size() - 1), QString());
        EXPECT_FALSE(w->blnCloseAfterSave) << "Part 3 and 4 keeps the window open";
    }

    // The tentative print: report 44 with the screen's totals (the doctors'
    // and a hospital total of 0), not those saved; the screen's amounts in
    // the dump, no save, no status.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET MedicarePF = 99"));
    w->geDoctor.setText(1, 0, QStringLiteral("D1"));
    w->geDoctor.setText(1, 2, QStringLiteral("3000.00"));
    w->geDoctor.setText(1, 3, QStringLiteral("1500.25"));
    for (int r = 1; r <= 4; ++r)
        for (int c = 2; c <= 3; ++c)
            w->geCompute.setText(r, c, QStringLiteral("0.00"));
    said.clear();
    w->blnCloseAfterSave = true;
    w->cmdTentative_Click();
    EXPECT_EQ(nav.take(), QStringList{"frmView(PatientName= Cruz, Ana Lim, TotalDeduction=, TotalPF=1,500.25, "
                                      "WhatReport=44, ReportType=0, UserID=E001, IdNum=0701B, HospNum=, RoomID=)"});
    EXPECT_TRUE(said.isEmpty());
    EXPECT_FALSE(w->blnCloseAfterSave);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpActual WHERE IDNum = '0701B'")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog")), 0)
        << "the three refused saves leave no history";
}

// Offscreen: a doctor by Enter, his specialization in the panel in its
// type size, the role menu's seven items and a role from it, Add.
TEST_P(OldOutPatientWindow, TheDoctorsOffscreen)
{
    auto &w = ui::instance<frmMedComputationOP>();
    w.IdNum = QStringLiteral("0701B");
    w.load();
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geDoctor"));
    enterDoctorCode(grid, QStringLiteral("D1"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("Reyes, Ben"));
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("3000.00"));

    emit grid->rowColChange();
    auto *label = child<QLabel>(&w, QStringLiteral("lblDocSpec"));
    EXPECT_FALSE(child<QWidget>(&w, QStringLiteral("fraDocSpec"))->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("IM"));
    EXPECT_EQ(label->font().pointSize(), 12);

    QStringList captions;
    for (const QAction *a : child<QMenu>(&w, QStringLiteral("mnuDoctors"))->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"", "Physician", "Surgeon", "Anesthesiologist", "Physician 2", "Surgeon 2",
                                     "Anesthesiologist 2"}));
    w.core()->dialogs.roleMenu = [] { return QStringLiteral("mnuSurgeon"); };
    emit grid->mouseDown(Qt::RightButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(grid->textMatrix(1, 4), QStringLiteral("S"));
    EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("0.00")) << "no relative value: the surgeon capped to nothing";

    child<QPushButton>(&w, QStringLiteral("cmdAdd"))->click();
    EXPECT_EQ(grid->rows(), 3);
}

CLAIMSDESK_ON_BOTH_ENGINES(OldOutPatientWindow);
